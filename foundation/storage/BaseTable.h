#pragma once

#include "foundation/storage/Stored.h"

#include <cstdint>
#include <functional>
#include <vector>

// The index of the item at hand while a table iteration runs. Iterations save and
// restore it, so they nest; code that calls an iteration routine directly sets it
// first.
extern int32_t IterateIndex;

// A test or action routine of an iteration; it gets the item's slot.
using TItemRoutine = std::function<bool(void* item)>;

// A persistent dynamic array of fixed-size items with optional sorted, unique and
// static modes and a maximum size. Sorted and static exclude each other; unique
// implies sorted. A static table never moves its items: deleting leaves the slot
// in place, marked deleted and linked into an ascending free list, and inserting
// fills free slots first.
//
// Items are passed by address. An item is ItemSize bytes in files; in memory,
// pointer items take a pointer's size (see TPointerTable).
//
// Every member that takes an index checks it and raises EListError for one outside
// the table, before anything changes; an operation the table's mode refuses
// (Insert or Move on a static table, ...) raises its own error first.
//
// A class that overrides FreeItem must call Clear in its own destructor: by the
// time this destructor runs, its FreeItem is no longer reached.
class TBaseTable : public TStored {
public:
    ~TBaseTable() override;

    uint16_t Delta() const { return FDelta; }
    void SetDelta(int value);
    int32_t Count() const { return FCount; }
    void SetCount(int32_t count);
    int32_t LiveCount() const { return FLiveCount; }
    int32_t Stride() const { return FStride; }
    uint16_t ItemSize() const { return FItemSize; }
    void SetItemSize(int size);
    int32_t MaxSize() const { return FMaxSize; }
    void SetMaxSize(int32_t value) { FMaxSize = value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    bool Unique() const { return FUnique; }
    void SetUnique(bool value);
    bool Static() const { return FStatic; }
    void SetStatic(bool value);
    bool KeepCapacity() const { return FKeepCapacity; }
    void SetKeepCapacity(bool value) { FKeepCapacity = value; }
    // Set by every change of the items; owners clear it once they have saved.
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    // The first slot of a static table's free list, -1 when it is empty.
    int32_t FreeHead() const { return FFreeHead; }

    int32_t Add(const void* item) { return Insert(FCount, item); }
    // Inserts the item (a sorted table finds its place; a static table fills its
    // first free slot) and returns the index it got. Index may be Count (the end).
    virtual int32_t Insert(int32_t index, const void* item);
    void Delete(int32_t index) { DeleteRange(index, 1); }
    // Deletes count items from index on; the range must lie within the table.
    virtual void DeleteRange(int32_t index, int32_t count);
    // Deletes the item; an item the table does not hold is left alone.
    void Remove(const void* item);
    void Replace(int32_t index, const void* item);
    // Replace, growing the table with empty slots when index is beyond its end.
    void Put(int32_t index, const void* item);
    void Move(int32_t curIndex, int32_t newIndex);
    // The slot of the item at index (of a static table's free slot too).
    void* ItemPtr(int32_t index) const {
        CheckIndex(index);
        return SlotPtr(index);
    }
    bool IsEmpty() const { return FCount == 0; }
    // Beyond the end, or a static table's deleted slot.
    bool IsDeleted(int32_t index) const;
    virtual void Clear();

    // Sorted tables search by Compare (finding the first of equal items, or where
    // the item would go: -1 in an empty table); other tables compare the bytes of
    // the live items.
    bool Search(const void* item, int32_t& index) const;
    bool Find(const void* item, int32_t& index) const { return Search(item, index); }
    // Goes on from index, where Search or FindNext left it (-1 to Count).
    bool FindNext(const void* item, int32_t& index) const;
    // The index of an item with the same bytes as item, -1 when none.
    virtual int32_t IndexOf(const void* item) const;

    int32_t ForEach(const TItemRoutine& action);
    int32_t ForEachBackward(const TItemRoutine& action);
    void* FirstThat(const TItemRoutine& test);
    void* LastThat(const TItemRoutine& test);
    int32_t IndexOfFirstThat(const TItemRoutine& test);
    // Calls routine for the live slots from one index to the other (downward when
    // from > to), both within the table; with stopAtFirst, ends at the first slot
    // the routine accepts and returns it. A routine must not add or delete items of
    // the table it walks.
    virtual void* Iterate(int32_t from, int32_t to, int32_t& hits, bool stopAtFirst,
                          const TItemRoutine& routine);

    virtual void Sort();
    // Negative, zero or positive by the order of two items; the base finds all equal.
    virtual int Compare(const void* item1, const void* item2) const { return 0; }
    // Releases what the item owns before it is deleted or replaced.
    virtual void FreeItem(int32_t index) {}
    // The item at index has just been put into the table (inserted, placed in a
    // free slot, or put in place of another); FreeItem is its counterpart when
    // an item leaves. Moves and sorts within the table call neither.
    virtual void ItemStored(int32_t index) {}
    // Move without the mode checks.
    virtual void MoveRaw(int32_t from, int32_t to);

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

protected:
    explicit TBaseTable(int itemSize);
    explicit TBaseTable(EmptyInstance empty) : TStored(empty) {}

    // Raises EListError unless index is the index of a slot of the table.
    void CheckIndex(int64_t index) const { CheckBounds(index, 0, FCount - 1); }
    // Raises EListError unless first <= index <= last.
    static void CheckBounds(int64_t index, int64_t first, int64_t last) {
        if (index < first || index > last)
            RaiseIndexError(index);
    }
    [[noreturn]] static void RaiseIndexError(int64_t index);
    // The slot at index, unchecked: index may also be Count, the end of the slots.
    void* SlotPtr(int32_t index) const {
        return const_cast<uint8_t*>(FData.data()) + ptrdiff_t(index) * FSlotSize;
    }

    // Makes the items pointers in memory whatever ItemSize says (set by the pointer
    // tables' constructors, while the table is empty).
    void SetPointerItems();
    // The one item size a class's items can have (0: any); a file that gives
    // another size is damaged.
    virtual int FixedItemSize() const { return 0; }
    // The fewest bytes the derived record needs for count slots, live of them live.
    virtual int64_t MinimumItemBytes(int64_t count, int64_t live, int stride) const { return 0; }
    // Writes the free list's links into the deleted slots again, from the deleted
    // bits (after the slots' bytes were filled from outside).
    void RestoreFreeLinks();
    int32_t SlotSize() const { return FSlotSize; }
    // Puts the item at position, moving the later items up, whatever the mode.
    void PlaceAt(int32_t position, const void* item);
    // The bytes an item takes in memory.
    int MemoryItemSize() const;

private:
    void Relayout(int stride, int slotSize);
    void UpdateLayout();
    bool ScanFrom(const void* item, int32_t start, int32_t& index) const;
    void ResizeSlots(int32_t count);
    void ResizeCount(int32_t count);
    int64_t CapacityFor(int32_t count) const;
    void FillFreeSlot(const void* item);
    int32_t IterateSlots(int32_t from, int32_t to, int32_t& hits, bool stopAtFirst,
                         const TItemRoutine& routine);
    // Iterate over all slots, forward or backward; an empty table has none to walk.
    void* IterateAll(bool forward, bool stopAtFirst, const TItemRoutine& routine, int32_t& hits);
    void CopyItem(int32_t index, const void* item);
    bool DeletedBit(int32_t index) const;
    void SetDeletedBit(int32_t index, bool deleted);
    int32_t Link(int32_t index) const;
    void SetLink(int32_t index, int32_t next);
    void LinkFreeSlot(int32_t index);
    void UnlinkFreeSlot(int32_t index);
    void CutFreeList(int32_t count);
    int32_t LiveSlotsIn(int32_t from, int32_t to) const;
    void TrimDeletedTail();
    void Compact();
    void RemoveDuplicates();
    void ReadFreeList(TStorage& storage, uint16_t version, int32_t count, std::vector<int32_t>& freeSlots);

    uint16_t FDelta = 0;
    int32_t FCount = 0;
    std::vector<uint8_t> FDeletedBits;
    int32_t FLiveCount = 0;
    int32_t FHighWater = 0;
    int32_t FStride = 0;
    std::vector<uint8_t> FData;
    uint16_t FItemSize = 0;
    int32_t FMaxSize = 0;
    int32_t FFreeHead = 0;
    bool FUnique = false;
    bool FSorted = false;
    bool FStatic = false;
    bool FModified = false;
    bool FKeepCapacity = false;
    bool FPointerItems = false;
    // The bytes a slot takes in memory: the memory item size, at least 4 when
    // static so that a free slot can hold its link.
    int32_t FSlotSize = 0;
};
