/*
 * Tests the conversion of single values to and from the text of an ASCII table column.
 * AsciiValueText turns a TFieldValue into the bytes that a column of a given type, width, decimals
 * and code page holds. It raises NotSupported, naming the field, for values the column cannot
 * hold. ParseAsciiValue turns bytes back into a value and answers whether they read. Field builds
 * the columns and At composes timestamps for the case tables.
 */
#include "platform/db/ascii/AsciiValues.h"

#include "tests/platform/db/ascii/AsciiTestSupport.h"
#include "tests/platform/db/support/TableConformance.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using A = TAsciiFieldType;

// Every column is named Value, which the refusal messages quote, and sits at offset 0.
TAsciiField Field(A type, int width, int decimals = 0) {
    return {QStringLiteral("Value"), type, width, decimals, 0};
}

// A timestamp is milliseconds: day 1 at noon is 86400000 + 43200000 = 129600000.
double At(int32_t day, int32_t msecs) {
    return double(day) * 86400000.0 + msecs;
}

struct TextCase {
    TAsciiField Column;
    TFieldValue Value;
    QByteArray Text;
};

TEST(AsciiValues, EachTypeIsWrittenAsTheTableHoldsIt) {
    // With no decimals, FLOAT texts such as 0.1 and 1e+300 carry no padding digits, and an Integer
    // written to a FLOAT is just "7". Decimals 2 round 3.14159 to 3.14 and pad -2 to -2.00. Width
    // 5 cuts 1/3 to 0.333. 123456 in width 6 keeps its digits and drops the decimals. 45296789 ms
    // is 12*3600000 + 34*60000 + 56000 + 789, so 12:34:56.789. Midnight has no fraction. Null is
    // empty text.
    const TextCase cases[] = {
        {Field(A::Char, 10), TFieldValue::Text(QStringLiteral("abc")), "abc"},
        {Field(A::Char, 10), TFieldValue::Text(QStringLiteral("\u00e9\u20ac")), "\xE9\x80"},
        {Field(A::Short, 6), TFieldValue::Integer(-32768), "-32768"},
        {Field(A::Number, 6), TFieldValue::Integer(32767), "32767"},
        {Field(A::LongInt, 11), TFieldValue::Integer(-2147483647 - 1), "-2147483648"},
        {Field(A::Float, 24), TFieldValue::Float(0.1), "0.1"},
        {Field(A::Float, 24), TFieldValue::Float(123456.5), "123456.5"},
        {Field(A::Float, 24), TFieldValue::Float(1e300), "1e+300"},
        {Field(A::Float, 24), TFieldValue::Float(-2.2250738585072014e-308), "-2.2250738585072014e-308"},
        {Field(A::Float, 24), TFieldValue::Integer(7), "7"},
        {Field(A::Float, 10, 2), TFieldValue::Float(3.14159), "3.14"},
        {Field(A::Float, 10, 2), TFieldValue::Float(-2), "-2.00"},
        {Field(A::Float, 5), TFieldValue::Float(1.0 / 3), "0.333"},
        {Field(A::Float, 6, 2), TFieldValue::Float(123456.0), "123456"},
        {Field(A::Bool, 1), TFieldValue::Boolean(true), "T"},
        {Field(A::Bool, 1), TFieldValue::Boolean(false), "F"},
        {Field(A::Date, 10), TFieldValue::Date(DayNumber(1996, 5, 4)), "05/04/1996"},
        {Field(A::Date, 10), TFieldValue::Date(1), "01/01/0001"},
        {Field(A::Date, 10), TFieldValue::Date(DayNumber(9999, 12, 31)), "12/31/9999"},
        {Field(A::Time, 12), TFieldValue::Time(0), "00:00:00"},
        {Field(A::Time, 12), TFieldValue::Time(45296789), "12:34:56.789"},
        {Field(A::Time, 12), TFieldValue::Time(86399999), "23:59:59.999"},
        {Field(A::TimeStamp, 23), TFieldValue::DateTime(At(DayNumber(1996, 5, 4), 45296000)),
         "05/04/1996 12:34:56"},
        {Field(A::TimeStamp, 23), TFieldValue::DateTime(At(1, 0)), "01/01/0001 00:00:00"},
        {Field(A::Short, 6), TFieldValue(), ""},
        {Field(A::Char, 6), TFieldValue(), ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(AsciiValueText(c.Column, c.Value, 1252), c.Text);
    }
}

// CHAR text is the file's code page: Windows-1252, or 437 for CHARSET=ascii. The
// width counts its bytes there; a letter the page lacks is written as "?".
TEST(AsciiValues, TextIsWrittenAndReadInTheFilesCodePage) {
    struct TPageTextCase {
        int CodePage;
        QString Letters;
        QByteArray Stored;
        QString Read;
    };
    // Each case writes three letters into a 3-byte CHAR and reads the stored bytes back. A letter
    // the page lacks is stored as "?" and comes back as "?", so the round trip loses it.
    const TPageTextCase cases[] = {
        {1252, QStringLiteral("\u00e9\u20ac"), "\xE9\x80", QStringLiteral("\u00e9\u20ac")},
        {437, QStringLiteral("\u00e9\u2591"), "\x82\xB0", QStringLiteral("\u00e9\u2591")},
        {437, QStringLiteral("\u00e9\u20ac"), "\x82?", QStringLiteral("\u00e9?")},
        {1252, QStringLiteral("\u0416\u0443\u043a"), "???", QStringLiteral("???")},
    };
    for (const TPageTextCase& c : cases) {
        SCOPED_TRACE(c.Stored.toHex().toStdString());
        const TAsciiField field = Field(A::Char, 3);
        EXPECT_EQ(AsciiValueText(field, TFieldValue::Text(c.Letters), c.CodePage), c.Stored);
        TFieldValue value;
        EXPECT_TRUE(ParseAsciiValue(field, c.Stored, c.CodePage, value));
        EXPECT_EQ(value, TFieldValue::Text(c.Read));
    }
}

struct RefusedCase {
    TAsciiField Column;
    TFieldValue Value;
    const char* Message;
};

TEST(AsciiValues, ValuesTheColumnCannotHoldAreRefusedNamingTheField) {
    const char* const wide = "The value of field 'Value' does not fit its width of %1 characters.";
    const char* const range = "The value of field 'Value' is outside the range of its type.";
    // The width cases use values within range. -1000 needs 5 characters in a SHORT of width 3, and
    // 123456 needs 6 in a FLOAT of width 3. 1 ms needs 00:00:00.001, twelve characters, in width
    // 8. The range cases cover SHORT above 32767, LONGINT at 2^31, NaN and infinity, dates 0 and
    // after 12/31/9999, times outside 0 to 86399999, and negative or non-finite timestamps.
    const RefusedCase cases[] = {
        {Field(A::Char, 20), TFieldValue::Text(QStringLiteral("line\r\nbreak")),
         "The value of field 'Value' holds a line break, which a text table cannot store."},
        {Field(A::Char, 20), TFieldValue::Text(QStringLiteral("line\nbreak")),
         "The value of field 'Value' holds a line break, which a text table cannot store."},
        {Field(A::Char, 3), TFieldValue::Text(QStringLiteral("abcd")), wide},
        {Field(A::Short, 6), TFieldValue::Integer(40000), range},
        {Field(A::Short, 3), TFieldValue::Integer(-1000), wide},
        {Field(A::LongInt, 11), TFieldValue::Integer(int64_t(1) << 31), range},
        {Field(A::Float, 24), TFieldValue::Float(std::nan("")), range},
        {Field(A::Float, 24), TFieldValue::Float(std::numeric_limits<double>::infinity()), range},
        {Field(A::Float, 3), TFieldValue::Float(123456.0), wide},
        {Field(A::Date, 10), TFieldValue::Date(0), range},
        {Field(A::Date, 10), TFieldValue::Date(DayNumber(9999, 12, 31) + 1), range},
        {Field(A::Time, 12), TFieldValue::Time(-1), range},
        {Field(A::Time, 12), TFieldValue::Time(86400000), range},
        {Field(A::Time, 8), TFieldValue::Time(1), wide},
        {Field(A::TimeStamp, 23), TFieldValue::DateTime(-86400000.0), range},
        // Huge ones too, which rounding to a whole millisecond would overflow.
        {Field(A::TimeStamp, 23), TFieldValue::DateTime(-1e300), range},
        {Field(A::TimeStamp, 23), TFieldValue::DateTime(1e300), range},
        {Field(A::TimeStamp, 23), TFieldValue::DateTime(std::nan("")), range},
        {Field(A::Date, 10), TFieldValue::Date(INT32_MIN), range},
    };
    for (const RefusedCase& c : cases) {
        QString expected = QString::fromLatin1(c.Message);
        // Only the width message has a placeholder, and it takes the column's width.
        if (expected.contains(QStringLiteral("%1"))) {
            expected = expected.arg(c.Column.Width);
        }
        SCOPED_TRACE(expected.toStdString());
        const EDBEngineError error = EngineErrorOf([&] { AsciiValueText(c.Column, c.Value, 1252); });
        // Every refusal is NotSupported, with the reason as engine text and "Field: Value" as
        // context.
        EXPECT_EQ(int(error.ErrorCode()), int(TDBErrorCode::NotSupported));
        EXPECT_EQ(error.EngineText(), expected);
        EXPECT_EQ(error.Context(), QStringLiteral("Field: Value"));
    }
}

struct ParseCase {
    A Type;
    QByteArray Text;
    bool Reads;
    TFieldValue Value;
};

TEST(AsciiValues, ReadingTakesTheTextsOfEachType) {
    const TFieldValue none;
    const auto integer = [](int64_t n) { return TFieldValue::Integer(n); };
    const auto real = [](double n) { return TFieldValue::Float(n); };
    const auto yes = TFieldValue::Boolean(true);
    const auto no = TFieldValue::Boolean(false);
    const auto date = [](int y, int m, int d) { return TFieldValue::Date(DayNumber(y, m, d)); };
    // time(13, 5, 7, 500) is ((13*60+5)*60+7)*1000+500 = 47107500.
    const auto time = [](int h, int m, int s, int ms) {
        return TFieldValue::Time(((h * 60 + m) * 60 + s) * 1000 + ms);
    };
    // Whole-number types take a sign and a zero fraction, but refuse 1.5, a lone sign, inner
    // blanks and overflow. FLOAT refuses a comma, nan, inf and 1e999. BOOL takes T/Y/1/True/Yes
    // and F/N/0/False/No in any case, and nothing else. Dates take /, - or . and two-digit years
    // (96 gives 1996, 49 gives 2049), and must exist. Times take a 12-hour clock: 1:05 PM is
    // 46800000 + 300000 ms, and 13:00 PM fails. A TIMESTAMP may be a date alone.
    const ParseCase cases[] = {
        {A::Char, "abc", true, TFieldValue::Text(QStringLiteral("abc"))},
        {A::Char, "", true, none},
        {A::Short, "+5", true, integer(5)},
        {A::Short, "-32768", true, integer(-32768)},
        {A::Short, "12.00", true, integer(12)},
        {A::Number, "99999", true, integer(99999)},
        {A::LongInt, "-2147483648", true, integer(-2147483647 - 1)},
        {A::Short, "1.5", false, none},
        {A::Short, "abc", false, none},
        {A::Short, "-", false, none},
        {A::Short, "1 2", false, none},
        {A::LongInt, "99999999999999999999", false, none},
        {A::Float, "1e300", true, real(1e300)},
        {A::Float, "+2.5", true, real(2.5)},
        {A::Float, "-0.25", true, real(-0.25)},
        {A::Float, ".5", true, real(0.5)},
        {A::Float, "1,5", false, none},
        {A::Float, "nan", false, none},
        {A::Float, "inf", false, none},
        {A::Float, "1e999", false, none},
        {A::Bool, "T", true, yes},
        {A::Bool, "y", true, yes},
        {A::Bool, "1", true, yes},
        {A::Bool, "True", true, yes},
        {A::Bool, "YES", true, yes},
        {A::Bool, "f", true, no},
        {A::Bool, "N", true, no},
        {A::Bool, "0", true, no},
        {A::Bool, "false", true, no},
        {A::Bool, "No", true, no},
        {A::Bool, "x", false, none},
        {A::Bool, "Truest", false, none},
        {A::Date, "05/04/1996", true, date(1996, 5, 4)},
        {A::Date, "5/4/1996", true, date(1996, 5, 4)},
        {A::Date, "5-4-96", true, date(1996, 5, 4)},
        {A::Date, "5.4.49", true, date(2049, 5, 4)},
        {A::Date, "1/1/0001", true, date(1, 1, 1)},
        {A::Date, "12/31/9999", true, date(9999, 12, 31)},
        {A::Date, "2/29/2000", true, date(2000, 2, 29)},
        {A::Date, "2/30/2000", false, none},
        {A::Date, "13/01/2000", false, none},
        {A::Date, "5/4", false, none},
        {A::Date, "5/4/1996x", false, none},
        {A::Date, "123/4/1996", false, none},
        {A::Date, "5/4/19960", false, none},
        {A::Time, "00:00:00", true, time(0, 0, 0, 0)},
        {A::Time, "12:34:56.789", true, time(12, 34, 56, 789)},
        {A::Time, "13:05:07.5", true, time(13, 5, 7, 500)},
        {A::Time, "1:05 PM", true, time(13, 5, 0, 0)},
        {A::Time, "12:00 AM", true, time(0, 0, 0, 0)},
        {A::Time, "12:00:01PM", true, time(12, 0, 1, 0)},
        {A::Time, "24:00:00", false, none},
        {A::Time, "1:60", false, none},
        {A::Time, "13:00 PM", false, none},
        {A::Time, "12", false, none},
        {A::Time, "12:34:56.", false, none},
        {A::Time, "12:34 XM", false, none},
        {A::TimeStamp, "05/04/1996 12:34:56", true,
         TFieldValue::DateTime(At(DayNumber(1996, 5, 4), 45296000))},
        {A::TimeStamp, "5/4/1996", true, TFieldValue::DateTime(At(DayNumber(1996, 5, 4), 0))},
        {A::TimeStamp, "5/4/1996   1:00 PM", true,
         TFieldValue::DateTime(At(DayNumber(1996, 5, 4), 46800000))},
        {A::TimeStamp, "5/4/1996 x", false, none},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TFieldValue value = TFieldValue::Text(QStringLiteral("untouched"));
        // Each parse starts from a non-null value, and only successful parses are checked. What a
        // failed parse leaves behind is not tested.
        EXPECT_EQ(ParseAsciiValue(Field(c.Type, 30), c.Text, 1252, value), c.Reads);
        if (c.Reads) {
            EXPECT_TRUE(value == c.Value) << ValueText(value) << " instead of " << ValueText(c.Value);
        }
    }
}

} // namespace
