/*
 * Checks that a data list shows one field of every visible record of a memory data set and keeps
 * its selection on the current record. It also checks that the list moves the set when the user
 * clicks or the item index is written. A fixture puts five records behind a data source and places
 * the list in a window. Tests then scroll, edit, insert, delete, filter, close and reopen the set,
 * or tamper with the list through its drag-list base, and compare the list with the records.
 */
#include "foundation/dialogs/DBDataList.h"

#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/core/Field.h"
#include "platform/db/core/MemoryDataSet.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QApplication>
#include <QVBoxLayout>

namespace {

TFieldValue Ansi(const char* text) {
    return TFieldValue::Text(QString::fromLatin1(text));
}

// "Code" string 10 and "Size" integer: ("A5160", 30), ("A5161", 20), ("A5162", 14),
// ("A5163", 10), ("A5164", 6); open, with a data source, and a data list over
// "Code" in a window.
class DBDataListTest : public testing::Test {
protected:
    // The set is open before the list gets its data source and field, so the list is filled as
    // soon as those are set.
    DBDataListTest() : DataSet(std::make_unique<TMemoryDataSet>()) {
        DataSet->FieldDefs().Assign({{"Code", TFieldType::ftString, 10}, {"Size", TFieldType::ftInteger}});
        const std::vector<std::pair<const char*, int>> rows = {
            {"A5160", 30}, {"A5161", 20}, {"A5162", 14}, {"A5163", 10}, {"A5164", 6}};
        for (const auto& [code, size] : rows) {
            DataSet->AppendData({Ansi(code), TFieldValue::Integer(size)});
        }
        DataSet->Open();
        Source = std::make_unique<TDataSource>();
        Source->SetDataSet(DataSet.get());
        auto* layout = new QVBoxLayout(&Window);
        List = new TDBDataList(&Window);
        layout->addWidget(List);
        Window.resize(200, 300);
        List->SetDataSource(Source.get());
        List->SetDataField(QStringLiteral("Code"));
    }

    // Takes things down in the reverse order of their links: list, then data source, then the set.
    ~DBDataListTest() override {
        delete List;
        Source.reset();
        DataSet->Close();
    }

    // The codes of the records in the set's order.
    QStringList Records() {
        QStringList codes;
        for (const TRecord& record : DataSet->Data()) {
            codes.append(record.Values[0].AsText());
        }
        return codes;
    }
    TField* Code() const { return DataSet->FieldByName(QStringLiteral("Code")); }
    QPoint Center(int row) const { return List->visualItemRect(List->item(row)).center(); }
    void Click(int row) {
        MousePress(List->viewport(), Center(row));
        MouseRelease(List->viewport(), Center(row));
    }
    // The list shows the records in their order with the current one selected.
    void ExpectAgreement() {
        QStringList codes;
        for (int i = 0; i < DataSet->VisibleCount(); ++i) {
            codes.append(DataSet->VisibleRecord(i).Values[0].AsText());
        }
        EXPECT_EQ(List->Items(), codes);
        // RecNo counts from 1, so record 3 must be list row 2.
        EXPECT_EQ(List->ItemIndex(), DataSet->RecNo() - 1);
        EXPECT_EQ(List->CurrentIndex(), DataSet->RecNo() - 1);
    }

    std::unique_ptr<TMemoryDataSet> DataSet;
    std::unique_ptr<TDataSource> Source;
    QWidget Window;
    TDBDataList* List = nullptr;
};

TEST_F(DBDataListTest, ShowsEveryRecordsFieldInOrderAndSelectsTheCurrentOne) {
    EXPECT_EQ(List->Items(), (QStringList{"A5160", "A5161", "A5162", "A5163", "A5164"}));
    EXPECT_EQ(List->ItemIndex(), 0);
    EXPECT_EQ(List->CurrentIndex(), 0);
    List->SetDataField(QStringLiteral("Size"));
    EXPECT_EQ(List->Items(), (QStringList{"30", "20", "14", "10", "6"}));
    List->SetDataField(QStringLiteral("Nothing"));
    EXPECT_EQ(List->Count(), 0);
    EXPECT_EQ(List->ItemIndex(), -1);
}

TEST_F(DBDataListTest, FollowsTheDataSetsScrolling) {
    DataSet->Next();
    EXPECT_EQ(List->ItemIndex(), 1);
    DataSet->Last();
    EXPECT_EQ(List->ItemIndex(), 4);
    EXPECT_EQ(List->CurrentIndex(), 4);
    DataSet->MoveBy(-2);
    EXPECT_EQ(List->ItemIndex(), 2);
}

TEST_F(DBDataListTest, AClickMovesTheDataSetBeforeOnClickRuns) {
    // The window must be shown and active for the simulated mouse clicks to reach the list.
    ASSERT_TRUE(ShowActive(&Window));
    QString seen;
    List->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, List);
        seen = Code()->AsString();
    };
    Click(3);
    EXPECT_EQ(DataSet->RecNo(), 4);
    // The handler already sees the clicked record's Code, so the set moved before OnClick ran.
    EXPECT_EQ(seen, "A5163");
    Click(1);
    EXPECT_EQ(DataSet->RecNo(), 2);
    ExpectAgreement();
}

TEST_F(DBDataListTest, AnItemIndexWriteMovesTheDataSet) {
    List->SetItemIndex(4);
    EXPECT_EQ(DataSet->RecNo(), 5);
    List->SetItemIndex(2);
    EXPECT_EQ(DataSet->RecNo(), 3);
    List->SetItemIndex(-1);
    EXPECT_EQ(DataSet->RecNo(), 3) << "selecting nothing moves nothing";
}

TEST_F(DBDataListTest, AnEditingSetIsPostedMovedAndPutBackIntoEditState) {
    DataSet->Edit();
    Code()->SetAsString(QStringLiteral("B1"));
    // Moving through the list posts the pending edit, so record 1 is stored as B1, and puts the
    // new record into edit state. The later Cancel therefore leaves record 1 as posted.
    List->SetItemIndex(3);
    EXPECT_EQ(DataSet->RecNo(), 4);
    EXPECT_EQ(DataSet->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Records()[0], "B1");
    DataSet->Cancel();
    EXPECT_EQ(List->Items()[0], "B1");
}

TEST_F(DBDataListTest, AnEmptyTableShowsNoItemsAndSelectsNothing) {
    auto empty = std::make_unique<TMemoryDataSet>();
    empty->FieldDefs().Assign({{"Code", TFieldType::ftString, 10}});
    empty->Open();
    // Swapping the set through the source refills the list, and the source is cleared again before
    // empty goes out of scope.
    Source->SetDataSet(empty.get());
    EXPECT_EQ(List->Count(), 0);
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(List->CurrentIndex(), -1);
    List->SetItemIndex(0);
    EXPECT_EQ(List->ItemIndex(), -1);
    Source->SetDataSet(nullptr);
}

TEST_F(DBDataListTest, AnInsertIsListedOnlyOnceItIsPosted) {
    DataSet->MoveBy(2);
    DataSet->Insert();
    // An unposted insert is not yet a line, so the count stays 5.
    EXPECT_EQ(List->Count(), 5);
    Code()->SetAsString(QStringLiteral("N1"));
    EXPECT_EQ(List->Items(), (QStringList{"A5160", "A5161", "A5162", "A5163", "A5164"}))
        << "no line of another record shows the new text";
    DataSet->Post();
    EXPECT_EQ(List->Count(), 6);
    // The posted record is stored last, after A5164, although record 3 was current at the insert.
    EXPECT_EQ(List->Items().last(), "N1");
    ExpectAgreement();
    DataSet->Insert();
    DataSet->Cancel();
    ExpectAgreement();
}

TEST_F(DBDataListTest, AFieldChangeInTheCurrentRecordReplacesItsLine) {
    DataSet->Next();
    DataSet->Edit();
    Code()->SetAsString(QStringLiteral("Z9"));
    EXPECT_EQ(List->Items()[1], "Z9");
    EXPECT_EQ(List->ItemIndex(), 1);
    // Size is not the shown field, so changing it leaves the line alone.
    DataSet->FieldByName(QStringLiteral("Size"))->SetAsInteger(99);
    EXPECT_EQ(List->Items()[1], "Z9");
    DataSet->Cancel();
    EXPECT_EQ(List->Items()[1], "A5161");
}

TEST_F(DBDataListTest, DeletesFiltersAndClosingRefillTheList) {
    DataSet->MoveBy(1);
    DataSet->Delete();
    ExpectAgreement();
    DataSet->SetFilter(QStringLiteral("Size < 15"));
    DataSet->SetFiltered(true);
    // After the delete removes A5161, the filter keeps only sizes 14, 10 and 6. Closing empties
    // the list, and reopening refills it with the filter still on.
    EXPECT_EQ(List->Items(), (QStringList{"A5162", "A5163", "A5164"}));
    ExpectAgreement();
    DataSet->Close();
    EXPECT_EQ(List->Count(), 0);
    DataSet->Open();
    EXPECT_EQ(List->Count(), 3);
}

TEST_F(DBDataListTest, RemovingTheDataSourceClearsIt) {
    // Destroying the source clears the list's link to it as well as its items.
    Source.reset();
    EXPECT_EQ(List->DataSource(), nullptr);
    EXPECT_EQ(List->Count(), 0);
}

TEST_F(DBDataListTest, ItemsCannotBeDraggedOrMoved) {
    List->SetItemDragEnabled(true);
    EXPECT_FALSE(List->ItemDragEnabled());
    // MoveItem is ignored, so list and records still agree.
    List->MoveItem(1, 3);
    ExpectAgreement();

    // Switched on behind the data list's back, a drag still moves no line.
    static_cast<TCustomDragListBox*>(List)->SetItemDragEnabled(true);
    int moves = 0;
    List->OnItemMove = [&](QObject*, int, int) { ++moves; };
    ASSERT_TRUE(ShowActive(&Window));
    // A drag across two rows calls no OnItemMove and leaves the records in their order.
    MousePress(List->viewport(), Center(1));
    MouseMove(List->viewport(), Center(2));
    MouseMove(List->viewport(), Center(3));
    MouseRelease(List->viewport(), Center(3));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(Records(), (QStringList{"A5160", "A5161", "A5162", "A5163", "A5164"}));
    ExpectAgreement();
}

TEST_F(DBDataListTest, ItemsChangedBehindItsBackAreReplacedByTheRecords) {
    auto* base = static_cast<TCustomDragListBox*>(List);
    DataSet->Last();
    // The sorting, the added line and the renamed item are all undone once pending events have
    // run.
    base->SetSorted(true);
    base->AddItem(QStringLiteral("A0000"));
    base->item(0)->setText(QStringLiteral("Wrong"));
    QApplication::processEvents();
    EXPECT_FALSE(List->Sorted());
    ExpectAgreement();
}

TEST_F(DBDataListTest, RecordsChangedWhileControlsAreDisabledAreListedAfterTheNextClick) {
    ASSERT_TRUE(ShowActive(&Window));
    // While controls are disabled the list is not told of the insert or the delete. The click
    // refills it from the stored records, so its lines match them even before EnableControls.
    DataSet->DisableControls();
    DataSet->Insert();
    Code()->SetAsString(QStringLiteral("A0001"));
    DataSet->Post();
    DataSet->First();
    DataSet->Delete();
    Click(3);
    EXPECT_EQ(List->Items(), Records());
    EXPECT_EQ(List->ItemIndex(), DataSet->RecNo() - 1);
    DataSet->EnableControls();
    ExpectAgreement();
}

TEST_F(DBDataListTest, AFailedMoveIsShownAndTheListStaysOnTheRecord) {
    QStringList messages;
    // The hook takes the error box in place of a modal message and answers OK. It is removed
    // before the checks so a failing check cannot leave it set.
    SetMessageDialogHook([&](const TMessageDialogRequest& request) {
        messages.append(request.Msg);
        return static_cast<int>(mrOk);
    });
    ASSERT_TRUE(ShowActive(&Window));
    Code()->SetRequired(true);
    DataSet->Edit();
    Code()->Clear();
    // The move must first post the edit, which fails on the required blank Code, so the set stays
    // on record 1 and keeps editing.
    Click(2);
    SetMessageDialogHook(nullptr);
    EXPECT_EQ(messages, QStringList{"Field 'Code' must have a value."});
    EXPECT_EQ(DataSet->RecNo(), 1);
    EXPECT_EQ(List->ItemIndex(), 0);
    EXPECT_EQ(DataSet->State(), TDataSetState::dsEdit);
}

TEST_F(DBDataListTest, AReadOnlyListSelectsNothingButFollowsTheRecord) {
    List->SetReadOnly(true);
    DataSet->MoveBy(3);
    // Read-only, the list selects nothing, but its current row still follows the record: 0 + 3 =
    // 3.
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(List->CurrentIndex(), 3);
    EXPECT_EQ(List->Count(), 5);
}

} // namespace
