#pragma once

#include "platform/db/core/BlobField.h"

// A text of any length, in its table's code page in the file. AsString is the
// text.
class TMemoField : public TBlobField {
public:
    TMemoField();

    QVariant Value() const override;
};
