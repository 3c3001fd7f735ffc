/*
 * Format copies the format text character by character and turns each "%" directive into a Spec:
 * an optional "-", a width, an optional "." with a precision, and a type letter. Convert renders
 * the next argument, in order, as text for that Spec. The result is padded with spaces to the
 * width, on the right when "-" is given and on the left otherwise. A trailing "%", a missing
 * argument, an unknown type letter or an argument of the wrong kind raises EConvertError with the
 * whole format in its message.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"

namespace {

// One parsed directive. A precision of -1 means no "." was given, and "." with no digits gives 0.
// The type letter is matched case-insensitively.
struct Spec {
    bool leftAlign = false;
    int width = 0;
    int precision = -1;
    QChar type;
};

// Every failure reports the whole format rather than the directive that failed.
[[noreturn]] void FormatError(const QString& format) {
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

// Negative values that fit in 32 bits show as their 32-bit pattern, as on the
// platform the messages come from.
QString Hexadecimal(const QVariant& arg) {
    qlonglong value = arg.toLongLong();
    // For -1 this gives quint32 0xFFFFFFFF, so "%x" prints "FFFFFFFF". Values below INT32_MIN take
    // the 64-bit pattern instead.
    quint64 bits = value < 0 && value >= INT32_MIN ? quint32(value) : arg.toULongLong();
    return QString::number(bits, 16).toUpper();
}

QString WithThousands(const QString& digits) {
    int start = digits.startsWith(u'-') ? 1 : 0;
    int point = digits.indexOf(u'.');
    int end = point < 0 ? digits.size() : point;
    QString result = digits;
    // Commas are inserted from the right so that the indices still to come stay valid. For
    // "-1234567.50", end is 8: a comma at 5 gives "-1234,567.50", then one at 2 gives
    // "-1,234,567.50". The loop stops before the sign.
    for (int i = end - 3; i > start; i -= 3)
        result.insert(i, u',');
    return result;
}

QString Convert(const Spec& spec, const QVariant& arg, const QString& format) {
    switch (spec.type.toLower().unicode()) {
    case 'd':
        if (!IsIntegerVariant(arg))
            FormatError(format);
        {
            QString s = QString::number(arg.toLongLong());
            // The precision sets the least number of digits, padded with zeros after the sign:
            // "%.4d" of -42 gives "-0042".
            if (spec.precision > 0) {
                bool negative = s.startsWith(u'-');
                QString digits = negative ? s.mid(1) : s;
                s = (negative ? QStringLiteral("-") : QString()) +
                    digits.rightJustified(spec.precision, u'0');
            }
            return s;
        }
    case 'u':
        if (!IsIntegerVariant(arg))
            FormatError(format);
        // The value is cut to 32 bits, so -1 prints as 4294967295.
        return QString::number(static_cast<quint32>(arg.toLongLong()));
    case 'x':
        if (!IsIntegerVariant(arg))
            FormatError(format);
        return Hexadecimal(arg).rightJustified(spec.precision > 0 ? spec.precision : 0, u'0');
    case 'p':
        if (!IsIntegerVariant(arg))
            FormatError(format);
        // "%p" always shows at least eight hex digits and ignores the precision.
        return Hexadecimal(arg).rightJustified(8, u'0');
    case 's':
        // Floats are refused even though they convert to text, so a number can't slip through
        // "%s". A precision cuts the text to that many characters.
        if (!arg.canConvert<QString>() || IsFloatVariant(arg))
            FormatError(format);
        return spec.precision >= 0 ? arg.toString().left(spec.precision) : arg.toString();
    case 'e':
    case 'f':
    case 'g':
    case 'n': {
        if (!IsFloatVariant(arg) && !IsIntegerVariant(arg))
            FormatError(format);
        double value = arg.toDouble();
        char type = static_cast<char>(spec.type.toLower().unicode());
        if (type == 'n')
            return WithThousands(QString::number(value, 'f', spec.precision < 0 ? 2 : spec.precision));
        if (type == 'g')
            return QString::number(value, 'g', spec.precision < 0 ? 15 : spec.precision);
        return QString::number(value, type, spec.precision < 0 ? 2 : spec.precision);
    }
    default:
        FormatError(format);
    }
}

} // namespace

QString Format(const QString& format, std::initializer_list<QVariant> args) {
    QString result;
    auto next = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        QChar c = format[i];
        if (c != u'%') {
            result += c;
            continue;
        }
        if (++i >= format.size())
            FormatError(format);
        // "%%" consumes no argument.
        if (format[i] == u'%') {
            result += u'%';
            continue;
        }
        Spec spec;
        if (format[i] == u'-') {
            spec.leftAlign = true;
            ++i;
        }
        while (i < format.size() && format[i].isDigit())
            spec.width = spec.width * 10 + format[i++].digitValue();
        if (i < format.size() && format[i] == u'.') {
            spec.precision = 0;
            while (++i < format.size() && format[i].isDigit())
                spec.precision = spec.precision * 10 + format[i].digitValue();
        }
        // The type letter must follow right after the width and precision.
        if (i >= format.size() || next == args.end())
            FormatError(format);
        spec.type = format[i];
        QString text = Convert(spec, *next++, format);
        result += spec.leftAlign ? text.leftJustified(spec.width) : text.rightJustified(spec.width);
    }
    return result;
}
