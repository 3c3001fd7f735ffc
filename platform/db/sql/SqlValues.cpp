/*
 * Converts between the engine's typed values and SQLite values, so that a query's constants,
 * parameters and stored fields are compared and ordered on the same footing. KindOf groups field
 * types by how their column holds them. StringAs and NumberAs read a statement's constants as
 * values of the column they meet, and the exported functions build on them for columns, constants,
 * parameters and LIKE patterns.
 */
#include "platform/db/sql/SqlValues.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/FieldText.h"
#include "platform/rtl/Format.h"

#include <QDateTime>

namespace {

// How a column of a field type holds its values.
enum class TColumnKind { Text, Integer, Real, Boolean, Date, Time, DateTime, Blob, Unknown };

// Every field type not named here, including bytes and graphics, counts as Blob.
TColumnKind KindOf(TFieldType type) {
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo:
        return TColumnKind::Text;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
        return TColumnKind::Integer;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return TColumnKind::Real;
    case TFieldType::ftBoolean:
        return TColumnKind::Boolean;
    case TFieldType::ftDate:
        return TColumnKind::Date;
    case TFieldType::ftTime:
        return TColumnKind::Time;
    case TFieldType::ftDateTime:
        return TColumnKind::DateTime;
    case TFieldType::ftUnknown:
        return TColumnKind::Unknown;
    default:
        return TColumnKind::Blob;
    }
}

// Raised wherever a constant or parameter cannot become a value of its column's type, naming the
// text, the type and the column.
[[noreturn]] void NotAValue(const QString& text, TFieldType type, const QString& column) {
    const QString detail =
        QStringLiteral("'%1' is not a value of the %2 column '%3'").arg(text, FieldTypeName(type), column);
    throw EDBEngineError(TDBErrorCode::SqlError, Format(SInvalidSql, {detail}), QString());
}

TSqliteValue Utf8(const QString& text) {
    return TSqliteValue::OfText(text.toUtf8());
}

// A TDateTime as a column of a date, time or date-time type holds it.
TSqliteValue DateTimeValue(TDateTime value, TColumnKind kind) {
    switch (kind) {
    case TColumnKind::Date:
        return TSqliteValue::OfInteger(DateTimeToDays(value));
    case TColumnKind::Time:
        return TSqliteValue::OfInteger(DateTimeToMSecs(value));
    default:
        // A date-time becomes one number: days times MSecsPerDay plus the milliseconds of the day.
        // This makes it order the same way as the date and time it is built from.
        return TSqliteValue::OfReal(double(DateTimeToDays(value)) * MSecsPerDay + DateTimeToMSecs(value));
    }
}

bool TryDateTimeText(const QString& text, TColumnKind kind, TDateTime& value) {
    // The locale's own formats are tried first, and only the one matching the column's kind.
    if (kind == TColumnKind::Date && TryStrToDate(text, value))
        return true;
    if (kind == TColumnKind::Time && TryStrToTime(text, value))
        return true;
    if (kind == TColumnKind::DateTime && TryStrToDateTime(text, value))
        return true;
    // Also the ISO forms, which read the same in every locale.
    const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // A bare ISO date is accepted for a date-time column too, as midnight of that day.
    const QDate isoDate = QDate::fromString(text.trimmed(), Qt::ISODate);
    try {
        // An ISO date-time only fits a date-time column; a date column does not take one with a
        // time part.
        if (iso.isValid() && kind == TColumnKind::DateTime) {
            value = QDateTimeToDateTime(iso);
            return true;
        }
        // EConvertError from the conversion means the date is out of range, and it is answered as
        // not a date.
        if (isoDate.isValid() && kind != TColumnKind::Time) {
            value = QDateToDateTime(isoDate);
            return true;
        }
    } catch (const EConvertError&) {
    }
    return false;
}

TSqliteValue NumberValue(const QString& text) {
    int64_t integer = 0;
    // Text with a "." is always read as a real. For example, "12" binds integer 12 and "12.0"
    // binds real 12.
    if (!text.contains(QLatin1Char('.')) && TryTextToInteger(text, integer))
        return TSqliteValue::OfInteger(integer);
    return TSqliteValue::OfReal(text.toDouble());
}

TSqliteValue StringAs(const QString& text, TFieldType type, const QString& column) {
    const TColumnKind kind = KindOf(type);
    int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    TDateTime dateTime = 0;
    switch (kind) {
    case TColumnKind::Text:
    case TColumnKind::Unknown:
        return Utf8(text);
    case TColumnKind::Integer:
        // An integer column also takes a fractional text, compared as a real. For example, '2.5'
        // against an integer column binds 2.5 rather than failing.
        if (TryTextToInteger(text, integer))
            return TSqliteValue::OfInteger(integer);
        [[fallthrough]];
    case TColumnKind::Real:
        if (TryTextToFloat(text, real))
            return TSqliteValue::OfReal(real);
        break;
    case TColumnKind::Boolean:
        if (TryTextToBoolean(text, boolean))
            return TSqliteValue::OfInteger(boolean ? 1 : 0);
        break;
    case TColumnKind::Date:
    case TColumnKind::Time:
    case TColumnKind::DateTime:
        // Only a date, time or date-time kind reaches here, so TryDateTimeText tests against the
        // column's own kind.
        if (TryDateTimeText(text, kind, dateTime))
            return DateTimeValue(dateTime, kind);
        break;
    case TColumnKind::Blob:
        break;
    }
    // This is reached by a Blob column, or by any text that did not parse for its kind.
    NotAValue(text, type, column);
}

TSqliteValue NumberAs(const QString& text, TFieldType type, const QString& column) {
    switch (KindOf(type)) {
    case TColumnKind::Text:
        // A number compared with a text column is compared as the text written, e.g. 007 as "007".
        return Utf8(text);
    case TColumnKind::Integer:
    case TColumnKind::Real:
    case TColumnKind::Boolean:
    case TColumnKind::Unknown:
        // Boolean columns hold 0 and 1, so a number compares with them directly.
        return NumberValue(text);
    default:
        // A number cannot be a date, time or blob value, so this raises with the column named.
        NotAValue(text, type, column);
    }
}

} // namespace

bool IsTextType(TFieldType type) {
    return KindOf(type) == TColumnKind::Text;
}

QString SqliteColumnType(TFieldType type) {
    switch (KindOf(type)) {
    case TColumnKind::Text:
        return QStringLiteral("TEXT");
    case TColumnKind::Real:
    case TColumnKind::DateTime:
        return QStringLiteral("REAL");
    case TColumnKind::Blob:
    case TColumnKind::Unknown:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("INTEGER");
    }
}

TSqliteValue SqliteValueOf(TFieldType type, const TFieldValue& value) {
    using K = TFieldValue::TKind;
    switch (value.Kind()) {
    case K::Null:
        return {};
    case K::Integer:
        return TSqliteValue::OfInteger(value.AsInteger());
    case K::Float:
        return TSqliteValue::OfReal(value.AsFloat());
    case K::Boolean:
        return TSqliteValue::OfInteger(value.AsBoolean() ? 1 : 0);
    case K::Date:
        return TSqliteValue::OfInteger(value.AsDate());
    case K::Time:
        return TSqliteValue::OfInteger(value.AsTime());
    case K::DateTime:
        return TSqliteValue::OfReal(value.AsDateTime());
    case K::Decimal:
        return TSqliteValue::OfReal(value.AsDecimal().toDouble());
    case K::Text:
        // Text in a blob column is stored as a blob so it matches the column's declared type.
        return KindOf(type) == TColumnKind::Blob ? TSqliteValue::OfBlob(value.AsText().toUtf8())
                                                 : Utf8(value.AsText());
    case K::Bytes:
        return TSqliteValue::OfBlob(value.AsBytes());
    }
    return {};
}

TSqliteValue SqliteConstant(const TSqlValue& constant, TFieldType columnType, const QString& columnName) {
    if (constant.Kind == TSqlValue::TKind::Number)
        return NumberAs(constant.Text, columnType, columnName);
    return StringAs(constant.Text, columnType, columnName);
}

TSqliteValue SqliteParameter(const TParam& param, TFieldType columnType, const QString& columnName) {
    const TColumnKind kind = KindOf(columnType);
    switch (param.DataType()) {
    case TFieldType::ftUnknown:
        // A parameter with no data type binds NULL whatever its column is.
        return {};
    case TFieldType::ftString:
        return StringAs(param.AsString(), columnType, columnName);
    case TFieldType::ftBoolean:
        // A Boolean parameter against a text column is compared as its string form.
        if (kind == TColumnKind::Text)
            return Utf8(param.AsString());
        if (kind == TColumnKind::Integer || kind == TColumnKind::Real || kind == TColumnKind::Boolean ||
            kind == TColumnKind::Unknown)
            return TSqliteValue::OfInteger(param.AsBoolean() ? 1 : 0);
        break;
    default:
        // Numbers and date-times.
        if (kind == TColumnKind::Text)
            return Utf8(param.AsString());
        // A number parameter against a date or time column is read as a date-time and then
        // converted as the column holds it.
        if (kind == TColumnKind::Date || kind == TColumnKind::Time || kind == TColumnKind::DateTime)
            return DateTimeValue(param.AsDateTime(), kind);
        if (kind == TColumnKind::Blob)
            break;
        // Only ftInteger binds as an integer; every other number or date-time type binds as a
        // real.
        if (param.DataType() == TFieldType::ftInteger)
            return TSqliteValue::OfInteger(param.AsInteger());
        return TSqliteValue::OfReal(param.AsFloat());
    }
    NotAValue(param.AsString(), columnType, columnName);
}

QByteArray LikeToGlob(const QString& pattern) {
    QString glob;
    for (const QChar c : pattern) {
        switch (c.unicode()) {
        case '%':
            glob += QLatin1Char('*');
            break;
        case '_':
            glob += QLatin1Char('?');
            break;
        case '*':
        case '?':
        case '[':
            // GLOB's own wildcards are put in brackets so they match only themselves. For example,
            // "5*_%" becomes "5[*]?*".
            glob += QLatin1Char('[') + c + QLatin1Char(']');
            break;
        default:
            glob += c;
        }
    }
    return glob.toUtf8();
}
