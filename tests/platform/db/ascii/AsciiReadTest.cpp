/*
 * Tests how the ASCII driver reads text tables: records in fixed columns and in separated,
 * delimited lines, the structure it derives from the schema, and the errors it raises. Most tests
 * are tables of schema text, data bytes and expected rows. ExpectRead writes each into fresh
 * files, reads every record with ReadValues and compares value for value with ExpectRows. Error
 * tests go through both ReadStructure and Open, since either must reject the same bad input with
 * the same code and message.
 */
#include "platform/db/ascii/AsciiDriver.h"
#include "tests/platform/db/ascii/AsciiTestSupport.h"
#include "tests/platform/db/support/TableConformance.h"

namespace {

using TRows = std::vector<std::vector<TFieldValue>>;

// A default TFieldValue, the null that an empty or missing field reads as.
const TFieldValue None;

TFieldValue Number(int64_t number) {
    return TFieldValue::Integer(number);
}

// Name CHAR 5 at 0, Age SHORT 3 at 5.
const QByteArray FixedSchema = "[T]\r\nFILETYPE=FIXED\r\nCHARSET=ANSIINTL\r\n"
                               "Field1=Name,CHAR,5,00,00\r\nField2=Age,SHORT,3,00,05\r\n";
// Name CHAR 20, Age SHORT 6, Ok BOOL 1, separated by commas.
const QByteArray VaryingSchema =
    "[T]\r\nFILETYPE=VARYING\r\nCHARSET=ANSIINTL\r\nDELIMITER=\"\r\nSEPARATOR=,\r\n"
    "Field1=Name,CHAR,20,00,00\r\nField2=Age,SHORT,6,00,20\r\nField3=Ok,BOOL,1,00,26\r\n";

struct ReadCase {
    const char* What;
    QByteArray Schema;
    QByteArray Data;
    TRows Expected;
};

// Each case gets its own AsciiTableFiles, so no case sees another's files.
void ExpectRead(const ReadCase& c) {
    SCOPED_TRACE(c.What);
    AsciiTableFiles files;
    ExpectRows(ReadValues(files.Write(c.Schema, c.Data)), c.Expected);
}

TEST(AsciiRead, FixedLines) {
    // In "Ann   30", Name takes columns 0 to 4 and Age columns 5 to 7. In "Bob  -4", Age's text "
    // -4" reads as -4.
    const TRows annAndBob = {{Text("Ann"), Number(30)}, {Text("Bob"), Number(-4)}};
    // Lines may end in CR LF or LF, and the last may have no break. A trailing end-of-file
    // character and empty lines give no records. A short line leaves missing fields null, and a
    // long line's excess is ignored. Text keeps leading blanks and loses trailing ones. In
    // "xxAnnyyy30", Name at offset 2 width 3 takes Ann and Age at offset 8 width 2 takes 30.
    // Fields without offsets follow each other. NUMBER reads " 12.00" as 12 and "+5" as 5. The
    // schema tolerates LF breaks, blanks around keys, comments, a lowercase section and a
    // preceding section.
    const ReadCase cases[] = {
        {"CR LF", FixedSchema, "Ann   30\r\nBob  -4\r\n", annAndBob},
        {"LF only", FixedSchema, "Ann   30\nBob  -4\n", annAndBob},
        {"last line without a break", FixedSchema, "Ann   30\r\nBob  -4", annAndBob},
        {"end-of-file character", FixedSchema, "Ann   30\r\nBob  -4\r\n\x1A", annAndBob},
        {"empty lines are no records", FixedSchema, "\r\nAnn   30\r\n\r\n\nBob  -4\r\n\r\n", annAndBob},
        {"nothing", FixedSchema, "", {}},
        {"short line", FixedSchema, "Ann\r\n", {{Text("Ann"), None}}},
        {"long line", FixedSchema, "Ann   30XYZ\r\n", {{Text("Ann"), Number(30)}}},
        {"blank line", FixedSchema, "        \r\n", {{None, None}}},
        {"leading blanks of text stay", FixedSchema, "  An  7\r\n", {{Text("  An"), Number(7)}}},
        {"columns with gaps and in any order",
         "[T]\r\nFILETYPE=FIXED\r\nField1=Age,SHORT,2,00,08\r\nField2=Name,CHAR,3,00,02\r\n",
         "xxAnnyyy30\r\n",
         {{Number(30), Text("Ann")}}},
        {"fields without offsets follow each other",
         "[T]\r\nFILETYPE=FIXED\r\nField1=Name,CHAR,5,00\r\nField2=Age,SHORT,3,00\r\n",
         "Ann   30\r\n",
         {{Text("Ann"), Number(30)}}},
        {"a name with a comma",
         "[T]\r\nFILETYPE=FIXED\r\nField1=Last, First,CHAR,5,00,00\r\n",
         "Ann\r\n",
         {{Text("Ann")}}},
        {"NUMBER and whole numbers with a fraction",
         "[T]\r\nField1=N,NUMBER,6,00,00\r\n",
         " 12.00\r\n+5\r\n",
         {{Number(12)}, {Number(5)}}},
        {"LF schema, blanks around keys, comments and another section first",
         "[OTHER]\nField1=X,DATE,10,00,00\n\n; comment\n[t]\n FILETYPE = FIXED \nField1 = "
         "Name,CHAR,5,00,00\n",
         "Ann\r\n",
         {{Text("Ann")}}},
        {"code page 437",
         "[T]\r\nCHARSET=ascii\r\nField1=Name,CHAR,5,00,00\r\n",
         "caf\x82\r\n",
         {{Text("caf\u00e9")}}},
    };
    for (const ReadCase& c : cases) {
        ExpectRead(c);
    }
}

TEST(AsciiRead, VaryingLines) {
    const auto row = [](TFieldValue name, TFieldValue age, TFieldValue ok) {
        return std::vector<TFieldValue>{name, age, ok};
    };
    // Across these cases T, Y and 1 read as true, and F and N as false.
    const TFieldValue yes = TFieldValue::Boolean(true);
    const TFieldValue no = TFieldValue::Boolean(false);
    // A doubled delimiter inside text stands for one. A delimiter not followed by the separator
    // stays in the text, and separators inside delimiters are text. Blanks outside delimiters are
    // dropped. An unclosed delimiter takes the rest of the line, leaving later fields null. Empty
    // values and empty delimited text read as null, and values beyond the schema are ignored.
    // Numbers and booleans may be delimited. The separator may be a blank.
    const ReadCase cases[] = {
        {"plain", VaryingSchema, "\"Ann\",30,T\r\n", {row(Text("Ann"), Number(30), yes)}},
        {"doubled delimiter",
         VaryingSchema,
         "\"O\"\"Brien\",5,F\r\n",
         {row(Text("O\"Brien"), Number(5), no)}},
        {"delimiter never doubled",
         VaryingSchema,
         "\"5\" monitor\",7,Y\r\n",
         {row(Text("5\" monitor"), Number(7), yes)}},
        {"separator inside text",
         VaryingSchema,
         "\"Ann, Jr.\",1,N\r\n",
         {row(Text("Ann, Jr."), Number(1), no)}},
        {"blanks around", VaryingSchema, "  \"Ann \" , 30 , T \r\n", {row(Text("Ann "), Number(30), yes)}},
        {"text without delimiters, a field missing",
         VaryingSchema,
         "Ann,30\r\n",
         {row(Text("Ann"), Number(30), None)}},
        {"unclosed text", VaryingSchema, "\"unclosed,30,T\r\n", {row(Text("unclosed,30,T"), None, None)}},
        {"all empty", VaryingSchema, ",,\r\n\"\",,\r\n", {row(None, None, None), row(None, None, None)}},
        {"more fields than the schema",
         VaryingSchema,
         "\"Ann\",30,T,extra,\"more\"\r\n",
         {row(Text("Ann"), Number(30), yes)}},
        {"every value enclosed",
         VaryingSchema,
         "\"Ann\",\"30\",\"T\"\r\n",
         {row(Text("Ann"), Number(30), yes)}},
        {"another separator and delimiter",
         "[T]\r\nFILETYPE=VARYING\r\nDELIMITER='\r\nSEPARATOR=;\r\nField1=Name,CHAR,20,00,00\r\n"
         "Field2=Age,SHORT,6,00,20\r\nField3=Ok,BOOL,1,00,26\r\n",
         "'it''s; fine';3;1\r\n",
         {row(Text("it's; fine"), Number(3), yes)}},
        {"a blank separator",
         "[T]\r\nFILETYPE=VARYING\r\nSEPARATOR= \r\nField1=Name,CHAR,20,00,00\r\nField2=Age,SHORT,6,00,20\r\n"
         "Field3=Ok,BOOL,1,00,26\r\n",
         "\"Ann Lee\" 30 T\r\n",
         {row(Text("Ann Lee"), Number(30), yes)}},
    };
    for (const ReadCase& c : cases) {
        ExpectRead(c);
    }
}

// The schema is found by the data file's base name in any letter case: Merge.TXT finds merge.sch,
// whose [MERGE] section matches.
TEST(AsciiRead, TheSchemaIsFoundWhateverItsCase) {
    TempDir dir;
    dir.WriteFile(QStringLiteral("merge.sch"), "[MERGE]\r\nField1=Name,CHAR,5,00,00\r\n");
    const QString dataFile = dir.WriteFile(QStringLiteral("Merge.TXT"), "Ann\r\n");
    const TTableStructure structure = AsciiDriver().ReadStructure(dataFile, {});
    ASSERT_EQ(structure.Fields.size(), 1u);
    EXPECT_EQ(structure.Fields[0].Name, QStringLiteral("Name"));
    EXPECT_EQ(ReadValues(dataFile).size(), 1u);
}

// Only CHAR keeps its width as Size; the other types report 0. SHORT and NUMBER map to ftSmallint,
// LONGINT to ftInteger and TIMESTAMP to ftDateTime. CHARSET=ascii gives code page 437.
TEST(AsciiRead, TheStructureTellsTypesSizesAndCodePage) {
    AsciiTableFiles files;
    files.Write("[T]\r\nCHARSET=ascii\r\nField1=A,CHAR,7,00,00\r\nField2=B,SHORT,6,00,07\r\n"
                "Field3=C,NUMBER,4,00,13\r\nField4=D,LONGINT,11,00,17\r\nField5=E,FLOAT,20,02,28\r\n"
                "Field6=F,BOOL,1,00,48\r\nField7=G,DATE,10,00,49\r\nField8=H,TIME,8,00,59\r\n"
                "Field9=I,TIMESTAMP,19,00,67\r\n",
                "");
    const TTableStructure structure = AsciiDriver().ReadStructure(files.DataFile(), {});
    using T = TFieldType;
    const std::vector<std::pair<T, int>> expected = {
        {T::ftString, 7},  {T::ftSmallint, 0}, {T::ftSmallint, 0}, {T::ftInteger, 0}, {T::ftFloat, 0},
        {T::ftBoolean, 0}, {T::ftDate, 0},     {T::ftTime, 0},     {T::ftDateTime, 0}};
    ASSERT_EQ(structure.Fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Types are compared by FieldTypeName so a failure prints readable names.
        EXPECT_EQ(FieldTypeName(structure.Fields[i].DataType), FieldTypeName(expected[i].first));
        EXPECT_EQ(structure.Fields[i].Size, expected[i].second);
    }
    EXPECT_EQ(structure.Type, TTableType::ttASCII);
    EXPECT_EQ(structure.CodePage, 437);
}

struct CorruptCase {
    QByteArray Data;
    int Line;
    const char* Field;
    // What the field's text should have been.
    const char* Expected;
};

// A text that does not parse as its field's type fails the read with CorruptFile. The message
// names the data file, the 1-based line and the field, and says what the text should be. Empty
// lines are counted, so Bob's line is 3.
TEST(AsciiRead, AValueThatDoesNotReadNamesItsLineAndField) {
    const QByteArray schema =
        "[T]\r\nField1=Name,CHAR,5,00,00\r\nField2=Age,SHORT,3,00,05\r\n"
        "Field3=Born,DATE,10,00,08\r\nField4=Ok,BOOL,1,00,18\r\nField5=At,TIME,8,00,19\r\n";
    // In "Ann   3013/45/2000", Age takes columns 5 to 7 (30) and Born columns 8 to 17
    // (13/45/2000), whose month 13 fails. In the last case Ok reads T at column 18, and At takes
    // 25:00:00, whose hour fails.
    const CorruptCase cases[] = {
        {"Ann  abc\r\n", 1, "Age", "a SHORT field, which is a whole number"},
        {"Ann   30\r\n\r\nBob   1x\r\n", 3, "Age", "a SHORT field, which is a whole number"},
        {"Ann   3013/45/2000\r\n", 1, "Born", "a DATE field, which is a date as MM/DD/YYYY"},
        {"Ann   3005/04/1996X\r\n", 1, "Ok", "a BOOL field, which is T or F"},
        {"Ann   3005/04/1996T25:00:00\r\n", 1, "At", "a TIME field, which is a time as HH:MM:SS"},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.Data.toStdString());
        AsciiTableFiles files;
        const QString dataFile = files.Write(schema, c.Data);
        const EDBEngineError error = EngineErrorOf([&] { ReadValues(dataFile); });
        EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::CorruptFile));
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Corrupt file - other than header.\nTable: %1\nLine: %2\nField: %3\n"
                                 "The text there is no value of %4.")
                      .arg(dataFile)
                      .arg(c.Line)
                      .arg(QString::fromLatin1(c.Field), QString::fromLatin1(c.Expected)));
    }
}

struct SchemaCase {
    const char* What;
    QByteArray Schema;
    // What the message says is wrong and expected.
    const char* Says;
};

// The opening words of the hint given for any field line the driver cannot use.
const char* const FieldLine = "A field is described as Name,Type,Width,Decimals,Offset";

// Each message names the schema file, says what is wrong there and what it
// should hold.
TEST(AsciiRead, ASchemaItCannotUseIsACorruptHeader) {
    // A schema is refused for: no [T] section, including an empty or binary file; a file type
    // other than FIXED or VARYING; an unknown field type; width 0 or 256; more decimals than
    // width; a non-numeric width; a negative offset; an empty name; overlapping FIXED columns; no
    // Field1 line; names equal but for case; a separator of two characters; or a delimiter equal
    // to the separator.
    const SchemaCase cases[] = {
        {"no section of the table", "[OTHER]\r\nField1=A,CHAR,5,00,00\r\n",
         "It has no section [T]: the schema"},
        {"an unknown file type", "[T]\r\nFILETYPE=CSV\r\nField1=A,CHAR,5,00,00\r\n",
         "FILETYPE=CSV: the file type is FIXED or VARYING."},
        {"an unknown field type", "[T]\r\nField1=A,MONEY,5,00,00\r\n", FieldLine},
        {"width 0", "[T]\r\nField1=A,CHAR,0,00,00\r\n", FieldLine},
        {"width 256", "[T]\r\nField1=A,CHAR,256,00,00\r\n", FieldLine},
        {"more decimals than width", "[T]\r\nField1=A,FLOAT,5,06,00\r\n", FieldLine},
        {"a width that is no number", "[T]\r\nField1=A,CHAR,x,00,00\r\n", FieldLine},
        {"a negative offset", "[T]\r\nField1=A,CHAR,5,00,-1\r\n", FieldLine},
        {"an empty name", "[T]\r\nField1=,CHAR,5,00,00\r\n", FieldLine},
        {"a line of garbage", "[T]\r\nField1=garbage\r\n", "Field1=garbage: A field is described as"},
        {"overlapping columns", "[T]\r\nField1=A,CHAR,5,00,00\r\nField2=B,CHAR,5,00,03\r\n",
         "The columns of fields 'A' and 'B' overlap: in a FIXED table each field has columns of its own."},
        {"no fields", "[T]\r\nFILETYPE=FIXED\r\n", "It has no line Field1=: the fields are described"},
        {"no field 1", "[T]\r\nField2=A,CHAR,5,00,00\r\n", "It has no line Field1="},
        {"names equal but for case", "[T]\r\nField1=Name,CHAR,5,00,00\r\nField2=NAME,CHAR,5,00,05\r\n",
         "Duplicate field name 'NAME': each field has a name of its own."},
        {"a separator of two characters",
         "[T]\r\nFILETYPE=VARYING\r\nSEPARATOR=ab\r\nField1=A,CHAR,5,00,00\r\n",
         "SEPARATOR=ab: it is one character."},
        {"delimiter and separator alike",
         "[T]\r\nFILETYPE=VARYING\r\nDELIMITER=,\r\nSEPARATOR=,\r\nField1=A,CHAR,5,00,00\r\n",
         "DELIMITER and SEPARATOR are the same character: they must differ"},
        {"an empty file", "", "It has no section [T]"},
        {"binary bytes", QByteArray("\x00\xFF\x01[T\x00]\r\n", 9), "It has no section [T]"},
    };
    for (const SchemaCase& c : cases) {
        SCOPED_TRACE(c.What);
        AsciiTableFiles files;
        const QString dataFile = files.Write(c.Schema, "");
        // Both entry points must raise CorruptHeader with the same engine text. Their context
        // starts with the schema path, not the data file's.
        for (const bool open : {false, true}) {
            const EDBEngineError error = AsciiErrorOf(dataFile, open);
            EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::CorruptHeader));
            EXPECT_EQ(error.EngineText(),
                      QStringLiteral("The schema file of the text table cannot be used."));
            EXPECT_TRUE(error.Context().startsWith(
                QStringLiteral("Table: ") + files.Dir().File(QStringLiteral("T.SCH")) + QLatin1Char('\n')))
                << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.Says))) << error.Message().toStdString();
        }
    }
}

TEST(AsciiRead, AHugeSchemaIsRefused) {
    AsciiTableFiles files;
    // 2 << 20 is 2097152 semicolons after two valid lines. The schema is still refused as a
    // corrupt header.
    const QString dataFile = files.Write("[T]\r\nField1=A,CHAR,5,00,00\r\n" + QByteArray(2 << 20, ';'), "");
    EXPECT_EQ(int(EngineErrorOf([&] { AsciiDriver().ReadStructure(dataFile, {}); }).ErrorCode()),
              int(TDBErrorCode::CorruptHeader));
}

// With the schema present but the data file absent, both paths report NoSuchTable and name the
// missing data file.
TEST(AsciiRead, AMissingFileIsATableThatDoesNotExist) {
    TempDir dir;
    dir.WriteFile(QStringLiteral("U.SCH"), FixedSchema);
    const QString missing = dir.File(QStringLiteral("U.TXT"));
    for (const bool open : {false, true}) {
        const EDBEngineError noData = AsciiErrorOf(missing, open);
        EXPECT_EQ(int(noData.ErrorCode()), int(TDBErrorCode::NoSuchTable));
        EXPECT_EQ(noData.Message(), QStringLiteral("Table does not exist.\nTable: ") + missing);
    }
}

// A data file without a schema is no missing table: it is read as CSV (CsvReadTest).
TEST(AsciiRead, ADataFileWithoutASchemaIsReadAsCsv) {
    TempDir dir;
    const QString dataFile = dir.WriteFile(QStringLiteral("T.TXT"), "Ann\r\nBob\r\n");
    // The first line, Ann, becomes the only field's name, so Bob is the only record.
    const TTableStructure structure = AsciiDriver().ReadStructure(dataFile, {});
    ASSERT_EQ(structure.Fields.size(), 1u);
    EXPECT_EQ(structure.Fields[0].Name, QStringLiteral("Ann"));
    EXPECT_EQ(ReadValues(dataFile), (std::vector<std::vector<TFieldValue>>{{Text("Bob")}}));
}

} // namespace
