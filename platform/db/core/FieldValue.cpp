/*
 * Builds tagged field values and orders them. The factories pair a TKind with a payload: integers,
 * Booleans, dates and times as int64, floats and date-times as double, plus text, bytes or decimal
 * digit strings. Empty text becomes Null. CompareValues puts Null first and compares any two
 * numeric kinds by value. Other mixed kinds are ordered by TKind position, and values of the same
 * kind by their payload, with text compared as bytes in the given code page. ValueKindOf maps a
 * field type to the kind its values carry; the date helpers check values against
 * FirstDateDay..LastDateDay.
 */
#include "platform/db/core/FieldValue.h"

#include "platform/db/core/CodePages.h"

#include <cmath>
#include <cstring>

namespace {

template <class T>
int Compared(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares the shared prefix with memcmp, then the shorter array sorts first: "AB" < "ABC". When
// either array is empty, memcmp is skipped.
int CompareBytes(const QByteArray& a, const QByteArray& b) {
    const auto common = static_cast<std::size_t>(std::min(a.size(), b.size()));
    const int result = common == 0 ? 0 : std::memcmp(a.constData(), b.constData(), common);
    return result != 0 ? (result < 0 ? -1 : 1) : Compared(a.size(), b.size());
}

bool IsNumber(TFieldValue::TKind kind) {
    using K = TFieldValue::TKind;
    return kind == K::Integer || kind == K::Float || kind == K::Decimal;
}

// A Decimal's digits compared as numbers: sign first, then the whole part by
// length and digits, then the fraction digit by digit.
int CompareDecimals(const QByteArray& a, const QByteArray& b) {
    const bool negativeA = a.startsWith('-');
    const bool negativeB = b.startsWith('-');
    // Worked: "-012.50" gives whole "12" and fraction "5". "0.000" gives whole "0" and an empty
    // fraction, which counts as zero, so "-0" equals "0".
    const auto parts = [](const QByteArray& text, QByteArray& whole, QByteArray& fraction) {
        QByteArray digits = text.startsWith('-') ? text.mid(1) : text;
        const qsizetype point = digits.indexOf('.');
        whole = point < 0 ? digits : digits.left(point);
        fraction = point < 0 ? QByteArray() : digits.mid(point + 1);
        while (whole.size() > 1 && whole.startsWith('0')) {
            whole.remove(0, 1);
        }
        while (fraction.endsWith('0')) {
            fraction.chop(1);
        }
    };
    QByteArray wholeA, fractionA, wholeB, fractionB;
    parts(a, wholeA, fractionA);
    parts(b, wholeB, fractionB);
    const bool zeroA = (wholeA.isEmpty() || wholeA == "0") && fractionA.isEmpty();
    const bool zeroB = (wholeB.isEmpty() || wholeB == "0") && fractionB.isEmpty();
    const int signA = zeroA ? 0 : (negativeA ? -1 : 1);
    const int signB = zeroB ? 0 : (negativeB ? -1 : 1);
    // Different signs decide at once, and two zeros are equal.
    if (signA != signB || signA == 0) {
        return Compared(signA, signB);
    }
    // With leading zeros gone, a longer whole part is larger ("123" > "99"). Fractions compare
    // byte-wise from the left: "5" > "25", and "5" < "51".
    int magnitude = Compared(wholeA.size(), wholeB.size());
    if (magnitude == 0) {
        magnitude = CompareBytes(wholeA, wholeB);
    }
    if (magnitude == 0) {
        magnitude = CompareBytes(fractionA, fractionB);
    }
    // The sign flips the result for negatives: |-3| > |-2|, so -3 < -2.
    return signA * magnitude;
}

double NumberOf(const TFieldValue& value) {
    switch (value.Kind()) {
    case TFieldValue::TKind::Integer:
        return static_cast<double>(value.AsInteger());
    case TFieldValue::TKind::Decimal:
        return value.AsDecimal().toDouble();
    default:
        return value.AsFloat();
    }
}

} // namespace

TFieldValue TFieldValue::Integer(int64_t value) {
    return {TKind::Integer, value};
}

TFieldValue TFieldValue::Float(double value) {
    return {TKind::Float, value};
}

TFieldValue TFieldValue::Boolean(bool value) {
    // Stored as 1 or 0 in the integer payload.
    return {TKind::Boolean, int64_t{value ? 1 : 0}};
}

TFieldValue TFieldValue::Text(QString text) {
    // A string field set to "" therefore reads as NULL.
    return text.isEmpty() ? Null() : TFieldValue(TKind::Text, std::move(text));
}

TFieldValue TFieldValue::Bytes(QByteArray bytes) {
    return {TKind::Bytes, std::move(bytes)};
}

TFieldValue TFieldValue::Date(int32_t days) {
    return {TKind::Date, int64_t{days}};
}

TFieldValue TFieldValue::Time(int32_t msecs) {
    return {TKind::Time, int64_t{msecs}};
}

TFieldValue TFieldValue::DateTime(double msecs) {
    return {TKind::DateTime, msecs};
}

TFieldValue TFieldValue::Decimal(QByteArray digits) {
    return {TKind::Decimal, std::move(digits)};
}

const QString& TFieldValue::AsText() const {
    static const QString none;
    // A non-text value gives a shared empty string, not an exception.
    return FKind == TKind::Text ? Get<QString>() : none;
}

TFieldValue::TKind ValueKindOf(TFieldType type) {
    using K = TFieldValue::TKind;
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo:
        return K::Text;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
        return K::Integer;
    case TFieldType::ftBoolean:
        return K::Boolean;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
        return K::Float;
    case TFieldType::ftBCD:
        return K::Decimal;
    case TFieldType::ftDate:
        return K::Date;
    case TFieldType::ftTime:
        return K::Time;
    case TFieldType::ftDateTime:
        return K::DateTime;
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftParadoxOle:
    case TFieldType::ftDBaseOle:
    case TFieldType::ftTypedBinary:
        return K::Bytes;
    // ftUnknown leaves the switch and maps to Null.
    case TFieldType::ftUnknown:
        break;
    }
    return K::Null;
}

int CompareValues(const TFieldValue& value1, const TFieldValue& value2, int codePage) {
    using K = TFieldValue::TKind;
    const K kind1 = value1.Kind();
    const K kind2 = value2.Kind();
    // Null sorts before any value, and two Nulls are equal: null against a value gives
    // Compared(false, true) = -1.
    if (kind1 == K::Null || kind2 == K::Null) {
        return Compared(kind1 != K::Null, kind2 != K::Null);
    }
    if (IsNumber(kind1) && IsNumber(kind2)) {
        // Two integers compare exactly, without going through double.
        if (kind1 == K::Integer && kind2 == K::Integer) {
            return Compared(value1.AsInteger(), value2.AsInteger());
        }
        if (kind1 == K::Decimal && kind2 == K::Decimal) {
            return CompareDecimals(value1.AsDecimal(), value2.AsDecimal());
        }
        return Compared(NumberOf(value1), NumberOf(value2));
    }
    // Remaining mixed kinds compare by their position in TKind, so the declaration order of TKind
    // decides, for example, Boolean against Text.
    if (kind1 != kind2) {
        return Compared(static_cast<int>(kind1), static_cast<int>(kind2));
    }
    switch (kind1) {
    case K::Boolean:
        return Compared(value1.AsBoolean(), value2.AsBoolean());
    case K::Text:
        // Equal texts return at once. Otherwise the order is the byte order of the table's code
        // page, not Unicode order.
        return value1.AsText() == value2.AsText() ? 0
                                                  : CompareBytes(TextToCodePage(value1.AsText(), codePage),
                                                                 TextToCodePage(value2.AsText(), codePage));
    case K::Bytes:
        return CompareBytes(value1.AsBytes(), value2.AsBytes());
    case K::Date:
        return Compared(value1.AsDate(), value2.AsDate());
    case K::Time:
        return Compared(value1.AsTime(), value2.AsTime());
    case K::DateTime:
        return Compared(value1.AsDateTime(), value2.AsDateTime());
    // Null never reaches here; any other kind compares equal.
    default:
        return 0;
    }
}

namespace {

// 24 * 60 * 60 * 1000 milliseconds in a day.
constexpr double MSecsPerDayValue = 86400000.0;

} // namespace

bool IsInDateRange(const TFieldValue& value) {
    int32_t days = 0;
    int32_t time = 0;
    switch (value.Kind()) {
    case TFieldValue::TKind::Date:
        return value.AsDate() >= FirstDateDay && value.AsDate() <= LastDateDay;
    case TFieldValue::TKind::Time:
        // A time is milliseconds since midnight, valid from 0 to 86399999.
        return value.AsTime() >= 0 && value.AsTime() < MSecsPerDayValue;
    case TFieldValue::TKind::DateTime:
        return SplitDateTimeValue(value.AsDateTime(), days, time);
    default:
        // Kinds without a date part are always in range.
        return true;
    }
}

// Worked: 90061000 ms gives day 1 and time 3661000, provided day 1 lies in the range. Outside the
// range it returns false and leaves days and time unchanged.
bool SplitDateTimeValue(double msecs, int32_t& days, int32_t& time) {
    // Compared before any conversion: NaN fails both comparisons.
    if (!(msecs >= FirstDateDay * MSecsPerDayValue && msecs < (LastDateDay + 1.0) * MSecsPerDayValue))
        return false;
    // floor keeps the time non-negative for a negative value: -1 ms gives day -1 and time
    // 86399999.
    const double day = std::floor(msecs / MSecsPerDayValue);
    days = static_cast<int32_t>(day);
    time = static_cast<int32_t>(msecs - day * MSecsPerDayValue);
    return true;
}
