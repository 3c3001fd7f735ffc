#pragma once

#include "platform/db/core/FloatField.h"

// An amount of money, kept as a floating-point number; shown in the locale's
// currency format.
class TCurrencyField : public TFloatField {
public:
    TCurrencyField();

    QString ValueDisplayText(const TFieldValue& value) const override;
};
