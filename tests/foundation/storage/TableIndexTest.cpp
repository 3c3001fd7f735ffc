// Indexes outside a table: every member that takes one refuses it with
// EListError before it touches the table's memory (the sanitizer build shows any
// access outside it).

#include "foundation/storage/ByteTable.h"
#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/StringTable.h"
#include "platform/rtl/Format.h"
#include "tests/foundation/storage/ObjectTableTestSupport.h"

namespace {

using TableIndexTest = TableTest;

using TMakeTable = std::function<std::unique_ptr<TBaseTable>()>;

// Builds a plain table holding 10, 20 and 30; RunIndexCases asserts a Count of 3 for every maker,
// so each case's index is measured against 3.
std::unique_ptr<TBaseTable> Longints() {
    auto table = std::make_unique<TLongintTable>();
    AddLongints(*table, {10, 20, 30});
    return table;
}

std::unique_ptr<TBaseTable> SortedLongints() {
    auto table = std::make_unique<TSortedLongintTable>();
    // The values go in out of order, so the sorted table has to place them itself; its Count is
    // still 3.
    AddLongints(*table, {30, 10, 20});
    return table;
}

// Three slots, the middle one free.
std::unique_ptr<TBaseTable> StaticLongints() {
    auto table = StaticLongintTable({10, 20, 30});
    // Deleting a middle slot of a static table keeps the slot, so Count stays 3 with two live
    // items, and indexes are still checked against 3.
    table->Delete(1);
    return table;
}

std::unique_ptr<TBaseTable> ByteTableOfThree() {
    auto table = std::make_unique<TByteTable>();
    // The three bytes fill a byte table to the same Count of 3 the other makers give.
    for (uint8_t b : {1, 2, 3})
        table->Add(b);
    return table;
}

std::unique_ptr<TBaseTable> StringTableOfThree() {
    auto table = std::make_unique<TStringTable>();
    // Three one-letter strings give a string table with a Count of 3.
    for (const char* s : {"a", "b", "c"})
        table->Add(QString::fromLatin1(s));
    return table;
}

std::unique_ptr<TBaseTable> Objects() {
    auto table = std::make_unique<TMultiObjectTable>();
    // Each item is owned by the table once added; the empty name leaves only the value to tell
    // items apart.
    for (int32_t value : {10, 20, 30})
        table->Add(std::make_unique<TTestItem>(value, QString()));
    return table;
}

std::unique_ptr<TBaseTable> Items() {
    // Same three values as Objects, but in the typed item table, so the typed members can be
    // exercised.
    auto table = std::make_unique<TTestItemTable>();
    for (int32_t value : {10, 20, 30})
        table->Add(std::make_unique<TTestItem>(value, QString()));
    return table;
}

std::unique_ptr<TBaseTable> SortedObjects() {
    // A sorted object table of three items, used by the Resort cases.
    return SortedItems(false, {10, 20, 30});
}

TLongintTable& AsLongints(TBaseTable& table) {
    // The cast is unchecked: it is used only on tables that Longints builds.
    return static_cast<TLongintTable&>(table);
}
TObjectTable& AsObjects(TBaseTable& table) {
    // Unchecked cast; it is used only on the tables built by Objects and SortedObjects.
    return static_cast<TObjectTable&>(table);
}
TTestItemTable& AsItems(TBaseTable& table) {
    // Unchecked cast; it is used only on tables built by Items.
    return static_cast<TTestItemTable&>(table);
}

std::unique_ptr<TTestItem> NewItem() {
    // A fresh owned item to hand to operations that must refuse their index.
    return std::make_unique<TTestItem>(99, QStringLiteral("new"));
}

// Runs the operation, which must raise EListError showing index.
void ExpectIndexError(const std::function<void()>& operation, int64_t index) {
    try {
        // An operation that returns normally is itself a failure, since every case here expects a
        // refusal.
        operation();
        ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
        // The message must carry the exact index the member reports, which is not always the
        // argument: DeleteRange(1, 5) on three items reports 5, the last index it would reach.
        EXPECT_EQ(e.Message(), Format(SListIndexError, {qint64(index)}));
    }
}

// One refusal case: a table maker, the operation to try on it, and the index the error must show.
struct TIndexCase {
    const char* Name;
    TMakeTable Make;
    std::function<void(TBaseTable&)> Operation;
    // The index the message shows.
    int64_t Index;
};

// FindNext of 9 going on from index.
std::function<void(TBaseTable&)> FindNextFrom(int32_t index) {
    return [index](TBaseTable& t) {
        const int32_t nine = 9;
        // FindNext advances the index it is given by reference, so it gets a copy; 9 is in none of
        // the tables built here.
        int32_t at = index;
        t.FindNext(&nine, at);
    };
}

std::function<void(TBaseTable&)> IterateOver(int32_t from, int32_t to) {
    return [from, to](TBaseTable& t) {
        // The callback returns false for every item, so the call changes nothing even if it runs;
        // only the index check matters.
        int32_t hits;
        t.Iterate(from, to, hits, false, [](void*) { return false; });
    };
}

std::vector<TIndexCase> ValueTableCases() {
    // Captured by value in the lambdas below, so they keep their own copy after this function
    // returns.
    const int32_t nine = 9;
    // Insert accepts 0 through Count, so 4 is the first refused index and -1 is refused too; on a
    // sorted or static table the index is still checked first. DeleteRange reports its start when
    // the start is out, otherwise its last index start + count - 1: (1, 5) gives 5, (2, 2) gives
    // 3, (1, -1) gives -1. Put refuses only negatives, since Put at Count grows the table.
    // FindNext accepts -1 and Count but refuses -2 and Count + 1.
    return {
        {"Insert beyond the end", Longints, [=](TBaseTable& t) { t.Insert(7, &nine); }, 7},
        {"Insert just beyond the end", Longints, [=](TBaseTable& t) { t.Insert(4, &nine); }, 4},
        {"Insert before the start", Longints, [=](TBaseTable& t) { t.Insert(-2, &nine); }, -2},
        {"Insert at -1", Longints, [=](TBaseTable& t) { t.Insert(-1, &nine); }, -1},
        {"Insert into a sorted table", SortedLongints, [=](TBaseTable& t) { t.Insert(7, &nine); }, 7},
        {"Insert beyond the end of a static table", StaticLongints,
         [=](TBaseTable& t) { t.Insert(4, &nine); }, 4},
        {"Delete at Count", Longints, [](TBaseTable& t) { t.Delete(3); }, 3},
        {"Delete before the start", Longints, [](TBaseTable& t) { t.Delete(-1); }, -1},
        {"Delete at Count of a sorted table", SortedLongints, [](TBaseTable& t) { t.Delete(3); }, 3},
        {"Delete at Count of a static table", StaticLongints, [](TBaseTable& t) { t.Delete(3); }, 3},
        {"DeleteRange past the end", Longints, [](TBaseTable& t) { t.DeleteRange(1, 5); }, 5},
        {"DeleteRange from Count", Longints, [](TBaseTable& t) { t.DeleteRange(3, 1); }, 3},
        {"DeleteRange before the start", Longints, [](TBaseTable& t) { t.DeleteRange(-1, 2); }, -1},
        {"DeleteRange of none beyond the end", Longints, [](TBaseTable& t) { t.DeleteRange(4, 0); }, 4},
        {"DeleteRange of a negative count", Longints, [](TBaseTable& t) { t.DeleteRange(1, -1); }, -1},
        {"DeleteRange past the end of a static table", StaticLongints,
         [](TBaseTable& t) { t.DeleteRange(2, 2); }, 3},
        {"Replace beyond the end", Longints, [=](TBaseTable& t) { t.Replace(5, &nine); }, 5},
        {"Replace at Count", Longints, [=](TBaseTable& t) { t.Replace(3, &nine); }, 3},
        {"Replace before the start", Longints, [=](TBaseTable& t) { t.Replace(-1, &nine); }, -1},
        {"Replace at Count of a static table", StaticLongints, [=](TBaseTable& t) { t.Replace(3, &nine); },
         3},
        {"Put before the start", Longints, [=](TBaseTable& t) { t.Put(-1, &nine); }, -1},
        {"Put before the start of a static table", StaticLongints, [=](TBaseTable& t) { t.Put(-3, &nine); },
         -3},
        {"Move to beyond the end", Longints, [](TBaseTable& t) { t.Move(0, 9); }, 9},
        {"Move from before the start", Longints, [](TBaseTable& t) { t.Move(-1, 1); }, -1},
        {"Move from Count", Longints, [](TBaseTable& t) { t.Move(3, 0); }, 3},
        {"Move to Count", Longints, [](TBaseTable& t) { t.Move(0, 3); }, 3},
        {"Move to before the start", Longints, [](TBaseTable& t) { t.Move(2, -1); }, -1},
        {"MoveRaw from beyond the end", Longints, [](TBaseTable& t) { t.MoveRaw(5, 0); }, 5},
        {"ItemPtr at Count", Longints, [](TBaseTable& t) { t.ItemPtr(3); }, 3},
        {"ItemPtr before the start", StaticLongints, [](TBaseTable& t) { t.ItemPtr(-1); }, -1},
        {"FindNext from before the start", Longints, FindNextFrom(-2), -2},
        {"FindNext of a sorted table from before the start", SortedLongints, FindNextFrom(-2), -2},
        {"FindNext of a sorted table from beyond the end", SortedLongints, FindNextFrom(4), 4},
        {"Iterate to Count", Longints, IterateOver(0, 3), 3},
        {"Iterate from before the start", StaticLongints, IterateOver(-1, 2), -1},
        {"Iterate downward from Count", Longints, IterateOver(3, 0), 3},
        {"GetItem of a byte table at Count", ByteTableOfThree,
         [](TBaseTable& t) { static_cast<TByteTable&>(t).GetItem(3); }, 3},
        {"GetItem of a byte table before the start", ByteTableOfThree,
         [](TBaseTable& t) { static_cast<TByteTable&>(t).GetItem(-1); }, -1},
        {"GetItem of a string table at Count", StringTableOfThree,
         [](TBaseTable& t) { static_cast<TStringTable&>(t).GetItem(3); }, 3},
        {"GetItem of a string table before the start", StringTableOfThree,
         [](TBaseTable& t) { static_cast<TStringTable&>(t).GetItem(-1); }, -1},
        {"Delete of a string table at Count", StringTableOfThree, [](TBaseTable& t) { t.Delete(3); }, 3},
        {"GetPointer at Count", StringTableOfThree, [](TBaseTable& t) { static_cast<TPointerTable&>(t).GetPointer(3); },
         3},
    };
}

std::vector<TIndexCase> ObjectTableCases() {
    // The object cases go through the object table's own members; the raw-pointer Insert passes
    // null, which the index check must refuse before the pointer is used.
    return {
        {"GetItem at Count", Objects, [](TBaseTable& t) { AsObjects(t).GetItem(3); }, 3},
        {"GetItem before the start", Objects, [](TBaseTable& t) { AsObjects(t).GetItem(-1); }, -1},
        {"Extract at Count", Objects, [](TBaseTable& t) { AsObjects(t).Extract(3); }, 3},
        {"Extract before the start", Objects, [](TBaseTable& t) { AsObjects(t).Extract(-1); }, -1},
        {"Insert of an owned object beyond the end", Objects,
         [](TBaseTable& t) { AsObjects(t).Insert(7, NewItem()); }, 7},
        {"Insert of a raw pointer beyond the end", Objects,
         [](TBaseTable& t) { AsObjects(t).Insert(4, static_cast<TStored*>(nullptr)); }, 4},
        {"PutObject before the start", Objects, [](TBaseTable& t) { AsObjects(t).PutObject(-1, NewItem()); },
         -1},
        {"Replace at Count", Objects, [](TBaseTable& t) { AsObjects(t).Replace(3, NewItem()); }, 3},
        {"Move to Count", Objects, [](TBaseTable& t) { t.Move(0, 3); }, 3},
        {"Delete at Count", Objects, [](TBaseTable& t) { t.Delete(3); }, 3},
        {"DeleteRange past the end", Objects, [](TBaseTable& t) { t.DeleteRange(2, 2); }, 3},
        {"FreeItem at Count", Objects, [](TBaseTable& t) { t.FreeItem(3); }, 3},
        {"Resort at Count", SortedObjects, [](TBaseTable& t) { AsObjects(t).Resort(3); }, 3},
        {"Resort before the start", SortedObjects, [](TBaseTable& t) { AsObjects(t).Resort(-1); }, -1},
        {"typed GetItem at Count", Items, [](TBaseTable& t) { AsItems(t).GetItem(3); }, 3},
        {"typed Extract at Count", Items, [](TBaseTable& t) { AsItems(t).Extract(3); }, 3},
        {"typed Insert beyond the end", Items, [](TBaseTable& t) { AsItems(t).Insert(4, NewItem()); }, 4},
        {"typed Insert before the start", Items, [](TBaseTable& t) { AsItems(t).Insert(-1, NewItem()); }, -1},
        {"typed PutObject before the start", Items,
         [](TBaseTable& t) { AsItems(t).PutObject(-2, NewItem()); }, -2},
        {"typed Replace at Count", Items, [](TBaseTable& t) { AsItems(t).Replace(3, NewItem()); }, 3},
    };
}

void RunIndexCases(const std::vector<TIndexCase>& cases) {
    // Each case gets a fresh table, so nothing a failing case leaves behind reaches the next.
    for (const TIndexCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = c.Make();
        // ASSERT ends the whole loop if a maker does not give three slots, since every expected
        // index assumes a Count of 3.
        ASSERT_EQ(table->Count(), 3);
        // Clears Modified before the snapshot, so the snapshot starts from a known flag.
        table->SetModified(false);
        const TTableState before = StateOf(*table);
        ExpectIndexError([&] { c.Operation(*table); }, c.Index);
        // A refused call must leave the table exactly as it was.
        ExpectSameState(StateOf(*table), before);
    }
}

TEST_F(TableIndexTest, ValueTablesRefuseIndexesOutsideThem) {
    RunIndexCases(ValueTableCases());
}

TEST_F(TableIndexTest, ObjectTablesRefuseIndexesOutsideThem) {
    RunIndexCases(ObjectTableCases());
}

TEST_F(TableIndexTest, TheBoundsThemselvesAreAccepted) {
    // Each bounds case runs on a fresh Longints table; Items lists the live values it must leave.
    struct TCase {
        const char* Name;
        std::function<void(TLongintTable&)> Operation;
        std::vector<int32_t> Items;
    };
    const int32_t nine = 9;
    const std::vector<TCase> cases = {
        {"Insert at Count appends", [=](TLongintTable& t) { t.Insert(3, &nine); }, {10, 20, 30, 9}},
        {"Insert at 0", [=](TLongintTable& t) { t.Insert(0, &nine); }, {9, 10, 20, 30}},
        {"Delete of the last", [](TLongintTable& t) { t.Delete(2); }, {10, 20}},
        {"DeleteRange to the end", [](TLongintTable& t) { t.DeleteRange(1, 2); }, {10}},
        {"DeleteRange of none at Count", [](TLongintTable& t) { t.DeleteRange(3, 0); }, {10, 20, 30}},
        {"Replace of the last", [=](TLongintTable& t) { t.Replace(2, &nine); }, {10, 20, 9}},
        {"Put at Count grows", [=](TLongintTable& t) { t.Put(3, &nine); }, {10, 20, 30, 9}},
        {"Move of the last to the first", [](TLongintTable& t) { t.Move(2, 0); }, {30, 10, 20}},
        {"FindNext from -1 and from Count",
         [=](TLongintTable& t) {
             int32_t index = -1;
             // 9 is not in the table, so both calls return false; what is checked is that -1 and
             // Count are accepted rather than refused.
             EXPECT_FALSE(t.FindNext(&nine, index));
             index = 3;
             EXPECT_FALSE(t.FindNext(&nine, index));
         },
         {10, 20, 30}},
        {"Iterate over all, both ways",
         [](TLongintTable& t) {
             int32_t hits;
             // Walking downward from 2 to 0 with the callback accepting everything counts all
             // three items as hits.
             t.Iterate(2, 0, hits, false, [](void*) { return true; });
             EXPECT_EQ(hits, 3);
             // With the flag true, the call returns the first item the callback accepts, here the
             // pointer to slot 0.
             EXPECT_EQ(t.Iterate(0, 2, hits, true, [](void*) { return true; }), t.ItemPtr(0));
         },
         {10, 20, 30}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = Longints();
        c.Operation(AsLongints(*table));
        // Compares only the live values, in order, with the case's expected list.
        EXPECT_EQ(LiveLongints(*table), c.Items);
    }
}

TEST_F(TableIndexTest, StaticTablesFreeSlotsHoldNothing) {
    // A free slot's bytes are the free list's link, never an item.
    TStringTable strings;
    // Static is set before any item is added, so the later deletes free slots instead of closing
    // them up.
    strings.SetStatic(true);
    for (const char* s : {"a", "b", "c"})
        strings.Add(QString::fromLatin1(s));
    strings.Delete(0);
    // Slot 2 stays live, so Count stays 3 and slots 0 and 1 are free.
    strings.Delete(1);
    EXPECT_EQ(strings.GetItem(0), QString());
    EXPECT_EQ(strings.GetItem(1), QString());
    EXPECT_EQ(strings.GetPointer(1), nullptr);
    EXPECT_EQ(strings.GetItem(2), QStringLiteral("c"));

    auto objects = Items();
    // Static is set here after the items are already in, and deletes still free slots rather than
    // shifting items.
    objects->SetStatic(true);
    objects->Delete(0);
    objects->Delete(1);
    EXPECT_EQ(AsItems(*objects).GetItem(1), nullptr);
    // Extracting from a free slot gives null and leaves Count at 3.
    EXPECT_EQ(AsItems(*objects).Extract(1), nullptr);
    EXPECT_EQ(objects->Count(), 3);
    EXPECT_EQ(AsItems(*objects).GetItem(2)->Value, 30);
    // Freeing what a free slot holds frees nothing.
    objects->FreeItem(0);
    // The free list still holds 0 then 1, the order in which they were freed, so FreeItem changed
    // nothing.
    EXPECT_EQ(FreeList(*objects), (std::vector<int32_t>{0, 1}));
}

} // namespace
