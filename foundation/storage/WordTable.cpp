/*
 * Registers the word table classes with storage and orders their 16-bit items by numeric value.
 */
#include "foundation/storage/WordTable.h"

#include <cstring>

DEFINE_STORED_CLASS(TWordTable, TDataTable)
DEFINE_STORED_CLASS(TSortedWordTable, TWordTable)

int TWordTable::Compare(const void* item1, const void* item2) const {
    uint16_t a, b;
    std::memcpy(&a, item1, sizeof a);
    std::memcpy(&b, item2, sizeof b);
    // Widening to int keeps the difference within -65535..65535, so 1 - 65535 gives -65534 with no
    // overflow.
    return int(a) - int(b);
}
