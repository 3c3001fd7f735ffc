/*
 * Checks cursor moves on memory data sets. It covers where First, Last, Next, Prior, MoveBy and
 * SetRecNo leave RecNo, Bof and Eof, including one-record and empty sets. It also covers the usual
 * forward and backward loops, the refusals of a closed set, and reading visible records without
 * moving. Each MoveCase builds a fresh numbered set, places the cursor with SetRecNo, runs one
 * move and compares the result with the table row.
 */
#include "platform/db/core/DBExceptions.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct MoveCase {
    const char* name;
    int count;                          // records in the set
    int start;                          // RecNo before the move (SetRecNo)
    std::function<int(TDataSet&)> move; // answers how far it moved (0 for the others)
    int recNo;
    bool bof;
    bool eof;
    int moved;
};

// Fits a move with no result into MoveCase's move, which must answer a distance. It always answers
// 0.
int Do(void (TDataSet::*action)(), TDataSet& dataSet) {
    (dataSet.*action)();
    return 0;
}

} // namespace

TEST(DataSetNavigationTest, MovesAndEndsAsTheClassLibraryDoes) {
    const auto first = [](TDataSet& s) { return Do(&TDataSet::First, s); };
    const auto last = [](TDataSet& s) { return Do(&TDataSet::Last, s); };
    const auto next = [](TDataSet& s) { return Do(&TDataSet::Next, s); };
    const auto prior = [](TDataSet& s) { return Do(&TDataSet::Prior, s); };
    const auto moveBy = [](int distance) { return [distance](TDataSet& s) { return s.MoveBy(distance); }; };
    // First sets Bof and Last sets Eof. Otherwise the flags are set only when a move tries to pass
    // an end. Example: MoveBy(10) from record 1 of 5 stops on record 5, answers 4 and sets Eof,
    // while MoveBy(4) reaches the same record with Eof false. SetRecNo past the end lands on the
    // last record without Eof. Empty sets report RecNo 0 with both Bof and Eof.
    const std::vector<MoveCase> cases = {
        {"First", 5, 3, first, 1, true, false, 0},
        {"Last", 5, 3, last, 5, false, true, 0},
        {"Next", 5, 1, next, 2, false, false, 0},
        {"Next to the last", 5, 4, next, 5, false, false, 0},
        {"Next on the last", 5, 5, next, 5, false, true, 0},
        {"Prior", 5, 3, prior, 2, false, false, 0},
        {"Prior on the first", 5, 1, prior, 1, true, false, 0},
        {"MoveBy 3", 5, 1, moveBy(3), 4, false, false, 3},
        {"MoveBy to the end", 5, 1, moveBy(4), 5, false, false, 4},
        {"MoveBy beyond the end", 5, 1, moveBy(10), 5, false, true, 4},
        {"MoveBy back beyond the start", 5, 5, moveBy(-10), 1, true, false, -4},
        {"MoveBy -2", 5, 5, moveBy(-2), 3, false, false, -2},
        {"MoveBy 0", 5, 3, moveBy(0), 3, false, false, 0},
        {"SetRecNo", 5, 1,
         [](TDataSet& s) {
             s.SetRecNo(4);
             return 0;
         },
         4, false, false, 0},
        {"SetRecNo beyond", 5, 1,
         [](TDataSet& s) {
             s.SetRecNo(9);
             return 0;
         },
         5, false, false, 0},
        {"one record: Next", 1, 1, next, 1, false, true, 0},
        {"one record: Prior", 1, 1, prior, 1, true, false, 0},
        {"one record: Last", 1, 1, last, 1, false, true, 0},
        {"empty: First", 0, 0, first, 0, true, true, 0},
        {"empty: Next", 0, 0, next, 0, true, true, 0},
        {"empty: MoveBy", 0, 0, moveBy(3), 0, true, true, 0},
        {"empty: Last", 0, 0, last, 0, true, true, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto dataSet = NumberedDataSet(c.count);
        dataSet->SetRecNo(c.start);
        EXPECT_EQ(c.move(*dataSet), c.moved);
        EXPECT_EQ(dataSet->RecNo(), c.recNo);
        EXPECT_EQ(dataSet->Bof(), c.bof);
        EXPECT_EQ(dataSet->Eof(), c.eof);
        // No move changes the record count.
        EXPECT_EQ(dataSet->RecordCount(), c.count);
        EXPECT_EQ(dataSet->IsEmpty(), c.count == 0);
    }
}

TEST(DataSetNavigationTest, OpenStandsOnTheFirstRecord) {
    auto many = NumberedDataSet(3);
    // Open puts the cursor on the first record with Bof already true.
    EXPECT_EQ(many->RecNo(), 1);
    EXPECT_TRUE(many->Bof());
    EXPECT_FALSE(many->Eof());
    EXPECT_EQ(many->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("R1"));
    auto empty = NumberedDataSet(0);
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    // An empty set's fields read as null.
    EXPECT_TRUE(empty->FieldByName(QStringLiteral("Name"))->IsNull());
}

TEST(DataSetNavigationTest, TheUsualLoopVisitsEveryRecordOnce) {
    auto dataSet = NumberedDataSet(4);
    EXPECT_EQ(VisibleTexts(*dataSet, QStringLiteral("Name")), QStringList({"R1", "R2", "R3", "R4"}));
    QStringList backwards;
    // Prior on the first record sets Bof without moving, so R1 is read once before the loop stops.
    for (dataSet->Last(); !dataSet->Bof(); dataSet->Prior()) {
        backwards.append(dataSet->FieldByName(QStringLiteral("Name"))->AsString());
    }
    EXPECT_EQ(backwards, QStringList({"R4", "R3", "R2", "R1"}));
}

TEST(DataSetNavigationTest, AClosedSetRefusesToMove) {
    auto dataSet = NumberedDataSet(2);
    dataSet->Close();
    EXPECT_FALSE(dataSet->Active());
    // Every action, RecordCount included, throws the same closed-set error. ADD_FAILURE catches
    // one that returns normally.
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { dataSet->First(); }, [&] { dataSet->Next(); }, [&] { (void)dataSet->RecordCount(); },
             [&] { dataSet->Edit(); }, [&] { dataSet->Append(); }, [&] { dataSet->Delete(); }}) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot perform this operation on a closed dataset"));
        }
    }
    // SetActive(true) reopens the set, with the same records.
    dataSet->SetActive(true);
    EXPECT_EQ(dataSet->RecordCount(), 2);
}

TEST(DataSetNavigationTest, VisibleRecordsAreReadWithoutMoving) {
    auto dataSet = NumberedDataSet(3);
    dataSet->SetRecNo(2);
    EXPECT_EQ(dataSet->VisibleCount(), 3);
    // VisibleIndexOfCurrent is zero-based, so RecNo 2 gives 1.
    EXPECT_EQ(dataSet->VisibleIndexOfCurrent(), 1);
    EXPECT_EQ(dataSet->VisibleRecord(2).Values[0], Text("R3"));
    // Index 3 is past the three visible records.
    EXPECT_THROW(dataSet->VisibleRecord(3), EListError);
    // While inserting, the new record stands before the current one.
    dataSet->Insert();
    EXPECT_EQ(dataSet->VisibleCount(), 4);
    EXPECT_EQ(dataSet->RecordCount(), 3);
    // The pending insert stands at index 1, where R2 was, and pushes R2 to index 2. Four records
    // are visible and three are stored.
    EXPECT_EQ(dataSet->VisibleIndexOfCurrent(), 1);
    EXPECT_TRUE(dataSet->VisibleRecord(1).Values[0].IsNull());
    EXPECT_EQ(dataSet->VisibleRecord(2).Values[0], Text("R2"));
    dataSet->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("New"));
    // A field write shows in the visible record at once, before any Post.
    EXPECT_EQ(dataSet->VisibleRecord(1).Values[0], Text("New"));
}
