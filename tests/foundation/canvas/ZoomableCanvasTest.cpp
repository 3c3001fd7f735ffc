/*
 * Tests TZoomableCanvas, a scrolling surface whose owner draws in logical units. Pixels map to
 * logical units by the zoom percentage and the scroll position in pixels. The tests cover the
 * defaults, the mapping both ways, the paint rectangle and clipping, scroll ranges, zoom clamping
 * and bounds, and scroll and key handling. They also check that mouse, drag, enter and leave reach
 * handlers in logical units with the canvas as sender. Last, exceptions from paint go to the event
 * exception handler. Each test starts from a canvas shown at 300 by 200.
 */
#include "foundation/canvas/ZoomableCanvas.h"

#include "CanvasTestSupport.h"
#include "foundation/winutil/InputState.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/EventBoundary.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QDropEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>

namespace {

constexpr int CanvasWidth = 300;
constexpr int CanvasHeight = 200;

class ZoomableCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas.resize(CanvasWidth, CanvasHeight);
        Canvas.show();
        FlushCanvasEvents();
    }
    // A page large enough to scroll both ways at every zoom.
    void SetLargePage() {
        // 2000 logical units at the lowest zoom, 25 %, are 500 pixels, which is more than both 300
        // and 200.
        Canvas.SetLogicalWidth(2000);
        Canvas.SetLogicalHeight(2000);
    }

    TZoomableCanvas Canvas;
};

TEST_F(ZoomableCanvasTest, StartsAtHundredPercentWithItsBounds) {
    TZoomableCanvas fresh;
    EXPECT_EQ(fresh.ZoomFactor(), 100);
    EXPECT_EQ(fresh.MinZoomFactor(), 25);
    EXPECT_EQ(fresh.MaxZoomFactor(), 400);
    EXPECT_FALSE(fresh.DrawBackground());
    EXPECT_EQ(fresh.LogicalWidth(), 0);
    EXPECT_EQ(fresh.LogicalHeight(), 0);
    EXPECT_EQ(fresh.size(), QSize(105, 105));
}

TEST_F(ZoomableCanvasTest, MappingFollowsZoomAndScrolling) {
    SetLargePage();
    struct Case {
        uint16_t zoom;
        int32_t mapMode;
        int32_t horz, vert;
        TPoint client, logical;
    };
    // Logical is (client + scroll) × 100 / zoom. At 200 % with a scroll of 50, client (150, 80)
    // gives (200/2, 80/2) = (100, 40). At 50 %, (10+10)×2 = 40. At 25 %, 25×4 = 100. At 400 %,
    // (100+100)/4 = 50. The map mode is MM_TEXT only at 100 %.
    const std::vector<Case> cases = {
        {100, MM_TEXT, 0, 0, {10, 20}, {10, 20}},         {100, MM_TEXT, 30, 40, {10, 20}, {40, 60}},
        {200, MM_ISOTROPIC, 0, 0, {10, 20}, {5, 10}},     {200, MM_ISOTROPIC, 50, 0, {150, 80}, {100, 40}},
        {50, MM_ISOTROPIC, 10, 20, {10, 20}, {40, 80}},   {25, MM_ISOTROPIC, 0, 0, {25, 50}, {100, 200}},
        {400, MM_ISOTROPIC, 100, 0, {100, 40}, {50, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " at " << c.horz << "," << c.vert);
        Canvas.SetZoomFactor(c.zoom);
        Canvas.SetHorzPosition(c.horz);
        Canvas.SetVertPosition(c.vert);
        // If the range clamped the position, the expected logical points would be wrong, so the
        // test stops here.
        ASSERT_EQ(Canvas.HorzPosition(), c.horz);
        ASSERT_EQ(Canvas.VertPosition(), c.vert);
        EXPECT_EQ(Canvas.GetCanvas().MapMode(), c.mapMode);
        EXPECT_EQ(Canvas.DeviceToLogical(c.client), c.logical);
        EXPECT_EQ(Canvas.LogicalX(c.client.X), c.logical.X);
        EXPECT_EQ(Canvas.LogicalY(c.client.Y), c.logical.Y);
        // An empty rectangle at the logical point must map back to the client point it came from.
        const TRect device =
            Canvas.LogicalToDevice(TRect{c.logical.X, c.logical.Y, c.logical.X, c.logical.Y});
        EXPECT_EQ(device.Left, c.client.X);
        EXPECT_EQ(device.Top, c.client.Y);
    }
}

TEST_F(ZoomableCanvasTest, PaintRectCoversTheUpdateInLogicalUnits) {
    struct Case {
        TRect update;
        int32_t horz, vert;
        uint16_t zoom;
        TRect paint;
    };
    // The cases fit a rule of left and top scaled down and floored less one, and right and bottom
    // scaled up and raised plus one. At 300 %, (5, 5, 10, 10) gives 5/3 = 1.67, so 0, and 10/3 =
    // 3.33, so 5. At 25 %, 1 becomes 4 - 1 = 3 and 3 becomes 12 + 1 = 13.
    const std::vector<Case> cases = {
        {{0, 0, 101, 51}, 0, 0, 200, {-1, -1, 52, 27}},    {{0, 0, 100, 50}, 0, 0, 100, {-1, -1, 101, 51}},
        {{10, 10, 20, 20}, 50, 30, 100, {59, 39, 71, 51}}, {{3, 3, 7, 7}, 0, 0, 400, {-1, -1, 3, 3}},
        {{1, 1, 3, 3}, 0, 0, 25, {3, 3, 13, 13}},          {{0, 0, 33, 33}, 0, 0, 300, {-1, -1, 12, 12}},
        {{5, 5, 10, 10}, 0, 0, 300, {0, 0, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " right " << c.update.Right);
        EXPECT_EQ(TCustomZoomableCanvas::PaintRectOf(c.update, c.horz, c.vert, c.zoom), c.paint);
    }
}

// Flushing first keeps the zoom's full repaint away from the handler. After that, only the repaint
// below reaches it.
TEST_F(ZoomableCanvasTest, PaintTellsTheOwnerWhatToDrawAndClipsToTheUpdate) {
    Canvas.SetZoomFactor(200);
    FlushCanvasEvents(); // the zoom's own repaint of everything
    std::optional<TRect> seen;
    std::optional<QRegion> clip;
    Canvas.OnPaint = [&](QObject* sender) {
        EXPECT_EQ(sender, &Canvas);
        seen = Canvas.PaintRect();
        clip = Canvas.GetCanvas().ClipRgn();
    };
    // repaint runs OnPaint at once. During it, PaintRect holds the logical rectangle and the
    // canvas is clipped to the update in pixels.
    Canvas.Surface()->repaint(QRect(0, 0, 101, 51));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, (TRect{-1, -1, 52, 27}));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->boundingRect(), QRect(0, 0, 101, 51));
    // Afterwards the last value stays, and the canvas is no longer clipped.
    EXPECT_EQ(Canvas.PaintRect(), (TRect{-1, -1, 52, 27}));
    EXPECT_FALSE(Canvas.GetCanvas().ClipRgn().has_value());
}

TEST_F(ZoomableCanvasTest, OwnerDrawsInLogicalUnitsAtTheZoomAndScrollPosition) {
    SetLargePage();
    Canvas.SetZoomFactor(200);
    Canvas.SetHorzPosition(50);
    Canvas.OnPaint = [&](QObject*) {
        TCanvas& canvas = Canvas.GetCanvas();
        canvas.Brush().SetColor(clWhite);
        canvas.FillRect(TRect{0, 0, 2000, 2000});
        canvas.Brush().SetColor(clBlue);
        canvas.FillRect(TRect{40, 10, 50, 20}); // client pixels 30..49 by 20..39
    };
    // At 200 % with a scroll of 50, logical x 40 to 50 is pixels 80 to 100, minus 50. The right
    // and bottom edges are not filled, so the last blue pixel is 49 by 39.
    const QImage image = GrabAndKeep(Canvas.Surface(), QStringLiteral("zoomable-canvas-200"));
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(49, 39), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(29, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 39), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 40), QColor(Qt::white));
}

TEST_F(ZoomableCanvasTest, ScrollRangesFollowPageSizeAndZoom) {
    Canvas.SetZoomFactor(50);
    Canvas.SetLogicalWidth(1000);
    Canvas.SetLogicalHeight(3001);
    // Range is logical size × zoom / 100. 3001 at 50 % is 1500.5, which becomes 1501.
    EXPECT_EQ(Canvas.HorzRange(), 500);
    EXPECT_EQ(Canvas.VertRange(), 1501); // rounded to nearest
    Canvas.SetZoomFactor(200);
    EXPECT_EQ(Canvas.HorzRange(), 2000);
    EXPECT_EQ(Canvas.VertRange(), 6002);
    // The bar's maximum is the range less the width that is visible.
    EXPECT_EQ(Canvas.HorzScrollBar()->maximum(), 2000 - Canvas.Surface()->width());
}

TEST_F(ZoomableCanvasTest, HiddenScrollBarIgnoresAndForgetsThePageSize) {
    Canvas.SetLogicalWidth(400);
    Canvas.SetHorzScrollBarVisible(false);
    Canvas.SetLogicalWidth(1000);
    EXPECT_EQ(Canvas.LogicalWidth(), 400);
    EXPECT_EQ(Canvas.HorzRange(), 400);
    Canvas.SetZoomFactor(200);
    // The zoom change applies the size kept before the bar was hidden, which is
    // refused too while the bar is hidden: the range stays.
    EXPECT_EQ(Canvas.HorzRange(), 400);
    // The bar stays hidden, so it has no scroll range at all.
    EXPECT_EQ(Canvas.HorzScrollBar()->maximum(), 0);
}

TEST_F(ZoomableCanvasTest, ZoomIsClampedAndAnUnchangedZoomDoesNothing) {
    int zooms = 0;
    int paints = 0;
    Canvas.OnZoom = [&](QObject* sender) {
        EXPECT_EQ(sender, &Canvas);
        ++zooms;
    };
    Canvas.OnPaint = [&](QObject*) { ++paints; };
    struct Case {
        uint16_t value, zoom;
        int zooms;
    };
    // From 100, asking for 10 clamps to 25 and counts one zoom. Asking for 25 again changes
    // nothing. 500 clamps to 400, then 400 again changes nothing, and 150 counts a third zoom.
    const std::vector<Case> cases = {{10, 25, 1}, {25, 25, 1}, {500, 400, 2}, {400, 400, 2}, {150, 150, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Pending paints from the previous case are run before the count is reset, so they are not
        // counted here.
        FlushCanvasEvents();
        paints = 0;
        const uint16_t before = Canvas.ZoomFactor();
        Canvas.SetZoomFactor(c.value);
        FlushCanvasEvents();
        EXPECT_EQ(Canvas.ZoomFactor(), c.zoom);
        EXPECT_EQ(zooms, c.zooms);
        // A paint is expected only when the zoom really changed.
        EXPECT_EQ(paints > 0, before != c.zoom);
    }
}

TEST_F(ZoomableCanvasTest, ZoomBoundsNeverCrossAndClampTheZoom) {
    int zooms = 0;
    Canvas.OnZoom = [&](QObject*) { ++zooms; };
    // A minimum above 400 is cut to the maximum, and the zoom is pulled up to it, which counts one
    // zoom.
    Canvas.SetMinZoomFactor(500);
    EXPECT_EQ(Canvas.MinZoomFactor(), 400);
    EXPECT_EQ(Canvas.ZoomFactor(), 400);
    EXPECT_EQ(zooms, 1);
    // A maximum below the minimum is raised to the minimum, so here it stays 400.
    Canvas.SetMaxZoomFactor(10);
    EXPECT_EQ(Canvas.MaxZoomFactor(), 400);
    // With the minimum back at 25, a maximum of 10 becomes 25, which pulls the zoom down and
    // counts the second zoom.
    Canvas.SetMinZoomFactor(25);
    Canvas.SetMaxZoomFactor(10);
    EXPECT_EQ(Canvas.MaxZoomFactor(), 25);
    EXPECT_EQ(Canvas.ZoomFactor(), 25);
    EXPECT_EQ(zooms, 2);
    Canvas.SetMaxZoomFactor(400);
    // Raising the maximum leaves the zoom where it is and does not fire OnZoom.
    EXPECT_EQ(Canvas.ZoomFactor(), 25);
    EXPECT_EQ(zooms, 2);
}

TEST_F(ZoomableCanvasTest, MouseReachesTheOwnerInLogicalUnits) {
    SetLargePage();
    Canvas.SetZoomFactor(200);
    Canvas.SetHorzPosition(50);
    struct Seen {
        QObject* sender;
        TMouseButton button;
        TShiftState shift;
        TPoint at;
    };
    std::vector<Seen> downs, ups, moves;
    Canvas.OnMouseDown = [&](QObject* s, TMouseButton b, TShiftState sh, int32_t x, int32_t y) {
        downs.push_back({s, b, sh, {x, y}});
    };
    Canvas.OnMouseUp = [&](QObject* s, TMouseButton b, TShiftState sh, int32_t x, int32_t y) {
        ups.push_back({s, b, sh, {x, y}});
    };
    Canvas.OnMouseMove = [&](QObject* s, TShiftState sh, int32_t x, int32_t y) {
        moves.push_back({s, mbLeft, sh, {x, y}});
    };
    int clicks = 0;
    Canvas.OnClick = [&](QObject*) { ++clicks; };
    // At 200 % with a scroll of 50, (150, 80) is (200/2, 80/2) = (100, 40) in logical units.
    SendCanvasMouse(Canvas.Surface(), QEvent::MouseButtonPress, {150, 80}, Qt::LeftButton, Qt::ShiftModifier);
    SendCanvasMouse(Canvas.Surface(), QEvent::MouseMove, {152, 84});
    SendCanvasMouse(Canvas.Surface(), QEvent::MouseButtonRelease, {154, 86}, Qt::RightButton);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].sender, &Canvas);
    EXPECT_EQ(downs[0].button, mbLeft);
    // The shift state has the Shift key and also the left button that the press holds.
    EXPECT_EQ(downs[0].shift, ssShift | ssLeft);
    EXPECT_EQ(downs[0].at, (TPoint{100, 40}));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].at, (TPoint{101, 42}));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].button, mbRight);
    // (154 + 50)/2 = 102, and 86/2 = 43.
    EXPECT_EQ(ups[0].at, (TPoint{102, 43}));
    EXPECT_EQ(clicks, 0); // the press was left, the release right
}

TEST_F(ZoomableCanvasTest, DragsReachTheOwnerInLogicalUnitsAndOnlyAcceptedOnesDrop) {
    SetLargePage();
    Canvas.SetZoomFactor(200);
    Canvas.SetHorzPosition(50);
    QMimeData data;
    data.setText(QStringLiteral("dragged"));
    const auto sendDrag = [&](QEvent::Type type, QPoint at) {
        QDragMoveEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier, type);
        QCoreApplication::sendEvent(Canvas.Surface(), &event);
        return event.isAccepted();
    };
    const auto sendDrop = [&](QPoint at) {
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Canvas.Surface(), &event);
        return event.isAccepted();
    };

    // Nobody listens: the drag is refused.
    EXPECT_FALSE(sendDrag(QEvent::DragEnter, {150, 80}));

    // Acceptance comes from the bool that OnDragOver sets, so flipping accept changes the result
    // of the next move.
    std::vector<std::pair<TDragState, TPoint>> overs;
    std::vector<TPoint> drops;
    bool accept = false;
    Canvas.OnDragOver = [&](QObject* sender, QObject* source, int32_t x, int32_t y, TDragState state,
                            bool& a) {
        EXPECT_EQ(sender, &Canvas);
        EXPECT_EQ(source, nullptr); // the drag comes from outside the program
        overs.emplace_back(state, TPoint{x, y});
        a = accept;
    };
    Canvas.OnDragDrop = [&](QObject*, QObject*, int32_t x, int32_t y) { drops.push_back({x, y}); };

    sendDrag(QEvent::DragEnter, {150, 80});
    // This first move is refused, and the second overs entry it leaves is not checked.
    EXPECT_FALSE(sendDrag(QEvent::DragMove, {151, 82}));
    accept = true;
    EXPECT_TRUE(sendDrag(QEvent::DragMove, {152, 84}));
    // The drop reaches OnDragDrop only because the last move was accepted. (154+50)/2 = 102, and
    // 86/2 = 43.
    EXPECT_TRUE(sendDrop({154, 86}));
    ASSERT_EQ(overs.size(), 3u);
    EXPECT_EQ(overs[0], std::make_pair(dsDragEnter, TPoint{100, 40}));
    EXPECT_EQ(overs[2], std::make_pair(dsDragMove, TPoint{101, 42}));
    EXPECT_EQ(drops, std::vector<TPoint>{(TPoint{102, 43})});
}

// Entry and exit are sent by hand to the surface, and the handlers name the canvas, not the
// surface.
TEST_F(ZoomableCanvasTest, MouseEnterAndLeaveNameTheCanvas) {
    std::vector<std::pair<QString, QObject*>> seen;
    Canvas.OnMouseEnter = [&](QObject* s) { seen.emplace_back(QStringLiteral("enter"), s); };
    Canvas.OnMouseLeave = [&](QObject* s) { seen.emplace_back(QStringLiteral("leave"), s); };
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(Canvas.Surface(), &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Canvas.Surface(), &leave);
    const std::vector<std::pair<QString, QObject*>> expected = {{QStringLiteral("enter"), &Canvas},
                                                                {QStringLiteral("leave"), &Canvas}};
    EXPECT_EQ(seen, expected);
}

// Each OnScroll names the bar that moved, horizontal first and then vertical.
TEST_F(ZoomableCanvasTest, ScrollNamesTheScrollBarThatMoved) {
    SetLargePage();
    std::vector<QObject*> senders;
    Canvas.OnScroll = [&](QObject* s) { senders.push_back(s); };
    Canvas.SetHorzPosition(30);
    Canvas.SetVertPosition(20);
    const std::vector<QObject*> expected = {Canvas.HorzScrollBar(), Canvas.VertScrollBar()};
    EXPECT_EQ(senders, expected);
    EXPECT_NE(Canvas.HorzScrollBar(), Canvas.VertScrollBar());
}

// Qt keys are turned into virtual keys, for example Delete into VK_DELETE and A into 'A'.
TEST_F(ZoomableCanvasTest, KeysArriveAsVirtualKeysAndCharacters) {
    std::vector<uint16_t> downs, ups;
    QString pressed;
    uint16_t swallow = 0;
    Canvas.OnKeyDown = [&](QObject* s, uint16_t& key, TShiftState) {
        EXPECT_EQ(s, &Canvas);
        downs.push_back(key);
        if (key == swallow)
            key = 0;
    };
    Canvas.OnKeyUp = [&](QObject*, uint16_t& key, TShiftState) { ups.push_back(key); };
    Canvas.OnKeyPress = [&](QObject*, QChar& key) { pressed += key; };
    // Setting the key to 0 in OnKeyDown stops the character: "b" never reaches OnKeyPress.
    swallow = 'B';
    SendCanvasKey(&Canvas, QEvent::KeyPress, Qt::Key_Delete);
    SendCanvasKey(&Canvas, QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    SendCanvasKey(&Canvas, QEvent::KeyPress, Qt::Key_B, QStringLiteral("b"));
    // Period has no virtual key here, so OnKeyDown sees 0, yet its character "." still arrives.
    // Delete sends no text, so it has no character.
    SendCanvasKey(&Canvas, QEvent::KeyPress, Qt::Key_Period, QStringLiteral("."));
    SendCanvasKey(&Canvas, QEvent::KeyRelease, Qt::Key_Left);
    const std::vector<uint16_t> expectedDowns = {VK_DELETE, 'A', 'B', 0};
    EXPECT_EQ(downs, expectedDowns);
    EXPECT_EQ(pressed, QStringLiteral("a."));
    EXPECT_EQ(ups, std::vector<uint16_t>{VK_LEFT});
}

TEST_F(ZoomableCanvasTest, AHeldKeyRepeatsItsPressAndIsReleasedOnce) {
    std::vector<uint16_t> downs, ups;
    Canvas.OnKeyDown = [&](QObject*, uint16_t& key, TShiftState) { downs.push_back(key); };
    Canvas.OnKeyUp = [&](QObject*, uint16_t& key, TShiftState) { ups.push_back(key); };
    // A release marked as auto-repeat is ignored, a repeated press fires a second key down, and
    // the real release fires a single key up.
    for (const auto& [type, repeat] :
         {std::pair{QEvent::KeyPress, false}, std::pair{QEvent::KeyRelease, true},
          std::pair{QEvent::KeyPress, true}, std::pair{QEvent::KeyRelease, false}}) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(&Canvas, &event);
    }
    EXPECT_EQ(downs, (std::vector<uint16_t>{VK_RIGHT, VK_RIGHT}));
    EXPECT_EQ(ups, std::vector<uint16_t>{VK_RIGHT});
}

// The paint exception is caught at the event boundary and passed on with the canvas as sender.
TEST_F(ZoomableCanvasTest, FailingPaintGoesToTheExceptionHandlerAndLeavesNoClipping) {
    std::vector<std::pair<QObject*, std::string>> failures;
    SetEventExceptionHandler(
        [&](QObject* sender, const std::exception& e) { failures.emplace_back(sender, e.what()); });
    Canvas.OnPaint = [&](QObject*) { throw std::runtime_error("cannot draw"); };
    Canvas.Surface()->repaint(QRect(0, 0, 10, 10));
    SetEventExceptionHandler({});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, &Canvas);
    EXPECT_EQ(failures[0].second, "cannot draw");
    // The clipping set for the failed paint is removed, so later drawing is not clipped.
    EXPECT_FALSE(Canvas.GetCanvas().ClipRgn().has_value());
}

} // namespace
