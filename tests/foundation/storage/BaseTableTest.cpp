// The engine of the typed tables: errors, modes, static slots, moving and
// iteration.

#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/StringTable.h"
#include "foundation/storage/TableExceptions.h"
#include "tests/foundation/storage/ObjectTableTestSupport.h"

#include <stdexcept>

namespace {

using BaseTableTest = TableTest;

// Builds a table that holds the given values in the order given, added one by one through
// AddLongints. Callers use it as the plain, unsorted case.
std::unique_ptr<TLongintTable> LongintTable(std::initializer_list<int32_t> values) {
    auto table = std::make_unique<TLongintTable>();
    AddLongints(*table, values);
    return table;
}

// Fills the table first and only then turns on Unique and Sorted, so the values can be given in
// any order and end up sorted. With unique true, duplicates among them are dropped, as
// SwitchingToUniqueSortsAndDropsDuplicates shows for a plain table.
std::unique_ptr<TLongintTable> SortedLongintTable(std::initializer_list<int32_t> values, bool unique) {
    auto table = LongintTable(values);
    table->SetUnique(unique);
    table->SetSorted(true);
    return table;
}

// A static table of 10, 11, 12, 13, 14 whose slots 1 and 3 are deleted.
std::unique_ptr<TLongintTable> StaticWithHoles() {
    auto table = StaticLongintTable({10, 11, 12, 13, 14});
    // Deleting inside a static table only marks the slot, so Count stays 5 and the free list holds
    // 1 then 3.
    table->Delete(1);
    table->Delete(3);
    return table;
}

// Each case builds a fresh table and runs one operation that must fail. The table's live items,
// deleted slots, free list, Count and Modified flag must all match what they were before the call.
TEST_F(BaseTableTest, ErrorsLeaveTheTableUnchanged) {
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TLongintTable>()> Make;
        std::function<void(TLongintTable&)> Operation;
        TTableError Error;
    };
    // The operations pass the addresses of these constants, captured by reference, because Add,
    // Insert, Replace and Put take a pointer to the item's bytes.
    const int32_t two = 2, nine = 9;
    const std::vector<TCase> cases = {
        {"duplicate in a unique table",
         [] {
             // Sorted and unique with 1, 2, 3, so adding 2 finds an equal item.
             return SortedLongintTable({3, 1, 2}, true);
         },
         [&](TLongintTable& t) { t.Add(&two); }, TTableError::Duplicate},
        {"a third item with MaxSize 2",
         [] {
             // Count is already 2, so a third Add would exceed the limit.
             auto t = LongintTable({1, 2});
             t->SetMaxSize(2);
             return t;
         },
         [&](TLongintTable& t) { t.Add(&nine); }, TTableError::MaxSize},
        {"MaxSize reached in a static table with a free slot",
         [] {
             // Delete(0) frees slot 0 but leaves Count at 2, because it is not at the end. The
             // free slot still counts against MaxSize 2, so Add is refused instead of filling it.
             auto t = StaticLongintTable({1, 2});
             t->Delete(0);
             t->SetMaxSize(2);
             return t;
         },
         [&](TLongintTable& t) { t.Add(&nine); }, TTableError::MaxSize},
        {"Insert below Count in a static table",
         [] {
             // Inserting at 1 while Count is 3 would shift slots, which a static table refuses.
             return StaticLongintTable({1, 2, 3});
         },
         [&](TLongintTable& t) { t.Insert(1, &nine); }, TTableError::StaticNoInsert},
        {"Insert below Count in a static table with a free slot", StaticWithHoles,
         [&](TLongintTable& t) { t.Insert(0, &nine); }, TTableError::StaticNoInsert},
        {"Move on a sorted table",
         [] {
             // Sorted but not unique, so Move is refused for being sorted and not for any
             // duplicate.
             return SortedLongintTable({1, 2, 3}, false);
         },
         [](TLongintTable& t) { t.Move(0, 2); }, TTableError::SortedNoMove},
        {"Move on a static table", StaticWithHoles, [](TLongintTable& t) { t.Move(0, 2); },
         TTableError::StaticNoMove},
        {"Replace on a sorted table",
         [] {
             return SortedLongintTable({1, 2, 3}, false);
         },
         [&](TLongintTable& t) { t.Replace(1, &nine); }, TTableError::SortedNoReplace},
        {"Put beyond the end of a sorted table",
         [] {
             // Put at 5 is past Count 3. A sorted table reports SortedNoReplace here, not a size
             // error.
             return SortedLongintTable({1, 2, 3}, false);
         },
         [&](TLongintTable& t) { t.Put(5, &nine); }, TTableError::SortedNoReplace},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = c.Make();
        // Snapshots taken before the operation, for comparing afterwards.
        const std::vector<int32_t> items = LiveLongints(*table);
        const std::vector<int32_t> deleted = DeletedSlots(*table);
        const int32_t count = table->Count();
        // Clearing the flag lets the last check prove that the failed operation did not set it.
        table->SetModified(false);
        EXPECT_EQ(TableErrorOf([&] { c.Operation(*table); }, table->MaxSize()), c.Error);
        EXPECT_EQ(LiveLongints(*table), items);
        EXPECT_EQ(DeletedSlots(*table), deleted);
        // After a failed operation the free list must still list exactly the deleted slots, in
        // ascending order.
        EXPECT_EQ(FreeList(*table), deleted);
        EXPECT_EQ(table->Count(), count);
        EXPECT_FALSE(table->Modified());
    }
}

TEST_F(BaseTableTest, MaxSizeMessageShowsTheLimit) {
    // With two items and MaxSize 2, the third Add throws, and the message must carry the limit.
    auto table = LongintTable({1, 2});
    table->SetMaxSize(2);
    const int32_t three = 3;
    try {
        table->Add(&three);
        ADD_FAILURE() << "added";
    } catch (const ETableMaxSize& e) {
        EXPECT_EQ(
            e.Message(),
            QStringLiteral("The table cannot be expanded because it has the maximum number of items (2)"));
    }
}

// Put(5) would need six slots against MaxSize 3, so it is refused with the items untouched. Put(2)
// extends the table to exactly 3 and is accepted. A further Add would make 4 and is refused.
TEST_F(BaseTableTest, PutBeyondTheMaximumSizeIsRefused) {
    auto table = LongintTable({1, 2});
    table->SetMaxSize(3);
    const int32_t nine = 9;
    EXPECT_EQ(TableErrorOf([&] { table->Put(5, &nine); }, 3), TTableError::MaxSize);
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{1, 2}));
    table->Put(2, &nine);
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{1, 2, 9}));
    EXPECT_EQ(TableErrorOf([&] { table->Add(&nine); }, 3), TTableError::MaxSize);
}

TEST_F(BaseTableTest, ShorteningATableReleasesTheItemsCutOff) {
    // The sanitizer build reports the strings if they are not freed.
    TStringTable strings;
    for (const char* s : {"one", "two", "three"})
        strings.Add(QString::fromUtf8(s));
    // Cuts "two" and "three" off the end. They must be released, or the sanitizer build reports
    // them.
    strings.SetCount(1);
    EXPECT_EQ(strings.Count(), 1);
    EXPECT_EQ(strings.GetItem(0), QStringLiteral("one"));
}

TEST_F(BaseTableTest, SortingAStaticTableLeavesItAlone) {
    // Deleting slot 1 leaves live items 3, 2 and 0. Sort must keep that order and the free list,
    // because a static table's indexes are fixed.
    auto table = StaticLongintTable({3, 1, 2, 0});
    table->Delete(1);
    const std::vector<int32_t> freeList = FreeList(*table);
    table->Sort();
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{3, 2, 0}));
    EXPECT_EQ(FreeList(*table), freeList);
}

TEST_F(BaseTableTest, EqualItemsGoBeforeTheirEqualsInASortedTable) {
    // Keys are value div 8: 16 to 23 are equal, 8 is smaller.
    TKeyedLongintTable table;
    // Adds 17, 16, 8, 23 with keys 2, 2, 1, 2. 17 goes to 0. 16 equals 17's key and goes before
    // it, at 0. 8 is smaller and goes to 0. 23 goes before its equals 16 and 17, at 1, after 8.
    table.SetSorted(true);
    std::vector<int32_t> indexes;
    for (int32_t value : {17, 16, 8, 23})
        indexes.push_back(table.Add(&value));
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(LiveLongints(table), (std::vector<int32_t>{8, 23, 16, 17}));

    // IndexOf picks, among the equal items, the one with the same bytes.
    const int32_t seventeen = 17, eighteen = 18;
    // 17 sits at 3 among three items of key 2, and IndexOf finds it by its bytes. 18 shares key 2,
    // but no item has its bytes, so the result is -1.
    EXPECT_EQ(table.IndexOf(&seventeen), 3);
    EXPECT_EQ(table.IndexOf(&eighteen), -1);
    int32_t index = -1;
    std::vector<int32_t> found;
    // Search lands on the first item of key 2, at 1, and FindNext walks the other equal keys, at 2
    // and 3, before reporting no more.
    for (bool more = table.Search(&eighteen, index); more; more = table.FindNext(&eighteen, index))
        found.push_back(index);
    EXPECT_EQ(found, (std::vector<int32_t>{1, 2, 3}));
    table.SetModified(false);
    // Nothing has 18's bytes, so Remove takes nothing away and leaves Modified clear.
    table.Remove(&eighteen);
    EXPECT_EQ(table.Count(), 4);
    EXPECT_FALSE(table.Modified());

    // A unique table refuses an item whose key it holds, whatever its bytes.
    table.SetUnique(true);
    // Turning on Unique keeps one item per key: 8 and one of the three items of key 2.
    EXPECT_EQ(LiveLongints(table).size(), 2u);
    EXPECT_EQ(TableErrorOf([&] { table.Add(&eighteen); }), TTableError::Duplicate);
    // In a unique table IndexOf matches on the key alone, so 18 now finds the key-2 item at 1.
    EXPECT_EQ(table.IndexOf(&eighteen), 1);
}

TEST_F(BaseTableTest, SwitchingToUniqueSortsAndDropsDuplicates) {
    // Unsorted, with 3 twice. Turning on Unique sorts, keeps one 3, turns on Sorted, and marks the
    // table modified.
    auto table = LongintTable({3, 1, 3, 2});
    table->SetModified(false);
    table->SetUnique(true);
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(table->Sorted());
    EXPECT_TRUE(table->Unique());
    EXPECT_TRUE(table->Modified());
    EXPECT_EQ(table->LiveCount(), 3);
}

TEST_F(BaseTableTest, UniqueTableThatIsNotSortedFindsItsItems) {
    // Unique is left on when sorting is switched off, and a file may say so too.
    auto switched = SortedLongintTable({5, 1, 4}, true);
    switched->SetSorted(false);
    TTableRecord record;
    // The record sets Unique but not Sorted, so the loaded table has the same flags as the
    // switched one, with its three values already in order.
    record.Unique = true;
    record.Count = 3;
    auto loaded =
        LoadBytes<TLongintTable>(RootFile(record.Bytes() + LongintBytes({1, 4, 5}),
                                          {{0, "TLongintTable"}, {2, "TBaseTable"}, {1, "TDataTable"}}));
    for (TLongintTable* table : {switched.get(), loaded.get()}) {
        ASSERT_FALSE(table->Sorted());
        ASSERT_TRUE(table->Unique());
        const int32_t four = 4;
        int32_t index = -1;
        // With Sorted off, Search must still find 4 at index 1 in both tables, and Remove must
        // take it out.
        EXPECT_TRUE(table->Search(&four, index));
        EXPECT_EQ(index, 1);
        EXPECT_EQ(table->IndexOf(&four), 1);
        table->Remove(&four);
        EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{1, 5}));
    }
}

TEST_F(BaseTableTest, SortedAndStaticExcludeEachOther) {
    // Slot 1 is deleted first. Turning on Sorted turns Static off, drops the deleted slot so Count
    // is 2, and sorts 5 and 4 into 4, 5.
    auto table = StaticLongintTable({5, 1, 4});
    table->Delete(1);
    table->SetSorted(true);
    EXPECT_FALSE(table->Static());
    EXPECT_EQ(table->Count(), 2);
    EXPECT_EQ(table->LiveCount(), 2);
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{4, 5}));

    // Turning Static back on turns Sorted off and starts with no free slots, keeping the items
    // where they are.
    table->SetStatic(true);
    EXPECT_FALSE(table->Sorted());
    EXPECT_EQ(table->FreeHead(), -1);
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{4, 5}));
}

TEST_F(BaseTableTest, StaticTableKeepsIndexesAndFillsFreeSlotsInOrder) {
    auto table = StaticWithHoles();
    EXPECT_EQ(table->Count(), 5);
    EXPECT_EQ(table->LiveCount(), 3);
    EXPECT_EQ(DeletedSlots(*table), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(FreeList(*table), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(LongintAt(*table, 0), 10);
    EXPECT_EQ(LongintAt(*table, 2), 12);
    EXPECT_EQ(LongintAt(*table, 4), 14);

    // Add fills the free slots in free-list order, 1 and then 3. Once the list is empty it appends
    // at 5, leaving FreeHead at -1.
    std::vector<int32_t> indexes;
    for (int32_t value : {20, 21, 22})
        indexes.push_back(table->Add(&value));
    EXPECT_EQ(indexes, (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{10, 20, 12, 21, 14, 22}));
    EXPECT_EQ(table->FreeHead(), -1);
    EXPECT_EQ(table->LiveCount(), 6);
}

TEST_F(BaseTableTest, DeletingAtTheEndOfAStaticTableTrimsDeletedSlots) {
    auto table = StaticWithHoles();
    // Deleting the last slot, 4, also drops the deleted slot 3 below it, so Count falls to 3 and
    // only slot 1 stays free.
    table->Delete(4);
    EXPECT_EQ(table->Count(), 3);
    EXPECT_EQ(table->LiveCount(), 2);
    EXPECT_EQ(FreeList(*table), std::vector<int32_t>{1});

    // Deleting 2, now last, drops it and the deleted slot 1, leaving only slot 0.
    table->Delete(2);
    EXPECT_EQ(table->Count(), 1);
    EXPECT_EQ(table->LiveCount(), 1);
    EXPECT_EQ(table->FreeHead(), -1);
    EXPECT_EQ(LiveLongints(*table), std::vector<int32_t>{10});

    // A range inside the table only marks its slots; a range to the end drops them.
    auto other = StaticLongintTable({0, 1, 2, 3, 4, 5});
    other->Delete(4);
    // DeleteRange takes a start and a count. Slots 1 and 2 lie inside the table, so they are only
    // marked, beside the earlier slot 4.
    other->DeleteRange(1, 2);
    EXPECT_EQ(FreeList(*other), (std::vector<int32_t>{1, 2, 4}));
    // Slots 3 to 5 reach the end, so they are dropped together with the marked slots 1 and 2 below
    // them, leaving Count 1.
    other->DeleteRange(3, 3);
    EXPECT_EQ(other->Count(), 1);
    EXPECT_EQ(other->FreeHead(), -1);
    EXPECT_EQ(other->LiveCount(), 1);
}

TEST_F(BaseTableTest, MoveTakesTheItemOutAndPutsItAtTheNewIndex) {
    auto table = LongintTable({'A', 'B', 'C', 'D'});
    table->SetModified(false);
    // The item is taken out first, giving B, C, D, and then inserted at 3, giving B, C, D, A.
    // Move(3, 1) likewise gives B, C, D and then B, A, C, D.
    table->Move(0, 3);
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{'B', 'C', 'D', 'A'}));
    EXPECT_TRUE(table->Modified());
    table->Move(3, 1);
    EXPECT_EQ(LiveLongints(*table), (std::vector<int32_t>{'B', 'A', 'C', 'D'}));
}

TEST_F(BaseTableTest, RemoveOfAnAbsentItemChangesNothing) {
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<TLongintTable>()>>> tables = {
        {"plain",
         [] {
             return LongintTable({1, 2, 2, 3});
         }},
        {"sorted",
         [] {
             return SortedLongintTable({1, 2, 2, 3}, false);
         }},
        {"unique",
         [] {
             return SortedLongintTable({1, 2, 3}, true);
         }},
        {"static with free slots", StaticWithHoles},
        {"empty", [] { return std::make_unique<TLongintTable>(); }},
    };
    // 0, 11 and 99 are absent from every table. In the static one, 11's slot is deleted, so Remove
    // must not touch a free slot either.
    for (const auto& [name, make] : tables) {
        SCOPED_TRACE(name);
        auto table = make();
        const std::vector<int32_t> items = LiveLongints(*table);
        table->SetModified(false);
        for (int32_t absent : {0, 11, 99})
            table->Remove(&absent);
        EXPECT_EQ(LiveLongints(*table), items);
        EXPECT_EQ(FreeList(*table), DeletedSlots(*table));
        EXPECT_FALSE(table->Modified());
    }
}

// Each successful Replace or Put must set Modified. The resulting live items, free list, deleted
// slots and LiveCount are checked against the case.
TEST_F(BaseTableTest, ReplaceAndPutSetModified) {
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TLongintTable>()> Make;
        std::function<void(TLongintTable&, const int32_t*)> Operation;
        std::vector<int32_t> Items;
        std::vector<int32_t> Free;
    };
    const std::vector<TCase> cases = {
        {"Replace",
         [] {
             return LongintTable({1, 2});
         },
         [](auto& t, auto v) { t.Replace(1, v); },
         {1, 7},
         {}},
        {"Put inside",
         [] {
             return LongintTable({1, 2});
         },
         [](auto& t, auto v) { t.Put(0, v); },
         {7, 2},
         {}},
        {"Put beyond the end",
         [] {
             return LongintTable({1, 2});
         },
         [](auto& t, auto v) { t.Put(4, v); },
         {1, 2, 0, 0, 7},
         {}},
        {"Replace of a static table's free slot",
         StaticWithHoles,
         [](auto& t, auto v) { t.Replace(3, v); },
         {10, 12, 7, 14},
         {1}},
        {"Put beyond the end of a static table",
         StaticWithHoles,
         [](auto& t, auto v) { t.Put(6, v); },
         {10, 12, 14, 0, 7},
         {1, 3}},
    };
    const int32_t seven = 7;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = c.Make();
        table->SetModified(false);
        c.Operation(*table, &seven);
        EXPECT_TRUE(table->Modified());
        EXPECT_EQ(LiveLongints(*table), c.Items);
        EXPECT_EQ(FreeList(*table), c.Free);
        EXPECT_EQ(DeletedSlots(*table), c.Free);
        EXPECT_EQ(table->LiveCount(), int32_t(c.Items.size()));
    }
}

TEST_F(BaseTableTest, EmptyTablesIterateNothing) {
    for (bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "plain");
        TLongintTable table;
        table.SetStatic(isStatic);
        int calls = 0;
        // The routine returns true on any call, so a single call would show in calls and in the
        // results.
        auto routine = [&](void*) { return ++calls > 0; };
        // 77 is a marker that iteration over no items must leave untouched.
        IterateIndex = 77;
        EXPECT_EQ(table.ForEach(routine), 0);
        EXPECT_EQ(table.ForEachBackward(routine), 0);
        EXPECT_EQ(table.FirstThat(routine), nullptr);
        EXPECT_EQ(table.LastThat(routine), nullptr);
        EXPECT_EQ(table.IndexOfFirstThat(routine), -1);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(IterateIndex, 77);
    }
}

TEST_F(BaseTableTest, IterateIndexCountsTheSlotsAndIsRestored) {
    auto table = StaticLongintTable({10, 11, 12, 13, 14});
    // Slot 3, holding 13, is deleted. The walks must skip it and report real slot indexes, not
    // positions among live items.
    table->Delete(3);
    std::vector<int32_t> seen;
    auto logOdd = [&](void* item) {
        seen.push_back(IterateIndex);
        EXPECT_EQ(item, table->ItemPtr(IterateIndex));
        return *static_cast<int32_t*>(item) % 2 == 1;
    };
    IterateIndex = 77;
    // ForEach visits all four items and returns how many the routine accepted. Only 11 is odd, so
    // the result is 1.
    EXPECT_EQ(table->ForEach(logOdd), 1);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 4}));
    EXPECT_EQ(IterateIndex, 77);

    seen.clear();
    EXPECT_EQ(table->ForEachBackward(logOdd), 1);
    EXPECT_EQ(seen, (std::vector<int32_t>{4, 2, 1, 0}));
    EXPECT_EQ(IterateIndex, 77);

    auto evenAbove10 = [](void* item) {
        const int32_t v = *static_cast<int32_t*>(item);
        return v > 10 && v % 2 == 0;
    };
    // Items above 10 and even are 12 in slot 2 and 14 in slot 4. FirstThat and LastThat return
    // pointers to them, and IndexOfFirstThat returns slot 2.
    EXPECT_EQ(table->FirstThat(evenAbove10), table->ItemPtr(2));
    EXPECT_EQ(table->LastThat(evenAbove10), table->ItemPtr(4));
    EXPECT_EQ(table->IndexOfFirstThat(evenAbove10), 2);
    EXPECT_EQ(IterateIndex, 77);
}

TEST_F(BaseTableTest, NestedIterationsKeepTheirOwnIndex) {
    auto outer = LongintTable({1, 2, 3});
    auto inner = LongintTable({4, 5});
    std::vector<std::pair<int32_t, int32_t>> visits;
    // -5 is a marker the outer walk must restore when it ends.
    IterateIndex = -5;
    outer->ForEach([&](void*) {
        // The inner ForEach sets IterateIndex as well. It is copied here, and each walk must put
        // back the value it found, or the outer index would be lost.
        const int32_t outerIndex = IterateIndex;
        inner->ForEach([&](void*) {
            visits.emplace_back(outerIndex, IterateIndex);
            return false;
        });
        EXPECT_EQ(IterateIndex, outerIndex);
        return false;
    });
    EXPECT_EQ(visits,
              (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(IterateIndex, -5);

    // A routine that fails ends the walk, and the index is restored all the same.
    EXPECT_THROW(outer->ForEach([](void*) -> bool {
        if (IterateIndex == 1)
            throw std::runtime_error("stop");
        return false;
    }),
                 std::runtime_error);
    EXPECT_EQ(IterateIndex, -5);
}

TEST_F(BaseTableTest, ObjectTableIterationGivesTheObject) {
    TMultiObjectTable table;
    table.Add(std::make_unique<TTestItem>(1, QStringLiteral("one")));
    table.Add(std::make_unique<TTestItem>(2, QStringLiteral("two")));
    table.Add(std::make_unique<TTestItem>(3, QStringLiteral("three")));
    // Values 2 and 3 pass. First and last return those objects, and ForEachObject counts 2.
    auto above1 = [](TStored* item) { return static_cast<TTestItem*>(item)->Value > 1; };
    EXPECT_EQ(table.FirstThatObject(above1), table.GetItem(1));
    EXPECT_EQ(table.LastThatObject(above1), table.GetItem(2));
    EXPECT_EQ(table.ForEachObject(above1), 2);
    EXPECT_EQ(table.FirstThatObject([](TStored*) { return false; }), nullptr);
}

} // namespace
