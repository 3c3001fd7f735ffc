#pragma once

#include <cstdint>

#include <QString>

// Qt's date and time types appear here only in declarations; users of the
// conversions include what they use.
class QDate;
class QDateTime;
class QTime;

// The platform's date and time: days since 30 Dec 1899, the fraction being the
// time of day. Before that day the whole part counts back and the fraction still
// counts forward from midnight (-1.25 is 29 Dec 1899, 6:00).
using TDateTime = double;

// The day 30 Dec 1899 (TDateTime 0) counted from 1 Jan 0001 = day 1.
inline constexpr int32_t DateDelta = 693594;
inline constexpr int32_t MSecsPerDay = 86400000;

// How dates and times are written and read: Qt format strings ("M/d/yyyy",
// "h:mm:ss AP"). Taken from the system locale at start, with the year always in
// four digits; tests and programs may change them.
struct TFormatSettings {
    QString ShortDateFormat;
    QString LongTimeFormat;
    QChar DecimalSeparator = QLatin1Char('.');
};
TFormatSettings& FormatSettings();

// Raise EConvertError "Invalid argument to date encode" / "... time encode" for
// values outside 1..9999, 1..12, the month's days / 0..23, 0..59, 0..59, 0..999.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
// The time of day rounded to the millisecond.
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

// The date part as a day count from 1 Jan 0001 = day 1, and back. A value
// outside the years 1 to 9999 (or no number) raises EConvertError here and in
// every function below that takes a TDateTime or a day count.
int32_t DateTimeToDays(TDateTime value);
TDateTime DaysToDateTime(int32_t days);
// The time of day in milliseconds since midnight (0..86399999), and back; other
// milliseconds raise EConvertError.
int32_t DateTimeToMSecs(TDateTime value);
TDateTime MSecsToDateTime(int32_t msecs);

// The moment of a day count (as above) and the milliseconds of that day.
TDateTime DaysAndMSecsToDateTime(int32_t days, int32_t msecs);

// The same moments as Qt's values (a QDateTime as it shows on the clock).
QDate DateTimeToQDate(TDateTime value);
QTime DateTimeToQTime(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);
// Raise EConvertError "Invalid argument to date encode" for an invalid date or
// one outside the years 1 to 9999.
TDateTime QDateToDateTime(const QDate& date);
TDateTime QDateTimeToDateTime(const QDateTime& dateTime);

// With the formats of FormatSettings. DateTimeToStr leaves the time out at
// midnight.
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value);

// Read numbers in the order of ShortDateFormat, separated by any non-digits
// ("5/4/1996", "5-4-96"; two numbers: the current year; a two-digit year: 1950 to
// 2049), and "h:mm[:ss[.zzz]]" with an optional AM or PM. Raise EConvertError
// "'%s' is not a valid date" / "... time" / "... date and time".
TDateTime StrToDate(const QString& text);
TDateTime StrToTime(const QString& text);
TDateTime StrToDateTime(const QString& text);
bool TryStrToDate(const QString& text, TDateTime& value);
bool TryStrToTime(const QString& text, TDateTime& value);
bool TryStrToDateTime(const QString& text, TDateTime& value);

// The current date, time of day, and both.
TDateTime Date();
TDateTime Time();
TDateTime Now();
