/*
 * Declares a table of plain values whose items are copied and filed byte for byte.
 */
#pragma once

#include "foundation/storage/BaseTable.h"

// A table of plain values copied byte for byte.
class TDataTable : public TBaseTable {
    STORED_CLASS(TDataTable)
public:
    explicit TDataTable(int itemSize) : TBaseTable(itemSize) {}

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

protected:
    // Every slot counts, deleted or not: 10 slots at stride 4 need 40 bytes.
    int64_t MinimumItemBytes(int64_t count, int64_t live, int stride) const override {
        return count * stride;
    }
};
