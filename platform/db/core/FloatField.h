#pragma once

#include "platform/db/core/Field.h"

// A floating-point number. Its text has up to 15 significant digits; a value that
// is not finite is refused.
class TFloatField : public TField {
public:
    TFloatField();

    // Significant digits of the text (15).
    int Precision() const { return FPrecision; }
    void SetPrecision(int precision) { FPrecision = precision; }

    QString ValueText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    // Rounded half away from zero.
    int32_t AsInteger() const override;
    void SetAsInteger(int32_t value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    double AsCurrency() const override { return AsFloat(); }
    void SetAsCurrency(double value) override { SetAsFloat(value); }
    QVariant Value() const override;

protected:
    explicit TFloatField(TFieldType dataType);

private:
    int FPrecision = 15;
};
