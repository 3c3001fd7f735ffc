/*
 * Checks ParseSql and SqlParameterNames without any table. The Describe overloads print the parse
 * tree in a fixed notation: columns in brackets, strings in single quotes, numbers after '#',
 * parameters after ':' and table names in angle brackets. Every AND and OR is wrapped in
 * parentheses, so one expected line fixes both the values and the tree's shape. Refused statements
 * must raise EDBEngineError, whose code separates unsupported features from malformed text.
 */
#include "platform/db/sql/SqlParser.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/db/sql/SqlLexer.h"
#include "tests/platform/db/sql/SqlTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The qualifier is printed only when present: l.CatNum gives "l.[CatNum]" and a bare CatNum gives
// "[CatNum]".
QString Describe(const TSqlColumnRef& column) {
    return (column.Qualifier.isEmpty() ? QString() : column.Qualifier + QLatin1Char('.')) + QLatin1Char('[') +
           column.Name + QLatin1Char(']');
}

QString Describe(const TSqlValue& value) {
    switch (value.Kind) {
    case TSqlValue::TKind::Column:
        return Describe(value.Column);
    case TSqlValue::TKind::String:
        return QLatin1Char('\'') + value.Text + QLatin1Char('\'');
    case TSqlValue::TKind::Number:
        // The '#' keeps the number 1 apart from the string '1'.
        return QLatin1Char('#') + value.Text;
    case TSqlValue::TKind::Parameter:
        return QLatin1Char(':') + value.Text;
    }
    // Reached only for a Kind outside the cases above, and gives empty text.
    return QString();
}

// Compare breaks out of the switch to the shared return. Operator is printed as stored, so the "e
// != :p" case shows that the parser stores "<>".
QString Describe(const TSqlCondition& condition) {
    switch (condition.Kind) {
    case TSqlCondition::TKind::And:
        // Left and Right are dereferenced unchecked, so And and Or nodes must carry both. Three
        // ORs print as ((x OR y) OR z), which shows left grouping.
        return QLatin1Char('(') + Describe(*condition.Left) + " AND " + Describe(*condition.Right) + ')';
    case TSqlCondition::TKind::Or:
        return QLatin1Char('(') + Describe(*condition.Left) + " OR " + Describe(*condition.Right) + ')';
    case TSqlCondition::TKind::Not:
        // Not carries its operand in Left only.
        return "NOT " + Describe(*condition.Left);
    case TSqlCondition::TKind::IsNull:
        return Describe(condition.Value1) + (condition.Negated ? " IS NOT NULL" : " IS NULL");
    case TSqlCondition::TKind::Like:
        return Describe(condition.Value1) + (condition.Negated ? " NOT LIKE " : " LIKE ") +
               Describe(condition.Value2);
    case TSqlCondition::TKind::Compare:
        break;
    }
    return Describe(condition.Value1) + QLatin1Char(' ') + condition.Operator + QLatin1Char(' ') +
           Describe(condition.Value2);
}

// The statement in one canonical line.
QString Describe(const TSqlSelect& select) {
    QStringList columns;
    for (const TSqlColumnRef& column : select.Columns)
        columns.append(Describe(column));
    // AllColumns wins over Columns. A TableAlias is printed between colons, so ":qla:qlafonts.db"
    // shows as ":qla:<qlafonts.db>".
    QString text =
        QStringLiteral("SELECT ") + (select.Distinct ? "DISTINCT " : "") +
        (select.AllColumns ? QStringLiteral("*") : columns.join(", ")) + " FROM " +
        (select.TableAlias.isEmpty() ? QString() : QLatin1Char(':') + select.TableAlias + QLatin1Char(':')) +
        QLatin1Char('<') + select.TableName + QLatin1Char('>');
    // Correlation is the name after the table, such as l in "FROM 'cards.dbf' l".
    if (!select.Correlation.isEmpty())
        text += QLatin1Char(' ') + select.Correlation;
    if (select.Where)
        text += " WHERE " + Describe(*select.Where);
    QStringList order;
    for (const TSqlOrder& item : select.OrderBy)
        order.append(Describe(item.Column) + (item.Descending ? " DESC" : ""));
    if (!order.isEmpty())
        text += " ORDER BY " + order.join(", ");
    return text;
}

struct TParseCase {
    const char* Name;
    const char* Sql;
    const char* Parsed;
};

class SqlParsing : public testing::TestWithParam<TParseCase> {};

TEST_P(SqlParsing, ReadsTheStatement) {
    // Both texts are decoded as UTF-8 so that é and € survive.
    EXPECT_EQ(Describe(ParseSql(QString::fromUtf8(GetParam().Sql))), QString::fromUtf8(GetParam().Parsed));
}

// Worth noting in these cases: ORs chain to the left, AND binds before OR, keywords may be in any
// case, and one trailing ';' is accepted. 'c.*' means all columns, and doubled quotes become one.
// A double-quoted word after an operator is a string, while l."Label Type" is a column.
INSTANTIATE_TEST_SUITE_P(
    Statements, SqlParsing,
    testing::Values(
        // The stock queries, line by line as they are built.
        TParseCase{"StockAllTypes", "SELECT * FROM \"LABLIST.DB\"", "SELECT * FROM <LABLIST.DB>"},
        TParseCase{"StockCatalogNumber", "SELECT * FROM \"LABLIST.DB\"\nWHERE CatNum = \"Avery 5160\"",
                   "SELECT * FROM <LABLIST.DB> WHERE [CatNum] = 'Avery 5160'"},
        TParseCase{"StockOneType", "SELECT * FROM \"LABLIST.DB\"\nWHERE LabelType = 'Address'",
                   "SELECT * FROM <LABLIST.DB> WHERE [LabelType] = 'Address'"},
        TParseCase{
            "StockThreeTypes",
            "SELECT * FROM \"LABLIST.DB\"\nWHERE LabelType = 'Card'\nOR LabelType = 'Sheet'\nOR LabelType = "
            "'General'",
            "SELECT * FROM <LABLIST.DB> WHERE (([LabelType] = 'Card' OR [LabelType] = 'Sheet') OR "
            "[LabelType] "
            "= 'General')"},
        TParseCase{"KeywordsInAnyCase", "select distinct CatNum from lablist.db order by CatNum desc",
                   "SELECT DISTINCT [CatNum] FROM <lablist.db> ORDER BY [CatNum] DESC"},
        TParseCase{
            "QualifiedAndQuotedNames",
            "SELECT l.CatNum, l.\"Label Type\" FROM 'cards.dbf' l WHERE l.\"Label Type\" LIKE 'A%' ORDER BY "
            "l.CatNum ASC, NumDown",
            "SELECT l.[CatNum], l.[Label Type] FROM <cards.dbf> l WHERE l.[Label Type] LIKE 'A%' ORDER BY "
            "l.[CatNum], [NumDown]"},
        TParseCase{"QuotedColumnInTheList", "SELECT \"First Name\" FROM t", "SELECT [First Name] FROM <t>"},
        TParseCase{"TableAllColumns", "SELECT c.* FROM customer c", "SELECT * FROM <customer> c"},
        TParseCase{"AliasInTheTableName", "SELECT * FROM \":qla:qlafonts.db\"",
                   "SELECT * FROM :qla:<qlafonts.db>"},
        TParseCase{
            "EveryCondition",
            "SELECT * FROM t WHERE NOT (a = 1 OR b <> -2.5) AND c IS NOT NULL AND d NOT LIKE 'x' AND e != :p "
            "AND f IS NULL AND g <= .5;",
            "SELECT * FROM <t> WHERE (((((NOT ([a] = #1 OR [b] <> #-2.5) AND [c] IS NOT NULL) AND [d] NOT "
            "LIKE 'x') AND [e] <> :p) AND [f] IS NULL) AND [g] <= #.5)"},
        TParseCase{"AndBindsTighterThanOr", "SELECT * FROM t WHERE a = 1 OR b = 2 AND c = 3",
                   "SELECT * FROM <t> WHERE ([a] = #1 OR ([b] = #2 AND [c] = #3))"},
        TParseCase{"DoubledQuotes", "SELECT * FROM t WHERE a = 'O''Brien' OR b = \"say \"\"hi\"\"\"",
                   "SELECT * FROM <t> WHERE ([a] = 'O'Brien' OR [b] = 'say \"hi\"')"},
        TParseCase{"SqlInsideAString", "SELECT * FROM t WHERE a = '; DROP TABLE t; --'",
                   "SELECT * FROM <t> WHERE [a] = '; DROP TABLE t; --'"},
        TParseCase{"ConstantOnTheLeft", "SELECT * FROM t WHERE 'x' = a", "SELECT * FROM <t> WHERE 'x' = [a]"},
        TParseCase{"Windows1252Names", "SELECT Caf\u00e9 FROM t WHERE Caf\u00e9 = '\u20ac'",
                   "SELECT [Caf\u00e9] FROM <t> WHERE [Caf\u00e9] = '\u20ac'"}),
    CaseName());

struct TRefusalCase {
    const char* Name;
    const char* Sql;
    TDBErrorCode Code;
};

class RefusedSql : public testing::TestWithParam<TRefusalCase> {};

// NotSupported always carries the one fixed message. SqlError messages share only the prefix; the
// detail after it is not checked here.
TEST_P(RefusedSql, RaisesTheEngineError) {
    try {
        ParseSql(QString::fromUtf8(GetParam().Sql));
        ADD_FAILURE() << "accepted";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(int(error.ErrorCode()), int(GetParam().Code)) << error.Message().toStdString();
        if (GetParam().Code == TDBErrorCode::SqlError)
            EXPECT_TRUE(error.Message().startsWith("Invalid SQL statement: "))
                << error.Message().toStdString();
        else
            EXPECT_EQ(error.Message(), "Capability not supported.");
    }
}

// Short names keep the case list below compact.
constexpr TDBErrorCode Unsupported = TDBErrorCode::NotSupported;
constexpr TDBErrorCode Invalid = TDBErrorCode::SqlError;

// Features the parser does not handle (several tables, joins, functions, subqueries, IN, BETWEEN,
// GROUP BY, UNION, mixing columns with t.*) are NotSupported; broken text is SqlError. A second
// statement after ';' counts as unsupported, not invalid.
INSTANTIATE_TEST_SUITE_P(
    Statements, RefusedSql,
    testing::Values(TRefusalCase{"Insert", "INSERT INTO t VALUES (1)", Unsupported},
                    TRefusalCase{"Update", "UPDATE t SET a = 1", Unsupported},
                    TRefusalCase{"Delete", "DELETE FROM t", Unsupported},
                    TRefusalCase{"TwoTables", "SELECT * FROM a, b", Unsupported},
                    TRefusalCase{"Join", "SELECT * FROM a JOIN b ON a.x = b.x", Unsupported},
                    TRefusalCase{"JoinAfterName", "SELECT * FROM a x INNER JOIN b", Unsupported},
                    TRefusalCase{"Function", "SELECT COUNT(*) FROM t", Unsupported},
                    TRefusalCase{"FunctionInWhere", "SELECT * FROM t WHERE UPPER(a) = 'X'", Unsupported},
                    TRefusalCase{"SubQuery", "SELECT * FROM t WHERE a = (SELECT b FROM u)", Unsupported},
                    TRefusalCase{"In", "SELECT * FROM t WHERE a IN (1, 2)", Unsupported},
                    TRefusalCase{"Between", "SELECT * FROM t WHERE a BETWEEN 1 AND 2", Unsupported},
                    TRefusalCase{"GroupBy", "SELECT a FROM t GROUP BY a", Unsupported},
                    TRefusalCase{"Union", "SELECT a FROM t UNION SELECT a FROM u", Unsupported},
                    TRefusalCase{"ColumnsAndStar", "SELECT a, t.* FROM t", Unsupported},
                    TRefusalCase{"Empty", "", Invalid}, TRefusalCase{"OnlySelect", "SELECT", Invalid},
                    TRefusalCase{"NoTable", "SELECT * FROM", Invalid},
                    TRefusalCase{"NoFrom", "SELECT * WHERE a = 1", Invalid},
                    TRefusalCase{"NoCondition", "SELECT * FROM t WHERE", Invalid},
                    TRefusalCase{"DanglingAnd", "SELECT * FROM t WHERE a = 1 AND", Invalid},
                    TRefusalCase{"UnclosedString", "SELECT * FROM t WHERE a = 'x", Invalid},
                    TRefusalCase{"UnclosedParenthesis", "SELECT * FROM t WHERE (a = 1", Invalid},
                    TRefusalCase{"UnknownCharacter", "SELECT * FROM t WHERE a # 1", Invalid},
                    TRefusalCase{"NoComparison", "SELECT * FROM t WHERE a 1", Invalid},
                    TRefusalCase{"OrderWithoutBy", "SELECT * FROM t ORDER a", Invalid},
                    TRefusalCase{"TwoNamesForTheTable", "SELECT * FROM t x y", Invalid},
                    TRefusalCase{"UnclosedAlias", "SELECT * FROM \":qla\"", Invalid},
                    TRefusalCase{"SecondStatement", "SELECT * FROM t; SELECT * FROM u", Unsupported},
                    TRefusalCase{"TrailingWords", "SELECT * FROM t WHERE a = 1 b", Invalid}),
    CaseName());

// Names are matched regardless of case and kept once, in their first spelling, so :FIRST repeats
// :First. A colon inside a single-quoted string or a double-quoted table name starts no parameter,
// and an unclosed string hides everything after its quote.
TEST(SqlParameters, NamedOnceInOrderOutsideStrings) {
    EXPECT_EQ(
        SqlParameterNames("SELECT * FROM t WHERE a = :First OR b = ':notone' OR c = :second OR d = :FIRST"),
        QStringList({"First", "second"}));
    EXPECT_TRUE(SqlParameterNames("SELECT * FROM t WHERE a = 'unclosed :p").isEmpty());
    EXPECT_TRUE(SqlParameterNames("SELECT * FROM \":qla:fonts.db\"").isEmpty());
}

} // namespace
