/*
 * Checks MoveValue, which converts one field value to a destination type, size and code page and
 * flags whatever it had to drop or could not convert. The fixture pins the short date and long
 * time formats, so the texts that dates and times become are fixed, and it restores the former
 * settings after each test. The first test runs a table of cases across types, all on code page
 * 1252. The second feeds text through several code pages to show cutting by bytes and the
 * replacement of letters a page lacks. SCOPED_TRACE names each row, so a failing case reports its
 * description.
 */
#include "platform/db/BatchMoveValues.h"

#include "platform/rtl/DateTime.h"
#include "tests/platform/db/support/TableConformance.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using T = TFieldType;

// One row of the type table: the value moved, the destination type and size, the value expected
// back and whether the move must be flagged as losing something. Size is a string's or byte
// field's length and a BCD field's count of decimals; the rows give 0 where the type takes no
// size.
struct MoveCase {
    const char* What;
    TFieldValue Value;
    TFieldType To;
    int Size;
    TFieldValue Expected;
    bool Problem;
};

class BatchMoveValues : public testing::Test {
protected:
    // The former settings are copied before any change, so TearDown restores what was there rather
    // than the test's own formats. Expected texts below, such as "5/4/1996" and "12:34:56 PM",
    // depend on the two formats set here.
    void SetUp() override {
        FFormer = FormatSettings();
        FormatSettings().ShortDateFormat = QStringLiteral("M/d/yyyy");
        FormatSettings().LongTimeFormat = QStringLiteral("h:mm:ss AP");
    }
    void TearDown() override { FormatSettings() = FFormer; }

private:
    TFormatSettings FFormer;
};

TEST_F(BatchMoveValues, ValuesConvertByTypeAndCountWhatTheyLose) {
    const TFieldValue none;
    const auto text = [](const char* t) { return TFieldValue::Text(QString::fromUtf8(t)); };
    const auto integer = [](int64_t n) { return TFieldValue::Integer(n); };
    const auto real = [](double n) { return TFieldValue::Float(n); };
    const auto day = TFieldValue::Date(DayNumber(1996, 5, 4));
    // The day's number times 86,400,000 milliseconds, plus 45,296,000 ms, which is 12 h 34 min 56
    // s. That gives 12:34:56 PM on that day.
    const auto moment = TFieldValue::DateTime(double(DayNumber(1996, 5, 4)) * 86400000.0 + 45296000);
    // Rows worth reading closely. A memo ignores the size it is given, so "text into a memo" keeps
    // all nine letters with size 1. "fraction to integer" is refused, not rounded. A BCD size is
    // its decimals, so "12.5" gains a zero, while "-12.345" becomes "-12.34" and is flagged. A
    // time of 47,100,000 ms is 13 h 5 min, matching "1:05:00 PM". A time alone does not move into
    // a date-time and counts as lost.
    const MoveCase cases[] = {
        {"NULL stays NULL", none, T::ftInteger, 0, none, false},
        {"text fits", text("Ann"), T::ftString, 5, text("Ann"), false},
        {"text cut", text("Annabel"), T::ftString, 3, text("Ann"), true},
        {"memo into a string", text("Long text"), T::ftString, 4, text("Long"), true},
        {"text into a memo", text("Long text"), T::ftMemo, 1, text("Long text"), false},
        {"text to a small integer", text(" 42 "), T::ftSmallint, 0, integer(42), false},
        {"text that is no number", text("abc"), T::ftSmallint, 0, none, true},
        {"integer out of the small range", integer(40000), T::ftSmallint, 0, none, true},
        {"integer into a word", integer(65535), T::ftWord, 0, integer(65535), false},
        {"negative into a word", integer(-1), T::ftWord, 0, none, true},
        {"whole float to integer", real(12.0), T::ftInteger, 0, integer(12), false},
        {"fraction to integer", real(12.5), T::ftInteger, 0, none, true},
        {"integer to float", integer(7), T::ftFloat, 0, real(7), false},
        {"text to float", text("2.5"), T::ftCurrency, 0, real(2.5), false},
        {"integer to text", integer(-5), T::ftString, 10, text("-5"), false},
        {"float to text", real(0.1), T::ftString, 10, text("0.1"), false},
        {"boolean to text", TFieldValue::Boolean(true), T::ftString, 10, text("True"), false},
        {"text to boolean", text("Y"), T::ftBoolean, 0, TFieldValue::Boolean(true), false},
        {"text that is no boolean", text("maybe"), T::ftBoolean, 0, none, true},
        {"integer to boolean", integer(0), T::ftBoolean, 0, TFieldValue::Boolean(false), false},
        {"date to text", day, T::ftString, 20, text("5/4/1996"), false},
        {"text to date", text("5/4/1996"), T::ftDate, 0, day, false},
        {"text that is no date", text("soon"), T::ftDate, 0, none, true},
        {"date to date-time", day, T::ftDateTime, 0,
         TFieldValue::DateTime(double(DayNumber(1996, 5, 4)) * 86400000.0), false},
        {"date-time to date", moment, T::ftDate, 0, day, false},
        {"date-time to time", moment, T::ftTime, 0, TFieldValue::Time(45296000), false},
        {"time to date-time", TFieldValue::Time(1000), T::ftDateTime, 0, none, true},
        {"date-time to text", moment, T::ftString, 30, text("5/4/1996 12:34:56 PM"), false},
        {"text to time", text("1:05:00 PM"), T::ftTime, 0, TFieldValue::Time(47100000), false},
        {"BCD rescaled", TFieldValue::Decimal("12.5"), T::ftBCD, 2, TFieldValue::Decimal("12.50"), false},
        {"BCD digits lost", TFieldValue::Decimal("-12.345"), T::ftBCD, 2, TFieldValue::Decimal("-12.34"),
         true},
        {"integer to BCD", integer(7), T::ftBCD, 1, TFieldValue::Decimal("7.0"), false},
        {"float to BCD", real(0.25), T::ftBCD, 2, TFieldValue::Decimal("0.25"), false},
        {"text to BCD", text("3"), T::ftBCD, 0, TFieldValue::Decimal("3"), false},
        {"text that is no BCD", text("1.2.3"), T::ftBCD, 2, none, true},
        {"BCD to float", TFieldValue::Decimal("-1.5"), T::ftFloat, 0, real(-1.5), false},
        {"bytes into a blob", TFieldValue::Bytes("\x01\x02"), T::ftBlob, 0, TFieldValue::Bytes("\x01\x02"),
         false},
        {"bytes cut", TFieldValue::Bytes("\x01\x02\x03"), T::ftBytes, 2, TFieldValue::Bytes("\x01\x02"),
         true},
        {"memo into a blob", text("note"), T::ftBlob, 0, TFieldValue::Bytes("note"), false},
        {"blob into a memo", TFieldValue::Bytes("note"), T::ftMemo, 0, text("note"), false},
        {"a number into a blob", integer(1), T::ftGraphic, 0, none, true},
        {"date before 1899 to text",
         TFieldValue::DateTime(double(DayNumber(1899, 12, 29)) * 86400000.0 + 21600000), T::ftString, 30,
         text("12/29/1899 6:00:00 AM"), false},
        // Damaged dates and times move as nothing, counted as lost.
        {"damaged date-time to date", TFieldValue::DateTime(1e300), T::ftDate, 0, none, true},
        {"damaged date-time to time", TFieldValue::DateTime(-1e300), T::ftTime, 0, none, true},
        {"damaged date-time to text", TFieldValue::DateTime(std::nan("")), T::ftString, 30, none, true},
        {"damaged date to text", TFieldValue::Date(INT32_MIN), T::ftString, 30, none, true},
        {"damaged date to date-time", TFieldValue::Date(INT32_MAX), T::ftDateTime, 0, none, true},
        {"damaged time to text", TFieldValue::Time(-5), T::ftString, 30, none, true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Every row here uses code page 1252; the second test varies the page.
        const TMovedValue moved = MoveValue(c.Value, c.To, c.Size, 1252);
        // The value and the flag are checked separately, so a row can fail on either one alone.
        EXPECT_TRUE(moved.Value == c.Expected);
        EXPECT_EQ(moved.Problem, c.Problem);
    }
}

// Text goes into the destination's code page: cut to a string's size in bytes
// there, a letter the page lacks made "?" (not a problem: the table would store
// it so).
TEST_F(BatchMoveValues, TextIsCutToBytesOfTheDestinationsCodePage) {
    // Like a MoveCase, but always text in and text out, plus the code page the destination uses.
    struct TPageMoveCase {
        const char* What;
        QString Text;
        TFieldType To;
        int Size;
        int CodePage;
        QString Expected;
        bool Problem;
    };
    const QString hello = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442"); // Привет
    const QString city = QStringLiteral("\u0141\u00f3d\u017a");                   // Łódź
    // Sizes count bytes of the destination page. In 1251 and 852 each of these letters is one
    // byte, so six Cyrillic letters fill size 6 and four Polish ones fill size 4. In 932 the two
    // letters take two bytes each, so size 3 holds only the first, and the second is dropped and
    // flagged. In "Polish into Windows-1252" only the letter that page has survives.
    const TPageMoveCase cases[] = {
        {"Cyrillic fits its page", hello, T::ftString, 6, 1251, hello, false},
        {"Cyrillic into Windows-1252", hello, T::ftString, 6, 1252, QStringLiteral("??????"), false},
        {"Cyrillic cut by bytes", hello + QStringLiteral(", \u043c\u0438\u0440"), T::ftString, 6, 1251, hello,
         true},
        {"Polish in 852", city, T::ftString, 4, 852, city, false},
        {"Polish into Windows-1252", city, T::ftString, 4, 1252, QStringLiteral("?\u00f3d?"), false},
        {"Cyrillic memo into Windows-1252", hello, T::ftMemo, 1, 1252, QStringLiteral("??????"), false},
        {"two-byte letters never split", QStringLiteral("\u3042\u3044"), T::ftString, 3, 932,
         QStringLiteral("\u3042"), true},
        {"ASCII of the field's size", QStringLiteral("Hello"), T::ftString, 5, 1252, QStringLiteral("Hello"),
         false},
        {"ASCII cut in Windows-1252", QStringLiteral("Hello, World"), T::ftString, 5, 1252,
         QStringLiteral("Hello"), true},
        {"ASCII cut in another page", QStringLiteral("Hello, World"), T::ftString, 5, 1251,
         QStringLiteral("Hello"), true},
    };
    for (const TPageMoveCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each text is wrapped as a text value, so only MoveValue's text path is exercised here.
        const TMovedValue moved = MoveValue(TFieldValue::Text(c.Text), c.To, c.Size, c.CodePage);
        EXPECT_EQ(moved.Value, TFieldValue::Text(c.Expected));
        EXPECT_EQ(moved.Problem, c.Problem);
    }
}

} // namespace
