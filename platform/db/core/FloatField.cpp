/*
 * Stores a double and converts between it and text, integers and currency. Every write goes
 * through SetAsFloat, which refuses NaN and infinities before anything is stored. Text is parsed
 * by TextToFloat and shown by FloatToText at FPrecision significant digits, and a blank text
 * clears the field instead of being parsed.
 */
#include "platform/db/core/FloatField.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/FieldText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <cmath>
#include <limits>

TFloatField::TFloatField() : TFloatField(TFieldType::ftFloat) {}

TFloatField::TFloatField(TFieldType dataType) : TField(dataType, 0, 10, Qt::AlignRight) {}

QString TFloatField::ValueText(const TFieldValue& value) const {
    return value.IsNull() ? QString() : FloatToText(value.AsFloat(), FPrecision);
}

void TFloatField::SetAsString(const QString& value) {
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    SetAsFloat(TextToFloat(value));
}

int32_t TFloatField::AsInteger() const {
    // Rounded first, so 2.5 gives 3 and -2.5 gives -3, then checked against the int32 bounds
    // before the cast.
    const double value = RoundHalfAway(AsFloat());
    CheckRange(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}

void TFloatField::SetAsInteger(int32_t value) {
    SetAsFloat(value);
}

double TFloatField::AsFloat() const {
    return Data().AsFloat();
}

void TFloatField::SetAsFloat(double value) {
    // Raised before SetData, so a value that is not finite never reaches the record.
    if (!std::isfinite(value)) {
        throw EConvertError(Format(SInvalidFloat, {QString::number(value)}));
    }
    SetData(TFieldValue::Float(value));
}

QVariant TFloatField::Value() const {
    const TFieldValue value = Data();
    return value.IsNull() ? QVariant() : QVariant(value.AsFloat());
}
