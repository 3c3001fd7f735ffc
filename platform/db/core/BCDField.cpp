/*
 * Keeps a BCD value as exact decimal text: strings, integers and doubles all pass DecimalDigits,
 * which yields digits with exactly Size decimals rounded half away from zero, stored through
 * TFieldValue::Decimal. ValueText reads that text back, trimming fractional zeros and using the
 * locale's separator, while AsFloat, AsInteger and Value go through a double, so digits beyond its
 * precision are lost.
 */
#include "platform/db/core/BCDField.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/FieldText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <cmath>
#include <limits>

namespace {

// Counted after leading zeros go, so with 4 decimals at most 28 digits may stand before the point.
constexpr int MaxDigits = 32;

// Adds one to the last digit of a string of digits, carrying to the left.
QByteArray Incremented(QByteArray digits) {
    // "1299" becomes "1300"; "999" carries past the left end and becomes "1000".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            digits[i] = static_cast<char>(digits[i] + 1);
            return digits;
        }
        digits[i] = '0';
    }
    return '1' + digits;
}

// text as stored digits with exactly decimals digits after the point, rounded
// half away from zero; empty when text is no decimal number or has more than
// 32 digits.
QByteArray DecimalDigits(const QString& text, int decimals) {
    QString number = text.trimmed();
    number.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    const bool negative = number.startsWith(QLatin1Char('-'));
    if (negative || number.startsWith(QLatin1Char('+'))) {
        number.remove(0, 1);
    }
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? number : number.left(point);
    QString fraction = point < 0 ? QString() : number.mid(point + 1);
    const auto allDigits = [](const QString& s) {
        return std::all_of(s.begin(), s.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    // A lone sign or point, a second sign, inner spaces or any other character fail here.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction)) {
        return {};
    }
    // With 2 decimals, "-12.345" has '5' at fraction index 2, so digits "1234" round to "1235" and
    // the result is "-12.35".
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QByteArray digits = (whole.isEmpty() ? QStringLiteral("0") : whole).toLatin1() + fraction.toLatin1();
    if (roundUp) {
        digits = Incremented(digits);
    }
    // At least decimals + 1 digits stay, so a digit always precedes the point: "00.05" with 2
    // decimals gives digits "005" and so "0.05".
    while (digits.size() > decimals + 1 && digits.startsWith('0')) {
        digits.remove(0, 1);
    }
    if (digits.size() > MaxDigits) {
        return {};
    }
    // So "-0.001" with 2 decimals becomes "0.00", with no minus sign.
    const bool zero = digits.count('0') == digits.size();
    QByteArray result = digits.left(digits.size() - decimals);
    if (decimals > 0) {
        result += '.' + digits.right(decimals);
    }
    return negative && !zero ? '-' + result : result;
}

} // namespace

TBCDField::TBCDField(int size) : TField(TFieldType::ftBCD, size, 12, Qt::AlignRight) {}

QString TBCDField::ValueText(const TFieldValue& value) const {
    if (value.IsNull()) {
        return QString();
    }
    QString text = QString::fromLatin1(value.AsDecimal());
    if (text.contains(QLatin1Char('.'))) {
        // Only a fraction is trimmed: "12.50" shows as "12.5", "3.00" as "3", while "100" keeps
        // its zeros.
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

void TBCDField::SetAsString(const QString& value) {
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    const QByteArray digits = DecimalDigits(value, Size());
    if (digits.isEmpty()) {
        throw EConvertError(Format(SInvalidBCD, {value}));
    }
    SetData(TFieldValue::Decimal(digits));
}

int32_t TBCDField::AsInteger() const {
    // Rounds the stored value half away from zero and checks it against the int32 bounds before
    // casting.
    const double value = RoundHalfAway(AsFloat());
    CheckRange(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}

void TBCDField::SetAsInteger(int32_t value) {
    SetData(TFieldValue::Decimal(DecimalDigits(QString::number(value), Size())));
}

double TBCDField::AsFloat() const {
    return Data().AsDecimal().toDouble();
}

void TBCDField::SetAsFloat(double value) {
    // The text already has exactly Size decimals, so the rounding is QString::number's and
    // DecimalDigits only checks it; NaN, infinity or 1e40, past 32 digits, raise EConvertError.
    const QString text = QString::number(value, 'f', std::max(Size(), 0));
    const QByteArray digits = std::isfinite(value) ? DecimalDigits(text, Size()) : QByteArray();
    if (digits.isEmpty()) {
        throw EConvertError(Format(SInvalidBCD, {FloatToText(value)}));
    }
    SetData(TFieldValue::Decimal(digits));
}

QVariant TBCDField::Value() const {
    const TFieldValue value = Data();
    return value.IsNull() ? QVariant() : QVariant(value.AsDecimal().toDouble());
}
