/*
 * Checks Format, which fills a printf-like format from a list of QVariant arguments. It covers
 * plain text and number filling, type letters with width and precision, "%%" as a literal percent
 * sign, and EConvertError whenever the format and the arguments do not fit. The last test pins
 * down the exact wording of that error.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A format with its one argument.
struct FormatCase {
    const char* format;
    QVariant arg;
    QString expected;
};

} // namespace

TEST(FormatTest, FillsTextAndNumbersIntoTheMessage) {
    EXPECT_EQ(Format("Class %s not found", {QStringLiteral("TCard")}),
              QStringLiteral("Class TCard not found"));
    EXPECT_EQ(Format("%s has %d pages", {QStringLiteral("Card.DTP"), 3}),
              QStringLiteral("Card.DTP has 3 pages"));
    EXPECT_EQ(Format(QStringLiteral("No arguments"), {}), QStringLiteral("No arguments"));
}

TEST(FormatTest, HonoursTypesWidthsAndPrecision) {
    // Worked rules from these rows: precision on %d pads digits with zeros after the sign, so -42
    // becomes "-0042". A width narrower than the number never cuts it. %x prints capitals. %f with
    // no precision gives two decimals, so 2.5 becomes "2.50". %.2s cuts text to two characters. %n
    // groups thousands with commas and rounds to two decimals unless a precision is given.
    const std::vector<FormatCase> cases = {
        {"%5d|", 42, QStringLiteral("   42|")},
        {"%-5d|", 42, QStringLiteral("42   |")},
        {"%.4d", 42, QStringLiteral("0042")},
        {"%.4d", -42, QStringLiteral("-0042")},
        {"%2d", 12345, QStringLiteral("12345")},
        {"%d", -7LL, QStringLiteral("-7")},
        {"%u", 7u, QStringLiteral("7")},
        {"%x", 255, QStringLiteral("FF")},
        {"%.4x", 255, QStringLiteral("00FF")},
        {"%6s|", QStringLiteral("ab"), QStringLiteral("    ab|")},
        {"%-6s|", QStringLiteral("ab"), QStringLiteral("ab    |")},
        {"%.2s", QStringLiteral("abcdef"), QStringLiteral("ab")},
        {"%.2f", 3.14159, QStringLiteral("3.14")},
        {"%f", 2.5, QStringLiteral("2.50")},
        {"%8.3f|", -1.5, QStringLiteral("  -1.500|")},
        {"%g", 0.25, QStringLiteral("0.25")},
        {"%n", 1234567.891, QStringLiteral("1,234,567.89")},
        {"%.0n", -1234.0, QStringLiteral("-1,234")},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, {c.arg}), c.expected);
    }
}

TEST(FormatTest, DoublePercentIsOnePercentSign) {
    EXPECT_EQ(Format("%d%%", {50}), QStringLiteral("50%"));
    EXPECT_EQ(Format("%%s %%", {}), QStringLiteral("%s %"));
}

TEST(FormatTest, AFormatThatDoesNotFitItsArgumentsRaisesEConvertError) {
    // Each row fails for its own reason. Some give an argument of the wrong type for d, x, s or f.
    // "%d %d" has one argument for two places. %q is an unknown type. "50%" ends in a lone percent
    // sign, and "%5" has a width with no type. The expected text stays empty because only the
    // exception is checked.
    const std::vector<FormatCase> cases = {
        {"%d", QStringLiteral("text"), {}},
        {"%d", 2.5, {}},
        {"%x", QStringLiteral("ff"), {}},
        {"%s", 2.5, {}},
        {"%f", QStringLiteral("1.5"), {}},
        {"%d %d", 1, {}},
        {"%q", 1, {}},
        {"50%", 50, {}},
        {"%5", 1, {}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_THROW(Format(c.format, {c.arg}), EConvertError);
    }
    // A placeholder with no argument at all fails the same way as one with an argument of the
    // wrong type.
    EXPECT_THROW(Format("%s", {}), EConvertError);
}

TEST(FormatTest, TheErrorMessageNamesTheFormat) {
    try {
        Format("Page %d", {QStringLiteral("one")});
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        // The message quotes the whole format text, not just the placeholder that failed.
        EXPECT_EQ(e.Message(), QStringLiteral("Format 'Page %d' invalid or incompatible with argument"));
    }
}
