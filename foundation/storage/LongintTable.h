#pragma once

#include "foundation/storage/DataTable.h"

// The order of two signed 32-bit values at the given addresses: -1, 0 or 1.
int CompareLongints(const void* item1, const void* item2);

// A table of signed 32-bit values.
class TLongintTable : public TDataTable {
    STORED_CLASS(TLongintTable)
public:
    TLongintTable() : TDataTable(4) {}
    int Compare(const void* item1, const void* item2) const override;

protected:
    int FixedItemSize() const override { return 4; }
};

class TSortedLongintTable : public TLongintTable {
    STORED_CLASS(TSortedLongintTable)
public:
    TSortedLongintTable() { SetSorted(true); }
};
