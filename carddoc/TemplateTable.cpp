#include "carddoc/TemplateTable.h"

#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/MainFormServices.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/Storage.h"
#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/CaseBlindFiles.h"
#include "platform/rtl/FileAge.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

DEFINE_STORED_CLASS(TTemplateTable, TObjectTableOf<TTemplate>)

namespace {

constexpr uint16_t TemplateTableVersion = 3;
// Catalogues of versions 1 and 2 kept fewer document types.
constexpr int CountsOfTemplateTableV1 = 27;
constexpr int KeptCountsOfTemplateTableV1 = 14;
constexpr int CountsOfTemplateTableV2 = 19;
// Names tried in the "Error" folder before the move is given up.
constexpr int MaxErrorFileVariants = 1000;

// Reads the template's records as the card it is, without a window; nothing is
// opened, asked or shown.
TTemplateInfo ReadTemplateCard(const QString& path) {
    TCardLoadOptions options;
    options.Windowless = true;
    options.ScanningTemplates = true;
    const std::unique_ptr<TCard> card = LoadCardFile(path, options);
    return TTemplateInfo{card->Description(), card->Category};
}

TTemplateReader& TemplateReaderInUse() {
    static TTemplateReader reader = ReadTemplateCard;
    return reader;
}

void CheckTemplateCategory(int category) {
    if (category < 0 || category >= CardCategoryCount)
        throw Exception(Format(SInvalidTemplateCategory, {category}));
}

// The ".DTP" files of folder, whatever the case of their names, one per
// upper-case name: of names that differ only in case, the one a case-blind
// lookup of the upper-case name opens (that spelling itself, else the first in
// byte order), so that the catalogue and GetFilePath mean the same file.
QStringList TemplateFilesIn(const QString& folder) {
    QDir dir(folder);
    dir.setFilter(QDir::Files);
    dir.setNameFilters({QStringLiteral("*.DTP")});
    QStringList names = dir.entryList();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QFile::encodeName(a) < QFile::encodeName(b); });
    QStringList keys;
    QHash<QString, QString> chosen;
    for (const QString& name : names) {
        const QString key = TemplateKey(name);
        if (!chosen.contains(key))
            keys.append(key);
        if (!chosen.contains(key) || name == key)
            chosen.insert(key, name);
    }
    QStringList files;
    for (const QString& key : keys)
        files.append(chosen.value(key));
    return files;
}

// The name the file gets in folder: its own, or "NAME (2).DTP" and so on when
// a file of that name (in any case) is there already.
QString FreeErrorFileName(const QString& folder, const QString& name) {
    const QString ext = ExtractFileExt(name);
    const QString base = name.left(name.size() - ext.size());
    for (int n = 1; n <= MaxErrorFileVariants; ++n) {
        const QString candidate = n == 1 ? name : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(ext);
        if (FindFileCaseBlind(folder, candidate).isEmpty())
            return candidate;
    }
    return QString();
}

// Moves an unreadable template into the "Error" subfolder of the template
// folder and returns where it went. A file there is never replaced (a plain
// rename would), so each unreadable file is kept. When the move fails the file
// stays where it is (empty is returned) and is reported again at the next scan.
QString MoveTemplateToErrorFolder(const QString& path) {
    const QString folder = TemplateMainForm().TemplateFolder() + PathDelim + TemplateErrorFolder;
    if (!QDir().mkpath(folder))
        return QString();
    const QString name = FreeErrorFileName(folder, ExtractFileName(path));
    const QString target = folder + PathDelim + name;
    // QFile::rename never replaces an existing file.
    return !name.isEmpty() && QFile::rename(path, target) ? target : QString();
}

} // namespace

void SetTemplateReader(TTemplateReader reader) {
    TemplateReaderInUse() = reader ? std::move(reader) : TTemplateReader(ReadTemplateCard);
}

TTemplateInfo ReadTemplateInfo(const QString& path) {
    return TemplateReaderInUse()(path);
}

void RegisterTemplateClasses() {
    RegisterClass(TTemplate::Class());
    RegisterClass(TTemplateTable::Class());
}

// ---- Life ----

TTemplateTable::TTemplateTable() : TTemplateTable(Unscanned) {
    Refresh();
}

TTemplateTable::TTemplateTable(TUnscanned)
    : TObjectTableOf<TTemplate>(&TTemplate::Class()), FSearchKey(std::make_unique<TTemplate>()) {
    SetUnique(true);
}

TTemplateTable::~TTemplateTable() {
    FSearchKey.reset();
    Clear();
}

void TTemplateTable::Loaded() {
    FSearchKey = std::make_unique<TTemplate>();
}

// Comparing the folder with the catalogue is quick; the wait dialog shows only
// while files are read or entries removed.
void TTemplateTable::Refresh() {
    TMainFormServices& form = TemplateMainForm();
    const QStringList changed = MarkUnchangedFiles();
    if (changed.isEmpty() && !HasUnseenEntries())
        return;
    form.Repaint();
    form.RunWaitDialog([this, &changed] { Repair(changed); });
}

// ---- Entries ----

int32_t TTemplateTable::AddTemplate(const QString& fileName, const QString& description, int category) {
    CheckTemplateCategory(category);
    auto entry = std::make_unique<TTemplate>();
    entry->SetCategory(TCardCategory(category));
    entry->SetFileName(TemplateKey(fileName));
    entry->SetFileDate(FileAge(TemplateFilePath(fileName)));
    entry->SetDescription(description.isEmpty() ? QString::fromUtf8(STemplateNoDescription) : description);
    if (TTemplate* existing = FindTemplate(fileName))
        DeleteTemplate(existing->FileName(), existing->Category());
    const int32_t index = Add(std::move(entry));
    ++FCategoryCounts[category];
    return index;
}

void TTemplateTable::DeleteTemplate(const QString& fileName, int /*category*/) {
    const int32_t index = IndexOfFile(fileName);
    if (index >= 0)
        DeleteEntryAt(index);
}

void TTemplateTable::DeleteEntryAt(int32_t index) {
    // Entries read from a file or added here all have a type below the count.
    const TCardCategory category = GetItem(index)->Category();
    Delete(index);
    --FCategoryCounts[category];
}

void TTemplateTable::DeleteTemplateFile(const TTemplate& entry) {
    // The entry is freed below: keep what is needed of it.
    const QString fileName = entry.FileName();
    const TCardCategory category = entry.Category();
    QFile::remove(entry.GetFilePath());
    DeleteTemplate(fileName, category);
}

void TTemplateTable::UpdateTemplate(const QString& fileName, const QString& description, int category) {
    TTemplate* entry = FindTemplate(fileName);
    if (!entry || (entry->Description() == description && entry->Category() == category))
        return;
    // A type the catalogue cannot count leaves the entry as it is.
    CheckTemplateCategory(category);
    DeleteTemplate(entry->FileName(), entry->Category());
    AddTemplate(fileName, description, category);
}

TTemplate* TTemplateTable::FindTemplate(const QString& fileName) {
    const int32_t index = IndexOfFile(fileName);
    return index >= 0 ? GetItem(index) : nullptr;
}

int32_t TTemplateTable::IndexOfFile(const QString& fileName) {
    if (!FSearchKey)
        FSearchKey = std::make_unique<TTemplate>();
    FSearchKey->SetFileName(TemplateKey(fileName));
    int32_t index;
    return Find(FSearchKey.get(), index) ? index : -1;
}

int TTemplateTable::GetCategoryCount(int category) const {
    return category >= 0 && category < CardCategoryCount ? FCategoryCounts[category] : 0;
}

int TTemplateTable::Compare(const void* item1, const void* item2) const {
    const auto* a = static_cast<const TTemplate*>(ObjectIn(item1));
    const auto* b = static_cast<const TTemplate*>(ObjectIn(item2));
    return AnsiCompareStr(a ? a->FileName() : QString(), b ? b->FileName() : QString());
}

// ---- Scan ----

void TTemplateTable::Scan() {
    TemplateMainForm().Repaint();
    Repair(MarkUnchangedFiles());
}

QStringList TTemplateTable::MarkUnchangedFiles() {
    for (int32_t i = 0; i < Count(); ++i)
        GetItem(i)->SetSeen(false);
    return ChangedFiles();
}

bool TTemplateTable::HasUnseenEntries() const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (!GetItem(i)->Seen())
            return true;
    }
    return false;
}

void TTemplateTable::Repair(const QStringList& changed) {
    for (const QString& name : changed) {
        QCoreApplication::processEvents();
        ReadTemplateFile(name);
    }
    RemoveUnseenEntries();
}

QStringList TTemplateTable::ChangedFiles() {
    const QString folder = ExtractFileDir(TemplateMainForm().GetTemplatePath(QStringLiteral("*.DTP")));
    QStringList changed;
    for (const QString& name : TemplateFilesIn(folder)) {
        QCoreApplication::processEvents();
        TTemplate* entry = FindTemplate(name);
        if (entry && entry->FileDate() == FileAge(folder + PathDelim + name))
            entry->SetSeen(true);
        else
            changed.append(name);
    }
    return changed;
}

void TTemplateTable::ReadTemplateFile(const QString& name) {
    const QString path = TemplateFilePath(name);
    TTemplateInfo info;
    try {
        info = ReadTemplateInfo(path);
        CheckTemplateCategory(info.Category);
    } catch (const std::exception&) {
        TemplateMainForm().ReportUnreadableTemplate(name, MoveTemplateToErrorFolder(path));
        if (TTemplate* entry = FindTemplate(name))
            entry->SetSeen(false);
        return;
    }
    GetItem(AddTemplate(name, info.Description, info.Category))->SetSeen(true);
}

// By index, so that an entry whose name a lookup cannot find (not in upper
// case) goes too.
void TTemplateTable::RemoveUnseenEntries() {
    for (int32_t i = Count() - 1; i >= 0; --i) {
        QCoreApplication::processEvents();
        if (i < Count() && !GetItem(i)->Seen())
            DeleteEntryAt(i);
    }
}

// ---- Storing ----

void TTemplateTable::Load(TStorage& storage) {
    const uint16_t version = storage.GetClassVersion(QStringLiteral("TTemplateTable"));
    // A catalogue from before the counts were kept, or from a newer program, is
    // of no use here: the silent abort makes the main window build a new one.
    if (version == 0 || version > TemplateTableVersion)
        Abort();
    TObjectTableOf<TTemplate>::Load(storage);
    ReadCategoryCounts(storage, version);
    CheckLoadedEntries();
    SetModified(false);
}

void TTemplateTable::ReadCategoryCounts(TStorage& storage, uint16_t version) {
    const int stored = version == 1   ? CountsOfTemplateTableV1
                       : version == 2 ? CountsOfTemplateTableV2
                                      : CardCategoryCount;
    FCategoryCounts.fill(0);
    for (int i = 0; i < stored; ++i)
        FCategoryCounts[i] = storage.ReadSmallint();
    // Version 1 numbered the types after the standard ones differently.
    if (version == 1)
        std::fill(FCategoryCounts.begin() + KeptCountsOfTemplateTableV1, FCategoryCounts.end(), int16_t(0));
}

void TTemplateTable::CheckLoadedEntries() {
    if (Static())
        TStorage::RaiseInvalidFormat();
    for (int32_t i = 0; i < Count(); ++i) {
        if (!GetItem(i))
            TStorage::RaiseInvalidFormat();
    }
    SetItemClass(&TTemplate::Class());
    SetOwnsObjects(true);
    SetMaxSize(std::numeric_limits<int32_t>::max());
    // The entries are put in this program's order; two of one name would make
    // the counts disagree with the entries.
    SetUnique(false);
    SetSorted(false);
    SetSorted(true);
    for (int32_t i = 0; i + 1 < Count(); ++i) {
        if (Compare(ItemPtr(i), ItemPtr(i + 1)) == 0)
            TStorage::RaiseInvalidFormat();
    }
    SetUnique(true);
}

void TTemplateTable::Store(TStorage& storage) const {
    TObjectTableOf<TTemplate>::Store(storage);
    storage.SetClassVersion(QStringLiteral("TTemplateTable"), TemplateTableVersion);
    for (int16_t count : FCategoryCounts)
        storage.WriteSmallint(count);
}
