#pragma once

#include "foundation/storage/PointerTable.h"

#include <functional>
#include <memory>

// A table of stored objects, of one item class or (without one) of any class.
// An owning table (the default) frees an object when its slot is deleted,
// replaced or cleared.
//
// Objects go into an owning table as std::unique_ptr (Add, Insert, PutObject,
// Replace) and come out of it by Extract: the table owns an object only once it
// holds it, so when putting it in fails (an index out of bounds, the table at
// MaxSize, a duplicate in a unique table, ...) the object is freed. The members
// that take a raw pointer are for tables that do not own their objects.
class TObjectTable : public TPointerTable {
    STORED_CLASS(TObjectTable)
public:
    using TObjectRoutine = std::function<bool(TStored* item)>;

    explicit TObjectTable(const TStoredClass* itemClass);
    ~TObjectTable() override;

    // The object at index; null for a static table's free slot.
    TStored* GetItem(int32_t index) const { return static_cast<TStored*>(GetPointer(index)); }

    // The owning face; each raises ETableNotOwner on a table that does not own its
    // objects.
    int32_t Add(std::unique_ptr<TStored> obj) { return Insert(Count(), std::move(obj)); }
    int32_t Insert(int32_t index, std::unique_ptr<TStored> obj);
    // Puts obj into slot index, growing the table when index is beyond its end.
    void PutObject(int32_t index, std::unique_ptr<TStored> obj);
    // Frees the object at index and puts obj in its place.
    void Replace(int32_t index, std::unique_ptr<TStored> obj);

    // The raw face: the table holds obj as it is (an owning table owns it from
    // then on); when putting it in fails, obj stays the caller's.
    int32_t Add(TStored* obj) { return TBaseTable::Add(&obj); }
    int32_t Insert(int32_t index, TStored* obj) { return TBaseTable::Insert(index, &obj); }
    void PutObject(int32_t index, TStored* obj) { Put(index, &obj); }
    using TBaseTable::Insert;
    using TBaseTable::Replace;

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
    void ItemStored(int32_t index) override;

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
    // An object came into the table (added, put, replaced in, read from a file) or
    // is leaving it (deleted, replaced, extracted, cleared; called before an owning
    // table frees it). Tables that link their objects back to themselves keep the
    // links here. Not called while the table itself is being destroyed.
    virtual void ObjectEntered(TStored& obj) {}
    virtual void ObjectLeaving(TStored& obj) {}
    int64_t MinimumItemBytes(int64_t count, int64_t live, int stride) const override { return live; }

private:
    void FillFromFile(TStorage& storage);
    // Raises ETableNotOwner unless the table owns its objects.
    void CheckOwnsObjects() const;
    // Runs put with the address of obj's pointer; the table owns obj once put
    // returns, and obj is freed when put fails.
    void TakeOver(std::unique_ptr<TStored> obj, const std::function<void(const void* item)>& put);

    const TStoredClass* FItemClass = nullptr;
    bool FOwnsObjects = false;
};

// An object table whose items are T: objects go in and come out as T, and a file
// can fill it with nothing else.
template <class T, class Base = TObjectTable>
class TObjectTableOf : public Base {
public:
    using Base::Base;
    T* GetItem(int32_t index) const { return static_cast<T*>(Base::GetItem(index)); }

    int32_t Add(std::unique_ptr<T> obj) { return Base::Add(std::unique_ptr<TStored>(std::move(obj))); }
    int32_t Insert(int32_t index, std::unique_ptr<T> obj) {
        return Base::Insert(index, std::unique_ptr<TStored>(std::move(obj)));
    }
    void PutObject(int32_t index, std::unique_ptr<T> obj) {
        Base::PutObject(index, std::unique_ptr<TStored>(std::move(obj)));
    }
    void Replace(int32_t index, std::unique_ptr<T> obj) {
        Base::Replace(index, std::unique_ptr<TStored>(std::move(obj)));
    }
    std::unique_ptr<T> Extract(int32_t index) {
        return std::unique_ptr<T>(static_cast<T*>(Base::Extract(index).release()));
    }

    // The raw face, as the base's.
    int32_t Add(T* obj) { return Base::Add(static_cast<TStored*>(obj)); }
    int32_t Insert(int32_t index, T* obj) { return Base::Insert(index, static_cast<TStored*>(obj)); }
    void PutObject(int32_t index, T* obj) { Base::PutObject(index, static_cast<TStored*>(obj)); }

protected:
    bool IsItemAcceptable(const TStored& obj) const override {
        return IsKindOf<T>(obj) && Base::IsItemAcceptable(obj);
    }
};
