#pragma once

#include "foundation/storage/BaseTable.h"

#include <cstring>

// A table of pointers. Its items count 4 bytes in files, as they always have,
// whatever a pointer takes in memory.
class TPointerTable : public TBaseTable {
public:
    // The pointer at index; a static table's free slot holds none (its bytes are
    // the free list's link).
    void* GetPointer(int32_t index) const {
        const void* slot = ItemPtr(index);
        if (IsDeleted(index))
            return nullptr;
        void* p;
        std::memcpy(&p, slot, sizeof p);
        return p;
    }

protected:
    TPointerTable() : TBaseTable(FileItemSize) { SetPointerItems(); }
    explicit TPointerTable(EmptyInstance empty) : TBaseTable(empty) { SetPointerItems(); }

    int FixedItemSize() const override { return FileItemSize; }

private:
    static constexpr int FileItemSize = 4;
};
