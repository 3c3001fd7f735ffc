#pragma once

#include "foundation/storage/PointerTable.h"

#include <QString>

// A table of strings, which it owns. Sorted tables order them by AnsiCompareStr.
class TStringTable : public TPointerTable {
    STORED_CLASS(TStringTable)
public:
    TStringTable() = default;
    ~TStringTable() override;

    int32_t Add(const QString& s);
    // The string at index; empty for a static table's free slot.
    QString GetItem(int32_t index) const;
    // The index of a string equal to s (by the table's order when sorted, else
    // character for character), -1 when none.
    int32_t IndexOfString(const QString& s) const;

    int Compare(const void* item1, const void* item2) const override;
    void FreeItem(int32_t index) override;
    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

protected:
    int64_t MinimumItemBytes(int64_t count, int64_t live, int stride) const override { return count; }

private:
    static const QString* StringIn(const void* slot);
    void SetString(int32_t index, const QString& s);
};

class TSortedStringTable : public TStringTable {
    STORED_CLASS(TSortedStringTable)
public:
    TSortedStringTable() { SetSorted(true); }
};
