#pragma once

#include "platform/db/core/Field.h"

// An exact decimal number of up to 32 digits, Size of them after the point. A
// written value is rounded half away from zero to Size decimals.
class TBCDField : public TField {
public:
    explicit TBCDField(int size = 4);

    QString ValueText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    int32_t AsInteger() const override;
    void SetAsInteger(int32_t value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    double AsCurrency() const override { return AsFloat(); }
    void SetAsCurrency(double value) override { SetAsFloat(value); }
    QVariant Value() const override;
};
