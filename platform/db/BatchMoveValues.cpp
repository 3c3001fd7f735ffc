/*
 * Converts one field value into the kind that a destination field type stores and reports whether
 * anything was lost. Each To function returns the converted value with Problem false, a cut or
 * rounded value with Problem true, or, through Failed, an empty value with Problem true. MoveValue
 * passes NULL through, fails dates outside the range, and dispatches on the destination's value
 * kind. Numbers are read through NumberOf and texts through TextOf; dates are held as day counts,
 * and times and date-times as milliseconds.
 */
#include "platform/db/BatchMoveValues.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/CodePages.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using TKind = TFieldValue::TKind;

TMovedValue Moved(TFieldValue value) {
    return {std::move(value), false};
}

TMovedValue Failed() {
    return {TFieldValue(), true};
}

TDateTime DateTimeOfDays(int32_t days) {
    return DaysToDateTime(days);
}

// Of a value IsInDateRange.
TDateTime DateTimeOfMSecs(double msecs) {
    int32_t day = 0;
    int32_t time = 0;
    SplitDateTimeValue(msecs, day, time);
    return DaysAndMSecsToDateTime(day, time);
}

// The value as text, as a string field would show it.
std::optional<QString> TextOf(const TFieldValue& value) {
    // A NULL value gives no text, so ToText fails for it.
    switch (value.Kind()) {
    case TKind::Text:
        return value.AsText();
    case TKind::Bytes:
        return FromAnsi(value.AsBytes());
    case TKind::Decimal:
        return QString::fromLatin1(value.AsDecimal());
    case TKind::Integer:
        return QString::number(value.AsInteger());
    case TKind::Float:
        // Fifteen significant digits print 0.1 as "0.1" rather than with the binary noise of the
        // double.
        return QString::number(value.AsFloat(), 'g', 15);
    case TKind::Boolean:
        // These are the words that ToBoolean reads back as true and false.
        return QString::fromLatin1(value.AsBoolean() ? "True" : "False");
    case TKind::Date:
        return DateToStr(DateTimeOfDays(value.AsDate()));
    case TKind::Time:
        return TimeToStr(MSecsToDateTime(value.AsTime()));
    case TKind::DateTime:
        return DateTimeToStr(DateTimeOfMSecs(value.AsDateTime()));
    case TKind::Null:
        break;
    }
    return std::nullopt;
}

std::optional<double> FiniteNumberOf(const QString& text) {
    bool ok = true;
    // The text is trimmed so that " 12 " converts; non-finite results are refused, so only finite
    // numbers convert.
    const double number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<double> NumberOf(const TFieldValue& value) {
    switch (value.Kind()) {
    case TKind::Integer:
        return double(value.AsInteger());
    case TKind::Float:
        return value.AsFloat();
    case TKind::Boolean:
        return value.AsBoolean() ? 1.0 : 0.0;
    case TKind::Decimal:
        return FiniteNumberOf(QString::fromLatin1(value.AsDecimal()));
    case TKind::Text:
        return FiniteNumberOf(value.AsText());
    // Dates, times and bytes have no numeric value here.
    default:
        return std::nullopt;
    }
}

// For example, Smallint allows -32768 to 32767 and Word 0 to 65535; any other type takes the int32
// range.
std::pair<int64_t, int64_t> RangeOf(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint:
        return {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case TFieldType::ftWord:
        return {0, std::numeric_limits<uint16_t>::max()};
    default:
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    }
}

TMovedValue ToInteger(const TFieldValue& value, TFieldType to) {
    std::optional<int64_t> number;
    bool ok = false;
    if (value.Kind() == TKind::Integer) {
        number = value.AsInteger();
    } else if (value.Kind() == TKind::Text && (value.AsText().trimmed().toLongLong(&ok), ok)) {
        number = value.AsText().trimmed().toLongLong();
    } else if (const auto real = NumberOf(value);
               real && *real == std::trunc(*real) && std::fabs(*real) < 1e18) {
        number = int64_t(*real);
    }
    const auto [low, high] = RangeOf(to);
    // Out-of-range values fail rather than being clamped; 70000 into a Smallint becomes NULL with
    // a problem.
    if (!number || *number < low || *number > high) {
        return Failed();
    }
    return Moved(TFieldValue::Integer(*number));
}

TMovedValue ToFloat(const TFieldValue& value) {
    const auto number = NumberOf(value);
    return number ? Moved(TFieldValue::Float(*number)) : Failed();
}

TMovedValue ToBoolean(const TFieldValue& value) {
    if (value.Kind() == TKind::Boolean) {
        return Moved(value);
    }
    if (value.Kind() == TKind::Text) {
        // Text is matched trimmed and lower-cased, so " YES " is true, but the text "2" fails
        // while the Integer 2 is true through NumberOf.
        const QString text = value.AsText().trimmed().toLower();
        for (const char* yes : {"t", "true", "y", "yes", "1"}) {
            if (text == QLatin1String(yes)) {
                return Moved(TFieldValue::Boolean(true));
            }
        }
        for (const char* no : {"f", "false", "n", "no", "0"}) {
            if (text == QLatin1String(no)) {
                return Moved(TFieldValue::Boolean(false));
            }
        }
        return Failed();
    }
    const auto number = NumberOf(value);
    return number ? Moved(TFieldValue::Boolean(*number != 0)) : Failed();
}

TMovedValue ToDate(const TFieldValue& value) {
    TDateTime date = 0;
    switch (value.Kind()) {
    case TKind::Date:
        return Moved(value);
    case TKind::DateTime:
        // floor sends a moment before day 0 to the day before; for example, -1 ms gives day -1.
        return Moved(TFieldValue::Date(int32_t(std::floor(value.AsDateTime() / MSecsPerDay))));
    case TKind::Text:
        return TryStrToDate(value.AsText(), date) ? Moved(TFieldValue::Date(DateTimeToDays(date))) : Failed();
    default:
        return Failed();
    }
}

TMovedValue ToTime(const TFieldValue& value) {
    TDateTime time = 0;
    switch (value.Kind()) {
    case TKind::Time:
        return Moved(value);
    case TKind::DateTime: {
        const double msecs = value.AsDateTime();
        // Subtracting the floored day keeps the time within the day even for negative moments; -1
        // ms gives MSecsPerDay - 1.
        return Moved(TFieldValue::Time(int32_t(msecs - std::floor(msecs / MSecsPerDay) * MSecsPerDay)));
    }
    case TKind::Text:
        return TryStrToTime(value.AsText(), time) ? Moved(TFieldValue::Time(DateTimeToMSecs(time)))
                                                  : Failed();
    default:
        return Failed();
    }
}

TMovedValue ToDateTime(const TFieldValue& value) {
    TDateTime moment = 0;
    switch (value.Kind()) {
    case TKind::DateTime:
        return Moved(value);
    case TKind::Date:
        // A date becomes midnight of that day.
        return Moved(TFieldValue::DateTime(double(value.AsDate()) * MSecsPerDay));
    case TKind::Text:
        if (!TryStrToDateTime(value.AsText(), moment)) {
            return Failed();
        }
        // This is the layout that DateTimeOfMSecs splits: whole days times MSecsPerDay plus the
        // milliseconds of the day.
        return Moved(
            TFieldValue::DateTime(double(DateTimeToDays(moment)) * MSecsPerDay + DateTimeToMSecs(moment)));
    default:
        return Failed();
    }
}

// Digits with exactly `decimals` places; digits cut off must be zeros.
TMovedValue ToDecimal(const TFieldValue& value, int decimals) {
    QByteArray text;
    if (value.Kind() == TKind::Decimal) {
        text = value.AsDecimal().trimmed();
    } else if (value.Kind() == TKind::Text) {
        text = value.AsText().trimmed().toLatin1();
    } else if (value.Kind() == TKind::Integer) {
        text = QByteArray::number(value.AsInteger());
    } else if (const auto number = NumberOf(value)) {
        // A float is written with exactly `decimals` places; if reading it back differs, digits
        // were rounded away, and the rounded value is kept with a problem, so 3.14159 with 2
        // places gives "3.14", while 0.1 gives "0.10" without one.
        text = QByteArray::number(*number, 'f', decimals);
        if (text.toDouble() != *number) {
            return {TFieldValue::Decimal(text), true};
        }
    } else {
        return Failed();
    }
    const bool negative = text.startsWith('-');
    // The sign is taken off first; for example, "-.5" leaves whole "" and fraction "5".
    QByteArray digits = negative || text.startsWith('+') ? text.mid(1) : text;
    const qsizetype point = digits.indexOf('.');
    QByteArray whole = point < 0 ? digits : digits.left(point);
    QByteArray fraction = point < 0 ? QByteArray() : digits.mid(point + 1);
    const auto allDigits = [](const QByteArray& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A lone "." fails, as do an exponent and a comma, which are not digits.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction)) {
        return Failed();
    }
    // Dropped digits count as a cut only when any of them is not zero: "1.230" with 2 places is
    // not cut, while "1.235" becomes "1.23", cut and not rounded.
    const bool cut =
        fraction.size() > decimals && fraction.mid(decimals).count('0') != fraction.size() - decimals;
    // Short fractions are padded, so "7" with 2 places becomes "7.00".
    fraction = fraction.left(decimals).leftJustified(decimals, '0');
    // An empty whole part gets a zero, so "-.5" with 1 place becomes "-0.5".
    QByteArray result = (negative ? "-" : "") + (whole.isEmpty() ? QByteArray("0") : whole);
    if (decimals > 0) {
        result += '.' + fraction;
    }
    return {TFieldValue::Decimal(result), cut};
}

// Text of ASCII characters is the same in Windows-1252, a byte a character.
bool IsAsciiText(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Cut to a string field's size in bytes of the destination's code page; a
// character the page lacks becomes "?", as the table stores it.
TMovedValue ToText(const TFieldValue& value, TFieldType to, int size, int codePage) {
    // Only ftString has a limit; other text types take the text whole.
    const qsizetype limit = to == TFieldType::ftString ? size : -1;
    // The common case needs no conversion, and keeps sharing the source's text.
    if (value.Kind() == TKind::Text && !IsConvertedCodePage(codePage) && IsAsciiText(value.AsText())) {
        const QString& text = value.AsText();
        return limit >= 0 && text.size() > limit ? TMovedValue{TFieldValue::Text(text.left(limit)), true}
                                                 : Moved(value);
    }
    const auto text = TextOf(value);
    if (!text) {
        return Failed();
    }
    // Encoding once with and once without the limit reveals a cut: the limited bytes are fewer
    // only when something was dropped.
    const QByteArray stored = TextToCodePage(*text, codePage, limit);
    const bool cut = limit >= 0 && stored.size() < TextToCodePage(*text, codePage).size();
    // Decoding the stored bytes makes the value show what the table keeps, with "?" where the page
    // lacks a character.
    return {TFieldValue::Text(TextFromCodePage(stored, codePage)), cut};
}

TMovedValue ToBytes(const TFieldValue& value, TFieldType to, int size) {
    if (value.Kind() != TKind::Bytes && value.Kind() != TKind::Text) {
        return Failed();
    }
    // Text is turned into bytes through ToAnsi; any other kind fails.
    const QByteArray bytes = value.Kind() == TKind::Text ? ToAnsi(value.AsText()) : value.AsBytes();
    // ftBytes is always sized, ftVarBytes only with a positive size; 10 bytes into ftBytes of size
    // 4 keep the first 4 with a problem.
    const bool sized = to == TFieldType::ftBytes || (to == TFieldType::ftVarBytes && size > 0);
    if (sized && bytes.size() > size) {
        return {TFieldValue::Bytes(bytes.left(size)), true};
    }
    return Moved(TFieldValue::Bytes(bytes));
}

} // namespace

TMovedValue MoveValue(const TFieldValue& value, TFieldType to, int toSize, int codePage) {
    // NULL moves into any type without a problem, before the date check.
    if (value.IsNull()) {
        return Moved(value);
    }
    // A damaged date has no value in any type.
    if (!IsInDateRange(value)) {
        return Failed();
    }
    switch (ValueKindOf(to)) {
    case TKind::Text:
        return ToText(value, to, toSize, codePage);
    case TKind::Integer:
        return ToInteger(value, to);
    case TKind::Float:
        return ToFloat(value);
    case TKind::Boolean:
        return ToBoolean(value);
    case TKind::Date:
        return ToDate(value);
    case TKind::Time:
        return ToTime(value);
    case TKind::DateTime:
        return ToDateTime(value);
    case TKind::Decimal:
        return ToDecimal(value, toSize);
    case TKind::Bytes:
        return ToBytes(value, to, toSize);
    // A destination type with no value kind fails, like a conversion that fails.
    case TKind::Null:
        break;
    }
    return Failed();
}
