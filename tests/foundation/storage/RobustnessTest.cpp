/*
 * Builds one rich object tree and saves it before each test as the valid file. It then feeds
 * truncated and randomly changed copies of those bytes to the loader. RichTree mixes several kinds
 * of record so that damage lands in many of them: mutual references, a record that every reference
 * to it precedes, an owned instance, static tables with holes, and nested tables. Load writes each
 * candidate over the same file and turns a thrown Exception into false; any other exception
 * escapes and fails the test.
 */
#include "foundation/storage/ByteTable.h"
#include "foundation/storage/LongintTable.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/SmallPointTable.h"
#include "foundation/storage/StringTable.h"
#include "tests/foundation/storage/TestClasses.h"
#include "tests/support/DamageRounds.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <random>

// A damaged object file must load or fail with one of the system's errors: never
// crash, hang, leak or allocate without bound (the sanitizer build checks the
// memory side of that).

namespace {

// Root order is first, the item table, holder, picture, string table, sorted strings, numbers,
// bytes, points and the nested table: ten entries. TheValidFileLoads relies on this when it reads
// index 3 as the picture and index 4 as the strings.
std::unique_ptr<TMultiObjectTable> RichTree() {
    auto root = std::make_unique<TMultiObjectTable>();
    auto* first = new TTestItem(1, QStringLiteral("first"));
    // first and last point at each other, and last is never added to the root itself. Its only
    // owner is the nested table added at the end, so every earlier reference to it is written
    // before its record.
    auto* last = new TTestItem(2, QStringLiteral("last"));
    first->Partner = last;
    last->Partner = first;
    root->Add(first);

    auto items = std::make_unique<TTestItemTable>();
    for (int i = 0; i < 3; ++i) {
        // Names have 0, 7 and 14 characters, and partners go last, first, last as i % 2 picks
        // them.
        auto item = std::make_unique<TTestItem>(10 + i, QString(i * 7, u'n'));
        item->Partner = i % 2 ? first : last;
        items->Add(std::move(item));
    }
    root->Add(std::move(items));

    auto holder = std::make_unique<TTestHolder>();
    holder->Owned = std::make_unique<TTestItem>(3, QStringLiteral("owned"));
    holder->Link = last;
    root->Add(std::move(holder));

    auto picture = std::make_unique<TTestPicture>();
    picture->Meta = TMetafile(PlaceableMetafile(48));
    picture->Bmp = TBitmap(QByteArray("BM") + QByteArray(30, '\x22'));
    // A plain value after the metafile and bitmap shows whether their lengths were read right.
    picture->After = 77;
    root->Add(std::move(picture));

    auto strings = std::make_unique<TStringTable>();
    for (const char* s : {"alpha", "beta", "gamma", "delta", "epsilon"})
        strings->Add(QString::fromUtf8(s));
    // Making the table static before deleting keeps slots 1 and 3 as holes, so epsilon stays at
    // index 4 with three strings live.
    strings->SetStatic(true);
    strings->Delete(1);
    strings->Delete(3);
    root->Add(std::move(strings));

    auto sorted = std::make_unique<TSortedStringTable>();
    for (const char* s : {"pear", "Apple", "fig"})
        sorted->Add(QString::fromUtf8(s));
    root->Add(std::move(sorted));

    auto numbers = std::make_unique<TLongintTable>();
    for (int32_t v : {5, -7, 1 << 30, 0, 42})
        numbers->TBaseTable::Add(&v);
    numbers->SetStatic(true);
    numbers->Delete(2);
    root->Add(std::move(numbers));

    auto bytes = std::make_unique<TByteTable>();
    bytes->Add(9);
    bytes->Add(200);
    root->Add(std::move(bytes));

    auto points = std::make_unique<TSortedSmallPointTable>();
    for (int32_t p : {0x00010002, -1, 0x7FFF0000})
        points->TBaseTable::Add(&p);
    root->Add(std::move(points));

    auto nested = std::make_unique<TMultiObjectTable>();
    nested->Add(std::make_unique<TMultiObjectTable>());
    nested->Add(last);
    root->Add(std::move(nested));
    return root;
}

class RobustnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        SaveObjectFile(Dir.File(QStringLiteral("valid.lcp")), RichTree().get());
        Valid = Dir.ReadFile(QStringLiteral("valid.lcp"));
        // The valid file must be large enough for damage to reach many different records.
        ASSERT_GT(Valid.size(), 300);
    }

    // Loads bytes as a file; true when it loaded, false when it failed cleanly.
    bool Load(const QByteArray& bytes) {
        // Each call overwrites the same file in the test folder.
        QString path = Dir.WriteFile(QStringLiteral("damaged.lcp"), bytes);
        try {
            LoadObjectFile(path);
            return true;
        } catch (const Exception&) {
            return false;
        }
    }

    TempDir Dir;
    QByteArray Valid;
};

TEST_F(RobustnessTest, TheValidFileLoads) {
    EXPECT_TRUE(Load(Valid));
    auto root = LoadObjectFileAs<TMultiObjectTable>(Dir.File(QStringLiteral("valid.lcp")));
    ASSERT_EQ(root->Count(), 10);
    auto* strings = dynamic_cast<TStringTable*>(root->GetItem(4));
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->LiveCount(), 3);
    EXPECT_EQ(strings->GetItem(4), QStringLiteral("epsilon"));
    EXPECT_EQ(static_cast<TTestPicture*>(root->GetItem(3))->After, 77);
}

TEST_F(RobustnessTest, EveryTruncationFailsCleanly) {
    for (const qsizetype length : TruncationLengths(Valid.size())) {
        SCOPED_TRACE(length);
        // Every prefix shorter than the whole file must fail; none may load.
        EXPECT_FALSE(Load(Valid.left(length)));
    }
}

TEST_F(RobustnessTest, RandomByteChangesLoadOrFailCleanly) {
    const int rounds = RandomDamageRounds(1000);
    std::mt19937 random(DamageSeed());
    int loaded = 0;
    // The generator carries on from round to round, so each round damages a fresh copy of Valid in
    // a different way.
    for (int round = 0; round < rounds; ++round) {
        const QByteArray damaged = WithRandomByteChanges(Valid, random);
        SCOPED_TRACE(round);
        loaded += Load(damaged) ? 1 : 0;
    }
    // Changes inside strings and values load; most others are caught.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, rounds);
}

} // namespace
