#pragma once

#include "platform/db/core/TableStructure.h"
#include "platform/filedialog/FileDialog.h"

#include <functional>
#include <optional>

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TCard;

namespace brevanto {

class TRecordNavigator;

inline constexpr const char* SFileTypeNotSupported = "File type not supported.";
inline constexpr const char* SConfirmDisconnect =
    "Are you sure that you want to disconnect from the current database?";
inline constexpr const char* SMergeTableFilter =
    "Paradox (*.DB)|*.DB|dBase (*.DBF)|*.DBF|ASCII (*.TXT)|*.TXT|CSV (*.CSV)|*.CSV";
// A CSV file is made by a spreadsheet, not created here.
inline constexpr const char* SNewMergeTableFilter =
    "Paradox (*.DB)|*.DB|dBase (*.DBF)|*.DBF|ASCII (*.TXT)|*.TXT";
inline constexpr int OpenDatabaseHelpContext = 10023;
inline constexpr int CreateDatabaseHelpContext = 10031;
inline constexpr int EditDatabaseHelpContext = 10043;

// A merge table's name ends in ".DB", ".DBF", ".TXT" or ".CSV", in any letter
// case (MergeTableType.h).
bool IsMergeTableName(const QString& fileName);
// A merge table the Create command makes: any but a CSV file.
bool IsNewMergeTableName(const QString& fileName);

// The Database menu of the main window: create, connect (a table or the address
// book), disconnect and edit the active document's merge table, move through
// its records, and choose the address book; with the record navigator that
// shows and moves the record.
//
// The commands work on the active window and card of MainForm; the dialogs they
// show belong to window.
class TDatabaseCommands : public QObject {
public:
    // The navigator widget goes on navigatorParent.
    TDatabaseCommands(QWidget* window, QWidget* navigatorParent);
    ~TDatabaseCommands() override;

    QAction* ADatabaseCreate = nullptr;
    QAction* ADatabaseConnect = nullptr;
    QAction* ADatabaseConnectAddressBook = nullptr;
    QAction* ADatabaseChooseAddressBook = nullptr;
    QAction* ADatabaseDisconnect = nullptr;
    QAction* ADatabaseEdit = nullptr;
    QAction* ADatabaseFirst = nullptr;
    QAction* ADatabasePrior = nullptr;
    QAction* ADatabaseNext = nullptr;
    QAction* ADatabaseLast = nullptr;
    TOpenDialog OpenDatabase;
    TSaveDialog SaveDatabaseDialog;
    TRecordNavigator* Navigator() const { return FNavigator; }
    // The cards of every open document window; unset: the active card alone.
    std::function<QList<TCard*>()> OpenCards;

    // The "&Database" menu with the commands.
    QMenu* CreateMenu(QWidget* parent);
    // The merge source follows the active card, and the commands are enabled for
    // it: connecting and creating for a document without a table, disconnecting,
    // editing and moving for one with a table. Choosing the address book is a
    // setting, enabled always.
    void UpdateActions();
    // Set only while the create command runs.
    bool CreatingDatabase() const { return FCreatingDatabase; }

    void ADatabaseConnectExecute();
    // Asks for the address book the first time, and when the one chosen is gone;
    // one that cannot be used is reported and the document stays unconnected.
    void ADatabaseConnectAddressBookExecute();
    // A new address book also feeds the documents connected to the address book.
    void ADatabaseChooseAddressBookExecute();
    void ADatabaseCreateExecute();
    void ADatabaseDisconnectExecute();
    void ADatabaseEditExecute();

private:
    QAction* AddAction(const char* caption, void (TDatabaseCommands::*execute)());
    QAction* AddMoveAction(const char* caption, void (*move)(TCard& card));
    // Defines the structure of a new table, the chosen one replaced only once the
    // structure dialog has made the new table; false when the user cancelled.
    std::optional<TTableStructure> DefineNewTable(const QString& fileName);
    void ReconnectAddressBookCards();

    QWidget* FWindow;
    TRecordNavigator* FNavigator = nullptr;
    bool FCreatingDatabase = false;
};

} // namespace brevanto
