/*
 * Defines the byte tables' stored classes, the order of their bytes and a lookup by value.
 */
#include "foundation/storage/ByteTable.h"

DEFINE_STORED_CLASS(TByteTable, TDataTable)
DEFINE_STORED_CLASS(TSortedByteTable, TByteTable)

int TByteTable::Compare(const void* item1, const void* item2) const {
    // Both bytes promote to int, so results stay within -255..255: 3 against 200 gives -197.
    return *static_cast<const uint8_t*>(item1) - *static_cast<const uint8_t*>(item2);
}

int32_t TByteTable::IndexOfByte(uint8_t value) {
    if (Sorted()) {
        int32_t index;
        return Find(&value, index) ? index : -1;
    }
    return IndexOfFirstThat([value](void* item) { return *static_cast<uint8_t*>(item) == value; });
}
