/*
 * Tests the database dialog end to end: creating tables of each format, restructuring existing
 * tables while keeping their records, and refusing names, tables and structures it cannot use. The
 * helpers drive the modal forms by registering a WhenShown callback before the click that opens a
 * form, because that click does not return until the form closes. A save-dialog hook answers the
 * file-name question, and a message capture records every message box and gives it a fixed answer.
 * A wrapped dBASE driver injects write failures to show how a failed restructure puts the former
 * table back or keeps its copy. Each test gets a fresh TempDir, and SetUp points the dialog at the
 * fixture's table.
 */
#include "foundation/database/DatabaseDialog.h"

#include "foundation/database/DatabaseSaveDialog.h"
#include "foundation/database/EditDatabaseForm.h"
#include "foundation/database/FieldEditForm.h"
#include "foundation/database/FieldGrid.h"
#include "foundation/database/RestructureTable.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/core/DBConsts.h"
#include "tests/foundation/database/DatabaseTestSupport.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>

namespace {

// Answers the new-database dialog with a file name and a filter entry (from 1),
// or cancels it when the name is empty, while it lives.
class TSaveDialogAnswer {
public:
    TSaveDialogAnswer(const QString& fileName, int filterIndex);
    ~TSaveDialogAnswer();
    // Copying is deleted because the installed hook captures this, and a copy's destructor would
    // also clear the hook.
    TSaveDialogAnswer(const TSaveDialogAnswer&) = delete;
    TSaveDialogAnswer& operator=(const TSaveDialogAnswer&) = delete;

    // Counts how often the save dialog showed; InitialDir keeps the folder it last opened in.
    int Shown = 0;
    QString InitialDir;
};

TSaveDialogAnswer::TSaveDialogAnswer(const QString& fileName, int filterIndex) {
    // Returning false cancels the dialog, and returning true accepts the name and filter set here.
    // The hook refers to this object, so the object must live until the dialog has been answered.
    TFileDialog::SetHook([this, fileName, filterIndex](TFileDialog& dialog) {
        ++Shown;
        InitialDir = dialog.InitialDir;
        if (fileName.isEmpty())
            return false;
        dialog.FileName = fileName;
        dialog.FilterIndex = filterIndex;
        return true;
    });
}

TSaveDialogAnswer::~TSaveDialogAnswer() {
    // Removes the hook so that it no longer refers to this object once the object is destroyed.
    TFileDialog::SetHook(nullptr);
}

// One field for AddField to enter through the field editor.
struct TFieldSpec {
    QString Name;
    TEditFieldType Type;
    int Size = -1; // -1: the type's default
    // Sets the editor's Required check box.
    bool Required = false;
};

// Selects the list entry whose stored object equals the type. It then calls the click handler
// directly, so the editor applies that type's size rule as a user's click would. If no entry
// matches, the index is left unchanged and the handler still runs for the current entry.
void SelectType(TFieldEditForm& editor, TEditFieldType type) {
    for (int i = 0; i < editor.EFieldType->Count(); ++i)
        if (editor.EFieldType->Objects(i).toInt() == type)
            editor.EFieldType->SetItemIndex(i);
    editor.EFieldTypeClick(editor.EFieldType);
}

void AddField(TEditDatabaseForm& form, const TFieldSpec& spec) {
    // Registered before clicking Add, because the editor is modal and the click only returns after
    // OK closes it.
    WhenShown<TFieldEditForm>([spec](TFieldEditForm& editor) {
        EXPECT_EQ(editor.windowTitle(), "Adding Database Field");
        editor.EFieldName->setText(spec.Name);
        SelectType(editor, spec.Type);
        if (spec.Size >= 0)
            editor.EFieldSize->setValue(spec.Size);
        editor.ERequired->setChecked(spec.Required);
        editor.BOK->click();
    });
    form.BAdd->click();
}

void ChangeField(TEditDatabaseForm& form, int row, std::function<void(TFieldEditForm&)> change) {
    // Change edits the grid's current row, so the row is selected first.
    form.FieldGrid->SetRow(row);
    WhenShown<TFieldEditForm>([change](TFieldEditForm& editor) {
        EXPECT_EQ(editor.windowTitle(), "Changing Database Field");
        change(editor);
        editor.BOK->click();
    });
    form.BChange->click();
}

void Rename(TEditDatabaseForm& form, int row, const QString& name) {
    ChangeField(form, row, [name](TFieldEditForm& editor) { editor.EFieldName->setText(name); });
}

// Runs the dialog, driving its editor with drive once it shows.
bool RunDialog(TDatabaseDialog& dialog, std::function<void(TEditDatabaseForm&)> drive) {
    // Registers drive before Execute, because Execute blocks while the editor is modal. The
    // callback must end the editor through Create or Cancel, or Execute never returns.
    WhenShown<TEditDatabaseForm>(drive);
    return dialog.Execute();
}

// Reads one column's text row by row, and a row without a cell gives an empty string. For example,
// a new table's single blank row reads as {""}.
QStringList GridColumn(TEditDatabaseForm& form, int column) {
    QStringList texts;
    for (int row = 0; row < form.FieldGrid->rowCount(); ++row) {
        QTableWidgetItem* item = form.FieldGrid->item(row, column);
        texts.append(item ? item->text() : QString());
    }
    return texts;
}

QStringList TypeList(TFieldEditForm& editor) {
    return editor.EFieldType->Items();
}

class DatabaseDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This object name is quoted in the missing-data-set message that WithoutADataSetItSaysSo
        // checks.
        Dialog.setObjectName("DatabaseDialog1");
        Dialog.SetDataSet(&Table);
    }
    // A table of the folder for the dialog.
    void UseTable(const QString& name) {
        // The database name is the folder, and the table name is a file inside it.
        Table.SetDatabaseName(Dir.Path());
        Table.SetTableName(name);
    }
    void MakePeople() {
        // Creates three fields with two records, which the restructure, deletion and drag tests
        // use.
        MakeTable(Dir.Path(), "PEOPLE.DB", TTableType::ttParadox,
                  {{"A", TFieldType::ftString, 20, {"x", "y"}},
                   {"N", TFieldType::ftInteger, 0, {1, 2}},
                   {"Old", TFieldType::ftString, 10, {"o1", "o2"}}});
        UseTable("PEOPLE.DB");
    }

    // Members are destroyed in reverse order. So the message capture goes first, then the dialog
    // before the table it refers to, and the folder holding the files goes last.
    TempDir Dir;
    TTable Table;
    TDatabaseDialog Dialog;
    // Records every message box and answers each one with mrYes. A test that needs another answer
    // makes its own TMessageCapture.
    TMessageCapture Messages{mrYes};
};

TEST_F(DatabaseDialogTest, WithoutADataSetItSaysSo) {
    Dialog.SetDataSet(nullptr);
    // With no data set, Execute returns false and names the component in its message.
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Messages.Messages, QStringList{"You must set the value of the DataSet property in the "
                                             "TDatabaseDialog component named 'DatabaseDialog1'."});
}

TEST_F(DatabaseDialogTest, PropertiesAndTheDataSetsRemoval) {
    // By default all types are allowed and deletion is confirmed.
    EXPECT_EQ(Dialog.AllowedFieldTypes(), TFieldTypeSet::All());
    EXPECT_TRUE(Dialog.ConfirmDeletion());
    // An empty set leaves String as the only allowed type.
    Dialog.SetAllowedFieldTypes({});
    EXPECT_EQ(Dialog.AllowedFieldTypes(), TFieldTypeSet{eftString});
    auto table = std::make_unique<TTable>();
    Dialog.SetDataSet(table.get());
    // Destroying the table after it was set clears the dialog's DataSet.
    table.reset();
    EXPECT_EQ(Dialog.DataSet(), nullptr);
}

// FilterIndex picks the save dialog's format entry, counted from 1. Summary gives name:type:size
// for each field as read back. MemoFile is the start of the side file that must appear beside the
// table.
struct TCreateCase {
    const char* Name;
    QString FileName;
    int FilterIndex;
    std::vector<TFieldSpec> Fields;
    QStringList Summary;
    QString MemoFile;
};

TEST_F(DatabaseDialogTest, CreatesATableOfEachType) {
    const std::vector<TCreateCase> cases{
        {"Paradox",
         "NEW.db",
         1,
         {{"Name", eftString, 30, true},
          {"Count", eftInteger},
          {"Price", eftFloat},
          {"Born", eftDate},
          {"Money", eftCurrency},
          {"At", eftTime},
          {"Notes", eftMemo, 10}},
         {"NAME:String:30", "COUNT:Integer:0", "PRICE:Float:0", "BORN:Date:0", "MONEY:Currency:0",
          "AT:Time:0", "NOTES:Memo:10"},
         "NEW.MB"},
        {"dBASE",
         "new.dbf",
         3,
         {{"Name", eftString, 30},
          {"Count", eftInteger},
          {"Flag", eftBoolean},
          {"Born", eftDate},
          {"Notes", eftMemo}},
         // dBASE's Integer column, N(11,0), holds more than an Integer and reads as Float.
         {"NAME:String:30", "COUNT:Float:0", "FLAG:Boolean:0", "BORN:Date:0", "NOTES:Memo:0"},
         "new.dbt"},
        {"FoxPro",
         "fox.dbf",
         4,
         {{"Name", eftString, 30}, {"Price", eftFloat}, {"Notes", eftMemo}},
         {"NAME:String:30", "PRICE:Float:0", "NOTES:Memo:0"},
         "fox.fpt"},
        {"ASCII",
         "text.txt",
         5,
         {{"Name", eftString, 30}, {"Count", eftInteger}, {"Flag", eftBoolean}, {"Born", eftDate}},
         {"NAME:String:30", "COUNT:Integer:0", "FLAG:Boolean:0", "BORN:Date:0"},
         "text.sch"},
    };
    for (const TCreateCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // A fresh table for each case, so one case's table name does not carry over to the next.
        TTable table;
        Dialog.SetDataSet(&table);
        Dialog.SetInitialDir(Dir.Path());
        // The answer lives for the whole case, so its hook is removed before the next case
        // installs its own.
        TSaveDialogAnswer answer(Dir.File(test.FileName), test.FilterIndex);
        bool done = RunDialog(Dialog, [&](TEditDatabaseForm& form) {
            EXPECT_EQ(form.windowTitle(), "Create Database");
            EXPECT_EQ(form.BCreate->text(), "Create");
            for (const TFieldSpec& field : test.Fields)
                AddField(form, field);
            form.BCreate->click();
        });
        EXPECT_TRUE(done);
        // The name is asked for exactly once, in the folder set as InitialDir.
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_EQ(answer.InitialDir, Dir.Path());
        EXPECT_EQ(table.DatabaseName(), Dir.Path());
        EXPECT_EQ(table.TableName(), test.FileName);
        // Compared in upper case, so a format that stores names in another case still matches.
        EXPECT_EQ(FieldSummary(Dir.Path(), test.FileName).join(',').toUpper(),
                  test.Summary.join(',').toUpper());
        // The side file shows that the format's extra file was written; for ASCII it is the .sch
        // schema.
        EXPECT_FALSE(FilesStartingWith(Dir.Path(), test.MemoFile).isEmpty()) << test.MemoFile.toStdString();
        // A successful creation shows no message box at all.
        EXPECT_TRUE(Messages.Messages.isEmpty()) << Messages.Messages.join('\n').toStdString();
    }
}

// The new table's name is refused as soon as it is chosen in a folder the table
// cannot be made in (the program folder, read-only), with the file and the
// reason, and asked again: the field list never opens for it.
TEST_F(DatabaseDialogTest, ANameInAReadOnlyFolderIsRefusedBeforeTheFields) {
    const TReadOnlyFolder readOnly;
    const QString path = readOnly.File("names.db");
    // The whole body runs under RunUnprivileged, with the read-only folder's path.
    RunUnprivileged(readOnly.Path(), [&] {
        // The name in the read-only folder, then Cancel.
        TFileDialogAnswers answers({path});
        qsizetype messagesBeforeSecond = -1;
        // Counts the messages just before the second ask. This proves the refusal came between the
        // first and second name, before any field list.
        answers.BeforeAnswer = [&](int shown) {
            if (shown == 2)
                messagesBeforeSecond = Messages.Messages.size();
        };
        bool fieldsShown = false;
        WhenShown<TEditDatabaseForm>([&](TEditDatabaseForm& form) {
            fieldsShown = true;
            form.Cancel->click();
        });
        EXPECT_FALSE(Dialog.Execute());
        EXPECT_EQ(answers.Shown, 2);
        EXPECT_EQ(messagesBeforeSecond, 1);
        EXPECT_FALSE(fieldsShown);
        EXPECT_EQ(Messages.Messages, QStringList{QStringLiteral("Cannot create file %1: Permission denied.\n"
                                                                "Choose a folder you may write to.")
                                                     .arg(path)});
        // A refused name leaves the table's name unset.
        EXPECT_TRUE(Table.TableName().isEmpty());
    });
}

TEST_F(DatabaseDialogTest, AccessTablesAreRefusedWithAClearMessage) {
    {
        // Filter 2 with an .mdb name is refused. The scope ends the hook before the next Execute.
        TSaveDialogAnswer answer(Dir.File("old.mdb"), 2);
        EXPECT_FALSE(Dialog.Execute());
    }
    EXPECT_EQ(Messages.Messages, QStringList{SAccessNotSupported});
    // An existing table name ending in .mdb is refused as well, without any save dialog being
    // answered.
    UseTable("other.mdb");
    EXPECT_FALSE(Dialog.Execute());
    ASSERT_EQ(Messages.Messages.size(), 2);
    // Only the start is checked, because this message may carry more text after the standard one.
    EXPECT_TRUE(Messages.Messages[1].startsWith(SAccessNotSupported)) << Messages.Messages[1].toStdString();
    // Neither refusal leaves any file in the folder.
    EXPECT_TRUE(FilesStartingWith(Dir.Path(), "").isEmpty());
}

TEST_F(DatabaseDialogTest, CancellingTheNameEndsTheDialog) {
    // The empty name makes the hook cancel, so Execute returns false after one ask.
    TSaveDialogAnswer answer(QString(), 1);
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(answer.Shown, 1);
}

TEST_F(DatabaseDialogTest, ATableThatCannotBeHadExclusivelyIsNotShown) {
    MakePeople();
    TTable other;
    other.SetDatabaseName(Dir.Path());
    other.SetTableName("PEOPLE.DB");
    // The second table holds the file open, so the dialog cannot have it exclusively. It reports
    // this and leaves Table closed.
    other.Open();
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Messages.Messages, QStringList{"You do not have exclusive access to the database."});
    EXPECT_FALSE(Table.Active());
}

TEST_F(DatabaseDialogTest, ADamagedTableIsReportedNeverReplaced) {
    // 3000 bytes that do not form a readable Paradox table.
    QByteArray garbage(3000, '\x7F');
    Dir.WriteFile("BROKEN.DB", garbage);
    UseTable("BROKEN.DB");
    TSaveDialogAnswer answer(Dir.File("NEW.DB"), 1);
    EXPECT_FALSE(Dialog.Execute());
    // The dialog does not fall back to asking for a new table name.
    EXPECT_EQ(answer.Shown, 0);
    ASSERT_EQ(Messages.Messages.size(), 1);
    // The read failure is reported as itself, not as a lack of exclusive access.
    EXPECT_NE(Messages.Messages[0], SNoExclusiveAccess);
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(Dir.ReadFile("BROKEN.DB"), garbage);
}

TEST_F(DatabaseDialogTest, RestructureKeepsTheRecordsThroughRenamesAdditionsDeletionsAndTypeChanges) {
    MakePeople();
    Table.Open();
    // With confirmation off, deleting Old asks nothing, as the empty message list after BDelete
    // shows.
    Dialog.SetConfirmDeletion(false);
    bool done = RunDialog(Dialog, [&](TEditDatabaseForm& form) {
        EXPECT_EQ(form.windowTitle(), "Restructure Database Fields");
        EXPECT_EQ(form.BCreate->text(), "Modify");
        EXPECT_TRUE(form.BCreate->isEnabled());
        EXPECT_EQ(form.FieldGrid->Row(), 0);
        EXPECT_EQ(GridColumn(form, 0), (QStringList{"A", "N", "Old"}));
        EXPECT_EQ(GridColumn(form, 1), (QStringList{"String", "Integer", "String"}));
        // The Integer field shows an empty size, while the String fields show 20 and 10.
        EXPECT_EQ(GridColumn(form, 2), (QStringList{"20", "", "10"}));
        EXPECT_EQ(GridColumn(form, 3), (QStringList{"No", "No", "No"}));
        Rename(form, 0, "B");
        Rename(form, 0, "C");
        // Two renames keep the mapping to the original column, so C still takes A's values.
        EXPECT_EQ(form.Fields().GetItem(0)->Mapping(), "C=A");
        // Changes N from Integer to Float, and its values 1 and 2 carry over.
        ChangeField(form, 1, [](TFieldEditForm& editor) { SelectType(editor, eftFloat); });
        form.FieldGrid->SetRow(2);
        form.BDelete->click();
        EXPECT_TRUE(Messages.Messages.isEmpty());
        // The added field goes to the end, becoming current row 2 after Old was deleted.
        AddField(form, {"New", eftDate});
        EXPECT_EQ(form.FieldGrid->Row(), 2);
        form.BUp->click();
        form.BUp->click();
        // Two moves up bring New to row 0, where Up is disabled.
        EXPECT_FALSE(form.BUp->isEnabled());
        EXPECT_EQ(GridColumn(form, 0), (QStringList{"New", "C", "N"}));
        form.BCreate->click();
    });
    EXPECT_TRUE(done);
    EXPECT_TRUE(Messages.Messages.isEmpty()) << Messages.Messages.join('\n').toStdString();
    EXPECT_TRUE(Table.Active());
    Table.Close();
    EXPECT_EQ(FieldSummary(Dir.Path(), "PEOPLE.DB"), (QStringList{"New:Date:0", "C:String:20", "N:Float:0"}));
    // New is empty in both records because it had no source column. C keeps x and y, and N keeps 1
    // and 2.
    EXPECT_EQ(RecordTexts(Dir.Path(), "PEOPLE.DB"),
              (std::vector<QStringList>{{"", "x", "1"}, {"", "y", "2"}}));
    // No restructure copy is left in the folder after success.
    EXPECT_TRUE(FilesStartingWith(Dir.Path(), RestructureCopyPrefix).isEmpty());
}

// An existing TEMP.DB is neither used nor overwritten by the restructure, which names its copy
// with RestructureCopyPrefix.
TEST_F(DatabaseDialogTest, ATableNamedTempIsLeftAlone) {
    MakeTable(Dir.Path(), "TEMP.DB", TTableType::ttParadox,
              {{"Mine", TFieldType::ftString, 10, {"keep me"}}});
    const QByteArray before = Dir.ReadFile("TEMP.DB");
    MakePeople();
    EXPECT_TRUE(RunDialog(Dialog, [&](TEditDatabaseForm& form) {
        Rename(form, 0, "B");
        form.BCreate->click();
    }));
    EXPECT_EQ(Dir.ReadFile("TEMP.DB"), before);
    EXPECT_EQ(RecordTexts(Dir.Path(), "TEMP.DB"), (std::vector<QStringList>{{"keep me"}}));
    EXPECT_EQ(RecordTexts(Dir.Path(), "PEOPLE.DB"),
              (std::vector<QStringList>{{"x", "1", "o1"}, {"y", "2", "o2"}}));
    EXPECT_TRUE(FilesStartingWith(Dir.Path(), RestructureCopyPrefix).isEmpty());
}

TEST_F(DatabaseDialogTest, AFoxProTableStaysOne) {
    MakeTable(Dir.Path(), "fox.dbf", TTableType::ttFoxPro,
              {{"NAME", TFieldType::ftString, 20, {"Ann"}}, {"NOTES", TFieldType::ftMemo, 0, {"long text"}}});
    UseTable("fox.dbf");
    EXPECT_TRUE(RunDialog(Dialog, [&](TEditDatabaseForm& form) {
        Rename(form, 0, "FULLNAME");
        form.BCreate->click();
    }));
    // After the restructure the table is still exactly the .dbf and its .fpt memo file, and the
    // memo text survives.
    EXPECT_EQ(FilesStartingWith(Dir.Path(), "fox."), (QStringList{"fox.dbf", "fox.fpt"}));
    EXPECT_EQ(RecordTexts(Dir.Path(), "fox.dbf"), (std::vector<QStringList>{{"Ann", "long text"}}));
}

// A table whose text is in another code page than Windows-1252 keeps its page
// and its letters through a restructure (its temporary copy included).
TEST_F(DatabaseDialogTest, ATableOfAnotherCodePageKeepsItsLetters) {
    // A four-letter Cyrillic name that Windows-1252 cannot hold.
    const QString cyrillic = QStringLiteral("\u0416\u0435\u043d\u044f");
    const struct {
        const char* Name;
        TTableType Type;
    } cases[] = {{"cyr.dbf", TTableType::ttDBase}, {"cyr.db", TTableType::ttParadox}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromLatin1(c.Name);
        // The last argument makes the table in code page 1251. Both dBASE and Paradox are checked.
        MakeTable(Dir.Path(), name, c.Type, {{"NAME", TFieldType::ftString, 10, {cyrillic}}}, 1251);
        UseTable(name);
        EXPECT_TRUE(RunDialog(Dialog, [&](TEditDatabaseForm& form) {
            Rename(form, 0, "FULLNAME");
            form.BCreate->click();
        }));
        EXPECT_EQ(FieldSummary(Dir.Path(), name), (QStringList{"FULLNAME:String:10"}));
        EXPECT_EQ(RecordTexts(Dir.Path(), name), (std::vector<QStringList>{{cyrillic}}));
        // The table is reopened separately to read the code page it was stored with.
        TTable table;
        table.SetDatabaseName(Dir.Path());
        table.SetTableName(name);
        table.Open();
        EXPECT_EQ(table.TextCodePage(), 1251);
        table.Close();
    }
}

// A dBASE driver whose appends fail while Failures is above 0.
class TFailingFile : public TTableFile {
public:
    // Holds a reference to the driver's counter, so every file opened through one driver shares
    // one count.
    TFailingFile(std::unique_ptr<TTableFile> file, int& failures)
        : FFile(std::move(file)), FFailures(failures) {}
    const TTableStructure& Structure() const override { return FFile->Structure(); }
    std::vector<TRecord> ReadRecords() override { return FFile->ReadRecords(); }
    void AppendRecord(TRecord& record) override {
        // Each failure uses up one count. With a count of 1, only the first append fails and later
        // ones reach the real file.
        if (FFailures > 0) {
            --FFailures;
            throw EDBEngineError(TDBErrorCode::OSError, "Injected write failure.", QString());
        }
        FFile->AppendRecord(record);
    }
    void UpdateRecord(const TRecord& record) override { FFile->UpdateRecord(record); }
    void DeleteRecord(const TRecord& record) override { FFile->DeleteRecord(record); }
    void Empty() override { FFile->Empty(); }
    void Flush(const std::vector<const TRecord*>& records) override { FFile->Flush(records); }

private:
    std::unique_ptr<TTableFile> FFile;
    int& FFailures;
};

// Forwards everything to the wrapped driver, except that each opened file is wrapped in
// TFailingFile.
class TFailingDriver : public TTableDriver {
public:
    explicit TFailingDriver(const TTableDriver& driver) : FDriver(driver) {}
    // Mutable because Open is const, yet it must hand out a writable reference to this count.
    mutable int Failures = 0;
    QString DefaultExtension() const override { return FDriver.DefaultExtension(); }
    QStringList FamilyPatterns() const override { return FDriver.FamilyPatterns(); }
    void CheckStructure(const TTableStructure& structure) const override {
        FDriver.CheckStructure(structure);
    }
    TTableStructure ReadStructure(const QString& dataFile, const QStringList& passwords) const override {
        return FDriver.ReadStructure(dataFile, passwords);
    }
    void CreateTable(const QString& dataFile, const TTableStructure& structure) const override {
        FDriver.CreateTable(dataFile, structure);
    }
    std::unique_ptr<TTableFile> Open(const QString& dataFile, TOpenMode mode,
                                     const QStringList& passwords) const override {
        return std::make_unique<TFailingFile>(FDriver.Open(dataFile, mode, passwords), Failures);
    }

private:
    // A reference, so the wrapped driver must outlive this one.
    const TTableDriver& FDriver;
};

class RestructureFaultTest : public DatabaseDialogTest {
protected:
    void SetUp() override {
        DatabaseDialogTest::SetUp();
        MakeTable(Dir.Path(), "club.dbf", TTableType::ttDBase,
                  {{"NAME", TFieldType::ftString, 20, {"Ann", "Bob"}},
                   {"AGE", TFieldType::ftInteger, 0, {30, 40}}});
        UseTable("club.dbf");
        // The records before any restructure, for comparison after the fault.
        Before = RecordTexts(Dir.Path(), "club.dbf");
    }
    // Renames NAME and confirms; ends the editor once a message showed.
    bool RenameAndModify() {
        return RunDialog(Dialog, [this](TEditDatabaseForm& form) {
            Rename(form, 0, "FULLNAME");
            form.BCreate->click();
            // Called with the current modal widget; returning false keeps waiting until a message
            // has shown. After the failure the editor stays open, and cancelling it makes
            // RunDialog return false.
            WhenModalReady([this, &form](QWidget* dialog) {
                if (Messages.Messages.isEmpty())
                    return false;
                // Only the editor is cancelled, and only when it is the modal widget.
                if (dialog == &form)
                    form.Cancel->click();
                return true;
            });
        });
    }

    std::vector<QStringList> Before;
    // Declared before Override, so it is built first and destroyed last. The override of the dBASE
    // driver ends while this driver still exists.
    TFailingDriver Driver{TableDriver(TTableType::ttDBase)};
    TTableDriverOverride Override{TTableType::ttDBase, Driver};
};

TEST_F(RestructureFaultTest, AFailedCopyBackPutsTheFormerTableBack) {
    // One failure: the restructure fails, the former table is put back with its structure and
    // records, and no copy stays.
    Driver.Failures = 1;
    EXPECT_FALSE(RenameAndModify());
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_TRUE(Messages.Messages[0].startsWith("Injected write failure."))
        << Messages.Messages[0].toStdString();
    // The Integer column created reads as Float, as every dBASE column of eleven digits.
    EXPECT_EQ(FieldSummary(Dir.Path(), "club.dbf"), (QStringList{"NAME:String:20", "AGE:Float:0"}));
    EXPECT_EQ(RecordTexts(Dir.Path(), "club.dbf"), Before);
    EXPECT_TRUE(FilesStartingWith(Dir.Path(), RestructureCopyPrefix).isEmpty());
}

TEST_F(RestructureFaultTest, WhenPuttingBackFailsTooTheCopyIsKeptAndNamed) {
    // Enough failures that putting the table back also fails. Then the copy is kept and its path
    // is given in the message.
    Driver.Failures = 1000;
    EXPECT_FALSE(RenameAndModify());
    ASSERT_EQ(Messages.Messages.size(), 1);
    const QStringList copies = FilesStartingWith(Dir.Path(), RestructureCopyPrefix);
    // Exactly one data file among the kept copies holds the former records.
    ASSERT_EQ(copies.filter(".DB", Qt::CaseInsensitive).size(), 1);
    const QString copy = copies.filter(".DB", Qt::CaseInsensitive).first();
    EXPECT_TRUE(Messages.Messages[0].startsWith(
        QStringLiteral(
            "The table could not be restored. Its former records are kept in %1.\nInjected write failure.")
            .arg(Dir.File(copy))))
        << Messages.Messages[0].toStdString();
    EXPECT_EQ(RecordTexts(Dir.Path(), copy), Before);
}

TEST_F(DatabaseDialogTest, TheTypeListAndTheSizeRules) {
    MakeTable(Dir.Path(), "NOTES.DB", TTableType::ttParadox, {{"Text", TFieldType::ftMemo, 5}});
    UseTable("NOTES.DB");
    // Memo is not allowed here, yet it is listed last because the table already has a Memo field.
    Dialog.SetAllowedFieldTypes({eftString, eftInteger, eftBoolean, eftFloat, eftCurrency, eftDate, eftTime});
    RunDialog(Dialog, [&](TEditDatabaseForm& form) {
        WhenShown<TFieldEditForm>([](TFieldEditForm& editor) {
            EXPECT_EQ(TypeList(editor), (QStringList{"String", "Integer", "Boolean", "Floating Point",
                                                     "Currency", "Date", "Time", "Memo"}));
            EXPECT_EQ(editor.EFieldType->ItemIndex(), 0);
            // String's default size is 24.
            EXPECT_EQ(editor.EFieldSize->value(), 24);
            // The list is as tall as eight items plus 33, and OK sits at that top. The editor is
            // 60 taller than that.
            EXPECT_EQ(editor.ButtonTop(), 8 * editor.EFieldType->ItemHeight() + 33);
            EXPECT_EQ(editor.BOK->y(), editor.ButtonTop());
            EXPECT_EQ(editor.height(), editor.ButtonTop() + 60);
            // Choosing by a click on the list applies the type's rule.
            QPoint memo = editor.EFieldType->visualItemRect(editor.EFieldType->item(7)).center();
            MousePress(editor.EFieldType->viewport(), memo);
            MouseRelease(editor.EFieldType->viewport(), memo);
            EXPECT_EQ(editor.EFieldType->ItemIndex(), 7);
            EXPECT_TRUE(editor.EFieldSize->isEnabled());
            EXPECT_EQ(editor.EFieldSize->minimum(), 1);
            EXPECT_EQ(editor.EFieldSize->maximum(), 240);
            // Memo's size rule is 1 to 240 with default 1.
            EXPECT_EQ(editor.EFieldSize->value(), 1);
            SelectType(editor, eftDate);
            EXPECT_FALSE(editor.EFieldSize->isEnabled());
            EXPECT_FALSE(editor.LFieldSize->isEnabled());
            // Date has no size, so the maximum and value are 0 and both controls are disabled.
            EXPECT_EQ(editor.EFieldSize->maximum(), 0);
            EXPECT_EQ(editor.EFieldSize->value(), 0);
            editor.BCancel->click();
        });
        form.BAdd->click();
        // Cancelling the editor adds nothing, so the one existing field stays alone.
        EXPECT_EQ(form.Fields().Count(), 1);
        form.Cancel->click();
    });
}

TEST_F(DatabaseDialogTest, TheChangedFieldFillsTheEditor) {
    MakePeople();
    RunDialog(Dialog, [&](TEditDatabaseForm& form) {
        form.FieldGrid->SetRow(0);
        WhenShown<TFieldEditForm>([](TFieldEditForm& editor) {
            EXPECT_EQ(editor.EFieldName->text(), "A");
            EXPECT_EQ(editor.EFieldType->GetSelectedText(), "String");
            EXPECT_EQ(editor.EFieldSize->value(), 20);
            EXPECT_FALSE(editor.ERequired->isChecked());
            // Field names are limited to 25 characters, the same cut TDatabaseField applies.
            EXPECT_EQ(editor.EFieldName->MaxLength(), 25);
            editor.BCancel->click();
        });
        form.BChange->click();
        form.Cancel->click();
    });
}

// Answer is given to the question, Asked holds the messages expected, and Left holds the names
// left in the grid.
struct TDeleteCase {
    const char* Name;
    bool Confirm;
    int Answer;
    QStringList Asked;
    QStringList Left;
};

TEST_F(DatabaseDialogTest, DeletingAFieldAsksWhenConfirmationIsOn) {
    const std::vector<TDeleteCase> cases{
        {"confirmed", true, mrYes, {"Are you sure that you want to delete the field 'N'?"}, {"A", "Old"}},
        {"refused", true, mrNo, {"Are you sure that you want to delete the field 'N'?"}, {"A", "N", "Old"}},
        {"without confirmation", false, mrNo, {}, {"A", "Old"}},
    };
    MakePeople();
    for (const TDeleteCase& test : cases) {
        // A capture of its own gives this case's answer. Each case deletes N at row 1 and then
        // cancels, so the next case starts from the same table.
        TMessageCapture messages(test.Answer);
        Dialog.SetConfirmDeletion(test.Confirm);
        RunDialog(Dialog, [&](TEditDatabaseForm& form) {
            form.FieldGrid->SetRow(1);
            form.BDelete->click();
            EXPECT_EQ(GridColumn(form, 0), test.Left) << test.Name;
            form.Cancel->click();
        });
        EXPECT_EQ(messages.Messages, test.Asked) << test.Name;
    }
}

TEST_F(DatabaseDialogTest, ANewTableWithoutFieldsCannotBeCreated) {
    UseTable("EMPTY.DB");
    RunDialog(Dialog, [&](TEditDatabaseForm& form) {
        EXPECT_EQ(form.windowTitle(), "Create Database");
        // A table not yet made opens with one blank row, and every editing button is off until a
        // field exists.
        EXPECT_EQ(form.FieldGrid->rowCount(), 1);
        for (TBitBtn* button : {form.BCreate, form.BDelete, form.BChange, form.BUp, form.BDown})
            EXPECT_FALSE(button->isEnabled());
        AddField(form, {"One", eftString});
        EXPECT_TRUE(form.BCreate->isEnabled());
        EXPECT_TRUE(form.BDelete->isEnabled());
        EXPECT_TRUE(form.BChange->isEnabled());
        // Down stays off because the only field is also the last.
        EXPECT_FALSE(form.BDown->isEnabled());
        Dialog.SetConfirmDeletion(false);
        // The open form keeps its own confirmation setting, so it is turned off there as well as
        // on the dialog.
        form.SetConfirmDelete(false);
        form.BDelete->click();
        // Deleting the last field disables Create again and leaves one blank row.
        EXPECT_FALSE(form.BCreate->isEnabled());
        EXPECT_EQ(GridColumn(form, 0), QStringList{""});
        form.Cancel->click();
    });
    // Cancelling creates no file.
    EXPECT_FALSE(Table.Exists());
}

TEST_F(DatabaseDialogTest, DraggingARowMovesItsField) {
    MakePeople();
    RunDialog(Dialog, [&](TEditDatabaseForm& form) {
        QWidget* viewport = form.FieldGrid->viewport();
        // Dragging row 2 onto row 0 moves Old to the top and makes row 0 current.
        MousePress(viewport, form.FieldGrid->visualRect(form.FieldGrid->model()->index(2, 0)).center());
        MouseRelease(viewport, form.FieldGrid->visualRect(form.FieldGrid->model()->index(0, 0)).center());
        EXPECT_EQ(GridColumn(form, 0), (QStringList{"Old", "A", "N"}));
        EXPECT_EQ(form.FieldGrid->Row(), 0);
        form.Cancel->click();
    });
}

struct TRefusedCase {
    const char* Name;
    QString Table;
    std::vector<TFieldSpec> Fields;
    QString Message;
};

TEST_F(DatabaseDialogTest, AStructureTheEngineRefusesIsShownAndTheEditorStaysOpen) {
    const std::vector<TRefusedCase> cases{
        {"two fields of one name",
         "TWICE.DB",
         {{"Same", eftString}, {"same", eftInteger}},
         SEngineNameNotUnique},
        {"a type the format cannot hold",
         "money.dbf",
         {{"Money", eftCurrency}},
         "The Currency type of field 'Money' cannot be stored in a dBASE table"},
    };
    for (const TRefusedCase& test : cases) {
        TMessageCapture messages;
        TTable table;
        table.SetDatabaseName(Dir.Path());
        table.SetTableName(test.Table);
        Dialog.SetDataSet(&table);
        bool done = RunDialog(Dialog, [&](TEditDatabaseForm& form) {
            for (const TFieldSpec& field : test.Fields)
                AddField(form, field);
            form.BCreate->click();
            // After the refusal message the editor stays modal, so the callback checks that and
            // cancels it.
            WhenModalReady([&](QWidget* dialog) {
                if (messages.Messages.isEmpty())
                    return false;
                EXPECT_EQ(dialog, &form) << test.Name;
                form.Cancel->click();
                return true;
            });
        });
        EXPECT_FALSE(done) << test.Name;
        ASSERT_EQ(messages.Messages.size(), 1) << test.Name;
        EXPECT_TRUE(messages.Messages[0].startsWith(test.Message)) << messages.Messages[0].toStdString();
        // A refused structure creates no file.
        EXPECT_FALSE(table.Exists()) << test.Name;
    }
}

} // namespace
