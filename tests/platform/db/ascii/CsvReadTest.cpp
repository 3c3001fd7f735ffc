/*
 * Checks how AsciiDriver reads a text file that has no schema beside it. ReadStructure and
 * ReadValues must agree on field names, widths in bytes, code page and values for each CSV form in
 * a table of cases. A schema beside the file turns it into a fixed text table instead. A damaged
 * file is refused with a message naming the file, the line and the cause, and a table open for
 * reading refuses to read on after another program changes the first line.
 */
#include "platform/db/ascii/AsciiDriver.h"
#include "platform/db/core/CodePages.h"
#include "tests/platform/db/ascii/AsciiTestSupport.h"

// A text file with no schema beside it is read as the common CSV: a header row
// of field names, the separator found from it, quoted values, every field a
// string of its widest value.

namespace {

// A missing value, or an empty one.
const char* const NoValue = nullptr;

// Names and Sizes are expected per field. Rows hold each record's values as UTF-8, with NoValue
// for a null. CodePage is UTF-8 unless a case gives 1252.
struct CsvCase {
    const char* What;
    QByteArray Data;
    QStringList Names;
    std::vector<int> Sizes;
    std::vector<std::vector<const char*>> Rows;
    int CodePage = Utf8CodePage;
};

// Non-null text is decoded as UTF-8 into a Text value and a null pointer becomes a default, null
// value. Each listed row gives one expected row.
std::vector<std::vector<TFieldValue>> ExpectedRows(const std::vector<std::vector<const char*>>& rows) {
    std::vector<std::vector<TFieldValue>> values;
    for (const auto& row : rows) {
        values.emplace_back();
        for (const char* text : row) {
            values.back().push_back(text ? TFieldValue::Text(QString::fromUtf8(text)) : TFieldValue());
        }
    }
    return values;
}

// The file's name is a parameter, so the same data can be tried as .csv and as .txt.
void ExpectCsv(const CsvCase& c, const QString& fileName) {
    SCOPED_TRACE(c.What);
    TempDir dir;
    const QString dataFile = dir.WriteFile(fileName, c.Data);
    const TTableStructure structure = AsciiDriver().ReadStructure(dataFile, {});
    EXPECT_EQ(structure.Type, TTableType::ttASCII);
    EXPECT_EQ(structure.CodePage, c.CodePage);
    QStringList names;
    std::vector<int> sizes;
    for (const TFieldDefData& field : structure.Fields) {
        // Every field is a string, even one whose values are all digits.
        EXPECT_EQ(field.DataType, TFieldType::ftString) << field.Name.toStdString();
        names.append(field.Name);
        sizes.push_back(field.Size);
    }
    EXPECT_EQ(names, c.Names);
    // A width is the widest value in bytes, not counting the header name. In "comma and LF", Name
    // is 3 from Ann and Bob though "Name" is 4, and City is 5 from Paris. A field with no values,
    // as in "a header alone", still gets 1.
    EXPECT_EQ(sizes, c.Sizes);
    ExpectRows(ReadValues(dataFile), ExpectedRows(c.Rows));
}

TEST(CsvRead, TheFormsOfCsvFiles) {
    const QByteArray longValue(300, 'x');
    // In the spreadsheet case the widths 12, 13 and 7 count bytes in page 1252, and the UTF-8
    // expected rows show the text is converted from that page. A 300-byte value gets width 255 but
    // is read whole. An empty name becomes Field plus its column number, and a repeated name,
    // matched across case and after trimming spaces, gets its occurrence number: name_2, then
    // Name_3. Extra values that are all empty are dropped, while non-empty ones are refused
    // further on.
    const CsvCase cases[] = {
        {"comma and LF",
         "Name,City\nAnn,Rome\nBob,Paris\n",
         {"Name", "City"},
         {3, 5},
         {{"Ann", "Rome"}, {"Bob", "Paris"}}},
        {"semicolon, CR LF and quotes as a spreadsheet exports them, in Windows-1252",
         "\"Name\";\"Street\";\"City\"\r\n\"M\xFCller, Hans\";\"Hauptstra\xDF\x65 1\";\"M\xFCnchen\"\r\n"
         "\"Ann\";\"\";\"Rome\"\r\n",
         {"Name", "Street", "City"},
         {12, 13, 7},
         {{"M\xC3\xBCller, Hans", "Hauptstra\xC3\x9F\x65 1", "M\xC3\xBCnchen"}, {"Ann", NoValue, "Rome"}},
         1252},
        {"semicolon in UTF-8 with a comma inside quotes",
         "\"a,b\";\"c\"\r\n\"1,2\";3\r\n",
         {"a,b", "c"},
         {3, 1},
         {{"1,2", "3"}}},
        {"tab", "Name\tCity\r\nAnn\tRome\r\n", {"Name", "City"}, {3, 4}, {{"Ann", "Rome"}}},
        {"a line break inside quotes",
         "Name,Note\r\nAnn,\"line one\r\nline two\"\r\nBob,x\r\n",
         {"Name", "Note"},
         {3, 18},
         {{"Ann", "line one\r\nline two"}, {"Bob", "x"}}},
        {"doubled quotes",
         "Name,Quote\n\"Ann\",\"She said \"\"hi\"\"\"\n",
         {"Name", "Quote"},
         {3, 13},
         {{"Ann", "She said \"hi\""}}},
        {"a quote inside an unquoted value, text after a closing quote",
         "Name,Size\nTV,5\" wide\n\"ab\"cd,x\n",
         {"Name", "Size"},
         {4, 7},
         {{"TV", "5\" wide"}, {"abcd", "x"}}},
        {"fewer values than fields",
         "A,B,C\n1\n2,3\n",
         {"A", "B", "C"},
         {1, 1, 1},
         {{"1", NoValue, NoValue}, {"2", "3", NoValue}}},
        {"more values, all empty", "A,B\n1,2,,\n", {"A", "B"}, {1, 1}, {{"1", "2"}}},
        {"a byte order mark", Utf8Bom + "Name\nZo\xC3\xAB\n", {"Name"}, {4}, {{"Zo\xC3\xAB"}}},
        {"empty lines, no break at the end",
         "\n\r\nName\n\nAnn\r\n\n\nBob",
         {"Name"},
         {3},
         {{"Ann"}, {"Bob"}}},
        {"a line of separators is a record", "A,B\n,\n", {"A", "B"}, {1, 1}, {{NoValue, NoValue}}},
        {"empty and repeated names",
         "Name,,name, Name ,\n1,2,3,4,5\n",
         {"Name", "Field2", "name_2", "Name_3", "Field5"},
         {1, 1, 1, 1, 1},
         {{"1", "2", "3", "4", "5"}}},
        {"a header alone", "Name,City", {"Name", "City"}, {1, 1}, {}},
        {"widths count bytes; a value over 255 bytes is read whole",
         "Name,Long\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD," + longValue + "\n",
         {"Name", "Long"},
         {8, 255},
         {{"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", longValue.constData()}}},
        {"Windows-1252", "Name\nM\xFCller\n", {"Name"}, {6}, {{"M\xC3\xBCller"}}, 1252},
    };
    for (const CsvCase& c : cases) {
        ExpectCsv(c, QStringLiteral("plain.csv"));
    }
    // A .TXT file without a schema is the same.
    ExpectCsv(cases[0], QStringLiteral("plain.txt"));
}

TEST(CsvRead, ASchemaBesideTheFileMakesItATextTableOfTheSchema) {
    TempDir dir;
    dir.WriteFile(QStringLiteral("LIST.SCH"), "[LIST]\r\nField1=Name,CHAR,9,00,00\r\n");
    // LIST.SCH is found beside list.csv despite the case. With it, the line is not split at its
    // comma: "Name,City" is one CHAR value that fits the width of 9, and the header line is read
    // as a record.
    const QString dataFile = dir.WriteFile(QStringLiteral("list.csv"), "Name,City\r\n");
    const TTableStructure structure = AsciiDriver().ReadStructure(dataFile, {});
    ASSERT_EQ(structure.Fields.size(), 1u);
    EXPECT_EQ(structure.Fields[0].Size, 9);
    EXPECT_EQ(ReadValues(dataFile).at(0).at(0), TFieldValue::Text(QStringLiteral("Name,City")));
}

struct DamagedCase {
    const char* What;
    QByteArray Data;
    TDBErrorCode Code;
    // The line named, 0 for none; and what the message says is wrong.
    int Line;
    const char* Says;
};

// Each message names the file, the line where one is at fault, what is wrong
// and what a CSV file holds.
TEST(CsvRead, ADamagedFileIsRefusedSayingWhereAndWhy) {
    const DamagedCase cases[] = {
        {"an empty file", "", TDBErrorCode::CorruptHeader, 0, "The table's file is empty."},
        {"a byte order mark alone", Utf8Bom, TDBErrorCode::CorruptHeader, 0, "The table's file is empty."},
        {"empty lines alone", "\r\n\n", TDBErrorCode::CorruptHeader, 0, "The table's file is empty."},
        {"an unclosed quote", "Name,City\nAnn,\"Rome\nBob,Paris\n", TDBErrorCode::CorruptFile, 2,
         "never ends with one"},
        {"an unclosed quote in the header", "Name,\"City\nAnn,Rome\n", TDBErrorCode::CorruptFile, 1,
         "never ends with one"},
        {"more values than fields", "A,B\n1,2\n\n1,2,3\n", TDBErrorCode::CorruptFile, 4,
         "The line holds 3 values, but the first line names 2 columns"},
        {"more values after a quoted line break", "A,B\n\"1\n2\",3,4\n", TDBErrorCode::CorruptFile, 2,
         "The line holds 3 values"},
        {"too many columns", QByteArray(1500, ',') + "\n", TDBErrorCode::CorruptHeader, 1,
         "The first line names 1501 columns"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir dir;
        const QString dataFile = dir.WriteFile(QStringLiteral("plain.csv"), c.Data);
        // Every case goes through AsciiErrorOf with open false and true, and both must give the
        // same code and message.
        for (const bool open : {false, true}) {
            const EDBEngineError error = AsciiErrorOf(dataFile, open);
            const QString message = error.Message();
            EXPECT_EQ(int(error.ErrorCode()), int(c.Code)) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("Table: ") + dataFile + QLatin1Char('\n')))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.Says))) << message.toStdString();
            // "Line: N" appears only when a line is at fault. The empty-file errors name none.
            EXPECT_EQ(message.contains(QStringLiteral("\nLine: %1\n").arg(c.Line)), c.Line > 0)
                << message.toStdString();
            // The schema looked for is named from the data file: plain.csv gives plain.sch.
            EXPECT_TRUE(message.contains(QStringLiteral("A table without a schema file (plain.sch) beside it "
                                                        "is read as CSV: a first line naming the columns")))
                << message.toStdString();
        }
    }
}

TEST(CsvRead, AHeaderChangedByAnotherProgramIsToldOnTheNextRead) {
    TempDir dir;
    const QString dataFile = dir.WriteFile(QStringLiteral("plain.csv"), "Name,City\nAnn,Rome\n");
    auto table = AsciiDriver().Open(dataFile, TOpenMode::omRead, {});
    EXPECT_EQ(table->ReadRecords().size(), 1u);
    // Another program renames the second column.
    dir.WriteFile(QStringLiteral("plain.csv"), "Name,Town\nAnn,Rome\n");
    // The table read Name,City on opening, so the next ReadRecords fails with CorruptHeader
    // instead of reading the new header under the old names.
    const EDBEngineError error = EngineErrorOf([&] { table->ReadRecords(); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::CorruptHeader));
    EXPECT_TRUE(error.Message().startsWith(
        QStringLiteral("The first line of the table's file changed while the table was open.\nTable: ") +
        dataFile))
        << error.Message().toStdString();
}

} // namespace
