/*
 * Keeps QStrings in a pointer table whose slots each hold the address of a heap string the table
 * owns. Strings are created by Add, and by SetString when AssignTo or Load fills slots, and are
 * deleted by FreeItem. Sorted lookups go through Find, which orders slots by Compare with
 * AnsiCompareStr; unsorted lookups scan the live slots. Store writes one short string per slot
 * after the base record, and Load reads that many back in the same order.
 */
#include "foundation/storage/StringTable.h"

#include "foundation/storage/Storage.h"
#include "platform/ansi/AnsiStrings.h"

#include <memory>

DEFINE_STORED_CLASS(TStringTable, TPointerTable)
DEFINE_STORED_CLASS(TSortedStringTable, TStringTable)

TStringTable::~TStringTable() {
    Clear();
}

// A slot holds the bytes of a string pointer, so memcpy reads it without needing the slot to be
// aligned for a pointer.
const QString* TStringTable::StringIn(const void* slot) {
    const QString* s;
    std::memcpy(&s, slot, sizeof s);
    return s;
}

// The unique_ptr frees the new string if TBaseTable::Add throws. Ownership passes to the table
// only after the pointer is in a slot.
int32_t TStringTable::Add(const QString& s) {
    auto owned = std::make_unique<QString>(s);
    const QString* item = owned.get();
    const int32_t index = TBaseTable::Add(&item);
    owned.release();
    return index;
}

QString TStringTable::GetItem(int32_t index) const {
    const auto* s = static_cast<const QString*>(GetPointer(index));
    return s ? *s : QString();
}

// Puts a new string into an empty slot.
void TStringTable::SetString(int32_t index, const QString& s) {
    // The slot's old contents are overwritten without being freed, so the slot must hold no string
    // yet.
    const QString* item = new QString(s);
    std::memcpy(ItemPtr(index), &item, sizeof item);
}

int32_t TStringTable::IndexOfString(const QString& s) const {
    if (Sorted()) {
        int32_t index;
        const QString* item = &s;
        // Find compares slots through Compare, so it gets a pointer to a pointer, just like a
        // slot.
        return Find(&item, index) ? index : -1;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        if (!IsDeleted(i) && GetItem(i) == s)
            return i;
    }
    return -1;
}

int TStringTable::Compare(const void* item1, const void* item2) const {
    const QString* a = StringIn(item1);
    const QString* b = StringIn(item2);
    // A null slot compares as an empty string.
    return AnsiCompareStr(a ? *a : QString(), b ? *b : QString());
}

// Reclaiming the pointer in a unique_ptr deletes the string when the function returns.
void TStringTable::FreeItem(int32_t index) {
    // The slot owned the string; ownership ends with it.
    std::unique_ptr<const QString> owned(static_cast<const QString*>(GetPointer(index)));
}

void TStringTable::AssignTo(TStored& dest) const {
    TBaseTable::AssignTo(dest);
    auto* target = dynamic_cast<TStringTable*>(&dest);
    if (!target)
        return;
    // Each live slot of target gets its own new copy, so the two tables never share or double-free
    // a string.
    for (int32_t i = 0; i < Count(); ++i) {
        if (!IsDeleted(i))
            target->SetString(i, GetItem(i));
    }
}

// The record holds a string for every slot; a free slot's string is empty and
// read past, so its link is never taken for a string.
void TStringTable::Load(TStorage& storage) {
    TBaseTable::Load(storage);
    for (int32_t i = 0; i < Count(); ++i) {
        QString s = storage.ReadShortString();
        if (!IsDeleted(i))
            SetString(i, s);
    }
}

void TStringTable::Store(TStorage& storage) const {
    TBaseTable::Store(storage);
    // Deleted slots are written as empty strings, so the record holds exactly Count() strings, as
    // Load expects.
    for (int32_t i = 0; i < Count(); ++i)
        storage.WriteShortString(IsDeleted(i) ? QString() : GetItem(i));
}
