#pragma once

#include "foundation/storage/BaseTable.h"

#include <cstring>

// A table of pointers. Its items count 4 bytes in files, as they always have,
// whatever a pointer takes in memory.
class TPointerTable : public TBaseTable {
public:
    void* GetPointer(int32_t index) const {
        void* p;
        std::memcpy(&p, ItemPtr(index), sizeof p);
        return p;
    }

protected:
    TPointerTable() : TBaseTable(FileItemSize) { SetPointerItems(); }
    explicit TPointerTable(EmptyInstance empty) : TBaseTable(empty) { SetPointerItems(); }

    int FixedItemSize() const override { return FileItemSize; }

private:
    static constexpr int FileItemSize = 4;
};
