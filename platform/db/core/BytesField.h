#pragma once

#include "platform/db/core/Field.h"

#include <QByteArray>

// Size raw bytes: a shorter value is filled up with zero bytes, a longer one cut.
// AsString shows the bytes as Windows-1252 characters.
class TBytesField : public TField {
public:
    explicit TBytesField(int size = 16);

    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& bytes);

    QString ValueText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    QVariant Value() const override;
    void SetValue(const QVariant& value) override;

protected:
    TBytesField(TFieldType dataType, int size);
    // What is stored of the bytes written.
    virtual QByteArray Fitted(const QByteArray& bytes) const;
};
