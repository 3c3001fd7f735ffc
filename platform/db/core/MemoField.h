#pragma once

#include "platform/db/core/BlobField.h"

// A text of any length, Windows-1252 in the table. AsString is the text.
class TMemoField : public TBlobField {
public:
    TMemoField();

    QVariant Value() const override;
};
