/*
 * An integer field of type ftAutoInc accepting the full signed 32-bit range.
 */
#include "platform/db/core/AutoIncField.h"

#include <limits>

TAutoIncField::TAutoIncField()
    : TIntegerField(TFieldType::ftAutoInc, 11, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max()) {}
