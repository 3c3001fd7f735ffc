// Copying tables, taking objects out of object tables and re-sorting them.

#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/NamedObject.h"
#include "foundation/storage/StringTable.h"
#include "foundation/storage/TableExceptions.h"
#include "tests/foundation/storage/ObjectTableTestSupport.h"

namespace {

using TableCopyTest = TableTest;

// A copy must match the source's counts, modes, sizing settings, hole positions and free list, and
// is marked modified even when the source is not.
void ExpectSameLayout(const TBaseTable& copy, const TBaseTable& source) {
    EXPECT_EQ(copy.Count(), source.Count());
    EXPECT_EQ(copy.LiveCount(), source.LiveCount());
    EXPECT_EQ(copy.Sorted(), source.Sorted());
    EXPECT_EQ(copy.Unique(), source.Unique());
    EXPECT_EQ(copy.Static(), source.Static());
    EXPECT_EQ(copy.MaxSize(), source.MaxSize());
    EXPECT_EQ(copy.Delta(), source.Delta());
    EXPECT_EQ(copy.ItemSize(), source.ItemSize());
    EXPECT_EQ(copy.KeepCapacity(), source.KeepCapacity());
    EXPECT_EQ(DeletedSlots(copy), DeletedSlots(source));
    EXPECT_EQ(FreeList(copy), FreeList(source));
    EXPECT_TRUE(copy.Modified());
}

TEST_F(TableCopyTest, LongintTableCopiesModesAndItems) {
    auto sorted = std::make_unique<TLongintTable>();
    // Setting unique after adding leaves 3, 5, 9, as the check after the loop shows.
    AddLongints(*sorted, {5, 3, 9, 3});
    sorted->SetUnique(true);
    sorted->SetMaxSize(50);
    sorted->SetDelta(7);
    sorted->SetKeepCapacity(true);
    // Holes at slots 1 and 3 give a free list of 1, 3.
    auto holes = StaticLongintTable({10, 11, 12, 13, 14});
    holes->Delete(1);
    holes->Delete(3);
    for (TLongintTable* source : {sorted.get(), holes.get()}) {
        // Cleared so that a copy's Modified flag cannot come from the source.
        source->SetModified(false);
        auto clone = CloneObjectAs(source);
        // Assigning into a table that holds items of its own replaces them.
        auto assigned = StaticLongintTable({1, 2, 3});
        // This table's own hole at slot 1 must not survive Assign.
        assigned->Delete(1);
        assigned->Assign(*source);
        for (TLongintTable* copy : {clone.get(), assigned.get()}) {
            SCOPED_TRACE(copy == clone.get() ? "clone" : "assigned");
            ExpectSameLayout(*copy, *source);
            EXPECT_EQ(LiveLongints(*copy), LiveLongints(*source));
        }
    }
    EXPECT_EQ(LiveLongints(*sorted), (std::vector<int32_t>{3, 5, 9}));

    // The copy's free list is its own.
    auto copy = CloneObjectAs(holes.get());
    const int32_t twenty = 20;
    // The copy takes slot 1 from its free list and keeps 3; the source's list is unchanged.
    EXPECT_EQ(copy->Add(&twenty), 1);
    EXPECT_EQ(FreeList(*copy), std::vector<int32_t>{3});
    EXPECT_EQ(FreeList(*holes), (std::vector<int32_t>{1, 3}));
}

TEST_F(TableCopyTest, StaticStringTableCopyKeepsItsFreeSlots) {
    TStringTable source;
    source.SetStatic(true);
    for (const char* s : {"a", "b", "c"})
        source.Add(QString::fromLatin1(s));
    source.Delete(1);
    auto copy = CloneObjectAs(&source);
    ExpectSameLayout(*copy, source);
    EXPECT_EQ(copy->GetItem(0), QStringLiteral("a"));
    EXPECT_EQ(copy->GetItem(2), QStringLiteral("c"));
    // The copy's Add reuses hole 1, while the source's slot 1 stays deleted.
    EXPECT_EQ(copy->Add(QStringLiteral("x")), 1);
    EXPECT_TRUE(source.IsDeleted(1));
}

TEST_F(TableCopyTest, OwningMultiObjectTableClonesItsItems) {
    auto source = std::make_unique<TMultiObjectTable>();
    source->Add(std::make_unique<TTestItem>(1, QStringLiteral("one")));
    source->Add(std::make_unique<TNamedObject>(QStringLiteral("named")));
    auto numbers = std::make_unique<TLongintTable>();
    AddLongints(*numbers, {4, 5});
    source->Add(std::move(numbers));
    // A null entry is copied as null, so the loop below checks only the first three.
    source->Add(static_cast<TStored*>(nullptr));
    auto copy = CloneObjectAs(source.get());
    ASSERT_EQ(copy->Count(), 4);
    EXPECT_TRUE(copy->OwnsObjects());
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(copy->GetItem(i));
        EXPECT_NE(copy->GetItem(i), source->GetItem(i));
        EXPECT_EQ(copy->GetItem(i)->ClassName(), source->GetItem(i)->ClassName());
    }
    EXPECT_EQ(copy->GetItem(3), nullptr);
    // The copy's items outlive the source's.
    source.reset();
    EXPECT_EQ(static_cast<TTestItem*>(copy->GetItem(0))->Name, QStringLiteral("one"));
    EXPECT_EQ(static_cast<TNamedObject*>(copy->GetItem(1))->GetName(), QStringLiteral("named"));
    EXPECT_EQ(LiveLongints(*static_cast<TLongintTable*>(copy->GetItem(2))), (std::vector<int32_t>{4, 5}));
}

TEST_F(TableCopyTest, TableThatDoesNotOwnItsObjectsSharesThem) {
    TTestItem first(1, QString()), second(2, QString());
    TMultiObjectTable source;
    // A copy of a table that does not own its objects points at the same objects.
    source.SetOwnsObjects(false);
    source.Add(&first);
    source.Add(&second);
    auto copy = CloneObjectAs(&source);
    EXPECT_FALSE(copy->OwnsObjects());
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->GetItem(0), &first);
    EXPECT_EQ(copy->GetItem(1), &second);
}

TEST_F(TableCopyTest, SortedObjectTableCopyIsNotSorted) {
    // The copy keeps the source's order but not its Sorted flag, so AddItem(5) appends at index 3
    // instead of inserting at 0.
    auto source = SortedItems(false, {30, 10, 20});
    auto copy = CloneObjectAs(source.get());
    EXPECT_FALSE(copy->Sorted());
    EXPECT_EQ(copy->Values(), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_NE(copy->GetItem(0), source->GetItem(0));
    EXPECT_EQ(copy->AddItem(5), 3);
}

TEST_F(TableCopyTest, UniqueSortedObjectTableCopyFindsItsItems) {
    auto source = SortedItems(true, {30, 10, 20});
    auto copy = CloneObjectAs(source.get());
    EXPECT_FALSE(copy->Sorted());
    // Lookup and removal still work on the unsorted copy of a unique table.
    TTestItem* middle = copy->GetItem(1);
    EXPECT_EQ(copy->IndexOf(middle), 1);
    copy->Remove(middle);
    EXPECT_EQ(copy->Values(), (std::vector<int32_t>{10, 30}));
}

TEST_F(TableCopyTest, ExtractHandsTheObjectToTheCaller) {
    std::unique_ptr<TStored> extracted;
    {
        TMultiObjectTable table;
        for (int32_t value : {1, 2, 3})
            table.Add(std::make_unique<TTestItem>(value, QString()));
        TStored* second = table.GetItem(1);
        // Extract takes index 1 out and hands over ownership; the item valued 3 shifts down to
        // index 1.
        extracted = table.Extract(1);
        EXPECT_EQ(extracted.get(), second);
        ASSERT_EQ(table.Count(), 2);
        EXPECT_EQ(static_cast<TTestItem*>(table.GetItem(1))->Value, 3);
        EXPECT_TRUE(table.OwnsObjects());
    }
    // The table is gone and did not free the extracted object.
    EXPECT_EQ(static_cast<TTestItem*>(extracted.get())->Value, 2);

    TTestItem kept(4, QString());
    TMultiObjectTable borrowing;
    borrowing.SetOwnsObjects(false);
    borrowing.Add(&kept);
    // From a table that does not own its objects, Extract returns null yet still removes the
    // entry.
    EXPECT_EQ(borrowing.Extract(0), nullptr);
    EXPECT_EQ(borrowing.Count(), 0);
    EXPECT_FALSE(borrowing.OwnsObjects());
}

TEST_F(TableCopyTest, ResortMovesAnObjectWhoseKeyChanged) {
    auto table = SortedItems(false, {10, 20, 30});
    TTestItem* first = table->GetItem(0);
    // Changing the key in place leaves the table out of order until Resort moves the object: 25
    // belongs between 20 and 30, so the new index is 1.
    first->Value = 25;
    EXPECT_EQ(table->Resort(0), 1);
    EXPECT_EQ(table->Values(), (std::vector<int32_t>{20, 25, 30}));
    EXPECT_EQ(table->GetItem(1), first);

    TMultiObjectTable unsorted;
    unsorted.Add(std::make_unique<TTestItem>(1, QString()));
    // An unsorted table gives -1 and keeps its entry.
    EXPECT_EQ(unsorted.Resort(0), -1);
    EXPECT_EQ(unsorted.Count(), 1);
}

TEST_F(TableCopyTest, ResortOntoADuplicateKeepsTheObjectAndRaises) {
    auto table = SortedItems(true, {10, 20, 30});
    TTestItem* first = table->GetItem(0);
    // 30 repeats the last key of a unique table, so Resort raises Duplicate and leaves the object
    // at index 0, still owned.
    first->Value = 30;
    EXPECT_EQ(TableErrorOf([&] { table->Resort(0); }), TTableError::Duplicate);
    ASSERT_EQ(table->Count(), 3);
    EXPECT_EQ(table->GetItem(0), first);
    EXPECT_TRUE(table->OwnsObjects());

    // An object that a unique table refuses is freed, not lost.
    EXPECT_EQ(TableErrorOf([&] { table->AddItem(20); }), TTableError::Duplicate);
    EXPECT_EQ(table->Count(), 3);
}

} // namespace
