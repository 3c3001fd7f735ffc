#pragma once

#include "platform/db/core/IntegerField.h"

// A 16-bit whole number: -32768 to 32767.
class TSmallintField : public TIntegerField {
public:
    TSmallintField();
};
