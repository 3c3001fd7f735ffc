#include "foundation/storage/DataTable.h"

#include "foundation/storage/Storage.h"

#include <cstring>

DEFINE_STORED_CLASS(TDataTable, TBaseTable)

void TDataTable::AssignTo(TStored& dest) const {
    TBaseTable::AssignTo(dest);
    auto* target = dynamic_cast<TDataTable*>(&dest);
    if (!target || target->SlotSize() != SlotSize() || Count() == 0)
        return;
    std::memcpy(target->ItemPtr(0), ItemPtr(0), size_t(Count()) * SlotSize());
    target->RestoreFreeLinks();
}

void TDataTable::Load(TStorage& storage) {
    TBaseTable::Load(storage);
    const int64_t bytes = int64_t(Count()) * Stride();
    if (bytes > 0)
        storage.Read(ItemPtr(0), bytes);
    if (storage.GetClassVersion(QStringLiteral("TDataTable")) == 0) {
        // The first record kept the whole slot array, rounded up to Delta slots.
        const int64_t slots = (int64_t(Count()) + Delta() - 1) / Delta() * Delta();
        const int64_t rest = slots * Stride() - bytes;
        storage.CheckAvailable(rest);
        storage.Seek(storage.LogicalPosition() + rest, TSeekOrigin::soBeginning);
    }
    // The slots' bytes came from the file; the free list comes from the checked record.
    RestoreFreeLinks();
}

void TDataTable::Store(TStorage& storage) const {
    TBaseTable::Store(storage);
    storage.SetClassVersion(QStringLiteral("TDataTable"), 1);
    if (Count() > 0)
        storage.Write(ItemPtr(0), int64_t(Count()) * Stride());
}
