/*
 * Stores a whole number as a 64-bit value bounded by FMinValue..FMaxValue, which subclasses narrow
 * through the protected constructor. All writes meet in SetWholeNumber, which checks the range in
 * double and then stores. Text is parsed by TextToInteger, floats are rounded half away from zero,
 * and a blank text clears the field.
 */
#include "platform/db/core/IntegerField.h"

#include "platform/db/core/FieldText.h"

#include <limits>

TIntegerField::TIntegerField()
    : TIntegerField(TFieldType::ftInteger, 11, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max()) {}

TIntegerField::TIntegerField(TFieldType dataType, int displayWidth, int64_t minValue, int64_t maxValue)
    : TField(dataType, 0, displayWidth, Qt::AlignRight), FMinValue(minValue), FMaxValue(maxValue) {}

QString TIntegerField::ValueText(const TFieldValue& value) const {
    return value.IsNull() ? QString() : QString::number(value.AsInteger());
}

void TIntegerField::SetAsString(const QString& value) {
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    SetWholeNumber(static_cast<double>(TextToInteger(value)));
}

int32_t TIntegerField::AsInteger() const {
    return static_cast<int32_t>(Data().AsInteger());
}

void TIntegerField::SetAsInteger(int32_t value) {
    SetWholeNumber(value);
}

double TIntegerField::AsFloat() const {
    return static_cast<double>(Data().AsInteger());
}

void TIntegerField::SetAsFloat(double value) {
    // Rounded before the check, so 32767.4 fits a smallint as 32767, while 32767.5 becomes 32768
    // and is refused.
    SetWholeNumber(RoundHalfAway(value));
}

QVariant TIntegerField::Value() const {
    const TFieldValue value = Data();
    // Widened to qlonglong, so the QVariant carries the stored 64-bit value.
    return value.IsNull() ? QVariant() : QVariant(static_cast<qlonglong>(value.AsInteger()));
}

void TIntegerField::SetWholeNumber(double value) {
    // Compared as doubles, so one check serves the integer path and the float path; the 32-bit
    // bounds are exact in a double.
    CheckRange(value, static_cast<double>(FMinValue), static_cast<double>(FMaxValue));
    SetData(TFieldValue::Integer(static_cast<int64_t>(value)));
}
