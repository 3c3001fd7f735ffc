/*
 * Tests the dBASE driver against the raw bytes of the files it writes. It checks the header, field
 * descriptors and memo files of both flavours, the text each field type is written as and what
 * reads back, memo framing, record deletion, refused structures, production indexes that make a
 * table read-only, and how memo files are named. Most tests build files in a TempDir with the
 * DbfTestSupport helpers and read fixed offsets. A .DBF has a 32-byte header, one 32-byte
 * descriptor per field, a 0x0D terminator, then records that each start with a one-byte deletion
 * flag, and a final 0x1A.
 */
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "tests/platform/db/dbase/DbfTestSupport.h"
#include "tests/support/TempDir.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Numbers days so that 1 January of year 1 is day 1: the difference of Julian days plus one, so
// Day(1, 1, 1) is 1, as in the FirstDate case.
int32_t Day(int year, int month, int day) {
    return int32_t(QDate(year, month, day).toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1);
}

// One field of each held type. The first six need no memo file; NOTES, DATA and PICTURE do, so
// cutting Fields to six makes a table without one. Rows for this structure carry nine values in
// this order.
TTableStructure EveryHeldType(TTableType type) {
    return Structure(type, {Field("NAME", TFieldType::ftString, 20), Field("COUNT", TFieldType::ftSmallint),
                            Field("ID", TFieldType::ftInteger), Field("FLAG", TFieldType::ftBoolean),
                            Field("AMOUNT", TFieldType::ftFloat), Field("BORN", TFieldType::ftDate),
                            Field("NOTES", TFieldType::ftMemo), Field("DATA", TFieldType::ftBlob),
                            Field("PICTURE", TFieldType::ftGraphic)});
}

// The descriptor of field index in a .DBF's bytes.
struct TDescriptor {
    QByteArray Name;
    char Letter;
    int Width;
    int Decimals;
};

// Descriptor index starts 32 bytes after the one before it, past the 32-byte header, so index 0 is
// at offset 32. The name is read up to its NUL, the type letter is at byte 11, and width and
// decimals at bytes 16 and 17 go through uint8_t so that a width such as 254 does not turn
// negative.
TDescriptor DescriptorOf(const QByteArray& dbf, int index) {
    const char* at = dbf.constData() + 32 * (index + 1);
    return {QByteArray(at), at[11], uint8_t(at[16]), uint8_t(at[17])};
}

// ----------------------------------------------------------------------------
// The files CreateTable writes.

struct TLayoutCase {
    const char* Name;
    TTableType Type;
    bool WithMemo;
    // The byte expected at offset 0 of the .DBF.
    uint8_t Version;
    // Extension of the memo file expected beside the table; empty when the table has no memo
    // fields.
    const char* MemoExtension;
};

class FileLayout : public testing::TestWithParam<TLayoutCase> {};

// Writes the table and checks every header field, every descriptor and the set of files the create
// left.
TEST_P(FileLayout, VersionByteMemoFileAndDescriptors) {
    const TLayoutCase& layout = GetParam();
    TempDir dir;
    TTableStructure structure = EveryHeldType(layout.Type);
    // Keeps NAME to BORN and drops the three memo fields.
    if (!layout.WithMemo)
        structure.Fields.resize(6);
    const QString dataFile = dir.File("TABLE.DBF");
    DBaseDriver().CreateTable(dataFile, structure);

    const QByteArray dbf = FileBytes(dataFile);
    // 33 is the smallest file with a full header and its terminator.
    ASSERT_GE(dbf.size(), 33);
    EXPECT_EQ(uint8_t(dbf[0]), layout.Version);
    // A new table holds no records, so the record count at offset 4 is zero.
    EXPECT_EQ(qFromLittleEndian<quint32>(dbf.constData() + 4), 0u);
    const int fields = int(structure.Fields.size());
    // Header length at offset 8 is one 32-byte block per field plus the header, plus the
    // terminator: nine fields give 32 * 10 + 1 = 321.
    EXPECT_EQ(qFromLittleEndian<quint16>(dbf.constData() + 8), 32 * (fields + 1) + 1);
    EXPECT_EQ(uint8_t(dbf[29]), 0x03) << "Windows ANSI";
    EXPECT_EQ(dbf[32 * (fields + 1)], '\x0D');
    // With no records, the end-of-file mark follows the terminator.
    EXPECT_EQ(dbf.back(), '\x1A');

    const bool foxPro = layout.Type == TTableType::ttFoxPro;
    // FoxPro writes the blob as 'G' and the picture as 'P', where dBASE uses 'B' and 'G'. The
    // float column is 20 wide with 8 decimals, and memo columns hold a 10-character block number.
    const std::vector<TDescriptor> expected = {{"NAME", 'C', 20, 0},
                                               {"COUNT", 'N', 6, 0},
                                               {"ID", 'N', 11, 0},
                                               {"FLAG", 'L', 1, 0},
                                               {"AMOUNT", 'F', 20, 8},
                                               {"BORN", 'D', 8, 0},
                                               {"NOTES", 'M', 10, 0},
                                               {"DATA", foxPro ? 'G' : 'B', 10, 0},
                                               {"PICTURE", foxPro ? 'P' : 'G', 10, 0}};
    // Starts at 1 for the deletion flag. Without memo fields the total is 1 + 20 + 6 + 11 + 1 + 20
    // + 8 = 67, and with them 97.
    int recordSize = 1;
    for (int i = 0; i < fields; ++i) {
        const TDescriptor descriptor = DescriptorOf(dbf, i);
        EXPECT_EQ(descriptor.Name, expected[i].Name);
        EXPECT_EQ(descriptor.Letter, expected[i].Letter) << expected[i].Name.constData();
        EXPECT_EQ(descriptor.Width, expected[i].Width) << expected[i].Name.constData();
        EXPECT_EQ(descriptor.Decimals, expected[i].Decimals) << expected[i].Name.constData();
        recordSize += descriptor.Width;
    }
    EXPECT_EQ(qFromLittleEndian<quint16>(dbf.constData() + 10), recordSize);

    // Hidden files are listed too, so any stray file the create left would make the list differ.
    const QStringList files = QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden);
    QStringList wanted = {"TABLE.DBF"};
    if (layout.WithMemo)
        wanted.append(QStringLiteral("TABLE") + layout.MemoExtension);
    EXPECT_EQ(files, wanted);
    EXPECT_EQ(DBaseDriver().ReadStructure(dataFile, {}).Type,
              foxPro && layout.WithMemo ? TTableType::ttFoxPro : TTableType::ttDBase)
        << "a table without memo fields is the same file in both formats";
}

INSTANTIATE_TEST_SUITE_P(
    Flavours, FileLayout,
    testing::Values(TLayoutCase{"DBaseWithoutMemo", TTableType::ttDBase, false, 0x03, ""},
                    TLayoutCase{"DBaseWithMemo", TTableType::ttDBase, true, 0x8B, ".DBT"},
                    TLayoutCase{"FoxProWithoutMemo", TTableType::ttFoxPro, false, 0x03, ""},
                    TLayoutCase{"FoxProWithMemo", TTableType::ttFoxPro, true, 0xF5, ".FPT"},
                    TLayoutCase{"DefaultIsDBase", TTableType::ttDefault, true, 0x8B, ".DBT"}),
    CaseName());

// The .DBT header is one 512-byte block stored little-endian, so the next free block is 1. The
// .FPT header is big-endian and also 512 bytes, which is 8 of its 64-byte blocks, so its next free
// block is 8.
TEST(DBaseFiles, NewMemoFileHeaders) {
    TempDir dir;
    DBaseDriver().CreateTable(dir.File("D.DBF"), EveryHeldType(TTableType::ttDBase));
    DBaseDriver().CreateTable(dir.File("F.DBF"), EveryHeldType(TTableType::ttFoxPro));
    const QByteArray dbt = FileBytes(dir.File("D.DBT"));
    ASSERT_EQ(dbt.size(), 512);
    EXPECT_EQ(qFromLittleEndian<quint32>(dbt.constData()), 1u) << "next free block";
    EXPECT_EQ(QByteArray(dbt.constData() + 8), "D") << "the table's name";
    EXPECT_EQ(qFromLittleEndian<quint16>(dbt.constData() + 20), 512) << "block size";
    const QByteArray fpt = FileBytes(dir.File("F.FPT"));
    ASSERT_EQ(fpt.size(), 512);
    EXPECT_EQ(qFromBigEndian<quint32>(fpt.constData()), 8u) << "next free block";
    EXPECT_EQ(qFromBigEndian<quint16>(fpt.constData() + 6), 64) << "block size";
}

// ----------------------------------------------------------------------------
// Field texts.

struct TTextCase {
    const char* Name;
    TFieldDefData Field;
    TFieldValue Value;
    // The bytes expected right after the record's deletion flag, padded to the field's width.
    QByteArray Text;
    // What the value reads back as, when not the value itself.
    std::optional<TFieldValue> Read = std::nullopt;
};

class FieldText : public testing::TestWithParam<TTextCase> {};

// With one field, the first record starts at 32 * 2 + 1: the header, one descriptor and the
// terminator. Its first byte is the blank deletion flag, hence the leading space.
TEST_P(FieldText, IsWrittenAsDBaseWritesItAndReadBack) {
    const TTextCase& sample = GetParam();
    TempDir dir;
    const QString dataFile = dir.File("T.DBF");
    CreateWithRows(dataFile, Structure(TTableType::ttDBase, {sample.Field}), {{sample.Value}});
    const QByteArray dbf = FileBytes(dataFile);
    EXPECT_EQ(dbf.mid(32 * 2 + 1, sample.Text.size() + 1), " " + sample.Text);
    EXPECT_EQ(ReadAll(dataFile).at(0).Values.at(0), sample.Read.value_or(sample.Value));
}

INSTANTIATE_TEST_SUITE_P(
    Types, FieldText,
    testing::Values(
        TTextCase{"String", Field("S", TFieldType::ftString, 8),
                  TFieldValue::Text(QStringLiteral("Caf\u00e9 \u20ac")), "Caf\xE9 \x80  "},
        TTextCase{"StringNull", Field("S", TFieldType::ftString, 3), TFieldValue(), "   "},
        TTextCase{"Smallint", Field("N", TFieldType::ftSmallint), TFieldValue::Integer(-32768), "-32768"},
        TTextCase{"SmallintNull", Field("N", TFieldType::ftSmallint), TFieldValue(), "      "},
        // Eleven places hold more than an Integer: the column reads as Float.
        TTextCase{"Integer", Field("N", TFieldType::ftInteger), TFieldValue::Integer(42), "         42",
                  TFieldValue::Float(42)},
        TTextCase{"IntegerLowest", Field("N", TFieldType::ftInteger), TFieldValue::Integer(-2147483647 - 1),
                  "-2147483648", TFieldValue::Float(-2147483648.0)},
        TTextCase{"FloatFixed", Field("F", TFieldType::ftFloat), TFieldValue::Float(1.5),
                  "          1.50000000"},
        TTextCase{"FloatShortestWhenFixedLoses", Field("F", TFieldType::ftFloat), TFieldValue::Float(1.0 / 3),
                  "  0.3333333333333333"},
        TTextCase{"FloatTiny", Field("F", TFieldType::ftFloat), TFieldValue::Float(1e-10),
                  "               1e-10"},
        TTextCase{"FloatHuge", Field("F", TFieldType::ftFloat), TFieldValue::Float(-1e300),
                  "             -1e+300"},
        TTextCase{"True", Field("L", TFieldType::ftBoolean), TFieldValue::Boolean(true), "T"},
        TTextCase{"False", Field("L", TFieldType::ftBoolean), TFieldValue::Boolean(false), "F"},
        TTextCase{"BooleanNull", Field("L", TFieldType::ftBoolean), TFieldValue(), " "},
        TTextCase{"Date", Field("D", TFieldType::ftDate), TFieldValue::Date(728783), "19960504"},
        TTextCase{"FirstDate", Field("D", TFieldType::ftDate), TFieldValue::Date(1), "00010101"},
        TTextCase{"LastDate", Field("D", TFieldType::ftDate), TFieldValue::Date(Day(9999, 12, 31)),
                  "99991231"},
        TTextCase{"DateNull", Field("D", TFieldType::ftDate), TFieldValue(), "        "}),
    CaseName());

// Each value in exact fits in twenty characters and must read back bit for bit.
TEST(DBaseFiles, FloatsReadBackExactlyWhereTwentyCharactersHoldThem) {
    TempDir dir;
    const QString dataFile = dir.File("F.DBF");
    const std::vector<double> exact = {0.1, -2.5e-12, 123456789012.25, 1e300, -4.9e-324, 6.02214076e23};
    TRows rows;
    for (double number : exact)
        rows.push_back({TFieldValue::Float(number)});
    // DBL_MAX goes last, outside exact, so the loop skips it and only its closeness is checked.
    rows.push_back({TFieldValue::Float(DBL_MAX)});
    CreateWithRows(dataFile, Structure(TTableType::ttDBase, {Field("F", TFieldType::ftFloat)}), rows);
    const TRows read = ValuesOf(ReadAll(dataFile));
    ASSERT_EQ(read.size(), rows.size());
    for (std::size_t i = 0; i < exact.size(); ++i)
        EXPECT_EQ(read[i][0].AsFloat(), exact[i]) << i;
    // Seventeen significant digits and an exponent take more than twenty characters.
    EXPECT_NEAR(read.back()[0].AsFloat() / DBL_MAX, 1.0, 1e-12);
}

// 1234567 needs seven places in the six-wide Smallint column, and NaN has no number text. Both
// appends must throw and leave the file byte for byte as it was once the table is closed.
TEST(DBaseFiles, NumbersTooWideRaiseTheRangeErrorAndWriteNothing) {
    TempDir dir;
    const QString dataFile = dir.File("N.DBF");
    CreateWithRows(dataFile, Structure(TTableType::ttDBase, {Field("N", TFieldType::ftSmallint)}), {});
    const QByteArray before = FileBytes(dataFile);
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    for (const TFieldValue& value : {TFieldValue::Integer(1234567), TFieldValue::Float(NAN)}) {
        TRecord record;
        record.Values = {value};
        EXPECT_THROW(table->AppendRecord(record), EDatabaseError);
    }
    table.reset();
    EXPECT_EQ(FileBytes(dataFile), before);
}

// ----------------------------------------------------------------------------
// Memo values.

TEST(DBaseFiles, MemoValuesAreStoredAsEachFormatFramesThem) {
    // Both memo values are small enough to take one block each in both formats.
    TempDir dir;
    const TRows rows = {
        {TFieldValue::Text(QStringLiteral("Hello")), TFieldValue::Bytes(QByteArray("\x01\x02\x00\x03", 4))}};
    const auto structure = [](TTableType type) {
        return Structure(type, {Field("M", TFieldType::ftMemo), Field("B", TFieldType::ftBlob)});
    };
    CreateWithRows(dir.File("D.DBF"), structure(TTableType::ttDBase), rows);
    CreateWithRows(dir.File("F.DBF"), structure(TTableType::ttFoxPro), rows);

    const QByteArray dbt = FileBytes(dir.File("D.DBT"));
    // A 512-byte header block plus one block for each of the two values.
    ASSERT_EQ(dbt.size(), 3 * 512);
    // The text is framed by FF FF 08 00 and a little-endian length of 13, which counts the 8
    // framing bytes plus the 5 of "Hello".
    EXPECT_EQ(dbt.mid(512, 13), QByteArray("\xFF\xFF\x08\x00\x0D\x00\x00\x00Hello", 13));
    // Blocks 0 to 2 are taken, so the next free block is 3.
    EXPECT_EQ(qFromLittleEndian<quint32>(dbt.constData()), 3u);
    const QByteArray fpt = FileBytes(dir.File("F.FPT"));
    ASSERT_EQ(fpt.size(), 512 + 2 * 64);
    // FoxPro frames each value with a big-endian type and length: type 1 for the text of length 5
    // at block 8, and type 2 for the 4 blob bytes at block 9, at offset 576 = 9 * 64.
    EXPECT_EQ(fpt.mid(512, 13), QByteArray("\x00\x00\x00\x01\x00\x00\x00\x05Hello", 13));
    EXPECT_EQ(fpt.mid(576, 12), QByteArray("\x00\x00\x00\x02\x00\x00\x00\x04\x01\x02\x00\x03", 12));
    // Blocks 8 and 9 are used, so the next free block is 10.
    EXPECT_EQ(qFromBigEndian<quint32>(fpt.constData()), 10u);
    // The record starts at 32 * 3 + 1 past the header, two descriptors and the terminator; one
    // more byte skips the deletion flag and reaches the two 10-wide block numbers.
    EXPECT_EQ(FileBytes(dir.File("F.DBF")).mid(32 * 3 + 2, 20),
              Padded("8", 10, true) + Padded("9", 10, true));

    EXPECT_EQ(ValuesOf(ReadAll(dir.File("D.DBF"))), rows);
    EXPECT_EQ(ValuesOf(ReadAll(dir.File("F.DBF"))), rows);
}

// Writing an empty blob adds no block; it reads back as null.
TEST(DBaseFiles, EmptyBlobIsNull) {
    TempDir dir;
    const QString dataFile = dir.File("E.DBF");
    CreateWithRows(dataFile, Structure(TTableType::ttFoxPro, {Field("B", TFieldType::ftBlob)}),
                   {{TFieldValue::Bytes(QByteArray())}});
    EXPECT_TRUE(ReadAll(dataFile).at(0).Values.at(0).IsNull());
    EXPECT_EQ(FileBytes(dir.File("E.FPT")).size(), 512) << "nothing stored";
}

// Changing only the string field must leave the memo file's length unchanged. Changing the memo
// adds one 512-byte block at the end instead of overwriting the old one. Setting the memo to null
// must read back as null after the flush.
TEST(DBaseFiles, UpdateAddsOnlyChangedMemoValues) {
    TempDir dir;
    const QString dataFile = dir.File("U.DBF");
    CreateWithRows(
        dataFile,
        Structure(TTableType::ttDBase, {Field("S", TFieldType::ftString, 5), Field("M", TFieldType::ftMemo)}),
        {{TFieldValue::Text(QStringLiteral("a")), TFieldValue::Text(QStringLiteral("memo"))}});
    const qsizetype memoSize = FileBytes(dir.File("U.DBT")).size();
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord record = table->ReadRecords().at(0);
    record.Values[0] = TFieldValue::Text(QStringLiteral("b"));
    table->UpdateRecord(record);
    EXPECT_EQ(FileBytes(dir.File("U.DBT")).size(), memoSize) << "the memo kept its blocks";
    record.Values[1] = TFieldValue::Text(QStringLiteral("other memo"));
    table->UpdateRecord(record);
    EXPECT_EQ(FileBytes(dir.File("U.DBT")).size(), memoSize + 512) << "a changed memo goes to the end";
    record.Values[1] = TFieldValue();
    table->UpdateRecord(record);
    table->Flush({});
    EXPECT_EQ(ValuesOf(ReadAll(dataFile)), TRows({{TFieldValue::Text(QStringLiteral("b")), TFieldValue()}}));
}

// ----------------------------------------------------------------------------
// Records.

TEST(DBaseFiles, DeletedRecordsAreMarkedAndHidden) {
    // Place numbers records from 1 in file order.
    TempDir dir;
    const QString dataFile = dir.File("R.DBF");
    CreateWithRows(dataFile, Structure(TTableType::ttDBase, {Field("S", TFieldType::ftString, 2)}),
                   {{TFieldValue::Text(QStringLiteral("a"))},
                    {TFieldValue::Text(QStringLiteral("b"))},
                    {TFieldValue::Text(QStringLiteral("c"))}});
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    const std::vector<TRecord> records = table->ReadRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Place, 1u);
    EXPECT_EQ(records[2].Place, 3u);
    table->DeleteRecord(records[1]);
    // Neither the record just deleted nor a record that matches none of the three can be updated
    // or deleted again; both report RecordNotFound.
    for (const TRecord& record : {records[1], TRecord{0, 9, {TFieldValue()}}}) {
        EXPECT_EQ(EngineErrorOf([&] { table->UpdateRecord(record); }).ErrorCode(),
                  TDBErrorCode::RecordNotFound);
        EXPECT_EQ(EngineErrorOf([&] { table->DeleteRecord(record); }).ErrorCode(),
                  TDBErrorCode::RecordNotFound);
    }
    table->Flush({});
    table.reset();

    const QByteArray dbf = FileBytes(dataFile);
    // Each record is a flag byte and two characters. The deleted one stays in the file with '*' as
    // its flag, and the 0x1A mark follows the last record.
    EXPECT_EQ(dbf.mid(32 * 2 + 1), QByteArray(" a *b  c \x1A")) << "the record keeps its place";
    const std::vector<TRecord> read = ReadAll(dataFile);
    ASSERT_EQ(read.size(), 2u);
    // Reading skips the deleted record, but "c" keeps its Place of 3.
    EXPECT_EQ(read[1].Place, 3u);
    EXPECT_EQ(read[1].Values[0], TFieldValue::Text(QStringLiteral("c")));
}

// The reader opens before the append. Its next ReadRecords must still count the record the writer
// added.
TEST(DBaseFiles, ReaderSeesRecordsAnotherWriterAdded) {
    TempDir dir;
    const QString dataFile = dir.File("W.DBF");
    CreateWithRows(dataFile, Structure(TTableType::ttDBase, {Field("S", TFieldType::ftString, 2)}),
                   {{TFieldValue::Text(QStringLiteral("a"))}});
    auto reader = DBaseDriver().Open(dataFile, TOpenMode::omRead, {});
    EXPECT_EQ(reader->ReadRecords().size(), 1u);
    auto writer = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord record{0, 0, {TFieldValue::Text(QStringLiteral("b"))}};
    writer->AppendRecord(record);
    EXPECT_EQ(reader->ReadRecords().size(), 2u);
}

// The nine values fill the nine fields of EveryHeldType, with a memo so that the .FPT gains a
// block before Empty.
TEST(DBaseFiles, EmptyKeepsHeadersOnly) {
    TempDir dir;
    const QString dataFile = dir.File("E.DBF");
    CreateWithRows(dataFile, EveryHeldType(TTableType::ttFoxPro),
                   {{TFieldValue::Text(QStringLiteral("x")),
                     {},
                     {},
                     {},
                     {},
                     {},
                     TFieldValue::Text(QStringLiteral("memo")),
                     {},
                     {}}});
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    table->Empty();
    table->Flush({});
    table.reset();
    // All that remains is the 32-byte header, nine descriptors, the terminator and the end-of-file
    // mark: 32 * 10 + 1 + 1 = 322.
    EXPECT_EQ(FileBytes(dataFile).size(), 32 * 10 + 1 + 1);
    EXPECT_EQ(FileBytes(dir.File("E.FPT")).size(), 512);
    // The memo file goes back to its bare header with 8 as the next free block.
    EXPECT_EQ(qFromBigEndian<quint32>(FileBytes(dir.File("E.FPT")).constData()), 8u);
}

// ----------------------------------------------------------------------------
// Structures the formats cannot hold.

struct TRefusalCase {
    const char* Name;
    TTableStructure Structure;
    TDBErrorCode Code;
};

class Refusal : public testing::TestWithParam<TRefusalCase> {};

// CheckStructure and CreateTable raise the same code, and the failed create must leave no file,
// hidden ones included.
TEST_P(Refusal, CheckStructureAndCreateTableRaise) {
    const TRefusalCase& refusal = GetParam();
    TempDir dir;
    EXPECT_EQ(EngineErrorOf([&] { DBaseDriver().CheckStructure(refusal.Structure); }).ErrorCode(),
              refusal.Code);
    EXPECT_EQ(
        EngineErrorOf([&] { DBaseDriver().CreateTable(dir.File("X.DBF"), refusal.Structure); }).ErrorCode(),
        refusal.Code);
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TTableStructure Strings(int size) {
    return Structure(TTableType::ttDBase, {Field("S", TFieldType::ftString, size)});
}

TTableStructure ManyFields(int count) {
    TTableStructure structure = Structure(TTableType::ttDBase, {});
    for (int i = 0; i < count; ++i)
        structure.Fields.push_back(Field(QStringLiteral("F%1").arg(i), TFieldType::ftBoolean));
    return structure;
}

TTableStructure WithIndex() {
    TTableStructure structure = Strings(5);
    structure.Indexes.push_back({QString(), {QStringLiteral("S")}, TIndexOption::ixPrimary});
    return structure;
}

TTableStructure WithPassword() {
    TTableStructure structure = Strings(5);
    structure.Password = QStringLiteral("secret");
    return structure;
}

INSTANTIATE_TEST_SUITE_P(
    Structures, Refusal,
    testing::Values(TRefusalCase{"StringOfNoCharacters", Strings(0), TDBErrorCode::InvalidFieldType},
                    TRefusalCase{"StringOf255", Strings(255), TDBErrorCode::InvalidFieldType},
                    TRefusalCase{"NoFields", ManyFields(0), TDBErrorCode::NotSupported},
                    TRefusalCase{"TooManyFields", ManyFields(256), TDBErrorCode::NotSupported},
                    TRefusalCase{"PrimaryIndex", WithIndex(), TDBErrorCode::NotSupported},
                    TRefusalCase{"Password", WithPassword(), TDBErrorCode::NotSupported}),
    CaseName());

// The widest string and the largest field count are the upper edges of the refused cases.
TEST(DBaseStructure, LongestStringAndMostFieldsAreAccepted) {
    TempDir dir;
    EXPECT_NO_THROW(DBaseDriver().CreateTable(dir.File("S.DBF"), Strings(254)));
    EXPECT_NO_THROW(DBaseDriver().CreateTable(dir.File("M.DBF"), ManyFields(255)));
    EXPECT_EQ(DBaseDriver().ReadStructure(dir.File("M.DBF"), {}).Fields.size(), 255u);
}

// Names are upper-cased when written. A letter with no capital in the table's code page stays as
// it is.
TEST(DBaseStructure, NamesAreWrittenInCapitals) {
    TempDir dir;
    DBaseDriver().CreateTable(
        dir.File("N.DBF"),
        Structure(TTableType::ttDBase, {Field(QString::fromUtf8("caf\u00e9_1"), TFieldType::ftString, 2),
                                        Field(QString::fromUtf8("\u00b5m"), TFieldType::ftString, 2)}));
    const TTableStructure read = DBaseDriver().ReadStructure(dir.File("N.DBF"), {});
    EXPECT_EQ(read.Fields[0].Name, QString::fromUtf8("CAF\u00c9_1"));
    EXPECT_EQ(read.Fields[1].Name, QString::fromUtf8("\u00b5M"))
        << "the micro sign has no capital in the code page";
}

// ----------------------------------------------------------------------------
// Files beside the table.

struct TIndexCase {
    const char* Name;
    // File created beside the table; an empty name creates none.
    const char* Companion;
    // When set, byte 28 of the .DBF header is made non-zero.
    bool Flag;
};

class ProductionIndex : public testing::TestWithParam<TIndexCase> {};

// A production index file in either case, or the flag in the header, makes both the structure and
// the open table read-only with the SIndexesReadOnly reason. Records can still be read, but every
// append, update, delete and empty raises TableReadOnly.
TEST_P(ProductionIndex, MakesTheTableReadOnly) {
    const TIndexCase& index = GetParam();
    TempDir dir;
    const QString dataFile = dir.File("I.DBF");
    CreateWithRows(dataFile, Strings(3), {{TFieldValue::Text(QStringLiteral("abc"))}});
    if (*index.Companion)
        WriteBytes(dir.File(index.Companion), "index");
    if (index.Flag) {
        QByteArray dbf = FileBytes(dataFile);
        dbf[28] = 1;
        WriteBytes(dataFile, dbf);
    }
    EXPECT_EQ(DBaseDriver().ReadStructure(dataFile, {}).ReadOnlyReason,
              QString::fromLatin1(SIndexesReadOnly));
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    EXPECT_EQ(table->Structure().ReadOnlyReason, QString::fromLatin1(SIndexesReadOnly));
    std::vector<TRecord> records = table->ReadRecords();
    ASSERT_EQ(records.size(), 1u);
    const EDBEngineError error = EngineErrorOf([&] { table->AppendRecord(records[0]); });
    EXPECT_EQ(error.ErrorCode(), TDBErrorCode::TableReadOnly);
    EXPECT_TRUE(error.Message().contains(QString::fromLatin1(SIndexesReadOnly)))
        << error.Message().toStdString();
    EXPECT_EQ(EngineErrorOf([&] { table->UpdateRecord(records[0]); }).ErrorCode(),
              TDBErrorCode::TableReadOnly);
    EXPECT_EQ(EngineErrorOf([&] { table->DeleteRecord(records[0]); }).ErrorCode(),
              TDBErrorCode::TableReadOnly);
    EXPECT_EQ(EngineErrorOf([&] { table->Empty(); }).ErrorCode(), TDBErrorCode::TableReadOnly);
}

INSTANTIATE_TEST_SUITE_P(Indexes, ProductionIndex,
                         testing::Values(TIndexCase{"MdxFile", "I.MDX", false},
                                         TIndexCase{"CdxFileInOtherCase", "i.cdx", false},
                                         TIndexCase{"HeaderFlag", "", true}),
                         CaseName());

// The memo extension follows the case of the data file's extension: ".dbf" gets ".dbt" and ".Dbf"
// gets ".FPT".
TEST(DBaseFamily, NewMemoFileTakesTheCaseOfTheDataFile) {
    TempDir dir;
    DBaseDriver().CreateTable(dir.File("lower.dbf"), EveryHeldType(TTableType::ttDBase));
    DBaseDriver().CreateTable(dir.File("Mixed.Dbf"), EveryHeldType(TTableType::ttFoxPro));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files, QDir::Name),
              QStringList({"Mixed.Dbf", "Mixed.FPT", "lower.dbf", "lower.dbt"}));
}

// Renamed to another case, the memo file must still be found and every value read back.
TEST(DBaseFamily, MemoFileIsFoundInAnyCase) {
    TempDir dir;
    const TRows rows = {{TFieldValue::Text(QStringLiteral("x")),
                         {},
                         {},
                         {},
                         {},
                         {},
                         TFieldValue::Text(QStringLiteral("memo")),
                         {},
                         {}}};
    CreateWithRows(dir.File("CARDS.DBF"), EveryHeldType(TTableType::ttDBase), rows);
    ASSERT_TRUE(QDir(dir.Path()).rename("CARDS.DBT", "Cards.dbt"));
    EXPECT_EQ(ValuesOf(ReadAll(dir.File("CARDS.DBF"))), rows);
}

// Reading a table whose memo file is gone raises NoSuchTable. The message explains the memo file
// and ends with its expected path.
TEST(DBaseFamily, MissingMemoFileIsNamed) {
    TempDir dir;
    DBaseDriver().CreateTable(dir.File("LOST.DBF"), EveryHeldType(TTableType::ttFoxPro));
    ASSERT_TRUE(QFile::remove(dir.File("LOST.FPT")));
    const EDBEngineError error = EngineErrorOf([&] { ReadAll(dir.File("LOST.DBF")); });
    EXPECT_EQ(error.ErrorCode(), TDBErrorCode::NoSuchTable);
    EXPECT_TRUE(
        error.Message().startsWith("The table's memo file is missing: the values of its memo, picture "
                                   "and other blob fields are kept in a .FPT file of the table's name "
                                   "beside it.\nTable: "))
        << error.Message().toStdString();
    EXPECT_TRUE(error.Message().endsWith("LOST.FPT")) << error.Message().toStdString();
}

// Creating over an existing table removes its old memo file and an index file in another case, so
// the last create leaves only the .DBF and the table is not read-only.
TEST(DBaseFamily, CreateTableRemovesCompanionsOfTheOldTable) {
    TempDir dir;
    DBaseDriver().CreateTable(dir.File("T.DBF"), EveryHeldType(TTableType::ttDBase));
    WriteBytes(dir.File("t.mdx"), "stale index");
    DBaseDriver().CreateTable(dir.File("T.DBF"), EveryHeldType(TTableType::ttFoxPro));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList({"T.DBF", "T.FPT"}));
    DBaseDriver().CreateTable(dir.File("T.DBF"), Strings(4));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList({"T.DBF"}));
    EXPECT_TRUE(DBaseDriver().ReadStructure(dir.File("T.DBF"), {}).ReadOnlyReason.isEmpty());
}

// The error is an OSError naming the .DBT path and the table's context. No file or folder may be
// left, which AllEntries checks by listing folders too.
TEST(DBaseFamily, CreateTableInAMissingFolderFailsCleanly) {
    TempDir dir;
    const EDBEngineError error = EngineErrorOf(
        [&] { DBaseDriver().CreateTable(dir.File("no/such/T.DBF"), EveryHeldType(TTableType::ttDBase)); });
    EXPECT_EQ(error.ErrorCode(), TDBErrorCode::OSError);
    EXPECT_EQ(error.EngineText(),
              "Cannot create file " + dir.File("no/such/T.DBT") + ": No such file or directory");
    EXPECT_EQ(error.Context(), TableContext(dir.File("no/such/T.DBF")));
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
