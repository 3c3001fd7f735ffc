/*
 * Walks folder trees from a list of roots to find .vcf files and folders of them, counting the
 * cards in each within shared budgets. FindAddressBooks and DescribeAddressBook each build one
 * TAddressBookSearch, whose Search recurses through List, CountCards and Add. That one object
 * carries the entry and byte budgets left and the sets of canonical paths already seen across all
 * roots, so a later root cannot repeat a folder or a place. CountVCards, which CountCards applies
 * to a file's bytes, counts the lines that open a card.
 */
#include "platform/addressbook/AddressBookPlaces.h"

#include "platform/addressbook/VCardStore.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

namespace {

bool IsVCardFile(const QFileInfo& info) {
    return info.isFile() && info.suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0;
}

// One search over the roots, within its limits.
class TAddressBookSearch {
public:
    explicit TAddressBookSearch(const TAddressBookSearchLimits& limits)
        : FLimits(limits), FEntriesLeft(limits.Entries), FBytesLeft(limits.CountedBytes) {}

    void Search(const QString& folder, int depth, bool folderMayBeBook);
    TAddressBookPlace Describe(const QString& path);
    std::vector<TAddressBookPlace> Found;

private:
    struct TListing {
        QStringList Files;
        QStringList Folders;
    };

    TListing List(const QString& folder);
    int CountCards(const QString& fileName);
    int CountFolderCards(const QStringList& files);
    void Add(const TAddressBookPlace& place);
    // Checked before a folder is entered and again before each place is added. With Places at 200,
    // the 200th Add makes every later Search and Add return at once.
    bool Full() const { return int(Found.size()) >= FLimits.Places || FEntriesLeft <= 0; }

    TAddressBookSearchLimits FLimits;
    int FEntriesLeft;
    qint64 FBytesLeft;
    QSet<QString> FSeenFolders;
    QSet<QString> FSeenPlaces;
};

// A folder is looked at once, however many roots reach it (a Documents folder
// that is the home folder, a link between two places).
void TAddressBookSearch::Search(const QString& folder, int depth, bool folderMayBeBook) {
    if (Full())
        return;
    // canonicalFilePath resolves links and is empty for a path that does not exist, so a missing
    // root ends here. Comparing canonical paths lets a Documents folder reached from the home root
    // and as its own root count as one folder.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir() || FSeenFolders.contains(canonical))
        return;
    FSeenFolders.insert(canonical);
    const TListing listing = List(folder);
    // With three .vcf files in a subfolder, one place is added whose Cards is their sum. With one
    // file, that file is listed by itself. Subfolders play no part in this choice.
    if (folderMayBeBook && listing.Files.size() >= 2) {
        Add({QDir::cleanPath(folder), true, CountFolderCards(listing.Files)});
    } else {
        for (const QString& file : listing.Files)
            Add({file, false, CountCards(file)});
    }
    // depth is the number of levels still allowed below this folder. A root of depth 1 enters its
    // subfolders with 0; they list their own files and stop.
    if (depth <= 0)
        return;
    for (const QString& subfolder : listing.Folders)
        Search(subfolder, depth - 1, true);
}

TAddressBookPlace TAddressBookSearch::Describe(const QString& path) {
    if (!QFileInfo(path).isDir())
        return {path, false, CountCards(path)};
    return {path, true, CountFolderCards(List(path).Files)};
}

// The .vcf files and the subfolders to enter, each sorted by name. The listing
// is read entry by entry and stops at the limits, so that a folder of a
// million files is not read whole.
TAddressBookSearch::TListing TAddressBookSearch::List(const QString& folder) {
    TListing listing;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot);
    // Every entry read, .vcf or not, uses one unit of this folder's allowance and one of the
    // search-wide Entries. Without QDir::Hidden, hidden entries are not returned at all.
    for (int left = FLimits.EntriesPerFolder; entries.hasNext() && left > 0 && FEntriesLeft > 0;
         --left, --FEntriesLeft) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (info.isDir() && !info.isSymLink())
            listing.Folders.append(info.absoluteFilePath());
        else if (IsVCardFile(info))
            listing.Files.append(info.absoluteFilePath());
    }
    // Sorting happens after the cut, so the names kept are the first ones the iterator gave, put
    // in name order.
    listing.Files.sort();
    listing.Folders.sort();
    return listing;
}

int TAddressBookSearch::CountCards(const QString& fileName) {
    const qint64 size = QFileInfo(fileName).size();
    // A file larger than the byte budget left is not read. With FBytesLeft at 2 MB, a 3 MB file
    // gives -1 and costs nothing. The budget then falls only by the bytes actually read.
    if (size > FBytesLeft || size > TVCardStore::MaxFileSize)
        return -1;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.read(size);
    FBytesLeft -= bytes.size();
    return CountVCards(bytes);
}

int TAddressBookSearch::CountFolderCards(const QStringList& files) {
    int cards = 0;
    for (const QString& file : files) {
        const int count = CountCards(file);
        // One uncounted file makes the whole folder's count -1 rather than a sum that is too low.
        // Bytes read for the files before it stay spent.
        if (count < 0)
            return -1;
        cards += count;
    }
    return cards;
}

void TAddressBookSearch::Add(const TAddressBookPlace& place) {
    // Places are checked against their own canonical-path set, apart from FSeenFolders, so a file
    // reached through two linked folders is listed once.
    const QString canonical = QFileInfo(place.Path).canonicalFilePath();
    if (Full() || canonical.isEmpty() || FSeenPlaces.contains(canonical))
        return;
    FSeenPlaces.insert(canonical);
    Found.push_back(place);
}

QString UserFolder(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}

} // namespace

std::vector<TAddressBookRoot> UsualAddressBookRoots() {
    const QString home = QDir::homePath();
    const QString data = UserFolder(QStandardPaths::GenericDataLocation);
    // Because a folder is searched only by the first root that reaches it, root order sets
    // priority. The home folder comes last, so ~/Contacts and the XDG folders are already claimed
    // by their own roots, with their own depths.
    std::vector<TAddressBookRoot> roots{{QDir(home).filePath(QStringLiteral("Contacts")), 1, true}};
    if (!data.isEmpty())
        roots.push_back({QDir(data).filePath(QStringLiteral("contacts")), 2, true});
    for (QStandardPaths::StandardLocation location :
         {QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation, QStandardPaths::DesktopLocation}) {
        const QString folder = UserFolder(location);
        if (!folder.isEmpty())
            roots.push_back({folder, 1, false});
    }
    roots.push_back({home, 1, false});
    return roots;
}

std::vector<TAddressBookPlace> FindAddressBooks(const std::vector<TAddressBookRoot>& roots,
                                                const TAddressBookSearchLimits& limits) {
    TAddressBookSearch search(limits);
    for (const TAddressBookRoot& root : roots)
        search.Search(root.Folder, root.Depth, root.FolderMayBeBook);
    return search.Found;
}

std::vector<TAddressBookPlace> FindUsualAddressBooks() {
    return FindAddressBooks(UsualAddressBookRoots());
}

TAddressBookPlace DescribeAddressBook(const QString& path, const TAddressBookSearchLimits& limits) {
    return TAddressBookSearch(limits).Describe(path);
}

int CountVCards(QByteArrayView bytes) {
    // Each line's first 11 bytes are compared case-blind, so "begin:vcard" counts. A leading blank
    // keeps a line from matching, which rules out folded continuation lines. Lines are found by
    // '\n' only, so any '\r' of "\r\n" stays at the end of the line and does not affect the
    // comparison.
    static constexpr QByteArrayView begin("BEGIN:VCARD");
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    int count = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        // The slice is capped at the bytes left, so a short last line is compared as its shorter
        // prefix and does not match.
        const QByteArrayView line = bytes.sliced(at).first(std::min(begin.size(), bytes.size() - at));
        if (line.compare(begin, Qt::CaseInsensitive) == 0)
            ++count;
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            break;
        at = end + 1;
    }
    return count;
}
