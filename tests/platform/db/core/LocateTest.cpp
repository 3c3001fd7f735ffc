/*
 * Tests Locate and LocateText. Locate moves to the first record whose listed fields equal the
 * given values. LocateText searches one field's text either from the first record or from after
 * the current one. PeopleToLocate returns an open set of five records, built afresh for each test
 * or case: 1 Ann, 2 Bob, 3 B*, 4 Cy, 5 Di. A failed search leaves the cursor where it was.
 */
#include "platform/db/core/DBExceptions.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using FT = TFieldType;

// B* holds a literal asterisk, which Locate treats as plain text even with a partial key. Di holds
// NULLs.
std::unique_ptr<TMemoryDataSet> PeopleToLocate() {
    auto dataSet =
        MakeDataSet({{"Name", FT::ftString, 10},
                     {"City", FT::ftString, 20},
                     {"Amount", FT::ftFloat},
                     {"Born", FT::ftDate}},
                    {
                        {Text("Ann"), Text("Boston"), TFieldValue::Float(10.5), TFieldValue::Date(726469)},
                        {Text("Bob"), Text("Chicago"), TFieldValue::Float(20), TFieldValue::Date(724807)},
                        {Text("B*"), Text("Boston"), TFieldValue::Float(0), TFieldValue::Null()},
                        {Text("Cy"), Text("Boston"), TFieldValue::Float(-3.25), TFieldValue::Date(730119)},
                        {Text("Di"), TFieldValue::Null(), TFieldValue::Float(0), TFieldValue::Null()},
                    });
    dataSet->Open();
    return dataSet;
}

struct LocateCase {
    const char* fields;
    QVariantList values;
    TLocateOptions options;
    const char* found; // null: not found, the cursor stays
};

} // namespace

// Field names match without regard to case, and a list may use ; with spaces. Numbers, numeric
// text, a QDate or date text are read into the field's type, and a null QVariant matches a NULL
// field. With fewer values than fields the rest are matched as NULL, so City;Born with Boston
// finds B*, the first Boston record with no Born date.
TEST(LocateTest, FindsTheFirstRecordWithTheValues) {
    TFixedFormats formats;
    const TLocateOptions none;
    const TLocateOptions caseBlind = TLocateOption::loCaseInsensitive;
    const TLocateOptions partial = TLocateOption::loPartialKey;
    const std::vector<LocateCase> cases = {
        {"Name", {QStringLiteral("Bob")}, none, "Bob"},
        {"name", {QStringLiteral("Bob")}, none, "Bob"},
        {"Name", {QStringLiteral("bob")}, none, nullptr},
        {"Name", {QStringLiteral("bob")}, caseBlind, "Bob"},
        {"Name", {QStringLiteral("Bo")}, none, nullptr},
        {"Name", {QStringLiteral("Bo")}, partial, "Bob"},
        {"Name", {QStringLiteral("bo")}, partial | caseBlind, "Bob"},
        {"Name", {QStringLiteral("B*")}, none, "B*"},
        {"Name", {QStringLiteral("B*")}, partial, "B*"},
        {"City;Amount", {QStringLiteral("Boston"), -3.25}, none, "Cy"},
        {"City; Amount", {QStringLiteral("Boston"), 0}, none, "B*"},
        {"Amount", {20}, none, "Bob"},
        {"Amount", {QStringLiteral("20")}, none, "Bob"},
        {"Born", {QDate(1985, 6, 15)}, none, "Bob"},
        {"Born", {QStringLiteral("1/2/1990")}, none, "Ann"},
        {"City", {QVariant()}, none, "Di"},
        {"City;Born", {QStringLiteral("Boston")}, none, "B*"},
        {"Name", {QStringLiteral("Zed")}, none, nullptr},
        {"Name", {QStringLiteral("x' OR Name='")}, none, nullptr},
    };
    for (const LocateCase& c : cases) {
        SCOPED_TRACE(c.fields + (" " + c.values.value(0).toString().toStdString()));
        auto dataSet = PeopleToLocate();
        // The cursor starts on Di, the last record, so a failed search shows up as the cursor not
        // having moved.
        dataSet->Last();
        const bool found = dataSet->Locate(QString::fromUtf8(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.found != nullptr);
        EXPECT_EQ(NameOf(*dataSet), QString::fromUtf8(c.found != nullptr ? c.found : "Di"));
    }
}

// An unknown field name raises EDatabaseError, while a value the field can't take raises
// EDBEngineError. An empty field list simply finds nothing.
TEST(LocateTest, UnknownFieldsAndBadValuesRaise) {
    auto dataSet = PeopleToLocate();
    EXPECT_THROW(dataSet->Locate(QStringLiteral("Nope"), {1}, {}), EDatabaseError);
    EXPECT_THROW(dataSet->Locate(QStringLiteral("Amount"), {QStringLiteral("abc")}, {}), EDBEngineError);
    EXPECT_FALSE(dataSet->Locate(QString(), {}, {}));
}

TEST(LocateTest, LocateTextMatchesTheFieldsText) {
    struct TextCase {
        const char* text;
        TTextMatch match;
        bool caseSensitive;
        bool fromNext;
        int start;
        const char* found;
    };
    // With fromNext the search starts after the current record: from Ann it finds B* (3), from B*
    // it finds Cy (4), and from Cy it finds nothing, since Di's City is NULL. Without fromNext the
    // search starts at the first record. mtExactMatch needs the whole text, mtPartialMatchStart a
    // prefix, and mtPartialMatchAny any substring.
    const std::vector<TextCase> cases = {
        {"boston", TTextMatch::mtExactMatch, false, false, 5, "Ann"},
        {"boston", TTextMatch::mtExactMatch, true, false, 5, nullptr},
        {"Bos", TTextMatch::mtExactMatch, false, false, 5, nullptr},
        {"Bos", TTextMatch::mtPartialMatchStart, true, false, 5, "Ann"},
        {"Bos", TTextMatch::mtPartialMatchStart, true, true, 1, "B*"},
        {"Bos", TTextMatch::mtPartialMatchStart, true, true, 3, "Cy"},
        {"Bos", TTextMatch::mtPartialMatchStart, true, true, 4, nullptr},
        {"CAG", TTextMatch::mtPartialMatchAny, false, false, 5, "Bob"},
        {"ton", TTextMatch::mtPartialMatchStart, false, false, 5, nullptr},
        {"ton", TTextMatch::mtPartialMatchAny, false, true, 2, "B*"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto dataSet = PeopleToLocate();
        dataSet->SetRecNo(c.start);
        const QString before = NameOf(*dataSet);
        const bool found = dataSet->LocateText(QStringLiteral("City"), QString::fromUtf8(c.text), c.match,
                                               c.caseSensitive, c.fromNext);
        EXPECT_EQ(found, c.found != nullptr);
        EXPECT_EQ(NameOf(*dataSet), c.found != nullptr ? QString::fromUtf8(c.found) : before);
    }
}

// Locate searches only the visible records, and RecNo counts among them. Cy is the fourth stored
// record but the third visible one, after Ann and B*. Di is hidden because her NULL City fails <>.
TEST(LocateTest, LocateSeesOnlyTheVisibleRecords) {
    auto dataSet = PeopleToLocate();
    dataSet->SetFilter(QStringLiteral("City <> 'Chicago'"));
    dataSet->SetFiltered(true);
    EXPECT_FALSE(dataSet->Locate(QStringLiteral("Name"), {QStringLiteral("Bob")}, {}));
    EXPECT_TRUE(dataSet->Locate(QStringLiteral("Name"), {QStringLiteral("Cy")}, {}));
    EXPECT_EQ(dataSet->RecNo(), 3);
}

// Letters outside Windows-1252 are letters like any other: matched case-blind
// by Locate, LocateText and filters.
TEST(LocateTest, CaseBlindMatchingKnowsCyrillicAndCentralEuropeanLetters) {
    // Without loCaseInsensitive the differently cased search fails. Case-blind matching also holds
    // for partial Locate keys, for LocateText and for a foCaseInsensitive filter.
    auto dataSet = MakeDataSet({{"Name", FT::ftString, 20}}, {{Text("\u0416\u0443\u043a")},       // Жук
                                                              {Text("\u0401\u043b\u043a\u0430")}, // Ёлка
                                                              {Text("\u0141\u00f3d\u017a")}});    // Łódź
    dataSet->Open();
    const TLocateOptions caseBlind = TLocateOption::loCaseInsensitive;
    EXPECT_FALSE(dataSet->Locate(QStringLiteral("Name"), {QStringLiteral("\u0436\u0443\u043a")}, {}));
    EXPECT_TRUE(dataSet->Locate(QStringLiteral("Name"), {QStringLiteral("\u0436\u0423\u041a")}, caseBlind));
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("\u0416\u0443\u043a"));
    EXPECT_TRUE(dataSet->Locate(QStringLiteral("Name"), {QStringLiteral("\u0451\u041b")},
                                caseBlind | TLocateOption::loPartialKey));
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("\u0401\u043b\u043a\u0430"));
    EXPECT_TRUE(dataSet->LocateText(QStringLiteral("Name"), QStringLiteral("\u00d3D\u0179"),
                                    TTextMatch::mtPartialMatchAny, false, false));
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("\u0141\u00f3d\u017a"));

    dataSet->SetFilterOptions(TFilterOption::foCaseInsensitive);
    dataSet->SetFilter(QStringLiteral("Name = '\u0416\u0423\u041a'"));
    dataSet->SetFiltered(true);
    EXPECT_EQ(VisibleTexts(*dataSet, QStringLiteral("Name")),
              QStringList({QStringLiteral("\u0416\u0443\u043a")}));
}
