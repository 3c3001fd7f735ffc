#pragma once

#include "platform/db/core/IntegerField.h"

// An unsigned 16-bit whole number: 0 to 65535.
class TWordField : public TIntegerField {
public:
    TWordField();
};
