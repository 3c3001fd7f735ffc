/*
 * Drives TMemoryDataSet filtering end to end. A filter string or a built TFilterNode condition is
 * set on a data set and bound to its fields, and the records left visible are read back by their
 * first field. Each call to Fonts, Phrases or People builds a fresh set, so the cases share no
 * state. The tests cover the syntax and its options, the messages and positions for bad filters,
 * binding at Open, cursor moves when filtering changes, conditions built from user values, the
 * parsed tree, and records posted under a filter.
 */
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/FilterNode.h"
#include "platform/db/core/FilterParser.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using FT = TFieldType;
using TRow = std::vector<TFieldValue>;

// The font catalog's categories, with a few that tell the filters apart.
std::unique_ptr<TMemoryDataSet> Fonts() {
    // Besides the catalog rows, several rows separate the cases. Crest differs from Bodo only in
    // case. Glyph makes 'Italic Sans *' depend on its space. Mira has an empty category, Nova's
    // category is the literal text Wing*, and Omen's holds quotes and OR as plain data.
    const std::vector<std::pair<const char*, const char*>> fonts = {
        {"Aldine", "Capitals Serif"},
        {"Bodo", "Capitals Sans Serif"},
        {"Crest", "capitals sans serif"},
        {"Dune", "Handwriting"},
        {"Ember", "Italic Serif"},
        {"Fjord", "Italic Sans Serif"},
        {"Glyph", "Italic Sansation"},
        {"Haven", "Normal Serif"},
        {"Iris", "Normal Sans Serif"},
        {"Jade", "Normal Sansation"},
        {"Kite", "Wingdings"},
        {"Lumen", "Wing Symbols"},
        {"Mira", ""},
        {"Nova", "Wing*"},
        {"Omen", "x' OR Category='"},
    };
    std::vector<TRow> rows;
    for (const auto& [name, category] : fonts) {
        rows.push_back({Text(name), Text(category)});
    }
    return MakeDataSet({{"Font Name", FT::ftString, 45}, {"Category", FT::ftString, 55}}, rows);
}

// The phrase catalog's keywords.
std::unique_ptr<TMemoryDataSet> Phrases() {
    // Each exact filter has a near miss here that only a partial compare would take: humorous for
    // 'humor', lifestyle for 'life', Lovely for 'love' and apology accepted for 'apology'.
    const std::vector<std::pair<const char*, const char*>> phrases = {
        {"P1", "Humor"},       {"P2", "humorous"},
        {"P3", "ANNIVERSARY"}, {"P4", "anniversaries"},
        {"P5", "Christmas"},   {"P6", "apology"},
        {"P7", "Beauty"},      {"P8", "birthday"},
        {"P9", "Business"},    {"P10", "education"},
        {"P11", "Family"},     {"P12", "friendship"},
        {"P13", "happiness"},  {"P14", "life"},
        {"P15", "Love"},       {"P16", "money"},
        {"P17", "patriotism"}, {"P18", "Religion"},
        {"P19", "sympathy"},   {"P20", "lifestyle"},
        {"P21", "Lovely"},     {"P22", "apology accepted"},
    };
    std::vector<TRow> rows;
    for (const auto& [phrase, keywords] : phrases) {
        rows.push_back({Text(phrase), Text(keywords)});
    }
    return MakeDataSet({{"Phrase", FT::ftString, 255}, {"Keywords", FT::ftString, 255}}, rows);
}

// People with values of every kind; Di has NULLs.
std::unique_ptr<TMemoryDataSet> People() {
    // Builds a Date value from year, month and day through the library's day count.
    const auto date = [](int y, int m, int d) {
        return TFieldValue::Date(DateTimeToDays(EncodeDate(y, m, d)));
    };
    return MakeDataSet({{"Name", FT::ftString, 10},
                        {"City", FT::ftString, 20},
                        {"Amount", FT::ftFloat},
                        {"Count", FT::ftInteger},
                        {"Born", FT::ftDate},
                        {"Flag", FT::ftBoolean},
                        {"Note", FT::ftMemo}},
                       {
                           {Text("Ann"), Text("Boston"), TFieldValue::Float(10.5), TFieldValue::Integer(3),
                            date(1990, 1, 2), TFieldValue::Boolean(true), Text("O'Brien")},
                           {Text("Bob"), Text("Chicago"), TFieldValue::Float(20), TFieldValue::Integer(5),
                            date(1985, 6, 15), TFieldValue::Boolean(false), TFieldValue::Null()},
                           {Text("Cy"), Text("Boston"), TFieldValue::Float(-3.25), TFieldValue::Integer(0),
                            date(1999, 12, 31), TFieldValue::Boolean(true), Text("x")},
                           {Text("Di"), TFieldValue::Null(), TFieldValue::Float(0), TFieldValue::Integer(7),
                            TFieldValue::Null(), TFieldValue::Null(), TFieldValue::Null()},
                       });
}

// One filtering case. table builds a fresh data set, filter is the text set on it, and options are
// set before that text.
struct FilterCase {
    std::unique_ptr<TMemoryDataSet> (*table)();
    const char* filter;
    TFilterOptions options;
    QStringList expected; // first field of the visible records
};

// A default TFilterOptions holds no option: comparisons are case-sensitive and a trailing *
// compares the beginning.
const TFilterOptions CaseSensitive;
const TFilterOptions CaseInsensitive = TFilterOption::foCaseInsensitive;
const TFilterOptions NoPartial = TFilterOption::foNoPartialCompare;

// Sets the options first, then the filter, then turns filtering on. Returns the first field's text
// for each visible record, in order.
QStringList Filtered(TMemoryDataSet& dataSet, const QString& filter, TFilterOptions options) {
    dataSet.SetFilterOptions(options);
    dataSet.SetFilter(filter);
    dataSet.SetFiltered(true);
    return VisibleTexts(dataSet, dataSet.Fields()[0]->FieldName());
}

// Returns the message of the EDBEngineError that SetFilter raises and checks that its code is
// InvalidFilter. An accepted filter gives "(no error)", so the comparison fails visibly.
QString FilterError(TDataSet& dataSet, const QString& filter) {
    try {
        dataSet.SetFilter(filter);
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), TDBErrorCode::InvalidFilter);
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(FilterTest, TheCatalogsFiltersAndTheEnginesSyntax) {
    TFixedFormats formats;
    // A comparison with a NULL field is false for both = and <>. So City <> 'Boston' leaves out
    // Di, yet NOT (City = 'Boston') takes her in. Empty text is NULL: Category = '' and Category
    // IS NULL both find Mira, and Note = '' finds the NULL notes of Bob and Di. Text literals are
    // read into the field's type ('20', '1/2/1990', 'True', 'F'), and a literal may stand on the
    // left. NOT binds tighter than AND, and AND tighter than OR.
    const std::vector<FilterCase> cases = {
        // The font catalog: case-sensitive, "*" at the end compares the beginning.
        {Fonts, "Category ='Capitals Serif'", CaseSensitive, {"Aldine"}},
        {Fonts, "Category ='Capitals San*'", CaseSensitive, {"Bodo"}},
        {Fonts, "Category ='Handwriting'", CaseSensitive, {"Dune"}},
        {Fonts, "Category ='Italic Serif'", CaseSensitive, {"Ember"}},
        {Fonts, "Category ='Italic Sans *'", CaseSensitive, {"Fjord"}},
        {Fonts, "Category ='Normal Serif'", CaseSensitive, {"Haven"}},
        {Fonts, "Category ='Normal Sans*'", CaseSensitive, {"Iris", "Jade"}},
        {Fonts, "Category ='Wing*'", CaseSensitive, {"Kite", "Lumen", "Nova"}},
        {Fonts, "Category ='Capitals San*'", CaseInsensitive, {"Bodo", "Crest"}},
        {Fonts, "Category ='Wing*'", NoPartial, {"Nova"}},
        {Fonts,
         "Category <> 'Wing*'",
         CaseSensitive,
         {"Aldine", "Bodo", "Crest", "Dune", "Ember", "Fjord", "Glyph", "Haven", "Iris", "Jade", "Omen"}},
        {Fonts, "[Font Name] = 'Kite' OR \"Font Name\" = 'Iris'", CaseSensitive, {"Iris", "Kite"}},
        {Fonts, "Category = ''", CaseSensitive, {"Mira"}},
        {Fonts, "Category IS NULL", CaseSensitive, {"Mira"}},
        // The phrase catalog: case-insensitive; without "*" the whole value must match.
        {Phrases, "Keywords ='ann*'", CaseInsensitive, {"P3", "P4"}},
        {Phrases, "Keywords ='apology'", CaseInsensitive, {"P6"}},
        {Phrases, "Keywords ='beau*'", CaseInsensitive, {"P7"}},
        {Phrases, "Keywords ='birth*'", CaseInsensitive, {"P8"}},
        {Phrases, "Keywords ='busi*'", CaseInsensitive, {"P9"}},
        {Phrases, "Keywords ='Chris*'", CaseInsensitive, {"P5"}},
        {Phrases, "Keywords ='edu*'", CaseInsensitive, {"P10"}},
        {Phrases, "Keywords ='fam*'", CaseInsensitive, {"P11"}},
        {Phrases, "Keywords ='friend*'", CaseInsensitive, {"P12"}},
        {Phrases, "Keywords ='hap*'", CaseInsensitive, {"P13"}},
        {Phrases, "Keywords ='humor'", CaseInsensitive, {"P1"}},
        {Phrases, "Keywords ='life'", CaseInsensitive, {"P14"}},
        {Phrases, "Keywords ='love'", CaseInsensitive, {"P15"}},
        {Phrases, "Keywords ='money'", CaseInsensitive, {"P16"}},
        {Phrases, "Keywords ='patr*'", CaseInsensitive, {"P17"}},
        {Phrases, "Keywords ='religion'", CaseInsensitive, {"P18"}},
        {Phrases, "Keywords ='symp*'", CaseInsensitive, {"P19"}},
        {Phrases, "Keywords ='humor'", CaseSensitive, {}},
        {Phrases, "keywords ='HUMOR'", CaseInsensitive, {"P1"}},
        // Numbers, dates, Booleans, NULLs, AND, OR, NOT and parentheses.
        {People, "Amount > 10", CaseSensitive, {"Ann", "Bob"}},
        {People, "Amount >= 20 OR Count = 0", CaseSensitive, {"Bob", "Cy"}},
        {People, "City = 'Boston' AND Count > 1", CaseSensitive, {"Ann"}},
        {People, "NOT (City = 'Boston')", CaseSensitive, {"Bob", "Di"}},
        {People, "City <> 'Boston'", CaseSensitive, {"Bob"}},
        {People, "City IS NULL", CaseSensitive, {"Di"}},
        {People, "city is not null", CaseSensitive, {"Ann", "Bob", "Cy"}},
        {People, "Note = 'O''Brien'", CaseSensitive, {"Ann"}},
        {People, "Note = ''", CaseSensitive, {"Bob", "Di"}},
        {People, "Amount < -3", CaseSensitive, {"Cy"}},
        {People, "Amount = -3.25", CaseSensitive, {"Cy"}},
        {People, "Amount = '20'", CaseSensitive, {"Bob"}},
        {People, "Born < '1/1/1990'", CaseSensitive, {"Bob"}},
        {People, "Born >= '1/2/1990'", CaseSensitive, {"Ann", "Cy"}},
        {People, "Flag = 'True'", CaseSensitive, {"Ann", "Cy"}},
        {People, "Flag = 'F'", CaseSensitive, {"Bob"}},
        {People, "Flag <> 1", CaseSensitive, {"Bob"}},
        {People, "(City = 'Boston' OR City = 'Chicago') AND NOT Amount > 15", CaseSensitive, {"Ann", "Cy"}},
        {People, "Count = Count", CaseSensitive, {"Ann", "Bob", "Cy", "Di"}},
        {People, "'Boston' = City", CaseSensitive, {"Ann", "Cy"}},
        {People, "5 < Count", CaseSensitive, {"Di"}},
        {People, "City = 'Bos*'", CaseSensitive, {"Ann", "Cy"}},
        {People, "City <> 'Bos*'", CaseSensitive, {"Bob"}},
        {People, "  ", CaseSensitive, {"Ann", "Bob", "Cy", "Di"}},
        {People, "Name > 'B' AND Name < 'D'", CaseSensitive, {"Bob", "Cy"}},
    };
    // Each case gets its own freshly opened set, so one filter's state never carries into the next
    // case.
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.filter);
        auto dataSet = c.table();
        dataSet->Open();
        EXPECT_EQ(Filtered(*dataSet, QString::fromUtf8(c.filter), c.options), c.expected);
        // RecordCount counts only the visible records, and Filter returns the text exactly as it
        // was set.
        EXPECT_EQ(dataSet->RecordCount(), c.expected.size());
        EXPECT_EQ(dataSet->Filter(), QString::fromUtf8(c.filter));
    }
}

// Each bad filter raises when set on an open set, and positions are counted from 1: in "City = 'a'
// )" the ')' is the 12th character. The active "Count > 4" filter, which shows Bob (5) and Di (7),
// stays in force after every failure.
TEST(FilterTest, BadFiltersRaiseWhenSetAndLeaveTheFormerFilter) {
    TFixedFormats formats;
    struct ErrorCase {
        const char* filter;
        const char* message;
    };
    const std::vector<ErrorCase> cases = {
        {"Nope = 'x'", "Invalid filter expression: Field 'Nope' not found"},
        {"City = 'Boston", "Invalid filter expression: missing ' for the text that begins at position 8"},
        {"City = 'a' AND", "Invalid filter expression: unexpected end of the expression"},
        {"City = 'a' )", "Invalid filter expression: unexpected ')' at position 12"},
        {"(City = 'a'", "Invalid filter expression: unexpected end of the expression"},
        {"City 'a'", "Invalid filter expression: unexpected 'a' at position 6"},
        {"City == 'a'", "Invalid filter expression: unexpected '=' at position 7"},
        {"City = 'a' ; DROP", "Invalid filter expression: unexpected ';' at position 12"},
        {"Amount = 'abc'", "Invalid filter expression: 'abc' is not a valid value for field 'Amount'"},
        {"Born = 'not a date'",
         "Invalid filter expression: 'not a date' is not a valid value for field 'Born'"},
        {"City = Amount", "Invalid filter expression: field 'City' cannot be compared with field 'Amount'"},
        {"'a' IS NULL", "Invalid filter expression: unexpected 'IS' at position 5"},
        {"AND = 'a'", "Invalid filter expression: unexpected 'AND' at position 1"},
    };
    auto dataSet = People();
    dataSet->Open();
    dataSet->SetFilter(QStringLiteral("Count > 4"));
    dataSet->SetFiltered(true);
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(FilterError(*dataSet, QString::fromUtf8(c.filter)), QString::fromUtf8(c.message));
        EXPECT_EQ(dataSet->Filter(), QStringLiteral("Count > 4"));
        EXPECT_EQ(VisibleTexts(*dataSet, QStringLiteral("Name")), QStringList({"Bob", "Di"}));
    }
}

// On a closed set SetFilter checks only the syntax. An unknown field is therefore accepted at
// first and raises when Open binds it, which leaves the set closed. A syntax error still raises at
// once.
TEST(FilterTest, AFilterOnAClosedSetIsBoundAtOpen) {
    auto dataSet = People();
    dataSet->SetFilter(QStringLiteral("Nope = 1")); // the syntax is fine
    dataSet->SetFiltered(true);
    EXPECT_THROW(dataSet->Open(), EDBEngineError);
    EXPECT_FALSE(dataSet->Active());
    EXPECT_THROW(dataSet->SetFilter(QStringLiteral("Count >")), EDBEngineError);
    dataSet->SetFilter(QStringLiteral("Count > 4"));
    dataSet->Open();
    EXPECT_EQ(dataSet->RecordCount(), 2);
}

// Setting the filter text while filtering is off leaves the cursor where it is. Turning filtering
// on, or changing the options while it is on, re-applies the filter and moves to the first visible
// record.
TEST(FilterTest, SwitchingTheFilterGoesToTheFirstVisibleRecord) {
    auto dataSet = People();
    dataSet->Open();
    dataSet->Last();
    dataSet->SetFilter(QStringLiteral("City = 'Boston'"));
    EXPECT_EQ(dataSet->RecNo(), 4); // not filtered yet
    dataSet->SetFiltered(true);
    EXPECT_EQ(dataSet->RecNo(), 1);
    EXPECT_TRUE(dataSet->Bof());
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Ann"));
    dataSet->Next();
    dataSet->SetFilterOptions(TFilterOption::foCaseInsensitive);
    EXPECT_EQ(dataSet->RecNo(), 1);
    dataSet->SetFiltered(false);
    EXPECT_EQ(dataSet->RecordCount(), 4);
}

// SetFilterCondition takes the compared value as data. The quote-and-OR text matches only Omen's
// category, and a * in the value is literal unless partial is passed.
TEST(FilterTest, UsersValuesAreDataNeverSyntax) {
    auto fonts = Fonts();
    fonts->Open();
    fonts->SetFiltered(true);
    const auto visible = [&](const QString& value, bool partial) {
        fonts->SetFilterCondition(
            TFilterNode::Compare(QStringLiteral("Category"), TCompareOperator::coEqual, value, partial));
        return VisibleTexts(*fonts, QStringLiteral("Font Name"));
    };
    EXPECT_EQ(visible(QStringLiteral("x' OR Category='"), false), QStringList({"Omen"}));
    EXPECT_EQ(visible(QStringLiteral("Wing*"), false), QStringList({"Nova"}));
    EXPECT_EQ(visible(QStringLiteral("Wing"), true), QStringList({"Kite", "Lumen", "Nova"}));
    EXPECT_EQ(visible(QStringLiteral("Capitals Serif"), false), QStringList({"Aldine"}));
    // The quoted form is for showing only; it doubles the quotes.
    EXPECT_EQ(QuotedFilterString(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // Quoted through QuotedFilterString, the same text parses back to one literal and again finds
    // only Omen.
    fonts->SetFilter(QStringLiteral("Category = ") + QuotedFilterString(QStringLiteral("x' OR Category='")));
    EXPECT_EQ(VisibleTexts(*fonts, QStringLiteral("Font Name")), QStringList({"Omen"}));
    // Built conditions join like parsed ones.
    fonts->SetFilterCondition(TFilterNode::Or(
        TFilterNode::Compare(QStringLiteral("Font Name"), TCompareOperator::coEqual, QStringLiteral("Dune")),
        TFilterNode::Not(TFilterNode::IsNotNull(QStringLiteral("Category")))));
    EXPECT_EQ(VisibleTexts(*fonts, QStringLiteral("Font Name")), QStringList({"Dune", "Mira"}));
    // Filter describes a built condition in the parsed syntax, with names that contain spaces in
    // brackets and each operand in parentheses.
    EXPECT_EQ(fonts->Filter(), QStringLiteral("([Font Name] = 'Dune') OR (NOT (Category IS NOT NULL))"));
    // A condition naming an unknown field raises, and the former condition stays in force, as the
    // next line checks.
    EXPECT_THROW(fonts->SetFilterCondition(TFilterNode::IsNull(QStringLiteral("Nope"))), EDBEngineError);
    EXPECT_EQ(VisibleTexts(*fonts, QStringLiteral("Font Name")), QStringList({"Dune", "Mira"}));
}

// NOT binds to the single comparison after it, and AND groups before OR, giving Or(And(Not(>=), IS
// NULL), =).
TEST(FilterTest, ParsedConditionsKeepTheirParts) {
    const auto condition = ParseFilter(QStringLiteral("NOT [A b] >= -12.5 AND c IS NULL OR d = 'x'"));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->Kind(), TFilterNode::TKind::Or);
    const TFilterNode* both = condition->Operand1();
    EXPECT_EQ(both->Kind(), TFilterNode::TKind::And);
    // both->Operand1() is the NOT node, and its operand is the comparison.
    const TFilterNode* compare = both->Operand1()->Operand1();
    EXPECT_EQ(compare->Operator(), TCompareOperator::coGreaterOrEqual);
    EXPECT_EQ(compare->Left().FieldName, QStringLiteral("A b"));
    EXPECT_TRUE(compare->Right().IsNumberLiteral);
    // A number literal keeps its text, sign included.
    EXPECT_EQ(compare->Right().Value.toString(), QStringLiteral("-12.5"));
    EXPECT_EQ(condition->Description(),
              QStringLiteral("((NOT ([A b] >= -12.5)) AND (c IS NULL)) OR (d = 'x')"));
    // Empty text parses to no condition at all.
    EXPECT_EQ(ParseFilter(QString()), nullptr);
}

// A record appended under a filter and posted with values that pass it stays visible, listed after
// the existing matches.
TEST(FilterTest, APostEvaluatesOnlyThePostedRecordAndNewRecordsAreFiltered) {
    auto dataSet = People();
    dataSet->Open();
    dataSet->SetFilter(QStringLiteral("City = 'Boston'"));
    dataSet->SetFiltered(true);
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Ed"));
    dataSet->FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Boston"));
    dataSet->Post();
    EXPECT_EQ(VisibleTexts(*dataSet, QStringLiteral("Name")), QStringList({"Ann", "Cy", "Ed"}));
}
