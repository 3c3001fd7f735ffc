// Every table mode against a plain vector model, in long seeded random sequences
// of operations, with the table stored and read back every so often.

#include "foundation/storage/StringTable.h"
#include "platform/ansi/AnsiStrings.h"
#include "tests/foundation/storage/ObjectTableTestSupport.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <type_traits>

namespace {

// Each run makes 2500 random operations.
constexpr int StepsPerRun = 2500;
// With 2500 steps, the table is stored and read back at steps 211, 422 and so on up to 2321,
// eleven times per run.
constexpr int StepsBetweenSaves = 211;
// The largest int32_t value, so Count can never reach it in a run.
constexpr int32_t NoLimit = 2147483647;

// How the operations reach a table of values of type V, and the order the model
// keeps a sorted table in.
template <class V>
struct TTableKind {
    std::function<std::unique_ptr<TBaseTable>()> Make;
    // Add and Insert return the index the item landed at; the model compares it with its own
    // position.
    std::function<int32_t(TBaseTable&, const V&)> Add;
    std::function<int32_t(TBaseTable&, int32_t, const V&)> Insert;
    std::function<void(TBaseTable&, int32_t, const V&)> Replace;
    std::function<void(TBaseTable&, int32_t, const V&)> Put;
    std::function<V(const TBaseTable&, int32_t)> Get;
    std::function<int32_t(const TBaseTable&, const V&)> IndexOf;
    std::function<void(TBaseTable&, const V&)> Remove;
    // Order returns -1, 0 or 1; the model uses it to find where a sorted table puts a value.
    std::function<int(const V&, const V&)> Order;
    // The pool that random values are drawn from; a small pool makes duplicates frequent.
    std::vector<V> Values;
};

int Sign(int64_t order) {
    // For example, Sign(-7) is 0 - 1 = -1.
    return (order > 0) - (order < 0);
}

template <class Table>
TTableKind<int32_t> LongintKind(bool keyed) {
    TTableKind<int32_t> kind;
    kind.Make = [] { return std::make_unique<Table>(); };
    kind.Add = [](TBaseTable& t, const int32_t& v) { return t.Add(&v); };
    kind.Insert = [](TBaseTable& t, int32_t i, const int32_t& v) { return t.Insert(i, &v); };
    kind.Replace = [](TBaseTable& t, int32_t i, const int32_t& v) { t.Replace(i, &v); };
    kind.Put = [](TBaseTable& t, int32_t i, const int32_t& v) { t.Put(i, &v); };
    kind.Get = LongintAt;
    kind.IndexOf = [](const TBaseTable& t, const int32_t& v) { return t.IndexOf(&v); };
    kind.Remove = [](TBaseTable& t, const int32_t& v) { t.Remove(&v); };
    if (keyed)
        kind.Order = [](const int32_t& a, const int32_t& b) {
            // Keyed tables order by the key, so two different values with equal keys count as
            // equal for sorting and uniqueness.
            return Sign(TKeyedLongintTable::Key(a) - TKeyedLongintTable::Key(b));
        };
    else
        kind.Order = [](const int32_t& a, const int32_t& b) { return Sign(int64_t(a) - b); };
    // 56 values from -12 to 43, drawn again and again across 2500 steps.
    for (int32_t v = -12; v <= 43; ++v)
        kind.Values.push_back(v);
    return kind;
}

TStringTable& Strings(TBaseTable& table) {
    return static_cast<TStringTable&>(table);
}

// Hands a new string to a raw table operation; the table owns it once the
// operation succeeded.
template <class F>
void WithNewString(const QString& s, F&& operation) {
    // The operation gets the address of a string pointer, since a string table's raw item is that
    // pointer. If the operation throws, owned still frees the string; release runs only after
    // success, when the table has taken it.
    auto owned = std::make_unique<QString>(s);
    const QString* item = owned.get();
    operation(&item);
    owned.release();
}

TTableKind<QString> StringKind() {
    TTableKind<QString> kind;
    kind.Make = [] { return std::make_unique<TStringTable>(); };
    kind.Add = [](TBaseTable& t, const QString& s) { return Strings(t).Add(s); };
    kind.Insert = [](TBaseTable& t, int32_t i, const QString& s) {
        int32_t index = -1;
        // index stays -1 unless Insert returns, which it does only on success.
        WithNewString(s, [&](const void* item) { index = t.Insert(i, item); });
        return index;
    };
    kind.Replace = [](TBaseTable& t, int32_t i, const QString& s) {
        WithNewString(s, [&](const void* item) { t.Replace(i, item); });
    };
    kind.Put = [](TBaseTable& t, int32_t i, const QString& s) {
        WithNewString(s, [&](const void* item) { t.Put(i, item); });
    };
    kind.Get = [](const TBaseTable& t, int32_t i) { return static_cast<const TStringTable&>(t).GetItem(i); };
    kind.IndexOf = [](const TBaseTable& t, const QString& s) {
        return static_cast<const TStringTable&>(t).IndexOfString(s);
    };
    // A string table's raw items are its string pointers: Remove is given the
    // pointer of the slot that holds the string, or one the table does not hold.
    kind.Remove = [](TBaseTable& t, const QString& s) {
        const int32_t index = Strings(t).IndexOfString(s);
        QString foreign = s;
        const void* item = &foreign;
        if (index >= 0)
            std::memcpy(&item, t.ItemPtr(index), sizeof item);
        t.Remove(&item);
    };
    kind.Order = [](const QString& a, const QString& b) { return AnsiCompareStr(a, b); };
    // Includes the empty string, case pairs, accented letters and digit strings, so the sorted
    // modes see many close comparisons.
    kind.Values = {"",  "a",    "A",    "b",   "B", "ab", "aB", "Ab", "abc",
                   "ä", "Zeta", "zeta", "x y", "1", "10", "9",  "é",  "e"};
    return kind;
}

struct TModeCase {
    const char* Name;
    bool Sorted;
    bool Unique;
    bool Static;
    // NoLimit in most cases; 24 in those that test the size limit.
    int32_t MaxSize;
    bool KeepCapacity;
};

// One random run: the table and its model, a vector of slots in which a deleted
// slot of a static table is empty.
template <class V>
class TModelRun {
public:
    using TRoundTrip = std::function<std::unique_ptr<TBaseTable>(const TBaseTable&)>;

    // kind is kept by reference and must outlive the run.
    TModelRun(const TTableKind<V>& kind, const TModeCase& mode, uint32_t seed, TRoundTrip roundTrip)
        : FKind(kind), FMode(mode), FRandom(seed), FRoundTrip(std::move(roundTrip)) {}

    void Run() {
        // The modes are set on the empty table, before any item goes in.
        FTable = FKind.Make();
        FTable->SetStatic(FMode.Static);
        FTable->SetSorted(FMode.Sorted);
        FTable->SetUnique(FMode.Unique);
        FTable->SetMaxSize(FMode.MaxSize);
        FTable->SetKeepCapacity(FMode.KeepCapacity);
        for (int step = 1; step <= StepsPerRun; ++step) {
            // Modified is cleared before each step, so Check sees only what that one step set.
            FTable->SetModified(false);
            const bool modified = Step();
            Check(modified);
            if (Failed(step))
                return;
            if (step % StepsBetweenSaves == 0) {
                Reload();
                // A table that has just been read back must report Modified as false.
                Check(false);
                if (Failed(step))
                    return;
            }
        }
    }

private:
    // The model's Count includes the empty slots of a static table, like the table's own Count.
    int32_t Count() const { return int32_t(FSlots.size()); }
    // Both bounds are inclusive.
    int Random(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }
    V RandomValue() { return FKind.Values[Random(0, int(FKind.Values.size()) - 1)]; }
    int Order(const V& a, const V& b) const { return FKind.Order(a, b); }

    // Runs one random operation on table and model; returns whether it must have
    // set Modified.
    bool Step() {
        // Above 40 slots, picks 0 to 24 delete up to eight items, which keeps the table small; the
        // rest then start at 25, so Add loses its share (0 to 17) and Insert keeps only 25 to 29.
        // Otherwise: 18% Add, 12% Insert, 12% single delete, 6% delete of 0 to 4 items, 10%
        // Remove, 8% Replace, 6% Put, 8% Move, 20% Search.
        const int pick = Random(0, 99);
        if (Count() > 40 && pick < 25)
            return DeleteRange(Random(1, 8));
        if (pick < 18)
            return Add();
        if (pick < 30)
            return Insert();
        if (pick < 42)
            return DeleteRange(1);
        if (pick < 48)
            return DeleteRange(Random(0, 4));
        if (pick < 58)
            return Remove();
        if (pick < 66)
            return Replace();
        if (pick < 72)
            return Put();
        if (pick < 80)
            return Move();
        return Search();
    }

    // The description is made only for a failure's message.
    template <class T>
    void Describe(const char* operation, const T& argument) {
        // The operation name and argument are copied in, so the text can be built later, when a
        // step fails.
        FDescription = [operation, argument] {
            return operation + (" " + ::testing::PrintToString(argument));
        };
    }

    bool Failed(int step) const {
        // HasFailure stays true for the rest of the test, so after a first failure every later
        // call reports and returns true.
        if (!::testing::Test::HasFailure())
            return false;
        ADD_FAILURE() << "at step " << step << ": " << FDescription();
        return true;
    }

    bool ExpectInserted(TTableError expected, const std::function<int32_t()>& operation, int32_t position) {
        int32_t index = -1;
        // TableErrorOf turns whatever the call raises into a TTableError; it is given MaxSize.
        const TTableError error = TableErrorOf([&] { index = operation(); }, FMode.MaxSize);
        EXPECT_EQ(error, expected);
        if (expected == TTableError::None) {
            EXPECT_EQ(index, position);
        }
        // Modified is expected only when the insert succeeded.
        return expected == TTableError::None;
    }

    bool Add() {
        const V v = RandomValue();
        Describe("Add", v);
        int32_t position = -1;
        // Add asks for the end; the model moves that to a free slot or a sorted position when the
        // mode says so.
        const TTableError expected = ModelInsert(Count(), v, position);
        return ExpectInserted(
            expected, [&] { return FKind.Add(*FTable, v); }, position);
    }

    bool Insert() {
        const V v = RandomValue();
        // Count is allowed, which appends.
        const int32_t index = Random(0, Count());
        Describe("Insert", std::make_pair(index, v));
        int32_t position = -1;
        const TTableError expected = ModelInsert(index, v, position);
        return ExpectInserted(
            expected, [&] { return FKind.Insert(*FTable, index, v); }, position);
    }

    bool DeleteRange(int n) {
        // An empty table has nothing to delete, so the step adds instead.
        if (Count() == 0)
            return Add();
        const int32_t index = Random(0, Count() - 1);
        // Clamps the count to the slots left: Count 5, index 3 and n 8 give n = 2. A count of 0 is
        // possible and changes nothing.
        n = std::min(n, Count() - index);
        Describe("DeleteRange", std::make_pair(index, n));
        FTable->DeleteRange(index, n);
        return ModelDeleteRange(index, n);
    }

    bool Remove() {
        const V v = RandomValue();
        Describe("Remove", v);
        // The expected index is taken before the table changes; a missing value means no change
        // and no Modified.
        const int32_t index = ExpectedIndexOf(v);
        FKind.Remove(*FTable, v);
        return index >= 0 && ModelDeleteRange(index, 1);
    }

    bool Replace() {
        if (Count() == 0)
            return Add();
        const V v = RandomValue();
        const int32_t index = Random(0, Count() - 1);
        Describe("Replace", std::make_pair(index, v));
        const TTableError expected = FMode.Sorted ? TTableError::SortedNoReplace : TTableError::None;
        EXPECT_EQ(TableErrorOf([&] { FKind.Replace(*FTable, index, v); }), expected);
        if (expected != TTableError::None)
            return false;
        // In a static table this also fills a free slot, since the model slot becomes engaged.
        FSlots[index] = v;
        return true;
    }

    bool Put() {
        const V v = RandomValue();
        // Capped at MaxSize - 1, so Put never grows past the limit: MaxSize 24 and Count 23 can
        // draw 25, which becomes 23.
        const int32_t index = std::min(Random(0, Count() + 2), FMode.MaxSize - 1);
        Describe("Put", std::make_pair(index, v));
        const TTableError expected = FMode.Sorted ? TTableError::SortedNoReplace : TTableError::None;
        EXPECT_EQ(TableErrorOf([&] { FKind.Put(*FTable, index, v); }), expected);
        if (expected != TTableError::None)
            return false;
        if (index >= Count())
            FSlots.resize(index + 1, V{});
        FSlots[index] = v;
        return true;
    }

    bool Move() {
        const int32_t from = Random(0, std::max(Count() - 1, 0));
        const int32_t to = Random(0, std::max(Count() - 1, 0));
        Describe("Move", std::make_pair(from, to));
        // Sorted is checked before static, so a table that is both would report SortedNoMove.
        const TTableError expected = FMode.Sorted   ? TTableError::SortedNoMove
                                     : FMode.Static ? TTableError::StaticNoMove
                                                    : TTableError::None;
        // An empty table has no valid index, so the call is skipped when it should succeed.
        if (expected == TTableError::None && Count() == 0)
            return false;
        EXPECT_EQ(TableErrorOf([&] { FTable->Move(from, to); }), expected);
        // Moving an item onto itself must leave Modified false.
        if (expected != TTableError::None || from == to)
            return false;
        std::optional<V> moving = FSlots[from];
        // The insert position is counted after removal: with a, b, c, moving 0 to 2 gives b, c, a.
        FSlots.erase(FSlots.begin() + from);
        FSlots.insert(FSlots.begin() + to, moving);
        return true;
    }

    bool Search() {
        const V v = RandomValue();
        Describe("Search", v);
        EXPECT_EQ(FKind.IndexOf(*FTable, v), ExpectedIndexOf(v));
        // Search and FindNext are checked only on the int32 tables.
        if constexpr (std::is_same_v<V, int32_t>)
            CheckSearchAndFindNext(v);
        return false;
    }

    // Search gives the first match, FindNext each further one in turn.
    void CheckSearchAndFindNext(const int32_t& v) {
        std::vector<int32_t> expected;
        int32_t expectedMiss = -1;
        if (FMode.Sorted) {
            const int32_t position = LowerBound(v);
            // Dereferencing is safe here because no sorted mode is also static, so the sorted
            // models have no free slots. In keyed modes, the equal run holds equal keys, not just
            // equal values.
            for (int32_t i = position; i < Count() && Order(*FSlots[i], v) == 0; ++i) {
                expected.push_back(i);
                if (FMode.Unique)
                    break;
            }
            // A miss in a sorted table reports the insert position, or -1 when the table is empty;
            // an unsorted miss reports -1.
            expectedMiss = Count() == 0 ? -1 : position;
        } else {
            for (int32_t i = 0; i < Count(); ++i) {
                if (FSlots[i] && *FSlots[i] == v)
                    expected.push_back(i);
            }
        }
        // Starts from an odd value, so a miss that leaves the index unwritten is caught.
        int32_t index = 12345;
        std::vector<int32_t> found;
        if (FTable->Search(&v, index)) {
            found.push_back(index);
            while (FTable->FindNext(&v, index))
                found.push_back(index);
        } else {
            EXPECT_EQ(index, expectedMiss);
        }
        EXPECT_EQ(found, expected);
        if (!found.empty()) {
            // The FindNext call that finally misses must leave the index on the last match.
            EXPECT_EQ(index, found.back());
        }
    }

    // ---- The model ----

    int32_t LowerBound(const V& v) const {
        // A linear scan to the first slot not ordered before v: with 1, 3, 3, 5 and v = 3 it gives
        // 1.
        int32_t i = 0;
        while (i < Count() && Order(*FSlots[i], v) < 0)
            ++i;
        return i;
    }

    // Where Insert puts v (changing the model), or the error it raises.
    TTableError ModelInsert(int32_t index, const V& v, int32_t& position) {
        // Checks run in this order. Count includes free slots, so a full static table refuses with
        // MaxSize even when it has a free slot.
        if (FMode.Static && index < Count())
            return TTableError::StaticNoInsert;
        if (Count() == FMode.MaxSize)
            return TTableError::MaxSize;
        if (FMode.Static) {
            // A static table reuses its first free slot whatever index was asked for: with a,
            // free, c, Add lands at 1.
            auto free = std::find(FSlots.begin(), FSlots.end(), std::nullopt);
            if (free != FSlots.end()) {
                *free = v;
                position = int32_t(free - FSlots.begin());
                return TTableError::None;
            }
        }
        position = index;
        if (FMode.Sorted) {
            position = LowerBound(v);
            // A unique table refuses a value that orders equal to the one already at its position,
            // even a different value with the same key.
            if (FMode.Unique && position < Count() && Order(*FSlots[position], v) == 0)
                return TTableError::Duplicate;
        }
        FSlots.insert(FSlots.begin() + position, v);
        return TTableError::None;
    }

    // A static table keeps the slots of a deleted range unless the range reaches
    // the end; then the deleted slots before it go too.
    bool ModelDeleteRange(int32_t index, int32_t n) {
        // A count of zero or less changes nothing and does not set Modified.
        if (n <= 0)
            return false;
        if (!FMode.Static || index + n == Count()) {
            // For example, static a, free, c, d with (2, 2) erases c and d, then drops the
            // trailing free slot, leaving a.
            FSlots.erase(FSlots.begin() + index, FSlots.begin() + index + n);
            while (!FSlots.empty() && !FSlots.back())
                FSlots.pop_back();
        } else {
            std::fill(FSlots.begin() + index, FSlots.begin() + index + n, std::nullopt);
        }
        return true;
    }

    // Sorted tables: the first of the equal items with the same value (a unique
    // table takes the equal item); others: the first live slot of the value.
    int32_t ExpectedIndexOf(const V& v) const {
        if (FMode.Sorted) {
            const int32_t position = LowerBound(v);
            for (int32_t i = position; i < Count() && Order(*FSlots[i], v) == 0; ++i) {
                // A unique table matches the first equal-ordered item even if its value differs;
                // otherwise the value itself must match.
                if (FMode.Unique || *FSlots[i] == v)
                    return i;
            }
            return -1;
        }
        // Comparing optionals means free slots never match.
        auto found = std::find(FSlots.begin(), FSlots.end(), std::optional<V>(v));
        return found == FSlots.end() ? -1 : int32_t(found - FSlots.begin());
    }

    // ---- Checks ----

    void Check(bool modified) {
        const TBaseTable& t = *FTable;
        std::vector<std::optional<V>> slots;
        std::vector<int32_t> deleted;
        for (int32_t i = 0; i < t.Count(); ++i) {
            // Rebuilds the table's slots, with a free slot shown as empty, to compare with the
            // model.
            slots.push_back(t.IsDeleted(i) ? std::nullopt : std::optional<V>(FKind.Get(t, i)));
            if (t.IsDeleted(i))
                deleted.push_back(i);
        }
        EXPECT_EQ(slots, FSlots);
        // The index one past the end must count as deleted.
        EXPECT_TRUE(t.IsDeleted(t.Count()));
        EXPECT_EQ(t.LiveCount(),
                  std::count_if(FSlots.begin(), FSlots.end(), [](auto& s) { return bool(s); }));
        EXPECT_EQ(t.Modified(), modified);
        if (FMode.Static) {
            // The free list must hold exactly the free slots, in ascending order.
            EXPECT_EQ(FreeList(t), deleted);
        }
        EXPECT_EQ(t.Sorted(), FMode.Sorted);
        EXPECT_EQ(t.Unique(), FMode.Unique);
        EXPECT_EQ(t.Static(), FMode.Static);
    }

    void Reload() {
        // Set first, so a failure during the reload is reported as such.
        FDescription = [] { return std::string("stored and read back"); };
        std::unique_ptr<TBaseTable> loaded = FRoundTrip(*FTable);
        // ASSERT returns only from Reload; Run's Failed check then ends the run.
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ClassName(), FTable->ClassName());
        EXPECT_EQ(loaded->MaxSize(), FMode.MaxSize);
        EXPECT_EQ(loaded->KeepCapacity(), FMode.KeepCapacity);
        // The read-back table must keep its configuration as well as its items; Run's Check
        // compares the items.
        EXPECT_EQ(loaded->Delta(), FTable->Delta());
        EXPECT_EQ(loaded->ItemSize(), FTable->ItemSize());
        FTable = std::move(loaded);
    }

    const TTableKind<V>& FKind;
    TModeCase FMode;
    std::mt19937 FRandom;
    TRoundTrip FRoundTrip;
    std::unique_ptr<TBaseTable> FTable;
    // An empty optional is a free slot of a static table.
    std::vector<std::optional<V>> FSlots;
    std::function<std::string()> FDescription;
};

class TableModelTest : public TableTest {
protected:
    template <class V>
    void RunModel(const TTableKind<V>& kind, const TModeCase& mode, uint32_t seed) {
        SCOPED_TRACE(mode.Name);
        // Each run stores and reads back through the fixture's RoundTrip.
        TModelRun<V>(kind, mode, seed, [this](const TBaseTable& table) {
            return RoundTrip<TBaseTable>(table);
        }).Run();
    }
};

TEST_F(TableModelTest, LongintTablesFollowTheModelInEveryMode) {
    struct TCase {
        TModeCase Mode;
        bool Keyed;
    };
    const std::vector<TCase> cases = {
        {{"plain", false, false, false, NoLimit, false}, false},
        {{"plain, MaxSize 24", false, false, false, 24, false}, false},
        {{"sorted", true, false, false, NoLimit, false}, false},
        {{"sorted by a key", true, false, false, NoLimit, false}, true},
        {{"unique", true, true, false, NoLimit, false}, false},
        {{"unique by a key", true, true, false, NoLimit, false}, true},
        {{"static, KeepCapacity", false, false, true, NoLimit, true}, false},
        {{"static, MaxSize 24", false, false, true, 24, false}, false},
    };
    // The keyed cases run against TKeyedLongintTable, which orders by key.
    const TTableKind<int32_t> exact = LongintKind<TLongintTable>(false);
    const TTableKind<int32_t> keyed = LongintKind<TKeyedLongintTable>(true);
    // Each case gets its own fixed seed, so every run repeats the same operations each time.
    uint32_t seed = 1;
    // The first run that fails ends the test: failures are sticky, and the runs
    // after it would stop at their first step.
    for (auto c = cases.begin(); c != cases.end() && !HasFailure(); ++c)
        RunModel(c->Keyed ? keyed : exact, c->Mode, seed++);
}

TEST_F(TableModelTest, StringTablesFollowTheModelInEveryMode) {
    const std::vector<TModeCase> modes = {
        {"plain", false, false, false, NoLimit, false},
        {"sorted", true, false, false, NoLimit, false},
        {"unique", true, true, false, NoLimit, false},
        {"static", false, false, true, NoLimit, false},
    };
    // The four string modes use seeds 100 to 103.
    const TTableKind<QString> kind = StringKind();
    uint32_t seed = 100;
    for (auto mode = modes.begin(); mode != modes.end() && !HasFailure(); ++mode)
        RunModel(kind, *mode, seed++);
}

} // namespace
