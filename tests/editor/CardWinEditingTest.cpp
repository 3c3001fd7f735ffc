// Editing a page with the mouse and the keys: making objects with an add tool,
// selecting, moving and resizing them, the rubber band, linking text frames, the
// pop-up menu, and the outlines a drag shows. Geometry is checked in hundredths of
// an inch, on a window at 100 % showing the front panel of a bifold: its corner
// lies at page-view point (49, 49), and 25 hundredths are 24 pixels.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "foundation/canvas/DTPWin.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Rects.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/foundation/canvas/CanvasTestSupport.h"

#include <QCoreApplication>
#include <QTest>

namespace brevanto {

namespace {

using L = TCardLayout;

constexpr uint32_t FrontPanel = 1u << 0;
// The outside of a bifold: the back panel (3) left of the front panel (0).
constexpr uint32_t OutsidePanels = 1u << 0 | 1u << 3;

// A page object that cannot be made inactive.
class TStubbornObject : public TTestCardObject {
public:
    void SetActive(bool active) override {
        if (!active)
            throw Exception(QStringLiteral("Cannot let go."));
    }
};

class CardEditingTest : public CardFormTest, protected TPageMouse {
protected:
    void TearDown() override {
        for (int tool = tmHeadline; tool <= tmField; ++tool)
            UnregisterObjectClass(tool);
        SetEventExceptionHandler({});
        CardFormTest::TearDown();
    }

    // A window at 100 % showing the panels of an unmodified card, with the mouse
    // over its page view.
    TCardForm& PageWindow(uint32_t panels = FrontPanel) {
        TCardForm& form = NewWindow(L::BifoldVertical);
        form.SetZoomIndex(5);
        form.SetShownPanels(panels);
        form.Card()->SetModified(false);
        FForm = &form;
        Enter(form);
        return form;
    }

    QWidget* Surface() const { return FForm->DTPWindow()->Canvas()->Surface(); }
    QWidget* Canvas() const { return FForm->DTPWindow()->Canvas(); }

    // The page-view point of a point of the front panel in hundredths.
    static TPoint At100(int32_t x, int32_t y) { return TPoint{49 + x * 96 / 100, 49 + y * 96 / 100}; }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyPress(Canvas(), key, modifiers);
        QTest::keyRelease(Canvas(), key, modifiers);
    }

    // The test kind is drawn with the rectangle tool.
    static void RegisterTestKind(int tool = tmRectangle) {
        RegisterObjectClass(tool, TObjectClass{QStringLiteral("Add &Test Objects"),
                                               [] { return std::make_unique<TTestCardObject>(); }});
    }

    TTestFrameObject& AddFrame(const TRect& bounds) {
        auto frame = std::make_unique<TTestFrameObject>();
        frame->SetBounds(bounds);
        TTestFrameObject& added = *frame;
        FForm->Card()->GetPage(0)->GetPanel(0)->AddObject(std::move(frame));
        return added;
    }

    const TCardPanel& Panel(int index) const { return *FForm->Card()->GetPage(0)->GetPanel(index); }

    std::vector<TCardObject*> Selected() const {
        std::vector<TCardObject*> objects;
        for (int i = 0; i < FForm->Selection().Count(); ++i)
            objects.push_back(FForm->Selection().GetItem(i));
        return objects;
    }

    TCardForm* FForm = nullptr;
};

// ---- Making objects ----

TEST_F(CardEditingTest, DraggingWithAnAddToolMakesAnObjectTowardsAnySide) {
    RegisterTestKind();
    struct Case {
        const char* Name;
        TPoint From;
        TPoint To;
    };
    for (const Case& c : {Case{"down right", At100(100, 100), At100(200, 150)},
                          Case{"up left", At100(200, 150), At100(100, 100)},
                          Case{"down left", At100(200, 100), At100(100, 150)}}) {
        SCOPED_TRACE(c.Name);
        TCardForm& form = PageWindow();
        Host.Tool = tmRectangle;
        Host.EditToolChoices = 0;
        Hover(c.From);
        Press(c.From);
        EXPECT_EQ(form.DragState(), TCardDragState::Creating);
        EXPECT_NE(Host.Dragged, nullptr);
        DragTo(c.To);
        Release(c.To);
        ASSERT_EQ(Panel(0).Count(), 1);
        auto* made = static_cast<TTestCardObject*>(Panel(0).GetItem(0));
        EXPECT_EQ(made->Bounds(), (TRect{100, 100, 200, 150}));
        EXPECT_EQ(Selected(), std::vector<TCardObject*>{made});
        EXPECT_EQ(form.DragState(), TCardDragState::None);
        EXPECT_EQ(Host.Dragged, nullptr);
        // Back to the pointer, and the new object's properties asked for.
        EXPECT_EQ(Host.Tool, tmEdit);
        EXPECT_EQ(Host.EditToolChoices, 1);
        EXPECT_EQ(made->Active, true);
        EXPECT_EQ(made->PropertiesEdits, 1);
        EXPECT_TRUE(form.Card()->Modified());
    }
}

TEST_F(CardEditingTest, AStickyToolStaysAndAToolWithoutAKindMakesNothing) {
    RegisterTestKind();
    TCardForm& form = PageWindow();
    Host.Tool = tmRectangle;
    Host.Sticky = true;
    Drag(At100(100, 100), At100(200, 150));
    Drag(At100(300, 100), At100(400, 150));
    EXPECT_EQ(Panel(0).Count(), 2);
    EXPECT_EQ(Host.Tool, tmRectangle);
    EXPECT_EQ(Host.EditToolChoices, 0);

    Host.Tool = tmEllipse;
    Drag(At100(100, 300), At100(200, 350));
    EXPECT_EQ(Panel(0).Count(), 2);
    EXPECT_EQ(form.DragState(), TCardDragState::None);
    EXPECT_EQ(Host.Tool, tmEllipse);
}

TEST_F(CardEditingTest, AWindowClosedDuringADragLeavesTheMainWindowNoObject) {
    RegisterTestKind();
    TCardForm& form = PageWindow();
    Host.Tool = tmRectangle;
    Hover(At100(100, 100));
    Press(At100(100, 100));
    ASSERT_NE(Host.Dragged, nullptr);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(Host.Dragged, nullptr);
}

TEST_F(CardEditingTest, TheLineToolKeepsTheEndsAndStraightensWithShiftAndCtrl) {
    RegisterObjectClass(tmLine, TObjectClass{QStringLiteral("Add &Lines"),
                                             [] { return std::make_unique<TTestLineObject>(); }});
    struct Case {
        const char* Name;
        TPoint From;
        TPoint To;
        Qt::KeyboardModifiers Keys;
        TRect Bounds;
    };
    for (const Case& c :
         {Case{"towards the upper left", At100(200, 200), At100(100, 100), {}, {200, 200, 100, 100}},
          Case{"Shift: vertical", At100(100, 100), At100(200, 250), Qt::ShiftModifier, {100, 100, 100, 250}},
          Case{"Ctrl: horizontal",
               At100(100, 100),
               At100(200, 250),
               Qt::ControlModifier,
               {100, 100, 200, 100}}}) {
        SCOPED_TRACE(c.Name);
        PageWindow();
        Host.Tool = tmLine;
        Drag(c.From, c.To, c.Keys);
        ASSERT_EQ(Panel(0).Count(), 1);
        EXPECT_EQ(Panel(0).GetItem(0)->Bounds(), c.Bounds);
    }
}

// ---- Selecting ----

TEST_F(CardEditingTest, AFirstPressSelectsOnlyAndASecondOneMoves) {
    TCardForm& form = PageWindow();
    TTestCardObject& obj = AddObject(form, 0, TRect{100, 100, 200, 200});
    const TPoint centre = At100(150, 150);
    Hover(centre);
    Press(centre);
    EXPECT_EQ(form.DragState(), TCardDragState::None);
    DragTo(At100(200, 175));
    Release(At100(200, 175));
    EXPECT_EQ(Selected(), std::vector<TCardObject*>{&obj});
    EXPECT_EQ(obj.Bounds(), (TRect{100, 100, 200, 200}));
    EXPECT_FALSE(form.Card()->Modified());

    // Over the selected object's body the open hand shows; pressed, it moves.
    Hover(centre);
    EXPECT_EQ(form.CanvasCursor(), crHand);
    Press(centre);
    EXPECT_EQ(form.DragState(), TCardDragState::Moving);
    DragTo(At100(200, 175));
    EXPECT_EQ(form.CanvasCursor(), 102);
    Release(At100(200, 175));
    EXPECT_EQ(obj.Bounds(), (TRect{150, 125, 250, 225}));
    EXPECT_EQ(form.DragState(), TCardDragState::None);
    EXPECT_EQ(form.CanvasCursor(), crDefault);
    EXPECT_TRUE(form.Card()->Modified());
}

// At 50 % the mouse's pixels are halves of the page view's.
TEST_F(CardEditingTest, AtHalfZoomAMoveIsMeasuredOnThePage) {
    TCardForm& form = PageWindow();
    form.SetZoomIndex(2);
    TTestCardObject& obj = AddObject(form, 0, TRect{100, 100, 200, 200});
    const auto onScreen = [](TPoint page) { return TPoint{page.X / 2, page.Y / 2}; };
    const TPoint centre = onScreen(At100(150, 150));
    Click(centre);
    EXPECT_EQ(Selected(), std::vector<TCardObject*>{&obj});
    Drag(centre, TPoint{centre.X + 24, centre.Y + 12});
    EXPECT_EQ(obj.Bounds(), (TRect{150, 125, 250, 225}));
}

TEST_F(CardEditingTest, AClickThatMovesNothingLeavesTheCardUnmodified) {
    TCardForm& form = PageWindow();
    TTestCardObject& obj = AddObject(form, 0, TRect{100, 100, 200, 200});
    Click(At100(150, 150));
    Click(At100(150, 150));
    EXPECT_EQ(obj.Bounds(), (TRect{100, 100, 200, 200}));
    EXPECT_FALSE(form.Card()->Modified());
    // A drag that comes back to where it began moves nothing either.
    Hover(At100(150, 150));
    Press(At100(150, 150));
    DragTo(At100(250, 150));
    DragTo(At100(150, 150));
    Release(At100(150, 150));
    EXPECT_EQ(obj.Bounds(), (TRect{100, 100, 200, 200}));
    EXPECT_FALSE(form.Card()->Modified());
}

TEST_F(CardEditingTest, ShiftClickAddsAndRemoves) {
    TCardForm& form = PageWindow();
    TTestCardObject& a = AddObject(form, 0, TRect{100, 100, 200, 200});
    TTestCardObject& b = AddObject(form, 0, TRect{300, 100, 400, 200});
    Click(At100(150, 150));
    Click(At100(350, 150), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<TCardObject*>{&a, &b}));
    Click(At100(150, 150), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::vector<TCardObject*>{&b});
    EXPECT_EQ(b.Selected(), ssOnly);
    // A click beside every object clears the selection.
    Click(At100(250, 400));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(CardEditingTest, ARubberBandDrawnRightToLeftSelectsWhatItMeets) {
    TCardForm& form = PageWindow();
    TTestCardObject& a = AddObject(form, 0, TRect{100, 100, 200, 200});
    TTestCardObject& b = AddObject(form, 0, TRect{300, 100, 400, 200});
    AddObject(form, 0, TRect{100, 400, 200, 500});
    auto line = std::make_unique<TTestLineObject>();
    line->SetBounds(TRect{450, 300, 350, 200});
    TCardObject* slanted = line.get();
    form.Card()->GetPage(0)->GetPanel(0)->AddObject(std::move(line));
    // A line whose rectangle the band meets but not the line itself.
    auto missed = std::make_unique<TTestLineObject>();
    missed->SetBounds(TRect{100, 700, 400, 600});
    form.Card()->GetPage(0)->GetPanel(0)->AddObject(std::move(missed));
    const TPoint from = At100(475, 300);
    const TPoint to = At100(150, 150);
    Hover(from);
    Press(from);
    DragTo(to);
    EXPECT_EQ(form.DragState(), TCardDragState::RubberBand);
    EXPECT_EQ(form.DragRect(), (TRect{to.X, to.Y, from.X, from.Y}));
    Release(to);
    EXPECT_EQ(Selected(), (std::vector<TCardObject*>{&a, &b, slanted}));

    // Within the missed line's rectangle, beside the line.
    Hover(At100(350, 650));
    Press(At100(350, 650));
    DragTo(At100(390, 699));
    Release(At100(390, 699));
    EXPECT_TRUE(Selected().empty());
}

// ---- Resizing ----

TEST_F(CardEditingTest, ResizingPastTheOppositeEdgeFlipsTheRectangleAndTheCursor) {
    TCardForm& form = PageWindow();
    TTestCardObject& obj = AddObject(form, 0, TRect{100, 100, 200, 200});
    Click(At100(150, 150));
    const TPoint corner = At100(200, 200);
    Hover(corner);
    EXPECT_EQ(form.CanvasCursor(), crSizeNWSE);
    Press(corner);
    EXPECT_EQ(form.DragState(), TCardDragState::Resizing);
    EXPECT_EQ(Host.Dragged, &obj);
    DragTo(At100(50, 250));
    EXPECT_EQ(form.CanvasCursor(), crSizeNESW);
    EXPECT_EQ(form.DTPWindow()->GetCanvasCursor().shape(), Qt::SizeBDiagCursor);
    Release(At100(50, 250));
    EXPECT_EQ(obj.Bounds(), (TRect{50, 100, 100, 250}));
    EXPECT_EQ(obj.TextRefreshes, 1);
    EXPECT_EQ(Selected(), std::vector<TCardObject*>{&obj});
    EXPECT_EQ(Host.Dragged, nullptr);
    EXPECT_EQ(form.CanvasCursor(), crDefault);
    EXPECT_TRUE(form.Card()->Modified());
}

TEST_F(CardEditingTest, ALineResizedByItsFirstEndGetsItsEndsSwapped) {
    TCardForm& form = PageWindow();
    auto owned = std::make_unique<TTestLineObject>();
    owned->SetBounds(TRect{100, 100, 200, 200});
    TTestLineObject& line = *owned;
    form.Card()->GetPage(0)->GetPanel(0)->AddObject(std::move(owned));
    Click(At100(150, 150));
    Hover(At100(100, 100));
    EXPECT_EQ(form.CanvasCursor(), crSizeAll);
    Press(At100(100, 100));
    EXPECT_EQ(line.Swaps, 1);
    DragTo(At100(75, 50));
    Release(At100(75, 50));
    EXPECT_EQ(line.Bounds(), (TRect{200, 200, 75, 50}));
}

// ---- Moving ----

TEST_F(CardEditingTest, ArrowKeysMoveTheSelectionAndShiftAQuarterInch) {
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Keys;
        TPoint Step;
    };
    for (const Case& c :
         {Case{Qt::Key_Left, {}, {-1, 0}}, Case{Qt::Key_Up, {}, {0, -1}}, Case{Qt::Key_Right, {}, {1, 0}},
          Case{Qt::Key_Down, {}, {0, 1}}, Case{Qt::Key_Home, {}, {-1, -1}}, Case{Qt::Key_End, {}, {-1, 1}},
          Case{Qt::Key_PageUp, {}, {1, -1}}, Case{Qt::Key_PageDown, {}, {1, 1}},
          Case{Qt::Key_Right, Qt::ShiftModifier, {25, 0}}, Case{Qt::Key_Up, Qt::ShiftModifier, {0, -25}},
          Case{Qt::Key_A, {}, {0, 0}}}) {
        SCOPED_TRACE(int(c.Key));
        TCardForm& form = PageWindow();
        TTestCardObject& obj = AddObject(form, 0, TRect{100, 100, 200, 200});
        Click(At100(150, 150));
        QTest::keyPress(Canvas(), c.Key, c.Keys);
        const bool moves = c.Step.X != 0 || c.Step.Y != 0;
        EXPECT_EQ(form.DragState(), moves ? TCardDragState::Moving : TCardDragState::None);
        QTest::keyRelease(Canvas(), c.Key, c.Keys);
        EXPECT_EQ(obj.Bounds(), OffsetRect(TRect{100, 100, 200, 200}, c.Step));
        EXPECT_EQ(form.DragState(), TCardDragState::None);
        EXPECT_EQ(form.Card()->Modified(), moves);
    }
}

TEST_F(CardEditingTest, AHeldKeyMovesOnUntilItIsReleased) {
    TCardForm& form = PageWindow();
    TTestCardObject& obj = AddObject(form, 0, TRect{100, 100, 200, 200});
    Click(At100(150, 150));
    for (int i = 0; i < 3; ++i)
        QTest::keyPress(Canvas(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(form.PageViewFrozen());
    // The mouse moving meanwhile takes nothing along.
    Hover(At100(400, 400));
    EXPECT_EQ(obj.Bounds(), (TRect{175, 100, 275, 200}));
    QTest::keyRelease(Canvas(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(obj.Bounds(), (TRect{175, 100, 275, 200}));
    EXPECT_FALSE(form.PageViewFrozen());
}

TEST_F(CardEditingTest, ALockedObjectMovesWithTheKeysButNotWithTheMouse) {
    TCardForm& form = PageWindow();
    TTestCardObject& locked = AddObject(form, 0, TRect{100, 100, 200, 200});
    TTestCardObject& free = AddObject(form, 0, TRect{300, 100, 400, 200});
    locked.SetLocked(true);
    locked.Fill = clRed;
    Click(At100(150, 150));
    Click(At100(350, 150), Qt::ShiftModifier);
    Drag(At100(350, 150), At100(350, 250));
    EXPECT_EQ(locked.Bounds(), (TRect{100, 100, 200, 200}));
    EXPECT_EQ(free.Bounds(), (TRect{300, 200, 400, 300}));

    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(locked.Bounds(), (TRect{125, 100, 225, 200}));
    EXPECT_EQ(free.Bounds(), (TRect{325, 200, 425, 300}));
    // The locked object is painted at its new place, and its old place cleared.
    const QImage image = RenderPageView(form, QStringLiteral("edit_locked_moved_by_keys"));
    EXPECT_EQ(PixelAt(image, At100(110, 150).X, At100(110, 150).Y), White);
    EXPECT_EQ(PixelAt(image, At100(215, 150).X, At100(215, 150).Y), Red);
}

TEST_F(CardEditingTest, AMoveAcrossTheFoldChangesThePanelNotThePlaceOnThePage) {
    TCardForm& form = PageWindow(OutsidePanels);
    // The back panel lies left, from page-view x 49; the front panel from 578.
    TTestCardObject& obj = AddObject(form, 3, TRect{450, 100, 525, 175});
    const TPoint inside = form.PanelToPagePoint(TPoint{468, 132}, 3);
    Click(inside);
    Drag(inside, TPoint{inside.X + 96, inside.Y});
    EXPECT_EQ(obj.GetPanelIndex(), 0);
    EXPECT_EQ(Panel(3).Count(), 0);
    EXPECT_EQ(obj.Bounds(), (TRect{0, 100, 75, 175}));
    EXPECT_EQ(form.PanelToPageHundredths(obj.Bounds(), 0), (TRect{550, 100, 625, 175}));
    EXPECT_TRUE(form.Card()->Modified());
}

// ---- Linking text frames ----

TEST_F(CardEditingTest, TheLinkToolLinksRefusesCirclesAndUnlinks) {
    TCardForm& form = PageWindow();
    TTestFrameObject& a = AddFrame(TRect{100, 100, 200, 200});
    TTestFrameObject& b = AddFrame(TRect{300, 100, 400, 200});
    AddObject(form, 0, TRect{100, 300, 200, 400});
    // Anything but a frame is passed over.
    Host.Tool = tmLinkSource;
    Click(At100(150, 350));
    EXPECT_EQ(Host.Tool, tmLinkSource);
    Click(At100(150, 150));
    EXPECT_EQ(Host.Source, &a);
    EXPECT_EQ(Host.Tool, tmLinkTarget);
    Click(At100(350, 150));
    EXPECT_EQ(a.Next, &b);
    EXPECT_EQ(b.Prev, &a);
    EXPECT_EQ(Host.Tool, tmEdit);
    EXPECT_TRUE(form.Card()->Modified());

    Host.Tool = tmLinkSource;
    Click(At100(350, 150));
    Click(At100(150, 150));
    EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SCircularTextLink)});
    EXPECT_EQ(a.Next, &b);
    EXPECT_EQ(a.Prev, nullptr);
    EXPECT_EQ(b.Next, nullptr);
    EXPECT_EQ(Host.Tool, tmEdit);

    // Picking the source twice unlinks what follows it.
    Host.Tool = tmLinkSource;
    Click(At100(150, 150));
    Click(At100(150, 150));
    EXPECT_EQ(a.Next, nullptr);
    EXPECT_EQ(b.Prev, nullptr);
    EXPECT_EQ(Host.Tool, tmEdit);
}

TEST_F(CardEditingTest, RelinkingLeavesNoHalfLink) {
    PageWindow();
    TTestFrameObject& a = AddFrame(TRect{100, 100, 200, 200});
    TTestFrameObject& b = AddFrame(TRect{300, 100, 400, 200});
    TTestFrameObject& c = AddFrame(TRect{100, 300, 200, 400});
    const auto link = [this](TPoint source, TPoint target) {
        Host.Tool = tmLinkSource;
        Click(source);
        Click(target);
    };
    link(At100(150, 150), At100(350, 150));
    // c takes b from a: a no longer flows on.
    link(At100(150, 350), At100(350, 150));
    EXPECT_EQ(a.Next, nullptr);
    EXPECT_EQ(c.Next, &b);
    EXPECT_EQ(b.Prev, &c);
    // c flows into a instead: b no longer comes from c.
    link(At100(150, 350), At100(150, 150));
    EXPECT_EQ(b.Prev, nullptr);
    EXPECT_EQ(c.Next, &a);
    EXPECT_EQ(a.Prev, &c);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CardEditingTest, ADamagedCircularChainDoesNotHang) {
    PageWindow();
    TTestFrameObject& a = AddFrame(TRect{100, 100, 200, 200});
    TTestFrameObject& b = AddFrame(TRect{300, 100, 400, 200});
    TTestFrameObject& c = AddFrame(TRect{100, 300, 200, 400});
    a.Next = &b;
    a.Prev = &b;
    b.Next = &a;
    b.Prev = &a;
    // b stands before a in the circle.
    Host.Tool = tmLinkSource;
    Click(At100(150, 150));
    Click(At100(350, 150));
    EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SCircularTextLink)});
    // c does not: a flows into c, and b lets go of a.
    Host.Tool = tmLinkSource;
    Click(At100(150, 150));
    Click(At100(150, 350));
    EXPECT_EQ(a.Next, &c);
    EXPECT_EQ(c.Prev, &a);
    EXPECT_EQ(b.Prev, nullptr);
}

// ---- The right button ----

TEST_F(CardEditingTest, RightClickSelectsOnlyTheObjectAndPopsUpTheMenu) {
    TCardForm& form = PageWindow();
    TTestCardObject& a = AddObject(form, 0, TRect{100, 100, 200, 200});
    AddObject(form, 0, TRect{300, 100, 400, 200});
    Click(At100(150, 150));
    Click(At100(350, 150), Qt::ShiftModifier);
    const TPoint p = At100(150, 150);
    RightClick(p);
    EXPECT_EQ(Selected(), std::vector<TCardObject*>{&a});
    ASSERT_EQ(Host.Popups.size(), 1u);
    EXPECT_EQ(Host.Popups[0], Surface()->mapToGlobal(QPoint(p.X, p.Y)));
    EXPECT_EQ(Host.EditToolChoices, 1);
    // Beside the objects: no menu.
    RightClick(At100(250, 400));
    EXPECT_EQ(Host.Popups.size(), 1u);
}

TEST_F(CardEditingTest, RightClickDoesNothingWithAnAddToolAndEndsLinking) {
    TCardForm& form = PageWindow();
    AddObject(form, 0, TRect{100, 100, 200, 200});
    Host.Tool = tmRectangle;
    RightClick(At100(150, 150));
    EXPECT_EQ(Host.Tool, tmRectangle);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(Host.Popups.empty());

    // In a link tool it only returns to the pointer.
    TTestCardObject& b = AddObject(form, 0, TRect{300, 100, 400, 200});
    form.Select(&b);
    Host.Tool = tmLinkTarget;
    RightClick(At100(150, 150));
    EXPECT_EQ(Host.Tool, tmEdit);
    EXPECT_EQ(Selected(), std::vector<TCardObject*>{&b});
    EXPECT_TRUE(Host.Popups.empty());
}

// ---- Drag feedback ----

TEST_F(CardEditingTest, TheRubberBandShowsWhileDraggedAndGoesAfter) {
    TCardForm& form = PageWindow();
    const TPoint from{400, 500};
    const TPoint to{250, 300};
    Hover(from);
    Press(from);
    DragTo(to);
    const QImage during = RenderPageView(form, QStringLiteral("edit_rubber_band"));
    // A dotted line, black where it inverts the white page.
    EXPECT_GT(CountOnRow(during, Black, 300, 250, 399), 40);
    EXPECT_GT(CountOnRow(during, Black, 499, 250, 399), 40);
    Release(to);
    const QImage after = RenderPageView(form, QStringLiteral("edit_rubber_band_after"));
    EXPECT_EQ(CountOnRow(after, Black, 300, 250, 399), 0);
    EXPECT_EQ(CountOnRow(after, Black, 499, 250, 399), 0);
}

TEST_F(CardEditingTest, DuringAMoveTheOutlineMovesAndTheObjectStaysUntilTheRelease) {
    TCardForm& form = PageWindow();
    TTestCardObject& obj = AddObject(form, 0, TRect{100, 100, 200, 200});
    obj.Fill = clRed;
    const TPoint centre = At100(150, 150);
    Click(centre);
    Hover(centre);
    Press(centre);
    DragTo(TPoint{centre.X + 144, centre.Y});
    const QImage during = RenderPageView(form, QStringLiteral("edit_move_outline"));
    EXPECT_EQ(PixelAt(during, centre.X, centre.Y), Red);
    EXPECT_EQ(PixelAt(during, centre.X + 144, centre.Y), White);
    // The outline's left edge over the white page, between the handles' places.
    const int left = At100(100, 100).X + 144;
    const int top = At100(100, 100).Y;
    EXPECT_GT(CountOnColumn(during, Black, left, top + 10, top + 35), 8);
    Release(TPoint{centre.X + 144, centre.Y});
    const QImage after = RenderPageView(form, QStringLiteral("edit_move_after"));
    EXPECT_EQ(PixelAt(after, centre.X, centre.Y), White);
    EXPECT_EQ(PixelAt(after, centre.X + 144, centre.Y), Red);
    EXPECT_EQ(CountOnColumn(after, Black, left, top + 10, top + 35), 0);
}

TEST_F(CardEditingTest, APressThatFailsEndsItsDrag) {
    std::vector<std::string> failures;
    SetEventExceptionHandler([&](QObject*, const std::exception& e) { failures.emplace_back(e.what()); });
    TCardForm& form = PageWindow();
    auto owned = std::make_unique<TStubbornObject>();
    owned->SetBounds(TRect{100, 100, 200, 200});
    TStubbornObject& obj = *owned;
    form.Card()->GetPage(0)->GetPanel(0)->AddObject(std::move(owned));
    Click(At100(150, 150));
    Hover(At100(200, 200));
    Press(At100(200, 200));
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(form.DragState(), TCardDragState::None);
    EXPECT_FALSE(form.PageViewFrozen());
    EXPECT_EQ(Host.Dragged, nullptr);
    EXPECT_EQ(obj.Bounds(), (TRect{100, 100, 200, 200}));
}

} // namespace

} // namespace brevanto
