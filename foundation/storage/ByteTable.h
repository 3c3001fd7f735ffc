#pragma once

#include "foundation/storage/DataTable.h"

// A table of unsigned bytes.
class TByteTable : public TDataTable {
    STORED_CLASS(TByteTable)
public:
    TByteTable() : TDataTable(1) {}

    int32_t Add(uint8_t value) { return TBaseTable::Add(&value); }
    uint8_t GetItem(int32_t index) const { return *static_cast<const uint8_t*>(ItemPtr(index)); }
    // The index of the value, -1 when the table does not hold it.
    int32_t IndexOfByte(uint8_t value);
    int Compare(const void* item1, const void* item2) const override;

protected:
    int FixedItemSize() const override { return 1; }
};

class TSortedByteTable : public TByteTable {
    STORED_CLASS(TSortedByteTable)
public:
    TSortedByteTable() { SetSorted(true); }
};
