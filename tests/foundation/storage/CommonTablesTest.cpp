// The common value tables, the named object and the quicksort routine.

#include "foundation/storage/ByteTable.h"
#include "foundation/storage/NamedObject.h"
#include "foundation/storage/QuickSort.h"
#include "foundation/storage/SmallPointTable.h"
#include "foundation/storage/StringTable.h"
#include "foundation/storage/WordTable.h"
#include "tests/foundation/storage/ObjectTableTestSupport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <stdexcept>

namespace {

using CommonTablesTest = TableTest;

// A small point as its 32-bit item: X in the low half, Y in the high half.
uint32_t Point(int16_t x, int16_t y) {
    // Each coordinate is cast to uint16_t first so a negative value keeps its 16 bits without sign
    // extension: Point(-1, 0) is 0x0000FFFF and Point(5, -1) is 0xFFFF0005.
    return uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16;
}

// The first itemSize bytes of each item, as an unsigned value.
std::vector<uint32_t> RawItems(const TBaseTable& table) {
    std::vector<uint32_t> items;
    for (int32_t i = 0; i < table.Count(); ++i) {
        // The item starts at zero so that one- and two-byte items leave the upper bytes zero; the
        // copy relies on ItemSize being at most four.
        uint32_t item = 0;
        std::memcpy(&item, table.ItemPtr(i), table.ItemSize());
        items.push_back(item);
    }
    return items;
}

// Each case builds a table that must already report Sorted, adds its Items and checks the raw
// items against the expected order. The longint cases expect signed order, so 0x80000000 comes
// first though it is the largest uint32_t. The small-point cases expect Y compared first and
// signed, so Y = -1 sorts before Y = 0, while X is compared unsigned, so X = -1 (0xFFFF) sorts
// after X = 1.
TEST_F(CommonTablesTest, ValueTablesSortInTheirOwnOrder) {
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TBaseTable>()> Make;
        std::vector<uint32_t> Items;
        std::vector<uint32_t> Sorted;
    };
    const uint32_t minLongint = 0x80000000u, maxLongint = 0x7FFFFFFFu;
    const std::vector<TCase> cases = {
        {"sorted longints",
         [] { return std::make_unique<TSortedLongintTable>(); },
         {minLongint, maxLongint, 0},
         {minLongint, 0, maxLongint}},
        {"longints switched to sorted",
         [] {
             // The items go in while the table is unsorted, and SetSorted(true) must reorder what
             // it already holds, which is why this case has no further Items.
             auto t = std::make_unique<TLongintTable>();
             // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not
             // fit in an int.
             for (int32_t v : {2147483647, 0, -2147483647 - 1})
                 t->Add(&v);
             t->SetSorted(true);
             return t;
         },
         {},
         {minLongint, 0, maxLongint}},
        {"small points: Y first",
         [] { return std::make_unique<TSortedSmallPointTable>(); },
         {Point(0, 0), Point(5, -1)},
         {Point(5, -1), Point(0, 0)}},
        {"small points: X unsigned",
         [] { return std::make_unique<TSortedSmallPointTable>(); },
         {Point(-1, 0), Point(1, 0)},
         {Point(1, 0), Point(-1, 0)}},
        {"sorted words", [] { return std::make_unique<TSortedWordTable>(); }, {65535, 0, 1}, {0, 1, 65535}},
        {"sorted bytes", [] { return std::make_unique<TSortedByteTable>(); }, {255, 0, 128}, {0, 128, 255}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = c.Make();
        EXPECT_TRUE(table->Sorted());
        for (uint32_t item : c.Items)
            table->Add(&item);
        EXPECT_EQ(RawItems(*table), c.Sorted);
    }
}

// Each fresh value table must report its item size, a Delta of 16 bytes' worth of items (16 for
// bytes, 8 for words, 4 for four-byte items), the largest int32_t as MaxSize, and Modified already
// set.
TEST_F(CommonTablesTest, ItemSizesOfTheValueTables) {
    const std::vector<std::pair<std::unique_ptr<TBaseTable>, int>> tables = [] {
        std::vector<std::pair<std::unique_ptr<TBaseTable>, int>> t;
        t.emplace_back(std::make_unique<TByteTable>(), 1);
        t.emplace_back(std::make_unique<TWordTable>(), 2);
        t.emplace_back(std::make_unique<TLongintTable>(), 4);
        t.emplace_back(std::make_unique<TSmallPointTable>(), 4);
        t.emplace_back(std::make_unique<TStringTable>(), 4);
        return t;
    }();
    for (const auto& [table, size] : tables) {
        SCOPED_TRACE(table->ClassName().toStdString());
        EXPECT_EQ(table->ItemSize(), size);
        EXPECT_EQ(table->Delta(), 16 / size);
        EXPECT_EQ(table->MaxSize(), 2147483647);
        EXPECT_TRUE(table->Modified());
    }
}

TEST_F(CommonTablesTest, IndexOfByteFindsLiveBytes) {
    TByteTable plain;
    for (uint8_t b : {5, 3, 5})
        plain.Add(b);
    // The unsorted search finds the first of the two 5s, at index 0.
    EXPECT_EQ(plain.IndexOfByte(5), 0);
    EXPECT_EQ(plain.IndexOfByte(3), 1);
    EXPECT_EQ(plain.IndexOfByte(9), -1);

    // The sorted table holds 3, 5, 200, so 200 is at index 2 whatever order it was added in.
    TSortedByteTable sorted;
    for (uint8_t b : {200, 3, 5})
        sorted.Add(b);
    EXPECT_EQ(sorted.IndexOfByte(200), 2);
    EXPECT_EQ(sorted.IndexOfByte(4), -1);

    // A static table keeps deleted slots in place: Delete(0) puts slot 0 on the free list instead
    // of shifting, so 3 stays at index 1 and the only live 5 is found at index 2.
    TByteTable holes;
    holes.SetStatic(true);
    for (uint8_t b : {5, 3, 5})
        holes.Add(b);
    holes.Delete(0);
    EXPECT_EQ(holes.IndexOfByte(5), 2);
    EXPECT_EQ(holes.GetItem(1), 3);
    EXPECT_EQ(FreeList(holes), std::vector<int32_t>{0});
}

TEST_F(CommonTablesTest, SortedStringTableFindsByTheLocaleOrder) {
    TSortedStringTable sorted;
    for (const char* s : {"abd", "ABC", "b", "abc", "Abe"})
        sorted.Add(QString::fromLatin1(s));
    std::vector<QString> items;
    for (int32_t i = 0; i < sorted.Count(); ++i)
        items.push_back(sorted.GetItem(i));
    // The locale's order, not the order of the character codes.
    EXPECT_EQ(items, (std::vector<QString>{"abc", "ABC", "abd", "Abe", "b"}));
    // Lookup is exact even though the expected order puts "abc" and "ABC" side by side: each is
    // found at its own index, while "aBc" and the empty string, which match no item, give -1.
    EXPECT_EQ(sorted.IndexOfString("abc"), 0);
    EXPECT_EQ(sorted.IndexOfString("ABC"), 1);
    EXPECT_EQ(sorted.IndexOfString("b"), 4);
    EXPECT_EQ(sorted.IndexOfString("aBc"), -1);
    EXPECT_EQ(sorted.IndexOfString(""), -1);
}

// Without sorting, lookup compares character for character: case matters and the trailing space
// makes "abc " a separate item.
TEST_F(CommonTablesTest, UnsortedStringTableComparesCharacterForCharacter) {
    TStringTable table;
    table.Add("abc");
    table.Add("abc ");
    EXPECT_EQ(table.IndexOfString("ABC"), -1);
    EXPECT_EQ(table.IndexOfString("abc"), 0);
    EXPECT_EQ(table.IndexOfString("abc "), 1);
}

// QuickSort returns whether it exchanged any items. The cases fix its edges: fewer than two items
// make no comparison and report false, two items in order report false, and two equal items report
// true.
TEST_F(CommonTablesTest, QuickSortReportsExchanges) {
    struct TCase {
        const char* Name;
        std::vector<int32_t> Items;
        std::vector<int32_t> Sorted;
        bool Exchanged;
    };
    const std::vector<TCase> cases = {
        {"no items", {}, {}, false},
        {"one item", {7}, {7}, false},
        {"two items out of order", {2, 1}, {1, 2}, true},
        {"two equal items", {1, 1}, {1, 1}, true},
        {"two items in order", {1, 2}, {1, 2}, false},
        {"negative and positive", {3, -1, 0, -5, 2}, {-5, -1, 0, 2, 3}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Room beyond the items shows that nothing past them is touched.
        std::vector<int32_t> items = c.Items;
        // The sentinel 99 lies past the count passed to QuickSort, so it must still be last
        // afterwards.
        items.push_back(99);
        int comparisons = 0;
        const bool exchanged = QuickSort(items.data(), sizeof(int32_t), uint16_t(c.Items.size()),
                                         [&](const void* a, const void* b) {
                                             ++comparisons;
                                             return CompareLongints(a, b);
                                         });
        EXPECT_EQ(exchanged, c.Exchanged);
        EXPECT_EQ(items.back(), 99);
        items.pop_back();
        EXPECT_EQ(items, c.Sorted);
        if (c.Items.size() < 2) {
            EXPECT_EQ(comparisons, 0);
        }
    }
}

// Seed 7 makes the run repeatable; with each byte in 0..3 there are only 64 distinct items among
// 3000, so equal items are common. std::sort orders std::array bytewise, as memcmp does, which
// gives the expected result.
TEST_F(CommonTablesTest, QuickSortSortsItemsOfAnySize) {
    // Three-byte items in byte order, many of them equal.
    std::mt19937 random(7);
    std::vector<std::array<uint8_t, 3>> items(3000);
    for (auto& item : items)
        for (uint8_t& b : item)
            b = uint8_t(random() % 4);
    auto expected = items;
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(QuickSort(items.data(), 3, uint16_t(items.size()),
                          [](const void* a, const void* b) { return std::memcmp(a, b, 3); }));
    EXPECT_EQ(items, expected);
}

// An exception thrown by the comparison leaves QuickSort and reaches the caller.
TEST_F(CommonTablesTest, QuickSortPassesOnAFailingComparison) {
    std::vector<int32_t> items = {3, 2, 1};
    EXPECT_THROW(QuickSort(items.data(), sizeof(int32_t), 3,
                           [](const void*, const void*) -> int { throw std::runtime_error("compare"); }),
                 std::runtime_error);
}

TEST_F(CommonTablesTest, NamedObjectKeeps255CharactersInFiles) {
    // Characters beyond ASCII take one byte each in files.
    const QString name = QStringLiteral("é€") + QString(298, u'x');
    // The name is 300 characters long; the object keeps every character, but only the first 255
    // survive the round trip, so lengths 256 and 300 come back cut to 255.
    for (int length : {0, 1, 255, 256, 300}) {
        SCOPED_TRACE(length);
        TNamedObject named(name.left(length));
        EXPECT_EQ(named.GetName(), name.left(length));
        auto loaded = RoundTrip(named);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetName(), name.left(std::min(length, 255)));
    }
}

// CloneObjectAs and Assign must both carry the name set by SetName, not the one given to the
// constructor.
TEST_F(CommonTablesTest, NamedObjectCopiesItsName) {
    TNamedObject named(QStringLiteral("Street"));
    named.SetName(QStringLiteral("City"));
    auto copy = CloneObjectAs(&named);
    EXPECT_EQ(copy->GetName(), QStringLiteral("City"));
    TNamedObject other(QStringLiteral("other"));
    other.Assign(named);
    EXPECT_EQ(other.GetName(), QStringLiteral("City"));
}

} // namespace
