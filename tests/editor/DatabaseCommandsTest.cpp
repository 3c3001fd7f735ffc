/*
 * Tests the database menu commands: connecting a table or the address book to the open card,
 * browsing records, creating, editing and disconnecting. The fixture shows one card in the test
 * main window with a merge name object on its first panel, so every record move can be seen
 * through Merged->Shown and through the form's invalidation list. File dialogs, message boxes,
 * modal forms and exceptions that reach the event loop are answered or captured by hooks from the
 * test support, so each command runs to its end without a user. The address book tests add a home
 * folder of their own and clear the address-book setting before and after each test.
 */
#include "editor/merge/DatabaseCommands.h"

#include "carddoc/CardPanel.h"
#include "editor/merge/AddressBookChoice.h"
#include "editor/merge/EditDBForm.h"
#include "editor/merge/RecordNavigator.h"
#include "editor/settings/EditorSettings.h"
#include "foundation/database/Address.h"
#include "foundation/database/ChooseAddressBookForm.h"
#include "foundation/database/EditDatabaseForm.h"
#include "foundation/database/FieldEditForm.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/ascii/AsciiDriver.h"
#include "platform/db/controls/DBGrid.h"
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/core/Field.h"
#include "platform/ini/MemIniFile.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "tests/editor/AddressBookTestSupport.h"
#include "tests/editor/MergeTestSupport.h"
#include "tests/support/DocumentsFolder.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/FolderState.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

namespace brevanto {

namespace {

// The file name's extension is what should select the table Type.
struct TTableCase {
    const char* FileName;
    TTableType Type;
};

class DatabaseCommandsTest : public CardModelTest {
protected:
    // The card is shown before the merge object is added, and UpdateActions runs last so the
    // actions' enabled states reflect the shown card. After AddObject the panel owns the object,
    // and Merged is only a pointer to it.
    void SetUp() override {
        CardModelTest::SetUp();
        Commands = std::make_unique<TDatabaseCommands>(nullptr, &NavigatorHost);
        Main.Show(&Card);
        Merged = new TMergeNameText;
        Card.GetPage(0)->GetPanel(0)->AddObject(std::unique_ptr<TCardObject>(Merged));
        Commands->UpdateActions();
    }
    void TearDown() override {
        // The commands are destroyed before the base fixture's teardown runs.
        Commands.reset();
        CardModelTest::TearDown();
    }

    // Answers message boxes with answer from now on, noting them in Messages.
    void AnswerBoxes(int answer) {
        // The hook stays installed until it is replaced. Every box is answered the same way and
        // its text is appended to Messages.
        SetMessageDialogHook([this, answer](const TMessageDialogRequest& request) {
            Messages.append(request.Msg);
            return answer;
        });
    }

    void Connect(const QString& fileName) {
        // Answers the next file dialog with fileName; an empty name acts as Cancel. Exactly one
        // dialog must appear.
        TFileDialogAnswer answer(fileName);
        Commands->ADatabaseConnect->trigger();
        EXPECT_EQ(answer.Shown, 1);
    }

    // Counts how many times obj was invalidated on the first form since its list was last cleared.
    int InvalidationsOf(const TCardObject* obj) const {
        const auto& list = Main.Forms.front()->Invalidated;
        return int(std::count(list.begin(), list.end(), obj));
    }

    // The widget handed to the commands as the navigator's host.
    QWidget NavigatorHost;
    TCard Card{TCardLayout::BifoldVertical, 0};
    TMergeNameText* Merged = nullptr;
    std::unique_ptr<TDatabaseCommands> Commands;
};

// Runs the connect test once for each table kind.
class DatabaseConnectTest : public DatabaseCommandsTest, public ::testing::WithParamInterface<TTableCase> {};

TEST_P(DatabaseConnectTest, ATableIsConnectedBrowsedAndEachRecordRepaintsTheMergeObjects) {
    const TTableCase table = GetParam();
    // Three records, so First, Next, Prior and Last all have somewhere to go.
    MakeNamesTable(Dir.Path(), table.FileName, table.Type, {"Ann", "Bob", "Cy"});
    EXPECT_TRUE(Commands->ADatabaseConnect->isEnabled());
    EXPECT_FALSE(Commands->ADatabaseDisconnect->isEnabled());

    Connect(Dir.File(table.FileName));
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    EXPECT_EQ(Card.DatabaseFile(), Dir.File(table.FileName));
    EXPECT_EQ(Card.Database()->TableType(), table.Type);
    EXPECT_EQ(Commands->Navigator()->MergeSource()->DataSet(), Card.Database());
    EXPECT_EQ(Merged->Shown, "Ann");
    // While a table is connected, the commands that would connect or create another are disabled.
    for (QAction* item :
         {Commands->ADatabaseConnect, Commands->ADatabaseConnectAddressBook, Commands->ADatabaseCreate})
        EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(Commands->ADatabaseDisconnect->isEnabled());
    EXPECT_TRUE(Commands->ADatabaseEdit->isEnabled());
    // On the first record Prior is disabled and Next is enabled.
    EXPECT_FALSE(Commands->ADatabasePrior->isEnabled());
    EXPECT_TRUE(Commands->ADatabaseNext->isEnabled());

    // The list is cleared so that only the move below is counted.
    Main.Forms.front()->Invalidated.clear();
    Commands->ADatabaseNext->trigger();
    EXPECT_EQ(CurrentName(Card.Database()), "Bob");
    EXPECT_EQ(Merged->Shown, "Bob");
    // Where the old record's text was, and where the new one's is.
    EXPECT_EQ(InvalidationsOf(Merged), 2);
    Commands->ADatabaseLast->trigger();
    EXPECT_EQ(Merged->Shown, "Cy");
    EXPECT_FALSE(Commands->ADatabaseNext->isEnabled());
    EXPECT_TRUE(Commands->ADatabasePrior->isEnabled());
    Commands->ADatabasePrior->trigger();
    EXPECT_EQ(Merged->Shown, "Bob");
    Commands->ADatabaseFirst->trigger();
    EXPECT_EQ(Merged->Shown, "Ann");

    // The navigator moves the same table.
    Commands->Navigator()->Navigator()->BtnClick(TNavigateBtn::nbLast);
    EXPECT_EQ(Merged->Shown, "Cy");
}

// The extensions are written in mixed case (".DB", ".dbf", ".TXT"), so recognition must not depend
// on case.
INSTANTIATE_TEST_SUITE_P(EveryKind, DatabaseConnectTest,
                         ::testing::Values(TTableCase{"names.DB", TTableType::ttParadox},
                                           TTableCase{"names.dbf", TTableType::ttDBase},
                                           TTableCase{"names.TXT", TTableType::ttASCII}));

// A CSV file, as a spreadsheet exports it (semicolons, CR LF, a byte order
// mark, UTF-8), and a plain .txt of comma-separated values with no schema beside it.
TEST_F(DatabaseCommandsTest, ACsvFileIsConnectedAndBrowsed) {
    // The two files are written as raw bytes, so no text codec is involved in the test itself.
    const std::pair<const char*, QByteArray> files[] = {
        {"names.CSV",
         "\xEF\xBB\xBF\"Name\";\"City\"\r\n\"Zo\xC3\xAB\";\"M\xC3\xBCnchen\"\r\n"
         "\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\";\"\xD0\x9C\xD0\xB8\xD0\xBB\xD0\xB0\xD0\xBD\"\r\n"},
        {"plain.txt", "Name,City\nZo\xC3\xAB,M\xC3\xBCnchen\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD,Rome\n"}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        Dir.WriteFile(name, bytes);
        Connect(Dir.File(name));
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
        EXPECT_EQ(Card.DatabaseFile(), Dir.File(name));
        EXPECT_EQ(Card.Database()->TableType(), TTableType::ttASCII);
        ASSERT_TRUE(Card.Database()->Active());
        // Both files must open as ASCII tables with the first record showing. The header line
        // gives the field names.
        EXPECT_EQ(Merged->Shown, QStringLiteral("Zo\u00eb"));
        Commands->ADatabaseNext->trigger();
        EXPECT_EQ(Merged->Shown, QStringLiteral("\u0418\u0432\u0430\u043d"));
        // Disconnecting and updating the actions re-enables Connect for the next file.
        Card.SetDatabase(QString());
        Commands->UpdateActions();
    }
}

// The reason why a table cannot be opened reaches the user under the card's message.
TEST_F(DatabaseCommandsTest, AFailedConnectSaysWhy) {
    const QString dataFile = Dir.WriteFile("plain.csv", "Name,City\nAnn,\"Rome\nBob,Paris\n");
    QStringList errors;
    // Exceptions raised while events are handled are collected here rather than shown. The handler
    // is cleared afterwards so that later code sees the default handler.
    SetEventExceptionHandler([&errors](QObject*, const std::exception& e) { errors.append(e.what()); });
    Connect(dataFile);
    SetEventExceptionHandler({});
    ASSERT_EQ(errors.size(), 1);
    // Only the start of the message is fixed; the reader may add more after it.
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Error opening database %1.\nThe table's file is "
                                                         "damaged.\nTable: %1\nLine: 2\nA value there starts "
                                                         "with a double quote")
                                              .arg(dataFile)))
        << errors.front().toStdString();
    EXPECT_FALSE(Card.Database()->Active());
}

// Edit Database writes a CSV file's records in its own form, but does not
// restructure it: its columns are those of its first line.
TEST_F(DatabaseCommandsTest, EditingACsvFileKeepsItsFormAndRefusesRestructuring) {
    // The file mixes quoted and unquoted values and uses CR LF line ends.
    const QByteArray before = "Name;City\r\n\"Ann\";\"Rome, Lazio\"\r\nBob;Oslo\r\n";
    Dir.WriteFile("names.csv", before);
    Connect(Dir.File("names.csv"));
    ASSERT_TRUE(Card.Database()->Active());
    WhenModalOf<TEditDBForm>([](TEditDBForm& form) {
        form.BRestructure->click();
        form.OK->click();
    });
    Commands->ADatabaseEdit->trigger();
    // Restructuring is refused with SCsvNotCreated, and the file is left byte for byte.
    EXPECT_EQ(Messages, QStringList{SCsvNotCreated});
    EXPECT_EQ(Dir.ReadFile("names.csv"), before);
    ASSERT_TRUE(Card.Database()->Active());

    TTable& table = *Card.Database();
    // Editing the last record rewrites the file with the same separator, line ends and quoting for
    // the record left untouched. The new value is written as UTF-8 without quotes.
    table.Last();
    table.Edit();
    table.FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Zo\u00eb's"));
    table.Post();
    EXPECT_EQ(Dir.ReadFile("names.csv"), "Name;City\r\n\"Ann\";\"Rome, Lazio\"\r\nBob;Zo\xC3\xAB's\r\n");
}

// A CSV file is made by a spreadsheet: Create refuses the name before anything changes.
TEST_F(DatabaseCommandsTest, CreateRefusesACsvName) {
    // A snapshot of the folder, used to prove that the refusal created nothing.
    const QStringList before = FolderState(Dir.Path());
    TFileDialogAnswer answer(Dir.File("new.csv"));
    Commands->ADatabaseCreate->trigger();
    EXPECT_EQ(answer.Shown, 1);
    EXPECT_EQ(Messages, QStringList{SFileTypeNotSupported});
    EXPECT_TRUE(Card.DatabaseFile().isEmpty());
    EXPECT_EQ(FolderState(Dir.Path()), before);
}

// Open and Create start in the user's documents folder, not the program folder.
TEST_F(DatabaseCommandsTest, TheTableDialogsStartInTheDocumentsFolder) {
    // The expected start folder for both dialogs.
    const TDocumentsFolder documents;
    QStringList startFolders;
    // The hook records the start folder of each file dialog that is shown.
    TFileDialog::SetHook([&](TFileDialog& dialog) {
        startFolders.append(dialog.StartFolder());
        return false;
    });
    Commands->ADatabaseConnect->trigger();
    Commands->ADatabaseCreate->trigger();
    TFileDialog::SetHook({});
    EXPECT_EQ(startFolders, QStringList(2, documents.Path()));
}

// A table the program cannot make there (a read-only folder) is refused as soon
// as its name is chosen, saying which file and why, and the name asked again:
// no field is defined for a table that cannot be made.
TEST_F(DatabaseCommandsTest, CreateRefusesAReadOnlyFolderBeforeTheFieldsAreDefined) {
    const TReadOnlyFolder readOnly;
    const QString path = readOnly.File(QStringLiteral("names.DB"));
    // The body runs through RunUnprivileged with the read-only folder's path.
    RunUnprivileged(readOnly.Path(), [&] {
        // The name in the read-only folder, then Cancel.
        TFileDialogAnswers answers({path});
        qsizetype messagesBeforeSecond = -1;
        // BeforeAnswer receives the count of dialogs shown so far. At the second one, exactly one
        // message must already be there, proving the refusal came before the name was asked again.
        answers.BeforeAnswer = [&](int shown) {
            if (shown == 2)
                messagesBeforeSecond = Messages.size();
        };
        Commands->ADatabaseCreate->trigger();
        EXPECT_EQ(answers.Shown, 2);
        EXPECT_EQ(messagesBeforeSecond, 1);
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Cannot create file %1: Permission denied.\n"
                                                       "Choose a folder you may write to.")
                                            .arg(path)});
        EXPECT_TRUE(Card.DatabaseFile().isEmpty());
        // Not even a hidden file may be left in the folder.
        EXPECT_TRUE(QDir(readOnly.Path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    });
}

TEST_F(DatabaseCommandsTest, ANameOfAnotherKindIsRefusedByItsWholeExtension) {
    // Longer extensions, extensions with a trailing digit and no extension are all refused, so the
    // extension is compared whole rather than by its prefix.
    for (const char* name : {"names.TXTX", "names.DBFX", "names.CSVX", "names.csv2", "names"}) {
        Messages.clear();
        Dir.WriteFile(name, "Name\nAnn\n");
        Connect(Dir.File(name));
        EXPECT_EQ(Messages, QStringList{SFileTypeNotSupported}) << name;
        EXPECT_TRUE(Card.DatabaseFile().isEmpty()) << name;
    }
}

// Damaged tables of every kind: the data file cut short or replaced by random
// bytes. Each is refused with the card's message (or, cut where a whole record
// ends, read as it stands); nothing crashes and the document goes on.
TEST_F(DatabaseCommandsTest, ADamagedTableIsReportedAndTheDocumentGoesOn) {
    // A fixed seed makes the random bytes the same on every run.
    QRandomGenerator random(29);
    for (const TTableCase table :
         {TTableCase{"names.DB", TTableType::ttParadox}, TTableCase{"names.DBF", TTableType::ttDBase},
          TTableCase{"names.TXT", TTableType::ttASCII}}) {
        MakeNamesTable(Dir.Path(), table.FileName, table.Type, {"Ann", "Bob", "Cy"});
        const QByteArray good = Dir.ReadFile(table.FileName);
        QByteArray noise(good.size(), '\0');
        for (char& byte : noise)
            byte = char(random.bounded(256));
        // Three damaged versions: the first third of the file, its first 10 bytes, and random
        // bytes of the same length.
        for (const QByteArray& damaged : {good.left(good.size() / 3), good.left(10), noise}) {
            SCOPED_TRACE(table.FileName);
            Dir.WriteFile(table.FileName, damaged);
            QStringList errors;
            SetEventExceptionHandler(
                [&errors](QObject*, const std::exception& e) { errors.append(e.what()); });
            Connect(Dir.File(table.FileName));
            SetEventExceptionHandler({});
            // No error means the cut landed where a whole record ends and the table was read as it
            // stands; only the absence of a crash is checked then.
            if (!errors.isEmpty()) {
                // The card's message, then the table's reason, which names the file.
                ASSERT_EQ(errors.size(), 1);
                EXPECT_TRUE(
                    errors.front().startsWith("Error opening database " + Dir.File(table.FileName) + ".\n"))
                    << errors.front().toStdString();
                EXPECT_TRUE(errors.front().contains(QStringLiteral("Table: ")))
                    << errors.front().toStdString();
                EXPECT_FALSE(Card.Database()->Active());
                EXPECT_EQ(Merged->Shown, "");
            }
            // Disconnecting resets the card for the next damaged file.
            Card.SetDatabase(QString());
            Commands->UpdateActions();
        }
    }
}

TEST_F(DatabaseCommandsTest, CancellingTheOpenDialogConnectsNothingAndForgetsTheFolder) {
    // An empty answer cancels the dialog. The folder it was opened in must not be remembered as
    // InitialDir.
    Connect(QString());
    EXPECT_TRUE(Card.DatabaseFile().isEmpty());
    EXPECT_TRUE(Commands->OpenDatabase.InitialDir.isEmpty());
}

TEST_F(DatabaseCommandsTest, DisconnectingAsksFirstAndNoKeepsTheTable) {
    MakeNamesTable(Dir.Path(), "names.DB", TTableType::ttParadox, {"Ann"});
    Connect(Dir.File("names.DB"));
    // Answering No to the confirmation keeps the table connected.
    AnswerBoxes(mrNo);
    Commands->ADatabaseDisconnect->trigger();
    EXPECT_EQ(Messages, QStringList{SConfirmDisconnect});
    EXPECT_FALSE(Card.DatabaseFile().isEmpty());

    AnswerBoxes(mrYes);
    // Disconnecting must repaint the form exactly once.
    const int repaints = Main.Forms.front()->Repaints;
    Commands->ADatabaseDisconnect->trigger();
    EXPECT_TRUE(Card.DatabaseFile().isEmpty());
    EXPECT_FALSE(Card.Database()->Active());
    EXPECT_EQ(Merged->Shown, "");
    EXPECT_EQ(Main.Forms.front()->Repaints, repaints + 1);
    EXPECT_TRUE(Commands->ADatabaseConnect->isEnabled());
    EXPECT_FALSE(Commands->ADatabaseNext->isEnabled());
}

// The existing files are the chosen names. Cancel in the structure dialog must leave every file,
// the folder and the creating state as they were.
TEST_F(DatabaseCommandsTest, CancelInCreateLeavesAnExistingTableByteForByte) {
    MakeNamesTable(Dir.Path(), "names.DB", TTableType::ttParadox, {"Ann", "Bob"});
    MakeNamesTable(Dir.Path(), "list.TXT", TTableType::ttASCII, {"Cy"});
    const QStringList before = FolderState(Dir.Path());
    const QByteArray data = Dir.ReadFile("names.DB");
    for (const char* name : {"names.DB", "list.TXT"}) {
        TFileDialogAnswer answer(Dir.File(name));
        WhenModalOf<TEditDatabaseForm>([](TEditDatabaseForm& form) { form.Cancel->click(); });
        Commands->ADatabaseCreate->trigger();
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_TRUE(Card.DatabaseFile().isEmpty()) << name;
        EXPECT_FALSE(Commands->CreatingDatabase());
    }
    EXPECT_EQ(FolderState(Dir.Path()), before);
    EXPECT_EQ(Dir.ReadFile("names.DB"), data);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
}

TEST_F(DatabaseCommandsTest, CreateReplacesTheChosenTableOnceDefinedConnectsItAndEditsIt) {
    MakeNamesTable(Dir.Path(), "names.DB", TTableType::ttParadox, {"Ann", "Bob"});
    TFileDialogAnswer answer(Dir.File("names.DB"));
    bool creating = false;
    WhenModalOf<TEditDatabaseForm>([this, &creating](TEditDatabaseForm& form) {
        // CreatingDatabase is read while the structure dialog is open, and must be true there.
        creating = Commands->CreatingDatabase();
        EXPECT_FALSE(form.Restructuring());
        WhenModalOf<TFieldEditForm>([](TFieldEditForm& editor) {
            editor.EFieldName->setText(QStringLiteral("City"));
            editor.BOK->click();
        });
        // Add opens the field editor, which the nested hook answers with the field City.
        form.BAdd->click();
        // The old table is still there while the structure is defined.
        WhenModalOf<TEditDBForm>([](TEditDBForm& edit) { edit.OK->click(); });
        form.BCreate->click();
    });
    Commands->ADatabaseCreate->trigger();
    EXPECT_TRUE(creating);
    EXPECT_FALSE(Commands->CreatingDatabase());
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    EXPECT_EQ(Card.DatabaseFile(), Dir.File("names.DB"));
    ASSERT_TRUE(Card.Database()->Active());
    // The new table replaces the old one: it is empty, has City and no longer has Name.
    EXPECT_EQ(Card.Database()->RecordCount(), 0);
    EXPECT_NE(Card.Database()->FindField(QStringLiteral("City")), nullptr);
    EXPECT_EQ(Card.Database()->FindField(QStringLiteral("Name")), nullptr);
}

// Builds one vCard 3.0 entry with CR LF line ends: FN holds "first last" and N holds
// "last;first;;;".
QByteArray Person(const QString& first, const QString& last) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + (first + " " + last).toUtf8() + "\r\nN:" + last.toUtf8() + ";" +
           first.toUtf8() + ";;;\r\nEND:VCARD\r\n";
}

// The address book commands, with a home folder of the test's own (where the
// chooser looks) and the address book setting cleared before and after.
class AddressBookCommandsTest : public DatabaseCommandsTest {
protected:
    void SetUp() override {
        DatabaseCommandsTest::SetUp();
        // The address table has no "Name" for the merge object to show.
        Card.GetPage(0)->GetPanel(0)->DeleteObject(0);
        // The base fixture's merge object has just been deleted, so Merged is cleared rather than
        // left pointing at it. The modified flag is cleared so tests can show that a failed
        // connect changes nothing.
        Merged = nullptr;
        SetAddressBookLocation(QString());
        Card.SetModified(false);
    }
    void TearDown() override {
        // Every hook set by these tests is cleared, so none survives into another test.
        SetAddressBookLocation(QString());
        SetDesktopOpenHook(nullptr);
        SetEventExceptionHandler({});
        DatabaseCommandsTest::TearDown();
    }

    // Writes the .vcf file name under the home folder.
    QString HomeBook(const QString& name, const QByteArray& cards) const {
        // Writes cards to name under the test's home folder and returns the full path.
        return Dir.WriteFile("home/" + name, cards);
    }
    // The address book the settings file names.
    static QString SettingsLocation() {
        // Reads the setting back from the editor's ini file, so a check against it proves the
        // value was saved and not only kept in memory.
        return ReadEditorSettings(TMemIniFile(EditorIniFileName()), QString()).AddressBook;
    }
    // Connects the active card to the address book, noting errors in Errors.
    void ConnectAddressBook() {
        // The handler stays installed until TearDown, so every connect in a test adds to Errors.
        SetEventExceptionHandler([this](QObject*, const std::exception& e) { Errors.append(e.what()); });
        Commands->ADatabaseConnectAddressBook->trigger();
    }
    static QStringList Choices(const TChooseAddressBookForm& form) {
        QStringList texts;
        for (int i = 0; i < form.Places->count(); ++i)
            texts.append(form.Places->item(i)->text());
        return texts;
    }

    // HOME points at the test's own folder for the fixture's lifetime; the chooser looks for
    // address books there.
    TScopedVariable Home{"HOME", QFile::encodeName(Dir.File("home"))};
    QStringList Errors;
};

TEST_F(AddressBookCommandsTest, ConnectAsksTheFirstTimeThenNotAgainUntilTheBookIsGone) {
    const QString book = HomeBook("Documents/contacts.vcf", Person("Ann", "Lee") + Person("Bob", "Ray"));
    QString notice;
    QStringList choices;
    TChooserAnswer chooser([&](TChooseAddressBookForm& form) {
        notice = form.Notice->text();
        choices = Choices(form);
        form.OK->click();
    });
    ConnectAddressBook();
    ASSERT_EQ(chooser.Shown, 1);
    EXPECT_EQ(notice, SChooseAddressBookFirst);
    // Each choice names the file and the number of cards it holds, here 2.
    EXPECT_EQ(choices, QStringList{book + " (2 cards)"});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    EXPECT_TRUE(Card.UsesAddressBook());
    EXPECT_EQ(Card.Database()->RecordCount(), 2);
    EXPECT_EQ(AddressBookLocation(), book);
    EXPECT_EQ(SettingsLocation(), book) << "written at once";

    // Yes answers the disconnect confirmations from here on.
    AnswerBoxes(mrYes);
    Commands->ADatabaseDisconnect->trigger();
    ConnectAddressBook();
    EXPECT_EQ(chooser.Shown, 1) << "asked only the first time";
    EXPECT_TRUE(Card.UsesAddressBook());

    Commands->ADatabaseDisconnect->trigger();
    // The book is copied to Downloads and the original removed, so the saved location no longer
    // exists.
    const QString moved = HomeBook("Downloads/contacts.vcf", Dir.ReadFile("home/Documents/contacts.vcf"));
    QFile::remove(book);
    ConnectAddressBook();
    EXPECT_EQ(chooser.Shown, 2) << "asked again once the book is gone";
    // The notice now names the book that has gone.
    EXPECT_EQ(notice, Format(SAddressBookGone, {book}));
    EXPECT_EQ(choices, QStringList{moved + " (2 cards)"});
    EXPECT_TRUE(Card.UsesAddressBook());
    EXPECT_EQ(AddressBookLocation(), moved);
    EXPECT_EQ(SettingsLocation(), moved);
}

TEST_F(AddressBookCommandsTest, CancelConnectsNothing) {
    HomeBook("Documents/contacts.vcf", Person("Ann", "Lee"));
    // The setting is also cleared in the saved file, not only in memory.
    SaveAddressBookSetting(EditorIniFileName(), QString());
    TChooserAnswer chooser([](TChooseAddressBookForm& form) { form.Cancel->click(); });
    ConnectAddressBook();
    EXPECT_EQ(chooser.Shown, 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    EXPECT_TRUE(Card.DatabaseFile().isEmpty());
    EXPECT_FALSE(Card.UsesAddressBook());
    EXPECT_FALSE(Card.Modified());
    EXPECT_TRUE(AddressBookLocation().isEmpty());
    EXPECT_TRUE(SettingsLocation().isEmpty());
    EXPECT_TRUE(Commands->ADatabaseConnectAddressBook->isEnabled());
}

struct TUnusableBookCase {
    const char* Name;
    const char* File;
    QByteArray Bytes;
};

// An address book that is set but cannot be used: the message names it and says
// why, and the document stays as it was, unconnected.
TEST_F(AddressBookCommandsTest, AnAddressBookThatCannotBeUsedIsReportedAndNothingIsConnected) {
    QDir().mkpath(Dir.File("home/empty folder"));
    for (const TUnusableBookCase& c :
         {TUnusableBookCase{"an empty file", "home/empty.vcf", ""},
          TUnusableBookCase{"no vCards", "home/list.vcf", "Name;City\r\nAnn;Berlin\r\n"},
          TUnusableBookCase{"an empty folder", "home/empty folder", ""}}) {
        SCOPED_TRACE(c.Name);
        const QString location = Dir.File(c.File);
        // A directory case writes nothing; the others write their bytes as the book.
        if (!QFileInfo(location).isDir())
            Dir.WriteFile(c.File, c.Bytes);
        SetAddressBookLocation(location);
        Errors.clear();
        TChooserAnswer chooser([](TChooseAddressBookForm& form) { form.Cancel->click(); });
        ConnectAddressBook();
        // The location is already set, so the chooser must not appear; the failure comes only as
        // the error AddressBookProblem gives.
        EXPECT_EQ(chooser.Shown, 0);
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_EQ(Errors[0], AddressBookProblem(location));
        EXPECT_TRUE(Errors[0].contains(location));
        EXPECT_TRUE(Card.DatabaseFile().isEmpty());
        EXPECT_FALSE(Card.UsesAddressBook());
        EXPECT_FALSE(Card.Database()->Active());
        EXPECT_FALSE(Card.Modified());
        Commands->UpdateActions();
        EXPECT_TRUE(Commands->ADatabaseConnectAddressBook->isEnabled());
        EXPECT_FALSE(Commands->ADatabaseEdit->isEnabled());
    }
}

TEST_F(AddressBookCommandsTest, EachDocumentOnTheAddressBookKeepsItsOwnTable) {
    SetAddressBookLocation(HomeBook("book.vcf", Person("Ann", "Lee")));
    TCard other(TCardLayout::BifoldVertical, 0);
    ConnectAddressBook();
    // Only the second card is shown now, so the commands act on it.
    Main.Forms.clear();
    Main.Show(&other);
    Commands->UpdateActions();
    EXPECT_TRUE(Commands->ADatabaseConnectAddressBook->isEnabled());
    ConnectAddressBook();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    EXPECT_TRUE(Card.UsesAddressBook());
    EXPECT_TRUE(other.UsesAddressBook());
    // Different database names show that each card holds its own table, and the navigator follows
    // the card now shown.
    EXPECT_NE(Card.Database()->DatabaseName(), other.Database()->DatabaseName());
    EXPECT_EQ(Commands->Navigator()->MergeSource()->DataSet(), other.Database());

    AnswerBoxes(mrYes);
    Commands->ADatabaseDisconnect->trigger();
    // Disconnecting the second card leaves the first one's table open with its single record.
    EXPECT_FALSE(other.UsesAddressBook());
    ASSERT_TRUE(Card.Database()->Active());
    EXPECT_EQ(Card.Database()->RecordCount(), 1);
}

// A new address book feeds every document on the address book at once; the
// command is there with or without a connection.
TEST_F(AddressBookCommandsTest, ChoosingAnotherAddressBookReconnectsTheDocumentsOnIt) {
    SetAddressBookLocation(HomeBook("old.vcf", Person("Ann", "Lee")));
    TCard other(TCardLayout::BifoldVertical, 0);
    TCard plain(TCardLayout::BifoldVertical, 0);
    ConnectAddressBook();
    // The second card names the address table directly, as an opened document would.
    other.SetDatabase(QString::fromLatin1(AddressTableName));
    other.SetModified(false);
    // OpenCards supplies the cards the command walks through; plain is among them but has no
    // database.
    Commands->OpenCards = [&] { return QList<TCard*>{&Card, &other, &plain}; };
    EXPECT_TRUE(Commands->ADatabaseChooseAddressBook->isEnabled());
    const QString fresh = Dir.WriteFile("elsewhere/new.vcf", Person("Иван", "Петров") + Person("Γιώργος", "Νικολάου") +
                                                                 Person("Łukasz", "Żółć"));
    TFileDialogAnswer browse(fresh);
    // Browse is answered by the file dialog above, then OK accepts the chosen book.
    TChooserAnswer chooser([](TChooseAddressBookForm& form) {
        form.BrowseFile->click();
        form.OK->click();
    });
    Commands->ADatabaseChooseAddressBook->trigger();
    ASSERT_EQ(chooser.Shown, 1);
    EXPECT_EQ(browse.Shown, 1);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    EXPECT_EQ(AddressBookLocation(), fresh);
    EXPECT_EQ(SettingsLocation(), fresh);
    // Both cards on the address book are reopened on the new book: three records each, standing on
    // the first.
    for (TCard* card : {&Card, &other}) {
        ASSERT_TRUE(card->Database()->Active());
        EXPECT_EQ(card->Database()->RecordCount(), 3);
        EXPECT_EQ(card->Database()->FieldByName(QStringLiteral("Display"))->AsString(), "Иван Петров");
    }
    EXPECT_FALSE(other.Modified()) << "the document names the address book as before";
    EXPECT_TRUE(plain.DatabaseFile().isEmpty());
}

// Edit opens the address book with the desktop's program; without one the
// message names the address book and no other system.
TEST_F(AddressBookCommandsTest, EditingTheAddressBookOpensItsProgramOrSaysThereIsNone) {
    const QString book = HomeBook("book.vcf", Person("Ann", "Lee"));
    SetAddressBookLocation(book);
    ConnectAddressBook();
    ASSERT_TRUE(Card.UsesAddressBook());
    QList<QUrl> opened;
    bool works = true;
    // The hook records each URL and reports success or failure as works says.
    SetDesktopOpenHook([&](const QUrl& url) {
        opened.append(url);
        return works;
    });
    Commands->ADatabaseEdit->trigger();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    works = false;
    Commands->ADatabaseEdit->trigger();
    // Both attempts open the same local file URL; only the second reports a failure.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(book), QUrl::fromLocalFile(book)}));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], "No program is set up on this computer to open the address book " + book + ".");
    EXPECT_FALSE(Errors[0].contains("Windows"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
}

TEST_F(DatabaseCommandsTest, EditShowsTheRecordsOfTheTableOnTheMergeSource) {
    MakeNamesTable(Dir.Path(), "names.DB", TTableType::ttParadox, {"Ann", "Bob"});
    Connect(Dir.File("names.DB"));
    TDataSource* source = nullptr;
    int help = 0;
    bool restructuring = false;
    // The hook captures the data source and the help context, and moves one record forward before
    // restructuring.
    WhenModalOf<TEditDBForm>([&](TEditDBForm& form) {
        source = form.EditNavigator->DataSource();
        help = form.HelpContext();
        form.EditNavigator->BtnClick(TNavigateBtn::nbNext);
        // Restructure opens the structure dialog on the same table.
        WhenModalOf<TEditDatabaseForm>([&restructuring](TEditDatabaseForm& structure) {
            restructuring = structure.Restructuring();
            structure.Cancel->click();
        });
        form.BRestructure->click();
        form.OK->click();
    });
    Commands->ADatabaseEdit->trigger();
    EXPECT_EQ(source, Commands->Navigator()->MergeSource());
    EXPECT_EQ(help, EditDatabaseHelpContext);
    EXPECT_TRUE(restructuring);
    ASSERT_TRUE(Card.Database()->Active());
    // The document shows the record the table stands on, also after it was opened again.
    EXPECT_FALSE(Merged->Shown.isEmpty());
    EXPECT_EQ(Merged->Shown, CurrentName(Card.Database()));
}

// Edit Database starts at its size and may be made larger, its grid growing
// with it, or smaller down to what its controls and a few records need.
TEST_F(DatabaseCommandsTest, EditDatabaseIsResizableAndItsGridStretches) {
    MakeNamesTable(Dir.Path(), "names.DB", TTableType::ttParadox, {"Ann", "Bob"});
    Connect(Dir.File("names.DB"));
    // The form is built directly on the merge source rather than through the command.
    TEditDBForm form(Commands->Navigator()->MergeSource());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_GE(form.width(), 560);
    EXPECT_GE(form.height(), 360);
    EXPECT_GT(form.maximumWidth(), form.width());
    EXPECT_GT(form.maximumHeight(), form.height());
    const QSize grid = form.EditGrid->size();
    const std::initializer_list<QWidget*> controls{form.EditNavigator, form.BRestructure, form.OK, form.Help};
    QList<QSize> controlSizes;
    for (QWidget* control : controls)
        controlSizes.append(control->size());

    const QSize larger = form.size() + QSize(200, 150);
    form.resize(larger);
    // The window manager may apply the resize later, so the test waits for it; activating the
    // layout then updates the children's geometry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == larger; }));
    form.layout()->activate();
    // The grid takes the whole 200 x 150 of growth, leaving the other controls unchanged.
    EXPECT_EQ(form.EditGrid->size(), grid + QSize(200, 150));

    // A 1 x 1 request is clamped to the minimum size.
    form.resize(1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == form.minimumSize(); }));
    form.layout()->activate();
    EXPECT_LT(form.width(), 560);
    EXPECT_LT(form.height(), 360);
    // The navigator and the buttons keep their size; the grid shows a few records.
    QList<QSize> smallSizes;
    for (QWidget* control : controls)
        smallSizes.append(control->size());
    EXPECT_EQ(smallSizes, controlSizes);
    // At the minimum size the grid still fits its header and three rows of the default height.
    EXPECT_GE(form.EditGrid->height(), form.EditGrid->horizontalHeader()->height() +
                                           3 * form.EditGrid->verticalHeader()->defaultSectionSize());
}

TEST_F(DatabaseCommandsTest, WithoutAWindowTheCommandsAreDisabled) {
    // With no form left there is no card, so the commands are disabled and the merge source has no
    // dataset.
    Main.Forms.clear();
    Commands->UpdateActions();
    for (QAction* item : {Commands->ADatabaseConnect, Commands->ADatabaseCreate,
                          Commands->ADatabaseDisconnect, Commands->ADatabaseEdit})
        EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(Commands->Navigator()->MergeSource()->DataSet(), nullptr);
}

} // namespace

} // namespace brevanto
