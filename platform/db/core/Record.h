#pragma once

#include "platform/db/core/RecordValues.h"

#include <cstdint>

// One record of a table: a value per field of the table's structure.
struct TRecord {
    // Given by the data set; bookmarks refer to it. 0 = not given yet.
    uint64_t Serial = 0;
    // Given by the driver: where the record lives in the file.
    uint64_t Place = 0;
    // One per field of the structure, in structure order; a table's records may
    // keep them undecoded until they are read (RecordValues.h).
    TRecordValues Values;
};
