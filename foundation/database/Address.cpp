#include "foundation/database/Address.h"

#include "foundation/database/VCardRow.h"
#include "platform/addressbook/VCardStore.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/UserFolders.h"
#include "platform/shell/ShellApi.h"

#include <algorithm>

#include <QFileInfo>

namespace {

constexpr int AddressFieldSize = 255;
constexpr int EntryIdColumn = 0, ObjectTypeColumn = 1, DisplayColumn = 2, FirstColumn = 3, LastColumn = 4;

QString& LocationSetting() {
    static QString location;
    return location;
}

TDesktopOpenHook& DesktopOpenHook() {
    static TDesktopOpenHook hook;
    return hook;
}

bool IsCopiedCard(const TVCard& card) {
    const int32_t type = VCardObjectType(card);
    return type == MAPI_MAILUSER || type == MAPI_DISTLIST;
}

// Why a reading of location gives nothing to merge; empty when it gives a card.
QString ReadingProblem(const QString& location, bool readable, const QString& error,
                       const std::vector<TVCard>& cards, int unreadFiles) {
    if (location.isEmpty())
        return QString::fromUtf8(SNoAddressBookChosen);
    if (!readable)
        return Format(SAddressBookUnreadable, {location, error});
    if (std::any_of(cards.begin(), cards.end(), IsCopiedCard))
        return QString();
    if (unreadFiles > 0)
        return Format(SAddressBookFilesUnread, {location, unreadFiles});
    if (QFileInfo(location).isDir() && TVCardStore::FolderFiles(location).isEmpty())
        return Format(SAddressFolderWithoutVCards, {location});
    return Format(SAddressBookWithoutCards, {location});
}

} // namespace

QString AddressBookLocation() {
    return LocationSetting();
}

void SetAddressBookLocation(const QString& location) {
    LocationSetting() = location;
}

QString AddressBookProblem(const QString& location) {
    const TVCardStore::TReading reading = TVCardStore::Read(location);
    return ReadingProblem(location, reading.Readable, reading.Error, reading.Cards, reading.UnreadFiles);
}

QStringList AddressColumnNames() {
    QStringList names;
    for (int i = 0; i < AddressColumnCount; ++i)
        if (i != EntryIdColumn && i != ObjectTypeColumn)
            names.append(QLatin1String(AddressColumns[i].Name));
    return names;
}

TAddressBook::TAddressBook(QObject* owner) : TAddressBook(owner, AddressBookLocation()) {}

TAddressBook::TAddressBook(QObject* owner, const QString& location)
    : TAddressBook(owner, location, UserCacheFolder()) {}

TAddressBook::TAddressBook(QObject* owner, const QString& location, const QString& tableFolder)
    : QObject(owner), ColumnNames(AddressColumnNames()), FLocation(location), FTableFolder(tableFolder),
      FTable(std::make_unique<TTable>()), FStore(std::make_unique<TVCardStore>()) {
    CreateAddressTable();
    if (!FLocation.isEmpty()) {
        FStore->SetLocation(FLocation);
        FOpened = FStore->Readable();
    }
    FProblem = ReadingProblem(FLocation, FOpened, FStore->ReadError(), FStore->Cards(), FStore->UnreadFiles());
    if (FOpened) {
        AdviseChanges();
        RefreshTable();
    }
}

TAddressBook::~TAddressBook() = default;

// The table is made anew, in UTF-8, so that it keeps every letter of the cards.
// When another document has it open (every address book of a folder uses the
// one table), it cannot be replaced; it is then used as it is, provided it has
// the address book's fields and keeps every letter too.
void TAddressBook::CreateAddressTable() {
    FTable->SetDatabaseName(FTableFolder);
    FTable->SetTableName(QLatin1String(AddressTableName));
    FTable->SetCreateCodePage(Utf8CodePage);
    FTable->FieldDefs().Clear();
    for (const TAddressColumn& column : AddressColumns)
        FTable->FieldDefs().Add(QLatin1String(column.Name), TFieldType::ftString, AddressFieldSize);
    try {
        FTable->CreateTable();
    } catch (const EDBEngineError& e) {
        if (e.ErrorCode() != TDBErrorCode::TableBusy || !CanUseExistingTable())
            throw;
    }
}

// A table of another code page would turn the letters it lacks into "?": it is
// not used but reported.
bool TAddressBook::CanUseExistingTable() const {
    TTable existing;
    existing.SetDatabaseName(FTable->DatabaseName());
    existing.SetTableName(FTable->TableName());
    existing.FieldDefs().Update();
    if (existing.FieldDefs().Count() != AddressColumnCount)
        return false;
    for (int i = 0; i < AddressColumnCount; ++i) {
        const TFieldDef& field = existing.FieldDefs().Items(i);
        if (field.Name() != QLatin1String(AddressColumns[i].Name) ||
            field.DataType() != TFieldType::ftString || field.Size() != AddressFieldSize)
            return false;
    }
    existing.Open();
    if (existing.TextCodePage() != Utf8CodePage)
        throw EAddressBookError(Format(SAddressTableOfOtherPage, {existing.TableFileName()}));
    return true;
}

// Change notices come from the event loop: the store raises OnChange inside the
// event boundary, so an error of the copy goes to the application's exception
// handling, as errors of other events do.
void TAddressBook::AdviseChanges() {
    FStore->OnChange = [this](QObject*) { RefreshTable(); };
}

void TAddressBook::ReadChanges() {
    FStore->ReadChanges();
}

void TAddressBook::RefreshTable() {
    if (!FOpened)
        return;
    FTable->Close();
    FTable->EmptyTable();
    if (!FStore->Readable())
        return;
    FTable->Open();
    for (const TVCard& card : FStore->Cards()) {
        if (!IsCopiedCard(card))
            continue;
        FTable->Append();
        FillRow(card);
        FTable->Post();
    }
    // Closed between copies, so that the table's writer lock does not keep other
    // address books from copying.
    FTable->Close();
    if (OnChange)
        OnChange(this);
}

// Each field gets its property's text; a name given only as a display name is
// split at its first blank into first and last name.
void TAddressBook::FillRow(const TVCard& card) {
    const std::array<TPropValue, AddressColumnCount> row = VCardRow(card);
    for (int i = 0; i < AddressColumnCount; ++i)
        FTable->Fields()[i]->SetAsString(PropValueToString(row[i]));
    TField* display = FTable->Fields()[DisplayColumn];
    TField* first = FTable->Fields()[FirstColumn];
    TField* last = FTable->Fields()[LastColumn];
    const QString name = display->AsString();
    if (name.isEmpty())
        return;
    const qsizetype blank = name.indexOf(u' ');
    if (first->AsString().isEmpty())
        first->SetAsString(blank < 0 ? QString() : name.left(blank));
    if (last->AsString().isEmpty())
        last->SetAsString(blank < 0 ? QString() : name.mid(blank + 1));
}

void SetDesktopOpenHook(TDesktopOpenHook hook) {
    DesktopOpenHook() = std::move(hook);
}

void OpenAddressBookApp() {
    const QString location = AddressBookLocation();
    if (location.isEmpty())
        throw EAddressBookError(QString::fromUtf8(SNoAddressBookChosen));
    if (!QFileInfo::exists(location))
        throw EAddressBookError(
            Format(SAddressBookUnreadable, {location, QString::fromLatin1(SVCardLocationMissing)}));
    const QString path = QFileInfo(location).absoluteFilePath();
    // The desktop is asked for its program first: its opener may answer that it
    // started one where none is set up.
    const bool opened = DesktopOpenHook() ? DesktopOpenHook()(QUrl::fromLocalFile(path))
                                          : !FindExecutable(path).isEmpty() && ShellOpen(path);
    if (!opened)
        throw EAddressBookError(Format(SNoAddressBookProgram, {location}));
}
