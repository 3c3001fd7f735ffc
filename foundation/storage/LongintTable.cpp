/*
 * Defines the 32-bit tables' stored classes and orders their items by signed value.
 */
#include "foundation/storage/LongintTable.h"

#include <cstring>

DEFINE_STORED_CLASS(TLongintTable, TDataTable)
DEFINE_STORED_CLASS(TSortedLongintTable, TLongintTable)

int CompareLongints(const void* item1, const void* item2) {
    int32_t a, b;
    std::memcpy(&a, item1, sizeof a);
    std::memcpy(&b, item2, sizeof b);
    // Comparing avoids a - b, which overflows for -2147483648 against 1.
    return (a > b) - (a < b);
}

int TLongintTable::Compare(const void* item1, const void* item2) const {
    return CompareLongints(item1, item2);
}
