/*
 * Keeps fixed-size items in one byte vector, one slot per index, under three modes. Sorted: Insert
 * places items by Compare and Search is binary. Unique: sorted, with no equal neighbours. Static:
 * deleting inside the table leaves the slot in place, marked in FDeletedBits and chained into an
 * ascending free list whose links live in the free slots' first four bytes, so later inserts
 * refill them. FCount counts slots and FLiveCount the undeleted ones. Capacity grows in Delta-slot
 * steps and, with KeepCapacity, stays at the high water. Load and Store handle settings and the
 * free list, not item bytes.
 */
#include "foundation/storage/BaseTable.h"

#include "foundation/storage/QuickSort.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/TableExceptions.h"
#include "foundation/utilities/MemoryRoutines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cstring>

// The index the running iteration is visiting, for routines to read; IterateSlots restores the
// previous value when it ends, so an iteration nested in another's routine hands the outer one
// back its own index.
int32_t IterateIndex = 0;

namespace {

constexpr int32_t DefaultMaxSize = 2147483647;
constexpr int StaticMinimumSlot = 4;
constexpr int DeltaBytes = 16;
// Also the cap on item size, both values being held in 16 bits.
constexpr int MaxDelta = 65535;
// Growth rounds the slot array up to Delta slots; a Delta read from a damaged
// file must not turn that rounding into a huge allocation.
constexpr int64_t MaxRoundingBytes = 1 << 20;

// Static slots carry a four-byte free-list link, so they never shrink below 4 bytes.
int StaticFloor(bool isStatic) {
    return isStatic ? StaticMinimumSlot : 0;
}

// Restores IterateIndex when an iteration ends, also by an exception.
class TIterateIndexKeeper {
public:
    TIterateIndexKeeper() : FSaved(IterateIndex) {}
    ~TIterateIndexKeeper() { IterateIndex = FSaved; }

private:
    int32_t FSaved;
};

} // namespace

TBaseTable::TBaseTable(int itemSize) {
    SetItemSize(itemSize);
    FMaxSize = DefaultMaxSize;
    FModified = true;
}

TBaseTable::~TBaseTable() {
    // Without KeepCapacity, the deletion in Clear sets the high water to the new count rather than
    // holding it.
    FKeepCapacity = false;
    FHighWater = FCount;
    Clear();
}

void TBaseTable::RaiseIndexError(int64_t index) {
    throw EListError(Format(SListIndexError, {qint64(index)}));
}

int TBaseTable::MemoryItemSize() const {
    // Bytes an item takes in memory; a slot may be larger, as static mode pads slots to four
    // bytes.
    return FPointerItems ? static_cast<int>(sizeof(void*)) : FItemSize;
}

// ---- Modes and sizes ----

void TBaseTable::SetDelta(int value) {
    // The new rounding applies at once: with Delta 10 and 23 items, storage becomes 30 slots, or
    // the high water if that is larger.
    FDelta = static_cast<uint16_t>(std::clamp(value, 1, MaxDelta));
    ResizeSlots(FCount);
}

void TBaseTable::SetItemSize(int size) {
    // Item size is clamped to 1..65535, so 0 becomes 1; setting the same size moves nothing.
    size = std::clamp(size, 1, MaxDelta);
    if (size == FItemSize)
        return;
    FItemSize = static_cast<uint16_t>(size);
    UpdateLayout();
}

// Stride and slot size follow the item size and the static mode.
void TBaseTable::UpdateLayout() {
    // The stride follows the declared item size and the slot size the in-memory size, both raised
    // to 4 in static mode. Delta is reset from the stride (2-byte items give 8, or 4 when static),
    // so Load and AssignTo set their own Delta afterwards.
    const int stride = std::max<int>(FItemSize, StaticFloor(FStatic));
    Relayout(stride, std::max(MemoryItemSize(), StaticFloor(FStatic)));
    FDelta = static_cast<uint16_t>(std::max(1, DeltaBytes / FStride));
}

void TBaseTable::SetPointerItems() {
    // Only FSlotSize changes here: slots already held are not moved, and stride and Delta stay as
    // they were.
    FPointerItems = true;
    FSlotSize = std::max(MemoryItemSize(), StaticFloor(FStatic));
}

// Moves every slot to a new slot size, keeping the bytes both sizes hold.
void TBaseTable::Relayout(int stride, int slotSize) {
    FStride = stride;
    if (slotSize == FSlotSize)
        return;
    // Going from 2- to 4-byte slots keeps each item's 2 bytes and zeroes the other 2; shrinking
    // keeps each slot's first bytes. FModified is set only when the table holds items.
    if (FSlotSize > 0 && !FData.empty()) {
        const size_t slots = FData.size() / FSlotSize;
        std::vector<uint8_t> data(slots * slotSize);
        const size_t kept = std::min(slotSize, FSlotSize);
        for (size_t i = 0; i < slots; ++i)
            std::memcpy(&data[i * slotSize], &FData[i * FSlotSize], kept);
        FData.swap(data);
        if (FCount > 0)
            FModified = true;
    }
    FSlotSize = slotSize;
}

int64_t TBaseTable::CapacityFor(int32_t count) const {
    // The Delta used for rounding is capped so one step is at most 1 MiB: with Delta 65535 and
    // 100-byte slots it becomes 10485, so one item reserves 10485 slots. With Delta 4, 5 items get
    // 8 slots; the result never falls below the high water.
    const int64_t delta = std::min<int64_t>(FDelta, std::max<int64_t>(1, MaxRoundingBytes / FSlotSize));
    const int64_t rounded = (count + delta - 1) / delta * delta;
    return std::max<int64_t>(FHighWater, rounded);
}

void TBaseTable::ResizeSlots(int32_t count) {
    const int64_t slots = CapacityFor(count);
    FData.resize(slots * FSlotSize);
    // One deleted bit per slot, rounded up to whole bytes: 9 slots take 2 bytes.
    if (FStatic)
        FDeletedBits.resize((slots + 7) / 8);
}

// Sets Count without touching LiveCount; new slots are empty and live.
void TBaseTable::ResizeCount(int32_t count) {
    const int32_t old = FCount;
    ResizeSlots(count);
    // Added slots are zeroed in full, padding included, and in static mode marked live, so a grown
    // table shows no old bytes or stale deleted bit.
    for (int32_t i = old; i < count; ++i) {
        std::memset(SlotPtr(i), 0, FSlotSize);
        if (FStatic)
            SetDeletedBit(i, false);
    }
    FCount = count;
    // Without KeepCapacity the high water follows the count, so the next resize can shrink; with
    // it the high water only rises.
    FHighWater = FKeepCapacity ? std::max(count, FHighWater) : count;
}

void TBaseTable::SetCount(int32_t count) {
    count = std::max(count, 0);
    // Items cut off release what they own, as deleted ones do.
    for (int32_t i = count; i < FCount; ++i) {
        // This runs before the cut, while these slots' deleted bits are still in range.
        if (!DeletedBit(i))
            FreeItem(i);
    }
    const int32_t added = std::max(0, count - FCount);
    int32_t removedLive = std::max(0, FCount - count);
    // Growing adds zeroed live items. Shrinking a static table counts only the live slots it
    // removes: cutting 10 slots to 6 with slot 7 deleted removes 3 live ones, and free slots from
    // 6 on leave the free list.
    if (FStatic && count < FCount) {
        removedLive = LiveSlotsIn(count, FCount);
        CutFreeList(count);
    }
    ResizeCount(count);
    FLiveCount += added - removedLive;
}

void TBaseTable::SetSorted(bool value) {
    if (value == FSorted)
        return;
    if (value) {
        // Static mode goes first, because a static table's free slots hold links and Sort leaves
        // static tables alone; turning sorting off keeps the current order.
        SetStatic(false);
        FSorted = true;
        Sort();
    } else {
        FSorted = false;
    }
}

void TBaseTable::SetUnique(bool value) {
    if (value == FUnique)
        return;
    FUnique = value;
    // Uniqueness needs equal items side by side, so the table is sorted first; turning it off
    // changes neither order nor sorting.
    if (value) {
        SetSorted(true);
        RemoveDuplicates();
        FModified = true;
    }
}

// Of each run of equal neighbours the first stays.
void TBaseTable::RemoveDuplicates() {
    // i stays put while its neighbour is deleted, so [1,1,1,2] becomes [1,2] after two deletions
    // at index 1.
    for (int32_t i = 0; i + 1 < FCount; ++i) {
        while (i + 1 < FCount && Compare(SlotPtr(i), SlotPtr(i + 1)) == 0)
            DeleteRange(i + 1, 1);
    }
}

void TBaseTable::SetStatic(bool value) {
    if (value == FStatic)
        return;
    if (value) {
        // A static table is never sorted, and its slots grow to at least four bytes to carry a
        // link. All slots start live with an empty free list, so FLiveCount keeps its value.
        FStatic = true;
        FSorted = false;
        Relayout(std::max<int>(FItemSize, StaticMinimumSlot), std::max(MemoryItemSize(), StaticMinimumSlot));
        FDeletedBits.assign((FData.size() / FSlotSize + 7) / 8, 0);
        FFreeHead = -1;
    } else {
        // Compacting while still static drops the deleted slots, so every remaining slot is live
        // when slots shrink back.
        Compact();
        FStatic = false;
        FDeletedBits.clear();
        FDeletedBits.shrink_to_fit();
        Relayout(FItemSize, MemoryItemSize());
        FLiveCount = FCount;
    }
}

// Moves the live items of a static table to the front in index order.
void TBaseTable::Compact() {
    // Live slots 0, 2 and 3 of 4 move to 0, 1 and 2, and the count becomes 3; FLiveCount already
    // equals that. Only MemoryItemSize bytes move per item.
    int32_t kept = 0;
    for (int32_t i = 0; i < FCount; ++i) {
        if (DeletedBit(i))
            continue;
        if (kept != i) {
            std::memcpy(SlotPtr(kept), SlotPtr(i), MemoryItemSize());
            FModified = true;
        }
        SetDeletedBit(kept++, false);
    }
    FFreeHead = -1;
    ResizeCount(kept);
}

// ---- Deleted bits and the free list ----

bool TBaseTable::DeletedBit(int32_t index) const {
    // Always false outside static mode, where the bit array is empty. Index 10 is bit 2 of byte 1.
    return FStatic && (FDeletedBits[index / 8] >> (index % 8)) & 1;
}

void TBaseTable::SetDeletedBit(int32_t index, bool deleted) {
    uint8_t mask = static_cast<uint8_t>(1u << (index % 8));
    if (deleted)
        FDeletedBits[index / 8] |= mask;
    else
        FDeletedBits[index / 8] &= static_cast<uint8_t>(~mask);
}

int32_t TBaseTable::Link(int32_t index) const {
    int32_t next;
    // A free slot's first four bytes hold the next free index, with -1 ending the list; memcpy
    // makes no assumption about slot alignment.
    std::memcpy(&next, SlotPtr(index), sizeof next);
    return next;
}

void TBaseTable::SetLink(int32_t index, int32_t next) {
    std::memcpy(SlotPtr(index), &next, sizeof next);
}

// Links a slot into the free list at its ascending place.
void TBaseTable::LinkFreeSlot(int32_t index) {
    // The walk stops at the first free index above index: with the list 2→7, slot 5 goes between
    // them, giving 2→5→7. Because the list is ascending, FillFreeSlot reuses the lowest free slot
    // and CutFreeList can drop a tail.
    int32_t previous = -1;
    int32_t current = FFreeHead;
    while (current != -1 && current < index) {
        previous = current;
        current = Link(current);
    }
    SetLink(index, current);
    if (previous == -1)
        FFreeHead = index;
    else
        SetLink(previous, index);
}

void TBaseTable::UnlinkFreeSlot(int32_t index) {
    int32_t previous = -1;
    int32_t current = FFreeHead;
    while (current != -1 && current != index) {
        previous = current;
        current = Link(current);
    }
    // An index that is not in the list leaves the list unchanged.
    if (current == -1)
        return;
    if (previous == -1)
        FFreeHead = Link(index);
    else
        SetLink(previous, Link(index));
}

// Drops the free slots from count on: being ascending, they are the list's tail.
void TBaseTable::CutFreeList(int32_t count) {
    // With the list 1→4→9 and count 5, the walk stops at 9 and 4 becomes the last; if no free slot
    // lies below count, the list empties.
    int32_t previous = -1;
    int32_t current = FFreeHead;
    while (current != -1 && current < count) {
        previous = current;
        current = Link(current);
    }
    if (previous == -1)
        FFreeHead = -1;
    else
        SetLink(previous, -1);
}

void TBaseTable::RestoreFreeLinks() {
    // Rebuilds the list from the deleted bits alone, writing ascending links into the deleted
    // slots; AssignTo and Load use it after setting the bits, since no valid links exist there
    // yet.
    FFreeHead = -1;
    int32_t previous = -1;
    for (int32_t i = 0; i < FCount; ++i) {
        if (!DeletedBit(i))
            continue;
        if (previous == -1)
            FFreeHead = i;
        else
            SetLink(previous, i);
        previous = i;
    }
    if (previous != -1)
        SetLink(previous, -1);
}

int32_t TBaseTable::LiveSlotsIn(int32_t from, int32_t to) const {
    // Outside static mode, every slot in the range counts as live.
    int32_t live = 0;
    for (int32_t i = from; i < to; ++i)
        live += DeletedBit(i) ? 0 : 1;
    return live;
}

// Deleted slots at the end of a static table go with the end.
void TBaseTable::TrimDeletedTail() {
    // In a table of 6 with slots 4 and 5 deleted and slot 3 live, the count drops to 4; the
    // trimmed slots leave the free list before the resize.
    int32_t count = FCount;
    while (count > 0 && DeletedBit(count - 1))
        --count;
    if (count != FCount) {
        CutFreeList(count);
        ResizeCount(count);
    }
}

bool TBaseTable::IsDeleted(int32_t index) const {
    // An index outside 0..Count-1 counts as deleted.
    return index < 0 || index >= FCount || DeletedBit(index);
}

// ---- Items ----

void TBaseTable::CopyItem(int32_t index, const void* item) {
    // The rest of the slot is zeroed, so a two-byte item put into a four-byte free slot keeps no
    // half of the old link.
    const int size = MemoryItemSize();
    std::memcpy(SlotPtr(index), item, size);
    std::memset(static_cast<uint8_t*>(SlotPtr(index)) + size, 0, FSlotSize - size);
}

int32_t TBaseTable::Insert(int32_t index, const void* item) {
    // A static table only appends or refills free slots. When a free slot exists, the lowest one
    // is reused and the requested index is ignored; the returned index says where the item went.
    if (FStatic && index < FCount)
        throw ETableStaticNoInsert(QString::fromUtf8(STableStaticNoInsert));
    CheckBounds(index, 0, FCount);
    if (FCount >= FMaxSize)
        throw ETableMaxSize(Format(STableMaxSize, {FMaxSize}));
    if (FStatic && FFreeHead != -1) {
        const int32_t slot = FFreeHead;
        FillFreeSlot(item);
        return slot;
    }
    int32_t position = index;
    // A sorted table also ignores the index and inserts at Search's position, before the first
    // equal item; an empty table's -1 becomes 0.
    if (FSorted) {
        if (Search(item, position) && FUnique)
            throw ETableDuplicate(QString::fromUtf8(STableDuplicate));
        position = std::max(position, 0);
    }
    PlaceAt(position, item);
    return position;
}

void TBaseTable::FillFreeSlot(const void* item) {
    const int32_t slot = FFreeHead;
    FFreeHead = Link(slot);
    SetDeletedBit(slot, false);
    CopyItem(slot, item);
    ++FLiveCount;
    FModified = true;
    ItemStored(slot);
}

void TBaseTable::PlaceAt(int32_t position, const void* item) {
    const int32_t old = FCount;
    ResizeCount(old + 1);
    // ResizeCount grows the table first so the tail has room; inserting at 1 into [a,b,c] moves b
    // and c to 2 and 3.
    std::memmove(SlotPtr(position + 1), SlotPtr(position), size_t(old - position) * FSlotSize);
    CopyItem(position, item);
    ++FLiveCount;
    FModified = true;
    ItemStored(position);
}

void TBaseTable::DeleteRange(int32_t index, int32_t count) {
    CheckBounds(index, 0, FCount);
    if (count < 0)
        RaiseIndexError(count);
    // This bound requires index + count ≤ Count, so deleting 0 items at the end passes and a range
    // past the end raises. Items are freed before their slots move or become free.
    CheckBounds(int64_t(index) + count - 1, index - 1, FCount - 1);
    if (count == 0)
        return;
    const int32_t end = index + count;
    for (int32_t i = index; i < end; ++i) {
        if (!IsDeleted(i))
            FreeItem(i);
    }
    // Outside static mode, or when the range reaches the end, the slots are removed and the tail
    // closes up; a static table then also drops later free slots and any deleted slots left at its
    // end. Within a static table the slots stay and join the free list, so other items keep their
    // indexes.
    if (!FStatic || end == FCount) {
        // Counted before the move, while the range's deleted bits still describe these slots.
        const int32_t removedLive = FStatic ? LiveSlotsIn(index, end) : count;
        std::memmove(SlotPtr(index), SlotPtr(end), size_t(FCount - end) * FSlotSize);
        if (FStatic)
            CutFreeList(index);
        ResizeCount(FCount - count);
        if (FStatic)
            TrimDeletedTail();
        FLiveCount -= removedLive;
    } else {
        for (int32_t i = index; i < end; ++i) {
            if (DeletedBit(i))
                continue;
            LinkFreeSlot(i);
            SetDeletedBit(i, true);
            --FLiveCount;
        }
    }
    FModified = true;
}

void TBaseTable::Remove(const void* item) {
    const int32_t index = IndexOf(item);
    if (index >= 0)
        Delete(index);
}

void TBaseTable::Replace(int32_t index, const void* item) {
    if (FSorted)
        throw ETableSortedNoReplace(QString::fromUtf8(STableSortedNoReplace));
    CheckIndex(index);
    if (DeletedBit(index)) {
        // A free slot given an item becomes live again.
        UnlinkFreeSlot(index);
        SetDeletedBit(index, false);
        ++FLiveCount;
    } else {
        FreeItem(index);
    }
    CopyItem(index, item);
    FModified = true;
    ItemStored(index);
}

void TBaseTable::Put(int32_t index, const void* item) {
    if (FSorted)
        throw ETableSortedNoReplace(QString::fromUtf8(STableSortedNoReplace));
    if (index < 0)
        RaiseIndexError(index);
    // Growing past the maximum size would leave a table that no check stops.
    if (index >= FCount && index >= FMaxSize)
        throw ETableMaxSize(Format(STableMaxSize, {FMaxSize}));
    // Growing first creates zeroed live items in between: Put(5) on 3 items makes 6, with slots 3
    // and 4 zeroed.
    if (index >= FCount)
        SetCount(index + 1);
    Replace(index, item);
}

void TBaseTable::Move(int32_t curIndex, int32_t newIndex) {
    if (FSorted)
        throw ETableSortedNoMove(QString::fromUtf8(STableSortedNoMove));
    if (FStatic)
        throw ETableStaticNoMove(QString::fromUtf8(STableStaticNoMove));
    MoveRaw(curIndex, newIndex);
}

void TBaseTable::MoveRaw(int32_t from, int32_t to) {
    CheckIndex(from);
    CheckIndex(to);
    if (from == to)
        return;
    // The moving slot is copied out before the shift overwrites it: moving 1 to 3 in [a,b,c,d]
    // gives [a,c,d,b].
    std::vector<uint8_t> moving(static_cast<const uint8_t*>(SlotPtr(from)),
                                static_cast<const uint8_t*>(SlotPtr(from)) + FSlotSize);
    if (from < to)
        std::memmove(SlotPtr(from), SlotPtr(from + 1), size_t(to - from) * FSlotSize);
    else
        std::memmove(SlotPtr(to + 1), SlotPtr(to), size_t(from - to) * FSlotSize);
    std::memcpy(SlotPtr(to), moving.data(), FSlotSize);
    FModified = true;
}

void TBaseTable::Clear() {
    const bool wasStatic = FStatic;
    auto release = [&] {
        FData.clear();
        FData.shrink_to_fit();
        FHighWater = 0;
        FCount = 0;
        FLiveCount = 0;
        SetStatic(wasStatic);
    };
    // Leaving static mode compacts first, so DeleteRange removes every slot in one step. release
    // runs after success and after any exception, freeing the storage whatever KeepCapacity says
    // and restoring static mode.
    try {
        SetStatic(false);
        DeleteRange(0, FCount);
    } catch (...) {
        release();
        throw;
    }
    release();
}

// ---- Searching ----

bool TBaseTable::Search(const void* item, int32_t& index) const {
    if (FSorted) {
        if (FCount == 0) {
            index = -1;
            return false;
        }
        int32_t lo = 0;
        int32_t hi = FCount - 1;
        bool found = false;
        // A lower-bound search: an equal item moves hi down, so lo ends at the first slot not less
        // than item. In [1,3,3,5], 3 gives index 1 and true, and 4 gives 3 and false. An unsorted
        // table scans by bytes and leaves -1 when nothing matches.
        while (lo <= hi) {
            const int32_t middle = lo + (hi - lo) / 2;
            const int order = Compare(item, SlotPtr(middle));
            if (order > 0) {
                lo = middle + 1;
            } else {
                hi = middle - 1;
                found = found || order == 0;
            }
        }
        index = lo;
        return found;
    }
    index = -1;
    return ScanFrom(item, 0, index);
}

bool TBaseTable::FindNext(const void* item, int32_t& index) const {
    // index may be -1 to start before the first slot. A unique table has no second equal item; a
    // sorted one compares only the next slot by Compare, and an unsorted one scans on by bytes.
    CheckBounds(index, -1, FCount);
    if (FUnique)
        return false;
    if (FSorted) {
        const int32_t next = index + 1;
        if (next >= FCount || Compare(item, SlotPtr(next)) != 0)
            return false;
        index = next;
        return true;
    }
    return ScanFrom(item, index + 1, index);
}

// The first live slot from start on whose bytes equal the item's.
bool TBaseTable::ScanFrom(const void* item, int32_t start, int32_t& index) const {
    for (int32_t i = std::max(start, 0); i < FCount; ++i) {
        if (!DeletedBit(i) && BytesEqual(SlotPtr(i), item, MemoryItemSize())) {
            index = i;
            return true;
        }
    }
    return false;
}

int32_t TBaseTable::IndexOf(const void* item) const {
    int32_t index;
    if (!Search(item, index))
        return -1;
    // Search in a sorted table matches by Compare. A unique table returns its Compare-equal item;
    // other tables walk the equal run for the slot whose bytes match.
    if (FUnique)
        return index;
    do {
        if (BytesEqual(SlotPtr(index), item, MemoryItemSize()))
            return index;
    } while (FindNext(item, index));
    return -1;
}

// ---- Iteration ----

int32_t TBaseTable::IterateSlots(int32_t from, int32_t to, int32_t& hits, bool stopAtFirst,
                                 const TItemRoutine& routine) {
    hits = 0;
    CheckIndex(from);
    CheckIndex(to);
    TIterateIndexKeeper keeper;
    // Walks either way between two valid indexes: from 5 to 2 it visits 5, 4, 3 and 2. Deleted
    // slots are skipped and hits counts true results; with stopAtFirst the first such index is
    // returned, otherwise -1.
    const int32_t step = from <= to ? 1 : -1;
    const int64_t slots = int64_t(to - from) * step + 1;
    IterateIndex = from;
    for (int64_t walked = 0; walked < slots; ++walked, IterateIndex += step) {
        // A routine that wrongly deleted items must not lead the walk off the end.
        if (IterateIndex < 0 || IterateIndex >= FCount)
            break;
        if (DeletedBit(IterateIndex) || !routine(SlotPtr(IterateIndex)))
            continue;
        ++hits;
        if (stopAtFirst)
            return IterateIndex;
    }
    return -1;
}

void* TBaseTable::Iterate(int32_t from, int32_t to, int32_t& hits, bool stopAtFirst,
                          const TItemRoutine& routine) {
    const int32_t slot = IterateSlots(from, to, hits, stopAtFirst, routine);
    return slot >= 0 ? SlotPtr(slot) : nullptr;
}

void* TBaseTable::IterateAll(bool forward, bool stopAtFirst, const TItemRoutine& routine, int32_t& hits) {
    hits = 0;
    // An empty table has no index that would pass IterateSlots' checks, so the function returns
    // here with no hits.
    if (FCount == 0)
        return nullptr;
    return forward ? Iterate(0, FCount - 1, hits, stopAtFirst, routine)
                   : Iterate(FCount - 1, 0, hits, stopAtFirst, routine);
}

int32_t TBaseTable::ForEach(const TItemRoutine& action) {
    int32_t hits;
    IterateAll(true, false, action, hits);
    return hits;
}

int32_t TBaseTable::ForEachBackward(const TItemRoutine& action) {
    int32_t hits;
    IterateAll(false, false, action, hits);
    return hits;
}

void* TBaseTable::FirstThat(const TItemRoutine& test) {
    int32_t hits;
    return IterateAll(true, true, test, hits);
}

void* TBaseTable::LastThat(const TItemRoutine& test) {
    int32_t hits;
    return IterateAll(false, true, test, hits);
}

int32_t TBaseTable::IndexOfFirstThat(const TItemRoutine& test) {
    int32_t hits;
    return FCount == 0 ? -1 : IterateSlots(0, FCount - 1, hits, true, test);
}

void TBaseTable::Sort() {
    // A static table's free slots hold links; static tables are never sorted.
    if (FStatic)
        return;
    QuickSortRange(
        FData.data(), FSlotSize, MemoryItemSize(), FCount,
        [this](const void* a, const void* b) { return Compare(a, b); }, [this] { FModified = true; });
}

// ---- Copying and storing ----

void TBaseTable::AssignTo(TStored& dest) const {
    // A destination that is not a TBaseTable is left unchanged.
    auto* target = dynamic_cast<TBaseTable*>(&dest);
    if (!target)
        return;
    target->Clear();
    // Static mode is set before the item size, so the layout gets the static floor, and Delta
    // comes after, since UpdateLayout resets it. FSorted is assigned directly, so nothing is
    // sorted. The target gets Count zeroed slots and, when static, the same deleted bits with
    // rebuilt links.
    target->SetStatic(FStatic);
    target->FSorted = FSorted;
    target->FUnique = FUnique;
    target->FKeepCapacity = FKeepCapacity;
    target->FMaxSize = FMaxSize;
    target->SetItemSize(FItemSize);
    target->FDelta = FDelta;
    target->ResizeCount(FCount);
    if (FStatic) {
        for (int32_t i = 0; i < FCount; ++i)
            target->SetDeletedBit(i, DeletedBit(i));
        target->RestoreFreeLinks();
    }
    target->FLiveCount = FLiveCount;
    target->FModified = true;
}

void TBaseTable::ReadFreeList(TStorage& storage, uint16_t version, int32_t count,
                              std::vector<int32_t>& freeSlots) {
    for (int32_t previous = -1;;) {
        int32_t slot;
        // Version 0 stores 16-bit indexes ending in 0xFFFF; later versions store 32-bit ones
        // ending in -1. With count 5, the list 1, 3 is accepted, while 3, 1 or a 5 raises an
        // invalid format.
        if (version >= 1) {
            slot = storage.ReadLongint();
        } else {
            const uint16_t word = storage.ReadWord();
            slot = word == 0xFFFF ? -1 : word;
        }
        if (slot == -1)
            return;
        // The list is ascending and within the table; anything else is damage.
        if (slot <= previous || slot >= count)
            TStorage::RaiseInvalidFormat();
        freeSlots.push_back(slot);
        previous = slot;
    }
}

void TBaseTable::Load(TStorage& storage) {
    // Version 0 holds sizes and counts in 16 bits and has no KeepCapacity flag; Store always
    // writes version 2.
    const uint16_t version = storage.GetClassVersion(QStringLiteral("TBaseTable"));
    const uint16_t delta = storage.ReadWord();
    const bool sorted = storage.ReadBoolean();
    const bool unique = storage.ReadBoolean();
    const bool isStatic = storage.ReadBoolean();
    const bool keepCapacity = version >= 2 && storage.ReadBoolean();
    const int32_t maxSize = version >= 1 ? storage.ReadLongint() : storage.ReadWord();
    const uint16_t itemSize = storage.ReadWord();
    const int32_t count = version >= 1 ? storage.ReadLongint() : storage.ReadWord();
    // All checks and CheckAvailable run before Clear, so a damaged or short record raises before
    // the table's items are touched.
    if (count < 0 || (sorted && isStatic) || (FixedItemSize() != 0 && itemSize != FixedItemSize()))
        TStorage::RaiseInvalidFormat();
    std::vector<int32_t> freeSlots;
    int32_t live = count;
    if (isStatic) {
        ReadFreeList(storage, version, count, freeSlots);
        live = version >= 1 ? storage.ReadLongint() : storage.ReadWord();
        if (live != count - static_cast<int32_t>(freeSlots.size()))
            TStorage::RaiseInvalidFormat();
    }
    // The stride UpdateLayout will give, used to ask for the least bytes the items need.
    const int stride = std::max<int>(std::max<int>(itemSize, 1), StaticFloor(isStatic));
    storage.CheckAvailable(MinimumItemBytes(count, live, stride));

    // A record read into a table that holds items replaces them.
    Clear();
    // Fields are assigned directly rather than through the setters, so loading neither sorts nor
    // compacts. Delta is set after UpdateLayout, which resets it, and 0 becomes 1.
    FStatic = isStatic;
    FSorted = sorted;
    FUnique = unique;
    FKeepCapacity = keepCapacity;
    FMaxSize = maxSize;
    FFreeHead = -1;
    FItemSize = static_cast<uint16_t>(std::clamp<int>(itemSize, 1, MaxDelta));
    UpdateLayout();
    FDelta = std::max<uint16_t>(delta, 1);
    // The slots are zero-filled, the stored free slots are marked deleted, and RestoreFreeLinks
    // writes their links.
    ResizeCount(count);
    for (int32_t slot : freeSlots)
        SetDeletedBit(slot, true);
    RestoreFreeLinks();
    FLiveCount = live;
}

void TBaseTable::Store(TStorage& storage) const {
    storage.SetClassVersion(QStringLiteral("TBaseTable"), 2);
    storage.WriteWord(FDelta);
    storage.WriteBoolean(FSorted);
    storage.WriteBoolean(FUnique);
    storage.WriteBoolean(FStatic);
    storage.WriteBoolean(FKeepCapacity);
    storage.WriteLongint(FMaxSize);
    storage.WriteWord(FItemSize);
    storage.WriteLongint(FCount);
    if (!FStatic)
        return;
    // The free list is ascending, which is the order ReadFreeList accepts; -1 and the live count
    // follow, while a non-static table writes nothing after the count.
    for (int32_t slot = FFreeHead; slot != -1; slot = Link(slot))
        storage.WriteLongint(slot);
    storage.WriteLongint(-1);
    storage.WriteLongint(FLiveCount);
}
