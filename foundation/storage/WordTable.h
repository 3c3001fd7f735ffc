/*
 * Declares tables of unsigned 16-bit items, two bytes each, either plain or kept sorted by numeric
 * value.
 */
#pragma once

#include "foundation/storage/DataTable.h"

// A table of unsigned 16-bit values.
class TWordTable : public TDataTable {
    STORED_CLASS(TWordTable)
public:
    TWordTable() : TDataTable(2) {}
    int Compare(const void* item1, const void* item2) const override;

protected:
    int FixedItemSize() const override { return 2; }
};

class TSortedWordTable : public TWordTable {
    STORED_CLASS(TSortedWordTable)
public:
    TSortedWordTable() { SetSorted(true); }
};
