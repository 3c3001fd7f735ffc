// Table records in object files: what is written, older records, damaged ones.

#include "foundation/storage/ByteTable.h"
#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/NamedObject.h"
#include "foundation/storage/SmallPointTable.h"
#include "foundation/storage/StringTable.h"
#include "foundation/storage/WordTable.h"
#include "tests/foundation/storage/ObjectTableTestSupport.h"

namespace {

using TableStorageTest = TableTest;

// These are the exception messages the loading cases expect. A table record whose fields
// contradict each other is refused with InvalidFormat. A count that runs past the bytes actually
// present is refused with ReadError.
const QString InvalidFormat = QStringLiteral("Invalid stream format");
const QString ReadError = QStringLiteral("Stream read error");

// Each slot is listed, so a test compares the whole slot layout and not just the live items. A
// deleted slot shows as "<deleted>" and GetItem is never called for it.
std::vector<QString> StringItems(const TStringTable& table) {
    std::vector<QString> items;
    for (int32_t i = 0; i < table.Count(); ++i)
        items.push_back(table.IsDeleted(i) ? QStringLiteral("<deleted>") : table.GetItem(i));
    return items;
}

// Every table class starts out Modified. After two empty items are written and read back, the
// loaded table has the same class, count and sortedness and is not Modified.
TEST_F(TableStorageTest, ConstructedTablesAreModifiedAndLoadedOnesAreNot) {
    const std::vector<std::function<std::unique_ptr<TBaseTable>()>> makers = {
        [] { return std::make_unique<TDataTable>(3); },
        [] { return std::make_unique<TByteTable>(); },
        [] { return std::make_unique<TSortedByteTable>(); },
        [] { return std::make_unique<TWordTable>(); },
        [] { return std::make_unique<TSortedWordTable>(); },
        [] { return std::make_unique<TLongintTable>(); },
        [] { return std::make_unique<TSortedLongintTable>(); },
        [] { return std::make_unique<TSmallPointTable>(); },
        [] { return std::make_unique<TSortedSmallPointTable>(); },
        [] { return std::make_unique<TStringTable>(); },
        [] { return std::make_unique<TSortedStringTable>(); },
        [] { return std::make_unique<TObjectTable>(&TTestItem::Class()); },
        [] { return std::make_unique<TMultiObjectTable>(); },
        [] { return std::make_unique<TTestItemTable>(); },
    };
    for (const auto& make : makers) {
        auto table = make();
        // The class name is traced so that a failure says which maker it came from.
        SCOPED_TRACE(table->ClassName().toStdString());
        EXPECT_TRUE(table->Modified());
        // Empty items: zero values, null strings and objects.
        const uint64_t zero = 0;
        table->Add(&zero);
        table->Add(&zero);
        // Reading back through TBaseTable leaves the class to the file's class name, which the
        // next checks compare with the original's.
        auto loaded = RoundTrip<TBaseTable>(*table);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ClassName(), table->ClassName());
        EXPECT_EQ(loaded->Count(), 2);
        EXPECT_EQ(loaded->Sorted(), table->Sorted());
        // Filling the slots while loading must not leave the table marked as changed.
        EXPECT_FALSE(loaded->Modified());
    }
}

// A static string table of "a" to "e" whose slots 1 and 3 are deleted.
std::unique_ptr<TStringTable> StaticStringTable() {
    auto table = std::make_unique<TStringTable>();
    // The table is made static before anything is deleted. The test below expects Count to stay 5
    // and the free list to be {1, 3}, so deleted slots stay in place and later items keep their
    // indexes.
    table->SetStatic(true);
    for (const char* s : {"a", "b", "c", "d", "e"})
        table->Add(QString::fromLatin1(s));
    // Deleting 1 first does not shift "d" down, so the second Delete still hits "d" at slot 3.
    table->Delete(1);
    table->Delete(3);
    return table;
}

// Builds the exact file expected for the static table: a static record with Count 5 and free list
// {1, 3}, then five short strings with freeSlotString in slots 1 and 3. The class list gives
// TStringTable version 0 and TBaseTable version 2.
QByteArray StaticStringFile(const QByteArray& freeSlotString) {
    TTableRecord record;
    record.Static = true;
    record.Count = 5;
    record.Free = {1, 3};
    const QByteArray strings =
        TBytes().Short("a").Short(freeSlotString).Short("c").Short(freeSlotString).Short("e").Bytes();
    return RootFile(record.Bytes() + strings, {{0, "TStringTable"}, {2, "TBaseTable"}});
}

TEST_F(TableStorageTest, StaticStringTableWritesItsFreeSlotsAsEmptyStrings) {
    auto table = StaticStringTable();
    SaveObjectFile(Dir.File(QStringLiteral("strings.lcp")), table.get());
    // The writer puts an empty string in each free slot, so the file must equal
    // StaticStringFile("").
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("strings.lcp")), StaticStringFile(""));
}

TEST_F(TableStorageTest, StaticStringTableReadsBackWithItsFreeList) {
    // Free slots' strings are read past, whatever a file holds there.
    for (const QByteArray& freeSlotString : {QByteArray(""), QByteArray("junk")}) {
        SCOPED_TRACE(freeSlotString.toStdString());
        auto loaded = LoadBytes<TStringTable>(StaticStringFile(freeSlotString));
        ASSERT_TRUE(loaded);
        // The "junk" case proves the reader skips the string stored in a free slot instead of
        // restoring it as an item.
        EXPECT_EQ(StringItems(*loaded), (std::vector<QString>{"a", "<deleted>", "c", "<deleted>", "e"}));
        EXPECT_EQ(FreeList(*loaded), (std::vector<int32_t>{1, 3}));
        EXPECT_EQ(loaded->LiveCount(), 3);
        // IndexOfString returns the slot number 2, not the live position 1, because deleted slots
        // keep their places.
        EXPECT_EQ(loaded->IndexOfString("c"), 2);
        // Add reuses the first entry of the free list, slot 1, instead of appending at 5. That
        // leaves only 3 free.
        EXPECT_EQ(loaded->Add(QStringLiteral("x")), 1);
        EXPECT_EQ(FreeList(*loaded), std::vector<int32_t>{3});
    }
    // A table built in memory survives a round trip with the same slot layout as the hand-made
    // files.
    auto again = RoundTrip(*StaticStringTable());
    EXPECT_EQ(StringItems(*again), (std::vector<QString>{"a", "<deleted>", "c", "<deleted>", "e"}));
}

TEST_F(TableStorageTest, OlderBaseTableRecordsLoad) {
    struct TCase {
        const char* Name;
        TTableRecord Record;
        QByteArray Data;
        std::vector<int32_t> Live;
        // Where the next Add goes.
        int32_t Added;
    };
    // Every case uses Delta 3, which the loop checks after loading.
    auto record = [](uint16_t version, bool sorted, bool isStatic, int32_t maxSize, int32_t count,
                     std::vector<int32_t> free) {
        TTableRecord r;
        r.Version = version;
        r.Delta = 3;
        r.Sorted = sorted;
        r.Static = isStatic;
        r.MaxSize = maxSize;
        r.Count = count;
        r.Free = std::move(free);
        return r;
    };
    // Free slots of older files hold whatever their links were.
    const int32_t link = 0x0BADBEEF;
    // The Added column follows from each table's kind. An unsorted table appends at Count (3). A
    // sorted 7, 8, 9 inserts the new 8 at 1. A static table reuses its first free slot (1, or 0).
    const std::vector<TCase> cases = {
        {"version 0", record(0, false, false, 65535, 3, {}), LongintBytes({7, 9, 8}), {7, 9, 8}, 3},
        {"version 0, sorted", record(0, true, false, 1000, 3, {}), LongintBytes({7, 8, 9}), {7, 8, 9}, 1},
        {"version 0, static, free list ending in $FFFF",
         record(0, false, true, 40000, 4, {1, 2}),
         LongintBytes({7, link, link, 10}),
         {7, 10},
         1},
        {"version 1", record(1, false, false, 100000, 3, {}), LongintBytes({7, 9, 8}), {7, 9, 8}, 3},
        {"version 1, static",
         record(1, false, true, 100000, 5, {0, 3}),
         LongintBytes({link, 7, 9, link, 8}),
         {7, 9, 8},
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The class list gives TBaseTable the case's own version, so the reader takes the older
        // record layout for that version.
        const QByteArray file =
            RootFile(c.Record.Bytes() + c.Data,
                     {{0, "TLongintTable"}, {c.Record.Version, "TBaseTable"}, {1, "TDataTable"}});
        auto table = LoadBytes<TLongintTable>(file);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->Count(), c.Record.Count);
        EXPECT_EQ(table->LiveCount(), int32_t(c.Live.size()));
        EXPECT_EQ(LiveLongints(*table), c.Live);
        EXPECT_EQ(FreeList(*table), c.Record.Free);
        // Every listed free slot must also read as deleted, whatever the link value stored in it.
        EXPECT_EQ(DeletedSlots(*table), c.Record.Free);
        EXPECT_EQ(table->Sorted(), c.Record.Sorted);
        EXPECT_EQ(table->Static(), c.Record.Static);
        EXPECT_EQ(table->MaxSize(), c.Record.MaxSize);
        EXPECT_EQ(table->Delta(), 3);
        // Records of these versions load with KeepCapacity off.
        EXPECT_FALSE(table->KeepCapacity());
        EXPECT_FALSE(table->Modified());
        const int32_t eight = 8;
        EXPECT_EQ(table->Add(&eight), c.Added);
    }
}

// A version-0 data table writes its whole slot array, rounded up to a multiple of Delta. The
// reader must skip that padding, or the object after the table is read from the wrong place.
TEST_F(TableStorageTest, VersionZeroDataTableHoldsTheWholeSlotArray) {
    struct TCase {
        uint16_t Delta;
        int32_t Count;
        std::vector<int32_t> Free;
    };
    const std::vector<TCase> cases = {{4, 5, {}}, {3, 6, {}},  {1, 2, {}},
                                      {4, 0, {}}, {16, 1, {}}, {2, 3, {1}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Delta " << c.Delta << ", Count " << c.Count);
        TTableRecord inner;
        inner.Delta = c.Delta;
        inner.Count = c.Count;
        inner.Static = !c.Free.empty();
        inner.Free = c.Free;
        TBytes slots;
        std::vector<int32_t> live;
        for (int32_t i = 0; i < c.Count; ++i) {
            slots.Long(100 + i);
            if (std::find(c.Free.begin(), c.Free.end(), i) == c.Free.end())
                live.push_back(100 + i);
        }
        // Rounds Count up to whole Deltas. For example, Count 5 and Delta 4 give (5 + 3) / 4 * 4 =
        // 8 slots, so three padding longints of 0xEE are added. Count 0 adds none.
        const int32_t slotCount = (c.Count + c.Delta - 1) / c.Delta * c.Delta;
        slots.Raw(QByteArray((slotCount - c.Count) * 4, '\xEE'));

        TTableRecord outer;
        outer.Count = 2;
        TBytes root;
        // Byte(1) before the empty class name is the field that the damaged-record case sets to 0
        // for a table not owning its items.
        root.Raw(outer.Bytes()).Byte(1).Short("");
        // Each item's first word picks its class by position in the class list passed to RootFile.
        // Position 3 is TLongintTable and position 5 is TTestItem.
        root.Word(3).Word(0xFFFF).Byte(1).Raw(inner.Bytes()).Raw(slots.Bytes());
        // TTestItem is listed at version 0, so its record is the value alone.
        root.Word(5).Word(0xFFFF).Byte(1).Long(77);
        const QByteArray file = RootFile(root.Bytes(), {{0, "TMultiObjectTable"},
                                                        {2, "TBaseTable"},
                                                        {1, "TObjectTable"},
                                                        {0, "TLongintTable"},
                                                        {0, "TDataTable"},
                                                        {0, "TTestItem"}});
        auto loaded = LoadBytes<TMultiObjectTable>(file);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->Count(), 2);
        auto* table = dynamic_cast<TLongintTable*>(loaded->GetItem(0));
        auto* after = dynamic_cast<TTestItem*>(loaded->GetItem(1));
        ASSERT_TRUE(table && after);
        EXPECT_EQ(LiveLongints(*table), live);
        EXPECT_EQ(FreeList(*table), c.Free);
        // Reading 77 proves that exactly the padding was skipped after the table.
        EXPECT_EQ(after->Value, 77);
    }
}

TEST_F(TableStorageTest, DamagedTableRecordsAreRefused) {
    struct TCase {
        const char* Name;
        QByteArray RootClass;
        TTableRecord Record;
        QByteArray Rest;
        QString Message;
        // This is the TDataTable version in the class list. Only the slot-array case sets 0, to
        // get the whole-array layout.
        uint16_t DataVersion = 1;
    };
    auto record = [](std::function<void(TTableRecord&)> change) {
        TTableRecord r;
        r.Count = 3;
        change(r);
        return r;
    };
    // Damaged static records default to TBaseTable version 2. The LiveCount mismatch case is the
    // only one that passes its own live count.
    auto staticRecord = [&](std::vector<int32_t> free, int32_t live = -1, uint16_t version = 2) {
        return record([&](TTableRecord& r) {
            r.Static = true;
            r.Free = free;
            r.LiveCount = live;
            r.Version = version;
        });
    };
    const QByteArray three = LongintBytes({1, 2, 3});
    // The huge counts below pass the format checks. They are expected to fail as read errors,
    // since only three longints, one string or one item header follow.
    const int32_t huge = 2147483647;
    const std::vector<TCase> cases = {
        {"sorted and static", "TLongintTable", record([](auto& r) { r.Sorted = r.Static = true; }), three,
         InvalidFormat},
        {"free slot beyond Count", "TLongintTable", staticRecord({3}), three, InvalidFormat},
        {"version-0 free slot beyond Count", "TLongintTable", staticRecord({3}, -1, 0), three, InvalidFormat},
        {"free list not ascending", "TLongintTable", staticRecord({2, 1}), three, InvalidFormat},
        {"free slot listed twice", "TLongintTable", staticRecord({1, 1}), three, InvalidFormat},
        {"negative free slot", "TLongintTable", staticRecord({-2}), three, InvalidFormat},
        {"LiveCount not matching the free list", "TLongintTable", staticRecord({1}, 3), three, InvalidFormat},
        {"longint table of 2-byte items", "TLongintTable", record([](auto& r) { r.ItemSize = 2; }),
         TBytes().Word(1).Word(2).Word(3).Bytes(), InvalidFormat},
        {"string table of 8-byte items", "TStringTable", record([](auto& r) { r.ItemSize = 8; }),
         TBytes().Short("a").Short("b").Short("c").Bytes(), InvalidFormat},
        {"negative Count", "TLongintTable", record([](auto& r) { r.Count = -1; }), three, InvalidFormat},
        {"huge Count of longints", "TLongintTable", record([&](auto& r) { r.Count = huge; }), three,
         ReadError},
        {"huge Count of a static table", "TLongintTable", record([&](auto& r) {
             r.Static = true;
             r.Count = huge;
         }),
         three, ReadError},
        {"huge Count of strings", "TStringTable", record([&](auto& r) { r.Count = huge; }),
         TBytes().Short("a").Bytes(), ReadError},
        {"huge Count of objects", "TMultiObjectTable", record([&](auto& r) { r.Count = huge; }),
         TBytes().Byte(1).Short("").Bytes(), ReadError},
        {"version-0 slot array beyond the file", "TLongintTable", record([](auto& r) {
             // A version-0 record with Delta 65535 has a slot array of 65535 longints, far more
             // than the four bytes present.
             r.Delta = 65535;
             r.Count = 1;
         }),
         LongintBytes({1}), ReadError, 0},
        {"object table not owning its items", "TMultiObjectTable", record([](auto& r) { r.Count = 1; }),
         TBytes().Byte(0).Short("").Word(4).Word(0xFFFF).Byte(1).Long(1).Long(0).Byte(0).Bytes(),
         InvalidFormat},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTableRecord& r = c.Record;
        // The class list order matters. In the last case, Word(4) names TTestItem, and its item
        // record is value 1, an empty name and no partner.
        ExpectLoadFails(RootFile(r.Bytes() + c.Rest, {{0, c.RootClass},
                                                      {r.Version, "TBaseTable"},
                                                      {c.DataVersion, "TDataTable"},
                                                      {1, "TObjectTable"},
                                                      {2, "TTestItem"}}),
                        c.Message);
    }
}

TEST_F(TableStorageTest, RecordReadIntoAnExistingTableReplacesItsContents) {
    // A static byte table (slots of four bytes) of 1, -, 3, read into a byte table
    // of one-byte slots that already holds items.
    TTableRecord record;
    record.ItemSize = 1;
    record.Static = true;
    record.Count = 3;
    record.Free = {1};
    const QString bytesPath = Dir.WriteFile(
        QStringLiteral("bytes.lcp"), RootFile(record.Bytes() + LongintBytes({1, -1, 3}),
                                              {{0, "TByteTable"}, {2, "TBaseTable"}, {1, "TDataTable"}}));
    TByteTable bytes;
    for (uint8_t b : {7, 8})
        bytes.Add(b);
    // Reading into an existing table replaces its static flag, stride, count, free list and items.
    // The 7 and 8 it held are gone.
    ASSERT_TRUE(TStorage(bytesPath, fmOpenRead).ReadRootInto(bytes));
    EXPECT_TRUE(bytes.Static());
    // The stride comes from the file's four-byte slots, not from the one-byte slots the table had.
    EXPECT_EQ(bytes.Stride(), 4);
    EXPECT_EQ(bytes.Count(), 3);
    EXPECT_EQ(FreeList(bytes), std::vector<int32_t>{1});
    // Each byte item is taken from its own four-byte slot, giving 1 and 3.
    EXPECT_EQ(bytes.GetItem(0), 1);
    EXPECT_EQ(bytes.GetItem(2), 3);

    // The strings the table held are released (the leak checker tells).
    TStringTable strings;
    strings.Add(QStringLiteral("held"));
    const QString stringsPath = Dir.WriteFile(QStringLiteral("strings.lcp"), StaticStringFile(""));
    // The string table is loaded from the same file the static-string tests use.
    ASSERT_TRUE(TStorage(stringsPath, fmOpenRead).ReadRootInto(strings));
    EXPECT_EQ(StringItems(strings), (std::vector<QString>{"a", "<deleted>", "c", "<deleted>", "e"}));
}

TEST_F(TableStorageTest, ItemClassTableWritesInstanceRecords) {
    TTestItemTable table;
    table.Add(std::make_unique<TTestItem>(7, QStringLiteral("ab")));
    SaveObjectFile(Dir.File(QStringLiteral("items.lcp")), &table);
    TTableRecord record;
    record.Count = 1;
    // After the record come the byte 1 and the table's item class name.
    const QByteArray fields = TBytes().Byte(1).Short("TTestItem").Bytes();
    // The item: the present byte, then its record (value, name, no partner).
    const QByteArray item = TBytes().Byte(1).Long(7).Long(2).Raw("ab").Byte(0).Bytes();
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("items.lcp")),
              RootFile(record.Bytes() + fields + item,
                       {{0, "TTestItemTable"}, {2, "TBaseTable"}, {1, "TObjectTable"}, {2, "TTestItem"}}));
}

// Item classes are found by name: many tables naming the same classes, their
// names across the reading buffer's ends, each table gets the class registered
// under its name, and none for a name no class is registered under.
TEST_F(TableStorageTest, ItemClassesAreFoundByTheirNames) {
    TMultiObjectTable root;
    // Every third table keeps the default class, TNamedObject, or TUnregistered, so each name is
    // repeated 200 times.
    for (int i = 0; i < 600; ++i) {
        auto table = std::make_unique<TTestItemTable>();
        if (i % 3 == 1)
            table->SetItemClass(&TNamedObject::Class());
        if (i % 3 == 2)
            table->SetItemClass(&TUnregistered::Class());
        root.Add(std::move(table));
    }
    auto loaded = RoundTrip(root);
    ASSERT_EQ(loaded->Count(), 600);
    // TUnregistered is left out of RegisterTestClasses, so tables naming it load with no item
    // class.
    const std::vector<const TStoredClass*> expected = {&TTestItem::Class(), &TNamedObject::Class(), nullptr};
    for (int32_t i = 0; i < loaded->Count(); ++i) {
        SCOPED_TRACE(i);
        auto* table = dynamic_cast<TTestItemTable*>(loaded->GetItem(i));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->ItemClass(), expected[i % 3]);
    }
}

TEST_F(TableStorageTest, ItemsWrittenAsInstancesCannotBeReferenced) {
    TMultiObjectTable root;
    auto items = std::make_unique<TTestItemTable>();
    auto* target = new TTestItem(1, QString());
    items->Add(target);
    root.Add(std::move(items));
    auto referring = std::make_unique<TTestItem>(2, QString());
    referring->Partner = target;
    root.Add(std::move(referring));
    // The partner is held by the item table as an instance, so writing a reference to it throws
    // EBadObjectRef.
    EXPECT_THROW(SaveObjectFile(Dir.File(QStringLiteral("refs.lcp")), &root), EBadObjectRef);
}

TEST_F(TableStorageTest, MultiObjectTableKeepsEachItemsClass) {
    TMultiObjectTable table;
    table.Add(std::make_unique<TTestItem>(1, QStringLiteral("one")));
    table.Add(std::make_unique<TNamedObject>(QStringLiteral("named")));
    auto numbers = std::make_unique<TLongintTable>();
    AddLongints(*numbers, {4, 5});
    table.Add(std::move(numbers));
    // The cast selects the pointer overload of Add, so a null item is stored. The null must
    // round-trip as null.
    table.Add(static_cast<TStored*>(nullptr));
    auto loaded = RoundTrip(table);
    ASSERT_EQ(loaded->Count(), 4);
    auto* item = dynamic_cast<TTestItem*>(loaded->GetItem(0));
    auto* named = dynamic_cast<TNamedObject*>(loaded->GetItem(1));
    auto* longints = dynamic_cast<TLongintTable*>(loaded->GetItem(2));
    ASSERT_TRUE(item && named && longints);
    EXPECT_EQ(item->Name, QStringLiteral("one"));
    EXPECT_EQ(named->GetName(), QStringLiteral("named"));
    EXPECT_EQ(LiveLongints(*longints), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(loaded->GetItem(3), nullptr);
}

} // namespace
