#include "foundation/database/Address.h"

#include "foundation/database/VCardRow.h"
#include "foundation/utilities/ProgramFolder.h"
#include "platform/addressbook/VCardStore.h"
#include "platform/db/core/DBExceptions.h"

#include <QDesktopServices>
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

} // namespace

QString AddressBookLocation() {
    return LocationSetting();
}

void SetAddressBookLocation(const QString& location) {
    LocationSetting() = location;
}

TAddressBook::TAddressBook(QObject* owner) : TAddressBook(owner, AddressBookLocation()) {}

TAddressBook::TAddressBook(QObject* owner, const QString& location)
    : TAddressBook(owner, location, ProgramDir) {}

TAddressBook::TAddressBook(QObject* owner, const QString& location, const QString& tableFolder)
    : QObject(owner), FLocation(location), FTableFolder(tableFolder), FTable(std::make_unique<TTable>()),
      FStore(std::make_unique<TVCardStore>()) {
    for (int i = 0; i < AddressColumnCount; ++i)
        if (i != EntryIdColumn && i != ObjectTypeColumn)
            ColumnNames.append(QLatin1String(AddressColumns[i].Name));
    CreateAddressTable();
    if (!FLocation.isEmpty()) {
        FStore->SetLocation(FLocation);
        FOpened = FStore->Readable();
    }
    if (FOpened) {
        AdviseChanges();
        RefreshTable();
    }
}

TAddressBook::~TAddressBook() = default;

// The table is made anew. When another document has it open (every address book
// uses the one table), it cannot be replaced; it is then used as it is, provided
// it has the address book's fields.
void TAddressBook::CreateAddressTable() {
    FTable->SetDatabaseName(FTableFolder);
    FTable->SetTableName(QLatin1String(AddressTableName));
    FTable->FieldDefs().Clear();
    for (const TAddressColumn& column : AddressColumns)
        FTable->FieldDefs().Add(QLatin1String(column.Name), TFieldType::ftString, AddressFieldSize);
    try {
        FTable->CreateTable();
    } catch (const EDBEngineError& e) {
        if (e.ErrorCode() != TDBErrorCode::TableBusy || !TableHasAddressFields())
            throw;
    }
}

bool TAddressBook::TableHasAddressFields() const {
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
        int32_t type = VCardObjectType(card);
        if (type != MAPI_MAILUSER && type != MAPI_DISTLIST)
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

bool OpenAddressBookApp() {
    const QString location = AddressBookLocation();
    if (location.isEmpty() || !QFileInfo::exists(location))
        return false;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(location).absoluteFilePath());
    if (DesktopOpenHook())
        return DesktopOpenHook()(url);
    return QDesktopServices::openUrl(url);
}
