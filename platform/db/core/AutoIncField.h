#pragma once

#include "platform/db/core/IntegerField.h"

// A whole number the table gives each new record.
class TAutoIncField : public TIntegerField {
public:
    TAutoIncField();
};
