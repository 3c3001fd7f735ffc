// The page commands on a document window's card: new pages before and after the
// current one, deleting the current page with its objects, stepping through.
#include "editor/document/PageCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "tests/editor/CardFormTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace brevanto {

namespace {

class PageCommandsTest : public CardFormTest {
protected:
    // A bifold of count pages, an object on the front panel of each.
    TCardForm& Pages(int count) {
        TCardForm& form = NewWindow(TCardLayout::BifoldVertical);
        TCard& card = *form.Card();
        for (int i = 1; i < count; ++i) {
            auto page = std::make_unique<TCardPage>(card.Layout());
            card.LayoutPage(*page);
            card.Add(std::move(page));
        }
        for (int i = 0; i < count; ++i) {
            auto obj = std::make_unique<TTestFrameObject>();
            obj->SetBounds(TRect{0, 0, 100, 100 + i});
            card.GetPage(i)->GetPanel(0)->AddObject(std::move(obj));
        }
        card.SetModified(false);
        return form;
    }

    static int Tag(const TCard& card, int page) {
        const TCardPanel* panel = card.GetPage(page)->GetPanel(0);
        return panel->Count() == 0 ? -1 : panel->GetItem(0)->Bounds().Bottom - 100;
    }
};

TEST_F(PageCommandsTest, InsertAndAppendMakeTheNewPageCurrent) {
    TCardForm& form = Pages(2);
    TCard& card = *form.Card();
    form.SetCurrentPage(1);
    InsertNewPage(form, false);
    ASSERT_EQ(card.Count(), 3);
    EXPECT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(Tag(card, 1), -1);
    EXPECT_EQ(Tag(card, 2), 1);
    EXPECT_EQ(card.GetPage(1)->Count(), card.GetPage(0)->Count());
    EXPECT_EQ(card.GetPage(1)->GetPanel(0)->Size(), card.GetPage(0)->GetPanel(0)->Size());
    EXPECT_TRUE(card.Modified());
    form.SetCurrentPage(2);
    InsertNewPage(form, true);
    ASSERT_EQ(card.Count(), 4);
    EXPECT_EQ(form.CurrentPage(), 3);
    EXPECT_EQ(Tag(card, 3), -1);
    EXPECT_TRUE(card.GetPage(3)->GetPanel(0)->Shown);
}

// The current page goes with its objects; a frame chain running into it from
// another page is closed.
TEST_F(PageCommandsTest, DeletingAPageFreesItsObjectsAndShowsTheNextPage) {
    TCardForm& form = Pages(3);
    TCard& card = *form.Card();
    auto* first = static_cast<TTestFrameObject*>(card.GetPage(0)->GetPanel(0)->GetItem(0));
    auto* second = static_cast<TTestFrameObject*>(card.GetPage(1)->GetPanel(0)->GetItem(0));
    auto* third = static_cast<TTestFrameObject*>(card.GetPage(2)->GetPanel(0)->GetItem(0));
    first->Next = second;
    second->Prev = first;
    second->Next = third;
    third->Prev = second;
    form.SetCurrentPage(1);
    form.Select(second);
    DeleteCurrentPage(form, Host);
    ASSERT_EQ(card.Count(), 2);
    EXPECT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(Tag(card, 1), 2);
    EXPECT_EQ(first->Next, third);
    EXPECT_EQ(third->Prev, first);
    EXPECT_EQ(form.Selection().Count(), 0);
    EXPECT_TRUE(card.Modified());
    // The last page: the new last page shows.
    DeleteCurrentPage(form, Host);
    EXPECT_EQ(card.Count(), 1);
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_EQ(first->Next, nullptr);
    // The only page stays, emptied.
    DeleteCurrentPage(form, Host);
    ASSERT_EQ(card.Count(), 1);
    EXPECT_EQ(Tag(card, 0), -1);
    EXPECT_TRUE(card.GetPage(0)->GetPanel(0)->Shown);
}

TEST_F(PageCommandsTest, SteppingStaysWithinTheCard) {
    TCardForm& form = Pages(2);
    StepPage(form, -1);
    EXPECT_EQ(form.CurrentPage(), 0);
    StepPage(form, 1);
    EXPECT_EQ(form.CurrentPage(), 1);
    StepPage(form, 1);
    EXPECT_EQ(form.CurrentPage(), 1);
    EXPECT_FALSE(form.Card()->Modified());
}

} // namespace

} // namespace brevanto
