/*
 * Runs TQuery end to end against tables the fixtures build in temporary folders. Each test sets
 * the folder, fills SQL(), opens the query and walks the answer with First, Eof and Next. The
 * stock tests check which records a statement answers and in what order, and how persistent
 * fields, the read-only answer, parameters and engine errors behave. The typed tests compare
 * constants with date, boolean, integer and date-time columns under fixed date formats. The last
 * test reads a table whose header names another code page.
 */
#include "platform/db/sql/Query.h"

#include "platform/db/Table.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/ascii/AsciiDriver.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/FloatField.h"
#include "platform/db/core/IntegerField.h"
#include "platform/db/core/SmallintField.h"
#include "platform/db/core/StringField.h"
#include "tests/platform/db/sql/SqlTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// The label stocks of a small LABLIST table: catalog number and type.
const std::vector<std::pair<const char*, const char*>> Stocks = {
    {"Avery 5160", "Address"},   {"Avery 5167", "Return"},        {"Avery 5163", "Shipping"},
    {"Avery 5931", "Audio"},     {"Avery 5196", "Computer"},      {"Avery 5097", "Diskette"},
    {"Avery 5199", "Video"},     {"Avery 5395", "Name Tag"},      {"Avery 5361", "ID Card"},
    {"Avery 5384", "Badge"},     {"Avery 5371", "Business Card"}, {"Avery 5366", "Folder"},
    {"Avery 5165", "General"},   {"Avery 5385", "Rotary"},        {"Avery 5388", "Index Card"},
    {"Avery 5389", "Post Card"}, {"Avery 5305", "Tent Card"},     {"Avery 3256", "Card"},
    {"Avery 5161", "Address"},   {"Avery 5351", "Sheet"},         {"Avery 5260", "Return"}};

// LABLIST.DB as the stock queries read it. The records live in an ASCII table
// standing in for the Paradox file: the format is not what these tests are about.
class StockQuery : public testing::Test {
protected:
    // The override is a member, so it is in place before the body runs, and MakeTable below
    // already creates LABLIST.DB through AsciiDriver. It is declared after FDir, so it is built
    // after the folder and undone before it.
    StockQuery() : FOverride(TTableType::ttParadox, AsciiDriver()) {
        std::vector<std::vector<QVariant>> rows;
        // Counting from 1 makes NumAcross cycle 2, 3, 4, 1 in table order. The first record gets 1
        // % 4 + 1 = 2 and the third (Shipping) gets 3 % 4 + 1 = 4, which the persistent-field and
        // ORDER BY tests rely on.
        int across = 1;
        for (const auto& [catNum, labelType] : Stocks)
            rows.push_back({catNum, labelType, "White", "Rect", "Sheet", 0.5, 0.1875, 1.0, 2.75, 1.0, 2.625,
                            across++ % 4 + 1, 10});
        // Every record has the same color, shape, feed and sizes, so only CatNum, LabelType and
        // NumAcross tell records apart.
        MakeTable(FDir.Path(), "LABLIST.DB",
                  {{"CatNum", TFieldType::ftString, 24},
                   {"LabelType", TFieldType::ftString, 24},
                   {"Color", TFieldType::ftString, 6},
                   {"LabelShape", TFieldType::ftString, 8},
                   {"LabelFeed", TFieldType::ftString, 5},
                   {"SpacingTop", TFieldType::ftFloat},
                   {"SpacingLeft", TFieldType::ftFloat},
                   {"SpacingHeight", TFieldType::ftFloat},
                   {"SpacingWidth", TFieldType::ftFloat},
                   {"LabelHeight", TFieldType::ftFloat},
                   {"LabelWidth", TFieldType::ftFloat},
                   {"NumAcross", TFieldType::ftSmallint},
                   {"NumDown", TFieldType::ftSmallint}},
                  rows);
    }

    // The CatNum of every record of the query's answer.
    static QStringList CatNums(TQuery& query) {
        // Starts at First, so the cursor position before the call does not matter, and it leaves
        // the query at Eof.
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values.append(query.FieldByName("CatNum")->AsString());
        return values;
    }

    // Holds LABLIST.DB. Every stock test points its query at FDir.Path(), except the
    // current-folder test, which changes into it.
    TempDir FDir;
    TTableDriverOverride FOverride;
};

// The statement BuildStockQuery makes for a set of label types: no WHERE for
// none, a WHERE line for the first and an OR line for each further one.
QStringList StockStatement(const QStringList& labelTypes) {
    QStringList lines = {"SELECT * FROM \"LABLIST.DB\""};
    for (const QString& labelType : labelTypes)
        lines.append((lines.size() == 1 ? "WHERE LabelType = '" : "OR LabelType = '") + labelType + "'");
    return lines;
}

// Name becomes the test's name through CaseName, Sql is the lines put into SQL(), and CatNums is
// the expected answer in order.
struct TStockCase {
    const char* Name;
    QStringList Sql;
    QStringList CatNums;
};

class StockQueries : public StockQuery, public testing::WithParamInterface<TStockCase> {};

// Records come back in table order, not in the order the types are named. For Badge, ID Card and
// Name Tag the answer is 5395, 5361, 5384, which are the records at positions 7, 8 and 9.
TEST_P(StockQueries, AnswerTheirLabels) {
    TQuery query;
    query.SetDatabaseName(FDir.Path());
    for (const QString& line : GetParam().Sql)
        query.SQL().append(line);
    query.Open();
    // CatNums has just made a full pass, so RecordCount must agree with the number of names read.
    EXPECT_EQ(CatNums(query), GetParam().CatNums);
    EXPECT_EQ(query.RecordCount(), GetParam().CatNums.size());
}

// The first two cases put the catalog number in double quotes; an unqualified double-quoted word
// after an operator is read as a string, not a column. AllTypes has no WHERE and expects all 21
// records in table order.
INSTANTIATE_TEST_SUITE_P(
    Categories, StockQueries,
    testing::Values(
        TStockCase{
            "Avery5160", {"SELECT * FROM \"LABLIST.DB\"", "WHERE CatNum = \"Avery 5160\""}, {"Avery 5160"}},
        TStockCase{
            "Avery5167", {"SELECT * FROM \"LABLIST.DB\"", "WHERE CatNum = \"Avery 5167\""}, {"Avery 5167"}},
        TStockCase{"AddressAddress", StockStatement({"Address"}), {"Avery 5160", "Avery 5161"}},
        TStockCase{"AddressReturn",
                   StockStatement({"Address", "Return"}),
                   {"Avery 5160", "Avery 5167", "Avery 5161", "Avery 5260"}},
        TStockCase{"AddressShipping", StockStatement({"Shipping"}), {"Avery 5163"}},
        TStockCase{"MediaAudio", StockStatement({"Audio"}), {"Avery 5931"}},
        TStockCase{"MediaComputer", StockStatement({"Computer", "Diskette"}), {"Avery 5196", "Avery 5097"}},
        TStockCase{"MediaVideo", StockStatement({"Video"}), {"Avery 5199"}},
        TStockCase{"OfficeBadges",
                   StockStatement({"Badge", "ID Card", "Name Tag"}),
                   {"Avery 5395", "Avery 5361", "Avery 5384"}},
        TStockCase{"OfficeBusinessCards", StockStatement({"Business Card"}), {"Avery 5371"}},
        TStockCase{"OfficeFolders", StockStatement({"Folder"}), {"Avery 5366"}},
        TStockCase{"OfficeGeneral", StockStatement({"General"}), {"Avery 5165"}},
        TStockCase{"OfficeRotary", StockStatement({"Rotary"}), {"Avery 5385"}},
        TStockCase{"IndexCards", StockStatement({"Index Card"}), {"Avery 5388"}},
        TStockCase{"PostCards", StockStatement({"Post Card"}), {"Avery 5389"}},
        TStockCase{"TentCards", StockStatement({"Tent Card"}), {"Avery 5305"}},
        TStockCase{"CardsAndSheets",
                   StockStatement({"Card", "Sheet", "General"}),
                   {"Avery 5165", "Avery 3256", "Avery 5351"}},
        TStockCase{"AllTypes", StockStatement({}),
                   [] {
                       // Built from Stocks itself, so the expected list follows any change to the
                       // table rows.
                       QStringList all;
                       for (const auto& stock : Stocks)
                           all.append(stock.first);
                       return all;
                   }()}),
    CaseName());

// Fields added before Open become the answer's fields. Although the statement is SELECT *,
// FieldCount stays 3, and the returned pointers read the one Shipping record, whose NumAcross is 4
// and LabelWidth 2.625.
TEST_F(StockQuery, PersistentFieldsBindToTheAnswer) {
    TQuery query;
    auto* catNum = query.AddField<TStringField>("CatNum", 24);
    auto* labelWidth = query.AddField<TFloatField>("LabelWidth");
    auto* numAcross = query.AddField<TSmallintField>("NumAcross");
    query.SetDatabaseName(FDir.Path());
    query.SQL() = StockStatement({"Shipping"});
    query.Open();
    EXPECT_EQ(query.FieldCount(), 3);
    EXPECT_EQ(catNum->AsString(), "Avery 5163");
    EXPECT_EQ(labelWidth->AsFloat(), 2.625);
    EXPECT_EQ(numAcross->AsInteger(), 4);
}

// An Integer field given the name of a String column makes Open throw, with both type names in the
// message, and the query must stay inactive.
TEST_F(StockQuery, PersistentFieldOfAnotherTypeIsRefused) {
    TQuery query;
    query.AddField<TIntegerField>("CatNum");
    query.SetDatabaseName(FDir.Path());
    query.SQL() = StockStatement({});
    try {
        query.Open();
        ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), "Type mismatch for field 'CatNum', expecting: Integer actual: String");
    }
    EXPECT_FALSE(query.Active());
}

// All three changes run on the same open query, and each is caught in turn, so every one is
// checked for the read-only message.
TEST_F(StockQuery, AnswerCannotBeChanged) {
    TQuery query;
    query.SetDatabaseName(FDir.Path());
    query.SQL() = StockStatement({"Address"});
    query.Open();
    EXPECT_FALSE(query.CanModify());
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { query.Edit(); }, [&] { query.Append(); }, [&] { query.Delete(); }}) {
        try {
            change();
            ADD_FAILURE() << "changed";
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(SDataSetReadOnly));
        }
    }
}

// No database name is set, so the table is looked up in the process's current folder. The
// lower-case "lablist.db" must still open the table made as LABLIST.DB.
TEST_F(StockQuery, TableIsFoundInTheCurrentFolder) {
    const QString former = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(FDir.Path()));
    TQuery query;
    query.SQL() = {"SELECT CatNum FROM \"lablist.db\"", "WHERE CatNum = \"Avery 5167\""};
    EXPECT_NO_THROW(query.Open());
    // Restores the process-wide folder before the answer is read, so reading the open answer must
    // not depend on the current folder.
    QDir::setCurrent(former);
    EXPECT_EQ(CatNums(query), QStringList({"Avery 5167"}));
    // Only CatNum is named in the select list.
    EXPECT_EQ(query.FieldDefs().Count(), 1);
}

TEST_F(StockQuery, OrderedAndDistinct) {
    TQuery query;
    query.SetDatabaseName(FDir.Path());
    // The string comparison keeps eleven records. Sorted by NumAcross descending, then CatNum,
    // they form groups 4 (5371, 5388), 3 (5384, 5385), 2 (5305, 5361) and 1 (5351, 5366, 5389,
    // 5395, 5931). The correlation l qualifies CatNum in the WHERE.
    query.SQL() = {"SELECT CatNum, NumAcross FROM \"LABLIST.DB\" l WHERE l.CatNum >= 'Avery 5300'",
                   "ORDER BY NumAcross DESC, CatNum"};
    query.Open();
    EXPECT_EQ(CatNums(query),
              QStringList({"Avery 5371", "Avery 5388", "Avery 5384", "Avery 5385", "Avery 5305", "Avery 5361",
                           "Avery 5351", "Avery 5366", "Avery 5389", "Avery 5395", "Avery 5931"}));
    query.Close();
    // '%ddress' matches both Address records and 'Ret_rn' both Return records, four in all;
    // DISTINCT keeps one row per type.
    query.SQL() = {
        "SELECT DISTINCT LabelType FROM \"LABLIST.DB\" WHERE LabelType LIKE '%ddress' OR LabelType "
        "LIKE 'Ret_rn'"};
    query.Open();
    QStringList types;
    for (query.First(); !query.Eof(); query.Next())
        types.append(query.Fields()[0]->AsString());
    EXPECT_EQ(types, QStringList({"Address", "Return"})) << "each once, in the order first found";
}

// The value is bound, not pasted into the statement. A single-quoted OR or a double-quoted OR
// inside it only makes a string that no CatNum equals, while the plain catalog number finds its
// record.
TEST_F(StockQuery, ParametersAreValuesNeverSql) {
    TQuery query;
    query.SetDatabaseName(FDir.Path());
    query.SQL() = {"SELECT * FROM \"LABLIST.DB\" WHERE CatNum = :c"};
    query.ParamByName("c")->SetAsString("x' OR '1'='1");
    query.Open();
    EXPECT_TRUE(query.IsEmpty());
    query.Close();
    query.ParamByName("c")->SetAsString("Avery 5160\" OR CatNum <> \"");
    query.Open();
    EXPECT_TRUE(query.IsEmpty());
    query.Close();
    query.ParamByName("c")->SetAsString("Avery 5160");
    query.Open();
    EXPECT_EQ(CatNums(query), QStringList({"Avery 5160"}));
    query.Close();

    // The value stays with its name when the statement changes.
    query.SQL() = {"SELECT * FROM \"LABLIST.DB\" WHERE LabelType LIKE :t OR CatNum = :c"};
    EXPECT_EQ(query.Params().Count(), 2);
    EXPECT_EQ(query.ParamByName("c")->AsString(), "Avery 5160");
    query.ParamByName("t")->SetAsString("Post%");
    query.Open();
    EXPECT_EQ(CatNums(query), QStringList({"Avery 5160", "Avery 5389"}));
    // A name that the current statement lacks is refused.
    EXPECT_THROW(query.ParamByName("missing"), EDatabaseError);
}

TEST_F(StockQuery, ErrorsOfTheEngine) {
    struct TCase {
        QStringList Sql;
        TDBErrorCode Code;
    };
    // One sample per error code: an absent file, an alias that names no database, an unknown
    // column, a text constant for a Smallint column, and a statement other than SELECT.
    const TCase cases[] = {
        {{"SELECT * FROM \"NOTHERE.DB\""}, TDBErrorCode::NoSuchTable},
        {{"SELECT * FROM \":nosuchalias:LABLIST.DB\""}, TDBErrorCode::UnknownDatabase},
        {{"SELECT Nothing FROM \"LABLIST.DB\""}, TDBErrorCode::SqlError},
        {{"SELECT * FROM \"LABLIST.DB\" WHERE NumAcross = 'many'"}, TDBErrorCode::SqlError},
        {{"DELETE FROM \"LABLIST.DB\""}, TDBErrorCode::NotSupported},
    };
    for (const TCase& sample : cases) {
        // A fresh query for each sample, so each Open starts from a new object.
        TQuery query;
        query.SetDatabaseName(FDir.Path());
        query.SQL() = sample.Sql;
        try {
            query.Open();
            ADD_FAILURE() << sample.Sql.join(' ').toStdString();
        } catch (const EDBEngineError& error) {
            EXPECT_EQ(int(error.ErrorCode()), int(sample.Code)) << error.Message().toStdString();
        }
        EXPECT_FALSE(query.Active());
    }
}

// Values of every type the ASCII tables hold, compared with constants.
class TypedQuery : public testing::Test {
protected:
    // A missing value is written as QVariant(), which MakeTable skips. So the second row has no
    // Owner's or Seen, and the third no Born or Member.
    TypedQuery() {
        MakeTable(
            FDir.Path(), "PEOPLE.TXT",
            {{"Name", TFieldType::ftString, 20},
             {"Owner's", TFieldType::ftString, 10},
             {"Born", TFieldType::ftDate},
             {"Member", TFieldType::ftBoolean},
             {"Visits", TFieldType::ftInteger},
             {"Seen", TFieldType::ftDateTime}},
            {{"O'Brien", "Ann", QDate(1996, 5, 4), true, 12, QDateTime(QDate(2020, 1, 2), QTime(13, 30))},
             {"Caf\u00e9 \u20ac", QVariant(), QDate(2001, 1, 1), false, -3, QVariant()},
             {"Smith", "Bob", QVariant(), QVariant(), 7, QDateTime(QDate(2021, 6, 1), QTime(8, 0))}});
    }

    // The statement always carries the correlation p, so a where line may name a column bare or as
    // p."Owner's".
    QStringList Names(const QString& where) {
        TQuery query;
        query.SetDatabaseName(FDir.Path());
        query.SQL() = {"SELECT Name FROM PEOPLE.TXT p", where};
        query.Open();
        QStringList names;
        for (query.First(); !query.Eof(); query.Next())
            names.append(query.Fields()[0]->AsString());
        return names;
    }

    // Declared before FDir, so the fixed formats are in force while the constructor makes the
    // table and during every query. They are restored only after the folder is gone.
    TFixedDateFormats FFormats;
    TempDir FDir;
};

// A double-quoted name is a column only when qualified. p."Owner's" = 'Bob' reads the column,
// while a bare "Owner's" = 'Owner''s' compares two equal strings and keeps all three rows. An
// empty string matches the row with no Owner's value. Equality and LIKE are case-sensitive, so
// 'o''brien' and 's%' find nothing. Smith's missing Member drops him from NOT Member = 'T' as
// well, since NOT of a comparison with no value is not true.
TEST_F(TypedQuery, ConstantsAreComparedAsValuesOfTheirColumn) {
    const std::pair<const char*, QStringList> cases[] = {
        {"WHERE Name = 'O''Brien'", {"O'Brien"}},
        {"WHERE Name = \"Caf\u00e9 \u20ac\"", {"Caf\u00e9 \u20ac"}},
        {"WHERE Name = 'o''brien'", {}},
        {"WHERE p.\"Owner's\" = 'Bob'", {"Smith"}},
        {"WHERE p.\"Owner's\" = ''", {"Caf\u00e9 \u20ac"}},
        {"WHERE \"Owner's\" = 'Owner''s'", {"O'Brien", "Caf\u00e9 \u20ac", "Smith"}},
        {"WHERE Born < '1/1/2000'", {"O'Brien"}},
        {"WHERE Born >= '2001-01-01' OR Born IS NULL", {"Caf\u00e9 \u20ac", "Smith"}},
        {"WHERE Member = 'True'", {"O'Brien"}},
        {"WHERE NOT Member = 'T'", {"Caf\u00e9 \u20ac"}},
        {"WHERE Visits > -5 AND Visits < '10'", {"Caf\u00e9 \u20ac", "Smith"}},
        {"WHERE Seen > '1/2/2020 1:00:00 PM' AND Seen < '2021-06-01'", {"O'Brien"}},
        {"WHERE Name LIKE '%\u20ac'", {"Caf\u00e9 \u20ac"}},
        {"WHERE Name LIKE 's%'", {}},
        {"WHERE Name NOT LIKE 'S%'", {"O'Brien", "Caf\u00e9 \u20ac"}},
    };
    // Smith's Seen of 8:00 on 2021-06-01 is not before '2021-06-01', so only O'Brien's 1:30 PM
    // passes the Seen range.
    for (const auto& [where, names] : cases)
        EXPECT_EQ(Names(QString::fromUtf8(where)), names) << where;
}

// The letters of a table in another code page reach the engine and come back
// as they are (SQLite is handed UTF-8).
TEST(CodePageQuery, LettersOfA1251TableAreComparedAndAnswered) {
    TempDir dir;
    MakeTable(dir.Path(), "CYR.DBF", {{"NAME", TFieldType::ftString, 10}}, {});
    // The language driver byte of Windows-1251.
    QFile file(dir.File("CYR.DBF"));
    // The header is patched after MakeTable and before any record is written, so the names below
    // are stored in that code page.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(29));
    ASSERT_EQ(file.write("\xC9", 1), 1);
    file.close();
    const QString beetle = QStringLiteral("\u0416\u0443\u043a");     // Жук
    const QString hedgehog = QStringLiteral("\u0401\u0436\u0438\u043a"); // Ёжик
    {
        // Scoped so the table is destroyed before the query opens the same file.
        TTable table;
        table.SetDatabaseName(dir.Path());
        table.SetTableName(QStringLiteral("CYR.DBF"));
        table.Open();
        for (const QString& name : {beetle, hedgehog}) {
            table.Append();
            table.FieldByName("NAME")->SetAsString(name);
            table.Post();
        }
    }
    TQuery query;
    query.SetDatabaseName(dir.Path());
    query.SQL() = {QStringLiteral("SELECT NAME FROM CYR.DBF WHERE NAME = '") + hedgehog + QLatin1Char('\'')};
    query.Open();
    // Exactly one row, so the engine's comparison tells the two Cyrillic names apart.
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.Fields()[0]->AsString(), hedgehog);
}

} // namespace
