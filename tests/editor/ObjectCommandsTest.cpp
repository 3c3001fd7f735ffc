// The object commands on a document window's selection: stacking, centring,
// locking, selecting, deleting (leaving nothing that names a freed object) and
// the object clipboard. Geometry in hundredths; 25 hundredths are 24 pixels, and
// a panel's corner lies at page-view point (49, 49).
#include "editor/document/ObjectCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "editor/document/ObjectClipboard.h"
#include "editor/document/ToolMode.h"
#include "tests/editor/CardFormTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace brevanto {

namespace {

using L = TCardLayout;

class ObjectCommandsTest : public CardFormTest {
protected:
    TCardForm& Window(L layout = L::BifoldVertical) {
        TCardForm& form = NewWindow(layout);
        form.Card()->SetModified(false);
        return form;
    }

    template <typename TKind = TTestCardObject>
    TKind& Put(TCardForm& form, int panel, const TRect& bounds) {
        auto obj = std::make_unique<TKind>();
        obj->SetBounds(bounds);
        TKind& added = *obj;
        form.CurrentCardPage()->GetPanel(panel)->AddObject(std::move(obj));
        return added;
    }

    static std::vector<TCardObject*> Order(const TCardPanel& panel) {
        std::vector<TCardObject*> objects;
        for (int32_t i = 0; i < panel.Count(); ++i)
            objects.push_back(panel.GetItem(i));
        return objects;
    }

    // Three frames chained first -> middle -> last.
    std::vector<TTestFrameObject*> Chain(TCardForm& form) {
        std::vector<TTestFrameObject*> frames;
        for (int i = 0; i < 3; ++i)
            frames.push_back(&Put<TTestFrameObject>(form, 0, TRect{0, 100 * i, 100, 100 * i + 50}));
        for (int i = 0; i < 2; ++i) {
            frames[i]->Next = frames[i + 1];
            frames[i + 1]->Prev = frames[i];
        }
        return frames;
    }
};

TEST_F(ObjectCommandsTest, StackingMovesTheFirstSelectedObjectWithinItsPanel) {
    TCardForm& form = Window();
    TCardPanel& panel = *form.CurrentCardPage()->GetPanel(0);
    TCardObject* a = &Put(form, 0, TRect{0, 0, 100, 100});
    TCardObject* b = &Put(form, 0, TRect{0, 0, 100, 100});
    TCardObject* c = &Put(form, 0, TRect{0, 0, 100, 100});
    form.Select(a);
    UpOneLevel(form);
    EXPECT_EQ(Order(panel), (std::vector<TCardObject*>{b, a, c}));
    EXPECT_TRUE(form.Card()->Modified());
    BringToFront(form);
    EXPECT_EQ(Order(panel), (std::vector<TCardObject*>{b, c, a}));
    DownOneLevel(form);
    EXPECT_EQ(Order(panel), (std::vector<TCardObject*>{b, a, c}));
    SendToBack(form);
    EXPECT_EQ(Order(panel), (std::vector<TCardObject*>{a, b, c}));
    // At the bottom already: nothing moves.
    DownOneLevel(form);
    EXPECT_EQ(Order(panel), (std::vector<TCardObject*>{a, b, c}));
}

// Each selected object is centred in its own panel, truncating half pixels.
TEST_F(ObjectCommandsTest, CentringPutsEachObjectInTheMiddleOfItsPanel) {
    TCardForm& form = Window();
    form.SetShownPanels(1u << 0 | 1u << 3);
    TCardObject& front = Put(form, 0, TRect{0, 25, 100, 125});
    TCardObject& back = Put(form, 3, TRect{50, 50, 100, 150});
    form.Select(&front);
    form.Select(&back);
    const TPoint frontSize = form.CurrentCardPage()->GetPanel(0)->GetScreenSize();
    const TPoint backSize = form.CurrentCardPage()->GetPanel(3)->GetScreenSize();
    CenterSelection(form, true);
    EXPECT_EQ(front.Bounds().Left, ScreenToHundredthsX((frontSize.X - 96) / 2));
    EXPECT_EQ(front.Bounds().Top, 25);
    EXPECT_EQ(back.Bounds().Left, ScreenToHundredthsX((backSize.X - 48) / 2));
    CenterSelection(form, false);
    EXPECT_EQ(front.Bounds().Top, ScreenToHundredthsY((frontSize.Y - 96) / 2));
    EXPECT_EQ(front.GetScreenRect().Width(), 96);
    EXPECT_TRUE(form.Card()->Modified());
}

TEST_F(ObjectCommandsTest, LockingAndSelecting) {
    TCardForm& form = Window();
    form.SetShownPanels(1u << 0 | 1u << 3);
    TCardObject& first = Put(form, 0, TRect{0, 0, 100, 100});
    TCardObject& second = Put(form, 3, TRect{0, 0, 100, 100});
    Put(form, 1, TRect{0, 0, 100, 100});
    SelectAll(form);
    ASSERT_EQ(form.Selection().Count(), 2) << "the objects of the shown panels only";
    form.ClearSelection();
    form.Select(&first);
    EXPECT_TRUE(ToggleLocked(form));
    EXPECT_TRUE(first.Locked());
    EXPECT_FALSE(ToggleLocked(form));
    SelectNextObject(form, true);
    ASSERT_EQ(form.Selection().Count(), 1);
    EXPECT_EQ(form.Selection().GetItem(0), &second);
    SelectNextObject(form, false);
    EXPECT_EQ(form.Selection().GetItem(0), &first);
}

// Deleting frames of a chain closes the chain around them; the pending link
// source and the selection let go of what was deleted.
TEST_F(ObjectCommandsTest, DeletingLeavesNothingThatNamesAFreedObject) {
    TCardForm& form = Window();
    std::vector<TTestFrameObject*> frames = Chain(form);
    TCardObject& plain = Put(form, 0, TRect{200, 0, 300, 100});
    Host.Source = frames[1];
    Host.Tool = tmLinkTarget;
    form.Select(frames[1]);
    form.Select(&plain);
    DeleteSelection(form, Host);
    EXPECT_EQ(form.Selection().Count(), 0);
    EXPECT_EQ(form.CurrentCardPage()->GetPanel(0)->Count(), 2);
    EXPECT_EQ(frames[0]->Next, frames[2]);
    EXPECT_EQ(frames[2]->Prev, frames[0]);
    EXPECT_EQ(Host.Source, nullptr);
    EXPECT_EQ(Host.Tool, tmEdit);
    EXPECT_TRUE(form.Card()->Modified());

    // The ends of a chain: the neighbour's link is cleared.
    form.Select(frames[2]);
    DeleteSelection(form, Host);
    EXPECT_EQ(frames[0]->Next, nullptr);
    form.Select(frames[0]);
    DeleteSelection(form, Host);
    EXPECT_EQ(form.CurrentCardPage()->GetPanel(0)->Count(), 0);
}

// Two objects at page-view points (121, 73) and (193, 49) are kept at (0, 24)
// and (72, 0): their group's corner at (0, 0).
TEST_F(ObjectCommandsTest, CopyKeepsTheGroupWithItsCornerAtTheOrigin) {
    TCardForm& form = Window();
    TCardObject& a = Put(form, 0, TRect{75, 25, 125, 75});
    TCardObject& b = Put(form, 0, TRect{150, 0, 200, 50});
    form.Select(&a);
    form.Select(&b);
    const bool singleX = form.SinglePanelX();
    const bool singleY = form.SinglePanelY();
    TObjectClipboard clipboard;
    clipboard.Copy(form);
    ASSERT_EQ(clipboard.Count(), 2);
    EXPECT_EQ(clipboard.Objects().GetItem(0)->GetScreenRect(), (TRect{0, 24, 48, 72}));
    EXPECT_EQ(clipboard.Objects().GetItem(1)->GetScreenRect(), (TRect{72, 0, 120, 48}));
    EXPECT_EQ(form.SinglePanelX(), singleX);
    EXPECT_EQ(form.SinglePanelY(), singleY);
    EXPECT_EQ(form.Selection().Count(), 2);
    EXPECT_FALSE(form.Card()->Modified());

    // A copy of a frame is a chain of its own.
    std::vector<TTestFrameObject*> frames = Chain(form);
    form.SelectSingle(frames[1]);
    clipboard.Copy(form);
    ASSERT_EQ(clipboard.Count(), 1);
    auto* copy = dynamic_cast<TTestFrameObject*>(clipboard.Objects().GetItem(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Prev, nullptr);
    EXPECT_EQ(copy->Next, nullptr);
}

// Pasting into another document puts the group on the panel under it, as the
// new selection, as often as it is pasted; the copies are the clipboard's own.
TEST_F(ObjectCommandsTest, PasteAddsCopiesToTheCurrentPageOfAnyWindow) {
    TCardForm& source = Window();
    TCardObject& a = Put(source, 0, TRect{75, 25, 125, 75});
    TCardObject& b = Put(source, 0, TRect{150, 0, 200, 50});
    source.Select(&a);
    source.Select(&b);
    TObjectClipboard clipboard;
    clipboard.Copy(source);
    DeleteSelection(source, Host);

    TCardForm& target = Window(L::TrifoldVertical);
    clipboard.Paste(target);
    const TCardPanel& panel = *target.CurrentCardPage()->GetPanel(0);
    ASSERT_EQ(panel.Count(), 2);
    EXPECT_EQ(panel.GetItem(0)->Bounds(), (TRect{0, 25, 50, 75}));
    EXPECT_EQ(panel.GetItem(1)->Bounds(), (TRect{75, 0, 125, 50}));
    EXPECT_EQ(target.Selection().Count(), 2);
    EXPECT_EQ(target.Selection().GetItem(0), panel.GetItem(0));
    EXPECT_TRUE(target.Card()->Modified());
    EXPECT_EQ(static_cast<TTestCardObject*>(panel.GetItem(0))->Zoom, 50);
    clipboard.Paste(target);
    EXPECT_EQ(panel.Count(), 4);
    EXPECT_EQ(target.Selection().Count(), 2);
    EXPECT_EQ(clipboard.Count(), 2);
}

} // namespace

} // namespace brevanto
