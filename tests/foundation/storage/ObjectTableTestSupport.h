#pragma once

#include "foundation/storage/LongintTable.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/ObjectTable.h"
#include "tests/foundation/storage/TestClasses.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// Helpers shared by the tests of the typed tables.

// A longint table ordered by value div 8, so that items with different bytes can
// compare equal: the order among equal items and the byte comparison of IndexOf
// become visible.
class TKeyedLongintTable : public TLongintTable {
    STORED_CLASS(TKeyedLongintTable)
public:
    TKeyedLongintTable() = default;
    static int32_t Key(int32_t value) { return value >> 3; }
    int Compare(const void* item1, const void* item2) const override;
};

// A sorted table of test items ordered by Value.
class TSortedItemTable : public TObjectTableOf<TTestItem> {
    STORED_CLASS(TSortedItemTable)
public:
    explicit TSortedItemTable(bool unique);
    int Compare(const void* item1, const void* item2) const override;
    // Adds a new item of the value and returns its index.
    int32_t AddItem(int32_t value);
    std::vector<int32_t> Values() const;
};

// A sorted item table holding items of the values.
std::unique_ptr<TSortedItemTable> SortedItems(bool unique, std::initializer_list<int32_t> values);

// Registers the storage and test classes and the classes above.
void RegisterTableTestClasses();

int32_t LongintAt(const TBaseTable& table, int32_t index);
// The live items of a table of longints, in index order.
std::vector<int32_t> LiveLongints(const TBaseTable& table);
void AddLongints(TBaseTable& table, std::initializer_list<int32_t> values);
// A static longint table holding the values.
std::unique_ptr<TLongintTable> StaticLongintTable(std::initializer_list<int32_t> values);
// A static table's free list (empty for other tables), walked from FreeHead through the link in the first
// four bytes of each free slot. The walk stops after Count() + 1 steps, so a
// cycle shows as a list longer than the table.
std::vector<int32_t> FreeList(const TBaseTable& table);
// The slots below Count that IsDeleted reports.
std::vector<int32_t> DeletedSlots(const TBaseTable& table);

// What a table holds: each slot's item (a pointer table's pointer, else the
// item's bytes; none for a free slot), its counts, free list and Modified.
struct TTableState {
    std::vector<std::optional<uint64_t>> Slots;
    int32_t LiveCount = 0;
    std::vector<int32_t> Free;
    bool Modified = false;
};
TTableState StateOf(const TBaseTable& table);
void ExpectSameState(const TTableState& state, const TTableState& expected);

// The errors of the typed tables.
enum class TTableError {
    None,
    MaxSize,
    Duplicate,
    StaticNoInsert,
    StaticNoMove,
    SortedNoMove,
    SortedNoReplace,
    NotOwner
};
// Runs the operation and returns the table error it raised, None when it raised
// none; the test fails when the error's message is not its own (maxSize: the
// table's MaxSize, which the message shows).
TTableError TableErrorOf(const std::function<void()>& operation, int32_t maxSize = 0);

// A TBaseTable record as files hold it, in any of its versions.
struct TTableRecord {
    uint16_t Version = 2;
    uint16_t Delta = 4;
    bool Sorted = false;
    bool Unique = false;
    bool Static = false;
    bool KeepCapacity = false;
    int32_t MaxSize = 2147483647;
    uint16_t ItemSize = 4;
    int32_t Count = 0;
    // Static tables: the free list without its end mark.
    std::vector<int32_t> Free;
    // Static tables: -1 for Count less the free list.
    int32_t LiveCount = -1;

    QByteArray Bytes() const;
};

// A format-2 object file whose root is an object record of the dictionary's first
// class with record as its data; the dictionary entries are {version, name}.
QByteArray RootFile(const QByteArray& record, const std::vector<std::pair<uint16_t, QByteArray>>& dictionary);
// The bytes of longint values.
QByteArray LongintBytes(std::initializer_list<int32_t> values);

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTableTestClasses(); }

    // Saves obj as an object file and loads it back.
    template <class T>
    std::unique_ptr<T> RoundTrip(const T& obj) {
        const QString path = Dir.File(QStringLiteral("round.lcp"));
        SaveObjectFile(path, &obj);
        return LoadObjectFileAs<T>(path);
    }
    template <class T>
    std::unique_ptr<T> LoadBytes(const QByteArray& bytes) {
        return LoadObjectFileAs<T>(Dir.WriteFile(QStringLiteral("made.lcp"), bytes));
    }
    // Loading the bytes fails with a stream error of the message.
    void ExpectLoadFails(const QByteArray& bytes, const QString& message);

    TempDir Dir;
};
