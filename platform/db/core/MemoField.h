#pragma once

#include "platform/db/core/BlobField.h"

// A text of any length, Windows-1252 in the table. AsString is the text.
class TMemoField : public TBlobField {
public:
    TMemoField();

    QString ValueText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    QVariant Value() const override;
};
