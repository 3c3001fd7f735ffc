// The owning face of the object tables: objects go in as std::unique_ptr and
// come out of Extract as one, and an object a table refuses is freed once (the
// sanitizer build reports a leak or a second free).

#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/TableExceptions.h"
#include "platform/rtl/Format.h"
#include "tests/foundation/storage/ObjectTableTestSupport.h"

#include <type_traits>

namespace {

using OwningObjectTableTest = TableTest;

// A test item that counts its destructions.
class TCountedItem : public TTestItem {
public:
    // Holds a pointer to the caller's counter and raises it on destruction, so the counter must
    // outlive the item.
    TCountedItem(int32_t value, int* destroyed) : TTestItem(value, QString()), FDestroyed(destroyed) {}
    ~TCountedItem() override { ++*FDestroyed; }

private:
    int* FDestroyed;
};

std::unique_ptr<TTestItemTable> Items(std::initializer_list<int32_t> values) {
    auto table = std::make_unique<TTestItemTable>();
    for (int32_t value : values)
        table->Add(std::make_unique<TTestItem>(value, QString()));
    return table;
}

std::unique_ptr<TObjectTable> Plain() {
    return Items({10, 20, 30});
}

// MaxSize equals the three items held, so any growth is refused.
std::unique_ptr<TObjectTable> Full() {
    auto table = Items({10, 20, 30});
    table->SetMaxSize(3);
    return table;
}

std::unique_ptr<TObjectTable> Static() {
    auto table = Items({10, 20, 30});
    table->SetStatic(true);
    return table;
}

std::unique_ptr<TObjectTable> Sorted() {
    return SortedItems(false, {10, 20, 30});
}

// This table already holds 20, the value every refused item in the test carries, so adding one is
// a duplicate.
std::unique_ptr<TObjectTable> Unique() {
    return SortedItems(true, {10, 20, 30});
}

// Three empty slots of a table that does not own its objects.
std::unique_ptr<TObjectTable> Borrowing() {
    auto table = std::make_unique<TMultiObjectTable>();
    // Ownership is switched off before the adds, and the table then holds three null slots.
    table->SetOwnsObjects(false);
    for (int i = 0; i < 3; ++i)
        table->Add(static_cast<TStored*>(nullptr));
    return table;
}

// The typed face of a table of test items.
TObjectTableOf<TTestItem>& Typed(TObjectTable& table) {
    // Valid only for tables of test items; the cases use it with Items and SortedItems tables and
    // reach Borrowing's table only through the untyped calls.
    return static_cast<TObjectTableOf<TTestItem>&>(table);
}

// Each case hands a counted item of value 20 to a call that must refuse it. The item must already
// be destroyed exactly once when the call throws, not later when the table goes. The table's
// slots, counts, free list and Modified must also be as before.
TEST_F(OwningObjectTableTest, AnObjectARefusingTableTakesIsFreedOnce) {
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TObjectTable>()> Make;
        std::function<void(TObjectTable&, std::unique_ptr<TTestItem>)> Put;
        QString Message;
    };
    const QString maxSize = Format(STableMaxSize, {3});
    // Out-of-range Insert, PutObject and Replace report SListIndexError formatted with the bad
    // index.
    auto indexError = [](int32_t index) { return Format(SListIndexError, {index}); };
    const std::vector<TCase> cases = {
        {"Add of a duplicate to a unique table", Unique,
         [](TObjectTable& t, auto obj) { Typed(t).Add(std::move(obj)); }, STableDuplicate},
        {"untyped Add of a duplicate to a unique table", Unique,
         [](TObjectTable& t, auto obj) { t.Add(std::unique_ptr<TStored>(std::move(obj))); }, STableDuplicate},
        {"Add to a full table", Full, [](TObjectTable& t, auto obj) { Typed(t).Add(std::move(obj)); },
         maxSize},
        {"Insert beyond the end", Plain,
         [](TObjectTable& t, auto obj) { Typed(t).Insert(7, std::move(obj)); }, indexError(7)},
        {"untyped Insert before the start", Plain,
         [](TObjectTable& t, auto obj) { t.Insert(-1, std::unique_ptr<TStored>(std::move(obj))); },
         indexError(-1)},
        {"Insert into a full table", Full,
         [](TObjectTable& t, auto obj) { Typed(t).Insert(0, std::move(obj)); }, maxSize},
        {"Insert inside a static table", Static,
         [](TObjectTable& t, auto obj) { Typed(t).Insert(1, std::move(obj)); }, STableStaticNoInsert},
        {"PutObject before the start", Plain,
         [](TObjectTable& t, auto obj) { Typed(t).PutObject(-1, std::move(obj)); }, indexError(-1)},
        {"PutObject beyond the maximum size", Full,
         [](TObjectTable& t, auto obj) { Typed(t).PutObject(5, std::move(obj)); }, maxSize},
        {"PutObject into a sorted table", Sorted,
         [](TObjectTable& t, auto obj) { Typed(t).PutObject(0, std::move(obj)); }, STableSortedNoReplace},
        {"Replace at Count", Plain, [](TObjectTable& t, auto obj) { Typed(t).Replace(3, std::move(obj)); },
         indexError(3)},
        {"Replace in a sorted table", Sorted,
         [](TObjectTable& t, auto obj) { Typed(t).Replace(1, std::move(obj)); }, STableSortedNoReplace},
        {"Add to a table that does not own its objects", Borrowing,
         [](TObjectTable& t, auto obj) { t.Add(std::unique_ptr<TStored>(std::move(obj))); }, STableNotOwner},
        {"Replace in a table that does not own its objects", Borrowing,
         [](TObjectTable& t, auto obj) { t.Replace(0, std::unique_ptr<TStored>(std::move(obj))); },
         STableNotOwner},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = c.Make();
        // Clearing Modified first lets ExpectSameState catch a refused call that still marks the
        // table changed.
        table->SetModified(false);
        const TTableState before = StateOf(*table);
        int destroyed = 0;
        try {
            c.Put(*table, std::make_unique<TCountedItem>(20, &destroyed));
            ADD_FAILURE() << "put in";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_EQ(destroyed, 1);
        ExpectSameState(StateOf(*table), before);
        table.reset();
        EXPECT_EQ(destroyed, 1);
    }
}

TEST_F(OwningObjectTableTest, TheTableOwnsWhatItTakesUntilItFreesIt) {
    int destroyed[4] = {};
    auto table = Items({});
    EXPECT_EQ(table->Add(std::make_unique<TCountedItem>(1, &destroyed[0])), 0);
    EXPECT_EQ(table->Insert(0, std::make_unique<TCountedItem>(2, &destroyed[1])), 0);
    // After the Add and the Insert the items are 2, 1. PutObject at 3 grows the table to four
    // slots and leaves slot 2 empty.
    table->PutObject(3, std::make_unique<TCountedItem>(3, &destroyed[2]));
    EXPECT_EQ(table->Count(), 4);
    EXPECT_EQ(table->GetItem(2), nullptr);
    EXPECT_EQ(table->GetItem(3)->Value, 3);

    // Replacing frees the object replaced, and only it.
    table->Replace(1, std::make_unique<TCountedItem>(4, &destroyed[3]));
    EXPECT_EQ(table->GetItem(1)->Value, 4);
    // Slot 1 held the item of value 1, which is counted in destroyed[0].
    EXPECT_EQ(std::vector<int>(destroyed, destroyed + 4), (std::vector<int>{1, 0, 0, 0}));
    table.reset();
    // Resetting the table frees the three objects it still held, bringing every counter to one.
    EXPECT_EQ(std::vector<int>(destroyed, destroyed + 4), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(OwningObjectTableTest, ExtractHandsTheTypedObjectOut) {
    // Extract on the typed table must return the item type, not TStored.
    static_assert(
        std::is_same_v<decltype(std::declval<TTestItemTable&>().Extract(0)), std::unique_ptr<TTestItem>>);
    int destroyed = 0;
    auto table = Items({10, 30});
    table->Insert(1, std::make_unique<TCountedItem>(20, &destroyed));
    table->SetModified(false);
    // Extract removes the slot, so 30 moves to index 1, and it marks the table modified. Ownership
    // passes to the caller, so destroying the table afterwards leaves the item alive.
    std::unique_ptr<TTestItem> extracted = table->Extract(1);
    ASSERT_TRUE(extracted);
    EXPECT_EQ(extracted->Value, 20);
    EXPECT_EQ(table->Count(), 2);
    EXPECT_EQ(table->GetItem(1)->Value, 30);
    EXPECT_TRUE(table->Modified());
    table.reset();
    EXPECT_EQ(destroyed, 0);
    extracted.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(OwningObjectTableTest, AFailedExtractKeepsTheObjectInTheTable) {
    int destroyed = 0;
    auto table = Items({});
    table->Add(std::make_unique<TCountedItem>(1, &destroyed));
    // Index 1 equals Count and is out of range; the failed Extract neither frees nor removes the
    // object.
    EXPECT_THROW(table->Extract(1), EListError);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(table->GetItem(0)->Value, 1);
    table.reset();
    EXPECT_EQ(destroyed, 1);
}

// A table that records which objects came in and went out, the way tables that
// link their objects back to themselves keep those links.
class TWatchingTable : public TTestItemTable {
public:
    // Clear runs here so that ObjectLeaving is called while the object is still a TWatchingTable;
    // from a base destructor the virtual call would not reach these overrides.
    ~TWatchingTable() override { Clear(); }
    std::vector<int32_t> Entered;
    std::vector<int32_t> Left;

protected:
    void ObjectEntered(TStored& obj) override { Entered.push_back(static_cast<TTestItem&>(obj).Value); }
    void ObjectLeaving(TStored& obj) override { Left.push_back(static_cast<TTestItem&>(obj).Value); }
};

// Trace: Add 1 and Insert 2 give 2, 1; PutObject adds an empty slot 2 and puts 3 in slot 3;
// Replace(0) swaps 2 for 4, so 2 leaves. Extract(1) takes 1 out, leaving 4, empty, 3. Deleting the
// empty slot reports nothing, and Move only reorders the items to 3, 4. Clear then reports 3 and 4
// leaving, in slot order.
TEST_F(OwningObjectTableTest, EveryWayInAndOutIsSeenOnce) {
    TWatchingTable table;
    table.Add(std::make_unique<TTestItem>(1, QString()));
    table.Insert(0, std::make_unique<TTestItem>(2, QString()));
    table.PutObject(3, std::make_unique<TTestItem>(3, QString()));
    table.Replace(0, std::make_unique<TTestItem>(4, QString()));
    EXPECT_EQ(table.Entered, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(table.Left, (std::vector<int32_t>{2}));

    std::unique_ptr<TTestItem> extracted = table.Extract(1);
    table.Delete(1); // the empty slot PutObject left
    table.Move(0, 1);
    EXPECT_EQ(table.Left, (std::vector<int32_t>{2, 1}));
    table.Clear();
    EXPECT_EQ(table.Left, (std::vector<int32_t>{2, 1, 3, 4}));
    // No call after the first four put another object in, so Entered still holds four entries.
    EXPECT_EQ(table.Entered.size(), 4u);
}

TEST_F(OwningObjectTableTest, ObjectsReadFromAFileEnterTheirTable) {
    TTestItemTable stored;
    stored.Add(std::make_unique<TTestItem>(7, QString()));
    stored.Add(std::make_unique<TTestItem>(8, QString()));
    const QString path = Dir.File(QStringLiteral("watched.lcp"));
    SaveObjectFile(path, &stored);
    TWatchingTable read;
    // ReadRootInto fills the existing table, so each object read from the file enters it in file
    // order and none leaves.
    TStorage storage(path, fmOpenRead);
    ASSERT_TRUE(storage.ReadRootInto(read));
    EXPECT_EQ(read.Entered, (std::vector<int32_t>{7, 8}));
    EXPECT_TRUE(read.Left.empty());
}

} // namespace
