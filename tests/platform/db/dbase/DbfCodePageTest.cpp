#include "platform/db/BatchMove.h"
#include "platform/db/Table.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/Field.h"
#include "tests/platform/db/dbase/DbfTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

// dBASE tables of other code pages than Windows-1252 through TTable: their
// letters read and write as they are, the widths of their text columns count
// bytes of their page, and a letter the page lacks is written as "?".

namespace {

struct TPageTableCase {
    const char* Name;
    uint8_t LanguageDriver;
    // A name (12-byte column) and a memo as the file holds them, and their letters.
    QByteArray StoredName;
    QString Letters;
    QByteArray StoredMemo;
    QString Memo;
    // A name written by an edit, and its bytes.
    QString EditedName;
    QByteArray EditedStoredName;
    // A name with a letter the page lacks, and how it is stored and read back.
    QString ForeignName;
    QByteArray ForeignStoredName;
    QString ForeignReadName;
};

class PageTable : public testing::TestWithParam<TPageTableCase> {
protected:
    // A dBASE III table with a NAME column of 12 bytes and a NOTES memo, one record.
    void WriteTable(const TPageTableCase& sample) const {
        FDir.WriteFile("PAGE.DBT", DBase3Memo({sample.StoredMemo}));
        FDir.WriteFile("PAGE.DBF", HandMadeDbf(0x83, {{"NAME", 'C', 12}, {"NOTES", 'M', 10}},
                                               {" " + Padded(sample.StoredName, 12) + Padded("1", 10, true)},
                                               sample.LanguageDriver));
    }

    std::unique_ptr<TTable> OpenTable() const {
        auto table = std::make_unique<TTable>();
        table->SetDatabaseName(FDir.Path());
        table->SetTableName(QStringLiteral("PAGE.DBF"));
        table->Open();
        return table;
    }

    // The NAME column of the first record as the file holds it.
    QByteArray StoredName() const { return FileBytes(FDir.File("PAGE.DBF")).mid(32 * 3 + 1 + 1, 12); }

    TempDir FDir;
};

TEST_P(PageTable, ReadsItsLettersAndWritesThemBack) {
    const TPageTableCase& sample = GetParam();
    WriteTable(sample);
    auto table = OpenTable();
    EXPECT_EQ(table->FieldByName("NAME")->AsString(), sample.Letters);
    EXPECT_EQ(table->FieldByName("NOTES")->AsString(), sample.Memo);

    table->Edit();
    table->FieldByName("NAME")->SetAsString(sample.EditedName);
    table->FieldByName("NOTES")->SetAsString(sample.Letters);
    table->Post();
    table->Close();
    EXPECT_EQ(StoredName(), Padded(sample.EditedStoredName, 12));
    EXPECT_TRUE(FileBytes(FDir.File("PAGE.DBT")).contains(sample.StoredName + "\x1A\x1A"));

    table->Open();
    EXPECT_EQ(table->FieldByName("NAME")->AsString(), sample.EditedName);
    EXPECT_EQ(table->FieldByName("NOTES")->AsString(), sample.Letters);
}

TEST_P(PageTable, LettersThePageLacksAreWrittenAsQuestionMarks) {
    const TPageTableCase& sample = GetParam();
    WriteTable(sample);
    auto table = OpenTable();
    table->Edit();
    table->FieldByName("NAME")->SetAsString(sample.ForeignName);
    table->FieldByName("NOTES")->SetAsString(sample.ForeignName);
    // The field holds what the file will hold, at once.
    EXPECT_EQ(table->FieldByName("NAME")->AsString(), sample.ForeignReadName);
    table->Post();
    table->Close();
    EXPECT_EQ(StoredName(), Padded(sample.ForeignStoredName, 12));
    EXPECT_TRUE(FileBytes(FDir.File("PAGE.DBT")).contains(sample.ForeignStoredName + "\x1A\x1A"));

    table->Open();
    EXPECT_EQ(table->FieldByName("NAME")->AsString(), sample.ForeignReadName);
    EXPECT_EQ(table->FieldByName("NOTES")->AsString(), sample.ForeignReadName);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTable,
    testing::Values(
        TPageTableCase{"Windows1251", 0xC9,
                       // Иван Петров
                       "\xC8\xE2\xE0\xED\x20\xCF\xE5\xF2\xF0\xEE\xE2",
                       QStringLiteral("\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432"),
                       // С днём рождения!
                       "\xD1\x20\xE4\xED\xB8\xEC\x20\xF0\xEE\xE6\xE4\xE5\xED\xE8\xFF\x21",
                       QStringLiteral("\u0421 \u0434\u043d\u0451\u043c \u0440\u043e\u0436\u0434\u0435"
                                      "\u043d\u0438\u044f!"),
                       // Ёжик Ёлкин
                       QStringLiteral("\u0401\u0436\u0438\u043a \u0401\u043b\u043a\u0438\u043d"),
                       "\xA8\xE6\xE8\xEA\x20\xA8\xEB\xEA\xE8\xED",
                       // Zoë Юг: the ë is no letter of the page
                       QStringLiteral("Zo\u00eb \u042e\u0433"), "Zo? \xDE\xE3",
                       QStringLiteral("Zo? \u042e\u0433")},
        TPageTableCase{
            "Dos852", 0x64,
            // Łódź Żółw
            "\x9D\xA2\x64\xAB\x20\xBD\xA2\x88\x77", QStringLiteral("\u0141\u00f3d\u017a \u017b\u00f3\u0142w"),
            // Zażółć gęślą
            "\x5A\x61\xBE\xA2\x88\x86\x20\x67\xA9\x98\x6C\xA5",
            QStringLiteral("Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105"),
            // Šťastný Čech
            QStringLiteral("\u0160\u0165astn\u00fd \u010cech"),
            "\xE6\x9C\x61\x73\x74\x6E\xEC\x20\xAC\x65\x63\x68",
            // Łza € Ж: neither the euro sign nor the Cyrillic letter is in the page
            QStringLiteral("\u0141za \u20ac \u0416"), "\x9Dza ? ?", QStringLiteral("\u0141za ? ?")}),
    CaseName());

// A 10-byte column of a 1251 table holds 10 Cyrillic letters (20 bytes in
// UTF-8), and no more: the width counts the bytes of the table's page.
TEST(PageWidth, TextColumnsCountBytesOfTheirPage) {
    TempDir dir;
    dir.WriteFile("W.DBF", HandMadeDbf(0x03, {{"S", 'C', 10}}, {" " + Padded("", 10)}, 0xC9));
    // Двенадцать б (12 letters)
    const QString twelve =
        QStringLiteral("\u0414\u0432\u0435\u043d\u0430\u0434\u0446\u0430\u0442\u044c\u0431\u0431");
    TTable table;
    table.SetDatabaseName(dir.Path());
    table.SetTableName(QStringLiteral("W.DBF"));
    table.Open();
    table.Edit();
    table.FieldByName("S")->SetAsString(twelve);
    EXPECT_EQ(table.FieldByName("S")->AsString(), twelve.left(10));
    table.Post();
    table.Close();
    EXPECT_EQ(FileBytes(dir.File("W.DBF")).mid(32 * 2 + 1 + 1, 10),
              QByteArray("\xC4\xE2\xE5\xED\xE0\xE4\xF6\xE0\xF2\xFC"));
    table.Open();
    EXPECT_EQ(table.FieldByName("S")->AsString(), twelve.left(10));
    table.Close();

    // The driver itself keeps to the width too.
    auto file = DBaseDriver().Open(dir.File("W.DBF"), TOpenMode::omReadWrite, {});
    TRecord record{0, 0, {TFieldValue::Text(twelve)}};
    file->AppendRecord(record);
    EXPECT_EQ(file->ReadRecords().at(1).Values[0], TFieldValue::Text(twelve.left(10)));
}

// A move from a 1251 table into a Paradox table, which is Windows-1252: the
// letters both pages have arrive, the others as "?".
TEST(PageMove, IntoAWindowsTableKeepsTheLettersItHas) {
    TempDir dir;
    dir.WriteFile("CYR.DBF", HandMadeDbf(0x03, {{"NAME", 'C', 12}},
                                         {" " + Padded("\xC8\xE2\xE0\xED\x20\xAB\xA8\xBB\x20\xB9\x31", 12),
                                          " " + Padded("\x45\x75\x72\x6F\x20\x88\x20\xAB\x78\xBB", 12)},
                                         0xC9));
    TTable source;
    source.SetDatabaseName(dir.Path());
    source.SetTableName(QStringLiteral("CYR.DBF"));
    TTable destination;
    destination.SetDatabaseName(dir.Path());
    destination.SetTableName(QStringLiteral("LATIN.DB"));
    TBatchMove move;
    move.SetSource(&source);
    move.SetDestination(&destination);
    move.SetMode(TBatchMode::batCopy);
    move.Execute();
    EXPECT_EQ(move.MovedCount(), 2);
    EXPECT_EQ(move.ProblemCount(), 0);

    const QByteArray stored = FileBytes(dir.File("LATIN.DB"));
    EXPECT_TRUE(stored.contains(QByteArray("???? \xAB?\xBB ?1"))) << "Ivan";
    EXPECT_TRUE(stored.contains(QByteArray("Euro \x80 \xABx\xBB"))) << "the euro sign";
    destination.Open();
    EXPECT_EQ(destination.FieldByName("NAME")->AsString(), QStringLiteral("???? \u00ab?\u00bb ?1"));
    destination.Next();
    EXPECT_EQ(destination.FieldByName("NAME")->AsString(), QStringLiteral("Euro \u20ac \u00abx\u00bb"));
}

// A table whose language driver names no code page (byte 0) holds UTF-8 unless
// its text says otherwise: the character fields, or when they hold ASCII alone,
// the memos. A driver that names a page keeps it.
struct TUtf8Case {
    const char* Name;
    uint8_t LanguageDriver;
    QByteArray StoredName;
    QByteArray StoredMemo;
    int CodePage;
};

class Utf8Detection : public testing::TestWithParam<TUtf8Case> {
protected:
    // A dBASE III table with a NAME column of 12 bytes and a NOTES memo, one record.
    void WriteTable() const {
        const TUtf8Case& sample = GetParam();
        FDir.WriteFile("UTF.DBT", DBase3Memo({sample.StoredMemo}));
        FDir.WriteFile("UTF.DBF", HandMadeDbf(0x83, {{"NAME", 'C', 12}, {"NOTES", 'M', 10}},
                                              {" " + Padded(sample.StoredName, 12) + Padded("1", 10, true)},
                                              sample.LanguageDriver));
    }
    QString DataFile() const { return FDir.File("UTF.DBF"); }

    TempDir FDir;
};

TEST_P(Utf8Detection, IsTheDriversPageOrWhatTheTextSays) {
    const TUtf8Case& sample = GetParam();
    WriteTable();
    EXPECT_EQ(DBaseDriver().ReadStructure(DataFile(), {}).CodePage, sample.CodePage);
    auto file = DBaseDriver().Open(DataFile(), TOpenMode::omRead, {});
    EXPECT_EQ(file->Structure().CodePage, sample.CodePage);
    const std::vector<TRecord> records = file->ReadRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Values[0], TFieldValue::Text(TextFromCodePage(sample.StoredName, sample.CodePage)));
    EXPECT_EQ(records[0].Values[1], TFieldValue::Text(TextFromCodePage(sample.StoredMemo, sample.CodePage)));
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, Utf8Detection,
    testing::Values(
        // Иван, Grüße
        TUtf8Case{"Utf8Name", 0x00, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "Gr\xC3\xBC\xC3\x9F\x65",
                  Utf8CodePage},
        TUtf8Case{"Utf8MemoAfterAnAsciiName", 0x00, "Ann", "Gr\xC3\xBC\xC3\x9F\x65", Utf8CodePage},
        TUtf8Case{"AsciiAlone", 0x00, "Ann", "Hello", Utf8CodePage},
        TUtf8Case{"Windows1252", 0x00, "M\xFCller", "Gr\xFC\xDF\x65", 1252},
        TUtf8Case{"Utf8NameBesideAWindows1252Memo", 0x00, "Zo\xC3\xAB", "Gr\xFC\xDF\x65 Zo\xC3\xAB",
                  Utf8CodePage},
        TUtf8Case{"DriverNamesWindows1252", 0x03, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "Hello", 1252},
        TUtf8Case{"DriverNamesWindows1251", 0xC9, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "Hello", 1251}),
    CaseName());

// A UTF-8 table is written back in UTF-8: its letters whole, the width of a
// text column counting UTF-8 bytes, its language driver byte left at 0.
TEST(Utf8Table, IsWrittenBackInUtf8) {
    TempDir dir;
    dir.WriteFile("UTF.DBT", DBase3Memo({"Gr\xC3\xBC\xC3\x9F\x65"}));
    dir.WriteFile("UTF.DBF", HandMadeDbf(0x83, {{"NAME", 'C', 12}, {"NOTES", 'M', 10}},
                                         {" " + Padded("M\xC3\xBCller", 12) + Padded("1", 10, true)}, 0x00));
    TTable table;
    table.SetDatabaseName(dir.Path());
    table.SetTableName(QStringLiteral("UTF.DBF"));
    table.Open();
    EXPECT_EQ(table.TextCodePage(), Utf8CodePage);
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), QStringLiteral("M\u00fcller"));
    // Zoë Юг takes 8 bytes; Иван Петров 21, of which 12 hold Иван П.
    const QString zoe = QStringLiteral("Zo\u00eb \u042e\u0433");
    const QString ivan = QStringLiteral("\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432");
    table.Edit();
    table.FieldByName("NAME")->SetAsString(zoe);
    table.FieldByName("NOTES")->SetAsString(ivan);
    table.Post();
    table.Append();
    table.FieldByName("NAME")->SetAsString(ivan);
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), ivan.left(6));
    table.Post();
    table.Close();
    const QByteArray stored = FileBytes(dir.File("UTF.DBF"));
    EXPECT_EQ(stored[29], '\0');
    EXPECT_EQ(stored.mid(32 * 3 + 1 + 1, 12), Padded("Zo\xC3\xAB \xD0\xAE\xD0\xB3", 12));
    EXPECT_EQ(stored.mid(32 * 3 + 1 + 23 + 1, 12), "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F ");
    EXPECT_TRUE(FileBytes(dir.File("UTF.DBT")).contains(ivan.toUtf8() + "\x1A\x1A"));

    table.Open();
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), zoe);
    EXPECT_EQ(table.FieldByName("NOTES")->AsString(), ivan);
    table.Next();
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), ivan.left(6));
}

// A table created in UTF-8 (a restructured UTF-8 table) names no driver, so
// that its text tells its page again.
TEST(Utf8Table, ANewUtf8TableNamesNoDriver) {
    TempDir dir;
    TTableStructure structure =
        Structure(TTableType::ttDBase, {Field(QStringLiteral("NAME"), TFieldType::ftString, 10)});
    structure.CodePage = Utf8CodePage;
    CreateWithRows(dir.File("NEW.DBF"), structure, {{TFieldValue::Text(QStringLiteral("Zo\u00eb"))}});
    const QByteArray stored = FileBytes(dir.File("NEW.DBF"));
    EXPECT_EQ(stored[29], '\0');
    EXPECT_EQ(stored.mid(32 * 2 + 1 + 1, 10), Padded("Zo\xC3\xAB", 10));
    EXPECT_EQ(DBaseDriver().ReadStructure(dir.File("NEW.DBF"), {}).CodePage, Utf8CodePage);
}

} // namespace
