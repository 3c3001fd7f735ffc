/*
 * Converts between a .DBF record's fixed-width text fields and TFieldValue. DecodeDbfValue picks a
 * parser by the field's type letter and returns false on text it cannot read, while EncodeDbfValue
 * writes exactly Width bytes and raises when the value's kind or size does not fit. Memo fields
 * hold only a block number, handled by the separate memo block pair.
 */
#include "platform/db/dbase/DbfFieldCodec.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include <QDate>

namespace {

// QDate's Julian day of 31 Dec 0000, so that 1 Jan 0001 is day 1.
constexpr int64_t JulianDayZero = 1721425;

// Spaces and NUL bytes both count as padding when fields are trimmed.
bool IsBlank(char c) {
    return c == ' ' || c == '\0';
}

std::string_view Trimmed(const char* text, int width) {
    int begin = 0;
    int end = width;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return {text + begin, static_cast<std::size_t>(end - begin)};
}

// True for an empty view as well; callers test emptiness first.
bool AllOf(std::string_view text, char c) {
    return text.find_first_not_of(c) == std::string_view::npos;
}

// from_chars rejects a leading plus, so one is dropped first; the whole text must be consumed, so
// "12.0" fails as an integer, "12a" fails outright and a lone "+" fails as empty.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool DecodeNumber(const TDbfField& field, std::string_view text, TFieldValue& value) {
    // An empty field or one filled with asterisks reads as no value.
    if (text.empty() || AllOf(text, '*')) {
        value = TFieldValue::Null();
        return true;
    }
    double number = 0;
    // Non-float fields give integers: "12" parses directly, "12.0" parses as a double equal to its
    // truncation and becomes 12, and "12.5" is refused; the 9.0e18 bound keeps the cast within
    // int64_t.
    if (field.Type != TFieldType::ftFloat) {
        int64_t integer = 0;
        if (ParseWhole(text, integer)) {
            value = TFieldValue::Integer(integer);
            return true;
        }
        // "12.0" in a field without decimals, as some programs write them.
        if (!ParseWhole(text, number) || number != std::trunc(number) || std::fabs(number) > 9.0e18)
            return false;
        value = TFieldValue::Integer(static_cast<int64_t>(number));
        return true;
    }
    // Float fields accept any finite number from_chars reads, exponent forms included; infinity
    // and NaN text are refused.
    if (!ParseWhole(text, number) || !std::isfinite(number))
        return false;
    value = TFieldValue::Float(number);
    return true;
}

bool DecodeBoolean(std::string_view text, TFieldValue& value) {
    // Anything but a single character, a blank field included, reads as no value, as does "?".
    if (text.size() != 1 || text == "?") {
        value = TFieldValue::Null();
        return true;
    }
    switch (text.front()) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        value = TFieldValue::Boolean(true);
        return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        value = TFieldValue::Boolean(false);
        return true;
    default:
        // Neither dBASE nor FoxPro writes other letters; read as no value.
        value = TFieldValue::Null();
        return true;
    }
}

bool DecodeDate(std::string_view text, TFieldValue& value) {
    // A blank field or one of zeros reads as no value.
    if (text.empty() || AllOf(text, '0')) {
        value = TFieldValue::Null();
        return true;
    }
    int year = 0, month = 0, day = 0;
    // The text must be exactly eight digits in year, month, day order; QDate rejects impossible
    // days such as month 13, and year 0 is refused too.
    if (text.size() != 8 || !ParseWhole(text.substr(0, 4), year) || !ParseWhole(text.substr(4, 2), month) ||
        !ParseWhole(text.substr(6, 2), day))
        return false;
    const QDate date(year, month, day);
    if (year < 1 || !date.isValid())
        return false;
    value = TFieldValue::Date(static_cast<int32_t>(date.toJulianDay() - JulianDayZero));
    return true;
}

void DecodeText(const TDbfField& field, const char* text, int codePage, TFieldValue& value) {
    // Only trailing padding is stripped; leading spaces stay part of the text.
    int end = field.Width;
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    value = TFieldValue::Text(TextFromCodePage(QByteArrayView(text, end), codePage));
}

// Right-aligns text in the field's width; false when it does not fit.
bool PutRight(std::string_view text, int width, char* out) {
    if (static_cast<int>(text.size()) > width)
        return false;
    // Example: "42" in width 5 becomes three spaces then "42".
    const int pad = width - static_cast<int>(text.size());
    std::memset(out, ' ', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, text.data(), text.size());
    return true;
}

std::string_view Fixed(double number, int decimals, char* buffer, std::size_t size) {
    const auto result = std::to_chars(buffer, buffer + size, number, std::chars_format::fixed, decimals);
    // An empty view marks a conversion that did not fit the buffer; callers check for it.
    return result.ec == std::errc() ? std::string_view(buffer, result.ptr - buffer) : std::string_view();
}

bool ReadsBack(std::string_view text, double number) {
    double back = 0;
    return ParseWhole(text, back) && back == number;
}

// A float as the field's text: F fields first take the fixed form when it reads
// back exactly, then the shortest exact form; every field then takes the fixed
// form with its decimals, rounded, and F fields last the exponent form with as
// many digits as fit. N fields are fixed-point: other programs read an exponent
// there as garbage or as the digits before it, so a number too wide for the
// field's places fails instead of losing digits.
bool PutFloat(const TDbfField& field, double number, char* out) {
    if (!std::isfinite(number))
        return false;
    // Example for an F field of width 10 with 2 decimals: 0.1 gives "0.10", which reads back, so
    // it is written; 1/3 gives "0.33", which does not, its shortest form is too wide, so the
    // rounded "0.33" is written.
    char buffer[400];
    const std::string_view fixed = Fixed(number, field.Decimals, buffer, sizeof buffer);
    if (field.Letter == 'F') {
        if (ReadsBack(fixed, number) && PutRight(fixed, field.Width, out))
            return true;
        char shortest[64];
        const auto result = std::to_chars(shortest, shortest + sizeof shortest, number);
        if (PutRight(std::string_view(shortest, result.ptr - shortest), field.Width, out))
            return true;
    }
    if (!fixed.empty() && PutRight(fixed, field.Width, out))
        return true;
    if (field.Letter != 'F')
        return false;
    // When the fixed and shortest forms are both too wide, the exponent form is tried with one
    // digit fewer each time, e.g. 1.2345678912345e20 in width 10 ends as "1.2346e+20".
    for (int digits = field.Width; digits >= 0; --digits) {
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, digits);
        if (PutRight(std::string_view(buffer, result.ptr - buffer), field.Width, out))
            return true;
    }
    return false;
}

bool PutInteger(const TDbfField& field, int64_t number, char* out) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return PutRight(std::string_view(buffer, result.ptr - buffer), field.Width, out);
}

[[noreturn]] void KindError(const TDbfField& field) {
    throw EDBEngineError(TDBErrorCode::InvalidFieldType, FieldContext(field.Name));
}

[[noreturn]] void RangeError(const TDbfField& field, double number) {
    // The widest numbers the field's places hold: the decimals and their point
    // take theirs, a minus sign one more.
    const int decimals = field.Decimals > 0 && field.Decimals < field.Width ? field.Decimals : 0;
    const int digits = std::clamp(field.Width - (decimals > 0 ? decimals + 1 : 0), 1, 18);
    const double step = std::pow(10.0, -decimals);
    const double largest = std::pow(10.0, digits) - step;
    const double smallest = -(std::pow(10.0, digits - 1) - step);
    throw EDatabaseError(Format(SFieldRangeError, {number, field.Name, smallest, largest}));
}

// Whole numbers go into N fields without decimals digit for digit, also into
// those read as Float, whose doubles would round numbers of more than 15 digits.
// Smallint and Integer fields take whole numbers only, never in the exponent
// form; float fields take any finite number.
void EncodeNumber(const TDbfField& field, const TFieldValue& value, char* out) {
    // Only this path keeps an int64_t value exact, whatever the field's Type; every other path
    // goes through a double.
    const bool whole = field.Letter == 'N' && field.Decimals == 0;
    if (value.Kind() == TFieldValue::TKind::Integer && whole) {
        if (!PutInteger(field, value.AsInteger(), out))
            RangeError(field, static_cast<double>(value.AsInteger()));
        return;
    }
    double number = 0;
    if (value.Kind() == TFieldValue::TKind::Integer)
        number = static_cast<double>(value.AsInteger());
    else if (value.Kind() == TFieldValue::TKind::Float)
        number = value.AsFloat();
    else
        KindError(field);
    if (field.Type == TFieldType::ftFloat) {
        if (!PutFloat(field, number, out))
            RangeError(field, number);
        return;
    }
    // A field not of ftFloat type refuses fractions as a wrong kind, e.g. 12.5, and the 9.0e18
    // bound keeps the cast within int64_t.
    if (number != std::trunc(number))
        KindError(field);
    if (std::fabs(number) >= 9.0e18 || !PutInteger(field, static_cast<int64_t>(number), out))
        RangeError(field, number);
}

void EncodeDate(const TDbfField& field, int32_t days, char* out) {
    const QDate date = QDate::fromJulianDay(days + JulianDayZero);
    // The yyyyMMdd form needs a four-digit positive year, so days outside years 1 to 9999 are
    // refused.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw EDBEngineError(TDBErrorCode::InvalidFieldType, FieldContext(field.Name));
    const QByteArray text = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    std::memcpy(out, text.constData(), 8);
}

void EncodeText(const TDbfField& field, const TFieldValue& value, int codePage, char* out) {
    const auto length = TextToCodePage(value.AsText(), codePage, field.Width, out);
    std::memset(out + length, ' ', static_cast<std::size_t>(field.Width - length));
}

} // namespace

bool DecodeDbfValue(const TDbfField& field, const char* text, int codePage, TFieldValue& value) {
    switch (field.Letter) {
    // Character fields keep their leading spaces and decode to text, empty but not null when
    // blank.
    case 'C':
        DecodeText(field, text, codePage, value);
        return true;
    case 'N':
    case 'F':
        return DecodeNumber(field, Trimmed(text, field.Width), value);
    case 'L':
        return DecodeBoolean(Trimmed(text, field.Width), value);
    case 'D':
        return DecodeDate(Trimmed(text, field.Width), value);
    default:
        // Any other type letter gives false.
        return false;
    }
}

void EncodeDbfValue(const TDbfField& field, const TFieldValue& value, int codePage, char* out) {
    // A null value blanks the whole field, which N, F, L and D decoding read back as no value; a
    // blank C field reads back as empty text.
    if (value.IsNull()) {
        std::memset(out, ' ', static_cast<std::size_t>(field.Width));
        return;
    }
    switch (field.Letter) {
    case 'C':
        if (value.Kind() != TFieldValue::TKind::Text)
            KindError(field);
        EncodeText(field, value, codePage, out);
        return;
    case 'N':
    case 'F':
        EncodeNumber(field, value, out);
        return;
    case 'L':
        if (value.Kind() != TFieldValue::TKind::Boolean)
            KindError(field);
        out[0] = value.AsBoolean() ? 'T' : 'F';
        return;
    case 'D':
        if (value.Kind() != TFieldValue::TKind::Date)
            KindError(field);
        EncodeDate(field, value.AsDate(), out);
        return;
    default:
        KindError(field);
    }
}

// Blank block text means no memo and gives block 0; any text that is not a whole number makes the
// result false.
bool DecodeMemoBlock(const char* text, int width, uint64_t& block) {
    const std::string_view digits = Trimmed(text, width);
    block = 0;
    return digits.empty() || ParseWhole(digits, block);
}

void EncodeMemoBlock(uint64_t block, int width, char* out) {
    // Block 0 is written as blanks, which DecodeMemoBlock reads back as 0.
    if (block == 0) {
        std::memset(out, ' ', static_cast<std::size_t>(width));
        return;
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, block);
    PutRight(std::string_view(buffer, result.ptr - buffer), width, out);
}
