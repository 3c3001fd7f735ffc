/*
 * Converts single field values between TFieldValue and the bytes a Paradox record holds for them.
 * Numbers are big-endian, and shifted or flipped so that the numbers accepted for writing never
 * come out as all zeros; decoding reads all-zero bytes as null for every type except BCD, whose
 * null is a zero first byte. Encoding checks the value's kind against the field type and the
 * number against the type's range, raising a type-mismatch or range error. Decoding raises
 * CorruptFile naming the field for dates outside the years 1 to 9999, for BCD digits that are not
 * decimal, and for unknown type codes.
 */
#include "platform/db/paradox/ParadoxFieldCodec.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

using TKind = TFieldValue::TKind;

// Time values run from 0 to one less than this, and it scales day numbers into timestamp
// milliseconds for the range check.
inline constexpr int MillisecondsPerDay = 86400000;

[[noreturn]] void RaiseCorrupt(const TParadoxField& field) {
    throw EDBEngineError(TDBErrorCode::CorruptFile, FieldContext(field.Name));
}

[[noreturn]] void RaiseRange(const QString& fieldName, double value, double low, double high) {
    DatabaseError(Format(SFieldRangeError, {value, fieldName, low, high}));
}

// A date, time or timestamp outside the years 1 to 9999 (or no number) is
// damaged: passed on, it would overflow the conversions into a made-up date.
TFieldValue InDateRange(const TParadoxField& field, TFieldValue value) {
    if (!IsInDateRange(value))
        RaiseCorrupt(field);
    return value;
}

bool AllZero(const char* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

uint64_t GetBigEndian(const char* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return value;
}

void PutBigEndian(char* bytes, int count, uint64_t value) {
    for (int i = count - 1; i >= 0; --i) {
        bytes[i] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

// Integers of count bytes: big-endian two's complement with the top bit
// inverted, which is the value plus half the range.
int64_t DecodeInteger(const char* bytes, int count) {
    // With count 2, half is 32768: bytes 0x8005 read as 5 and 0x7FFF as -1, so writing 0 gives
    // 0x8000 rather than zeros.
    const auto half = static_cast<int64_t>(uint64_t{1} << (count * 8 - 1));
    return static_cast<int64_t>(GetBigEndian(bytes, count)) - half;
}

void EncodeInteger(int64_t value, char* bytes, int count) {
    const auto half = static_cast<int64_t>(uint64_t{1} << (count * 8 - 1));
    PutBigEndian(bytes, count, static_cast<uint64_t>(value + half));
}

// Doubles: positive ones with the sign bit set, negative ones with every bit
// inverted, so that the bytes sort as the numbers do.
double DecodeDouble(const char* bytes) {
    uint64_t stored = GetBigEndian(bytes, 8);
    // 1.0 has bits 0x3FF0000000000000 and is stored as 0xBFF0000000000000; -1.0 has bits
    // 0xBFF0000000000000 and is stored inverted as 0x400FFFFFFFFFFFFF. Reading tests the stored
    // top bit to choose which step to undo.
    stored = (stored & 0x8000000000000000ULL) ? stored & 0x7FFFFFFFFFFFFFFFULL : ~stored;
    return std::bit_cast<double>(stored);
}

void EncodeDouble(double value, char* bytes) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    PutBigEndian(bytes, 8, (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL);
}

QString DecodeAlpha(const char* bytes, int count, int codePage) {
    // strnlen stops at the first zero byte or at count, so a value that fills the whole field
    // needs no terminator.
    const auto length = static_cast<qsizetype>(strnlen(bytes, static_cast<size_t>(count)));
    return TextFromCodePage(QByteArrayView(bytes, length), codePage);
}

void EncodeBytes(const QByteArray& bytes, char* out, int count) {
    std::memset(out, 0, static_cast<size_t>(count));
    // Longer values are cut at count; shorter ones are padded with zeros.
    std::memcpy(out, bytes.constData(), static_cast<size_t>(std::min<qsizetype>(bytes.size(), count)));
}

QString KindName(TKind kind) {
    switch (kind) {
    case TKind::Integer:
        return QStringLiteral("Integer");
    case TKind::Float:
        return QStringLiteral("Float");
    case TKind::Boolean:
        return QStringLiteral("Boolean");
    case TKind::Text:
        return QStringLiteral("String");
    case TKind::Bytes:
        return QStringLiteral("Bytes");
    case TKind::Date:
        return QStringLiteral("Date");
    case TKind::Time:
        return QStringLiteral("Time");
    case TKind::DateTime:
        return QStringLiteral("DateTime");
    case TKind::Decimal:
        return QStringLiteral("BCD");
    case TKind::Null:
        break;
    }
    // Null has no name case of its own and falls through to here.
    return QStringLiteral("Null");
}

void Expect(const TParadoxField& field, const TFieldValue& value, TKind kind) {
    if (value.Kind() != kind)
        RaiseParadoxTypeMismatch(field, value);
}

// A number for a Number, Money or Timestamp field: floats, and integers too.
double FloatOf(const TParadoxField& field, const TFieldValue& value, TKind kind) {
    double number = 0;
    // Integers are accepted for these fields too; for a Timestamp the matching kind is DateTime,
    // read as milliseconds.
    if (value.Kind() == kind)
        number = kind == TKind::Float ? value.AsFloat() : value.AsDateTime();
    else if (value.Kind() == TKind::Integer)
        number = static_cast<double>(value.AsInteger());
    else
        RaiseParadoxTypeMismatch(field, value);
    // NaN and infinities are refused before any bytes are written.
    if (!std::isfinite(number))
        DatabaseError(Format(SInvalidFloat, {QString::number(number)}));
    return number;
}

// Only moments of the years 1 to 9999, the ones read back.
double TimestampOf(const TParadoxField& field, const TFieldValue& value) {
    const double msecs = FloatOf(field, value, TKind::DateTime);
    // The error reports the bounds in milliseconds: from the start of FirstDateDay through the
    // last millisecond of LastDateDay.
    if (!IsInDateRange(TFieldValue::DateTime(msecs)))
        RaiseRange(field.Name, msecs, double(FirstDateDay) * MillisecondsPerDay,
                   (double(LastDateDay) + 1) * MillisecondsPerDay - 1);
    return msecs;
}

void EncodeRanged(const TParadoxField& field, int64_t value, int64_t low, int64_t high, char* out) {
    // Values outside low..high raise SFieldRangeError, with the field's name and bounds, before
    // any byte is written.
    if (value < low || value > high)
        RaiseRange(field.Name, static_cast<double>(value), static_cast<double>(low),
                   static_cast<double>(high));
    EncodeInteger(value, out, field.Bytes);
}

void EncodeValue(const TParadoxField& field, const TFieldValue& value, char* out, int codePage) {
    // Short and Long stop at -32767 and -2147483647: -32768 would encode as 0x0000 and read back
    // as null, and likewise the lowest Long.
    constexpr int64_t maxShort = 32767;
    constexpr int64_t maxLong = 2147483647;
    switch (field.Type) {
    case ParadoxType::Alpha:
        Expect(field, value, TKind::Text);
        // The field is zeroed first, so the bytes the text leaves unfilled end it for strnlen on
        // reading.
        std::memset(out, 0, static_cast<size_t>(field.Bytes));
        TextToCodePage(value.AsText(), codePage, field.Bytes, out);
        return;
    case ParadoxType::Bytes:
        Expect(field, value, TKind::Bytes);
        EncodeBytes(value.AsBytes(), out, field.Bytes);
        return;
    case ParadoxType::Short:
        Expect(field, value, TKind::Integer);
        return EncodeRanged(field, value.AsInteger(), -maxShort, maxShort, out);
    case ParadoxType::Long:
    case ParadoxType::AutoInc:
        Expect(field, value, TKind::Integer);
        return EncodeRanged(field, value.AsInteger(), -maxLong, maxLong, out);
    case ParadoxType::Date:
        Expect(field, value, TKind::Date);
        return EncodeRanged(field, value.AsDate(), FirstDateDay, LastDateDay, out);
    case ParadoxType::Time:
        Expect(field, value, TKind::Time);
        // From midnight up to 86399999 milliseconds.
        return EncodeRanged(field, value.AsTime(), 0, MillisecondsPerDay - 1, out);
    case ParadoxType::Number:
    case ParadoxType::Money:
        return EncodeDouble(FloatOf(field, value, TKind::Float), out);
    case ParadoxType::Timestamp:
        return EncodeDouble(TimestampOf(field, value), out);
    case ParadoxType::Logical:
        Expect(field, value, TKind::Boolean);
        // On reading only the low seven bits count: 0x81 is true, 0x80 false, and 0x00 null.
        out[0] = static_cast<char>(value.AsBoolean() ? 0x81 : 0x80);
        return;
    case ParadoxType::BCD:
        Expect(field, value, TKind::Decimal);
        // A BCD field's size byte holds its decimals.
        return EncodeParadoxBCD(value.AsDecimal(), field.SizeByte, out);
    default:
        RaiseParadoxTypeMismatch(field, value);
    }
}

// A decimal text split into its sign and digits, the whole part without leading
// zeros.
struct TDecimalParts {
    bool Negative = false;
    QByteArray Whole;
    QByteArray Fraction;
};

// For example "+12.50", "-.5" and "7." are accepted, while "", ".", "1e3" and "1,5" raise
// SInvalidBCD; "007.1" leaves Whole as "7", and "0.5" leaves it empty.
TDecimalParts SplitDecimal(const QByteArray& digits) {
    TDecimalParts parts;
    QByteArray text = digits.trimmed();
    parts.Negative = text.startsWith('-');
    if (parts.Negative || text.startsWith('+'))
        text.remove(0, 1);
    const qsizetype point = text.indexOf('.');
    parts.Whole = point < 0 ? text : text.left(point);
    parts.Fraction = point < 0 ? QByteArray() : text.mid(point + 1);
    const auto isDigits = [](const QByteArray& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if ((parts.Whole.isEmpty() && parts.Fraction.isEmpty()) || !isDigits(parts.Whole) ||
        !isDigits(parts.Fraction))
        DatabaseError(Format(SInvalidBCD, {QString::fromLatin1(digits)}));
    while (parts.Whole.startsWith('0'))
        parts.Whole.remove(0, 1);
    return parts;
}

// Adds one unit in the last place of the digits; true when a carry is left over.
bool IncrementDigits(QByteArray& digits) {
    // "199" becomes "200" with no carry; "99" becomes "00" and reports one. An empty string
    // reports a carry at once.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// Rounds the fraction to decimals places, half away from zero.
void RoundFraction(TDecimalParts& parts, int decimals) {
    // With 2 decimals: "5" is padded to "50"; "125" rounds up to "13"; whole "9" with "995"
    // becomes "10" and "00", and an empty whole part with "995" becomes "1".
    if (parts.Fraction.size() <= decimals) {
        parts.Fraction = parts.Fraction.leftJustified(decimals, '0');
        return;
    }
    const bool up = parts.Fraction[decimals] >= '5';
    parts.Fraction.truncate(decimals);
    if (up && IncrementDigits(parts.Fraction) && IncrementDigits(parts.Whole))
        parts.Whole.prepend('1');
}

// Even indexes are the high nibble of their byte, odd ones the low.
int Nibble(const char* bytes, int index) {
    const auto byte = static_cast<uint8_t>(bytes[index / 2]);
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

void SetNibble(char* bytes, int index, int value) {
    auto byte = static_cast<uint8_t>(bytes[index / 2]);
    byte = index % 2 == 0 ? static_cast<uint8_t>((byte & 0x0F) | value << 4)
                          : static_cast<uint8_t>((byte & 0xF0) | value);
    bytes[index / 2] = static_cast<char>(byte);
}

// The 32 digit places of a BCD field are nibbles 2..33 of its bytes.
inline constexpr int BCDFirstDigit = 2;
// Nibbles 2..33 fill bytes 1..16; byte 0 is the head byte of sign and decimals, which makes the 17
// bytes of ParadoxBCDSize.
inline constexpr int BCDDigits = 32;

} // namespace

TFieldValue DecodeParadoxField(const TParadoxField& field, const char* bytes, int codePage) {
    // BCD goes first because its null is a zero head byte alone, not an all-zero field.
    if (field.Type == ParadoxType::BCD)
        return DecodeParadoxBCD(bytes, field.Name);
    if (AllZero(bytes, field.Bytes))
        return TFieldValue::Null();
    switch (field.Type) {
    case ParadoxType::Alpha:
        return TFieldValue::Text(DecodeAlpha(bytes, field.Bytes, codePage));
    case ParadoxType::Bytes:
        return TFieldValue::Bytes(QByteArray(bytes, field.Bytes));
    case ParadoxType::Short:
    case ParadoxType::Long:
    case ParadoxType::AutoInc:
        return TFieldValue::Integer(DecodeInteger(bytes, field.Bytes));
    case ParadoxType::Date:
        // Dates are a 4-byte day number, and times a 4-byte count of milliseconds.
        return InDateRange(field, TFieldValue::Date(static_cast<int32_t>(DecodeInteger(bytes, 4))));
    case ParadoxType::Time:
        return InDateRange(field, TFieldValue::Time(static_cast<int32_t>(DecodeInteger(bytes, 4))));
    case ParadoxType::Number:
    case ParadoxType::Money:
        return TFieldValue::Float(DecodeDouble(bytes));
    case ParadoxType::Timestamp:
        return InDateRange(field, TFieldValue::DateTime(DecodeDouble(bytes)));
    case ParadoxType::Logical:
        return TFieldValue::Boolean((static_cast<uint8_t>(bytes[0]) & 0x7F) != 0);
    default:
        // Any other code, the blob types among them, raises CorruptFile here.
        RaiseCorrupt(field);
    }
}

void EncodeParadoxField(const TParadoxField& field, const TFieldValue& value, char* out, int codePage) {
    if (value.IsNull()) {
        std::memset(out, 0, static_cast<size_t>(field.Bytes));
        return;
    }
    EncodeValue(field, value, out, codePage);
}

TFieldValue DecodeParadoxBCD(const char* bytes, const QString& fieldName) {
    const auto head = static_cast<uint8_t>(bytes[0]);
    if (head == 0)
        return TFieldValue::Null();
    // Bit 7 set means not negative, and the low six bits give the decimals: 0xC2 is a positive
    // value with 2 decimals, 0x42 a negative one.
    const bool negative = (head & 0x80) == 0;
    const int decimals = head & 0x3F;
    if (decimals > BCDDigits)
        throw EDBEngineError(TDBErrorCode::CorruptFile, FieldContext(fieldName));
    QByteArray digits;
    for (int i = 0; i < BCDDigits; ++i) {
        int digit = Nibble(bytes, BCDFirstDigit + i);
        // A negative value stores each digit as 15 minus it, so 0 is kept as 0xF.
        if (negative)
            digit = 0x0F - digit;
        if (digit > 9)
            throw EDBEngineError(TDBErrorCode::CorruptFile, FieldContext(fieldName));
        digits.append(static_cast<char>('0' + digit));
    }
    // With 2 decimals and digits that end in 12345 after zeros, the first 30 digits trim to "123"
    // and the text is "123.45".
    QByteArray whole = digits.left(BCDDigits - decimals);
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = "0";
    QByteArray text = whole;
    if (decimals > 0)
        text += '.' + digits.right(decimals);
    const bool isZero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    // A negative zero reads back without a sign.
    return TFieldValue::Decimal(negative && !isZero ? '-' + text : text);
}

void EncodeParadoxBCD(const QByteArray& digits, int decimals, char* out) {
    // Rounding comes before the size check, so a carry such as 99.995 to 100.00 can make the whole
    // part too long.
    TDecimalParts parts = SplitDecimal(digits);
    RoundFraction(parts, decimals);
    const int wholePlaces = BCDDigits - decimals;
    // With 30 decimals only 2 whole places remain, so "123" raises SInvalidBCD.
    if (parts.Whole.size() > wholePlaces)
        DatabaseError(Format(SInvalidBCD, {QString::fromLatin1(digits)}));
    const QByteArray placed = parts.Whole.rightJustified(wholePlaces, '0') + parts.Fraction;
    const bool isZero = std::all_of(placed.begin(), placed.end(), [](char c) { return c == '0'; });
    // A value that rounds to zero, like -0.001 with 2 decimals, is stored as positive.
    const bool negative = parts.Negative && !isZero;
    std::memset(out, negative ? 0xFF : 0x00, ParadoxBCDSize);
    out[0] = static_cast<char>((negative ? 0x40 : 0xC0) | decimals);
    for (int i = 0; i < BCDDigits; ++i) {
        const int digit = placed[i] - '0';
        // Digits go in from the most significant place; -1.5 with one decimal stores 30 nibbles of
        // 0xF, then 0xE for the 1 and 0xA for the 5.
        SetNibble(out, BCDFirstDigit + i, negative ? 0x0F - digit : digit);
    }
}

void RaiseParadoxTypeMismatch(const TParadoxField& field, const TFieldValue& value) {
    // The message names the field, its engine type name and the kind of value offered.
    DatabaseError(
        Format(SFieldTypeMismatch, {field.Name, FieldTypeName(field.DataType()), KindName(value.Kind())}));
}
