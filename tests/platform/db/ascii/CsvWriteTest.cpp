/*
 * Checks that the ASCII driver writes edits back into an existing CSV file in that file's own
 * form, and refuses to create a CSV table. Each test writes a file into a TempDir and opens it
 * through AsciiDriver in read-write mode. It then calls UpdateRecord, AppendRecord, DeleteRecord
 * or Empty. Finally it compares the file's raw bytes with the expected ones and parses the file
 * again with ReadValues to check the values. Comparing the inode before and after shows the file
 * was rewritten in place rather than swapped for a new one.
 */
#include "platform/db/Table.h"
#include "platform/db/ascii/AsciiDriver.h"
#include "platform/db/core/Field.h"
#include "tests/platform/db/ascii/AsciiTestSupport.h"

#include <QFile>

// A CSV file is written in its own form: its encoding, byte order mark,
// separator and line breaks, quotes only where a value needs them; what is not
// changed keeps its bytes, and the file its inode.

namespace {

// One form of the same two-record Name/City file: What labels the case in the SCOPED_TRACE output,
// and Before is the exact bytes written before opening.
struct FormCase {
    const char* What;
    QByteArray Before;
    // After the second record's City became "Zoë's, Rome", a record of Cyd and
    // Oslo was added and the first record deleted.
    QByteArray After;
};

// Every case runs the same edits, so the expected files differ only in form. With a comma
// separator "Zoë's, Rome" must be quoted. With ';' or a tab it is written bare. The header line
// keeps its original quotes because it is not changed.
TEST(CsvWrite, EditsKeepTheFormOfTheFile) {
    const FormCase cases[] = {
        {"comma and LF in UTF-8", "Name,City\nAnn,Rome\nBob,Paris\n",
         "Name,City\nBob,\"Zo\xC3\xAB's, Rome\"\nCyd,Oslo\n"},
        {"semicolon, CR LF and quotes everywhere in Windows-1252",
         "\"Name\";\"City\"\r\n\"M\xFCller\";\"M\xFCnchen\"\r\n\"Bob\";\"Paris\"\r\n",
         "\"Name\";\"City\"\r\nBob;Zo\xEB's, Rome\r\nCyd;Oslo\r\n"},
        {"tab", "Name\tCity\r\nAnn\tRome\r\nBob\tParis\r\n",
         "Name\tCity\r\nBob\tZo\xC3\xAB's, Rome\r\nCyd\tOslo\r\n"},
        {"a byte order mark", Utf8Bom + "Name,City\r\nAnn,Rome\r\nBob,Paris\r\n",
         Utf8Bom + "Name,City\r\nBob,\"Zo\xC3\xAB's, Rome\"\r\nCyd,Oslo\r\n"},
        {"no line break at the end", "Name,City\r\nAnn,Rome\r\nBob,Paris",
         "Name,City\r\nBob,\"Zo\xC3\xAB's, Rome\"\r\nCyd,Oslo\r\n"},
        // An append replaces the end-of-file character, as in every text table.
        {"empty lines and a DOS end-of-file character", "Name,City\n\nAnn,Rome\n\nBob,Paris\n\x1A",
         "Name,City\n\n\nBob,\"Zo\xC3\xAB's, Rome\"\nCyd,Oslo\n"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir dir;
        const QString dataFile = dir.WriteFile(QStringLiteral("list.csv"), c.Before);
        // Taken before the driver opens the file, so the later comparison covers every write the
        // edits cause.
        const uint64_t inode = InodeOf(dataFile);
        auto table = AsciiDriver().Open(dataFile, TOpenMode::omReadWrite, {});
        // Blank lines are not records: the empty-lines case still yields exactly Ann and Bob.
        std::vector<TRecord> records = table->ReadRecords();
        ASSERT_EQ(records.size(), 2u);
        // records[1] is Bob and Values[1] his City; the record is passed back whole to
        // UpdateRecord.
        records[1].Values[1] = Text("Zo\xC3\xAB's, Rome");
        table->UpdateRecord(records[1]);
        TRecord added;
        added.Values = {Text("Cyd"), Text("Oslo")};
        table->AppendRecord(added);
        // Ann is deleted after the append, so records[0] must still identify her line after Bob's
        // line has changed length and a line was added.
        table->DeleteRecord(records[0]);
        // No Flush is called first, so each of the three edits must already be in the file by this
        // point.
        EXPECT_EQ(dir.ReadFile(QStringLiteral("list.csv")), c.After);
        EXPECT_EQ(InodeOf(dataFile), inode);
        const auto rows = ReadValues(dataFile);
        ASSERT_EQ(rows.size(), 2u);
        // The rows come back in file order: Bob with the new City, then the appended Cyd.
        EXPECT_EQ(rows[0], records[1].Values);
        EXPECT_EQ(rows[1], added.Values);
    }
}

// Posting unchanged values must leave every byte alone. That includes the byte order mark, the
// quotes on every value and Bob's quoted empty City, which minimal quoting would otherwise write
// differently.
TEST(CsvWrite, AnUnchangedRecordKeepsItsBytes) {
    const QByteArray before = Utf8Bom + "\"Name\";\"City\"\r\n\"Ann\";\"Rome, Lazio\"\r\n\"Bob\";\"\"\r\n";
    TempDir dir;
    const QString dataFile = dir.WriteFile(QStringLiteral("list.csv"), before);
    auto file = AsciiDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    for (const TRecord& record : file->ReadRecords()) {
        file->UpdateRecord(record);
    }
    // Flushed before reading, so any write the updates left pending would show up in the
    // comparison.
    file->Flush({});
    EXPECT_EQ(dir.ReadFile(QStringLiteral("list.csv")), before);

    // The same through a table, as Edit Database posts a record. The City column
    // takes 11 bytes, as its widest value, and Милан 10 in UTF-8.
    TTable table;
    // The database name is the directory and the table name the file within it.
    table.SetDatabaseName(dir.Path());
    table.SetTableName(QStringLiteral("list.csv"));
    // Opening puts the cursor on Ann, the first record.
    table.Open();
    table.Edit();
    table.FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Rome, Lazio"));
    // Ann's City is set to the value it already has, so her line must come out unchanged, quotes
    // included.
    table.Post();
    table.Next();
    table.Edit();
    // Bob's new City contains no separator, quote or line break.
    table.FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("\u041c\u0438\u043b\u0430\u043d"));
    table.Post();
    table.Close();
    // Only Bob's line is rewritten, and in minimal quoting: even the unchanged "Bob" loses its
    // quotes, while Ann's untouched line keeps hers.
    EXPECT_EQ(dir.ReadFile(QStringLiteral("list.csv")),
              Utf8Bom + "\"Name\";\"City\"\r\n\"Ann\";\"Rome, "
                        "Lazio\"\r\nBob;\xD0\x9C\xD0\xB8\xD0\xBB\xD0\xB0\xD0\xBD\r\n");
}

// Values are appended to a file whose header is "Name,City\n"; Line is the exact bytes the new
// record must add.
struct QuotingCase {
    const char* What;
    std::vector<TFieldValue> Values;
    QByteArray Line;
};

// Quotes appear only for the separator, a double quote (doubled inside) or a line break. Leading
// and trailing blanks, and a ';' that is not this file's separator, stay bare. The new line ends
// in LF, the header's line break.
TEST(CsvWrite, QuotesOnlyWhereAValueNeedsThem) {
    const QuotingCase cases[] = {
        {"plain values", {Text("Ann"), Text("Rome")}, "Ann,Rome\n"},
        {"the separator", {Text("Lee, Ann"), Text("Rome")}, "\"Lee, Ann\",Rome\n"},
        {"a quote", {Text("5\" wide"), Text("x")}, "\"5\"\" wide\",x\n"},
        {"line breaks", {Text("one\ntwo"), Text("three\r\nfour")}, "\"one\ntwo\",\"three\r\nfour\"\n"},
        {"blanks and a semicolon", {Text(" Ann "), Text("a;b")}, " Ann ,a;b\n"},
        {"empty and missing values", {Text(""), TFieldValue()}, ",\n"},
    };
    for (const QuotingCase& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir dir;
        const QString dataFile = dir.WriteFile(QStringLiteral("list.csv"), "Name,City\n");
        auto table = AsciiDriver().Open(dataFile, TOpenMode::omReadWrite, {});
        TRecord record;
        record.Values = c.Values;
        table->AppendRecord(record);
        EXPECT_EQ(dir.ReadFile(QStringLiteral("list.csv")), "Name,City\n" + c.Line);
        const auto rows = ReadValues(dataFile);
        ASSERT_EQ(rows.size(), 1u);
        for (std::size_t i = 0; i < c.Values.size(); ++i) {
            // An empty string and a missing value are both written as nothing, so either one reads
            // back as a null value.
            const bool empty = c.Values[i].IsNull() || c.Values[i].AsText().isEmpty();
            EXPECT_EQ(rows[0][i], empty ? TFieldValue() : c.Values[i]) << i;
        }
    }
}

// With one field a null would give an empty line, and empty lines are not records, so it is
// written as "". The header has no line break to copy, and the expected bytes use CR LF both to
// end the header and after the record.
TEST(CsvWrite, AnEmptyRecordOfOneFieldStaysARecord) {
    TempDir dir;
    const QString dataFile = dir.WriteFile(QStringLiteral("list.csv"), "Name");
    auto table = AsciiDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    TRecord record;
    record.Values = {TFieldValue()};
    table->AppendRecord(record);
    EXPECT_EQ(dir.ReadFile(QStringLiteral("list.csv")), "Name\r\n\"\"\r\n");
    // The quoted empty value reads back as one record holding a null, not as no record.
    EXPECT_EQ(ReadValues(dataFile), (std::vector<std::vector<TFieldValue>>{{TFieldValue()}}));
}

// The expected bytes show the encoding is taken from the file's existing content. A header of
// ASCII only gets UTF-8 text appended. A file holding the single byte of ü gets Zoë written in
// Windows-1252.
TEST(CsvWrite, TextIsWrittenInTheFilesEncoding) {
    // Иван in UTF-8, and Zoë in Windows-1252; ASCII alone is UTF-8.
    const QString ivan = QStringLiteral("\u0418\u0432\u0430\u043d");
    for (const auto& [before, name, after] :
         {std::tuple{QByteArray("Name\n"), ivan, QByteArray("Name\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\n")},
          std::tuple{QByteArray("Name\nM\xFCller\n"), QStringLiteral("Zo\u00eb"),
                     QByteArray("Name\nM\xFCller\nZo\xEB\n")}}) {
        TempDir dir;
        const QString dataFile = dir.WriteFile(QStringLiteral("list.csv"), before);
        auto table = AsciiDriver().Open(dataFile, TOpenMode::omReadWrite, {});
        TRecord record;
        record.Values = {TFieldValue::Text(name)};
        table->AppendRecord(record);
        EXPECT_EQ(dir.ReadFile(QStringLiteral("list.csv")), after);
        // The appended value must round-trip through the file's encoding.
        EXPECT_EQ(ReadValues(dataFile).back().at(0), record.Values[0]);
    }
}

// Empty drops the records but keeps the byte order mark and header line. The later append still
// follows the header's ';' and CR LF.
TEST(CsvWrite, EmptyingKeepsTheHeaderAndTheByteOrderMark) {
    TempDir dir;
    const QString dataFile = dir.WriteFile(QStringLiteral("list.csv"), Utf8Bom + "Name;City\r\nAnn;Rome\r\n");
    auto table = AsciiDriver().Open(dataFile, TOpenMode::omReadWrite, {});
    table->Empty();
    EXPECT_EQ(dir.ReadFile(QStringLiteral("list.csv")), Utf8Bom + "Name;City\r\n");
    TRecord record;
    record.Values = {Text("Bob"), Text("Oslo")};
    table->AppendRecord(record);
    EXPECT_EQ(dir.ReadFile(QStringLiteral("list.csv")), Utf8Bom + "Name;City\r\nBob;Oslo\r\n");
}

// Its columns are its first line's: a CSV file is not made, restructured or
// replaced by a table of a schema.
TEST(CsvWrite, ACsvFileIsNotCreatedOrReplaced) {
    // One path is an existing .txt file and one is a new file with an upper-case .CSV extension;
    // both requests must be refused.
    TempDir dir;
    const QString existing = dir.WriteFile(QStringLiteral("plain.txt"), "Name\nAnn\n");
    TTableStructure structure;
    structure.Type = TTableType::ttASCII;
    structure.Fields = {{QStringLiteral("Name"), TFieldType::ftString, 10}};
    for (const QString& dataFile : {existing, dir.File(QStringLiteral("new.CSV"))}) {
        // EngineErrorOf returns the EDBEngineError that CreateTable raises, so the code and
        // message can be inspected.
        const EDBEngineError error = EngineErrorOf([&] { AsciiDriver().CreateTable(dataFile, structure); });
        // Both codes are compared as int so a failure prints plain numbers.
        EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::NotSupported));
        EXPECT_TRUE(
            error.Message().startsWith(QStringLiteral("A CSV file is not created, restructured or replaced")))
            << error.Message().toStdString();
        // The message ends by naming the full path that was asked for.
        EXPECT_TRUE(error.Message().endsWith(QStringLiteral("Table: ") + dataFile))
            << error.Message().toStdString();
    }
    // Nothing reaches the disk: the existing file keeps its bytes, the new file is not made and no
    // .sch file appears beside plain.txt.
    EXPECT_EQ(dir.ReadFile(QStringLiteral("plain.txt")), "Name\nAnn\n");
    EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("new.CSV"))));
    EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("plain.sch"))));
}

} // namespace
