/*
 * Checks how address books are found: FindUsualAddressBooks over a made-up home whose HOME,
 * XDG_CONFIG_HOME and XDG_DATA_HOME point into a temporary folder, FindAddressBooks over given
 * roots and limits, DescribeAddressBook for one chosen path, and CountVCards on raw bytes. Each
 * test file is built by Cards, so an expected card count is the number of cards written there,
 * summed over a folder's files. Found places are compared in order, path, folder mark and count
 * each, and Describe prints the whole list when the sizes differ.
 */
#include "platform/addressbook/AddressBookPlaces.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Each card holds exactly one BEGIN:VCARD line, so CountVCards of Cards(n) is n; a card takes 50
// bytes with a one-digit number and 51 with a two-digit one.
QByteArray Cards(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person " + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
    return bytes;
}

// One line per place for failure messages: the path, " (folder) " for a folder, then its card
// count.
std::string Describe(const std::vector<TAddressBookPlace>& places) {
    std::string text;
    for (const TAddressBookPlace& place : places)
        text += place.Path.toStdString() + (place.Folder ? " (folder) " : " ") + std::to_string(place.Cards) + "\n";
    return text;
}

// A home folder of its own, with localized XDG user folders and a data folder
// beside it, for the usual places.
class AddressBookPlacesTest : public testing::Test {
protected:
    // The config names the documents and desktop folders Dokumente and Schreibtisch, so the search
    // is expected to take the folders from user-dirs.dirs rather than assume English names.
    AddressBookPlacesTest() {
        Dir.WriteFile("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                               "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                               "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
        // The home is made even when a test writes nothing into it, as AnEmptyHomeHasNone does.
        QDir().mkpath(Home);
    }

    QString HomeFile(const QString& name) const { return QDir(Home).filePath(name); }

    // Dir comes first because Home and the three variables are initialized from its paths, and
    // members are initialized in the order they are declared.
    TempDir Dir;
    QString Home = Dir.File("home");
    TScopedVariable HomeVariable{"HOME", QFile::encodeName(Home)};
    TScopedVariable Config{"XDG_CONFIG_HOME", QFile::encodeName(Dir.File("config"))};
    TScopedVariable Data{"XDG_DATA_HOME", QFile::encodeName(Dir.File("data"))};
};

TEST_F(AddressBookPlacesTest, FindsTheBooksAtTheUsualPlacesMostLikelyFirst) {
    Dir.WriteFile("home/Contacts/a.vcf", Cards(1));
    Dir.WriteFile("home/Contacts/b.vcf", Cards(1));
    Dir.WriteFile("data/contacts/account/default/1.vcf", Cards(2));
    Dir.WriteFile("data/contacts/account/default/2.vcf", Cards(3));
    Dir.WriteFile("home/Dokumente/export.VCF", Cards(3));
    Dir.WriteFile("home/Dokumente/notes.txt", Cards(1));
    Dir.WriteFile("home/Dokumente/sub/one.vcf", Cards(1));
    Dir.WriteFile("home/Downloads/contacts.vcf", Cards(30));
    Dir.WriteFile("home/Schreibtisch/x.vcf", Cards(1));
    Dir.WriteFile("home/card.vcf", Cards(1));
    Dir.WriteFile("home/Family/mum.vcf", Cards(1));
    Dir.WriteFile("home/Family/dad.vcf", Cards(1));
    // Not looked at: hidden, too deep, behind a link to a folder.
    Dir.WriteFile("home/.cache/old.vcf", Cards(1));
    Dir.WriteFile("home/deep/a/b.vcf", Cards(1));
    Dir.WriteFile("elsewhere/linked.vcf", Cards(1));
    // Asserting the link keeps the test from passing without the linked-folder case it means to
    // check.
    ASSERT_TRUE(QFile::link(Dir.File("elsewhere"), HomeFile("link")));

    const std::vector<TAddressBookPlace> places = FindUsualAddressBooks();
    // The expected order puts the Contacts folder and the data folder first, then the files of the
    // XDG folders, the loose home file and last the Family folder; the data folder's 5 is 2 + 3
    // from its two files, notes.txt is left out though it holds a card, and the upper-case
    // export.VCF is found.
    const std::vector<TAddressBookPlace> expected{
        {HomeFile("Contacts"), true, 2},
        {Dir.File("data/contacts/account/default"), true, 5},
        {HomeFile("Dokumente/export.VCF"), false, 3},
        {HomeFile("Dokumente/sub/one.vcf"), false, 1},
        {HomeFile("Downloads/contacts.vcf"), false, 30},
        {HomeFile("Schreibtisch/x.vcf"), false, 1},
        {HomeFile("card.vcf"), false, 1},
        {HomeFile("Family"), true, 2},
    };
    // Asserting the size first keeps the loop below from indexing past the found places.
    ASSERT_EQ(places.size(), expected.size()) << Describe(places);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(places[i].Path, expected[i].Path) << i;
        EXPECT_EQ(places[i].Folder, expected[i].Folder) << i;
        EXPECT_EQ(places[i].Cards, expected[i].Cards) << i;
    }
}

TEST_F(AddressBookPlacesTest, AnEmptyHomeHasNone) {
    EXPECT_TRUE(FindUsualAddressBooks().empty());
}

// The limits keep a huge tree from holding the search up: it stops, and cards
// beyond the bytes it may read are not counted.
TEST(AddressBookPlaces, TheSearchStaysWithinItsLimits) {
    TempDir dir;
    // Zero-padded names, 00 to 49, sort in number order.
    for (int i = 0; i < 50; ++i)
        dir.WriteFile(QStringLiteral("many/%1.vcf").arg(i, 2, 10, QLatin1Char('0')), Cards(1));
    dir.WriteFile("big/a.vcf", Cards(100));
    dir.WriteFile("big/b.vcf", Cards(1));
    const std::vector<TAddressBookRoot> roots{{dir.File("many"), 0, false}, {dir.File("big"), 0, true}};

    TAddressBookSearchLimits perFolder;
    perFolder.EntriesPerFolder = 10;
    // With ten entries read per folder, ten files of many are found, plus big as one place: 11.
    EXPECT_EQ(FindAddressBooks(roots, perFolder).size(), 11u) << "ten of many, and big";

    TAddressBookSearchLimits places;
    places.Places = 3;
    // Places caps the result however many books the roots hold.
    EXPECT_EQ(FindAddressBooks(roots, places).size(), 3u);

    TAddressBookSearchLimits bytes;
    // Cards(100) is 5090 bytes, over five times the 1000 that may be read, so the folder is found
    // but its count is -1.
    bytes.CountedBytes = 1000;
    const std::vector<TAddressBookPlace> found = FindAddressBooks({{dir.File("big"), 0, true}}, bytes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].Folder);
    EXPECT_EQ(found[0].Cards, -1) << "not counted";
}

TEST(AddressBookPlaces, ARootThatIsNoFolderIsPassedOver) {
    TempDir dir;
    const QString file = dir.WriteFile("Contacts.vcf", Cards(1));
    // Neither a missing folder nor a root that is a file yields a place, though the file holds a
    // card.
    const std::vector<TAddressBookPlace> found =
        FindAddressBooks({{QStringLiteral("/nonexistent/folder"), 2, true}, {file, 1, true}});
    EXPECT_TRUE(found.empty()) << Describe(found);
}

TEST(AddressBookPlaces, DescribesAChosenFileOrFolder) {
    TempDir dir;
    const QString file = dir.WriteFile("book/Contacts.vcf", Cards(4));
    dir.WriteFile("book/more.vcf", Cards(2));
    // A file gives its own count; the folder sums its two files, 4 + 2 = 6.
    const TAddressBookPlace fileBook = DescribeAddressBook(file);
    EXPECT_FALSE(fileBook.Folder);
    EXPECT_EQ(fileBook.Cards, 4);
    const TAddressBookPlace folderBook = DescribeAddressBook(dir.File("book"));
    EXPECT_TRUE(folderBook.Folder);
    EXPECT_EQ(folderBook.Cards, 6);
}

struct TCountCase {
    const char* Bytes;
    int Cards;
};

TEST(AddressBookPlaces, CountsTheLinesThatBeginACard) {
    // The cases expect nothing from empty input; a BOM before the first line and any letter case
    // still count; a BEGIN inside a value or after a leading space, as on a folded line, does not;
    // nor does BEGIN:VCALENDAR, which shares the BEGIN:VC start.
    for (const TCountCase& c : {TCountCase{"", 0}, TCountCase{"BEGIN:VCARD\r\nEND:VCARD\r\n", 1},
                                TCountCase{"\xEF\xBB\xBF" "begin:vcard\nEND:VCARD\nBegin:VCard\nEND:VCARD", 2},
                                TCountCase{"NOTE:BEGIN:VCARD\r\n BEGIN:VCARD\r\n", 0},
                                TCountCase{"BEGIN:VCALENDAR\r\n", 0}})
        EXPECT_EQ(CountVCards(QByteArrayView(c.Bytes)), c.Cards) << c.Bytes;
}

} // namespace
