/*
 * Checks the plan TranslateSql makes from a parsed statement against one fixed field list. The
 * statement text for SQLite holds only generated names (t, rid, c0, c1 and so on), keywords and
 * "?" placeholders. The bound values are converted to each column's type, and the plan lists the
 * field indexes it copies into its SQLite table. Plan translates with Fields() whatever table the
 * statement names. Translation errors are SqlError, with a message naming the column or value.
 */
#include "platform/db/sql/SqlTranslator.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/db/sql/SqlParser.h"
#include "tests/platform/db/sql/SqlTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

// What the queries hand to SQLite: generated names, keywords and "?" only.

namespace {

// Indexes used in the expected lists: CatNum 0, LabelType 1, NumAcross 2, Born 3, Ok 4, Width 5,
// Owner's 6, Picture 7.
std::vector<TFieldDefData> Fields() {
    return {{"CatNum", TFieldType::ftString, 24},  {"LabelType", TFieldType::ftString, 24},
            {"NumAcross", TFieldType::ftSmallint}, {"Born", TFieldType::ftDate},
            {"Ok", TFieldType::ftBoolean},         {"Width", TFieldType::ftFloat},
            {"Owner's", TFieldType::ftString, 10}, {"Picture", TFieldType::ftGraphic}};
}

// The "real" prefix keeps a bound 2.5 apart from an integer. Text is decoded from the UTF-8 bytes
// that are handed to SQLite.
QString Describe(const TSqliteValue& value) {
    switch (value.Kind) {
    case TSqliteValue::TKind::Null:
        return QStringLiteral("NULL");
    case TSqliteValue::TKind::Integer:
        return QString::number(value.Integer);
    case TSqliteValue::TKind::Real:
        return QStringLiteral("real ") + QString::number(value.Real);
    case TSqliteValue::TKind::Text:
        return QLatin1Char('\'') + QString::fromUtf8(value.Bytes) + QLatin1Char('\'');
    case TSqliteValue::TKind::Blob:
        return QStringLiteral("blob");
    }
    return QString();
}

TSqlPlan Plan(const char* sql, const TParams& params = TParams()) {
    return TranslateSql(ParseSql(QString::fromUtf8(sql)), Fields(), params);
}

struct TPlanCase {
    const char* Name;
    const char* Sql;
    const char* Select;
    const char* Bindings;
    std::vector<int> Stored;
};

class SqlPlan : public testing::TestWithParam<TPlanCase> {};

TEST_P(SqlPlan, IsMadeOfGeneratedNamesAndBindings) {
    // Makes '5/4/1996' read as month, day, year.
    TFixedDateFormats formats;
    const TPlanCase& sample = GetParam();
    const TSqlPlan plan = Plan(sample.Sql);
    EXPECT_EQ(plan.SelectText, QString::fromLatin1(sample.Select));
    QStringList bindings;
    for (const TSqliteValue& value : plan.Bindings)
        bindings.append(Describe(value));
    EXPECT_EQ(bindings.join(", "), QString::fromUtf8(sample.Bindings));
    // Stored lists field indexes in the order they were given cN names. In Distinct, Ok takes c0
    // from ORDER BY before LabelType takes c1, giving {4, 1}, although the select list names
    // LabelType first.
    EXPECT_EQ(plan.StoredFields, sample.Stored);
}

// Columns are numbered in order of first use: NumAcross becomes c0 and Width c1, and '2' binds as
// the integer 2 while 2.5 binds as a real. Only rid is selected, and it is the last sort key, so
// ties keep table order. An empty string binds nothing and becomes IS NULL or IS NOT NULL. LIKE
// becomes GLOB: % turns into *, _ into ?, and a literal *, [ or ? is bracketed. DISTINCT groups
// rows and keeps each group's smallest rid.
INSTANTIATE_TEST_SUITE_P(
    Statements, SqlPlan,
    testing::Values(
        TPlanCase{"Everything", "SELECT * FROM \"LABLIST.DB\"", "SELECT rid FROM t ORDER BY rid", "", {}},
        TPlanCase{"DoubleQuotedString",
                  "SELECT * FROM \"LABLIST.DB\" WHERE CatNum = \"Avery 5160\"",
                  "SELECT rid FROM t WHERE (c0 = ?) ORDER BY rid",
                  "'Avery 5160'",
                  {0}},
        TPlanCase{"TwoTypes",
                  "SELECT * FROM \"LABLIST.DB\" WHERE LabelType = 'Address' OR LabelType = 'Return'",
                  "SELECT rid FROM t WHERE ((c0 = ?) OR (c0 = ?)) ORDER BY rid",
                  "'Address', 'Return'",
                  {1}},
        TPlanCase{"HostileStrings",
                  "SELECT * FROM t WHERE CatNum = 'x'' OR ''1''=''1' AND LabelType <> '; DROP TABLE t; --'",
                  "SELECT rid FROM t WHERE ((c0 = ?) AND (c1 <> ?)) ORDER BY rid",
                  "'x' OR '1'='1', '; DROP TABLE t; --'",
                  {0, 1}},
        TPlanCase{"NumbersConvertedToTheColumn",
                  "SELECT * FROM t WHERE NumAcross > '2' AND Width <= 2.5",
                  "SELECT rid FROM t WHERE ((c0 > ?) AND (c1 <= ?)) ORDER BY rid",
                  "2, real 2.5",
                  {2, 5}},
        TPlanCase{"DatesAsDayCounts",
                  "SELECT * FROM t WHERE Born >= '5/4/1996' AND Born < '2000-01-01'",
                  "SELECT rid FROM t WHERE ((c0 >= ?) AND (c0 < ?)) ORDER BY rid",
                  "728783, 730120",
                  {3}},
        TPlanCase{"BooleansAsNumbers",
                  "SELECT * FROM t WHERE Ok = 'True' OR Ok = 0",
                  "SELECT rid FROM t WHERE ((c0 = ?) OR (c0 = ?)) ORDER BY rid",
                  "1, 0",
                  {4}},
        TPlanCase{"ConstantOnTheLeft",
                  "SELECT * FROM t WHERE '3' < NumAcross",
                  "SELECT rid FROM t WHERE (? < c0) ORDER BY rid",
                  "3",
                  {2}},
        TPlanCase{"TwoColumns",
                  "SELECT * FROM t WHERE CatNum = LabelType",
                  "SELECT rid FROM t WHERE (c0 = c1) ORDER BY rid",
                  "",
                  {0, 1}},
        TPlanCase{"TwoConstants",
                  "SELECT * FROM t WHERE 'a' = 1",
                  "SELECT rid FROM t WHERE (? = ?) ORDER BY rid",
                  "'a', 1",
                  {}},
        TPlanCase{"EmptyStringIsNoValue",
                  "SELECT * FROM t WHERE CatNum = '' OR LabelType <> ''",
                  "SELECT rid FROM t WHERE ((c0 IS NULL) OR (c1 IS NOT NULL)) ORDER BY rid",
                  "",
                  {0, 1}},
        TPlanCase{"LikeAsGlob",
                  "SELECT * FROM t WHERE CatNum LIKE 'A_ery%' AND LabelType NOT LIKE '*[?]%'",
                  "SELECT rid FROM t WHERE ((c0 GLOB ?) AND (NOT (c1 GLOB ?))) ORDER BY rid",
                  "'A?ery*', '[*][[][?]]*'",
                  {0, 1}},
        TPlanCase{"IsNull",
                  "SELECT * FROM t WHERE NOT Born IS NULL OR Ok IS NOT NULL",
                  "SELECT rid FROM t WHERE ((NOT (c0 IS NULL)) OR (c1 IS NOT NULL)) ORDER BY rid",
                  "",
                  {3, 4}},
        TPlanCase{"QuotedNameWithAQuote",
                  "SELECT t.\"Owner's\" FROM t WHERE t.\"Owner's\" = 'Ann'",
                  "SELECT rid FROM t WHERE (c0 = ?) ORDER BY rid",
                  "'Ann'",
                  {6}},
        TPlanCase{"OrderBy",
                  "SELECT CatNum FROM lablist.db l ORDER BY l.Width DESC, lablist.CatNum",
                  "SELECT rid FROM t ORDER BY c0 DESC, c1, rid",
                  "",
                  {5, 0}},
        TPlanCase{"Distinct",
                  "SELECT DISTINCT LabelType, Ok FROM t ORDER BY Ok DESC",
                  "SELECT MIN(rid) FROM t GROUP BY c1, c0 ORDER BY c0 DESC, MIN(rid)",
                  "",
                  {4, 1}}),
    CaseName());

// Only columns used by WHERE and ORDER BY are copied: Width as c0 REAL and the date Born as c1
// INTEGER. The selected CatNum and Picture appear only in SelectedFields. The insert has one
// placeholder for rid plus one per copied column.
TEST(SqlPlanTables, CopyOnlyTheFieldsTheStatementUses) {
    const TSqlPlan plan = Plan("SELECT CatNum, Picture FROM t WHERE Width > 1 ORDER BY Born");
    EXPECT_EQ(plan.SelectedFields, std::vector<int>({0, 7}));
    EXPECT_EQ(plan.CreateText, "CREATE TABLE t (rid INTEGER PRIMARY KEY, c0 REAL, c1 INTEGER)");
    EXPECT_EQ(plan.InsertText, "INSERT INTO t VALUES (?, ?, ?)");
}

// Each parameter is converted like a constant of its column. Noon on 1996-05-04 binds the same
// integer as '5/4/1996' does in DatesAsDayCounts, so the time is dropped for a Date column. 'Av%'
// becomes the glob 'Av*', and a parameter created without a value binds NULL.
TEST(SqlPlanTables, ParametersAreBoundAsValuesOfTheirColumn) {
    TFixedDateFormats formats;
    TParams params;
    params.CreateParam("c").SetAsString("x' OR '1'='1");
    params.CreateParam("n").SetAsInteger(3);
    params.CreateParam("d").SetAsDateTime(EncodeDate(1996, 5, 4) + EncodeTime(12, 0, 0, 0));
    params.CreateParam("p").SetAsString("Av%");
    params.CreateParam("none");
    const TSqlPlan plan = Plan("SELECT * FROM t WHERE CatNum = :c OR NumAcross = :n OR Born = :d OR "
                               "LabelType LIKE :p OR Width = :none",
                               params);
    EXPECT_EQ(plan.SelectText, "SELECT rid FROM t WHERE (((((c0 = ?) OR (c1 = ?)) OR (c2 = ?)) OR (c3 GLOB "
                               "?)) OR (c4 = ?)) ORDER BY rid");
    QStringList bindings;
    for (const TSqliteValue& value : plan.Bindings)
        bindings.append(Describe(value));
    EXPECT_EQ(bindings, QStringList({"'x' OR '1'='1'", "3", "728783", "'Av*'", "NULL"}));
    // No quote character appears in the statement text, so no value reaches SQLite as text of the
    // statement.
    EXPECT_FALSE(plan.SelectText.contains('\'') || plan.SelectText.contains('"'));
}

struct TErrorCase {
    const char* Name;
    const char* Sql;
    const char* Says;
};

class SqlPlanError : public testing::TestWithParam<TErrorCase> {};

// Each case must fail with SqlError whose message is the fixed prefix plus Says.
TEST_P(SqlPlanError, NamesWhatIsWrong) {
    TFixedDateFormats formats;
    try {
        Plan(GetParam().Sql);
        ADD_FAILURE() << "accepted";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(error.ErrorCode(), TDBErrorCode::SqlError);
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Invalid SQL statement: ") + QString::fromUtf8(GetParam().Says));
    }
}

// Constants are checked against their column's type: 'soon' and the number 5 are not dates, 'two'
// is not a Smallint, a Graphic column takes no constant, and LIKE needs a text column. A qualifier
// must match the table, so other.CatNum is refused. With DISTINCT, ORDER BY may name only selected
// columns.
INSTANTIATE_TEST_SUITE_P(
    Statements, SqlPlanError,
    testing::Values(TErrorCase{"UnknownColumn", "SELECT Nothing FROM t", "unknown column 'Nothing'"},
                    TErrorCase{"UnknownColumnInWhere", "SELECT * FROM t WHERE x = 1", "unknown column 'x'"},
                    TErrorCase{"UnknownTable", "SELECT * FROM lablist.db l WHERE other.CatNum = 'x'",
                               "unknown table 'other'"},
                    TErrorCase{"NotADate", "SELECT * FROM t WHERE Born = 'soon'",
                               "'soon' is not a value of the Date column 'Born'"},
                    TErrorCase{"NotANumber", "SELECT * FROM t WHERE NumAcross = 'two'",
                               "'two' is not a value of the Smallint column 'NumAcross'"},
                    TErrorCase{"NumberForADate", "SELECT * FROM t WHERE 5 < Born",
                               "'5' is not a value of the Date column 'Born'"},
                    TErrorCase{"ComparedPicture", "SELECT * FROM t WHERE Picture = 'x'",
                               "'x' is not a value of the Graphic column 'Picture'"},
                    TErrorCase{"LikeOnANumber", "SELECT * FROM t WHERE NumAcross LIKE '1%'",
                               "LIKE needs a text column, not 'NumAcross'"},
                    TErrorCase{"DistinctOrderedByAnother", "SELECT DISTINCT CatNum FROM t ORDER BY Width",
                               "ORDER BY column 'Width' is not selected"}),
    CaseName());

} // namespace
