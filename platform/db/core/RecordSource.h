#pragma once

#include "platform/db/core/FieldValue.h"

#include <cstddef>

// Records kept as a table file holds them, whose values are decoded one field at
// a time when they are asked for: a table of many records thus costs no value,
// and no allocation, per record until a field of it is read. A source is never
// changed once made; the records it holds were checked when it was made, so
// that decoding one of its fields always succeeds.
class TRecordSource {
public:
    virtual ~TRecordSource() = default;

    virtual std::size_t FieldCount() const = 0;
    // The value of a field (0-based, below FieldCount) of a record, as the
    // source numbers its records.
    virtual TFieldValue Value(std::size_t record, std::size_t field) const = 0;
};
