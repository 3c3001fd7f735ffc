#pragma once

#include "foundation/storage/PointerTable.h"

#include <functional>
#include <memory>

// A table of stored objects, of one item class or (without one) of any class.
// An owning table (the default) frees an object when its slot is deleted,
// replaced or cleared.
class TObjectTable : public TPointerTable {
    STORED_CLASS(TObjectTable)
public:
    using TObjectRoutine = std::function<bool(TStored* item)>;

    explicit TObjectTable(const TStoredClass* itemClass);
    ~TObjectTable() override;

    TStored* GetItem(int32_t index) const { return static_cast<TStored*>(GetPointer(index)); }
    // Puts obj into slot index, growing the table when index is beyond its end.
    void PutObject(int32_t index, TStored* obj) { Put(index, &obj); }
    // Adds obj; an owning table owns it from then on.
    int32_t Add(TStored* obj) { return TBaseTable::Add(&obj); }
    // Adds obj to an owning table, which owns it only once it holds it: when adding
    // fails, obj is freed as it would have been without the table.
    int32_t Add(std::unique_ptr<TStored> obj);
    int32_t Insert(int32_t index, TStored* obj) { return TBaseTable::Insert(index, &obj); }
    using TBaseTable::Insert;
    int32_t IndexOf(const TStored* obj) const { return TBaseTable::IndexOf(&obj); }
    using TBaseTable::IndexOf;
    void Remove(const TStored* obj) { TBaseTable::Remove(&obj); }
    // Deletes the slot without freeing its object. What the table owned passes to
    // the caller; a table that does not own its objects returns null.
    std::unique_ptr<TStored> Extract(int32_t index);
    // Sorted tables search by Compare; others look for the same object.
    bool Find(const TStored* obj, int32_t& index) const;
    // Moves the object at index to where its sort key now puts it and returns its
    // new index (-1 for a table that is not sorted).
    int32_t Resort(int32_t index);

    const TStoredClass* ItemClass() const { return FItemClass; }
    void SetItemClass(const TStoredClass* itemClass) { FItemClass = itemClass; }
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool value) { FOwnsObjects = value; }

    int32_t ForEachObject(const TObjectRoutine& action) {
        return ForEach([&](void* slot) { return action(ObjectIn(slot)); });
    }
    TStored* FirstThatObject(const TObjectRoutine& test) {
        return static_cast<TStored*>(FirstThat([&](void* slot) { return test(ObjectIn(slot)); }));
    }
    TStored* LastThatObject(const TObjectRoutine& test) {
        return static_cast<TStored*>(LastThat([&](void* slot) { return test(ObjectIn(slot)); }));
    }
    // As the base, but returns the object of the slot where the walk stopped.
    void* Iterate(int32_t from, int32_t to, int32_t& hits, bool stopAtFirst,
                  const TItemRoutine& routine) override;
    void FreeItem(int32_t index) override;

    virtual std::unique_ptr<TStored> ReadItem(TStorage& storage);
    virtual void WriteItem(TStorage& storage, const TStored* obj) const;

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

    // The object held in a slot.
    static TStored* ObjectIn(const void* slot) {
        TStored* obj;
        std::memcpy(&obj, slot, sizeof obj);
        return obj;
    }

protected:
    // Whether an object read from a file may be an item of this table; tables whose
    // items must be of one class refuse others, so a damaged file cannot put an
    // object where code expects another class.
    virtual bool IsItemAcceptable(const TStored& obj) const { return true; }
    int64_t MinimumItemBytes(int64_t count, int64_t live, int stride) const override { return live; }

private:
    void FillFromFile(TStorage& storage);

    const TStoredClass* FItemClass = nullptr;
    bool FOwnsObjects = false;
};

// An object table whose items are T: GetItem gives T, and a file can fill it with
// nothing else.
template <class T, class Base = TObjectTable>
class TObjectTableOf : public Base {
public:
    using Base::Base;
    T* GetItem(int32_t index) const { return static_cast<T*>(Base::GetItem(index)); }

protected:
    bool IsItemAcceptable(const TStored& obj) const override {
        return dynamic_cast<const T*>(&obj) != nullptr && Base::IsItemAcceptable(obj);
    }
};
