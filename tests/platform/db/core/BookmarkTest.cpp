/*
 * Checks bookmarks on data sets. A bookmark taken at a record returns to that record after other
 * records are deleted or appended. It fails for a record that is filtered out or deleted, for a
 * bookmark from another set, and after the set is closed. It also survives a reload, matched by
 * each record's Place. ExpectRecordNotFound requires GotoBookmark to throw EDBEngineError with the
 * RecordNotFound code and message.
 */
#include "platform/db/core/DBExceptions.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

void ExpectRecordNotFound(TDataSet& dataSet, const TBookmark& bookmark) {
    try {
        dataSet.GotoBookmark(bookmark);
        // This is reached only when GotoBookmark did not throw. Any other exception type
        // propagates and fails the test.
        ADD_FAILURE() << "no error";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), TDBErrorCode::RecordNotFound);
        EXPECT_EQ(e.Message(), QStringLiteral("Record not found."));
    }
}

// A set whose records come with places, as a table's do.
class TPlacedDataSet : public TMemoryDataSet {
public:
    using TMemoryDataSet::Records;
    using TMemoryDataSet::SetRecords;
};

} // namespace

TEST(BookmarkTest, ABookmarkFindsItsRecordAcrossInsertsAndDeletes) {
    auto dataSet = NumberedDataSet(5);
    dataSet->SetRecNo(3);
    TBookmark bookmark = dataSet->GetBookmark();
    ASSERT_TRUE(bookmark.Valid());
    dataSet->First();
    dataSet->Delete(); // R1 goes: R3 moves up
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("R6"));
    dataSet->Post();
    dataSet->GotoBookmark(bookmark);
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R3"));
    // Once R1 is gone, R3 sits at position 2. The appended R6 goes to the end and does not shift
    // it.
    EXPECT_EQ(dataSet->RecNo(), 2);
    EXPECT_FALSE(dataSet->Bof());
    EXPECT_FALSE(dataSet->Eof());
    // After FreeBookmark the bookmark object itself reports invalid.
    dataSet->FreeBookmark(bookmark);
    EXPECT_FALSE(bookmark.Valid());
}

TEST(BookmarkTest, ADeletedOrHiddenRecordIsNotFound) {
    auto dataSet = NumberedDataSet(3);
    dataSet->SetRecNo(2);
    const TBookmark bookmark = dataSet->GetBookmark();
    // The filter hides R2. The bookmark is invalid while the filter is on and valid again once it
    // is off.
    dataSet->SetFilter(QStringLiteral("No <> 2"));
    dataSet->SetFiltered(true);
    EXPECT_FALSE(dataSet->BookmarkValid(bookmark));
    ExpectRecordNotFound(*dataSet, bookmark);
    dataSet->SetFiltered(false);
    EXPECT_TRUE(dataSet->BookmarkValid(bookmark));
    dataSet->GotoBookmark(bookmark);
    dataSet->Delete();
    EXPECT_FALSE(dataSet->BookmarkValid(bookmark));
    ExpectRecordNotFound(*dataSet, bookmark);
    // A failed GotoBookmark leaves the cursor where Delete put it, on R3.
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R3"));
}

TEST(BookmarkTest, BookmarksBelongToOneSet) {
    auto first = NumberedDataSet(2);
    auto second = NumberedDataSet(2);
    const TBookmark bookmark = first->GetBookmark();
    EXPECT_FALSE(second->BookmarkValid(bookmark));
    ExpectRecordNotFound(*second, bookmark);
    // An empty set, and a set in Append state, give an invalid bookmark.
    EXPECT_FALSE(NumberedDataSet(0)->GetBookmark().Valid());
    first->Append();
    EXPECT_FALSE(first->GetBookmark().Valid());
    first->Cancel();
    first->Close();
    // Closing the set invalidates bookmarks taken before the close.
    EXPECT_FALSE(first->BookmarkValid(bookmark));
}

TEST(BookmarkTest, RecordsReadAgainKeepTheirBookmarksByPlace) {
    TPlacedDataSet dataSet;
    dataSet.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 10);
    dataSet.Open();
    // Place is what ties a record to its bookmark across reloads.
    const auto record = [](const char* name, uint64_t place) {
        TRecord result;
        result.Place = place;
        result.Values = {Text(name)};
        return result;
    };
    dataSet.SetRecords({record("A", 10), record("B", 20), record("C", 30)});
    dataSet.SetRecNo(3);
    const TBookmark bookmark = dataSet.GetBookmark();
    // Read again as another writer left it: B deleted, D added at the front.
    dataSet.SetRecords({record("D", 40), record("A", 10), record("C", 30)});
    // After the reload the cursor stays on C, found by place 30, even though B is gone and D was
    // added.
    EXPECT_EQ(NameOf(dataSet), QStringLiteral("C"));
    dataSet.First();
    // Moving away first shows that GotoBookmark finds C by its place and not by its old position.
    dataSet.GotoBookmark(bookmark);
    EXPECT_EQ(NameOf(dataSet), QStringLiteral("C"));
}
