#pragma once

#include "foundation/storage/DataTable.h"

// A table of points of two signed 16-bit coordinates, X in the low half. Points
// order by Y, then by X taken as unsigned: the order of the items read as signed
// 32-bit values.
class TSmallPointTable : public TDataTable {
    STORED_CLASS(TSmallPointTable)
public:
    TSmallPointTable() : TDataTable(4) {}
    int Compare(const void* item1, const void* item2) const override;

protected:
    int FixedItemSize() const override { return 4; }
};

class TSortedSmallPointTable : public TSmallPointTable {
    STORED_CLASS(TSortedSmallPointTable)
public:
    TSortedSmallPointTable() { SetSorted(true); }
};
