/*
 * Checks editing on memory data sets. It covers how Edit, Insert, Append, Post, Cancel and Delete
 * pass between browse, edit and insert states, which moves post or give up a pending change, and
 * the messages for bad states, required fields and read-only sets. It also checks where the cursor
 * lands after posts, deletes, filters and refreshes. TKeyedDataSet overrides the post, delete and
 * placement hooks, so a test can make posts fail and can see records kept in name order. AllNames
 * reads the stored records directly, past the cursor and any filter.
 */
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/FilterParser.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

void SetName(TDataSet& dataSet, const char* name) {
    dataSet.FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromUtf8(name));
}

// Reads Data() in stored order without moving the cursor or applying the filter. It takes only the
// first value, Name.
QStringList AllNames(TMemoryDataSet& dataSet) {
    QStringList names;
    for (const TRecord& record : dataSet.Data()) {
        names.append(record.Values[0].AsText());
    }
    return names;
}

// A memory data set whose writes fail on request and whose records stay
// sorted by name, as a keyed table's.
class TKeyedDataSet : public TMemoryDataSet {
public:
    // When true, every post throws a key violation before the record is stored.
    bool FailPosts = false;
    int Posts = 0;
    int Deletes = 0;

protected:
    void InternalPost(TRecord& record, bool) override {
        if (FailPosts) {
            throw EDBEngineError(TDBErrorCode::KeyViolation);
        }
        // Each successful post sets Place to 1000 plus a running count: 1001, then 1002.
        record.Place = 1000 + static_cast<uint64_t>(++Posts);
    }
    void InternalDelete(const TRecord&) override { ++Deletes; }
    // The posted record's new index is the number of other records whose name sorts before it,
    // skipping its own old index. Example: A,B,D,F with A (index 0) renamed E. B and D sort before
    // E, so the index is 2 and RecNo is 3.
    int RecordIndexAfterPost(const TRecord& record, int oldIndex) const override {
        int index = 0;
        for (int i = 0; i < static_cast<int>(Records().size()); ++i) {
            if (i != oldIndex &&
                CompareValues(Records()[static_cast<std::size_t>(i)].Values[0], record.Values[0], 1252) < 0) {
                ++index;
            }
        }
        return index;
    }
};

std::unique_ptr<TKeyedDataSet> KeyedDataSet(const QStringList& names) {
    auto dataSet = std::make_unique<TKeyedDataSet>();
    dataSet->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
    for (const QString& name : names) {
        // Rows are stored in the order given, so callers pass names already sorted.
        dataSet->AppendData({TFieldValue::Text(name)});
    }
    dataSet->Open();
    return dataSet;
}

} // namespace

TEST(DataSetEditingTest, EditOnAnEmptySetInserts) {
    auto dataSet = NumberedDataSet(0);
    // With no record to edit, Edit begins an insert instead.
    dataSet->Edit();
    EXPECT_EQ(dataSet->State(), TDataSetState::dsInsert);
    // Then Append (the address book's fill): the untouched insert is given up, not posted.
    dataSet->Append();
    SetName(*dataSet, "First");
    dataSet->Post();
    EXPECT_EQ(dataSet->RecordCount(), 1);
    EXPECT_EQ(AllNames(*dataSet), QStringList({"First"}));
}

TEST(DataSetEditingTest, AppendPostsAModifiedEditAndCancelsAnUntouchedInsert) {
    auto dataSet = NumberedDataSet(2);
    dataSet->Edit();
    SetName(*dataSet, "Changed");
    // Append first posts the modified edit, so the change is stored.
    dataSet->Append();
    EXPECT_EQ(AllNames(*dataSet), QStringList({"Changed", "R2"}));
    // The first Append's insert is untouched, so this Append gives it up and begins another.
    // VisibleCount counts the pending insert as a third record.
    dataSet->Append();
    EXPECT_EQ(dataSet->State(), TDataSetState::dsInsert);
    EXPECT_EQ(dataSet->VisibleCount(), 3);
    dataSet->Cancel();
    EXPECT_EQ(dataSet->RecordCount(), 2);
}

TEST(DataSetEditingTest, InsertStandsBeforeTheCurrentRecordUntilPosted) {
    auto dataSet = NumberedDataSet(3);
    dataSet->SetRecNo(2);
    dataSet->Insert();
    // While inserting, the new record takes the current record's place, RecNo 2.
    EXPECT_EQ(dataSet->RecNo(), 2);
    SetName(*dataSet, "New");
    dataSet->Post();
    // Posted, an unkeyed table's new record is at its end, and the cursor on it.
    EXPECT_EQ(AllNames(*dataSet), QStringList({"R1", "R2", "R3", "New"}));
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("New"));
    EXPECT_EQ(dataSet->RecNo(), 4);
    EXPECT_EQ(dataSet->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(dataSet->Modified());
}

TEST(DataSetEditingTest, CancelReturnsToTheFormerRecordAndValues) {
    auto dataSet = NumberedDataSet(3);
    dataSet->SetRecNo(2);
    dataSet->Insert();
    // Cancelling the insert puts the cursor back on R2, not on a neighbour.
    dataSet->Cancel();
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R2"));
    dataSet->Append();
    dataSet->Cancel();
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R2"));
    dataSet->Edit();
    SetName(*dataSet, "Changed");
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("Changed"));
    dataSet->Cancel();
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R2"));
    EXPECT_EQ(dataSet->RecordCount(), 3);
}

TEST(DataSetEditingTest, MovingPostsAModifiedEditAndCancelsAnUntouchedOne) {
    auto dataSet = NumberedDataSet(3);
    dataSet->Edit();
    SetName(*dataSet, "Changed");
    dataSet->Next();
    EXPECT_EQ(dataSet->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(AllNames(*dataSet), QStringList({"Changed", "R2", "R3"}));
    dataSet->Edit();
    // An edit with no change is given up, not posted, when the cursor moves.
    dataSet->Next();
    EXPECT_EQ(dataSet->State(), TDataSetState::dsBrowse);
    dataSet->Insert();
    // CheckBrowseMode gives up the untouched insert, so the count stays 3.
    dataSet->CheckBrowseMode();
    EXPECT_EQ(dataSet->RecordCount(), 3);
}

TEST(DataSetEditingTest, StateErrors) {
    auto dataSet = NumberedDataSet(2);
    EXPECT_EQ(MessageOf([&] { dataSet->Post(); }), QStringLiteral("Dataset not in edit or insert mode"));
    EXPECT_EQ(MessageOf([&] { dataSet->UpdateRecord(); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    auto empty = NumberedDataSet(0);
    EXPECT_EQ(MessageOf([&] { empty->Delete(); }),
              QStringLiteral("Cannot perform this operation on an empty dataset"));
    // Both the filled and the empty set refuse Edit, Insert and Append when read-only and stay
    // browsing. This includes the empty set's Edit, which would otherwise insert.
    for (TMemoryDataSet* readOnly : {dataSet.get(), empty.get()}) {
        readOnly->SetReadOnly(true);
        for (const auto& action : std::vector<std::function<void()>>{
                 [&] { readOnly->Edit(); }, [&] { readOnly->Insert(); }, [&] { readOnly->Append(); }}) {
            EXPECT_EQ(MessageOf(action), QStringLiteral("Cannot modify a read-only dataset"));
            EXPECT_EQ(readOnly->State(), TDataSetState::dsBrowse);
        }
    }
    // Delete is refused too, and nothing is removed.
    EXPECT_EQ(MessageOf([&] { dataSet->Delete(); }), QStringLiteral("Cannot modify a read-only dataset"));
    EXPECT_EQ(dataSet->RecordCount(), 2);
}

TEST(DataSetEditingTest, DeleteLeavesTheCursorOnTheNextRecordOrThePriorAtTheEnd) {
    auto dataSet = NumberedDataSet(3);
    dataSet->SetRecNo(2);
    // Deleting record 2 of 3 lands on the next, R3. Deleting that last record lands on the prior,
    // R1.
    dataSet->Delete();
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R3"));
    dataSet->Delete();
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R1"));
    dataSet->Delete();
    EXPECT_TRUE(dataSet->IsEmpty());
    EXPECT_TRUE(dataSet->Bof() && dataSet->Eof());
    // Delete while inserting gives the insert up.
    auto other = NumberedDataSet(1);
    other->Append();
    // Delete during an insert gives the insert up without removing the stored record.
    other->Delete();
    EXPECT_EQ(other->RecordCount(), 1);
    EXPECT_EQ(other->State(), TDataSetState::dsBrowse);
}

TEST(DataSetEditingTest, RequiredFieldsAreCheckedAtPost) {
    auto dataSet =
        MakeDataSet({{"Name", TFieldType::ftString, 10, true}, {"Note", TFieldType::ftString, 10}}, {});
    dataSet->Open();
    dataSet->Append();
    dataSet->FieldByName(QStringLiteral("Note"))->SetAsString(QStringLiteral("n"));
    // The post fails on the empty Name, but the insert and Note's value remain, so the record can
    // still be finished.
    EXPECT_EQ(MessageOf([&] { dataSet->Post(); }), QStringLiteral("Field 'Name' must have a value"));
    EXPECT_EQ(dataSet->State(), TDataSetState::dsInsert);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("Note"))->AsString(), QStringLiteral("n"));
    SetName(*dataSet, "Given");
    dataSet->Post();
    EXPECT_EQ(dataSet->RecordCount(), 1);
    // A field marked required in code counts as well.
    dataSet->FieldByName(QStringLiteral("Note"))->SetRequired(true);
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("Note"))->Clear();
    EXPECT_EQ(MessageOf([&] { dataSet->Post(); }), QStringLiteral("Field 'Note' must have a value"));
}

TEST(DataSetEditingTest, AFailedPostKeepsTheEditAndTheRecords) {
    auto dataSet = KeyedDataSet({"A", "C"});
    dataSet->FailPosts = true;
    dataSet->Append();
    SetName(*dataSet, "B");
    // The hook's exception reaches the caller. The insert state, its values and the stored records
    // are unchanged.
    EXPECT_EQ(MessageOf([&] { dataSet->Post(); }), QStringLiteral("Key violation."));
    EXPECT_EQ(dataSet->State(), TDataSetState::dsInsert);
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("B"));
    EXPECT_EQ(AllNames(*dataSet), QStringList({"A", "C"}));
    dataSet->FailPosts = false;
    dataSet->Post();
    // This time the post succeeds, and B is placed between A and C by RecordIndexAfterPost.
    EXPECT_EQ(AllNames(*dataSet), QStringList({"A", "B", "C"}));
}

TEST(DataSetEditingTest, AKeyedRecordTakesItsKeyPlaceAndTheCursorFollows) {
    auto dataSet = KeyedDataSet({"B", "D", "F"});
    dataSet->Append();
    SetName(*dataSet, "A");
    // A sorts before B, D and F, so it goes to index 0 and the cursor follows to RecNo 1.
    dataSet->Post();
    EXPECT_EQ(AllNames(*dataSet), QStringList({"A", "B", "D", "F"}));
    EXPECT_EQ(dataSet->RecNo(), 1);
    dataSet->Edit();
    SetName(*dataSet, "E");
    dataSet->Post();
    EXPECT_EQ(AllNames(*dataSet), QStringList({"B", "D", "E", "F"}));
    EXPECT_EQ(dataSet->RecNo(), 3);
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("E"));
    // Delete calls InternalDelete once, and the cursor moves to the next record, F.
    dataSet->Delete();
    EXPECT_EQ(dataSet->Deletes, 1);
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("F"));
}

TEST(DataSetEditingTest, APostedRecordThatLeavesTheFilterLeavesTheView) {
    auto dataSet = NumberedDataSet(4);
    dataSet->SetFilter(QStringLiteral("No > 1"));
    dataSet->SetFiltered(true);
    EXPECT_EQ(VisibleTexts(*dataSet, QStringLiteral("Name")), QStringList({"R2", "R3", "R4"}));
    dataSet->SetRecNo(2);
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("No"))->SetAsInteger(0);
    // The filter shows R2, R3, R4, and RecNo 2 is R3. With No 0 it leaves the view, and the cursor
    // goes to the next visible record, R4.
    dataSet->Post();
    EXPECT_EQ(dataSet->RecordCount(), 2);
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R4"));
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("No"))->SetAsInteger(0);
    // R4 was the last visible record, so the cursor goes to the prior one.
    dataSet->Post();
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R2")); // the prior one at the end
    dataSet->Append();
    SetName(*dataSet, "Hidden");
    dataSet->FieldByName(QStringLiteral("No"))->SetAsInteger(-1);
    // The appended record is stored but hidden: 1 visible while filtered, and 4 plus 1 stored.
    dataSet->Post();
    EXPECT_EQ(dataSet->RecordCount(), 1);
    dataSet->SetFiltered(false);
    EXPECT_EQ(dataSet->RecordCount(), 5);
}

TEST(DataSetEditingTest, CloseDropsAnUnpostedEdit) {
    auto dataSet = NumberedDataSet(2);
    dataSet->Edit();
    SetName(*dataSet, "Lost");
    // Close gives up the edit without posting it.
    dataSet->Close();
    dataSet->Open();
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R1"));
}

TEST(DataSetEditingTest, RefreshKeepsTheCursorOnItsRecord) {
    auto dataSet = NumberedDataSet(3);
    dataSet->SetRecNo(3);
    std::vector<TRecord> records = dataSet->Data();
    records.erase(records.begin());
    // Replacing the data without R1 keeps the cursor on R3, which is now record 2.
    dataSet->SetData(records);
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R3"));
    EXPECT_EQ(dataSet->RecNo(), 2);
    // Refresh also keeps the cursor on the same record.
    dataSet->Refresh();
    EXPECT_EQ(NameOf(*dataSet), QStringLiteral("R3"));
}
