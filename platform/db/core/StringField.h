#pragma once

#include "platform/db/core/Field.h"

// A text of at most Size bytes in its table's code page. A written text is cut
// to Size bytes of that page, whole characters, and a character the page lacks
// becomes "?" (TDataSet::TextCodePage); an empty text makes the field NULL.
class TStringField : public TField {
public:
    explicit TStringField(int size = 20);

    QString ValueText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    int32_t AsInteger() const override;
    void SetAsInteger(int32_t value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    // True when the text begins with T or Y, any case.
    bool AsBoolean() const override;
    // "T" or "F".
    void SetAsBoolean(bool value) override;
    TDateTime AsDateTime() const override;
    void SetAsDateTime(TDateTime value) override;
    QVariant Value() const override;
};
