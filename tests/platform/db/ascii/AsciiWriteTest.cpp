/*
 * Checks how AsciiDriver writes text tables. CreateTable lays out a schema file beside an empty
 * data file. A table from Open with omReadWrite then appends, updates, deletes and empties records
 * in that data file: fixed tables put each field at its schema offset and width, and varying
 * tables separate and enclose values. Each test compares the file's bytes, or rereads them through
 * ReadValues. They show that untouched lines keep their bytes and line ends, that a value the
 * table cannot hold leaves the file unchanged, and that record Places follow changes made by other
 * programs.
 */
#include "platform/db/ascii/AsciiDriver.h"
#include "tests/platform/db/ascii/AsciiTestSupport.h"
#include "tests/platform/db/support/TableConformance.h"
#include "tests/support/Unprivileged.h"

#include <QDir>
#include <QFile>

namespace {

// Size defaults to 0 for types whose width the driver decides itself, as Count, Total and the
// other unsized fields in the first test show.
TFieldDefData Definition(const char* name, TFieldType type, int size = 0) {
    TFieldDefData field;
    field.Name = QString::fromLatin1(name);
    field.DataType = type;
    field.Size = size;
    return field;
}

// Every structure built here is of type ttASCII, so CreateTable writes a text table with a schema.
TTableStructure Structure(std::vector<TFieldDefData> fields) {
    TTableStructure structure;
    structure.Type = TTableType::ttASCII;
    structure.Fields = std::move(fields);
    return structure;
}

// Values must follow the order of the table's fields.
TRecord RecordOf(std::vector<TFieldValue> values) {
    TRecord record;
    record.Values = std::move(values);
    return record;
}

TEST(AsciiWrite, CreateTableWritesTheSchemaAndAnEmptyDataFile) {
    TempDir dir;
    using T = TFieldType;
    const QString dataFile = dir.File(QStringLiteral("MERGE.TXT"));
    // The schema's name comes from the data file's name: MERGE.TXT gives MERGE.SCH, with section
    // [MERGE].
    AsciiDriver().CreateTable(
        dataFile, Structure({Definition("Name", T::ftString, 20), Definition("Count", T::ftSmallint),
                             Definition("Total", T::ftInteger), Definition("Ok", T::ftBoolean),
                             Definition("Amount", T::ftFloat), Definition("Day", T::ftDate),
                             Definition("At", T::ftTime), Definition("Stamp", T::ftDateTime)}));
    // Each Field line gives name, type, width, decimals and offset, and each offset runs on from
    // the previous width: 0+20=20, 20+6=26, 26+11=37, 37+1=38, 38+24=62, 62+10=72, 72+12=84.
    // Unsized fields take their type's width, for example SHORT 06 and TIMESTAMP 23.
    EXPECT_EQ(dir.ReadFile(QStringLiteral("MERGE.SCH")), QByteArray("[MERGE]\r\n"
                                                                    "FILETYPE=FIXED\r\n"
                                                                    "CHARSET=ANSIINTL\r\n"
                                                                    "Field1=Name,CHAR,20,00,00\r\n"
                                                                    "Field2=Count,SHORT,06,00,20\r\n"
                                                                    "Field3=Total,LONGINT,11,00,26\r\n"
                                                                    "Field4=Ok,BOOL,01,00,37\r\n"
                                                                    "Field5=Amount,FLOAT,24,00,38\r\n"
                                                                    "Field6=Day,DATE,10,00,62\r\n"
                                                                    "Field7=At,TIME,12,00,72\r\n"
                                                                    "Field8=Stamp,TIMESTAMP,23,00,84\r\n"));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("MERGE.TXT")), QByteArray());
    // Exactly these two files remain, so no temporary or backup file is left behind.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("MERGE.SCH"), QStringLiteral("MERGE.TXT")}));
}

TEST(AsciiWrite, RecordsAreLinesOfColumns) {
    TempDir dir;
    using T = TFieldType;
    const QString dataFile = dir.File(QStringLiteral("MERGE.TXT"));
    AsciiDriver().CreateTable(
        dataFile, Structure({Definition("Name", T::ftString, 6), Definition("Count", T::ftSmallint),
                             Definition("Ok", T::ftBoolean), Definition("Day", T::ftDate)}));
    auto table = AsciiDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord ann = RecordOf({TFieldValue::Text(QStringLiteral("Ann")), TFieldValue::Integer(-12),
                            TFieldValue::Boolean(true), TFieldValue::Date(DayNumber(1996, 5, 4))});
    TRecord empty = RecordOf(std::vector<TFieldValue>(4));
    table->AppendRecord(ann);
    table->AppendRecord(empty);
    // Text is left-aligned and padded with spaces ("Ann" plus three). The integer is right-aligned
    // in its 6 places ("   -12"), true becomes T and the date is written month/day/year. The
    // record of four nulls becomes 23 spaces, so the line still has its full width.
    EXPECT_EQ(dir.ReadFile(QStringLiteral("MERGE.TXT")),
              QByteArray("Ann      -12T05/04/1996\r\n") + QByteArray(23, ' ') + "\r\n");
}

TEST(AsciiWrite, NamesOfNewFilesFollowTheCaseOfTheDataFile) {
    TempDir dir;
    dir.WriteFile(QStringLiteral("merge.txt"), "old\r\n");
    dir.WriteFile(QStringLiteral("MERGE.SCH"), "[merge]\r\nField1=Old,CHAR,3,00,00\r\n");
    // The existing files are replaced. The new schema takes the data file's lower case, both in
    // its name and in its section [merge], and the old MERGE.SCH is gone.
    AsciiDriver().CreateTable(dir.File(QStringLiteral("merge.txt")),
                              Structure({Definition("New", TFieldType::ftString, 5)}));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("merge.sch"), QStringLiteral("merge.txt")}));
    EXPECT_TRUE(dir.ReadFile(QStringLiteral("merge.sch")).startsWith("[merge]\r\n"));
}

// A varying schema: values are enclosed in quotes and separated by commas. Its offsets are all 00
// because values have no fixed place.
const QByteArray VaryingNameAge = "[T]\r\nFILETYPE=VARYING\r\nDELIMITER=\"\r\nSEPARATOR=,\r\n"
                                 "Field1=Name,CHAR,20,00,00\r\nField2=Age,SHORT,6,00,00\r\n";

TEST(AsciiWrite, VaryingRecordsAreSeparatedAndEnclosed) {
    AsciiTableFiles files;
    files.Write(VaryingNameAge, "\"Ann\",30\r\n\"Bob\",40\r\n");
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    std::vector<TRecord> records = table->ReadRecords();
    // The quote inside is doubled and the whole value is enclosed, so the comma stays part of the
    // value.
    TRecord added = RecordOf({TFieldValue::Text(QStringLiteral("O\"Brien, Jr.")), TFieldValue::Integer(5)});
    table->AppendRecord(added);
    EXPECT_EQ(files.Data(), "\"Ann\",30\r\n\"Bob\",40\r\n\"O\"\"Brien, Jr.\",5\r\n");

    // A null Age is written as nothing after the separator. The update replaces only that record's
    // line.
    records[0].Values = {TFieldValue::Text(QStringLiteral("Annabel")), TFieldValue()};
    table->UpdateRecord(records[0]);
    EXPECT_EQ(files.Data(), "\"Annabel\",\r\n\"Bob\",40\r\n\"O\"\"Brien, Jr.\",5\r\n");

    // Deleting removes only Bob's line.
    table->DeleteRecord(records[1]);
    EXPECT_EQ(files.Data(), "\"Annabel\",\r\n\"O\"\"Brien, Jr.\",5\r\n");

    TRecord nothing = RecordOf({TFieldValue(), TFieldValue()});
    table->AppendRecord(nothing);
    // Reread rather than compared byte for byte: the reading must give back the quoted value whole
    // and both nulls.
    const auto rows = ReadValues(files.DataFile());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1][0] == TFieldValue::Text(QStringLiteral("O\"Brien, Jr.")));
    EXPECT_TRUE(rows[2][0].IsNull() && rows[2][1].IsNull());
}

TEST(AsciiWrite, AOneFieldRecordOfNullIsStillALine) {
    AsciiTableFiles files;
    files.Write("[T]\r\nFILETYPE=VARYING\r\nField1=Age,SHORT,6,00,00\r\n", "");
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    TRecord nothing = RecordOf({TFieldValue()});
    table->AppendRecord(nothing);
    // The lone null field is written as a single space, not as an empty line, and reading back
    // finds one record.
    EXPECT_EQ(files.Data(), " \r\n");
    EXPECT_EQ(ReadValues(files.DataFile()).size(), 1u);
}

// There is no FILETYPE line. Name has width 5 at offset 0 and Age width 3 at offset 5, so "Ann
// 30" is "Ann  " plus " 30".
const QByteArray FixedNameAge = "[T]\r\nField1=Name,CHAR,5,00,00\r\nField2=Age,SHORT,3,00,05\r\n";

TEST(AsciiWrite, AFixedUpdateRewritesItsLineInPlace) {
    AsciiTableFiles files;
    files.Write(FixedNameAge, "Ann   30\r\nBob   40\r\nCyd   50\r\n");
    // The inode is kept to show later that the file is changed in place and never replaced by a
    // new one.
    const uint64_t inode = InodeOf(files.DataFile());
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    std::vector<TRecord> records = table->ReadRecords();
    // -1 fits the 3 places of Age as " -1". Only the second line's bytes change.
    records[1].Values = {TFieldValue::Text(QStringLiteral("Bea")), TFieldValue::Integer(-1)};
    table->UpdateRecord(records[1]);
    EXPECT_EQ(files.Data(), "Ann   30\r\nBea   -1\r\nCyd   50\r\n");
    table->DeleteRecord(records[0]);
    // Empty truncates the file to nothing, and the unchanged inode shows it was not recreated.
    table->Empty();
    EXPECT_EQ(files.Data(), "");
    EXPECT_EQ(InodeOf(files.DataFile()), inode);
}

// One layout of line ends: the file before, after appending Cyd 50, and after setting the first
// record's age to 1.
struct EndingCase {
    const char* What;
    QByteArray Before;
    QByteArray AfterAppend;
    QByteArray AfterUpdateOfFirst;
};

TEST(AsciiWrite, LineEndsOfTheFileAreKept) {
    // LF-only lines keep their LF, but the appended line ends in CR LF. A missing final break is
    // added before the append, and the end-of-file byte is dropped by it. A short line keeps its
    // length until it is updated, and then it is written at the full 8 bytes. Empty lines stay in
    // the file but are not records, so records[0] is Ann.
    const EndingCase cases[] = {
        {"LF only", "Ann   30\nBob   40\n", "Ann   30\nBob   40\nCyd   50\r\n",
         "Ann    1\nBob   40\nCyd   50\r\n"},
        {"no break at the end", "Ann   30\r\nBob   40", "Ann   30\r\nBob   40\r\nCyd   50\r\n",
         "Ann    1\r\nBob   40\r\nCyd   50\r\n"},
        {"end-of-file character", "Ann   30\r\n\x1A", "Ann   30\r\nCyd   50\r\n", "Ann    1\r\nCyd   50\r\n"},
        {"short lines", "Ann 3\r\nBob\r\n", "Ann 3\r\nBob\r\nCyd   50\r\n",
         "Ann    1\r\nBob\r\nCyd   50\r\n"},
        {"empty lines", "\r\nAnn   30\r\n\r\n", "\r\nAnn   30\r\n\r\nCyd   50\r\n",
         "\r\nAnn    1\r\n\r\nCyd   50\r\n"},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.What);
        AsciiTableFiles files;
        files.Write(FixedNameAge, c.Before);
        auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
        std::vector<TRecord> records = table->ReadRecords();
        TRecord added = RecordOf({TFieldValue::Text(QStringLiteral("Cyd")), TFieldValue::Integer(50)});
        table->AppendRecord(added);
        EXPECT_EQ(files.Data(), c.AfterAppend);
        records[0].Values = {TFieldValue::Text(QStringLiteral("Ann")), TFieldValue::Integer(1)};
        table->UpdateRecord(records[0]);
        EXPECT_EQ(files.Data(), c.AfterUpdateOfFirst);
        table->DeleteRecord(added);
        table->DeleteRecord(records[0]);
        // After Cyd and the first record are deleted, one fewer record than was read remains: for
        // example, with "short lines" Ann and Bob were read and only Bob is left.
        EXPECT_EQ(ReadValues(files.DataFile()).size(), records.size() - 1);
    }
}

TEST(AsciiWrite, AValueTheTableCannotHoldLeavesTheFileAsItWas) {
    AsciiTableFiles files;
    files.Write(FixedNameAge, "Ann   30\r\n");
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    std::vector<TRecord> records = table->ReadRecords();
    TRecord broken = RecordOf({TFieldValue::Text(QStringLiteral("a\nb")), TFieldValue::Integer(1)});
    // A line break in a text value is refused before anything is written. The message names the
    // field and the table's file.
    const EDBEngineError error = EngineErrorOf([&] { table->AppendRecord(broken); });
    EXPECT_EQ(error.Message(),
              QStringLiteral("The value of field 'Name' holds a line break, which a text table cannot "
                             "store.\nTable: %1\nField: Name")
                  .arg(files.DataFile()));
    // 1000 needs four places, but Age is only 3 wide.
    records[0].Values = {TFieldValue::Text(QStringLiteral("Ann")), TFieldValue::Integer(1000)};
    EXPECT_THROW(table->UpdateRecord(records[0]), EDBEngineError);
    EXPECT_EQ(files.Data(), "Ann   30\r\n");
}

TEST(AsciiWrite, ACodePage437TableKeepsItsPage) {
    AsciiTableFiles files;
    files.Write("[T]\r\nCHARSET=ascii\r\nField1=Name,CHAR,5,00,00\r\n", "");
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    TRecord record = RecordOf({TFieldValue::Text(QStringLiteral("caf\u00e9"))});
    table->AppendRecord(record);
    // With CHARSET=ascii the value is encoded in code page 437. The é becomes a single byte, so
    // four bytes and one space fill the width of 5.
    EXPECT_EQ(files.Data(), "caf\x82 \r\n");
}

TEST(AsciiWrite, AChangeByAnotherProgramRenewsThePlaces) {
    AsciiTableFiles files;
    files.Write(FixedNameAge, "Ann   30\r\nBob   40\r\n");
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    std::vector<TRecord> records = table->ReadRecords();
    // The same file as this object left it: a new reading keeps the places.
    EXPECT_EQ(table->ReadRecords()[1].Place, records[1].Place);

    // Another program rewrites the file, leaving only Bob's line.
    files.Write(FixedNameAge, "Bob   40\r\n");
    // The old Bob record no longer matches its Place, so the delete fails with RecordNotFound and
    // leaves the file alone, even though a Bob line is still there.
    const EDBEngineError error = EngineErrorOf([&] { table->DeleteRecord(records[1]); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::RecordNotFound));
    EXPECT_EQ(files.Data(), "Bob   40\r\n");

    // A new reading gives fresh places, and the delete then works.
    records = table->ReadRecords();
    table->DeleteRecord(records[0]);
    EXPECT_EQ(files.Data(), "");
}

TEST(AsciiWrite, LinesAnotherProgramLeftAloneKeepTheirPlaces) {
    AsciiTableFiles files;
    files.Write(FixedNameAge, "Ann   30\r\nBob   40\r\nCyd   50");
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    const std::vector<TRecord> before = table->ReadRecords();
    // Another program changes Bob's age and appends a record.
    files.Write(FixedNameAge, "Ann   30\r\nBob   41\r\nCyd   50\r\nDan   60\r\n");
    // Ann's line is byte for byte the same, so it keeps its Place. Bob's bytes changed, Cyd's line
    // gained a break, and Dan is new, so each of these gets a place no old record had.
    const std::vector<TRecord> after = table->ReadRecords();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0].Place, before[0].Place);
    EXPECT_NE(after[1].Place, before[1].Place);
    EXPECT_NE(after[2].Place, before[2].Place) << "its line break is new";
    for (const TRecord& record : before) {
        EXPECT_NE(after[3].Place, record.Place);
    }
    // Appending to a last line without a break keeps that line's place too.
    files.Write(FixedNameAge, "Ann   30\r\nBob   40");
    std::vector<TRecord> records = table->ReadRecords();
    TRecord added = RecordOf({TFieldValue::Text(QStringLiteral("Eve")), TFieldValue::Integer(9)});
    // AppendRecord gives added its Place. Another program then appends Fay after it.
    table->AppendRecord(added);
    files.Write(FixedNameAge, files.Data() + "Fay   10\r\n");
    const std::vector<TRecord> last = table->ReadRecords();
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[1].Place, records[1].Place);
    // Bob's line got its break from the append, and Eve's line keeps the place the append gave it.
    EXPECT_EQ(last[2].Place, added.Place);
}

TEST(AsciiWrite, AFileWithoutWritePermissionOpensOnlyForReading) {
    AsciiTableFiles files;
    files.Write(FixedNameAge, "Ann   30\r\n");
    // The owner may only read the file.
    QFile::setPermissions(files.DataFile(), QFile::ReadOwner);
    RunUnprivileged(files.Dir().Path(), [&] {
        const EDBEngineError error =
            EngineErrorOf([&] { AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {}); });
        // Opening for read-write is refused with TableReadOnly, while reading the same file still
        // gives its one record.
        EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::TableReadOnly));
        EXPECT_EQ(ReadValues(files.DataFile()).size(), 1u);
    });
}

} // namespace
