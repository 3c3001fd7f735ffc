/*
 * Tests TFieldFormula. It splits a formula into written text and references in braces, and
 * resolves each reference through a callback into Text while Written keeps the formula as typed.
 * It cuts Text to the length a field holds, and lists the names given in braces and those written
 * in angle brackets.
 */
#include "platform/expr/FieldFormula.h"

#include "platform/expr/FormulaError.h"
#include "tests/support/QtPrinters.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

#include <QStringList>

namespace {

struct SplitCase {
    QString formula;
    // The parts as written, references in braces.
    QStringList written;
    // One flag for each entry of written, telling whether that part is a reference.
    std::vector<bool> isReference;
};

TEST(FieldFormulaTest, SplitsAtReferences) {
    // A reference runs from "{" to the next "}", with its inner spaces kept. Text with no closing
    // brace stays text, and an empty formula has no parts.
    const std::vector<SplitCase> cases = {
        {"{A} * {B}", {"{A}", " * ", "{B}"}, {true, false, true}},
        {"2 + 3", {"2 + 3"}, {false}},
        {"{A}{B}", {"{A}", "{B}"}, {true, true}},
        {"{ Field 1 }+1", {"{ Field 1 }", "+1"}, {true, false}},
        // A "{" inside a reference belongs to its name.
        {"1+{a{b}", {"1+", "{a{b}"}, {false, true}},
        // A "}" outside a reference and an unclosed "{" are written text.
        {"1} + {A", {"1} + {A"}, {false}},
        {"{A} + {B", {"{A}", " + {B"}, {true, false}},
        {"", {}, {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        const TFieldFormula formula(c.formula);
        // ASSERT rather than EXPECT, so the index loop below never runs past either list.
        ASSERT_EQ(qsizetype(formula.Parts().size()), c.written.size());
        for (qsizetype i = 0; i < c.written.size(); ++i) {
            EXPECT_EQ(formula.Parts()[size_t(i)].Written, c.written[i]);
            EXPECT_EQ(formula.Parts()[size_t(i)].IsReference, c.isReference[size_t(i)]);
        }
        EXPECT_EQ(formula.Written(), c.formula);
        // HasReferences must be true exactly when at least one part is a reference.
        EXPECT_EQ(formula.HasReferences(), std::count(c.isReference.begin(), c.isReference.end(), true) > 0);
    }
}

TEST(FieldFormulaTest, ResolvesEachReferenceInOrderWithItsNameAsWritten) {
    TFieldFormula formula("{ a } * {B} + {a}");
    QStringList asked;
    // The callback is asked once for each reference, left to right, repeats included, with the
    // name untrimmed (" a "). Its answer goes in verbatim, so "3.50" stays as returned.
    formula.Resolve([&](const QString& name) -> std::optional<QString> {
        asked << name;
        return name.trimmed().toUpper() == "A" ? "2" : "3.50";
    });
    EXPECT_EQ(asked, QStringList({" a ", "B", "a"}));
    EXPECT_EQ(formula.Text(), "2 * 3.50 + 2");
    EXPECT_EQ(formula.Written(), "{ a } * {B} + {a}");
}

TEST(FieldFormulaTest, UnknownNameStopsWithTheTextSubstitutedSoFar) {
    const std::map<QString, QString> values = {{"A", "2"}, {"C", "4"}};
    TFieldFormula formula("{A} + {Nope } + {C}");
    QStringList asked;
    try {
        // When the callback returns no value, Resolve throws, naming the trimmed "Nope", and never
        // asks for C. Text keeps only the substitution done so far: A became 2.
        formula.Resolve([&](const QString& name) -> std::optional<QString> {
            asked << name;
            auto found = values.find(name.trimmed());
            return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
        });
        FAIL() << "an unknown name must fail";
    } catch (const EFormulaError& error) {
        EXPECT_EQ(error.Message(), "There is no field named \"Nope\".");
    }
    EXPECT_EQ(asked, QStringList({"A", "Nope "}));
    EXPECT_EQ(formula.Text(), "2 + {Nope } + {C}");
}

TEST(FieldFormulaTest, FirstReferenceUnknownShowsTheFormulaItself) {
    TFieldFormula formula("{X} * 2");
    // If the first reference is unknown, nothing was substituted, so Text is the formula
    // unchanged.
    EXPECT_THROW(formula.Resolve([](const QString&) { return std::nullopt; }), EFormulaError);
    EXPECT_EQ(formula.Text(), "{X} * 2");
}

} // namespace

namespace {

// 85 references to a value of 255 characters give a text of what a field holds,
// however long the whole would be; a surrogate pair at the cut is left out whole.
TEST(FieldFormulaTest, TextHoldsAtMostAFieldsCharacters) {
    // 85 values of 255 characters would make 21675, but Text keeps the first 255.
    TFieldFormula formula(QStringLiteral("{B}").repeated(85));
    const QString value(255, u'b');
    formula.Resolve([&](const QString&) -> std::optional<QString> { return value; });
    EXPECT_EQ(formula.Text(), value);
    EXPECT_EQ(formula.Written(), QStringLiteral("{B}").repeated(85)) << "the formula stays as written";

    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    TFieldFormula split(QStringLiteral("{P}"));
    // 254 characters plus the two units of the pair make 256. A cut at 255 would split the pair,
    // so it goes whole and 254 remain.
    split.Resolve([&](const QString&) -> std::optional<QString> { return QString(254, u'p') + pair; });
    EXPECT_EQ(split.Text(), QString(254, u'p'));
    // FieldText alone cuts 300 characters to 255 and leaves a short text as it is.
    EXPECT_EQ(FieldText(QString(300, u'q')), QString(255, u'q'));
    EXPECT_EQ(FieldText(QStringLiteral("short")), "short");
}

struct TNamesCase {
    QString Formula;
    QStringList References;
    QStringList HeadlineNames;
};

TEST(FieldFormulaTest, NamesTheFieldsItRefersToAndThoseWrittenTheHeadlineWay) {
    // Names are trimmed in both lists. An angle pair counts as a headline name only when a letter
    // lies between and no reference does, so "5 && 6" and "{A}" name nothing there. In "1 < 2
    // <Price>", only the bracketed Price counts.
    const std::vector<TNamesCase> cases = {
        {"{ Price } * {Qty}", {"Price", "Qty"}, {}},
        {"<Price> * 2", {}, {"Price"}},
        {"{Qty} * < Unit Price >", {"Qty"}, {"Unit Price"}},
        // Comparisons name nothing: no letter between, or a reference between.
        {"{A}<5 && 6>{B}", {"A", "B"}, {}},
        {"2 < 3", {}, {}},
        {"1 < 2 <Price>", {}, {"Price"}},
        {"<{A}>", {"A"}, {}},
    };
    for (const TNamesCase& c : cases) {
        SCOPED_TRACE(c.Formula.toStdString());
        const TFieldFormula formula(c.Formula);
        EXPECT_EQ(formula.ReferenceNames(), c.References);
        EXPECT_EQ(formula.HeadlineNames(), c.HeadlineNames);
    }
}

} // namespace
