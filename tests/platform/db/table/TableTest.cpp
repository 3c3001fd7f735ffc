/*
 * Tests TTable on the fixed-width ASCII People table built by the test support code. They cover
 * writing records and reading them back, reading field definitions from the files of a closed
 * table, keys, emptying and deleting tables, and refusals. The table refuses changes when it is
 * read only, when the driver or file permissions forbid writing, or when its properties change
 * while it is open. A TestDriver object made in a test shapes the engine through its fields:
 * failing writes, a key of N fields, a read-only reason, and a count of flushes. The fixture gives
 * each test its own temporary folder.
 */
#include "platform/db/Table.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/core/StringField.h"
#include "platform/db/wwTable.h"
#include "platform/rtl/DateTime.h"
#include "tests/platform/db/table/DataTableTestSupport.h"
#include "tests/support/DiskFull.h"
#include "tests/support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Each test gets a new empty folder through Dir, so the files one test writes never reach another.
class TableTest : public testing::Test {
protected:
    TempDir Dir;
};

TEST_F(TableTest, RecordsWrittenAreThereAfterReopening) {
    // Bob gets a birth date, Ann is deleted and Cyd is appended with only a name, so the file
    // checked below holds one full row and one row that is mostly blank.
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}, {QStringLiteral("Bob"), 40}});
    auto table = PeopleTable(Dir.Path());
    table->Open();
    EXPECT_EQ(table->RecordCount(), 2);
    table->Last();
    table->Edit();
    table->FieldByName(QStringLiteral("Born"))->SetAsDateTime(EncodeDate(1996, 5, 4));
    table->Post();
    table->First();
    table->Delete();
    table->Append();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Cyd"));
    table->Post();
    // In the expected file, Bob's age is right-aligned in its 6 columns ("    40"), the date is
    // written month first, and every row ends in CR LF. Cyd's row is 3 letters padded to 36 = 20 +
    // 6 + 10 columns, so her age and date are all blanks.
    table->Close();

    // Name, Age and Born in columns of 20, 6 and 10.
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("PEOPLE.TXT")), QByteArray("Bob").leftJustified(20) + "    40" +
                                                              "05/04/1996\r\n" +
                                                              QByteArray("Cyd").leftJustified(36) + "\r\n");
    table->Open();
    EXPECT_EQ(Names(*table), QStringList({QStringLiteral("Bob"), QStringLiteral("Cyd")}));
    table->First();
    EXPECT_EQ(table->FieldByName(QStringLiteral("Age"))->AsInteger(), 40);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Born"))->AsDateTime(), EncodeDate(1996, 5, 4));
    table->Next();
    // Cyd's blank age column reads back as null, not as zero.
    EXPECT_TRUE(table->FieldByName(QStringLiteral("Age"))->IsNull());
}

TEST_F(TableTest, EditOnAnEmptyTableAppendsOneRecord) {
    CreatePeople(Dir.Path(), {});
    auto table = PeopleTable(Dir.Path());
    table->Open();
    // The address book's way: edit state, then a record appended and posted.
    table->Edit();
    // Append from the edit state of an empty table must still add exactly one record.
    table->Append();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Ann"));
    table->Post();
    EXPECT_EQ(table->RecordCount(), 1);
    table->Close();
    table->Open();
    EXPECT_EQ(Names(*table), QStringList({QStringLiteral("Ann")}));
}

TEST_F(TableTest, FieldDefinitionsOfAClosedTableAreReadFromItsFiles) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    // The lowercase name without an extension is given, so the ASCII table type is what leads to
    // PEOPLE.TXT.
    auto table = PeopleTable(Dir.Path(), QStringLiteral("people"));
    table->SetTableType(TTableType::ttASCII);
    // Update reads the structure from the files without opening the table, so Active stays false.
    table->FieldDefs().Update();
    ASSERT_EQ(table->FieldDefs().Count(), 3);
    EXPECT_EQ(table->FieldDefs().Items(0).Name(), QStringLiteral("Name"));
    EXPECT_EQ(table->FieldDefs().Items(0).Size(), 20);
    EXPECT_EQ(table->FieldDefs().Items(2).DataType(), TFieldType::ftDate);
    EXPECT_FALSE(table->Active());
    EXPECT_EQ(table->GetFieldNames(),
              QStringList({QStringLiteral("Name"), QStringLiteral("Age"), QStringLiteral("Born")}));

    // A missing file and an empty table name both give NoSuchTable; the empty name gives the
    // SNoTableName message instead of a path.
    auto missing = PeopleTable(Dir.Path(), QStringLiteral("MISSING.TXT"));
    EXPECT_EQ(EngineErrorCode([&] { missing->FieldDefs().Update(); }), TDBErrorCode::NoSuchTable);
    auto unnamed = PeopleTable(Dir.Path(), QString());
    const EDBEngineError error = EngineErrorOf([&] { unnamed->FieldDefs().Update(); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::NoSuchTable));
    EXPECT_EQ(error.Message(), QString::fromLatin1(SNoTableName));
}

TEST_F(TableTest, OpeningAMissingTableRaisesNoSuchTable) {
    auto table = PeopleTable(Dir.Path(), QStringLiteral("NONE.TXT"));
    const EDBEngineError error = EngineErrorOf([&] { table->Open(); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::NoSuchTable));
    // The message carries the full path of the missing file, and the failed Open leaves the table
    // inactive.
    EXPECT_EQ(error.Message(),
              QStringLiteral("Table does not exist.\nTable: ") + Dir.File(QStringLiteral("NONE.TXT")));
    EXPECT_FALSE(table->Active());
    EXPECT_FALSE(table->Exists());
}

TEST_F(TableTest, RequiredFieldsAreEnforcedWhileTheTableIsOpen) {
    auto table = PeopleTable(Dir.Path());
    table->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20, true);
    table->FieldDefs().Add(QStringLiteral("Age"), TFieldType::ftSmallint);
    table->CreateTable();
    table->Open();
    EXPECT_TRUE(table->FieldDefs().Items(0).Required());
    table->Append();
    table->FieldByName(QStringLiteral("Age"))->SetAsInteger(3);
    // Posting without the required Name fails with the field's message and keeps the insert state,
    // so the record can still be completed or cancelled.
    EXPECT_EQ(DatabaseErrorMessage([&] { table->Post(); }), QStringLiteral("Field 'Name' must have a value"));
    EXPECT_EQ(table->State(), TDataSetState::dsInsert);
    table->Cancel();
    table->Close();
    // No format keeps the flag: another table object reads it as not required.
    auto other = PeopleTable(Dir.Path());
    other->FieldDefs().Update();
    EXPECT_FALSE(other->FieldDefs().Items(0).Required());
}

TEST_F(TableTest, PersistentFieldsAreTheOnlyFields) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    // TwwTable is used for persistent fields: only the added field exists after Open, so
    // FieldCount is 1, not 3.
    TwwTable table;
    table.SetDatabaseName(Dir.Path());
    table.SetTableName(QStringLiteral("PEOPLE"));
    table.SetTableType(TTableType::ttASCII);
    // The field is named "name", but it finds the file's Name column, so matching ignores case;
    // its size of 20 comes from the file.
    TStringField* name = table.AddField<TStringField>(QStringLiteral("name"));
    table.Open();
    EXPECT_EQ(table.FieldCount(), 1);
    EXPECT_EQ(name->AsString(), QStringLiteral("Ann"));
    EXPECT_EQ(name->Size(), 20);
}

TEST_F(TableTest, ReadOnlyTablesRefuseChanges) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    auto table = PeopleTable(Dir.Path());
    table->SetReadOnly(true);
    table->Open();
    EXPECT_FALSE(table->CanModify());
    for (const auto& change :
         std::vector<std::function<void()>>{[&] { table->Edit(); }, [&] { table->Append(); },
                                            [&] { table->Delete(); }, [&] { table->EmptyTable(); }}) {
        EXPECT_EQ(DatabaseErrorMessage(change), QString::fromLatin1(SDataSetReadOnly));
    }
    // The ReadOnly flag itself can't be changed while the table is open.
    EXPECT_THROW(table->SetReadOnly(false), EDatabaseError) << "only while closed";
}

// The driver reports a reason, so the table opens but each of the four changes fails with
// TableReadOnly carrying that exact text, and the table stays browsing.
TEST_F(TableTest, TablesTheDriverMayNotWriteSayWhyWhenWritten) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    TestDriver driver;
    driver.ReadOnlyReason =
        QStringLiteral("This table has indexes this program cannot update; it can only be read.");
    auto table = PeopleTable(Dir.Path());
    table->Open();
    EXPECT_EQ(table->ReadOnlyReason(), driver.ReadOnlyReason);
    for (const auto& change :
         std::vector<std::function<void()>>{[&] { table->Edit(); }, [&] { table->Append(); },
                                            [&] { table->Delete(); }, [&] { table->EmptyTable(); }}) {
        const EDBEngineError error = EngineErrorOf(change);
        EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::TableReadOnly));
        EXPECT_EQ(error.EngineText(), driver.ReadOnlyReason);
    }
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse);
}

TEST_F(TableTest, AFileWithoutWritePermissionOpensForReading) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    // The file is left readable by its owner only, and the check runs unprivileged, so the missing
    // write permission is what makes the table open read only.
    QFile::setPermissions(Dir.File(QStringLiteral("PEOPLE.TXT")), QFile::ReadOwner);
    RunUnprivileged(Dir.Path(), [&] {
        auto table = PeopleTable(Dir.Path());
        table->Open();
        EXPECT_EQ(table->ReadOnlyReason(), QStringLiteral("Table is read only."));
        EXPECT_EQ(EngineErrorCode([&] { table->Edit(); }), TDBErrorCode::TableReadOnly);
    });
}

TEST_F(TableTest, AFailedPostKeepsTheEditAndTheRecords) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    TestDriver driver;
    // With 0 the first write fails.
    driver.FailWritesAfter = 0;
    auto table = PeopleTable(Dir.Path());
    table->Open();
    table->Append();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Bob"));
    // The failed post keeps the insert state and the typed name, and Cancel leaves the single
    // record on file.
    EXPECT_EQ(EngineErrorCode([&] { table->Post(); }), TDBErrorCode::OSError);
    EXPECT_EQ(table->State(), TDataSetState::dsInsert);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bob"));
    table->Cancel();
    EXPECT_EQ(table->RecordCount(), 1);
    // With -1 writes no longer fail, and the same append then posts.
    driver.FailWritesAfter = -1;
    table->Append();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Bob"));
    table->Post();
    EXPECT_EQ(Names(*table), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
}

TEST_F(TableTest, ABatchThatCannotBeWrittenLeavesTheRecordsOfTheFile) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    auto table = PeopleTable(Dir.Path());
    table->Open();
    table->BeginBatch();
    AppendNamed(*table, QStringLiteral("Bob"));
    // Inside a batch the appended record counts at once (2 records) though it is not yet written.
    EXPECT_EQ(table->RecordCount(), 2);
    {
        // The file may grow no larger than it is now, so writing the batch with Bob fails with
        // OSError; the limit lifts at the end of the block.
        const FileSizeLimit limit(rlim_t(QFileInfo(table->TableFileName()).size()));
        EXPECT_EQ(EngineErrorCode([&] { table->EndBatch(); }), TDBErrorCode::OSError);
    }
    // A batch that could not be written is dropped, and the records return to those of the file.
    EXPECT_EQ(Names(*table), QStringList({QStringLiteral("Ann")}));
    table->EndBatch(); // The batch has ended: nothing to do.
    AppendNamed(*table, QStringLiteral("Cyd"));
    table->Close();
    table->Open();
    EXPECT_EQ(Names(*table), QStringList({QStringLiteral("Ann"), QStringLiteral("Cyd")}));
}

// Opening and closing with no writes flushes nothing. FlushBuffers first posts the pending edit,
// then flushes once, and Close after a write flushes again, making 2.
TEST_F(TableTest, CloseAndFlushBuffersFlushOnlyAfterWrites) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    TestDriver driver;
    auto table = PeopleTable(Dir.Path());
    table->Open();
    table->Close();
    EXPECT_EQ(driver.Flushes, 0);
    table->Open();
    table->Edit();
    table->FieldByName(QStringLiteral("Age"))->SetAsInteger(31);
    table->FlushBuffers();
    EXPECT_EQ(table->State(), TDataSetState::dsBrowse) << "the edit was posted";
    EXPECT_EQ(driver.Flushes, 1);
    table->Close();
    EXPECT_EQ(driver.Flushes, 2);
}

TEST_F(TableTest, AKeyKeepsTheRecordsInOrderAndUnique) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}, {QStringLiteral("Cyd"), 50}});
    TestDriver driver;
    // With 1 key field, Name is the key, and the table reports one index.
    driver.KeyFields = 1;
    auto table = PeopleTable(Dir.Path());
    table->Open();
    ASSERT_EQ(table->IndexDefs().Count(), 1);
    const auto add = [&](const char* name) {
        table->Append();
        table->FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromLatin1(name));
        table->Post();
    };
    // Bob is placed between Ann and Cyd, and the cursor follows him instead of staying on the last
    // row.
    add("Bob");
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bob"))
        << "the cursor stays";
    add("Abe");
    EXPECT_EQ(Names(*table), QStringList({QStringLiteral("Abe"), QStringLiteral("Ann"), QStringLiteral("Bob"),
                                          QStringLiteral("Cyd")}));

    table->First();
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Dan"));
    table->Post();
    // Renaming Abe to Dan moves the record to its sorted place, so the cursor is now on record 4
    // of 4.
    EXPECT_EQ(table->RecNo(), 4);
    EXPECT_EQ(Names(*table), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cyd"),
                                          QStringLiteral("Dan")}));

    table->First();
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Cyd"));
    // Renaming Ann to the existing Cyd fails with KeyViolation and keeps the edit state for
    // correction.
    const EDBEngineError error = EngineErrorOf([&] { table->Post(); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::KeyViolation));
    EXPECT_EQ(error.EngineText(), QStringLiteral("Key violation."));
    EXPECT_EQ(table->State(), TDataSetState::dsEdit);
    table->Cancel();
    // A record posted with its own key unchanged is no violation.
    table->Edit();
    table->FieldByName(QStringLiteral("Age"))->SetAsInteger(1);
    table->Post();
    // A second Bob repeats an existing key, so the append is refused at Post.
    EXPECT_THROW(add("Bob"), EDBEngineError);
}

TEST_F(TableTest, EmptyTableEmptiesAnOpenOrAClosedTable) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}, {QStringLiteral("Bob"), 40}});
    auto reader = PeopleTable(Dir.Path());
    reader->Open();
    // Closed: the address book's refill while a card reads the table.
    auto table = PeopleTable(Dir.Path());
    // A closed table object can empty the file while another object reads it; the reader keeps its
    // 2 records until Refresh.
    table->EmptyTable();
    EXPECT_EQ(reader->RecordCount(), 2) << "a reader sees its snapshot";
    reader->Refresh();
    EXPECT_EQ(reader->RecordCount(), 0);
    reader->Close();

    // The table is created again with one record, since the first half left it empty.
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    table->Open();
    TDataSource source;
    int changes = 0;
    source.OnDataChange = [&](TDataSource*, TField*) { ++changes; };
    source.SetDataSet(table.get());
    table->EmptyTable();
    EXPECT_EQ(table->RecordCount(), 0);
    // Emptying an open table notifies an attached data source, so bound controls see the change.
    EXPECT_GT(changes, 0);
    table->Close();
    // An emptied ASCII table is a file of zero bytes.
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("PEOPLE.TXT")), QByteArray());
}

TEST_F(TableTest, DeleteTableRemovesTheWholeFamilyWhateverItsCase) {
    // The data file is lower case and the schema upper case, so finding and deleting the table
    // must ignore the case of each file.
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}}, QStringLiteral("people.txt"));
    QFile::rename(Dir.File(QStringLiteral("people.sch")), Dir.File(QStringLiteral("PEOPLE.SCH")));
    Dir.WriteFile(QStringLiteral("PEOPLE.BAK"), "keep");
    Dir.WriteFile(QStringLiteral("PEOPLEX.SCH"), "keep");
    auto table = PeopleTable(Dir.Path(), QStringLiteral("PEOPLE.TXT"));
    EXPECT_TRUE(table->Exists());
    // The file name is reported as it is on disk, lower case, although PEOPLE.TXT was asked for.
    EXPECT_EQ(table->TableFileName(), Dir.File(QStringLiteral("people.txt")));
    table->DeleteTable();
    // Only the data and schema files go. PEOPLE.BAK, with the same base, and PEOPLEX.SCH, with a
    // longer base, both stay.
    EXPECT_EQ(QDir(Dir.Path()).entryList(QDir::Files),
              QStringList({QStringLiteral("PEOPLE.BAK"), QStringLiteral("PEOPLEX.SCH")}));
    EXPECT_FALSE(table->Exists());
    // Once deleted, a second DeleteTable finds no table.
    EXPECT_EQ(EngineErrorCode([&] { table->DeleteTable(); }), TDBErrorCode::NoSuchTable);
}

TEST_F(TableTest, ARefusedStructureLeavesTheOldTable) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}});
    const QByteArray data = Dir.ReadFile(QStringLiteral("PEOPLE.TXT"));
    const QByteArray schema = Dir.ReadFile(QStringLiteral("PEOPLE.SCH"));
    auto table = PeopleTable(Dir.Path());
    table->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
    table->FieldDefs().Add(QStringLiteral("Notes"), TFieldType::ftMemo, 1);
    // A Memo field can't be stored in an ASCII table. The structure is refused with
    // InvalidFieldType, and both old files stay byte for byte.
    const EDBEngineError error = EngineErrorOf([&] { table->CreateTable(); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::InvalidFieldType));
    EXPECT_EQ(error.EngineText(),
              QStringLiteral("The Memo type of field 'Notes' cannot be stored in a ASCII table."));
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("PEOPLE.TXT")), data);
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("PEOPLE.SCH")), schema);
}

// While open, the name, folder, type and exclusive flag can't change, and the table can't be
// created or deleted.
TEST_F(TableTest, PropertiesChangeOnlyWhileClosed) {
    CreatePeople(Dir.Path(), {});
    auto table = PeopleTable(Dir.Path());
    table->Open();
    EXPECT_THROW(table->SetTableName(QStringLiteral("X")), EDatabaseError);
    EXPECT_THROW(table->SetDatabaseName(QStringLiteral("/")), EDatabaseError);
    EXPECT_THROW(table->SetTableType(TTableType::ttParadox), EDatabaseError);
    EXPECT_THROW(table->SetExclusive(true), EDatabaseError);
    EXPECT_THROW(table->CreateTable(), EDatabaseError);
    EXPECT_THROW(table->DeleteTable(), EDatabaseError);
}

TEST_F(TableTest, AccessTablesAreRefused) {
    // No file exists, yet the error is UnknownTableType, not NoSuchTable, so the .MDB name is
    // refused before the file is sought.
    auto table = PeopleTable(Dir.Path(), QStringLiteral("DATA.MDB"));
    const EDBEngineError error = EngineErrorOf([&] { table->Open(); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::UnknownTableType));
    EXPECT_EQ(error.Message(), QStringLiteral("Access tables cannot be created or opened on this system."));
}

} // namespace
