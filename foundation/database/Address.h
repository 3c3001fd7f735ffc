#pragma once

#include "platform/db/Table.h"
#include "platform/rtl/Exceptions.h"

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class TVCard;
class TVCardStore;

// The temporary table the address book is copied into: in the user's cache
// folder, or in the folder its owner gives.
inline constexpr const char* AddressTableName = "TempTavixAddressTable.DB";

// An address book that cannot be used, with a message that names it and says why.
BREVANTO_EXCEPTION(EAddressBookError, Exception);

inline constexpr const char* SNoAddressBookChosen =
    "No address book has been chosen. Choose one with Choose Address Book in the Database menu.";
inline constexpr const char* SAddressBookUnreadable = "The address book %s cannot be read: %s.";
inline constexpr const char* SAddressFolderWithoutVCards =
    "The address book %s holds no vCard files: a folder of contacts holds files ending in \".vcf\".";
inline constexpr const char* SAddressBookFilesUnread =
    "The address book %s holds no cards that can be read: %d of its vCard files cannot be read.";
inline constexpr const char* SAddressBookWithoutCards =
    "The address book %s holds no cards of people or groups (each card of a vCard file begins "
    "with the line BEGIN:VCARD).";
inline constexpr const char* SAddressTableOfOtherPage =
    "The address table %s is in use and was made for fewer letters than an address book may "
    "hold. Close what uses it and connect again.";
// What editing the address book says when the desktop has no program for it.
inline constexpr const char* SNoAddressBookProgram =
    "No program is set up on this computer to open the address book %s.";

// The address book: a .vcf file or a folder of .vcf files. Empty: there is none.
// The editor sets it from its settings; new address books use it.
QString AddressBookLocation();
void SetAddressBookLocation(const QString& location);

// Why the address book at location cannot be used: a message that names it,
// empty when it can (it reads, and holds at least one person or group).
QString AddressBookProblem(const QString& location);

// The names of the columns documents can use: every field of the address table
// but "EntryID" and "ObjectType", in order.
QStringList AddressColumnNames();

// The link between the address book and the merge tables: the persons and groups
// of the address book copied into the Paradox table "TempTavixAddressTable.DB"
// in the user's cache folder (or the folder given), 28 string fields of 255
// bytes (AddressColumns) in UTF-8, so that every letter of the cards is kept,
// and copied again whenever the address book changes on disk.
//
// An address book that cannot be used raises nothing: the table is made empty
// and Problem says why. Only a table that cannot be made raises.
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

    // AddressColumnNames().
    QStringList ColumnNames;
    // Raised after every completed copy.
    TNotifyEvent OnChange;

    // Whether the address book could be read when it was opened.
    bool Opened() const { return FOpened; }
    // Why the address book could not be used when it was opened
    // (AddressBookProblem); empty when it was copied with at least one card.
    const QString& Problem() const { return FProblem; }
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
    bool CanUseExistingTable() const;
    void AdviseChanges();
    void FillRow(const TVCard& card);

    QString FLocation;
    QString FTableFolder;
    bool FOpened = false;
    QString FProblem;
    std::unique_ptr<TTable> FTable;
    std::unique_ptr<TVCardStore> FStore;
};

// Opens the address book (AddressBookLocation()) with the desktop's default
// program for it (for a folder, the file manager). Raises EAddressBookError
// when no address book is chosen, it is gone, or the desktop has no program
// that opens it.
void OpenAddressBookApp();

// Test seam: while a hook is set, OpenAddressBookApp hands it the address book's
// address instead of asking the desktop; it answers whether a program opened it.
using TDesktopOpenHook = std::function<bool(const QUrl& url)>;
void SetDesktopOpenHook(TDesktopOpenHook hook);
