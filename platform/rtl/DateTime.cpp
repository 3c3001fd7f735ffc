/*
 * Converts between TDateTime values and QDate, QTime, QDateTime and text. A value's whole part,
 * shifted by DateDelta, is the day count from 1 Jan 0001, and its fraction is the time of day.
 * SplitDateTime is the one path from a value to its day count and milliseconds: it checks the
 * years 1 to 9999 and rounds to the millisecond. ComposeDateTime builds a value back from those
 * two parts. Text is read as runs of digits, ordered by the short date format in the shared
 * FormatSettings, which is built from the system locale on first use.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace {

// 1 Jan 0001 counted as the Julian day QDate uses, less one: the day count of
// the platform's dates starts there with day 1.
constexpr qint64 JulianDayBeforeDayOne = 1721425;

// The locale's short date as numbers only (a month name becomes its number) and
// with a four-digit year, so that a written date reads back the same.
QString NumericDateFormat(const QLocale& locale) {
    // The C locale gets a fixed month-first format.
    if (locale.language() == QLocale::C) {
        return QStringLiteral("M/d/yyyy");
    }
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Month names become numbers, weekday names are dropped, and a one- or two-digit year becomes
    // four digits; for example, "dd MMM yy" gives "dd MM yyyy".
    format.replace(QRegularExpression(QStringLiteral("M{3,4}")), QStringLiteral("MM"));
    format.replace(QRegularExpression(QStringLiteral("d{3,4}")), QString());
    format.replace(QRegularExpression(QStringLiteral("(?<!y)y{1,2}(?!y)")), QStringLiteral("yyyy"));
    return format.trimmed();
}

// The locale's long time without its time zone.
QString TimeFormatOf(const QLocale& locale) {
    if (locale.language() == QLocale::C) {
        return QStringLiteral("h:mm:ss AP");
    }
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Drops the zone letters together with the blanks before them.
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return format.trimmed();
}

[[noreturn]] void ConvertError(const char* message, const QString& text) {
    throw EConvertError(Format(message, {text}));
}

// The last day of the year 9999, counted from day one.
constexpr int64_t LastDay = 3652059;

[[noreturn]] void RangeError(TDateTime value) {
    throw EConvertError(
        Format("The date and time %s lies outside the years 1 to 9999", {QString::number(value)}));
}

// Splits a date and time into its day count from day one and the milliseconds of
// its day, rounding to the millisecond (23:59:59.9996 carries into the next day).
// A value outside the years 1 to 9999 (or no number) raises EConvertError: it
// could only come from a damaged file, and has no date.
void SplitDateTime(TDateTime value, int64_t& days, int64_t& msecs) {
    // Checked before any conversion, which NaN or a huge value would overflow.
    if (!(std::fabs(value) <= LastDay))
        RangeError(value);
    const double whole = std::trunc(value);
    days = static_cast<int64_t>(whole) + DateDelta;
    // The fraction is taken as its absolute value, so a negative value counts its time forward
    // from midnight of the truncated day; for example, -1.25 is day -1 at 6:00.
    msecs = std::llround(std::fabs(value - whole) * MSecsPerDay);
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        ++days;
    }
    // Checked again, because the shift by DateDelta and the carry can move a value that passed the
    // first check out of range.
    if (days < 1 || days > LastDay)
        RangeError(value);
}

TDateTime ComposeDateTime(int64_t days, int64_t msecs) {
    const double date = static_cast<double>(days - DateDelta);
    const double time = static_cast<double>(msecs) / MSecsPerDay;
    // For a negative date the time is subtracted, which mirrors the absolute fraction in
    // SplitDateTime.
    return date < 0 ? date - time : date + time;
}

// The runs of digits in text, with how many digits each had; false when text
// holds anything but digits, blanks and the separators of dates and times.
bool NumbersOf(const QString& text, std::vector<int>& numbers, std::vector<int>& digits) {
    // Only digits, blanks and the characters . / : , - may appear, so a month name fails the
    // parse.
    static const QRegularExpression allowed(QStringLiteral("^[\\d\\s./:,-]*$"));
    if (!allowed.match(text).hasMatch()) {
        return false;
    }
    static const QRegularExpression run(QStringLiteral("\\d+"));
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QString number = it.next().captured();
        // A run of more than four digits is refused, which also keeps toInt well away from
        // overflow.
        if (number.size() > 4) {
            return false;
        }
        numbers.push_back(number.toInt());
        digits.push_back(static_cast<int>(number.size()));
    }
    return true;
}

// The order of day, month and year in the short date format: indexes 0, 1, 2 in
// the order they appear.
struct TDateOrder {
    int Day = 1;
    int Month = 0;
    int Year = 2;
};

// Takes each letter's first place in the format; if any letter is missing, the default month, day,
// year order is kept. For example, "dd.MM.yyyy" gives day 0, month 1, year 2.
TDateOrder DateOrder(const QString& format) {
    struct Part {
        qsizetype At;
        int* Slot;
    };
    TDateOrder order;
    std::vector<Part> parts = {{format.indexOf(QLatin1Char('d')), &order.Day},
                               {format.indexOf(QLatin1Char('M')), &order.Month},
                               {format.indexOf(QLatin1Char('y')), &order.Year}};
    if (parts[0].At < 0 || parts[1].At < 0 || parts[2].At < 0) {
        return {};
    }
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.At < b.At; });
    for (int i = 0; i < 3; ++i) {
        *parts[static_cast<std::size_t>(i)].Slot = i;
    }
    return order;
}

// A year typed with one or two digits: 1950 to 2049.
int FullYear(int year, int digits) {
    if (digits > 2) {
        return year;
    }
    // For example, 49 gives 2049 and 50 gives 1950.
    return year < 50 ? 2000 + year : 1900 + year;
}

bool ParseDate(const QString& text, TDateTime& value) {
    std::vector<int> numbers;
    std::vector<int> digits;
    // Two numbers give day and month in the current year; three numbers give the year as well.
    if (!NumbersOf(text.trimmed(), numbers, digits) || numbers.size() < 2 || numbers.size() > 3) {
        return false;
    }
    const TDateOrder order = DateOrder(FormatSettings().ShortDateFormat);
    int year = QDate::currentDate().year();
    int day = 0;
    int month = 0;
    if (numbers.size() == 3) {
        const auto at = [](int slot) { return static_cast<std::size_t>(slot); };
        day = numbers[at(order.Day)];
        month = numbers[at(order.Month)];
        year = FullYear(numbers[at(order.Year)], digits[at(order.Year)]);
    } else if (order.Day < order.Month) {
        day = numbers[0];
        month = numbers[1];
    } else {
        month = numbers[0];
        day = numbers[1];
    }
    // Impossible dates such as 31/2 fail here.
    return TryEncodeDate(year, month, day, value);
}

bool ParseTime(const QString& text, TDateTime& value) {
    // An hour, optional minutes and seconds, up to three fraction digits, then AM or PM in any
    // case.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3}))?)?)?\\s*(AM|PM)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).toInt();
    const QString fraction = match.captured(4);
    // The fraction is padded to milliseconds: ".5" gives 500 and ".05" gives 50.
    const int msec = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
    const QString half = match.captured(5).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) {
            return false;
        }
        // 12 AM becomes 0 and 12 PM stays 12; 1 PM becomes 13.
        hour = (hour % 12) + (half == QLatin1String("PM") ? 12 : 0);
    }
    return TryEncodeTime(hour, minute, second, msec, value);
}

// Where the time begins in a date and time text: at the number before the first ":".
qsizetype TimeStart(const QString& text) {
    // For example, in "3/4 10:30" the time starts at "10"; text without a colon has no time.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return -1;
    }
    qsizetype start = colon;
    while (start > 0 && text[start - 1].isDigit()) {
        --start;
    }
    return start;
}

TFormatSettings DefaultFormatSettings() {
    const QLocale locale = QLocale::system();
    TFormatSettings settings;
    settings.ShortDateFormat = NumericDateFormat(locale);
    settings.LongTimeFormat = TimeFormatOf(locale);
    const QString point = locale.decimalPoint();
    // An empty decimal point falls back to ".".
    settings.DecimalSeparator = point.isEmpty() ? QLatin1Char('.') : point[0];
    return settings;
}

} // namespace

TFormatSettings& FormatSettings() {
    // Built from the system locale on first use; the reference is writable, so a change applies to
    // all later conversions.
    static TFormatSettings settings = DefaultFormatSettings();
    return settings;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
    // Out-of-range years and invalid day and month combinations return false and leave value
    // unchanged.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) {
        return false;
    }
    value =
        DaysToDateTime(static_cast<int32_t>(QDate(year, month, day).toJulianDay() - JulianDayBeforeDayOne));
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999) {
        return false;
    }
    // A time on its own has a whole part of 0, because it is composed with the day count
    // DateDelta.
    value = MSecsToDateTime(((hour * 60 + minute) * 60 + second) * 1000 + msec);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value)) {
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    }
    return value;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime value = 0;
    if (!TryEncodeTime(hour, minute, second, msec, value)) {
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    }
    return value;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    // Both decoders go through SplitDateTime, so an out-of-range value raises EConvertError
    // instead of giving a date.
    DateTimeToQDate(value).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    const QTime time = DateTimeToQTime(value);
    hour = time.hour();
    minute = time.minute();
    second = time.second();
    msec = time.msec();
}

int32_t DateTimeToDays(TDateTime value) {
    int64_t days = 0;
    int64_t msecs = 0;
    SplitDateTime(value, days, msecs);
    return static_cast<int32_t>(days);
}

TDateTime DaysToDateTime(int32_t days) {
    // The error reports the day as a TDateTime value, shifted back by DateDelta.
    if (days < 1 || days > LastDay)
        RangeError(static_cast<double>(days) - DateDelta);
    return static_cast<double>(days - DateDelta);
}

int32_t DateTimeToMSecs(TDateTime value) {
    int64_t days = 0;
    int64_t msecs = 0;
    SplitDateTime(value, days, msecs);
    return static_cast<int32_t>(msecs);
}

TDateTime MSecsToDateTime(int32_t msecs) {
    if (msecs < 0 || msecs >= MSecsPerDay)
        throw EConvertError(Format("%d milliseconds lie outside a day", {msecs}));
    return ComposeDateTime(DateDelta, msecs);
}

TDateTime DaysAndMSecsToDateTime(int32_t days, int32_t msecs) {
    if (days < 1 || days > LastDay || msecs < 0 || msecs >= MSecsPerDay)
        RangeError(static_cast<double>(days) - DateDelta + static_cast<double>(msecs) / MSecsPerDay);
    return ComposeDateTime(days, msecs);
}

QDate DateTimeToQDate(TDateTime value) {
    int64_t days = 0;
    int64_t msecs = 0;
    SplitDateTime(value, days, msecs);
    return QDate::fromJulianDay(days + JulianDayBeforeDayOne);
}

QTime DateTimeToQTime(TDateTime value) {
    int64_t days = 0;
    int64_t msecs = 0;
    SplitDateTime(value, days, msecs);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}

QDateTime DateTimeToQDateTime(TDateTime value) {
    // The date and the time each split the value again with the same rounding, so a carry into the
    // next day moves the date as well.
    return QDateTime(DateTimeToQDate(value), DateTimeToQTime(value));
}

TDateTime QDateToDateTime(const QDate& date) {
    return EncodeDate(date.year(), date.month(), date.day());
}

TDateTime QDateTimeToDateTime(const QDateTime& dateTime) {
    const TDateTime date = QDateToDateTime(dateTime.date());
    // Uses the date and time as the QDateTime shows them, without their time zone.
    return ComposeDateTime(DateTimeToDays(date), dateTime.time().msecsSinceStartOfDay());
}

QString DateToStr(TDateTime value) {
    return DateTimeToQDate(value).toString(FormatSettings().ShortDateFormat);
}

QString TimeToStr(TDateTime value) {
    return DateTimeToQTime(value).toString(FormatSettings().LongTimeFormat);
}

QString DateTimeToStr(TDateTime value) {
    const QString date = DateToStr(value);
    // A value at midnight writes only its date, which TryStrToDateTime reads back as the same
    // value because it has no colon.
    return DateTimeToMSecs(value) == 0 ? date : date + QLatin1Char(' ') + TimeToStr(value);
}

bool TryStrToDate(const QString& text, TDateTime& value) {
    return ParseDate(text, value);
}

bool TryStrToTime(const QString& text, TDateTime& value) {
    return ParseTime(text, value);
}

bool TryStrToDateTime(const QString& text, TDateTime& value) {
    const qsizetype timeStart = TimeStart(text);
    if (timeStart < 0) {
        return ParseDate(text, value);
    }
    TDateTime date = 0;
    TDateTime time = 0;
    // A text holding only a time leaves date at 0, so the result has a whole part of 0.
    const QString datePart = text.left(timeStart).trimmed();
    if (!datePart.isEmpty() && !ParseDate(datePart, date)) {
        return false;
    }
    if (!ParseTime(text.mid(timeStart), time)) {
        return false;
    }
    // Recombines the day count of the date with the milliseconds of the time; for example, "3/4
    // 6:00" is 3 April plus 0.25 of a day.
    value = ComposeDateTime(DateTimeToDays(date), DateTimeToMSecs(time));
    return true;
}

TDateTime StrToDate(const QString& text) {
    TDateTime value = 0;
    if (!TryStrToDate(text, value)) {
        ConvertError("'%s' is not a valid date", text);
    }
    return value;
}

TDateTime StrToTime(const QString& text) {
    TDateTime value = 0;
    if (!TryStrToTime(text, value)) {
        ConvertError("'%s' is not a valid time", text);
    }
    return value;
}

TDateTime StrToDateTime(const QString& text) {
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value)) {
        ConvertError("'%s' is not a valid date and time", text);
    }
    return value;
}

TDateTime Date() {
    const QDate today = QDate::currentDate();
    return EncodeDate(today.year(), today.month(), today.day());
}

TDateTime Time() {
    // The time of day only, with a whole part of 0.
    return MSecsToDateTime(QTime::currentTime().msecsSinceStartOfDay());
}

TDateTime Now() {
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}
