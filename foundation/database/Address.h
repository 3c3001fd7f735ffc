#pragma once

#include "platform/db/Table.h"

#include <functional>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class TVCard;
class TVCardStore;

// The temporary table the address book is copied into: in the program folder, or
// in the folder its owner gives.
inline constexpr const char* AddressTableName = "TempTavixAddressTable.DB";
// What the main window shows when the address book cannot be opened for editing.
inline constexpr const char* SNoAddressBookApp = "Cannot find Windows Address Book application.";

// The address book: a .vcf file or a folder of .vcf files. Empty: there is none.
// The editor sets it from its settings; new address books use it.
QString AddressBookLocation();
void SetAddressBookLocation(const QString& location);

// The link between the address book and the merge tables: the persons and groups
// of the address book copied into the Paradox table "TempTavixAddressTable.DB"
// in the program folder (or the folder given), 28 string fields of 255
// characters (AddressColumns), and copied again whenever the address book changes
// on disk.
//
// Without an address book (no location, or one that cannot be read) the table is
// made empty and nothing is ever raised.
class TAddressBook : public QObject {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // With the address book at AddressBookLocation().
    explicit TAddressBook(QObject* owner = nullptr);
    TAddressBook(QObject* owner, const QString& location);
    // With the table in tableFolder: a document that keeps its own copy of the
    // table gives a folder of its own, so that no other document replaces it.
    TAddressBook(QObject* owner, const QString& location, const QString& tableFolder);
    ~TAddressBook() override;

    // The names of the columns documents can use: every field but "EntryID"
    // and "ObjectType", in order.
    QStringList ColumnNames;
    // Raised after every completed copy.
    TNotifyEvent OnChange;

    // Whether the address book could be read when it was opened.
    bool Opened() const { return FOpened; }
    const QString& Location() const { return FLocation; }
    // The temporary table (closed between copies).
    const TTable& Table() const { return *FTable; }

    // Copies the address book into the table again and raises OnChange; nothing
    // when it is not open. When the address book cannot be read the table is
    // left empty and OnChange is not raised.
    void RefreshTable();
    // Reads the address book again as after a change notice of its store: the
    // table is copied again and OnChange raised when the cards changed on disk.
    void ReadChanges();

private:
    void CreateAddressTable();
    bool TableHasAddressFields() const;
    void AdviseChanges();
    void FillRow(const TVCard& card);

    QString FLocation;
    QString FTableFolder;
    bool FOpened = false;
    std::unique_ptr<TTable> FTable;
    std::unique_ptr<TVCardStore> FStore;
};

// Opens the address book (AddressBookLocation()) with the desktop's default
// program for it; false when there is no address book or no program opens it.
bool OpenAddressBookApp();

// Test seam: while a hook is set, OpenAddressBookApp hands it the address book's
// address instead of starting a program, and answers what it answers.
using TDesktopOpenHook = std::function<bool(const QUrl& url)>;
void SetDesktopOpenHook(TDesktopOpenHook hook);
