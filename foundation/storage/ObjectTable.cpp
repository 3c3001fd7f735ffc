/*
 * Holds pointers to stored objects, optionally owning them, and reads and writes them through
 * TStorage. Owning inserts go through TakeOver, which lets go of the unique_ptr only once the base
 * table holds the pointer. FreeItem and ItemStored bracket each object's stay with ObjectLeaving
 * and ObjectEntered. Extract and Resort switch ownership off around Delete so that the object
 * outlives its slot.
 */
#include "foundation/storage/ObjectTable.h"

#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/TableExceptions.h"

DEFINE_STORED_CLASS(TObjectTable, TPointerTable)

TObjectTable::TObjectTable(const TStoredClass* itemClass) : FItemClass(itemClass), FOwnsObjects(true) {}

TObjectTable::~TObjectTable() {
    Clear();
}

void TObjectTable::CheckOwnsObjects() const {
    // A table that does not own its objects would hold obj after it was freed.
    if (!FOwnsObjects)
        throw ETableNotOwner(QString::fromUtf8(STableNotOwner));
}

void TObjectTable::TakeOver(std::unique_ptr<TStored> obj, const std::function<void(const void* item)>& put) {
    CheckOwnsObjects();
    TStored* item = obj.get();
    // put gets the address of a local pointer, so the base copies that pointer's bytes into the
    // slot; if put throws, obj still frees the object.
    put(&item);
    obj.release();
}

int32_t TObjectTable::Insert(int32_t index, std::unique_ptr<TStored> obj) {
    int32_t inserted = -1;
    TakeOver(std::move(obj), [&](const void* item) { inserted = TBaseTable::Insert(index, item); });
    return inserted;
}

void TObjectTable::PutObject(int32_t index, std::unique_ptr<TStored> obj) {
    TakeOver(std::move(obj), [&](const void* item) { Put(index, item); });
}

void TObjectTable::Replace(int32_t index, std::unique_ptr<TStored> obj) {
    TakeOver(std::move(obj), [&](const void* item) { TBaseTable::Replace(index, item); });
}

void TObjectTable::FreeItem(int32_t index) {
    if (TStored* obj = GetItem(index))
        ObjectLeaving(*obj);
    // On an owning table the temporary unique_ptr frees the object at the end of this block;
    // otherwise the object is left alone.
    if (FOwnsObjects) {
        // The slot owned the object; ownership ends with it.
        std::unique_ptr<TStored> owned(GetItem(index));
    }
}

void TObjectTable::ItemStored(int32_t index) {
    if (TStored* obj = GetItem(index))
        ObjectEntered(*obj);
}

std::unique_ptr<TStored> TObjectTable::Extract(int32_t index) {
    CheckIndex(index);
    std::unique_ptr<TStored> owned(FOwnsObjects ? GetItem(index) : nullptr);
    const bool owns = FOwnsObjects;
    // With ownership off, Delete's FreeItem calls ObjectLeaving but frees nothing, so owned stays
    // the sole owner.
    FOwnsObjects = false;
    try {
        Delete(index);
    } catch (...) {
        FOwnsObjects = owns;
        // After a failed Delete the slot still holds the object, so the table keeps it.
        owned.release();
        throw;
    }
    FOwnsObjects = owns;
    return owned;
}

bool TObjectTable::Find(const TStored* obj, int32_t& index) const {
    if (Sorted())
        return TBaseTable::Find(&obj, index);
    // Unsorted tables match by identity and skip deleted slots; a miss sets index to -1.
    for (index = 0; index < Count(); ++index) {
        if (!IsDeleted(index) && GetItem(index) == obj)
            return true;
    }
    index = -1;
    return false;
}

int32_t TObjectTable::Resort(int32_t index) {
    if (!Sorted())
        return -1;
    CheckIndex(index);
    TStored* obj = GetItem(index);
    const bool owns = FOwnsObjects;
    // Ownership is off only for the Delete, so the object survives leaving its slot.
    FOwnsObjects = false;
    Delete(index);
    FOwnsObjects = owns;
    try {
        return TBaseTable::Add(&obj);
    } catch (...) {
        // Adding it again failed (a duplicate in a unique table): the object keeps
        // its place rather than being lost.
        PlaceAt(index, &obj);
        throw;
    }
}

void* TObjectTable::Iterate(int32_t from, int32_t to, int32_t& hits, bool stopAtFirst,
                            const TItemRoutine& routine) {
    void* slot = TBaseTable::Iterate(from, to, hits, stopAtFirst, routine);
    // The base returns the slot where the walk stopped; callers get the object held in it.
    return slot ? ObjectIn(slot) : nullptr;
}

std::unique_ptr<TStored> TObjectTable::ReadItem(TStorage& storage) {
    // Must mirror WriteItem: instances of the item class, or, in a mixed table, objects each
    // stored with its class.
    return FItemClass ? storage.ReadInstance(*FItemClass) : storage.ReadObject();
}

void TObjectTable::WriteItem(TStorage& storage, const TStored* obj) const {
    if (FItemClass)
        storage.WriteInstance(obj);
    else
        storage.WriteObject(obj);
}

void TObjectTable::AssignTo(TStored& dest) const {
    TBaseTable::AssignTo(dest);
    auto* target = dynamic_cast<TObjectTable*>(&dest);
    if (!target)
        return;
    target->FItemClass = FItemClass;
    // This is set before the Replace calls below, because the unique_ptr Replace raises on a table
    // that does not own its objects.
    target->FOwnsObjects = FOwnsObjects;
    // The copy is filled slot by slot in this table's order, so it is not sorted.
    target->SetSorted(false);
    for (int32_t i = 0; i < Count(); ++i) {
        if (IsDeleted(i))
            continue;
        const TStored* source = GetItem(i);
        if (!FOwnsObjects || !source) {
            // A non-owning source or a null item is shared: the target holds the same pointer.
            target->Replace(i, &source);
            continue;
        }
        std::unique_ptr<TStored> copy =
            FItemClass ? FItemClass->CreateEmpty() : source->StoredClass().CreateEmpty();
        copy->Assign(*source);
        target->Replace(i, std::move(copy));
    }
}

void TObjectTable::Load(TStorage& storage) {
    TBaseTable::Load(storage);
    FOwnsObjects = storage.ReadBoolean();
    FItemClass = storage.ReadClassName();
    // Objects read into a table that does not own them would have no owner.
    if (!FOwnsObjects && LiveCount() > 0)
        TStorage::RaiseInvalidFormat();
    // Objects come after the ownership flag and item class, because ReadItem and IsItemAcceptable
    // need them.
    FillFromFile(storage);
}

void TObjectTable::FillFromFile(TStorage& storage) {
    for (int32_t i = 0; i < Count(); ++i) {
        if (IsDeleted(i))
            continue;
        std::unique_ptr<TStored> obj = ReadItem(storage);
        // A refused object raises, and obj frees it on the way out.
        if (obj && !IsItemAcceptable(*obj))
            TStorage::RaiseInvalidFormat();
        TStored* item = obj.release();
        // The pointer goes straight into the slot, past the owning-face checks, so ObjectEntered
        // is called here.
        std::memcpy(SlotPtr(i), &item, sizeof item);
        if (item)
            ObjectEntered(*item);
    }
}

void TObjectTable::Store(TStorage& storage) const {
    TBaseTable::Store(storage);
    storage.SetClassVersion(QStringLiteral("TObjectTable"), 1);
    storage.WriteBoolean(FOwnsObjects);
    // Load reads these in this order: the flag, the class name (empty for none), then each live
    // item.
    storage.WriteShortString(FItemClass ? FItemClass->Name : QString());
    for (int32_t i = 0; i < Count(); ++i) {
        if (!IsDeleted(i))
            WriteItem(storage, GetItem(i));
    }
}
