#pragma once

#include "platform/db/core/Field.h"

// A 32-bit whole number, checked against MinValue..MaxValue when written. A
// value read from a foreign file beyond the range is kept as read and only
// refused when written back.
class TIntegerField : public TField {
public:
    TIntegerField();

    int64_t MinValue() const { return FMinValue; }
    int64_t MaxValue() const { return FMaxValue; }
    void SetMinValue(int64_t value) { FMinValue = value; }
    void SetMaxValue(int64_t value) { FMaxValue = value; }

    QString ValueText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    int32_t AsInteger() const override;
    void SetAsInteger(int32_t value) override;
    double AsFloat() const override;
    // Rounded half away from zero, then checked.
    void SetAsFloat(double value) override;
    QVariant Value() const override;

protected:
    TIntegerField(TFieldType dataType, int displayWidth, int64_t minValue, int64_t maxValue);

private:
    // Checks the range and writes.
    void SetWholeNumber(double value);

    int64_t FMinValue;
    int64_t FMaxValue;
};
