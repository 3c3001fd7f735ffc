/*
 * Tests TDrawTextLayout, which turns DrawText input into lines, each with a width, runs placed at
 * x positions, and underline spans for prefixed characters, using a measuring function given at
 * construction. A measure of 10 units per character and tab stops every 80 units make every
 * expected position countable by hand. Shown and ShownLines turn lines into strings with | between
 * runs, so a table of cases can compare whole layouts at once.
 */
#include "platform/gdi/DrawTextLayout.h"

#include "platform/gdi/GdiConstants.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every character 10 units wide; tab stops every 80 units.
TDrawTextLayout TenPerCharacter() {
    return TDrawTextLayout([](const QString& s) { return int32_t(s.size()) * 10; }, 80);
}

// The line's runs joined, with "|" where a tab moved to a stop.
std::string Shown(const TTextLine& line) {
    std::string text;
    for (size_t i = 0; i < line.Runs.size(); ++i)
        text += (i > 0 ? "|" : "") + line.Runs[i].Text.toStdString();
    return text;
}

std::vector<std::string> ShownLines(const QString& text, int32_t width, uint32_t format) {
    std::vector<std::string> lines;
    for (const TTextLine& line : TenPerCharacter().Lines(text, width, format))
        lines.push_back(Shown(line));
    return lines;
}

using Lines = std::vector<std::string>;

struct LayoutCase {
    const char* name;
    const char* text;
    int32_t width;
    uint32_t format;
    Lines expected;
};

// Widths use the same units, so 50 holds five characters: "aa bb" (50) fits but "aa bb cc" (80)
// does not, and "abcdefgh" (80) still stays whole at width 30.
const LayoutCase LayoutCases[] = {
    {"one line", "Hello", 20, DT_LEFT, {"Hello"}},
    {"line breaks of every kind", "a\r\nb\nc\rd", 100, DT_LEFT, {"a", "b", "c", "d"}},
    {"empty lines count", "a\n\nb", 100, DT_LEFT, {"a", "", "b"}},
    {"a break at the end starts no line", "a\n", 100, DT_LEFT, {"a"}},
    {"single line leaves breaks out", "a\r\nb", 100, DT_SINGLELINE, {"ab"}},
    {"no word break: long lines stay", "aa bb cc", 30, DT_LEFT, {"aa bb cc"}},
    {"word break after the last word that fits", "aa bb cc dd", 50, DT_WORDBREAK, {"aa bb", "cc dd"}},
    {"blanks at a break are dropped", "aa   bb", 30, DT_WORDBREAK, {"aa", "bb"}},
    {"blanks inside a line stay", "a  b cc", 40, DT_WORDBREAK, {"a  b", "cc"}},
    {"a long word stays whole", "abcdefgh ij", 30, DT_WORDBREAK, {"abcdefgh", "ij"}},
    {"leading blanks of a paragraph stay", "  aa bb", 50, DT_WORDBREAK, {"  aa", "bb"}},
    {"paragraphs wrap separately", "aa bb\ncc dd", 50, DT_WORDBREAK, {"aa bb", "cc dd"}},
    {"single line does not wrap", "aa bb cc", 20, DT_SINGLELINE | DT_WORDBREAK, {"aa bb cc"}},
    {"tabs split runs", "a\tb\tc", 500, DT_EXPANDTABS, {"a|b|c"}},
    {"without expansion a tab is a character", "a\tb", 500, DT_LEFT, {"a\tb"}},
    {"prefix dropped", "&Open", 500, DT_LEFT, {"Open"}},
    {"double prefix is an ampersand", "A&&B", 500, DT_LEFT, {"A&B"}},
    {"no prefix processing", "&Open", 500, DT_NOPREFIX, {"&Open"}},
    {"trailing prefix dropped", "Open&", 500, DT_LEFT, {"Open"}},
};

TEST(DrawTextLayout, BreaksLinesAsFormatted) {
    for (const LayoutCase& c : LayoutCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownLines(QString::fromUtf8(c.text), c.width, c.format), c.expected);
    }
}

TEST(DrawTextLayout, TabsMoveToTheNextStop) {
    const auto lines =
        TenPerCharacter().Lines(QStringLiteral("ab\tc\t\tdefghijkl\tm\t"), 1000, DT_EXPANDTABS);
    ASSERT_EQ(lines.size(), 1u);
    const TTextLine& line = lines[0];
    // Only four runs, "ab", "c", "defghijkl" and "m": nothing stands between the two adjacent tabs
    // or after the last one, so those produce no run.
    ASSERT_EQ(line.Runs.size(), 4u);
    EXPECT_EQ(line.Runs[0].X, 0);
    EXPECT_EQ(line.Runs[1].X, 80);  // "ab" ends at 20
    EXPECT_EQ(line.Runs[2].X, 240); // "c" ends at 90: stops 160, then 240
    EXPECT_EQ(line.Runs[3].X, 400); // "defghijkl" ends at 330
    EXPECT_EQ(line.Width, 480);     // a tab at the end still moves
}

TEST(DrawTextLayout, TabsBreakLikeBlanksAndCountTowardsWidths) {
    // "a<tab>b" is 90 units wide, more than 60.
    EXPECT_EQ(ShownLines(QStringLiteral("a\tb c"), 60, DT_EXPANDTABS | DT_WORDBREAK), (Lines{"a", "b c"}));
    // "a b" is 30 wide, the tab then moves to 80 and "c" ends at 90, past 60, so the line breaks
    // at the tab.
    EXPECT_EQ(ShownLines(QStringLiteral("a b\tc"), 60, DT_EXPANDTABS | DT_WORDBREAK), (Lines{"a b", "c"}));
}

TEST(DrawTextLayout, LineWidthsFollowTheMeasure) {
    const auto lines = TenPerCharacter().Lines(QStringLiteral("aaa bb\nc"), 1000, DT_LEFT);
    ASSERT_EQ(lines.size(), 2u);
    // Widths come from the measure of the laid-out text, 6 × 10 and 1 × 10, not from the 1000-unit
    // box.
    EXPECT_EQ(lines[0].Width, 60);
    EXPECT_EQ(lines[1].Width, 10);
}

TEST(DrawTextLayout, PrefixedCharactersAreUnderlinedWhereTheyStand) {
    const auto lines = TenPerCharacter().Lines(QStringLiteral("Sa&ve\tE&xit\n&&no"), 1000, DT_EXPANDTABS);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].Underlines.size(), 2u);
    // "Sa" is 20 wide, so the prefixed v is underlined from 20 to 30; after the tab, "E" starts at
    // stop 80, putting x at 90.
    EXPECT_EQ(lines[0].Underlines[0].X, 20);
    EXPECT_EQ(lines[0].Underlines[0].Width, 10);
    EXPECT_EQ(lines[0].Underlines[1].X, 90);
    // A doubled ampersand gives a literal & and no underline.
    EXPECT_TRUE(lines[1].Underlines.empty());
}

TEST(DrawTextLayout, PrefixesOnWrappedLinesStayWithTheirCharacter) {
    const auto lines = TenPerCharacter().Lines(QStringLiteral("aa b&b"), 30, DT_WORDBREAK);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].Underlines.empty());
    ASSERT_EQ(lines[1].Underlines.size(), 1u);
    // The prefixed second b is underlined at 10, measured from the start of its own wrapped line
    // "bb".
    EXPECT_EQ(lines[1].Underlines[0].X, 10);
}

} // namespace
