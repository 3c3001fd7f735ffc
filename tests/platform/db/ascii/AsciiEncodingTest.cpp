/*
 * Checks how the ASCII driver chooses the encoding of a text table and keeps to it when writing.
 * Each test writes a schema and data file into a temporary folder, opens or inspects them through
 * AsciiDriver, and compares the reported CodePage, the decoded values or the bytes written back.
 * The writing tests show that CHAR widths count encoded bytes, not letters. They also show that a
 * leading byte order mark survives update, delete, append and Empty.
 */
#include "platform/db/ascii/AsciiDriver.h"
#include "platform/db/core/CodePages.h"
#include "tests/platform/db/ascii/AsciiTestSupport.h"

// Text tables are read in the encoding their bytes are: UTF-8 (with or without
// a byte order mark) whatever the schema's CHARSET says, else the schema's
// character set; and written in it.

namespace {

// Name CHAR 12 and City CHAR 12, separated by commas, in the character set given.
QByteArray NamesAndCitiesSchema(const QByteArray& charSet) {
    // The section is [T] because AsciiTableFiles names the files T.SCH and T.TXT. City starts at
    // offset 12, just after the 12 bytes of Name.
    return "[T]\r\nFILETYPE=VARYING\r\nCHARSET=" + charSet +
           "\r\nDELIMITER=\"\r\nSEPARATOR=,\r\nField1=Name,CHAR,12,00,00\r\nField2=City,CHAR,12,00,12\r\n";
}

// One row of the encoding table: a trace label, the CHARSET written into the schema, the raw data
// bytes, the code page the driver must report, and the expected first record.
struct EncodingCase {
    const char* What;
    QByteArray CharSet;
    QByteArray Data;
    // Utf8CodePage where the bytes are UTF-8 or the CHARSET says so; otherwise 1252 for ANSIINTL
    // and 437 for ascii.
    int CodePage;
    // The name and city of the first record.
    QString Name;
    QString City;
};

TEST(AsciiEncoding, TheTextIsReadInTheEncodingItsBytesAre) {
    const QString ivan = QStringLiteral("\u0418\u0432\u0430\u043d");
    // Valid UTF-8 wins over CHARSET=ANSIINTL, and a byte order mark makes even plain ASCII a UTF-8
    // table. CHARSET=UTF8 or utf-8 makes one without a mark. Pure ASCII, and bytes that are not
    // valid UTF-8, stay on the schema's page.
    const EncodingCase cases[] = {
        {"UTF-8 under ANSIINTL", "ANSIINTL", "\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\",\"M\xC3\xBCnchen\"\r\n",
         Utf8CodePage, ivan, QStringLiteral("M\u00fcnchen")},
        {"UTF-8 with a byte order mark under ANSIINTL", "ANSIINTL",
         Utf8Bom + "\"Zo\xC3\xAB\",\"Stra\xC3\x9F\x65\"\r\n", Utf8CodePage, QStringLiteral("Zo\u00eb"),
         QStringLiteral("Stra\u00dfe")},
        {"ASCII after a byte order mark", "ANSIINTL", Utf8Bom + "\"Ann\",\"Rome\"\r\n", Utf8CodePage,
         QStringLiteral("Ann"), QStringLiteral("Rome")},
        {"CHARSET=UTF8", "UTF8", "\"Ann\",\"Rome\"\r\n", Utf8CodePage, QStringLiteral("Ann"),
         QStringLiteral("Rome")},
        {"CHARSET=utf-8", "utf-8", "\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\",\"\"\r\n", Utf8CodePage, ivan,
         QString()},
        {"pure ASCII", "ANSIINTL", "\"Ann\",\"Rome\"\r\n", 1252, QStringLiteral("Ann"),
         QStringLiteral("Rome")},
        {"Windows-1252", "ANSIINTL", "\"Zo\xEB\",\"M\xFCnchen\"\r\n", 1252, QStringLiteral("Zo\u00eb"),
         QStringLiteral("M\u00fcnchen")},
        {"Windows-1252 bytes that are no UTF-8", "ANSIINTL", "\"\xC3\",\"\xA9\xFF\"\r\n", 1252,
         QStringLiteral("\u00c3"), QStringLiteral("\u00a9\u00ff")},
        {"code page 437", "ascii", "\"caf\x82\",\"\"\r\n", 437, QStringLiteral("caf\u00e9"), QString()},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.What);
        AsciiTableFiles files;
        files.Write(NamesAndCitiesSchema(c.CharSet), c.Data);
        auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omRead, {});
        const std::vector<TRecord> records = table->ReadRecords();
        // The opened table and a separate ReadStructure call must agree on the page, so both paths
        // are checked.
        EXPECT_EQ(table->Structure().CodePage, c.CodePage);
        EXPECT_EQ(AsciiDriver().ReadStructure(files.DataFile(), {}).CodePage, c.CodePage);
        ASSERT_EQ(records.size(), 1u);
        // An empty field reads as null, so null is turned into an empty QString to match the
        // QString() entries.
        EXPECT_EQ(records[0].Values[0].IsNull() ? QString() : records[0].Values[0].AsText(), c.Name);
        EXPECT_EQ(records[0].Values[1].IsNull() ? QString() : records[0].Values[1].AsText(), c.City);
    }
}

TEST(AsciiEncoding, AUtf8TableIsWrittenInUtf8WithWidthsInBytes) {
    AsciiTableFiles files;
    // The existing record's bytes make this a UTF-8 table despite CHARSET=ANSIINTL, so appended
    // text is written in UTF-8.
    files.Write("[T]\r\nCHARSET=ANSIINTL\r\nField1=Name,CHAR,8,00,00\r\n", "M\xC3\xBCller\r\n");
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    std::vector<TRecord> records = table->ReadRecords();
    TRecord added;
    // Иван: four letters, eight bytes.
    added.Values = {TFieldValue::Text(QStringLiteral("\u0418\u0432\u0430\u043d"))};
    table->AppendRecord(added);
    EXPECT_EQ(files.Data(), "M\xC3\xBCller\r\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n");
    // Иванов: twelve bytes do not fit eight.
    records[0].Values = {TFieldValue::Text(QStringLiteral("\u0418\u0432\u0430\u043d\u043e\u0432"))};
    // The update is refused with NotSupported because twelve bytes exceed the width of 8, even
    // though the text has only six letters.
    const EDBEngineError error = EngineErrorOf([&] { table->UpdateRecord(records[0]); });
    EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::NotSupported));
    EXPECT_TRUE(error.Message().contains(QStringLiteral("does not fit its width of 8")))
        << error.Message().toStdString();
    // The appended record still reads back as written after the refused update.
    EXPECT_EQ(ReadValues(files.DataFile()).at(1).at(0), added.Values[0]);
}

TEST(AsciiEncoding, TheByteOrderMarkIsNoPartOfARecordAndStays) {
    AsciiTableFiles files;
    files.Write("[T]\r\nField1=Name,CHAR,5,00,00\r\nField2=Age,SHORT,3,00,05\r\n", Utf8Bom + "Ann   30\r\n");
    auto table = AsciiDriver().Open(files.DataFile(), TOpenMode::omReadWrite, {});
    std::vector<TRecord> records = table->ReadRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Values[0], TFieldValue::Text(QStringLiteral("Ann")));
    EXPECT_EQ(records[0].Values[1], TFieldValue::Integer(30));

    records[0].Values = {TFieldValue::Text(QStringLiteral("Zo\u00eb")), TFieldValue::Integer(7)};
    table->UpdateRecord(records[0]);
    // The byte order mark is kept. The name's four bytes plus one blank fill its width of 5, then
    // 7 is right-aligned in Age's 3 columns.
    EXPECT_EQ(files.Data(), Utf8Bom + "Zo\xC3\xAB   7\r\n");
    table->DeleteRecord(records[0]);
    // Deleting the only record leaves the byte order mark alone in the file.
    EXPECT_EQ(files.Data(), Utf8Bom);
    TRecord added;
    added.Values = {TFieldValue::Text(QStringLiteral("Bob")), TFieldValue::Integer(1)};
    table->AppendRecord(added);
    // Bob is padded with two blanks to 5, and 1 is right-aligned in 3.
    EXPECT_EQ(files.Data(), Utf8Bom + "Bob    1\r\n");
    table->Empty();
    EXPECT_EQ(files.Data(), Utf8Bom);
}

// The schema's own text is decoded as UTF-8 when its bytes are, with or without a mark. The
// table's code page stays 1252 because the data is plain ASCII.
TEST(AsciiEncoding, ASchemaInUtf8NamesItsFieldsInUtf8) {
    for (const QByteArray& start : {QByteArray(), Utf8Bom}) {
        SCOPED_TRACE(start.isEmpty() ? "without a byte order mark" : "with a byte order mark");
        TempDir dir;
        dir.WriteFile(QStringLiteral("Adressen.sch"), start + "[Adressen]\r\nCHARSET=ANSIINTL\r\n"
                                                              "Field1=Stra\xC3\x9F\x65,CHAR,10,00,00\r\n");
        const QString dataFile = dir.WriteFile(QStringLiteral("Adressen.txt"), "Hauptweg\r\n");
        const TTableStructure structure = AsciiDriver().ReadStructure(dataFile, {});
        ASSERT_EQ(structure.Fields.size(), 1u);
        EXPECT_EQ(structure.Fields[0].Name, QStringLiteral("Stra\u00dfe"));
        EXPECT_EQ(structure.CodePage, 1252);
    }
}

// CreateTable writes CHARSET from the structure's CodePage, and ReadStructure gives the same page
// back. This holds even for the empty UTF-8 table, whose data bytes cannot show it.
TEST(AsciiEncoding, ANewTableKeepsTheCodePageItIsCreatedWith) {
    for (const auto& [codePage, charSet] :
         {std::pair{Utf8CodePage, "UTF8"}, std::pair{437, "ascii"}, std::pair{1252, "ANSIINTL"}}) {
        SCOPED_TRACE(charSet);
        TempDir dir;
        const QString dataFile = dir.File(QStringLiteral("NEW.TXT"));
        TTableStructure structure;
        structure.Type = TTableType::ttASCII;
        structure.CodePage = codePage;
        structure.Fields = {{QStringLiteral("Name"), TFieldType::ftString, 10}};
        AsciiDriver().CreateTable(dataFile, structure);
        EXPECT_TRUE(
            dir.ReadFile(QStringLiteral("NEW.SCH")).contains("CHARSET=" + QByteArray(charSet) + "\r\n"));
        EXPECT_EQ(AsciiDriver().ReadStructure(dataFile, {}).CodePage, codePage);
    }
}

} // namespace
