/*
 * Checks the string helpers: trimming, deleting characters and substrings, replacing, searching
 * from the end, and deleting or inserting at an index. Each table pairs inputs with expected
 * outputs. Together they show which routines are case-sensitive, which characters count as blanks
 * and how indexes outside the text are handled.
 */
#include "foundation/utilities/StringRoutines.h"

#include "tests/foundation/utilities/CaseTable.h"

#include <gtest/gtest.h>
#include <vector>

TEST(StringRoutinesTest, TrimCharRemovesOnlyTheOuterRunOfThatCharacter) {
    struct Case {
        QString s;
        QChar ch;
        QString left;
        QString right;
    };
    // Only the given character is trimmed, and the match is case-sensitive: "XxaxX" keeps both
    // ends because 'X' is not 'x'. A string made only of that character trims to empty.
    const std::vector<Case> cases = {
        {QStringLiteral("00120"), u'0', QStringLiteral("120"), QStringLiteral("0012")},
        {QStringLiteral("xxx"), u'x', QString(), QString()},
        {QString(), u'x', QString(), QString()},
        {QStringLiteral("abc"), u'x', QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("XxaxX"), u'x', QStringLiteral("XxaxX"), QStringLiteral("XxaxX")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.toStdString());
        EXPECT_EQ(TrimLeftChar(c.s, c.ch), c.left);
        EXPECT_EQ(TrimRightChar(c.s, c.ch), c.right);
    }
}

TEST(StringRoutinesTest, TrimSpacesRemovesBlanksOnly) {
    // Only the space counts as a blank: a tab or newline stops the trim, as in "\t a" and "a \n".
    // TrimSpaces leaves the inner tabs of " \ta\t ".
    ExpectEach(TrimLeftSpaces, {{QStringLiteral("  a b  "), QStringLiteral("a b  ")},
                                {QStringLiteral("\t a"), QStringLiteral("\t a")},
                                {QStringLiteral("   "), QString()}});
    ExpectEach(TrimRightSpaces, {{QStringLiteral("  a b  "), QStringLiteral("  a b")},
                                 {QStringLiteral("a \n"), QStringLiteral("a \n")},
                                 {QStringLiteral("   "), QString()}});
    ExpectEach(TrimSpaces, {{QStringLiteral("  a b  "), QStringLiteral("a b")},
                            {QStringLiteral(" \ta\t "), QStringLiteral("\ta\t")},
                            {QString(), QString()}});
}

TEST(StringRoutinesTest, DeleteCharAndDeleteCharsRemoveEveryOccurrenceAtAnyLength) {
    // These 400000-character inputs check removal on long text. The expected results are built
    // with repeated.
    const QString longText = QStringLiteral("a-b_").repeated(100000);
    const QString longLetters = QStringLiteral("ab").repeated(100000);
    struct Case {
        QString s;
        QChar ch;
        QString chars;
        QString withoutCh;
        QString withoutChars;
    };
    // DeleteChar is case-sensitive, so "Aa" loses only 'a'. DeleteChars removes every character
    // that appears in chars: "a-b-c-" with "-b" gives "ac".
    const std::vector<Case> cases = {
        {QStringLiteral("a-b-c-"), u'-', QStringLiteral("-b"), QStringLiteral("abc"), QStringLiteral("ac")},
        {QStringLiteral("----"), u'-', QStringLiteral("-"), QString(), QString()},
        {QStringLiteral("Aa"), u'a', QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("A")},
        {QStringLiteral("abc"), u'x', QString(), QStringLiteral("abc"), QStringLiteral("abc")},
        {longText, u'-', QStringLiteral("-_"), QStringLiteral("ab_").repeated(100000), longLetters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.left(20).toStdString());
        EXPECT_EQ(DeleteChar(c.s, c.ch), c.withoutCh);
        EXPECT_EQ(DeleteChars(c.s, c.chars), c.withoutChars);
    }
}

TEST(StringRoutinesTest, DeleteSubStrAlsoRemovesOccurrencesThatRemovalsJoin) {
    // Removal repeats until no match is left. In "xaaabbby", taking out the middle "ab" joins
    // another 'a' and 'b'; after three removals only "xy" remains. In the same way, "<<b>b>" loses
    // its inner "<b>" and then the "<b>" that forms.
    ExpectEach(DeleteSubStr,
               {
                   {QStringLiteral("one, two, three"), QStringLiteral(", "), QStringLiteral("onetwothree")},
                   {QStringLiteral("aabb"), QStringLiteral("ab"), QString()},
                   {QStringLiteral("xaaabbby"), QStringLiteral("ab"), QStringLiteral("xy")},
                   {QStringLiteral("<<b>b>"), QStringLiteral("<b>"), QString()},
                   {QStringLiteral("Abab"), QStringLiteral("ab"), QStringLiteral("Ab")},
                   {QStringLiteral("text"), QStringLiteral("none"), QStringLiteral("text")},
                   {QString(), QStringLiteral("a"), QString()},
                   // An empty substring would match forever; the text comes back as it is.
                   {QStringLiteral("text"), QString(), QStringLiteral("text")},
               });
}

TEST(StringRoutinesTest, ReplaceAllIsCaseSensitiveAndNeverSearchesInsertedText) {
    struct Case {
        QString s;
        QString oldStr;
        QString newStr;
        QString expected;
    };
    // Matching runs left to right over the original text only. "a" → "aa" happens once. "aaa"
    // matches "aa" at the start and leaves the third 'a', giving "ba". An empty old string changes
    // nothing.
    const std::vector<Case> cases = {
        {QStringLiteral("Card card Card"), QStringLiteral("Card"), QStringLiteral("Document"),
         QStringLiteral("Document card Document")},
        {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("aa"), QStringLiteral("aa")},
        {QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), QStringLiteral("ba")},
        {QStringLiteral("abc"), QStringLiteral("b"), QString(), QStringLiteral("ac")},
        {QStringLiteral("abc"), QString(), QStringLiteral("x"), QStringLiteral("abc")},
        {QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("abc")},
        {QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.s + u'|' + c.oldStr + u'|' + c.newStr).toStdString());
        EXPECT_EQ(ReplaceAll(c.s, c.oldStr, c.newStr), c.expected);
    }
}

TEST(StringRoutinesTest, ReplaceListAppliesEachPairToTheResultOfTheOneBefore) {
    // The first pair turns "ab" into "bb" and the second turns both b's into c's, giving "cc".
    // Empty lists return the text unchanged.
    const QStringList olds = {QStringLiteral("a"), QStringLiteral("b")};
    const QStringList news = {QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(ReplaceList(QStringLiteral("ab"), olds, news), QStringLiteral("cc"));
    EXPECT_EQ(ReplaceList(QStringLiteral("ab"), {}, {}), QStringLiteral("ab"));
}

TEST(StringRoutinesTest, LastPosGivesTheOneBasedStartOfTheLastOccurrence) {
    // The substring comes first in each row. Positions are one-based and 0 means not found. "ab"
    // last starts at index 3 of "abcab", reported as 4. The overlapping "aa" in "aaa" last starts
    // at 2. An empty substring, or one longer than the text, gives 0.
    ExpectEach(LastPos, {
                            {QStringLiteral("ab"), QStringLiteral("abcab"), 4},
                            {QStringLiteral("a"), QStringLiteral("a"), 1},
                            {QStringLiteral("aa"), QStringLiteral("aaa"), 2},
                            {QStringLiteral("x"), QStringLiteral("abc"), 0},
                            {QStringLiteral("A"), QStringLiteral("abc"), 0},
                            {QString(), QStringLiteral("abc"), 0},
                            {QStringLiteral("abcd"), QStringLiteral("abc"), 0},
                        });
}

TEST(StringRoutinesTest, EndsWithCharIsTrueForAMatchingLastCharacterAndForEmptyText) {
    // Empty text counts as ending with any character. The match is case-sensitive, so 'S' does not
    // match "docs".
    ExpectEach(EndsWithChar, {
                                 {u'/', QStringLiteral("/docs/"), true},
                                 {u'/', QStringLiteral("/docs"), false},
                                 {u'/', QString(), true},
                                 {u's', QStringLiteral("s"), true},
                                 {u'S', QStringLiteral("docs"), false},
                             });
}

TEST(StringRoutinesTest, DoubleAmpersandsDoublesEveryAmpersand) {
    // Each '&' becomes "&&", so "&&" turns into four ampersands.
    ExpectEach(DoubleAmpersands, {{QStringLiteral("Smith & Sons"), QStringLiteral("Smith && Sons")},
                                  {QStringLiteral("&&"), QStringLiteral("&&&&")},
                                  {QStringLiteral("none"), QStringLiteral("none")},
                                  {QString(), QString()}});
}

TEST(StringRoutinesTest, StrDeleteRangeRemovesAtMostWhatFollowsTheIndex) {
    struct Case {
        int index;
        int count;
        QString expected;
    };
    const QString text = QStringLiteral("abcdef");
    // The index is zero-based and the count is cut to what follows it: (4, 10) on "abcdef" removes
    // only "ef". An index at or past the end, a negative index or a zero count returns the text
    // unchanged. The final check confirms the argument itself is not changed.
    const std::vector<Case> cases = {
        {0, 2, QStringLiteral("cdef")},
        {2, 2, QStringLiteral("abef")},
        {4, 10, QStringLiteral("abcd")},
        {5, 1, QStringLiteral("abcde")},
        {6, 1, text},
        {100, 3, text},
        {2, 0, text},
        {-1, 2, text},
        {0, 6, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << ',' << c.count);
        EXPECT_EQ(StrDeleteRange(text, c.index, c.count), c.expected);
    }
    EXPECT_EQ(text, QStringLiteral("abcdef"));
}

TEST(StringRoutinesTest, StrInsertAtInsertsAtTheIndexOrAtTheEnd) {
    struct Case {
        int index;
        QString expected;
    };
    const QString text = QStringLiteral("abc");
    // An index past the end appends, and a negative index inserts at the front.
    const std::vector<Case> cases = {
        {0, QStringLiteral("XYabc")}, {1, QStringLiteral("aXYbc")},  {3, QStringLiteral("abcXY")},
        {9, QStringLiteral("abcXY")}, {-2, QStringLiteral("XYabc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(StrInsertAt(text, QStringLiteral("XY"), c.index), c.expected);
    }
    // Inserting into empty text at any index gives just the inserted text.
    EXPECT_EQ(StrInsertAt(QString(), QStringLiteral("XY"), 5), QStringLiteral("XY"));
}

TEST(StringRoutinesTest, StrNewAssignGivesTheTargetTheNewValueAndReleasesTheOld) {
    QString word = QStringLiteral("old").repeated(2);
    const QString before = word; // shares word's buffer
    ASSERT_FALSE(before.isDetached());
    // The result is a reference to the target itself, not a copy.
    QString& result = StrNewAssign(word, QStringLiteral("new"));
    EXPECT_EQ(&result, &word);
    EXPECT_EQ(word, QStringLiteral("new"));
    // word no longer holds the old buffer, so it goes with its last other owner.
    EXPECT_TRUE(before.isDetached());
    EXPECT_EQ(before, QStringLiteral("oldold"));
}
