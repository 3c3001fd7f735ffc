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
    std::vector<bool> isReference;
};

TEST(FieldFormulaTest, SplitsAtReferences) {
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
        ASSERT_EQ(qsizetype(formula.Parts().size()), c.written.size());
        for (qsizetype i = 0; i < c.written.size(); ++i) {
            EXPECT_EQ(formula.Parts()[size_t(i)].Written, c.written[i]);
            EXPECT_EQ(formula.Parts()[size_t(i)].IsReference, c.isReference[size_t(i)]);
        }
        EXPECT_EQ(formula.Written(), c.formula);
        EXPECT_EQ(formula.HasReferences(), std::count(c.isReference.begin(), c.isReference.end(), true) > 0);
    }
}

TEST(FieldFormulaTest, ResolvesEachReferenceInOrderWithItsNameAsWritten) {
    TFieldFormula formula("{ a } * {B} + {a}");
    QStringList asked;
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
    EXPECT_THROW(formula.Resolve([](const QString&) { return std::nullopt; }), EFormulaError);
    EXPECT_EQ(formula.Text(), "{X} * 2");
}

} // namespace
