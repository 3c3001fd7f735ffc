/*
 * Converts numbers and Boolean words to and from the text that fields show and accept. FloatToText
 * formats in Qt's 'g' form and then rewrites the exponent. The Try readers trim blanks and return
 * false on failure, leaving the output untouched; TextToFloat and TextToInteger turn that failure
 * into EConvertError. Floats use the FormatSettings decimal separator in both directions by
 * swapping it with '.' around Qt's conversion.
 */
#include "platform/db/core/FieldText.h"

#include "platform/db/core/DBConsts.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <cmath>

QString FloatToText(double value, int precision) {
    QString text = QString::number(value, 'g', precision).toUpper();
    // Qt writes exponents such as "1e+20"; toUpper makes this "1E+20" before the search.
    const qsizetype exponent = text.indexOf(QLatin1Char('E'));
    if (exponent >= 0) {
        // "1E+20" -> "1E20", "1.5E-07" -> "1.5E-7"
        QString digits = text.mid(exponent + 1);
        // Worked: for "1.5E-07" the digits are "-07", marked negative, "07" after the signs are
        // removed, and "7" after leading zeros go, giving "1.5E-7". The loop keeps at least one
        // digit.
        const bool negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) {
            digits.remove(0, 1);
        }
        text = text.left(exponent + 1) + (negative ? QStringLiteral("-") : QString()) + digits;
    }
    const QChar separator = FormatSettings().DecimalSeparator;
    if (separator != QLatin1Char('.')) {
        text.replace(QLatin1Char('.'), separator);
    }
    return text;
}

bool TryTextToFloat(const QString& text, double& value) {
    QString number = text.trimmed();
    const QChar separator = FormatSettings().DecimalSeparator;
    if (separator != QLatin1Char('.')) {
        number.replace(separator, QLatin1Char('.'));
    }
    // Only digits, '.', signs and E pass, so text with any other character is refused before Qt
    // parses it.
    for (const QChar c : number) {
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+') &&
            c.toUpper() != QLatin1Char('E')) {
            return false;
        }
    }
    bool ok = false;
    const double result = number.toDouble(&ok);
    // The isfinite test refuses any infinite or NaN result even when Qt reports success.
    if (!ok || !std::isfinite(result)) {
        return false;
    }
    value = result;
    return true;
}

bool TryTextToInteger(const QString& text, int64_t& value) {
    const QString number = text.trimmed();
    bool ok = false;
    // Base 10 only, so "010" reads as 10 and hexadecimal text fails.
    const qlonglong result = number.toLongLong(&ok, 10);
    if (!ok) {
        return false;
    }
    value = result;
    return true;
}

bool TryTextToBoolean(const QString& text, bool& value) {
    // Trimmed and upper-cased, so " yes " reads as true. Any other word, "" included, returns
    // false.
    const QString word = text.trimmed().toUpper();
    if (word == QLatin1String("T") || word == QLatin1String("Y") || word == QLatin1String("YES") ||
        word == QLatin1String("TRUE") || word == QLatin1String("1")) {
        value = true;
        return true;
    }
    if (word == QLatin1String("F") || word == QLatin1String("N") || word == QLatin1String("NO") ||
        word == QLatin1String("FALSE") || word == QLatin1String("0")) {
        value = false;
        return true;
    }
    return false;
}

double TextToFloat(const QString& text) {
    double value = 0;
    if (!TryTextToFloat(text, value)) {
        throw EConvertError(Format(SInvalidFloat, {text}));
    }
    return value;
}

int64_t TextToInteger(const QString& text) {
    int64_t value = 0;
    if (!TryTextToInteger(text, value)) {
        throw EConvertError(Format(SInvalidInteger, {text}));
    }
    return value;
}

// std::round takes halfway cases away from zero: 2.5 becomes 3, -2.5 becomes -3.
double RoundHalfAway(double value) {
    return std::round(value);
}
