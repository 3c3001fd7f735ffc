#pragma once

#include "platform/db/core/Field.h"

// True or False; its texts are "True" and "False". SetAsString also takes T, F,
// Y, N, Yes, No, 1 and 0 in any case.
class TBooleanField : public TField {
public:
    TBooleanField();

    QString ValueText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    bool AsBoolean() const override;
    void SetAsBoolean(bool value) override;
    QVariant Value() const override;
};
