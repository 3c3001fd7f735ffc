/*
 * Carries out the Database menu's commands on MainForm's active card. AddAction and AddMoveAction
 * turn the Execute methods and the record moves into QActions, each given UpdateActions as a
 * second callback, and UpdateActions sets which of them are enabled for the current card. A
 * TRecordNavigator owned by this object supplies the merge data source, and its state and data
 * handlers are wrapped so that a record change also updates the actions. Creating a table runs
 * ChooseNewTableName, then DefineNewTable on a staging copy, then builds the card's table from the
 * structure. CreatingDatabase() reports true only while ADatabaseCreateExecute runs.
 */
#include "editor/merge/DatabaseCommands.h"

#include "carddoc/Card.h"
#include "carddoc/MainFormServices.h"
#include "editor/common/CommandAction.h"
#include "editor/merge/AddressBookChoice.h"
#include "editor/merge/EditDBForm.h"
#include "editor/merge/RecordNavigator.h"
#include "foundation/database/Address.h"
#include "foundation/database/DatabaseDialog.h"
#include "foundation/database/EditDatabaseForm.h"
#include "foundation/database/MergeTableType.h"
#include "foundation/database/NewTableName.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/core/DataSource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"

#include <memory>
#include <optional>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

namespace brevanto {

namespace {

// Null when there is no MainForm; every caller tests the result before using it.
TCard* ActiveCard() {
    return MainForm ? MainForm->ActiveCard() : nullptr;
}

// Nothing is repainted when there is no main form or it has no active card form.
void RepaintActivePage() {
    if (TCardFormServices* form = MainForm ? MainForm->ActiveCardForm() : nullptr)
        form->RepaintPageView();
}

// The card's table, opened when it is closed.
TTable& OpenTable(TCard& card) {
    // Dereferences Database() without a check: callers reach this only for a card with a database
    // file (see AddMoveAction).
    TTable& table = *card.Database();
    if (!table.Active())
        table.Open();
    return table;
}

// Each move opens the table first, so a move also works on a table that was closed.
void MoveFirst(TCard& card) {
    OpenTable(card).First();
}
void MovePrior(TCard& card) {
    OpenTable(card).Prior();
}
void MoveNext(TCard& card) {
    OpenTable(card).Next();
}
void MoveLast(TCard& card) {
    OpenTable(card).Last();
}

// The merge objects show the first record at once, not only from the first move on.
void ConnectTable(TCard& card, const QString& fileName) {
    card.SetDatabase(fileName);
    card.RefreshMergeFields();
}

// Clears a flag however the command ends.
class TFlagGuard {
public:
    // The flag is set here, so CreatingDatabase() is true from the guard's line until the scope is
    // left, by return or by exception.
    explicit TFlagGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};

} // namespace

bool IsMergeTableName(const QString& fileName) {
    // A name whose extension no table kind has gives ttDefault; any other kind counts as a merge
    // table.
    return MergeTableType(fileName) != TTableType::ttDefault;
}

bool IsNewMergeTableName(const QString& fileName) {
    // A CSV file may be connected but not created: "Guests.CSV" passes IsMergeTableName and fails
    // here.
    return IsMergeTableName(fileName) && !IsCsvTableName(fileName);
}

TDatabaseCommands::TDatabaseCommands(QWidget* window, QWidget* navigatorParent)
    : QObject(window), FWindow(window) {
    // Each handler keeps the navigator's own handler by value and runs it first, so the record is
    // repainted before the actions are set from the new position or state.
    FNavigator = new TRecordNavigator(navigatorParent, this);
    FNavigator->MergeSource()->OnStateChange =
        [this, repaint = FNavigator->MergeSource()->OnStateChange](TDataSource* source) {
            repaint(source);
            UpdateActions();
        };
    // After the record's repaint, the moves follow the new position.
    FNavigator->MergeSource()->OnDataChange =
        [this, repaint = FNavigator->MergeSource()->OnDataChange](TDataSource* source, TField* field) {
            repaint(source, field);
            UpdateActions();
        };
    // A click on a navigator button moves the record and so may change which moves make sense.
    FNavigator->Navigator()->OnClick = [this](TDBNavigator*, TNavigateBtn) { UpdateActions(); };
    ADatabaseCreate = AddAction("C&reate Database...", &TDatabaseCommands::ADatabaseCreateExecute);
    ADatabaseConnect = AddAction("&Connect to Database...", &TDatabaseCommands::ADatabaseConnectExecute);
    ADatabaseConnectAddressBook =
        AddAction("Connect to &Address Book", &TDatabaseCommands::ADatabaseConnectAddressBookExecute);
    ADatabaseChooseAddressBook =
        AddAction("C&hoose Address Book...", &TDatabaseCommands::ADatabaseChooseAddressBookExecute);
    ADatabaseDisconnect =
        AddAction("&Disconnect from Database", &TDatabaseCommands::ADatabaseDisconnectExecute);
    ADatabaseEdit = AddAction("&Edit Database...", &TDatabaseCommands::ADatabaseEditExecute);
    // The four moves share one shape and differ only in the table call they make.
    ADatabaseFirst = AddMoveAction("&First Record", MoveFirst);
    ADatabasePrior = AddMoveAction("&Prior Record", MovePrior);
    ADatabaseNext = AddMoveAction("&Next Record", MoveNext);
    ADatabaseLast = AddMoveAction("&Last Record", MoveLast);

    // The open dialog offers every merge table kind; the save dialog leaves out CSV, matching
    // IsNewMergeTableName.
    OpenDatabase.Title = QStringLiteral("Open Database");
    OpenDatabase.Filter = QString::fromLatin1(SMergeTableFilter);
    SaveDatabaseDialog.Title = QStringLiteral("Create Database");
    SaveDatabaseDialog.Filter = QString::fromLatin1(SNewMergeTableFilter);
    SaveDatabaseDialog.DefaultExt = QStringLiteral("DB");
    // Sets the enabled state before any card is active.
    UpdateActions();
}

TDatabaseCommands::~TDatabaseCommands() = default;

QAction* TDatabaseCommands::AddAction(const char* caption, void (TDatabaseCommands::*execute)()) {
    // The window, when there is one, is passed as the context of the commands; without one this
    // object is used.
    return MakeCommandAction(
        this, FWindow ? static_cast<QObject*>(FWindow) : this, caption,
        [this, execute] { (this->*execute)(); }, [this] { UpdateActions(); });
}

QAction* TDatabaseCommands::AddMoveAction(const char* caption, void (*move)(TCard& card)) {
    return MakeCommandAction(
        this, this, caption,
        [move] {
            // The move is skipped without an active card or with an unconnected one, the case
            // OpenTable cannot handle.
            if (TCard* card = ActiveCard(); card && !card->DatabaseFile().isEmpty())
                move(*card);
        },
        [this] { UpdateActions(); });
}

QMenu* TDatabaseCommands::CreateMenu(QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("&Database"), parent);
    menu->addAction(ADatabaseCreate);
    menu->addAction(ADatabaseConnect);
    menu->addAction(ADatabaseConnectAddressBook);
    menu->addAction(ADatabaseChooseAddressBook);
    menu->addAction(ADatabaseDisconnect);
    menu->addAction(ADatabaseEdit);
    menu->addSeparator();
    menu->addAction(ADatabaseFirst);
    menu->addAction(ADatabasePrior);
    menu->addAction(ADatabaseNext);
    menu->addAction(ADatabaseLast);
    // The menu is brought up to date each time it opens, so its items match the card active at
    // that moment.
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    return menu;
}

void TDatabaseCommands::UpdateActions() {
    const bool hasWindow = MainForm && MainForm->ActiveCardForm();
    TCard* card = hasWindow ? MainForm->ActiveCard() : nullptr;
    FNavigator->FollowCard(card);
    // Without a window both flags are false and every command but choosing the address book is
    // off; with a window but no card, connecting and creating are on while disconnecting and
    // editing are off.
    const bool unconnected = hasWindow && (!card || card->DatabaseFile().isEmpty());
    for (QAction* item : {ADatabaseConnect, ADatabaseConnectAddressBook, ADatabaseCreate})
        item->setEnabled(unconnected);
    const bool connected = hasWindow && !unconnected;
    ADatabaseDisconnect->setEnabled(connected);
    ADatabaseEdit->setEnabled(connected);
    TDBNavigator* navigator = FNavigator->Navigator();
    navigator->setEnabled(connected);
    if (!hasWindow)
        return;
    // The menu moves mirror the navigator's own buttons, so menu and buttons agree.
    const auto buttonEnabled = [navigator, connected](TNavigateBtn button) {
        return connected && navigator->Button(button)->isEnabled();
    };
    ADatabaseFirst->setEnabled(buttonEnabled(TNavigateBtn::nbFirst));
    ADatabasePrior->setEnabled(buttonEnabled(TNavigateBtn::nbPrior));
    ADatabaseNext->setEnabled(buttonEnabled(TNavigateBtn::nbNext));
    ADatabaseLast->setEnabled(buttonEnabled(TNavigateBtn::nbLast));
}

// The extension decides the kind of table; a name no kind has is refused before
// the document changes.
void TDatabaseCommands::ADatabaseConnectExecute() {
    TCard* card = ActiveCard();
    if (!card)
        return;
    // Each run starts without the name chosen the last time.
    OpenDatabase.FileName.clear();
    if (!OpenDatabase.Execute(FWindow))
        return;
    if (!IsMergeTableName(OpenDatabase.FileName)) {
        ErrorBox(QString::fromLatin1(SFileTypeNotSupported), OpenDatabaseHelpContext);
        return;
    }
    ConnectTable(*card, OpenDatabase.FileName);
    // The whole main window is repainted, not only the active page.
    if (MainForm)
        MainForm->Repaint();
}

// The card fills a table of its own from the address book. An address book that
// cannot be used leaves the document as it was, unconnected, and its reason is
// shown.
void TDatabaseCommands::ADatabaseConnectAddressBookExecute() {
    TCard* card = ActiveCard();
    if (!card || !EnsureAddressBook(FWindow))
        return;
    // SetDatabase may change the modified flag: on failure the card is set back to no table and
    // the flag restored before the error goes on to be shown.
    const bool modified = card->Modified();
    try {
        card->SetDatabase(QString::fromLatin1(AddressTableName));
    } catch (...) {
        card->SetDatabase(QString());
        card->SetModified(modified);
        throw;
    }
    // Reached only when the connection succeeded.
    card->RefreshMergeFields();
}

void TDatabaseCommands::ADatabaseChooseAddressBookExecute() {
    if (!ChooseAddressBook(FWindow))
        return;
    ReconnectAddressBookCards();
    RepaintActivePage();
}

// Each document on the address book is connected again, to the new one; one
// that fails does not keep the others from it, and every reason is shown.
void TDatabaseCommands::ReconnectAddressBookCards() {
    // The list may hold a null card, for instance with no active card; such entries are skipped.
    const QList<TCard*> cards = OpenCards ? OpenCards() : QList<TCard*>{ActiveCard()};
    QStringList failures;
    for (TCard* card : cards) {
        if (!card || !card->UsesAddressBook())
            continue;
        try {
            // A failure is caught per card so the loop goes on; three cards failing with the same
            // message give one line.
            card->ConnectDatabase();
        } catch (const Exception& e) {
            if (!failures.contains(e.Message()))
                failures.append(e.Message());
        }
        // Merge fields are refreshed whether or not the connection succeeded.
        card->RefreshMergeFields();
    }
    // Thrown only after every card was tried, with one message per line.
    if (!failures.isEmpty())
        throw EAddressBookError(failures.join(u'\n'));
}

// The chosen table is replaced only after the structure dialog has defined the
// new one: cancelling leaves an existing table, and the document, as they were.
void TDatabaseCommands::ADatabaseCreateExecute() {
    TCard* card = ActiveCard();
    if (!card)
        return;
    TFlagGuard creating(FCreatingDatabase);
    SaveDatabaseDialog.FileName.clear();
    // A folder the table cannot be made in is refused before the fields are defined.
    if (!ChooseNewTableName(SaveDatabaseDialog, FWindow, CreateDatabaseHelpContext))
        return;
    const QString fileName = SaveDatabaseDialog.FileName;
    if (!IsNewMergeTableName(fileName)) {
        ErrorBox(QString::fromLatin1(SFileTypeNotSupported), CreateDatabaseHelpContext);
        return;
    }
    // Nothing has been changed yet, so a cancel needs no undo.
    std::optional<TTableStructure> structure = DefineNewTable(fileName);
    if (!structure)
        return;
    try {
        // Only from here is the chosen file touched; on any failure the card is left without a
        // table and the error is passed on.
        card->SetDatabase(fileName, false);
        TTable& table = *card->Database();
        table.FieldDefs().Assign(structure->Fields);
        table.IndexDefs().Assign(structure->Indexes);
        table.CreateTable();
        table.Open();
        card->BindDatabaseTexts();
        card->RefreshMergeFields();
    } catch (...) {
        card->SetDatabase(QString());
        throw;
    }
    // The actions are set for the connected card before its records are edited at once.
    UpdateActions();
    ADatabaseEditExecute();
}

// The structure is defined on a table of the same name in a folder of the
// command's own; the fields and indexes it was given go to the card's table.
std::optional<TTableStructure> TDatabaseCommands::DefineNewTable(const QString& fileName) {
    // The XXXXXX is replaced by unique characters; the folder and the draft table in it are
    // removed when the function returns.
    QTemporaryDir staging(Session().PrivateDir() + QStringLiteral("/NewTable-XXXXXX"));
    if (!staging.isValid())
        throw EFCreateError(staging.errorString());
    TTable draft;
    draft.SetDatabaseName(staging.path());
    // For "C:/data/Guests.DB" the draft is "Guests.DB" in the staging folder, typed from the
    // extension as the final table will be.
    draft.SetTableName(ExtractFileName(fileName));
    draft.SetTableType(MergeTableType(fileName));
    TDatabaseDialog dialog(FWindow);
    dialog.SetAllowedFieldTypes(MergeFieldTypes());
    dialog.SetDataSet(&draft);
    if (!dialog.Execute())
        return std::nullopt;
    TTableStructure structure;
    // The definitions are copied out before the draft and its folder go.
    structure.Fields = draft.FieldDefs().Data();
    structure.Indexes = draft.IndexDefs().Data();
    return structure;
}

void TDatabaseCommands::ADatabaseDisconnectExecute() {
    TCard* card = ActiveCard();
    // The user must confirm before the table is dropped from the card.
    if (!card || !Confirm(QString::fromLatin1(SConfirmDisconnect)))
        return;
    card->SetDatabase(QString());
    card->RefreshMergeFields();
    RepaintActivePage();
}

void TDatabaseCommands::ADatabaseEditExecute() {
    TCard* card = ActiveCard();
    if (!card || card->DatabaseFile().isEmpty())
        return;
    // A card on the address book is edited in the address book program, not in the grid.
    if (card->UsesAddressBook()) {
        OpenAddressBookApp();
        return;
    }
    // The merge source is put on this card's table before the form binds to it.
    FNavigator->FollowCard(card);
    // The form is destroyed when the method returns.
    auto form = std::make_unique<TEditDBForm>(FNavigator->MergeSource(), FWindow);
    form->SetHelpContext(EditDatabaseHelpContext);
    form->ShowModal();
}

} // namespace brevanto
