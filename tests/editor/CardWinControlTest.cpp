#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "foundation/canvas/DTPWin.h"
#include "platform/gdi/MulDiv.h"
#include "tests/carddoc/objects/ControlTestSupport.h"
#include "tests/editor/CardFormTestSupport.h"

#include <QCoreApplication>
#include <QEvent>

namespace brevanto {

namespace {

using L = TCardLayout;

// Hosted-control objects on document windows.
class CardWinControlTest : public CardFormTest {
protected:
    TTestControlObject& AddControlObject(TCard& card, int panel, const TRect& bounds) {
        auto obj = std::make_unique<TTestControlObject>(Log, bounds);
        TTestControlObject& added = *obj;
        card.GetPage(0)->GetPanel(panel)->AddObject(std::move(obj));
        return added;
    }

    // Where the control of obj, on the window's current page, belongs: over the
    // object's page-view rectangle as the canvas maps it.
    static QRect PlaceOf(TCardForm& form, const TCardObject& obj) {
        const TRect page = form.PanelToPageRect(obj.GetScreenRect(), obj.GetPanelIndex());
        const TRect d = form.DTPWindow()->Canvas()->LogicalToDevice(page);
        return QRect(d.Left, d.Top, d.Width(), d.Height());
    }

    // The windows go in TearDown, before the log.
    TControlLog Log;
};

TEST_F(CardWinControlTest, TheControlLiesOverTheObjectAtEveryZoomAndScrollPosition) {
    TCardForm& form = NewWindow(L::BifoldVertical, 0, 600, 400);
    form.SetShownPanels((1u << 1) | (1u << 2));
    TTestControlObject& obj = AddControlObject(*form.Card(), 2, TRect{150, 200, 400, 500});
    TZoomableCanvas* canvas = form.DTPWindow()->Canvas();
    QWidget* control = obj.GetControl();
    EXPECT_EQ(control->parentWidget(), canvas->Surface());
    const struct {
        uint16_t Zoom;
        int32_t Horz;
        int32_t Vert;
    } cases[] = {{50, 0, 0}, {50, 40, 30}, {100, 0, 0}, {100, 250, 120}, {400, 0, 0}, {400, 1500, 900}};
    for (const auto& c : cases) {
        // As the window's zoom command does.
        form.DTPWindow()->SetZoomFactor(c.Zoom);
        form.Card()->SetZoom(c.Zoom);
        canvas->SetHorzPosition(c.Horz);
        canvas->SetVertPosition(c.Vert);
        ASSERT_EQ(canvas->HorzPosition(), c.Horz) << c.Zoom;
        ASSERT_EQ(canvas->VertPosition(), c.Vert) << c.Zoom;
        EXPECT_EQ(control->geometry(), PlaceOf(form, obj)) << c.Zoom << " " << c.Horz;
        // The panel's place in the page view, scaled, less the scroll position.
        const TRect page = form.PanelToPageRect(obj.GetScreenRect(), 2);
        EXPECT_EQ(control->geometry().topLeft(),
                  QPoint(MulDiv(page.Left, c.Zoom, 100) - c.Horz, MulDiv(page.Top, c.Zoom, 100) - c.Vert));
    }
    EXPECT_EQ(Log.Made, 1);
}

TEST_F(CardWinControlTest, OnlyTheSoleSelectionShowsItsControlAndPaintsItself) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    TTestControlObject& a = AddControlObject(*form.Card(), 0, TRect{100, 100, 300, 200});
    TTestControlObject& b = AddControlObject(*form.Card(), 0, TRect{100, 300, 300, 400});
    TTestControlObject& label = AddControlObject(*form.Card(), 0, TRect{100, 500, 300, 600});
    label.Graphic = true;

    form.SelectSingle(&a);
    ASSERT_NE(a.Control(), nullptr);
    EXPECT_TRUE(a.Control()->isVisible());
    EXPECT_EQ(a.Control()->geometry(), PlaceOf(form, a));
    const int drawn = a.DrawCount;
    RenderPageView(form, QStringLiteral("control-shown"));
    EXPECT_EQ(a.DrawCount, drawn);
    EXPECT_GT(b.DrawCount, 0);

    form.Select(&b);
    EXPECT_FALSE(a.IsControlVisible());
    EXPECT_FALSE(b.IsControlVisible());
    form.Deselect(&b);
    EXPECT_TRUE(a.Control()->isVisible());

    form.SelectSingle(&label);
    EXPECT_FALSE(a.IsControlVisible());
    EXPECT_FALSE(label.IsControlVisible());
    EXPECT_TRUE(label.IsPaintedByCard());
    const int labelDrawn = label.DrawCount;
    RenderPageView(form, QStringLiteral("graphic-control-selected"));
    EXPECT_GT(label.DrawCount, labelDrawn);
}

TEST_F(CardWinControlTest, TheControlGoesToTheWindowOfItsOwnCardNotTheActiveOne) {
    TCardForm& active = NewWindow(L::BifoldVertical);
    TCardForm& other = NewWindow(L::Label);
    ASSERT_EQ(Main.ActiveCardForm(), &active);
    TTestControlObject& obj = AddControlObject(*other.Card(), 0, TRect{100, 100, 300, 200});
    QWidget* control = obj.GetControl();
    EXPECT_EQ(control->parentWidget(), other.DTPWindow()->Canvas()->Surface());
    // The other window's zoom, 100 % for labels, not the active one's 50 %.
    EXPECT_EQ(Log.Zooms, std::vector<int>{100});
    EXPECT_EQ(control->geometry(), PlaceOf(other, obj));
}

TEST_F(CardWinControlTest, ACardWithoutWindowMovesItsControlsToTheWindowThatBindsIt) {
    auto card = std::make_unique<TCard>(L::BifoldVertical, 0);
    TTestControlObject& obj = AddControlObject(*card, 0, TRect{100, 100, 300, 200});
    QWidget* control = obj.GetControl();
    EXPECT_EQ(control->parentWidget(), Main.HiddenCanvas()->Surface());
    EXPECT_TRUE(Log.Zooms.empty());
    EXPECT_EQ(control->geometry(), QRect(96, 96, 192, 96));

    TCardForm& form = NewWindow(L::BifoldVertical);
    std::unique_ptr<TCard> first = form.SetCard(std::move(card));
    EXPECT_EQ(control->parentWidget(), form.DTPWindow()->Canvas()->Surface());
    ASSERT_FALSE(Log.Zooms.empty());
    EXPECT_EQ(Log.Zooms.back(), 50);
    EXPECT_EQ(control->geometry(), PlaceOf(form, obj));
    EXPECT_TRUE(control->isHidden());

    // The card the window lets go takes its controls off the window.
    std::unique_ptr<TCard> previous = form.SetCard(std::move(first));
    EXPECT_EQ(control->parentWidget(), Main.HiddenCanvas()->Surface());
    EXPECT_EQ(control->geometry(), QRect(96, 96, 192, 96));
    EXPECT_EQ(Log.Made, 1);
    previous.reset();
    EXPECT_EQ(Log.Freed, 1);
}

// Made with an add tool, moved and resized with the mouse, the object keeps its
// control over it, shown while it is the only selected object.
TEST_F(CardWinControlTest, TheControlFollowsItsObjectThroughTheMouse) {
    RegisterObjectClass(tmText, TObjectClass{QStringLiteral("Add &Controls"), [this] {
                                                 return std::make_unique<TTestControlObject>(Log, TRect{});
                                             }});
    TCardForm& form = NewWindow(L::BifoldVertical);
    form.SetZoomIndex(5);
    TPageMouse mouse(form);
    Host.Tool = tmText;
    // The front panel's corner lies at page-view point (49, 49); the rectangle
    // drawn is the object's with the frame around its control.
    const int32_t frame = TControlObject::ControlFrame;
    mouse.Drag(TPoint{145 - frame, 145 - frame}, TPoint{337 + frame, 241 + frame});
    UnregisterObjectClass(tmText);
    ASSERT_EQ(form.Card()->GetPage(0)->GetPanel(0)->Count(), 1);
    auto& obj = static_cast<TTestControlObject&>(*form.Card()->GetPage(0)->GetPanel(0)->GetItem(0));
    EXPECT_EQ(obj.Bounds(), (TRect{100, 100, 300, 200}));
    ASSERT_NE(obj.Control(), nullptr);
    EXPECT_TRUE(obj.Control()->isVisible());
    EXPECT_EQ(obj.Control()->geometry(), PlaceOf(form, obj));

    // Pressed again on its frame (the control covers the rest), it moves.
    mouse.Drag(TPoint{241, 139}, TPoint{289, 163});
    EXPECT_EQ(obj.Bounds(), (TRect{150, 125, 350, 225}));
    EXPECT_TRUE(obj.Control()->isVisible());
    EXPECT_EQ(obj.Control()->geometry(), PlaceOf(form, obj));

    // Its frame's bottom-right handle resizes it.
    const TRect outer = form.PanelToPageRect(obj.GetScreenBounds(), 0);
    mouse.Drag(TPoint{outer.Right, outer.Bottom}, TPoint{outer.Right + 48, outer.Bottom + 24});
    EXPECT_EQ(obj.Bounds(), (TRect{150, 125, 400, 250}));
    EXPECT_EQ(obj.Control()->geometry(), PlaceOf(form, obj));
    EXPECT_EQ(Log.Made, 1);
}

TEST_F(CardWinControlTest, ClosingTheWindowFreesEachControlOnce) {
    TCardForm& form = NewWindow(L::BifoldVertical);
    TTestControlObject& a = AddControlObject(*form.Card(), 0, TRect{100, 100, 300, 200});
    AddControlObject(*form.Card(), 0, TRect{100, 300, 300, 400}).GetControl();
    form.SelectSingle(&a);
    ASSERT_TRUE(a.IsControlVisible());
    // Nothing to save: the window closes without asking.
    form.Card()->SetModified(false);
    EXPECT_TRUE(form.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Log.Made, 2);
    EXPECT_EQ(Log.Freed, 2);
    EXPECT_EQ(Log.Steps.count(QStringLiteral("before free")), 2);
}

} // namespace

} // namespace brevanto
