/*
 * Tests TMuParserEvaluator on TFieldFormula objects. Each case builds a formula from its text and
 * resolves its braced references against a name-to-value map through Resolve. It then either
 * compares the double that Evaluate returns or compares the message of the EFormulaError it
 * throws. Resolve must run before Evaluate, because a formula whose references have no values
 * fails on evaluation. The cases cover operators and functions over referenced values, formulas
 * with several or non-finite results, parse errors with 0-based positions, value text that is not
 * one number, and characters that may not appear in the written formula.
 */
#include "platform/expr/MuParserEvaluator.h"

#include "platform/expr/FieldFormula.h"
#include "platform/expr/FormulaError.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using TValues = std::map<QString, QString>;

// The formula with its references resolved from values by their trimmed names.
TFieldFormula Resolved(const QString& text, const TValues& values) {
    // The lookup trims the name written between the braces, so "{ A }" would find "A". The value
    // text is passed on untrimmed, and the " 7 " case shows that the evaluator still reads it.
    TFieldFormula formula(text);
    formula.Resolve([&](const QString& name) -> std::optional<QString> {
        auto found = values.find(name.trimmed());
        // A name absent from the map gives nullopt rather than a value.
        return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    });
    return formula;
}

// A new evaluator is built for every call, so no state carries from one case to the next.
double Evaluate(const QString& text, const TValues& values = {}) {
    return TMuParserEvaluator().Evaluate(Resolved(text, values));
}

// Turning the exception into its message lets a case that wrongly succeeds fail as a plain string
// mismatch. Exceptions of other types are not caught and propagate.
QString ErrorOf(const QString& text, const TValues& values = {}) {
    try {
        Evaluate(text, values);
    } catch (const EFormulaError& error) {
        return error.Message();
    }
    return "no error";
}

struct ValueCase {
    QString formula;
    TValues values;
    double expected;
};

TEST(MuParserEvaluatorTest, EvaluatesArithmeticOverReferencedValues) {
    // Worked values: 2^10 - 1e3 is 1024 - 1000 = 24, min(4, -1) + max(1, 2, 3) is -1 + 3 = 2, the
    // comparison _pi > 3 gives 1 for true, and 3 > 2 selects 10.
    const std::vector<ValueCase> cases = {
        {"{A} * {B}", {{"A", "2"}, {"B", "3"}}, 6},
        {"{A} + {B}", {{"A", "0"}, {"B", "2.50"}}, 2.5},
        {"2 + 3", {}, 5},
        {"({A} + 1) / 4", {{"A", "7"}}, 2},
        {"2^10 - 1e3", {}, 24},
        {"sqrt({A}) + abs(-1)", {{"A", "16"}}, 5},
        {"min({A}, {B}) + max(1, 2, 3)", {{"A", "4"}, {"B", "-1"}}, 2},
        {"{A} > 2 ? 10 : 20", {{"A", "3"}}, 10},
        {"_pi > 3", {}, 1},
        // Names of any characters, matched as written between the braces.
        {"{Field 1} * {Net (€) #2}", {{"Field 1", "2"}, {"Net (€) #2", "4"}}, 8},
        // A value is one number: a negative one stays whole under a power.
        {"{A}^2", {{"A", "-3"}}, 9},
        {"{A} - {A}", {{"A", " 7 "}}, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so results such as 2.5 from
        // "2.50" need not be bit-exact.
        EXPECT_DOUBLE_EQ(Evaluate(c.formula, c.values), c.expected);
    }
}

struct ErrorCase {
    QString formula;
    TValues values;
    QString message;
};

TEST(MuParserEvaluatorTest, RejectsWhatHasNoSingleFiniteValue) {
    // "1,5+1" splits at the comma into 1 and 5+1, giving two results. Any product past the double
    // range, as 5 * 1e308 already is, counts as no finite value. Positions are 0-based: in "2 +"
    // the end is at 3, the text's length. In "{A}{B}" the unexpected value is quoted as the
    // reference written at 3, not as its value.
    const std::vector<ErrorCase> cases = {
        {"1,5+1", {}, "The formula \"1,5+1\" gives 2 results instead of one."},
        {"1/0", {}, "The formula \"1/0\" has no finite value."},
        {"sqrt(-1)", {}, "The formula \"sqrt(-1)\" has no finite value."},
        {"{A} * 1e308 * 10", {{"A", "5"}}, "The formula \"{A} * 1e308 * 10\" has no finite value."},
        {"2 +", {}, "The formula \"2 +\" cannot be evaluated: Unexpected end of expression at position 3"},
        {"x + 1",
         {},
         "The formula \"x + 1\" cannot be evaluated: Unexpected token \"x\" found at position 0."},
        // Adjacent references give two values side by side, which is no expression.
        {"{A}{B}",
         {{"A", "2"}, {"B", "3"}},
         "The formula \"{A}{B}\" cannot be evaluated: Unexpected value \"{B}\" found at position 3"},
        {"{A} = 5",
         {{"A", "2"}},
         "The formula \"{A} = 5\" cannot be evaluated: Unexpected operator \"=\" found at "
         "position 4"},
        {"{A} + {B",
         {{"A", "1"}},
         "The formula \"{A} + {B\" cannot be evaluated: Unexpected token \"{B\" found at "
         "position 6."},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        EXPECT_EQ(ErrorOf(c.formula, c.values), c.message);
    }
}

TEST(MuParserEvaluatorTest, ValueTextIsReadAsOneNumberNeverAsExpression) {
    // Each text here would be rejected as a value: an expression, a function call, a comma
    // decimal, inf and empty text. The formula itself stays the same throughout.
    const std::vector<ErrorCase> cases = {
        {"{A} * 2", {{"A", "abc"}}, "The value \"abc\" of {A} is not a number."},
        {"{A} * 2", {{"A", "2+3"}}, "The value \"2+3\" of {A} is not a number."},
        {"{A} * 2", {{"A", "1,5"}}, "The value \"1,5\" of {A} is not a number."},
        {"{A} * 2", {{"A", "sqrt(4)"}}, "The value \"sqrt(4)\" of {A} is not a number."},
        {"{A} * 2", {{"A", "inf"}}, "The value \"inf\" of {A} is not a number."},
        {"{A} * 2", {{"A", ""}}, "The value \"\" of {A} is not a number."},
    };
    for (const ErrorCase& c : cases) {
        // Every case shares the formula "{A} * 2", so the trace names the value text instead.
        SCOPED_TRACE(c.values.begin()->second.toStdString());
        EXPECT_EQ(ErrorOf(c.formula, c.values), c.message);
    }
}

TEST(MuParserEvaluatorTest, WrittenTextCannotNameTheReferences) {
    // Characters outside braces that a formula may not use are reported with their 0-based index,
    // e.g. '#' at 6 in "{A} + #0" and '×' at 2 in "2 × 3".
    EXPECT_EQ(ErrorOf("{A} + #0", {{"A", "2"}}),
              "The character \"#\" at position 6 cannot be used in a formula.");
    EXPECT_EQ(ErrorOf("2 × 3"), "The character \"×\" at position 2 cannot be used in a formula.");
}

TEST(MuParserEvaluatorTest, UnresolvedReferenceIsAnError) {
    // Resolve is never called here, so {A} keeps no value when Evaluate runs.
    const TFieldFormula formula("{A} + 1");
    try {
        TMuParserEvaluator().Evaluate(formula);
        FAIL() << "an unresolved reference must fail";
    } catch (const EFormulaError& error) {
        EXPECT_EQ(error.Message(), "The reference {A} has no value.");
    }
}

} // namespace
