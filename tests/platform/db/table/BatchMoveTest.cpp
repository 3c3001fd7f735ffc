/*
 * Checks TBatchMove moving records from an in-memory data set into a table file, COPY.TXT. Copy
 * mode builds the destination from the mapped fields and append mode adds to an existing table,
 * while filters, record counts, problems, key violations and bad parameters each change what
 * arrives. Each test starts from SetUp's three people, with Move pointed at Source and at
 * Destination, a TTable on COPY.TXT that a test creates or lets the copy create. Rows reads the
 * result back and closes the table again, so a later Execute or check starts from a closed
 * destination.
 */
#include "platform/db/BatchMove.h"

#include "platform/db/Table.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/MemoryDataSet.h"
#include "tests/platform/db/table/DataTableTestSupport.h"

#include <QFileInfo>

namespace {

// A source of three people: Name String 10, Age Smallint, Notes Memo.
class BatchMoveTest : public testing::Test {
protected:
    // Runs before each test and leaves Source closed; Execute opens a closed source itself, as the
    // append tests show by never opening it.
    void SetUp() override {
        Source.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 10);
        Source.FieldDefs().Add(QStringLiteral("Age"), TFieldType::ftSmallint);
        // The memo is the field the copy test cannot place in the destination format, and in
        // positional append it lands on the destination's date field, giving one problem per
        // record.
        Source.FieldDefs().Add(QStringLiteral("Notes"), TFieldType::ftMemo, 1);
        for (const auto& [name, age] :
             std::vector<std::pair<const char*, int>>{{"Ann", 30}, {"Bob", 40}, {"Cyd", 50}}) {
            Source.AppendData({TFieldValue::Text(QString::fromUtf8(name)), TFieldValue::Integer(age),
                               TFieldValue::Text(QStringLiteral("note"))});
        }
        // The move only points at Source and Destination, which live as long as the fixture.
        Move.SetSource(&Source);
        Move.SetDestination(Destination.get());
    }

    // A destination of Name (String nameSize) and Age, the source's last person
    // named lastName, and the move of those two fields.
    void PrepareNarrowMove(int nameSize, const QString& lastName) {
        // A second TTable on the same COPY.TXT creates the narrow file that the fixture's
        // Destination then opens. With nameSize 2 and lastName "C", Ann and Bob (3 letters) do not
        // fit and C does, so record 1 is the first problem; with 3 and "Cydney" only record 3
        // fails.
        auto narrow = PeopleTable(Dir.Path(), QStringLiteral("COPY.TXT"));
        narrow->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, nameSize);
        narrow->FieldDefs().Add(QStringLiteral("Age"), TFieldType::ftSmallint);
        narrow->CreateTable();
        Source.Open();
        // Last, Edit and Post rename the third person in memory and leave Source open.
        Source.Last();
        Source.Edit();
        Source.FieldByName(QStringLiteral("Name"))->SetAsString(lastName);
        Source.Post();
        // A mapping without '=' pairs fields of the same name; 'Years=Age' in the copy test shows
        // the form destination=source.
        Move.Mappings() = {QStringLiteral("Name"), QStringLiteral("Age")};
    }

    // Walks every destination record into 'first:second' strings; an empty field gives an empty
    // part, as in ':30'.
    QStringList Rows(const char* firstField, const char* secondField) {
        QStringList rows;
        Destination->Open();
        for (Destination->First(); !Destination->Eof(); Destination->Next()) {
            rows += Destination->FieldByName(QString::fromLatin1(firstField))->AsString() + QLatin1Char(':') +
                    Destination->FieldByName(QString::fromLatin1(secondField))->AsString();
        }
        Destination->Close();
        return rows;
    }

    TempDir Dir;
    TMemoryDataSet Source;
    // Declared after Dir because its initializer reads Dir.Path(); constructing it does not create
    // the file, as the refused copy shows.
    std::unique_ptr<TTable> Destination = PeopleTable(Dir.Path(), QStringLiteral("COPY.TXT"));
    TBatchMove Move;
};

TEST_F(BatchMoveTest, CopyMakesTheDestinationOfTheMappedFields) {
    Move.SetMode(TBatchMode::batCopy);
    Move.Mappings() = {QStringLiteral("Years=Age"), QStringLiteral("Name")};
    Source.Open();
    // The move starts at the first record whatever the position, so all 3 records move, and it
    // puts Source back on record 2.
    Source.Next();
    Move.Execute();
    EXPECT_EQ(Move.MovedCount(), 3);
    EXPECT_EQ(Source.RecNo(), 2) << "the source's position is kept";
    EXPECT_FALSE(Destination->Active());
    // Update rereads the structure of the created file: fields in mapping order, with Name keeping
    // the source's size of 10.
    Destination->FieldDefs().Update();
    ASSERT_EQ(Destination->FieldDefs().Count(), 2);
    EXPECT_EQ(Destination->FieldDefs().Items(0).Name(), QStringLiteral("Years"));
    EXPECT_EQ(Destination->FieldDefs().Items(0).DataType(), TFieldType::ftSmallint);
    EXPECT_EQ(Destination->FieldDefs().Items(1).Size(), 10);
    EXPECT_EQ(Rows("Name", "Years"),
              QStringList({QStringLiteral("Ann:30"), QStringLiteral("Bob:40"), QStringLiteral("Cyd:50")}));
}

TEST_F(BatchMoveTest, CopyRefusesATypeTheDestinationCannotHoldBeforeWriting) {
    Move.SetMode(TBatchMode::batCopy);
    // With no mappings all three fields are copied, and the memo is refused before COPY.TXT
    // exists.
    EXPECT_EQ(EngineErrorCode([&] { Move.Execute(); }), TDBErrorCode::InvalidFieldType);
    EXPECT_FALSE(QFileInfo::exists(Dir.File(QStringLiteral("COPY.TXT"))));
    EXPECT_FALSE(Source.Active()) << "the source is closed again";
}

TEST_F(BatchMoveTest, AppendMovesMappedFieldsOrFieldsInOrder) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Old"), 1}}, QStringLiteral("COPY.TXT"));
    // Append is the mode when none is set; only Age moves, so the three new rows follow Old:1 with
    // an empty Name.
    Move.Mappings() = {QStringLiteral("Age=Age")};
    Move.Execute();
    EXPECT_EQ(Rows("Name", "Age"), QStringList({QStringLiteral("Old:1"), QStringLiteral(":30"),
                                                QStringLiteral(":40"), QStringLiteral(":50")}));
    // In order: Name, Age, and the memo into the date, which cannot take it.
    Move.Mappings().clear();
    // Moves only 2 records; with AbortOnProblem off, each date problem is counted and the record
    // still moves, and mid(4) skips the four rows of the first move.
    Move.SetRecordCount(2);
    Move.SetAbortOnProblem(false);
    Move.Execute();
    EXPECT_EQ(Move.MovedCount(), 2);
    EXPECT_EQ(Move.ProblemCount(), 2);
    EXPECT_EQ(Rows("Name", "Age").mid(4), QStringList({QStringLiteral("Ann:30"), QStringLiteral("Bob:40")}));
}

TEST_F(BatchMoveTest, OnlyVisibleRecordsMove) {
    CreatePeople(Dir.Path(), {}, QStringLiteral("COPY.TXT"));
    // Only records passing the filter move: Bob 40 and Cyd 50.
    Source.SetFilter(QStringLiteral("Age > 35"));
    Source.SetFiltered(true);
    Move.Mappings() = {QStringLiteral("Name"), QStringLiteral("Age")};
    Move.Execute();
    EXPECT_EQ(Rows("Name", "Age"), QStringList({QStringLiteral("Bob:40"), QStringLiteral("Cyd:50")}));
}

TEST_F(BatchMoveTest, ProblemsAreCountedOrStopTheMove) {
    PrepareNarrowMove(2, QStringLiteral("C"));

    // Abort: raises before the first record that does not fit.
    EXPECT_EQ(DatabaseErrorMessage([&] { Move.Execute(); }),
              QStringLiteral("The value of field 'Name' in record 1 does not fit field 'Name'."));
    // The abort leaves the table empty because Ann, the first record, already fails.
    EXPECT_EQ(Rows("Name", "Age"), QStringList());

    Move.SetAbortOnProblem(false);
    // Without abort, names that are too long are cut to 2 letters and counted: An and Bo give 2
    // problems, C fits, and all 3 records move.
    Move.Execute();
    EXPECT_EQ(Move.MovedCount(), 3);
    EXPECT_EQ(Move.ProblemCount(), 2);
    EXPECT_EQ(Rows("Name", "Age"),
              QStringList({QStringLiteral("An:30"), QStringLiteral("Bo:40"), QStringLiteral("C:50")}));
}

// The move writes its records at its end, and also when it stops early: a table
// opened meanwhile reads what it moved.
TEST_F(BatchMoveTest, AMoveThatStopsHasWrittenWhatItMoved) {
    PrepareNarrowMove(3, QStringLiteral("Cydney"));
    // Opened before the move, Destination stays open through the stop.
    Destination->Open();

    EXPECT_EQ(DatabaseErrorMessage([&] { Move.Execute(); }),
              QStringLiteral("The value of field 'Name' in record 3 does not fit field 'Name'."));
    EXPECT_EQ(Move.MovedCount(), 2);
    EXPECT_TRUE(Destination->Active());
    // A separate table object reads the file, so Ann and Bob were written when record 3 failed.
    auto reader = PeopleTable(Dir.Path(), QStringLiteral("COPY.TXT"));
    reader->Open();
    EXPECT_EQ(Names(*reader), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
}

TEST_F(BatchMoveTest, KeyViolationsAreCountedOrStopTheMove) {
    TestDriver driver;
    // Name, the first field, acts as the key here, as the violations show; Bob is already in the
    // table.
    driver.KeyFields = 1;
    CreatePeople(Dir.Path(), {{QStringLiteral("Bob"), 1}}, QStringLiteral("COPY.TXT"));
    Move.Mappings() = {QStringLiteral("Name"), QStringLiteral("Age")};
    // Ann moves, then Bob violates and aborts the move, leaving MovedCount at 1.
    EXPECT_EQ(EngineErrorCode([&] { Move.Execute(); }), TDBErrorCode::KeyViolation);
    EXPECT_EQ(Move.MovedCount(), 1);
    Move.SetAbortOnKeyViol(false);
    // Now Ann and Bob both violate and are counted, Bob keeping age 1, and only Cyd moves; rows
    // come back in key order, not in the order appended.
    Move.Execute();
    EXPECT_EQ(Move.MovedCount(), 1) << "Cyd; Ann and Bob were there";
    EXPECT_EQ(Move.KeyViolCount(), 2);
    EXPECT_EQ(Rows("Name", "Age"),
              QStringList({QStringLiteral("Ann:30"), QStringLiteral("Bob:1"), QStringLiteral("Cyd:50")}));
}

TEST_F(BatchMoveTest, ParametersThatMakeNoMoveAreRefused) {
    const auto message = [&] { return DatabaseErrorMessage([&] { Move.Execute(); }); };
    // A null source, a source that is the destination and a null destination each raise
    // SInvalidBatchMove.
    Move.SetSource(nullptr);
    EXPECT_EQ(message(), QString::fromLatin1(SInvalidBatchMove));
    Move.SetSource(Destination.get());
    EXPECT_EQ(message(), QString::fromLatin1(SInvalidBatchMove));
    Move.SetSource(&Source);
    Move.SetDestination(nullptr);
    EXPECT_EQ(message(), QString::fromLatin1(SInvalidBatchMove));
    Move.SetDestination(Destination.get());
    // Update, append-update and delete modes are refused outright.
    for (TBatchMode mode : {TBatchMode::batUpdate, TBatchMode::batAppendUpdate, TBatchMode::batDelete}) {
        Move.SetMode(mode);
        EXPECT_EQ(message(), QStringLiteral("Capability not supported."));
    }
    Move.SetMode(TBatchMode::batAppend);
    // Append needs an existing destination file.
    EXPECT_EQ(EngineErrorCode([&] { Move.Execute(); }), TDBErrorCode::NoSuchTable);
    CreatePeople(Dir.Path(), {}, QStringLiteral("COPY.TXT"));
    // A missing field on either side of a mapping is reported by name; after each failure both
    // data sets are closed again.
    Move.Mappings() = {QStringLiteral("Name=Missing")};
    EXPECT_EQ(message(), QStringLiteral("Field 'Missing' not found"));
    Move.Mappings() = {QStringLiteral("Missing=Name")};
    EXPECT_EQ(message(), QStringLiteral("Field 'Missing' not found"));
    EXPECT_FALSE(Source.Active());
    EXPECT_FALSE(Destination->Active());
}

// The structure dialog's way of changing a table: copy out, make anew, copy back
// with mappings, and copy the old table back when that fails.
TEST_F(BatchMoveTest, ARestructureKeepsTheRecordsThroughARename) {
    CreatePeople(Dir.Path(), {{QStringLiteral("Ann"), 30}, {QStringLiteral("Bob"), 40}});
    auto people = PeopleTable(Dir.Path());
    auto temp = PeopleTable(Dir.Path(), QStringLiteral("TEMP.TXT"));
    TBatchMove move;
    move.SetAbortOnProblem(false);
    move.SetMode(TBatchMode::batCopy);
    move.SetSource(people.get());
    move.SetDestination(temp.get());
    move.Execute();

    // CreateTable with the new definitions makes the file anew, leaving only the records copied
    // back, which is why they went to TEMP.TXT first.
    people->FieldDefs().Clear();
    people->FieldDefs().Add(QStringLiteral("FullName"), TFieldType::ftString, 30);
    people->FieldDefs().Add(QStringLiteral("Age"), TFieldType::ftInteger);
    people->FieldDefs().Add(QStringLiteral("City"), TFieldType::ftString, 20);
    people->CreateTable();
    // The same move, still with AbortOnProblem off, now appends TEMP.TXT back.
    move.SetMode(TBatchMode::batAppend);
    move.SetSource(temp.get());
    move.SetDestination(people.get());
    // FullName takes Name, Age moves by name from Smallint to Integer, and City, unmapped, reads
    // back empty.
    move.Mappings() = {QStringLiteral("FullName=Name"), QStringLiteral("Age")};
    move.Execute();
    temp->DeleteTable();

    people->Open();
    QStringList rows;
    for (people->First(); !people->Eof(); people->Next()) {
        rows += people->FieldByName(QStringLiteral("FullName"))->AsString() + QLatin1Char(':') +
                people->FieldByName(QStringLiteral("Age"))->AsString() + QLatin1Char(':') +
                people->FieldByName(QStringLiteral("City"))->AsString();
    }
    EXPECT_EQ(rows, QStringList({QStringLiteral("Ann:30:"), QStringLiteral("Bob:40:")}));
}

TEST_F(BatchMoveTest, AutoIncrementValuesAreCopiedAsIntegers) {
    TMemoryDataSet numbered;
    numbered.FieldDefs().Add(QStringLiteral("Id"), TFieldType::ftAutoInc);
    // The copy makes Id a plain Integer field and keeps the source's value 7 rather than numbering
    // it anew.
    numbered.AppendData({TFieldValue::Integer(7)});
    Move.SetSource(&numbered);
    Move.SetMode(TBatchMode::batCopy);
    Move.Execute();
    Destination->Open();
    EXPECT_EQ(Destination->FieldByName(QStringLiteral("Id"))->DataType(), TFieldType::ftInteger);
    EXPECT_EQ(Destination->FieldByName(QStringLiteral("Id"))->AsInteger(), 7);
}

} // namespace
