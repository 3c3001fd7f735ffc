/*
 * Tests DBaseDriver and its memo files against tables built byte by byte with HandMadeDbf and the
 * DBase3Memo, DBase4Memo and FoxProMemo builders, in the form other programs write them. Each test
 * writes files into a TempDir and reads them back through ReadStructure, Open or ReadAll. Many
 * also write through UpdateRecord or AppendRecord and then inspect raw bytes with FileBytes.
 * Parameterized suites pair a case struct with CaseName: field texts with their typed values,
 * language drivers with code pages, and damaged tables whose EDBEngineError, caught through
 * EngineErrorOf, must carry a given code and message text. Byte offsets assume a 32-byte header,
 * 32 bytes per field descriptor and one end-mark byte, then records that each start with a
 * one-byte deletion flag.
 */
#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/dbase/DbfLanguageDriver.h"
#include "platform/db/dbase/MemoFile.h"
#include "tests/platform/db/dbase/DbfTestSupport.h"
#include "tests/support/DamageRounds.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QtEndian>

// Tables as other programs write them, made byte by byte: the widths and letters
// they use, dBASE III memos, DOS code pages, and damaged files.

namespace {

// ----------------------------------------------------------------------------
// Field texts other programs write.

struct TForeignCase {
    const char* Name;
    // The column handed to HandMadeDbf: name, type letter, width and, where given, decimals.
    THandField Field;
    // The field's stored bytes; the test puts the blank deletion flag in front of them.
    QByteArray Text;
    TFieldType Type;
    // A default TFieldValue is the expected null, as in the Overflow, NumberOfNuls, Unknown,
    // OtherLetter and ZeroDate cases.
    TFieldValue Value;
};

class ForeignField : public testing::TestWithParam<TForeignCase> {};

TEST_P(ForeignField, ReadsAsItsTypeAndValue) {
    const TForeignCase& sample = GetParam();
    TempDir dir;
    const QString dataFile = dir.WriteFile("F.DBF", HandMadeDbf(0x03, {sample.Field}, {" " + sample.Text}));
    const TTableStructure structure = DBaseDriver().ReadStructure(dataFile, {});
    ASSERT_EQ(structure.Fields.size(), 1u);
    // Types are compared through FieldTypeName, so a mismatch prints as two type names.
    EXPECT_EQ(FieldTypeName(structure.Fields[0].DataType), FieldTypeName(sample.Type));
    const std::vector<TRecord> records = ReadAll(dataFile);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Values[0], sample.Value);
}

TFieldValue Int(int64_t value) {
    return TFieldValue::Integer(value);
}

TFieldValue Real(double value) {
    return TFieldValue::Float(value);
}

// Without decimals, width alone picks the numeric type: up to 4 is Smallint, 5 to 9 Integer, 10
// and more Float; decimals make the column Float. A whole-number column still reads "12.0" as 12
// and "+7" as 7, while asterisks or NULs read as null. Text drops NUL padding and trailing blanks
// but keeps leading ones. Logical fields read t, Y and y as true and N and f as false, and read ?
// or X as null. A date of zeros is null.
INSTANTIATE_TEST_SUITE_P(
    Widths, ForeignField,
    testing::Values(
        TForeignCase{"N4IsSmallint", {"N", 'N', 4}, "9999", TFieldType::ftSmallint, Int(9999)},
        TForeignCase{"N5IsInteger", {"N", 'N', 5}, "90210", TFieldType::ftInteger, Int(90210)},
        TForeignCase{"N6IsInteger", {"N", 'N', 6}, " 99999", TFieldType::ftInteger, Int(99999)},
        TForeignCase{"N9IsInteger", {"N", 'N', 9}, "999999999", TFieldType::ftInteger, Int(999999999)},
        TForeignCase{"N10IsFloat", {"N", 'N', 10}, "9999999999", TFieldType::ftFloat, Real(9999999999.0)},
        TForeignCase{"N11IsFloat", {"N", 'N', 11}, "-2147483649", TFieldType::ftFloat, Real(-2147483649.0)},
        TForeignCase{
            "N15IsFloat", {"N", 'N', 15}, "123456789012345", TFieldType::ftFloat, Real(123456789012345.0)},
        TForeignCase{"N8With2Decimals", {"N", 'N', 8, 2}, "   -1.50", TFieldType::ftFloat, Real(-1.5)},
        TForeignCase{"F10With3Decimals", {"F", 'F', 10, 3}, "     2.125", TFieldType::ftFloat, Real(2.125)},
        TForeignCase{"IntegerWithPoint", {"N", 'N', 6}, "  12.0", TFieldType::ftInteger, Int(12)},
        TForeignCase{"PlusSign", {"N", 'N', 6}, "    +7", TFieldType::ftInteger, Int(7)},
        TForeignCase{"Overflow", {"N", 'N', 6}, "******", TFieldType::ftInteger, TFieldValue()},
        TForeignCase{
            "NumberOfNuls", {"N", 'N', 3}, QByteArray(3, '\0'), TFieldType::ftSmallint, TFieldValue()},
        TForeignCase{
            "ExponentForm", {"F", 'F', 20, 8}, Padded("1.5E+3", 20, true), TFieldType::ftFloat, Real(1500)},
        TForeignCase{"StringWithNulPadding",
                     {"S", 'C', 5},
                     QByteArray("ab\0\0\0", 5),
                     TFieldType::ftString,
                     TFieldValue::Text(QStringLiteral("ab"))},
        TForeignCase{"LeadingBlanksKept",
                     {"S", 'C', 5},
                     "  ab ",
                     TFieldType::ftString,
                     TFieldValue::Text(QStringLiteral("  ab"))},
        TForeignCase{"LowerT", {"L", 'L', 1}, "t", TFieldType::ftBoolean, TFieldValue::Boolean(true)},
        TForeignCase{"Yes", {"L", 'L', 1}, "Y", TFieldType::ftBoolean, TFieldValue::Boolean(true)},
        TForeignCase{"LowerY", {"L", 'L', 1}, "y", TFieldType::ftBoolean, TFieldValue::Boolean(true)},
        TForeignCase{"No", {"L", 'L', 1}, "N", TFieldType::ftBoolean, TFieldValue::Boolean(false)},
        TForeignCase{"LowerF", {"L", 'L', 1}, "f", TFieldType::ftBoolean, TFieldValue::Boolean(false)},
        TForeignCase{"Unknown", {"L", 'L', 1}, "?", TFieldType::ftBoolean, TFieldValue()},
        TForeignCase{"OtherLetter", {"L", 'L', 1}, "X", TFieldType::ftBoolean, TFieldValue()},
        TForeignCase{"ZeroDate", {"D", 'D', 8}, "00000000", TFieldType::ftDate, TFieldValue()},
        TForeignCase{"LeapDay", {"D", 'D', 8}, "20000229", TFieldType::ftDate, TFieldValue::Date(730179)}),
    CaseName());

// The width-4 column holds 9999, so the record written back unchanged is taken; 99999 needs five
// digits and raises EDatabaseError.
TEST(ForeignTables, WritingBackAValueItsTypeCannotHoldRaises) {
    TempDir dir;
    const QString dataFile = dir.WriteFile("F.DBF", HandMadeDbf(0x03, {{"N", 'N', 4}}, {" 9999"}));
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord record = table->ReadRecords().at(0);
    EXPECT_NO_THROW(table->UpdateRecord(record));
    record.Values[0] = Int(99999);
    EXPECT_THROW(table->UpdateRecord(record), EDatabaseError);
}

// A fixed-point column takes a number only with its decimals in its width; an
// exponent or fewer digits would read back as another number.
TEST(ForeignTables, NumbersTooWideForAFixedPointColumnRaiseTheRangeError) {
    TempDir dir;
    // One record: the deletion flag, then "1.50" right-aligned in 10 places; with 2 decimals and
    // the point, at most 7 places remain before the point, sign included.
    const QString dataFile = dir.WriteFile("F.DBF", HandMadeDbf(0x03, {{"N", 'N', 10, 2}}, {"       1.50"}));
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord record = table->ReadRecords().at(0);
    // Each needs more room: 12345678.905 and 99999999.995 have eight digits before the point,
    // -1234567.5 becomes "-1234567.50" of eleven places, and 1e300 could only be written with an
    // exponent.
    for (const double number : {12345678.905, 99999999.995, -1234567.5, 1e300}) {
        SCOPED_TRACE(number);
        record.Values[0] = Real(number);
        try {
            table->UpdateRecord(record);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& error) {
            EXPECT_TRUE(error.Message().contains("is not a valid value for field 'N'"))
                << error.Message().toStdString();
        }
    }
    // The widest values that fit: "9999999.99" and "-999999.99" each take exactly ten places and
    // read back equal.
    for (const double number : {9999999.99, -999999.99}) {
        record.Values[0] = Real(number);
        table->UpdateRecord(record);
        EXPECT_EQ(table->ReadRecords().at(0).Values[0], Real(number));
    }
}

// Whole numbers of every width a column has are written digit for digit, also
// where a double would round them; a value the record keeps unchanged keeps its
// text when another field is written.
TEST(ForeignTables, WideWholeNumbersKeepTheirDigits) {
    TempDir dir;
    // Nineteen digits fill N exactly, followed by the single letter of S.
    const QString dataFile =
        dir.WriteFile("W.DBF", HandMadeDbf(0x03, {{"N", 'N', 19}, {"S", 'C', 1}}, {" 1234567890123456789a"}));
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord record = table->ReadRecords().at(0);
    // A column of width 19 reads as a Float, and a double cannot hold all nineteen digits exactly,
    // yet the stored text is what must survive.
    EXPECT_EQ(record.Values[0], Real(1234567890123456789.0));
    record.Values[1] = TFieldValue::Text(QStringLiteral("b"));
    table->UpdateRecord(record);
    // Offset 98 is the first record's first field: 32-byte header, two 32-byte descriptors, the
    // end mark and the deletion flag. Writing only S leaves N's original digits rather than the
    // double's rounding.
    EXPECT_EQ(FileBytes(dataFile).mid(32 * 3 + 1 + 1, 20), "1234567890123456789b");
    // A negative whole number of nineteen places, sign included, which must be written digit for
    // digit.
    record.Values[0] = Int(-987654321098765432);
    table->UpdateRecord(record);
    EXPECT_EQ(FileBytes(dataFile).mid(32 * 3 + 1 + 1, 19), "-987654321098765432");
}

TEST(ForeignTables, DeletedRecordsOfOtherProgramsAreHidden) {
    TempDir dir;
    // The leading byte of each record is its deletion flag, and "*" marks b as deleted.
    const QString dataFile = dir.WriteFile("F.DBF", HandMadeDbf(0x03, {{"S", 'C', 1}}, {" a", "*b", " c"}));
    const std::vector<TRecord> records = ReadAll(dataFile);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Values[0], TFieldValue::Text(QStringLiteral("c")));
    // Place counts records in the file from 1, deleted ones included, so c keeps place 3 although
    // it is the second record returned.
    EXPECT_EQ(records[1].Place, 3u);
}

// ----------------------------------------------------------------------------
// Memo files of other programs.

TEST(ForeignTables, DBase3MemosReadAndWritten) {
    TempDir dir;
    const std::vector<QByteArray> texts = {"First memo", QByteArray(600, 'x'), "Third"};
    const std::vector<int> blocks = MemoBlocks(texts, 512, 2, 1);
    std::vector<QByteArray> records;
    // Each memo field holds the block number MemoBlocks gives for its text, right-aligned in ten
    // places.
    for (int block : blocks)
        records.push_back(" " + Padded(QByteArray::number(block), 10, true));
    // A fourth record with a blank memo field, which reads as null.
    records.push_back(" " + QByteArray(10, ' '));
    const QString dataFile = dir.WriteFile("OLD.DBF", HandMadeDbf(0x83, {{"NOTES", 'M', 10}}, records));
    // The last text runs to the end of the file without its end mark.
    QByteArray memo = DBase3Memo(texts);
    // Five is the length of "Third", so the file stops right after its last letter.
    memo.truncate(blocks[2] * 512 + 5);
    dir.WriteFile("OLD.DBT", memo);

    EXPECT_EQ(DBaseDriver().ReadStructure(dataFile, {}).Type, TTableType::ttDBase);
    TRows expected;
    for (const QByteArray& text : texts)
        expected.push_back({TFieldValue::Text(QString::fromLatin1(text))});
    expected.push_back({TFieldValue()});
    EXPECT_EQ(ValuesOf(ReadAll(dataFile)), expected);

    // A new value goes at the end the way dBASE III writes it.
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord record{0, 0, {TFieldValue::Text(QStringLiteral("Added"))}};
    table->AppendRecord(record);
    table->Flush({});
    table.reset();
    const QByteArray written = FileBytes(dir.File("OLD.DBT"));
    // "Third" fits in its block, so the appended value starts one block after it and ends with the
    // two end-mark bytes.
    EXPECT_EQ(written.mid(blocks[2] * 512 + 512, 7), "Added\x1A\x1A");
    // The first four bytes, little-endian, hold the next free block: the one after "Added", which
    // is two past the block of "Third".
    EXPECT_EQ(qFromLittleEndian<quint32>(written.constData()), quint32(blocks[2] + 2));
    expected.push_back({TFieldValue::Text(QStringLiteral("Added"))});
    EXPECT_EQ(ValuesOf(ReadAll(dataFile)), expected);
}

TEST(ForeignTables, DBase4MemoWithoutValueMarkReadsAsText) {
    TempDir dir;
    // One builder-made value at block 1 holds bytes that include a NUL. Block 2 is added by hand
    // as bare text with end marks, 12 bytes plus 500 NULs making one 512-byte block, without the
    // header the builder gives its values.
    QByteArray memo = DBase4Memo({QByteArray("binary\x00value", 12)});
    memo += QByteArray("plain text\x1A\x1A") + QByteArray(500, '\0');
    dir.WriteFile("M.DBT", memo);
    const QString dataFile =
        dir.WriteFile("M.DBF", HandMadeDbf(0x8B, {{"B", 'B', 10}, {"M", 'M', 10}},
                                           {" " + Padded("1", 10, true) + Padded("2", 10, true)}));
    // B reads the builder's value as bytes, and M reads the unmarked block as text up to its end
    // marks.
    EXPECT_EQ(ValuesOf(ReadAll(dataFile)), TRows({{TFieldValue::Bytes(QByteArray("binary\x00value", 12)),
                                                   TFieldValue::Text(QStringLiteral("plain text"))}}));
}

TEST(ForeignTables, FoxProMemoWithOtherBlockSize) {
    TempDir dir;
    const std::vector<QByteArray> values = {"one", QByteArray(300, 'y')};
    // Uses a 32-byte block size, so the 300-byte value spans several blocks.
    dir.WriteFile("X.FPT", FoxProMemo(values, 32));
    const std::vector<int> blocks = MemoBlocks(values, 32, 8, 16);
    const QString dataFile =
        dir.WriteFile("X.DBF", HandMadeDbf(0xF5, {{"M", 'M', 10}, {"P", 'P', 10}},
                                           {" " + Padded(QByteArray::number(blocks[0]), 10, true) +
                                            Padded(QByteArray::number(blocks[1]), 10, true)}));
    const TTableStructure structure = DBaseDriver().ReadStructure(dataFile, {});
    EXPECT_EQ(structure.Type, TTableType::ttFoxPro);
    // The P column reads as a graphic field, and its value comes back as raw bytes.
    EXPECT_EQ(structure.Fields[1].DataType, TFieldType::ftGraphic);
    EXPECT_EQ(ValuesOf(ReadAll(dataFile)),
              TRows({{TFieldValue::Text(QStringLiteral("one")), TFieldValue::Bytes(values[1])}}));
}

// A next free block far past the end (a damaged header) must not put a value
// there: it goes to the end of the file, and the header is put right.
TEST(ForeignTables, MemoValuesGoToTheEndOfTheFileWhateverTheHeaderSays) {
    struct TMemoFamily {
        uint8_t Version;
        const char* MemoName;
        QByteArray Memo;
        bool BigEndian;
    };
    // One little-endian dBASE IV family and one big-endian FoxPro family, each holding one memo
    // value.
    const TMemoFamily families[] = {{0x8B, "D.DBT", DBase4Memo({"first"}), false},
                                    {0xF5, "D.FPT", FoxProMemo({"first"}), true}};
    for (const TMemoFamily& family : families) {
        SCOPED_TRACE(family.MemoName);
        TempDir dir;
        // The record's memo points to where each builder put its first value: block 8 for FoxPro,
        // as in MakeTable below, and block 1 for dBASE IV.
        const int firstBlock = family.BigEndian ? 8 : 1;
        QByteArray memo = family.Memo;
        // The first four bytes hold the next free block in the family's byte order, and 0xFFFFFF00
        // puts it far past the file's end.
        if (family.BigEndian)
            qToBigEndian<quint32>(0xFFFFFF00, memo.data());
        else
            qToLittleEndian<quint32>(0xFFFFFF00, memo.data());
        dir.WriteFile(family.MemoName, memo);
        const QString dataFile =
            dir.WriteFile("D.DBF", HandMadeDbf(family.Version, {{"M", 'M', 10}},
                                               {" " + Padded(QByteArray::number(firstBlock), 10, true)}));
        auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
        TRecord record = table->ReadRecords().at(0);
        record.Values[0] = TFieldValue::Text(QStringLiteral("changed"));
        table->UpdateRecord(record);
        table->Flush({});
        table.reset();

        const QByteArray written = FileBytes(dir.File(family.MemoName));
        const int blockSize = family.BigEndian ? 64 : 512;
        // "changed" fits in one block, so the file grows by exactly one block: 64 bytes for this
        // FoxPro memo, 512 for the dBASE one.
        EXPECT_EQ(written.size(), memo.size() + blockSize);
        const quint32 nextFree = family.BigEndian ? qFromBigEndian<quint32>(written.constData())
                                                  : qFromLittleEndian<quint32>(written.constData());
        // The header now names the block just past the new end, which is the file size divided by
        // the block size.
        EXPECT_EQ(nextFree, quint32(written.size() / blockSize));
        EXPECT_EQ(ValuesOf(ReadAll(dataFile)), TRows({{TFieldValue::Text(QStringLiteral("changed"))}}));
    }
}

// A text without its end mark runs to the end of the file; in a file as large as
// a damaged header once made them, it stops at the largest value and fails.
TEST(ForeignTables, MemoTextsWithoutEndStopAtTheLargestValue) {
    TempDir dir;
    // Keeps the 512-byte header block and the five letters of "first", dropping its end mark.
    const QString memoFile = dir.WriteFile("T.DBT", DBase3Memo({"first"}).left(512 + 5));
    const QString dataFile =
        dir.WriteFile("T.DBF", HandMadeDbf(0x83, {{"M", 'M', 10}}, {" " + Padded("1", 10, true)}));
    EXPECT_EQ(ValuesOf(ReadAll(dataFile)), TRows({{TFieldValue::Text(QStringLiteral("first"))}}));
    // Extending the file with zeros to twice MaxValueSize leaves a text with no end within
    // MaxValueSize, so the read stops there and fails as CorruptFile naming field M.
    ASSERT_EQ(::truncate(QFile::encodeName(memoFile).constData(), 2 * TMemoFile::MaxValueSize), 0);
    const EDBEngineError error = EngineErrorOf([&] { ReadAll(dataFile); });
    EXPECT_EQ(error.ErrorCode(), TDBErrorCode::CorruptFile);
    EXPECT_TRUE(error.Message().contains("Field: M")) << error.Message().toStdString();
}

// ----------------------------------------------------------------------------
// Code pages.

TEST(ForeignTables, DosCodePagesAreConverted) {
    TempDir dir;
    // "é" is 0x82 in both 437 and 850; "Ø" only exists in 850 (0x9D).
    const QString file437 = dir.WriteFile("P437.DBF", HandMadeDbf(0x03, {{"S", 'C', 4}}, {" caf\x82"}, 0x01));
    const QString file850 = dir.WriteFile("P850.DBF", HandMadeDbf(0x03, {{"S", 'C', 2}}, {" \x9D "}, 0x02));
    EXPECT_EQ(DBaseDriver().ReadStructure(file437, {}).CodePage, 437);
    EXPECT_EQ(ReadAll(file437).at(0).Values[0], TFieldValue::Text(QStringLiteral("caf\u00e9")));
    EXPECT_EQ(ReadAll(file850).at(0).Values[0], TFieldValue::Text(QStringLiteral("\u00d8")));

    auto table = DBaseDriver().Open(file437, TOpenMode::omReadWrite, {});
    TRecord record{0, 0, {TFieldValue::Text(QStringLiteral("\u00e9t\u00e9"))}};
    table->AppendRecord(record);
    table.reset();
    // Offset 70 is the second record: 65 bytes of header with one descriptor, plus the first
    // 5-byte record. Its deletion flag is followed by "été" in page 437, padded to four places.
    EXPECT_EQ(FileBytes(file437).mid(32 * 2 + 1 + 5, 5), QByteArray(" \x82t\x82 "));
}

struct TCodePageCase {
    const char* Name;
    uint8_t LanguageDriver;
    int CodePage;
    // A text as stored, and its letters.
    QByteArray Stored;
    QString Read;
};

class ForeignCodePage : public testing::TestWithParam<TCodePageCase> {};

// Text is read in the page the language driver names, letter for letter, and
// written back in it; a value left unchanged keeps its bytes.
TEST_P(ForeignCodePage, IsReadAndWrittenInIt) {
    const TCodePageCase& sample = GetParam();
    TempDir dir;
    const QString dataFile =
        dir.WriteFile("P.DBF", HandMadeDbf(0x03, {{"S", 'C', 6}, {"L", 'L', 1}},
                                           {" " + Padded(sample.Stored, 6) + "F"}, sample.LanguageDriver));
    // The case's language driver byte alone decides the page reported.
    EXPECT_EQ(DBaseDriver().ReadStructure(dataFile, {}).CodePage, sample.CodePage);
    auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord record = table->ReadRecords().at(0);
    EXPECT_EQ(record.Values[0], TFieldValue::Text(sample.Read));

    // Only the logical field changes, so the text's original bytes must be kept.
    record.Values[1] = TFieldValue::Boolean(true);
    table->UpdateRecord(record);
    // Offset 98 is the header with two descriptors plus the deletion flag; the seven bytes are S's
    // six and L's one, which is now "T".
    EXPECT_EQ(FileBytes(dataFile).mid(32 * 3 + 1 + 1, 7), Padded(sample.Stored, 6) + "T");

    // The same letters written anew, in a record of their own.
    TRecord added{0, 0, {TFieldValue::Text(sample.Read), TFieldValue::Boolean(false)}};
    table->AppendRecord(added);
    // Adding 8 skips the first record's flag, six bytes of S and one of L, and adding 1 skips the
    // second record's flag; the new text must encode to the same bytes as the stored one.
    EXPECT_EQ(FileBytes(dataFile).mid(32 * 3 + 1 + 8 + 1, 6), Padded(sample.Stored, 6));
    EXPECT_EQ(table->ReadRecords().at(1).Values[0], TFieldValue::Text(sample.Read));
}

// With driver byte 0 the page comes from the text, and a lone 0xE9 is not valid UTF-8, so
// NoDriverGiven reads as Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Pages, ForeignCodePage,
    testing::Values(
        // "é" is 0x82 in both 437 and 850; "Ø" only exists in 850 (0x9D).
        TCodePageCase{"Dos437", 0x01, 437, "caf\x82", QStringLiteral("caf\u00e9")},
        TCodePageCase{"Dos850", 0x02, 850, "\x9D", QStringLiteral("\u00d8")},
        // ó ä ł
        TCodePageCase{"Dos852", 0x64, 852, "\xA2\x84\x88", QStringLiteral("\u00f3\u00e4\u0142")},
        // ó ł d ź
        TCodePageCase{"Dos852Polish", 0x23, 852,
                      "\xA2\x88"
                      "d\xAB",
                      QStringLiteral("\u00f3\u0142d\u017a")},
        // Ж о р а
        TCodePageCase{"Dos866", 0x26, 866, "\x86\xAE\xE0\xA0", QStringLiteral("\u0416\u043e\u0440\u0430")},
        // € « А »
        TCodePageCase{"Windows1251", 0xC9, 1251, "\x88\xAB\xC0\xBB",
                      QStringLiteral("\u20ac\u00ab\u0410\u00bb")},
        TCodePageCase{"Windows1250", 0xC8, 1250, "\x9A\xB3", QStringLiteral("\u0161\u0142")},
        TCodePageCase{"Windows1252", 0x57, 1252, "\x80\x81", QStringLiteral("\u20ac\u0081")},
        TCodePageCase{"NoDriverGiven", 0x00, 1252, "\xE9", QStringLiteral("\u00e9")}),
    CaseName());

TEST(ForeignTables, LanguageDriversWithoutACodePageAreRefused) {
    TempDir dir;
    // Bytes 5 and 255 name no code page, and 0x68 names page 895, one of the pages that is
    // refused; each message names the driver or the page, and the file.
    const std::pair<uint8_t, const char*> drivers[] = {
        {0x05, "language driver 5,"}, {0xFF, "language driver 255,"}, {0x68, "code page 895,"}};
    for (const auto& [driver, says] : drivers) {
        SCOPED_TRACE(int(driver));
        const QString dataFile = dir.WriteFile("U.DBF", HandMadeDbf(0x03, {{"S", 'C', 1}}, {" a"}, driver));
        // Reading the structure and reading the records must both refuse the table.
        for (const auto& action : std::vector<std::function<void()>>{
                 [&] { DBaseDriver().ReadStructure(dataFile, {}); }, [&] { ReadAll(dataFile); }}) {
            const EDBEngineError error = EngineErrorOf(action);
            EXPECT_EQ(error.ErrorCode(), TDBErrorCode::NotSupported);
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(says))) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains("U.DBF")) << error.Message().toStdString();
        }
    }
}

// Every code page a language driver names is converted, but for the three the
// system's iconv lacks (Kamenicky, Mazovia, Macintosh Greek), which are refused.
TEST(ForeignTables, EveryLanguageDriverNamesAConvertedCodePage) {
    for (int driver = 0; driver < 256; ++driver) {
        // Every driver byte from 0 to 255 is mapped. 0 names no page, 1252 is left out, and 895,
        // 620 and 10006 are the three refused pages.
        const int codePage = DbfCodePageOf(uint8_t(driver));
        if (codePage == 0 || codePage == 1252 || codePage == 895 || codePage == 620 || codePage == 10006)
            continue;
        EXPECT_TRUE(IsConvertedCodePage(codePage)) << driver << " " << codePage;
        // ASCII text must pass unchanged in both directions in each page.
        EXPECT_EQ(TextFromCodePage("plain", codePage), QStringLiteral("plain")) << codePage;
        EXPECT_EQ(TextToCodePage(QStringLiteral("plain"), codePage), "plain") << codePage;
    }
}

// ----------------------------------------------------------------------------
// Tables this driver does not open.

TEST(ForeignTables, OtherVersionsAreUnknownTableTypes) {
    TempDir dir;
    // Version bytes this driver does not take must fail as UnknownTableType rather than as a
    // damaged file.
    for (const uint8_t version : {0x00, 0x02, 0x04, 0x30, 0x31, 0x43, 0x7B, 0x8C, 0xFB}) {
        const QString dataFile = dir.WriteFile("V.DBF", HandMadeDbf(version, {{"S", 'C', 1}}, {}));
        EXPECT_EQ(EngineErrorOf([&] { ReadAll(dataFile); }).ErrorCode(), TDBErrorCode::UnknownTableType)
            << int(version);
    }
}

TEST(ForeignTables, EncryptedTablesAreNotOpened) {
    TempDir dir;
    QByteArray dbf = HandMadeDbf(0x03, {{"S", 'C', 1}}, {" a"});
    // Byte 15 of the header set to 1 marks the table as encrypted, which must be refused as
    // NotSupported.
    dbf[15] = 1;
    const QString dataFile = dir.WriteFile("E.DBF", dbf);
    EXPECT_EQ(EngineErrorOf([&] { ReadAll(dataFile); }).ErrorCode(), TDBErrorCode::NotSupported);
}

TEST(ForeignTables, ToleratedLayouts) {
    TempDir dir;
    QByteArray withoutEnd = HandMadeDbf(0x03, {{"S", 'C', 1}}, {" a"});
    // Drops the file's last byte, the end mark after the records.
    withoutEnd.chop(1);
    QByteArray withTrailingBytes = HandMadeDbf(0x03, {{"S", 'C', 1}}, {" a"}) + "garbage";
    // A header with room for a Visual FoxPro database link after the descriptors.
    QByteArray withBacklink = HandMadeDbf(0x03, {{"S", 'C', 1}}, {});
    withBacklink.chop(1);
    // Drops the end mark, then appends 263 NULs after the descriptors' end mark, and one record
    // followed by its own end mark.
    withBacklink += QByteArray(263, '\0') + " a\x1A";
    // The header size becomes 32 + 32 + 1 + 263 = 328, so the record starts after the padding; the
    // record count at offset 4 becomes 1.
    qToLittleEndian<quint16>(quint16(32 + 32 + 1 + 263), withBacklink.data() + 8);
    qToLittleEndian<quint32>(1, withBacklink.data() + 4);
    for (const QByteArray& bytes : {withoutEnd, withTrailingBytes, withBacklink}) {
        const QString dataFile = dir.WriteFile("T.DBF", bytes);
        EXPECT_EQ(ValuesOf(ReadAll(dataFile)), TRows({{TFieldValue::Text(QStringLiteral("a"))}}));
    }
}

// ----------------------------------------------------------------------------
// Damaged files.

struct TDamageCase {
    const char* Name;
    // Changes the table or memo bytes in place, after they have been read once undamaged.
    std::function<void(QByteArray& dbf, QByteArray& memo)> Damage;
    TDBErrorCode Code;
    // A text the message holds (the field, the record, the file).
    const char* Says;
};

class DamagedTable : public testing::TestWithParam<TDamageCase> {};

// A FoxPro table of a number, a date and a memo: two records of 24 bytes after a
// header of 129 bytes, the memos at blocks 8 and 9.
void MakeTable(QByteArray& dbf, QByteArray& memo) {
    // Each row is 24 bytes: the flag, five bytes of NUM, eight of DAY and ten of NOTES.
    memo = FoxProMemo({"first", "second"});
    dbf = HandMadeDbf(0xF5, {{"NUM", 'N', 5}, {"DAY", 'D', 8}, {"NOTES", 'M', 10}},
                      {"     1" + QByteArray("19960504") + Padded("8", 10, true),
                       "    22" + QByteArray("20000101") + Padded("9", 10, true)});
}

TEST_P(DamagedTable, RaisesTheClearError) {
    const TDamageCase& damage = GetParam();
    TempDir dir;
    QByteArray dbf, memo;
    MakeTable(dbf, memo);
    dir.WriteFile("T.FPT", memo);
    // The undamaged files must read two records, so any failure comes from the damage alone.
    ASSERT_EQ(ReadAll(dir.WriteFile("T.DBF", dbf)).size(), 2u);
    damage.Damage(dbf, memo);
    dir.WriteFile("T.DBF", dbf);
    dir.WriteFile("T.FPT", memo);
    const EDBEngineError error = EngineErrorOf([&] { ReadAll(dir.File("T.DBF")); });
    EXPECT_EQ(int(error.ErrorCode()), int(damage.Code)) << error.Message().toStdString();
    EXPECT_TRUE(error.Message().contains(QString::fromLatin1(damage.Says))) << error.Message().toStdString();
}

// Offset of the first record, 129: the header, three descriptors and the end mark.
constexpr int Records = 32 * 4 + 1;
// Offset of the second record, 153; within a record NUM starts at +1, DAY at +6 and NOTES at +14.
constexpr int SecondRecord = Records + 24;

void SetHeaderSize(QByteArray& dbf, int size) {
    // The header size is a little-endian 16-bit value at offset 8.
    qToLittleEndian<quint16>(quint16(size), dbf.data() + 8);
}

// The header holds the record count at offset 4, the header size at 8 and the record size at 10;
// descriptor k starts at 32k, with its type letter at +11, width at +16 and decimals at +17.
// Renaming DAY to "num" collides with NUM regardless of case. MemoBlockInTheHeader points below
// block 8, into the memo header. MemoLengthPastTheEnd sets the big-endian length at +4 of block 9,
// and the block size sits at offset 6.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedTable,
    testing::Values(
        TDamageCase{"FileShorterThanAHeader", [](QByteArray& dbf, QByteArray&) { dbf.truncate(20); },
                    TDBErrorCode::CorruptHeader, "T.DBF"},
        TDamageCase{"HeaderSizeLeavingTheRecordsNoRoom",
                    [](QByteArray& dbf, QByteArray&) { SetHeaderSize(dbf, Records + 30); },
                    TDBErrorCode::CorruptFile, "T.DBF"},
        TDamageCase{"HeaderSizeOneLess",
                    [](QByteArray& dbf, QByteArray&) { SetHeaderSize(dbf, Records - 1); },
                    TDBErrorCode::CorruptHeader, "T.DBF"},
        TDamageCase{"HeaderSizeBeyondTheFile",
                    [](QByteArray& dbf, QByteArray&) { SetHeaderSize(dbf, 60000); },
                    TDBErrorCode::CorruptHeader, "T.DBF"},
        TDamageCase{"HeaderSizeTooSmall", [](QByteArray& dbf, QByteArray&) { SetHeaderSize(dbf, 10); },
                    TDBErrorCode::CorruptHeader, "T.DBF"},
        TDamageCase{"NoDescriptorEnd", [](QByteArray& dbf, QByteArray&) { dbf[Records - 1] = 'X'; },
                    TDBErrorCode::CorruptHeader, "T.DBF"},
        TDamageCase{"RecordSizeLie",
                    [](QByteArray& dbf, QByteArray&) { qToLittleEndian<quint16>(25, dbf.data() + 10); },
                    TDBErrorCode::CorruptHeader, "T.DBF"},
        TDamageCase{"RecordCountBeyondTheFile",
                    [](QByteArray& dbf, QByteArray&) { qToLittleEndian<quint32>(3, dbf.data() + 4); },
                    TDBErrorCode::CorruptFile, "T.DBF"},
        TDamageCase{
            "HugeRecordCount",
            [](QByteArray& dbf, QByteArray&) { qToLittleEndian<quint32>(0xFFFFFFFF, dbf.data() + 4); },
            TDBErrorCode::CorruptFile, "T.DBF"},
        TDamageCase{"UnknownLetter", [](QByteArray& dbf, QByteArray&) { dbf[32 + 11] = 'X'; },
                    TDBErrorCode::InvalidFieldType, "Field: NUM"},
        TDamageCase{"DateOfSevenBytes", [](QByteArray& dbf, QByteArray&) { dbf[64 + 16] = 7; },
                    TDBErrorCode::CorruptHeader, "Field: DAY"},
        TDamageCase{"DecimalsFillingTheWidth", [](QByteArray& dbf, QByteArray&) { dbf[32 + 17] = 4; },
                    TDBErrorCode::CorruptHeader, "Field: NUM"},
        TDamageCase{"WidthZero", [](QByteArray& dbf, QByteArray&) { dbf[32 + 16] = 0; },
                    TDBErrorCode::CorruptHeader, "Field: NUM"},
        TDamageCase{"EmptyName", [](QByteArray& dbf, QByteArray&) { dbf[32] = 0; },
                    TDBErrorCode::CorruptHeader, "T.DBF"},
        TDamageCase{"SameNameTwice", [](QByteArray& dbf, QByteArray&) { dbf.replace(64, 3, "num"); },
                    TDBErrorCode::NameNotUnique, "Field: num"},
        TDamageCase{"MemoFieldWithoutMemoFile", [](QByteArray& dbf, QByteArray&) { dbf[0] = 0x03; },
                    TDBErrorCode::CorruptHeader, "Field: NOTES"},
        TDamageCase{"GarbageNumber", [](QByteArray& dbf, QByteArray&) { dbf[SecondRecord + 1] = 'x'; },
                    TDBErrorCode::CorruptFile, "Field: NUM\nRecord: 2"},
        TDamageCase{"InvalidDate",
                    [](QByteArray& dbf, QByteArray&) { dbf.replace(SecondRecord + 6, 8, "20001341"); },
                    TDBErrorCode::CorruptFile, "Field: DAY\nRecord: 2"},
        TDamageCase{"MemoBlockNotANumber", [](QByteArray& dbf, QByteArray&) { dbf[SecondRecord + 20] = 'z'; },
                    TDBErrorCode::CorruptFile, "Field: NOTES\nRecord: 2"},
        TDamageCase{"MemoBlockPastTheEnd",
                    [](QByteArray& dbf, QByteArray&) { dbf.replace(SecondRecord + 14, 10, "9999999999"); },
                    TDBErrorCode::CorruptFile, "Field: NOTES\nRecord: 2"},
        TDamageCase{
            "MemoBlockInTheHeader",
            [](QByteArray& dbf, QByteArray&) { dbf.replace(SecondRecord + 14, 10, Padded("3", 10, true)); },
            TDBErrorCode::CorruptFile, "Field: NOTES"},
        TDamageCase{
            "MemoLengthPastTheEnd",
            [](QByteArray&, QByteArray& memo) { qToBigEndian<quint32>(1000, memo.data() + 9 * 64 + 4); },
            TDBErrorCode::CorruptFile, "Field: NOTES\nRecord: 2"},
        TDamageCase{"MemoBlockSizeZero",
                    [](QByteArray&, QByteArray& memo) { qToBigEndian<quint16>(0, memo.data() + 6); },
                    TDBErrorCode::CorruptHeader, "T.FPT"},
        TDamageCase{"MemoFileShorterThanItsHeader", [](QByteArray&, QByteArray& memo) { memo.truncate(100); },
                    TDBErrorCode::CorruptHeader, "T.FPT"}),
    CaseName());

struct TDbtDamageCase {
    const char* Name;
    // Written as the length field of the memo value.
    uint32_t Length;
};

class DamagedDbt : public testing::TestWithParam<TDbtDamageCase> {};

TEST_P(DamagedDbt, LengthThatLiesRaises) {
    TempDir dir;
    QByteArray memo = DBase4Memo({"value"});
    // The value sits at block 1, offset 512, with its length as a little-endian 32-bit number 4
    // bytes into the block.
    qToLittleEndian<quint32>(GetParam().Length, memo.data() + 512 + 4);
    dir.WriteFile("L.DBT", memo);
    const QString dataFile =
        dir.WriteFile("L.DBF", HandMadeDbf(0x8B, {{"M", 'M', 10}}, {" " + Padded("1", 10, true)}));
    const EDBEngineError error = EngineErrorOf([&] { ReadAll(dataFile); });
    EXPECT_EQ(error.ErrorCode(), TDBErrorCode::CorruptFile);
    EXPECT_TRUE(error.Message().contains("Field: M")) << error.Message().toStdString();
}

// A length of 7 is shorter than the value's own header, 513 runs past the file, and 0xFFFFFFFF
// lies far beyond it.
INSTANTIATE_TEST_SUITE_P(Lengths, DamagedDbt,
                         testing::Values(TDbtDamageCase{"ShorterThanItsOwnHeader", 7},
                                         TDbtDamageCase{"PastTheEnd", 513},
                                         TDbtDamageCase{"Huge", 0xFFFFFFFF}),
                         CaseName());

// dBASE III counts a NUL after the descriptors' end mark in the header, other
// programs pad it further: the records start where the header's size says, and
// records written go there too.
TEST(ForeignTables, HeadersLongerThanTheirDescriptorsAreReadAndWritten) {
    for (const int extra : {1, 7, 263}) {
        SCOPED_TRACE(extra);
        TempDir dir;
        QByteArray dbf = HandMadeDbf(0x03, {{"S", 'C', 2}}, {" ab"});
        // A 32-byte header, one descriptor and the end mark make 65 bytes.
        const int headerSize = 32 + 32 + 1;
        // The NULs go right after the end mark and the header size grows to match, so the records
        // start later.
        dbf.insert(headerSize, QByteArray(extra, '\0'));
        qToLittleEndian<quint16>(quint16(headerSize + extra), dbf.data() + 8);
        const QString dataFile = dir.WriteFile("H.DBF", dbf);
        EXPECT_EQ(ValuesOf(ReadAll(dataFile)), TRows({{TFieldValue::Text(QStringLiteral("ab"))}}));
        auto table = DBaseDriver().Open(dataFile, TOpenMode::omReadWrite, {});
        TRecord record{0, 0, {TFieldValue::Text(QStringLiteral("cd"))}};
        table->AppendRecord(record);
        table.reset();
        EXPECT_EQ(ValuesOf(ReadAll(dataFile)), TRows({{TFieldValue::Text(QStringLiteral("ab"))},
                                                      {TFieldValue::Text(QStringLiteral("cd"))}}));
        // The padding must stay NUL: neither the appended record nor the rewritten header
        // overwrites it.
        EXPECT_EQ(FileBytes(dataFile).mid(headerSize, extra), QByteArray(extra, '\0'));
    }
}

// dBASE III families are not made by CreateTable, so the shared suite's damage
// tests do not reach them.
TEST(ForeignTables, EveryTruncationOfADBase3FamilyFailsCleanly) {
    TempDir dir;
    const QByteArray memo = DBase3Memo({"one", "two"});
    const QByteArray dbf = HandMadeDbf(0x83, {{"S", 'C', 3}, {"M", 'M', 10}},
                                       {" abc" + Padded("1", 10, true), " def" + Padded("2", 10, true)});
    // Each file is cut in turn while the other stays whole.
    const std::pair<const char*, QByteArray> files[] = {{"T.DBF", dbf}, {"T.DBT", memo}};
    for (const auto& [name, bytes] : files) {
        for (const qsizetype length : TruncationLengths(bytes.size())) {
            // Both files are rewritten whole before each cut, so damage from one round never
            // carries into the next.
            dir.WriteFile("T.DBF", dbf);
            dir.WriteFile("T.DBT", memo);
            dir.WriteFile(name, bytes.left(length));
            try {
                auto table = DBaseDriver().Open(dir.File("T.DBF"), TOpenMode::omReadWrite, {});
                std::vector<TRecord> records = table->ReadRecords();
                if (!records.empty()) {
                    // The last field is the memo M, so this also writes into a memo file that may
                    // have been cut.
                    records[0].Values.back() = TFieldValue::Text(QStringLiteral("new"));
                    table->UpdateRecord(records[0]);
                }
                table->ReadRecords();
            } catch (const EDBEngineError&) {
            } catch (const std::exception& error) {
                ADD_FAILURE() << name << " cut to " << length << ": " << error.what();
            }
        }
    }
}

} // namespace
