/*
 * Shared helpers for the table tests: two fixture tables with their own Compare, builders for
 * longint and item tables, and inspectors that read raw slots, free lists and counts into a
 * TTableState for comparison. TableErrorOf turns table exceptions into TTableError values while
 * checking their messages, and TTableRecord and RootFile build hand-made object files. The
 * fixture's SetUp calls RegisterTableTestClasses before each test, so these classes can be loaded.
 */
#include "tests/foundation/storage/ObjectTableTestSupport.h"

#include "foundation/storage/NamedObject.h"
#include "foundation/storage/TableExceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cstring>

DEFINE_STORED_CLASS(TKeyedLongintTable, TLongintTable)
DEFINE_STORED_CLASS(TSortedItemTable, TObjectTableOf<TTestItem>)

int TKeyedLongintTable::Compare(const void* item1, const void* item2) const {
    // Items are read by memcpy from the raw item pointers and ordered by Key, value >> 3: 8 and 15
    // both have key 1 and compare equal, while 7 has key 0.
    int32_t a, b;
    std::memcpy(&a, item1, sizeof a);
    std::memcpy(&b, item2, sizeof b);
    return (Key(a) > Key(b)) - (Key(a) < Key(b));
}

// Sorted is set in the constructor, so a table of this class sorts from its first Add.
TSortedItemTable::TSortedItemTable(bool unique) : TObjectTableOf<TTestItem>(&TTestItem::Class()) {
    SetSorted(true);
    SetUnique(unique);
}

int TSortedItemTable::Compare(const void* item1, const void* item2) const {
    // ObjectIn turns a raw item into its object; items compare by Value alone.
    const int32_t a = static_cast<const TTestItem*>(ObjectIn(item1))->Value;
    const int32_t b = static_cast<const TTestItem*>(ObjectIn(item2))->Value;
    return (a > b) - (a < b);
}

int32_t TSortedItemTable::AddItem(int32_t value) {
    return Add(std::make_unique<TTestItem>(value, QString()));
}

std::vector<int32_t> TSortedItemTable::Values() const {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < Count(); ++i)
        values.push_back(GetItem(i)->Value);
    return values;
}

std::unique_ptr<TSortedItemTable> SortedItems(bool unique, std::initializer_list<int32_t> values) {
    auto table = std::make_unique<TSortedItemTable>(unique);
    for (int32_t value : values)
        table->AddItem(value);
    return table;
}

void RegisterTableTestClasses() {
    RegisterTestClasses();
    RegisterClass(TKeyedLongintTable::Class());
    RegisterClass(TSortedItemTable::Class());
    RegisterClass(TNamedObject::Class());
}

int32_t LongintAt(const TBaseTable& table, int32_t index) {
    // Reads the first four bytes of a slot whatever the item size; FreeList also uses it to read
    // the link a free slot holds.
    int32_t value;
    std::memcpy(&value, table.ItemPtr(index), sizeof value);
    return value;
}

std::vector<int32_t> LiveLongints(const TBaseTable& table) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < table.Count(); ++i) {
        if (!table.IsDeleted(i))
            values.push_back(LongintAt(table, i));
    }
    return values;
}

void AddLongints(TBaseTable& table, std::initializer_list<int32_t> values) {
    for (int32_t value : values)
        table.Add(&value);
}

std::unique_ptr<TLongintTable> StaticLongintTable(std::initializer_list<int32_t> values) {
    auto table = std::make_unique<TLongintTable>();
    table->SetStatic(true);
    AddLongints(*table, values);
    return table;
}

std::vector<int32_t> FreeList(const TBaseTable& table) {
    std::vector<int32_t> slots;
    if (!table.Static())
        return slots;
    // The list ends at -1. A slot outside 0..Count-1 is still recorded but ends the walk before
    // its link is read. For example, a static table of 5, 3, 5 after Delete(0) gives {0}, because
    // slot 0 then holds -1.
    for (int32_t slot = table.FreeHead(); slot != -1 && int64_t(slots.size()) <= table.Count();) {
        slots.push_back(slot);
        if (slot < 0 || slot >= table.Count())
            break;
        slot = LongintAt(table, slot);
    }
    return slots;
}

std::vector<int32_t> DeletedSlots(const TBaseTable& table) {
    std::vector<int32_t> slots;
    for (int32_t i = 0; i < table.Count(); ++i) {
        if (table.IsDeleted(i))
            slots.push_back(i);
    }
    return slots;
}

TTableState StateOf(const TBaseTable& table) {
    TTableState state;
    // Pointer tables are recorded by pointer value and other tables by up to eight bytes of each
    // item; a free slot becomes nullopt, so its link shows only through Free.
    const auto* pointers = dynamic_cast<const TPointerTable*>(&table);
    for (int32_t i = 0; i < table.Count(); ++i) {
        uint64_t item = 0;
        if (pointers)
            item = reinterpret_cast<uintptr_t>(pointers->GetPointer(i));
        else
            std::memcpy(&item, table.ItemPtr(i), std::min<size_t>(table.ItemSize(), sizeof item));
        state.Slots.push_back(table.IsDeleted(i) ? std::nullopt : std::optional<uint64_t>(item));
    }
    state.LiveCount = table.LiveCount();
    state.Free = FreeList(table);
    state.Modified = table.Modified();
    return state;
}

void ExpectSameState(const TTableState& state, const TTableState& expected) {
    EXPECT_EQ(state.Slots, expected.Slots);
    EXPECT_EQ(state.LiveCount, expected.LiveCount);
    EXPECT_EQ(state.Free, expected.Free);
    EXPECT_EQ(state.Modified, expected.Modified);
}

namespace {

// The message a table exception of each error must carry; only MaxSize's message depends on a
// number. None has no message.
QString MessageOf(TTableError error, int32_t maxSize) {
    switch (error) {
    case TTableError::MaxSize:
        return Format(STableMaxSize, {maxSize});
    case TTableError::Duplicate:
        return STableDuplicate;
    case TTableError::StaticNoInsert:
        return STableStaticNoInsert;
    case TTableError::StaticNoMove:
        return STableStaticNoMove;
    case TTableError::SortedNoMove:
        return STableSortedNoMove;
    case TTableError::SortedNoReplace:
        return STableSortedNoReplace;
    case TTableError::NotOwner:
        return STableNotOwner;
    case TTableError::None:
        break;
    }
    return QString();
}

TTableError ClassOf(const ETableException& e) {
    // Each exception class is tried in turn; one that matches none fails the test and is reported
    // as None.
    if (dynamic_cast<const ETableMaxSize*>(&e))
        return TTableError::MaxSize;
    if (dynamic_cast<const ETableDuplicate*>(&e))
        return TTableError::Duplicate;
    if (dynamic_cast<const ETableStaticNoInsert*>(&e))
        return TTableError::StaticNoInsert;
    if (dynamic_cast<const ETableStaticNoMove*>(&e))
        return TTableError::StaticNoMove;
    if (dynamic_cast<const ETableSortedNoMove*>(&e))
        return TTableError::SortedNoMove;
    if (dynamic_cast<const ETableSortedNoReplace*>(&e))
        return TTableError::SortedNoReplace;
    if (dynamic_cast<const ETableNotOwner*>(&e))
        return TTableError::NotOwner;
    ADD_FAILURE() << "an ETableException of no known class: " << e.what();
    return TTableError::None;
}

} // namespace

TTableError TableErrorOf(const std::function<void()>& operation, int32_t maxSize) {
    // Only ETableException is caught, and anything else the operation throws reaches the test. The
    // message check uses the class found, so both a wrong class and a wrong text show.
    try {
        operation();
    } catch (const ETableException& e) {
        const TTableError error = ClassOf(e);
        EXPECT_EQ(e.Message(), MessageOf(error, maxSize));
        return error;
    }
    return TTableError::None;
}

QByteArray TTableRecord::Bytes() const {
    TBytes b;
    // Version 0 keeps its counts in words; later versions in longints.
    auto count = [&](int32_t value) {
        if (Version == 0)
            b.Word(uint16_t(value));
        else
            b.Long(value);
    };
    // Layout: the Delta word, then the Sorted, Unique and Static bytes, KeepCapacity only from
    // version 2, then MaxSize, the ItemSize word and Count. A static record adds the free slots,
    // the -1 end mark and the live count, so Count 5 with Free {1, 3} and LiveCount -1 writes 1,
    // 3, -1, 3.
    b.Word(Delta).Byte(Sorted).Byte(Unique).Byte(Static);
    if (Version >= 2)
        b.Byte(KeepCapacity);
    count(MaxSize);
    b.Word(ItemSize);
    count(Count);
    if (Static) {
        for (int32_t slot : Free)
            count(slot);
        count(-1);
        count(LiveCount >= 0 ? LiveCount : Count - int32_t(Free.size()));
    }
    return b.Bytes();
}

QByteArray RootFile(const QByteArray& record,
                    const std::vector<std::pair<uint16_t, QByteArray>>& dictionary) {
    TBytes b;
    // Raw("LCP") and Word(2) take five bytes, so the zero long written next sits at offset 5. Once
    // the record is in, PatchLong fills it with the size so far, which is where the dictionary
    // starts.
    b.Raw("LCP").Word(2).Long(0).Word(0).Word(0xFFFF).Byte(1).Raw(record);
    b.PatchLong(5, int32_t(b.Size()));
    b.Word(uint16_t(dictionary.size()));
    // The dictionary is a word count, then each entry's version word and name, then a final zero
    // word.
    for (const auto& [version, name] : dictionary)
        b.Word(version).Short(name);
    b.Word(0);
    return b.Bytes();
}

QByteArray LongintBytes(std::initializer_list<int32_t> values) {
    TBytes b;
    for (int32_t value : values)
        b.Long(value);
    return b.Bytes();
}

// Only EFilerError counts as the expected failure; a load that succeeds fails the test, and other
// exceptions propagate.
void TableTest::ExpectLoadFails(const QByteArray& bytes, const QString& message) {
    try {
        LoadBytes<TStored>(bytes);
        ADD_FAILURE() << "loaded";
    } catch (const EFilerError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}
