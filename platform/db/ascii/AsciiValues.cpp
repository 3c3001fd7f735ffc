/*
 * Converts single field values between TFieldValue and an ASCII table's text. AsciiValueText
 * writes a value: null gives an empty field, TextOf picks a formatter by field type, the
 * formatters raise NotSupported for values outside their type's range, and the result must fit the
 * field's width in bytes. ParseAsciiValue reads a value: empty text is null, otherwise a parser
 * for the type yields an optional that Store turns into a value, and false marks text of the wrong
 * form, which AsciiValueExpected describes. Dates are day numbers with 0001-01-01 as day 1, times
 * are milliseconds since midnight, and timestamps are day × 86400000 plus milliseconds.
 */
#include "platform/db/ascii/AsciiValues.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include <QDate>

namespace {

const char* const STooWide = "The value of field '%s' does not fit its width of %d characters.";
const char* const SLineBreak = "The value of field '%s' holds a line break, which a text table cannot store.";
const char* const SOutOfRange = "The value of field '%s' is outside the range of its type.";

constexpr int64_t MSecsPerDay = 86400000;

[[noreturn]] void Unstorable(const TAsciiField& field, const char* message) {
    // Messages are told apart by pointer, so only the STooWide constant itself gets the width
    // argument; callers must pass these constants, not copies of their text.
    const QString text =
        message == STooWide ? Format(message, {field.Name, field.Width}) : Format(message, {field.Name});
    throw EDBEngineError(TDBErrorCode::NotSupported, text, FieldContext(field.Name));
}

int64_t FirstJulianDay() {
    static const int64_t day = QDate(1, 1, 1).toJulianDay();
    return day;
}

QDate DateOfDay(int64_t day) {
    return QDate::fromJulianDay(FirstJulianDay() + day - 1);
}

bool InYearRange(const QDate& date) {
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

// Day 1 gives "01/01/0001", always ten characters, since the year is padded to four digits and
// InYearRange excludes years above 9999.
QByteArray DateText(const TAsciiField& field, int64_t day) {
    const QDate date = DateOfDay(day);
    if (!InYearRange(date)) {
        Unstorable(field, SOutOfRange);
    }
    return QByteArray::number(date.month()).rightJustified(2, '0') + '/' +
           QByteArray::number(date.day()).rightJustified(2, '0') + '/' +
           QByteArray::number(date.year()).rightJustified(4, '0');
}

QByteArray TimeText(const TAsciiField& field, int64_t msecs) {
    if (msecs < 0 || msecs >= MSecsPerDay) {
        Unstorable(field, SOutOfRange);
    }
    const auto two = [](int64_t number) { return QByteArray::number(number).rightJustified(2, '0'); };
    // For 45296789 ms the hours are 12, 754 % 60 gives 34 minutes and 45296 % 60 gives 56 seconds,
    // so the result is "12:34:56.789"; a whole second omits the fraction.
    QByteArray text = two(msecs / 3600000) + ':' + two(msecs / 60000 % 60) + ':' + two(msecs / 1000 % 60);
    if (msecs % 1000 != 0) {
        text += '.' + QByteArray::number(msecs % 1000).rightJustified(3, '0');
    }
    return text;
}

QByteArray DateTimeText(const TAsciiField& field, double msecs) {
    // Checked before rounding, which a huge value would overflow.
    if (!IsInDateRange(TFieldValue::DateTime(msecs))) {
        Unstorable(field, SOutOfRange);
    }
    const auto rounded = static_cast<int64_t>(std::llround(msecs));
    // Floor division keeps the time part in 0 to 86399999 for negative values: rounded = -1 gives
    // day -1 and a time of 86399999, that is 23:59:59.999 the day before.
    const int64_t day = rounded >= 0 ? rounded / MSecsPerDay : -((-rounded + MSecsPerDay - 1) / MSecsPerDay);
    return DateText(field, day) + ' ' + TimeText(field, rounded - day * MSecsPerDay);
}

QByteArray IntegerText(const TAsciiField& field, int64_t number) {
    // SHORT and NUMBER take the 16-bit range and LONGINT the 32-bit range, so 40000 in a SHORT
    // field raises the out-of-range error.
    const bool isShort = field.Type == TAsciiFieldType::Short || field.Type == TAsciiFieldType::Number;
    const int64_t low = isShort ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int32_t>::min();
    const int64_t high = isShort ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
    if (number < low || number > high) {
        Unstorable(field, SOutOfRange);
    }
    return QByteArray::number(number);
}

std::optional<QByteArray> Chars(std::to_chars_result result, const char* begin) {
    if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return QByteArray(begin, result.ptr - begin);
}

// Fixed with the field's decimals when it has them and that fits, else the
// shortest text that reads back exactly, else as many digits as fit.
QByteArray FloatText(const TAsciiField& field, double number) {
    if (!std::isfinite(number)) {
        Unstorable(field, SOutOfRange);
    }
    // Any to_chars result that overflows the buffer comes back as nullopt through Chars and counts
    // as not fitting.
    char buffer[400];
    const auto fits = [&](const std::optional<QByteArray>& text) {
        return text && text->size() <= field.Width;
    };
    // 12.5 with 2 decimals gives "12.50" at width 5; at width 4 the shortest form "12.5" is used
    // instead.
    if (field.Decimals > 0) {
        auto fixed =
            Chars(std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed, field.Decimals),
                  buffer);
        if (fits(fixed)) {
            return *fixed;
        }
    }
    auto shortest = Chars(std::to_chars(buffer, std::end(buffer), number), buffer);
    if (fits(shortest)) {
        return *shortest;
    }
    // The digit count falls until the text fits: 1/3 at width 6 with no decimals ends at 4 digits,
    // "0.3333". 1e300 at width 4 still needs "1e+300" and raises STooWide.
    for (int digits = 16; digits >= 1; --digits) {
        auto general = Chars(
            std::to_chars(buffer, std::end(buffer), number, std::chars_format::general, digits), buffer);
        if (fits(general)) {
            return *general;
        }
    }
    Unstorable(field, STooWide);
}

QByteArray CharText(const TAsciiField& field, const TFieldValue& value, int codePage) {
    const QString text = value.AsText();
    // A record is one line, so a CR or LF inside a value would split it.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        Unstorable(field, SLineBreak);
    }
    // Encoding happens before AsciiValueText checks the width, so in UTF-8 a character outside
    // ASCII uses more than one of the field's columns.
    return TextToCodePage(text, codePage);
}

QByteArray TextOf(const TAsciiField& field, const TFieldValue& value, int codePage) {
    using K = TFieldValue::TKind;
    switch (field.Type) {
    case TAsciiFieldType::Char:
        return CharText(field, value, codePage);
    case TAsciiFieldType::Short:
    case TAsciiFieldType::Number:
    case TAsciiFieldType::LongInt:
        return IntegerText(field, value.AsInteger());
    case TAsciiFieldType::Float:
        // Integer values are accepted in FLOAT fields by widening them to double.
        return FloatText(field, value.Kind() == K::Integer ? double(value.AsInteger()) : value.AsFloat());
    case TAsciiFieldType::Bool:
        return value.AsBoolean() ? "T" : "F";
    case TAsciiFieldType::Date:
        return DateText(field, value.AsDate());
    case TAsciiFieldType::Time:
        return TimeText(field, value.AsTime());
    case TAsciiFieldType::TimeStamp:
        return DateTimeText(field, value.AsDateTime());
    }
    // Reached only for a field type outside the enum's listed values.
    return QByteArray();
}

// ---------------------------------------------------------------------------------
// Reading.

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number, with an optional sign and an optional fraction of zeros.
std::optional<int64_t> ParseInteger(QByteArrayView text) {
    // from_chars takes no leading '+', so it is stripped first; "+12.00" gives 12, "12.5" fails,
    // and "-", "+" or ".0" leave nothing to parse and fail. Values beyond int64_t make from_chars
    // fail.
    if (text.startsWith('+')) {
        text = text.sliced(1);
    }
    const qsizetype point = text.indexOf('.');
    if (point >= 0) {
        for (char c : text.sliced(point + 1)) {
            if (c != '0') {
                return std::nullopt;
            }
        }
        text = text.first(point);
    }
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.isEmpty() || text == "-") {
        return std::nullopt;
    }
    return number;
}

std::optional<double> ParseFloat(QByteArrayView text) {
    // from_chars accepts "inf" and "nan", which the isfinite test then rejects, as it does an
    // out-of-range exponent.
    if (text.startsWith('+')) {
        text = text.sliced(1);
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::optional<bool> ParseBoolean(QByteArrayView text) {
    // Case is ignored, so "TRUE", "Yes" and "t" all read as true.
    const QByteArray lower = text.toByteArray().toLower();
    for (const char* yes : {"t", "true", "y", "yes", "1"}) {
        if (lower == yes) {
            return true;
        }
    }
    for (const char* no : {"f", "false", "n", "no", "0"}) {
        if (lower == no) {
            return false;
        }
    }
    return std::nullopt;
}

// Reads a run of 1 to maxDigits digits at position; false when there is none.
bool ReadNumber(QByteArrayView text, qsizetype& position, int maxDigits, int& number, int* digits = nullptr) {
    int count = 0;
    number = 0;
    // The run stops at maxDigits, and a digit right after it makes the read fail, so "123" against
    // a limit of 2 is rejected rather than split into 12 and 3.
    while (position < text.size() && IsDigit(text[position]) && count < maxDigits) {
        number = number * 10 + (text[position] - '0');
        ++position;
        ++count;
    }
    if (digits) {
        *digits = count;
    }
    return count > 0 && (position >= text.size() || !IsDigit(text[position]));
}

// Steps over one of the characters when it stands at position.
bool Accept(QByteArrayView text, qsizetype& position, const char* characters) {
    // Without the NUL test, strchr would match the string's terminator and accept a zero byte as a
    // separator.
    if (position < text.size() && text[position] != '\0' && std::strchr(characters, text[position])) {
        ++position;
        return true;
    }
    return false;
}

// M/D/Y with "/", "-" or "."; a year of one or two digits is 1950 to 2049.
std::optional<int32_t> ParseDate(QByteArrayView text) {
    qsizetype position = 0;
    int month = 0;
    int day = 0;
    int year = 0;
    int yearDigits = 0;
    const auto separator = [&] { return Accept(text, position, "/-."); };
    if (!ReadNumber(text, position, 2, month) || !separator() || !ReadNumber(text, position, 2, day) ||
        !separator() || !ReadNumber(text, position, 4, year, &yearDigits) || position != text.size()) {
        return std::nullopt;
    }
    if (yearDigits <= 2) {
        year += year < 50 ? 2000 : 1900;
    }
    const QDate date(year, month, day);
    if (!InYearRange(date)) {
        return std::nullopt;
    }
    return int32_t(date.toJulianDay() - FirstJulianDay() + 1);
}

// h:mm[:ss[.zzz]] with an optional AM or PM.
std::optional<int32_t> ParseTime(QByteArrayView text) {
    qsizetype position = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msecs = 0;
    const auto expect = [&](char c) { return Accept(text, position, QByteArray(1, c).constData()); };
    if (!ReadNumber(text, position, 2, hour) || !expect(':') || !ReadNumber(text, position, 2, minute)) {
        return std::nullopt;
    }
    if (expect(':')) {
        if (!ReadNumber(text, position, 2, second)) {
            return std::nullopt;
        }
        if (expect('.')) {
            const qsizetype start = position;
            while (position < text.size() && IsDigit(text[position])) {
                if (position - start < 3) {
                    msecs = msecs * 10 + (text[position] - '0');
                }
                ++position;
            }
            const qsizetype digits = std::min<qsizetype>(position - start, 3);
            if (digits == 0) {
                return std::nullopt;
            }
            for (qsizetype d = digits; d < 3; ++d) {
                msecs *= 10;
            }
        }
    }
    // The suffix is trimmed and upper-cased, so "1:05PM", "1:05 pm" and "1:05 PM" read the same;
    // any other trailing text fails.
    const QByteArray rest = text.sliced(position).toByteArray().trimmed().toUpper();
    if (rest == "AM" || rest == "PM") {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        hour = hour % 12 + (rest == "PM" ? 12 : 0);
    } else if (!rest.isEmpty()) {
        return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return ((hour * 60 + minute) * 60 + second) * 1000 + msecs;
}

std::optional<double> ParseDateTime(QByteArrayView text) {
    // Only the first blank splits date from time. A date alone reads as midnight, and the trimmed
    // rest must be a whole time.
    const qsizetype blank = text.indexOf(' ');
    const auto day = ParseDate(blank < 0 ? text : text.first(blank));
    if (!day) {
        return std::nullopt;
    }
    int32_t msecs = 0;
    if (blank >= 0) {
        const auto time = ParseTime(text.sliced(blank).trimmed());
        if (!time) {
            return std::nullopt;
        }
        msecs = *time;
    }
    // Uses the same day numbering as DateText, so a written timestamp reads back as the same
    // value.
    return double(*day) * double(MSecsPerDay) + msecs;
}

template <class T>
bool Store(const std::optional<T>& parsed, TFieldValue (*make)(T), TFieldValue& value) {
    if (parsed) {
        // On failure the value is left untouched, which ParseAsciiValue has already made null.
        value = make(*parsed);
    }
    return parsed.has_value();
}

} // namespace

QByteArray AsciiValueText(const TAsciiField& field, const TFieldValue& value, int codePage) {
    if (value.IsNull()) {
        return QByteArray();
    }
    QByteArray text = TextOf(field, value, codePage);
    // The width is checked after formatting for every type, in bytes of the target code page.
    if (text.size() > field.Width) {
        Unstorable(field, STooWide);
    }
    return text;
}

bool ParseAsciiValue(const TAsciiField& field, QByteArrayView text, int codePage, TFieldValue& value) {
    // Cleared first so that every return, failed or not, starts from null; empty text is null for
    // every type, an empty CHAR field included.
    value = TFieldValue();
    if (text.isEmpty()) {
        return true;
    }
    switch (field.Type) {
    case TAsciiFieldType::Char:
        value = TFieldValue::Text(TextFromCodePage(text, codePage));
        return true;
    case TAsciiFieldType::Short:
    case TAsciiFieldType::Number:
    case TAsciiFieldType::LongInt:
        return Store<int64_t>(ParseInteger(text), &TFieldValue::Integer, value);
    case TAsciiFieldType::Float:
        return Store<double>(ParseFloat(text), &TFieldValue::Float, value);
    case TAsciiFieldType::Bool:
        return Store<bool>(ParseBoolean(text), &TFieldValue::Boolean, value);
    case TAsciiFieldType::Date:
        return Store<int32_t>(ParseDate(text), &TFieldValue::Date, value);
    case TAsciiFieldType::Time:
        return Store<int32_t>(ParseTime(text), &TFieldValue::Time, value);
    case TAsciiFieldType::TimeStamp:
        return Store<double>(ParseDateTime(text), &TFieldValue::DateTime, value);
    }
    return false;
}

QString AsciiValueExpected(const TAsciiField& field) {
    struct TExpected {
        TAsciiFieldType Type;
        const char* What;
    };
    static constexpr TExpected Expected[] = {
        {TAsciiFieldType::Short, "a SHORT field, which is a whole number"},
        {TAsciiFieldType::Number, "a NUMBER field, which is a whole number"},
        {TAsciiFieldType::LongInt, "a LONGINT field, which is a whole number"},
        {TAsciiFieldType::Float, "a FLOAT field, which is a number such as -12.5"},
        {TAsciiFieldType::Bool, "a BOOL field, which is T or F"},
        {TAsciiFieldType::Date, "a DATE field, which is a date as MM/DD/YYYY"},
        {TAsciiFieldType::Time, "a TIME field, which is a time as HH:MM:SS"},
        {TAsciiFieldType::TimeStamp, "a TIMESTAMP field, which is a date and time as MM/DD/YYYY HH:MM:SS"},
    };
    // CHAR is the default rather than a table entry, since CHAR text always parses and this
    // message serves only as a fallback.
    const char* what = "a CHAR field, which is text";
    for (const TExpected& expected : Expected) {
        if (expected.Type == field.Type) {
            what = expected.What;
        }
    }
    return QStringLiteral("The text there is no value of ") + QLatin1String(what) + QLatin1Char('.');
}
