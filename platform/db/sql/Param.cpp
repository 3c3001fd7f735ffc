/*
 * Holds one parameter as a field type tag plus a QVariant and converts it on read. Each setter
 * goes through Set, which records type and value together. Each getter switches on that type to
 * choose a conversion, and ftUnknown answers an empty or zero result. SetValue hands a variant to
 * AssignVariant with this parameter as its target.
 */
#include "platform/db/sql/Param.h"

#include "platform/db/core/AssignVariant.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/FieldText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <limits>

#include <QDateTime>

// Clearing means setting ftUnknown with an invalid QVariant; IsNull tests the type alone.
void TParam::Clear() {
    Set(TFieldType::ftUnknown, QVariant());
}

// Type and value always change together here, so DataType always describes what FValue holds.
void TParam::Set(TFieldType type, QVariant value) {
    FDataType = type;
    FValue = std::move(value);
}

QString TParam::AsString() const {
    switch (FDataType) {
    case TFieldType::ftUnknown:
        return QString();
    case TFieldType::ftFloat:
        // Floats use the library's FloatToText rather than QVariant's own text conversion.
        return FloatToText(FValue.toDouble());
    case TFieldType::ftBoolean:
        return FValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftDateTime:
        return DateTimeToStr(FValue.toDouble());
    default:
        return FValue.toString();
    }
}

void TParam::SetAsString(const QString& value) {
    Set(TFieldType::ftString, value);
}

int32_t TParam::AsInteger() const {
    switch (FDataType) {
    case TFieldType::ftUnknown:
        return 0;
    case TFieldType::ftString: {
        // The text is read as 64 bits first so that out-of-range values raise instead of wrapping:
        // "3000000000" raises EConvertError naming the text.
        const int64_t number = TextToInteger(FValue.toString());
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            throw EConvertError(Format(SInvalidInteger, {FValue.toString()}));
        return static_cast<int32_t>(number);
    }
    case TFieldType::ftFloat:
    case TFieldType::ftDateTime:
        // Floats and date-times pass through RoundHalfAway before the cast, so the cast alone does
        // not cut off the fraction.
        return static_cast<int32_t>(RoundHalfAway(FValue.toDouble()));
    default:
        // Integers and Booleans use QVariant's own conversion.
        return FValue.toInt();
    }
}

void TParam::SetAsInteger(int32_t value) {
    Set(TFieldType::ftInteger, value);
}

double TParam::AsFloat() const {
    switch (FDataType) {
    case TFieldType::ftUnknown:
        return 0.0;
    case TFieldType::ftString:
        return TextToFloat(FValue.toString());
    default:
        return FValue.toDouble();
    }
}

void TParam::SetAsFloat(double value) {
    Set(TFieldType::ftFloat, value);
}

bool TParam::AsBoolean() const {
    bool value = false;
    // A string that TryTextToBoolean accepts returns its value. One it rejects falls through and,
    // being ftString, answers false rather than raising.
    if (FDataType == TFieldType::ftString && TryTextToBoolean(FValue.toString(), value))
        return value;
    // Any other stored type is true when it is nonzero as a double, so an integer 2 gives true.
    return FDataType != TFieldType::ftUnknown && FDataType != TFieldType::ftString && FValue.toDouble() != 0;
}

void TParam::SetAsBoolean(bool value) {
    Set(TFieldType::ftBoolean, value);
}

TDateTime TParam::AsDateTime() const {
    switch (FDataType) {
    case TFieldType::ftUnknown:
        return 0.0;
    case TFieldType::ftString:
        return StrToDateTime(FValue.toString());
    default:
        return FValue.toDouble();
    }
}

void TParam::SetAsDateTime(TDateTime value) {
    Set(TFieldType::ftDateTime, value);
}

void TParam::SetValue(const QVariant& value) {
    AssignVariant(*this, value);
}
