/*
 * Tests how a hosted-control object makes its widget on demand, parents it to the hidden canvas or
 * to the page canvas of the card's window, and places it at that canvas's zoom, offset by the page
 * origin. The tests also check that the widget is shown only while the object is the sole
 * selection and is not graphic, and that it is freed exactly once. Each test places
 * TTestControlObject instances on panels of the fixture's card and reads the TControlLog they
 * write to see which steps ran. ShowOnCanvas binds the card to a fake form, and TearDown unbinds
 * it before the base teardown runs.
 */
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Rects.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/carddoc/objects/ControlTestSupport.h"

#include <QRect>

namespace {

// TRect holds edges while QRect holds origin and size, so {100, 200, 300, 350} becomes QRect(100,
// 200, 200, 150).
QRect ControlQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Each edge is multiplied by zoom / 100 through MulDiv, so at 200 the rectangle {10, 20, 30, 40}
// becomes {20, 40, 60, 80}.
TRect Scaled(const TRect& r, int zoom) {
    return TRect{MulDiv(r.Left, zoom, 100), MulDiv(r.Top, zoom, 100), MulDiv(r.Right, zoom, 100),
                 MulDiv(r.Bottom, zoom, 100)};
}

// A card that no window shows, and objects of the test kinds on it.
class ControlObjectTest : public CardModelTest {
protected:
    // The panel on page 0 takes ownership, and the returned reference lasts only as long as the
    // panel keeps the object.
    TTestControlObject& Place(int panel, const TRect& bounds = TRect{100, 200, 300, 350}) {
        auto obj = std::make_unique<TTestControlObject>(Log, bounds);
        TTestControlObject& placed = *obj;
        Card.GetPage(0)->GetPanel(panel)->AddObject(std::move(obj));
        return placed;
    }
    // A fake window showing Card on a page canvas at the zoom.
    FakeCardForm& ShowOnCanvas(int zoom) {
        // The zoom, canvas and origin are set before SetForm, because binding the card is what
        // moves already-made controls onto the canvas, and they must read these values.
        PageCanvas.SetZoomFactor(uint16_t(zoom));
        FakeCardForm& form = Main.Show(&Card);
        form.Canvas = &PageCanvas;
        // The tests add this origin to an object's screen rectangle before scaling it, which gives
        // the expected widget geometry.
        form.PageOrigin = TPoint{49, 49};
        Card.SetForm(&form);
        return form;
    }
    QWidget* HiddenSurface() { return Main.HiddenCanvas()->Surface(); }

    // Unbinding moves any controls back to the hidden canvas, as
    // BindingAndLettingGoOfTheCardMovesTheControls checks.
    void TearDown() override {
        Card.SetForm(nullptr);
        CardModelTest::TearDown();
    }

    // Declared first, the log outlives the objects and controls that write into it.
    TControlLog Log;
    // Declared before Card, so it is destroyed after the card and its objects have let go of their
    // controls.
    TZoomableCanvas PageCanvas;
    // As the last member, the card is destroyed first, and its objects free their controls into a
    // Log that is still alive.
    TCard Card{TCardLayout::BifoldVertical, 0};
};

TEST_F(ControlObjectTest, TheControlIsMadeOnFirstUseOnly) {
    TTestControlObject& obj = Place(0);
    // Questions about a control not yet made answer as for a hidden one.
    EXPECT_TRUE(obj.IsPaintedByCard());
    // AttachToWindow and these queries must not make the control, so Made stays 0 until GetControl
    // is called.
    EXPECT_FALSE(obj.IsControlVisible());
    obj.AttachToWindow();
    EXPECT_EQ(obj.Control(), nullptr);
    EXPECT_EQ(Log.Made, 0);

    QWidget* control = obj.GetControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(obj.Control(), control);
    EXPECT_TRUE(control->isHidden());
    // A second GetControl returns the same widget without making another one.
    EXPECT_EQ(obj.GetControl(), control);
    EXPECT_EQ(Log.Made, 1);
    EXPECT_EQ(Log.Steps, (QStringList{"create", "setup", "after"}));
}

// Moving, zooming, selecting alongside others, deselecting and attaching each leave the control
// unmade.
TEST_F(ControlObjectTest, PlacingZoomingAndLeavingAnObjectMakeNoControl) {
    ShowOnCanvas(150);
    TTestControlObject& obj = Place(0);
    obj.SetBounds(TRect{120, 220, 320, 370});
    obj.SetZoom(50);
    obj.SetSelected(ssOneOfSeveral);
    obj.SetSelected(ssNotSelected);
    obj.AttachToWindow();
    EXPECT_EQ(obj.Control(), nullptr);
    EXPECT_EQ(Log.Made, 0);
    // Only the sole selection, where the control is shown, makes one.
    obj.SetSelected(ssOnly);
    EXPECT_EQ(Log.Made, 1);
}

TEST_F(ControlObjectTest, ScreenBoundsHoldTheFrameAroundTheControl) {
    TTestControlObject& obj = Place(0, TRect{100, 200, 300, 350});
    const TRect screen = obj.GetScreenRect();
    EXPECT_EQ(obj.GetScreenBounds(),
              (TRect{screen.Left - 12, screen.Top - 12, screen.Right + 12, screen.Bottom + 12}));
    obj.SetScreenBounds(TRect{0, 0, 120, 144});
    // Setting bounds of {0, 0, 120, 144} shrinks them by 12 per side, which gives {12, 12, 108,
    // 132}.
    EXPECT_EQ(obj.GetScreenRect(), (TRect{12, 12, 108, 132}));
    EXPECT_EQ(obj.Bounds(), ScreenToHundredthsRect(TRect{12, 12, 108, 132}));
}

TEST_F(ControlObjectTest, ACardWithoutWindowKeepsTheControlOnTheHiddenCanvasWithoutZoom) {
    TTestControlObject& obj = Place(1);
    QWidget* control = obj.GetControl();
    EXPECT_EQ(control->parentWidget(), HiddenSurface());
    EXPECT_EQ(obj.ControlCanvas(), Main.HiddenCanvas());
    // The control got its parent after its setup, and no window's zoom.
    EXPECT_EQ(Log.ParentsAtSetup, std::vector<QWidget*>{nullptr});
    EXPECT_TRUE(Log.Zooms.empty());
    EXPECT_EQ(control->geometry(), ControlQRect(obj.GetScreenRect()));
}

TEST_F(ControlObjectTest, TheHiddenCanvasScalesWithoutShifting) {
    // An object on no panel stands on no card: its control is placed by the
    // hidden canvas's zoom alone.
    TTestControlObject obj(Log, TRect{100, 200, 300, 350});
    Main.HiddenCanvas()->SetZoomFactor(200);
    QWidget* control = obj.GetControl();
    // An object outside any panel reports panel index -1.
    EXPECT_EQ(obj.GetPanelIndex(), -1);
    EXPECT_EQ(control->parentWidget(), HiddenSurface());
    EXPECT_EQ(control->geometry(), ControlQRect(Scaled(obj.GetScreenRect(), 200)));
}

TEST_F(ControlObjectTest, TheWindowOfTheCardPlacesTheControlAtItsZoom) {
    TTestControlObject& obj = Place(2);
    FakeCardForm& form = ShowOnCanvas(200);
    QWidget* control = obj.GetControl();
    EXPECT_EQ(control->parentWidget(), PageCanvas.Surface());
    // When the card has a window, the control already has the page surface as its parent during
    // setup, unlike on the hidden canvas.
    EXPECT_EQ(Log.ParentsAtSetup, std::vector<QWidget*>{PageCanvas.Surface()});
    EXPECT_EQ(Log.Zooms, std::vector<int>{200});
    // The form was told to place panel 2, the object's panel, last.
    EXPECT_EQ(form.PanelsPlaced.back(), 2);
    const TRect page = OffsetRect(obj.GetScreenRect(), TPoint{49, 49});
    EXPECT_EQ(control->geometry(), ControlQRect(Scaled(page, 200)));
    // Offsetting by the origin and then scaling by 200 agrees with the canvas's own
    // logical-to-device mapping.
    EXPECT_EQ(control->geometry(), ControlQRect(PageCanvas.LogicalToDevice(page)));
}

TEST_F(ControlObjectTest, TheSameRectangleLeavesTheControlAlone) {
    TTestControlObject& obj = Place(0);
    ShowOnCanvas(100);
    QWidget* control = obj.GetControl();
    const QRect elsewhere(1, 2, 3, 4);
    control->setGeometry(elsewhere);
    // Bounds equal to the current ones must not touch the widget, so the geometry set by hand
    // survives.
    obj.SetBounds(obj.Bounds());
    EXPECT_EQ(control->geometry(), elsewhere);
    obj.SetBounds(TRect{50, 50, 60, 60});
    // The object keeps its smallest size, and the control follows it.
    EXPECT_EQ(obj.Bounds(), (TRect{50, 50, 76, 76}));
    EXPECT_EQ(control->geometry(), ControlQRect(OffsetRect(obj.GetScreenRect(), TPoint{49, 49})));
}

TEST_F(ControlObjectTest, OnlyTheSoleSelectionShowsItsControl) {
    const struct {
        bool Graphic;
        TSelectState State;
        bool Shown;
    } cases[] = {
        {false, ssOnly, true}, {false, ssOneOfSeveral, false}, {false, ssNotSelected, false},
        {true, ssOnly, false}, {true, ssOneOfSeveral, false},
    };
    // Each case places a fresh object and selects it as the only one first, so the control exists
    // before the state under test is applied.
    for (const auto& c : cases) {
        TTestControlObject& obj = Place(0);
        obj.Graphic = c.Graphic;
        obj.SetSelected(ssOnly);
        obj.SetSelected(c.State);
        EXPECT_EQ(obj.IsControlVisible(), c.Shown) << c.Graphic << c.State;
        // A control that shows paints itself; a graphic one never does.
        EXPECT_EQ(obj.IsPaintedByCard(), !c.Shown) << c.Graphic << c.State;
        EXPECT_EQ(obj.Selected(), c.State);
    }
}

TEST_F(ControlObjectTest, WithoutAnyCanvasTheControlIsNeverShown) {
    // With no hidden canvas and no window, the control is still made when selected, but it has no
    // parent and never shows.
    Main.NoHiddenCanvas = true;
    TTestControlObject& obj = Place(0);
    obj.SetSelected(ssOnly);
    ASSERT_NE(obj.Control(), nullptr);
    EXPECT_EQ(obj.Control()->parentWidget(), nullptr);
    EXPECT_FALSE(obj.IsControlVisible());
    EXPECT_FALSE(obj.Control()->isVisible());
}

TEST_F(ControlObjectTest, BindingAndLettingGoOfTheCardMovesTheControls) {
    TTestControlObject& obj = Place(0);
    obj.GetControl();
    obj.SetSelected(ssOnly);
    FakeCardForm& form = ShowOnCanvas(50);
    EXPECT_EQ(obj.Control()->parentWidget(), PageCanvas.Surface());
    // A control made before the window existed gets the window's zoom once binding happens.
    EXPECT_EQ(Log.Zooms, std::vector<int>{50});
    EXPECT_TRUE(obj.IsControlVisible());
    EXPECT_EQ(obj.Control()->geometry(),
              ControlQRect(Scaled(OffsetRect(obj.GetScreenRect(), form.PageOrigin), 50)));

    Card.SetForm(nullptr);
    EXPECT_EQ(obj.Control()->parentWidget(), HiddenSurface());
    EXPECT_FALSE(obj.IsControlVisible());
    // Back on the hidden canvas, the geometry is the unzoomed, unshifted screen rectangle.
    EXPECT_EQ(obj.Control()->geometry(), ControlQRect(obj.GetScreenRect()));
    // Rebinding moves the same widget and never makes a new one.
    EXPECT_EQ(Log.Made, 1);
}

TEST_F(ControlObjectTest, AnObjectLeavingItsPanelTakesItsControlOffTheWindow) {
    TTestControlObject& obj = Place(0);
    ShowOnCanvas(100);
    obj.SetSelected(ssOnly);
    ASSERT_TRUE(obj.IsControlVisible());
    TCardPanel& first = *Card.GetPage(0)->GetPanel(0);
    // Extracting the object from its panel moves its control back to the hidden canvas and hides
    // it.
    std::unique_ptr<TCardObject> taken = first.Extract(first.IndexOf(&obj));
    EXPECT_EQ(obj.Control()->parentWidget(), HiddenSurface());
    EXPECT_FALSE(obj.IsControlVisible());

    // Into another panel of the shown card: back on the window, shown while it is
    // the only selected object.
    Card.GetPage(0)->GetPanel(3)->AddObject(std::move(taken));
    EXPECT_EQ(obj.Control()->parentWidget(), PageCanvas.Surface());
    EXPECT_TRUE(obj.IsControlVisible());
    EXPECT_EQ(Log.Made, 1);
}

TEST_F(ControlObjectTest, TheObjectFreesItsControlOnce) {
    {
        TTestControlObject& obj = Place(0);
        obj.GetControl();
        Card.GetPage(0)->GetPanel(0)->DeleteObject(obj.GetIndex());
    }
    EXPECT_EQ(Log.Freed, 1);
    // The object's destructor runs BeforeFreeControl, which is the last logged step.
    EXPECT_EQ(Log.Steps.last(), QStringLiteral("before free"));
    // An object that never made a control frees none.
    { TTestControlObject unused(Log, TRect{0, 0, 100, 100}); }
    EXPECT_EQ(Log.Freed, 1);
}

TEST_F(ControlObjectTest, AControlFreedWithItsCanvasIsForgottenAndMadeAgain) {
    TTestControlObject& obj = Place(0);
    obj.GetControl();
    // The main window's end frees the hidden canvas and what it holds.
    Main.DropHiddenCanvas();
    EXPECT_EQ(Log.Freed, 1);
    EXPECT_EQ(obj.Control(), nullptr);
    EXPECT_TRUE(obj.IsPaintedByCard());
    QWidget* again = obj.GetControl();
    EXPECT_EQ(Log.Made, 2);
    EXPECT_EQ(again->parentWidget(), HiddenSurface());
    Card.GetPage(0)->GetPanel(0)->DeleteObject(obj.GetIndex());
    // Deleting the object frees the second control, so each widget is freed once.
    EXPECT_EQ(Log.Freed, 2);
}

} // namespace
