#pragma once

#include "platform/db/core/BytesField.h"

// Up to Size raw bytes, kept at their own length.
class TVarBytesField : public TBytesField {
public:
    explicit TVarBytesField(int size = 16);

protected:
    QByteArray Fitted(const QByteArray& bytes) const override;
};
