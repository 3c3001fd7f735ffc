/*
 * Checks the conversions between calendar dates, clock times and the double moment type, where the
 * whole part counts days and the fraction is the time of day. The day table ties each date to its
 * day count and moment in every direction, later tests read and write texts under fixed format
 * settings, and the last test proves that moments or counts outside the years 1 to 9999 raise
 * EConvertError.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One date with its expected day count and moment; the table shows days = dateTime + 693594, e.g.
// 35189 + 693594 = 728783 for 4 May 1996.
struct DayCase {
    int year, month, day;
    int32_t days; // from 1 Jan 0001 = 1
    double dateTime;
};

struct TextCase {
    const char* text;
    bool valid;
    double expected;
};

// Runs a Try parser on the UTF-8 text and returns the value it left, which stays 0 when the parser
// writes nothing; success comes back through ok.
double Parsed(bool (*parse)(const QString&, TDateTime&), const char* text, bool& ok) {
    TDateTime value = 0;
    ok = parse(QString::fromUtf8(text), value);
    return value;
}

} // namespace

TEST(DateTimeTest, DayCountsAgreeWithThePlatformsDates) {
    const std::vector<DayCase> cases = {
        {1899, 12, 30, 693594, 0.0},   {1996, 5, 4, 728783, 35189.0},      {1, 1, 1, 1, -693593.0},
        {100, 1, 1, 36160, -657434.0}, {9999, 12, 31, 3652059, 2958465.0}, {1899, 12, 29, 693593, -1.0},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.days);
        // Each case is checked four ways: encode, moment to days, days to moment, and decode back
        // to the same date.
        const TDateTime value = EncodeDate(c.year, c.month, c.day);
        EXPECT_DOUBLE_EQ(value, c.dateTime);
        EXPECT_EQ(DateTimeToDays(value), c.days);
        EXPECT_DOUBLE_EQ(DaysToDateTime(c.days), c.dateTime);
        int year = 0, month = 0, day = 0;
        DecodeDate(value, year, month, day);
        // Folding the parts into one number such as 19960504 checks all three with a single
        // comparison.
        EXPECT_EQ(year * 10000 + month * 100 + day, c.year * 10000 + c.month * 100 + c.day);
    }
}

TEST(DateTimeTest, TimeIsTheFractionAlsoBeforeTheFirstDay) {
    // -1.25: 29 Dec 1899 at 6:00 (the whole part counts back, the fraction forward).
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(-1.25, year, month, day);
    DecodeTime(-1.25, hour, minute, second, msec);
    EXPECT_EQ(QDate(year, month, day), QDate(1899, 12, 29));
    EXPECT_EQ(hour, 6);
    // 13:30 is 13.5 of 24 hours, so 0.5625 of a day.
    EXPECT_DOUBLE_EQ(EncodeTime(13, 30, 0, 0), 0.5625);
    // 23 h, 59 min, 59 s and 999 ms make 82800000 + 3540000 + 59000 + 999 = 86399999 ms, the last
    // millisecond of a day.
    EXPECT_EQ(DateTimeToMSecs(EncodeTime(23, 59, 59, 999)), 86399999);
    // Rounding to the millisecond carries into the next day.
    EXPECT_EQ(DateTimeToDays(1.0 - 1e-10), DateDelta + 1);
    // The moment lies within a millisecond of 1.0, so it rounds to the start of the next day at 0
    // ms rather than to the end of this one.
    EXPECT_EQ(DateTimeToMSecs(1.0 - 1e-10), 0);
}

TEST(DateTimeTest, EncodingRefusesImpossibleDatesAndTimes) {
    // 1996 is a leap year, so February has 29 days and the 30th is refused.
    EXPECT_THROW(EncodeDate(1996, 2, 30), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeDate(10000, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    // Opens the checks of the exact message, which needs the exception object rather than just its
    // type.
    try {
        EncodeDate(1996, 13, 1);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid argument to date encode"));
    }
}

TEST(DateTimeTest, TextsFollowTheFormatSettings) {
    TFixedFormats formats;
    const TDateTime value = EncodeDate(1996, 5, 4) + EncodeTime(13, 5, 9, 0);
    EXPECT_EQ(DateToStr(value), QStringLiteral("5/4/1996"));
    EXPECT_EQ(TimeToStr(value), QStringLiteral("1:05:09 PM"));
    EXPECT_EQ(DateTimeToStr(value), QStringLiteral("5/4/1996 1:05:09 PM"));
    EXPECT_EQ(DateTimeToStr(EncodeDate(1996, 5, 4)), QStringLiteral("5/4/1996"));
    FormatSettings().ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    FormatSettings().LongTimeFormat = QStringLiteral("HH:mm:ss");
    EXPECT_EQ(DateTimeToStr(value), QStringLiteral("04.05.1996 13:05:09"));
    EXPECT_DOUBLE_EQ(StrToDate(QStringLiteral("04.05.1996")), EncodeDate(1996, 5, 4));
}

TEST(DateTimeTest, ReadsDatesInTheOrderOfTheFormat) {
    TFixedFormats formats;
    const std::vector<TextCase> cases = {
        {"5/4/1996", true, EncodeDate(1996, 5, 4)},
        {" 5-4-96 ", true, EncodeDate(1996, 5, 4)},
        {"12/31/49", true, EncodeDate(2049, 12, 31)},
        {"1/1/50", true, EncodeDate(1950, 1, 1)},
        {"1/1/0050", true, EncodeDate(50, 1, 1)},
        {"2/30/1996", false, 0},
        {"13/1/1996", false, 0},
        {"May 4 1996", false, 0},
        {"", false, 0},
        {"1/2/3/4", false, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = false;
        const double value = Parsed(TryStrToDate, c.text, ok);
        EXPECT_EQ(ok, c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(value, c.expected);
        }
    }
    try {
        StrToDate(QStringLiteral("2/30/1996"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'2/30/1996' is not a valid date"));
    }
}

TEST(DateTimeTest, ReadsTimesWithAndWithoutAmPm) {
    const std::vector<TextCase> cases = {
        {"13:05", true, EncodeTime(13, 5, 0, 0)},
        {"1:05:07 PM", true, EncodeTime(13, 5, 7, 0)},
        {"12:00 AM", true, 0.0},
        {"12:30:00 pm", true, EncodeTime(12, 30, 0, 0)},
        {"23:59:59.5", true, EncodeTime(23, 59, 59, 500)},
        {"25:00", false, 0},
        {"13:00 PM", false, 0},
        {"noon", false, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = false;
        const double value = Parsed(TryStrToTime, c.text, ok);
        EXPECT_EQ(ok, c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(value, c.expected);
        }
    }
}

TEST(DateTimeTest, ReadsDatesWithTimes) {
    TFixedFormats formats;
    // 35189 is 4 May 1996 and 0.5625 is 13:30, so the text reads as their sum.
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("5/4/1996 1:30:00 PM")), 35189.5625);
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("5/4/1996")), 35189.0);
    // A text with only a time reads as that fraction on day 0.
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("6:00")), 0.25);
    EXPECT_THROW(StrToDateTime(QStringLiteral("5/4/1996 25:00")), EConvertError);
    EXPECT_EQ(DateTimeToQDateTime(35189.5625), QDateTime(QDate(1996, 5, 4), QTime(13, 30)));
    EXPECT_DOUBLE_EQ(QDateTimeToDateTime(QDateTime(QDate(1996, 5, 4), QTime(13, 30))), 35189.5625);
}

// A damaged table may hold any number as a date: outside the years 1 to 9999 it
// has no date and raises, where the day counts overflowed into made-up dates.
TEST(DateTimeTest, MomentsOutsideTheYearsOneTo9999Raise) {
    const double lastMoment = EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999);
    const double firstMoment = EncodeDate(1, 1, 1) - EncodeTime(23, 59, 59, 999);
    for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 9.3e18, -9.3e18,
                               lastMoment + 1, firstMoment - 1, 2958465.9999999995}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(DateTimeToDays(value), EConvertError);
        EXPECT_THROW(DateTimeToMSecs(value), EConvertError);
        EXPECT_THROW(DateToStr(value), EConvertError);
        EXPECT_THROW(DateTimeToQDateTime(value), EConvertError);
    }
    // 1 is the first valid day count and 3652059 the last (31 Dec 9999), so 0, -1 and 3652060 lie
    // just outside.
    for (const int32_t days : {0, -1, INT32_MIN, INT32_MIN + 1, INT32_MAX, 3652060}) {
        SCOPED_TRACE(days);
        EXPECT_THROW(DaysToDateTime(days), EConvertError);
        EXPECT_THROW(DaysAndMSecsToDateTime(days, 0), EConvertError);
    }
    // A time of day must lie in 0 to 86399999 ms, so -1 and 86400000 are the nearest values
    // outside.
    for (const int32_t msecs : {-1, 86400000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(msecs);
        EXPECT_THROW(MSecsToDateTime(msecs), EConvertError);
        EXPECT_THROW(DaysAndMSecsToDateTime(1, msecs), EConvertError);
    }
    EXPECT_EQ(DateTimeToQDateTime(lastMoment), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    EXPECT_EQ(DateTimeToQDateTime(firstMoment), QDateTime(QDate(1, 1, 1), QTime(23, 59, 59, 999)));
    // Day 693593 is 29 Dec 1899, or -1, and 21600000 ms is 6 hours, or 0.25; the fraction runs
    // away from zero on a negative day, giving -1.25.
    EXPECT_DOUBLE_EQ(DaysAndMSecsToDateTime(693593, 21600000), -1.25);
}
