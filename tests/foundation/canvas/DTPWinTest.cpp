/*
 * Tests TDTPWindow, which puts a top ruler and a left ruler around a zoomable canvas. The tests
 * cover the layout, and the forwarding of canvas input to the window's handlers with the window as
 * sender. They also check that the rulers track the mouse only while it is over the canvas, that
 * zoom, scrolling and measurement reach both rulers, and that exceptions from handlers go to the
 * event exception handler. Each test starts from a window shown at 400 by 300 in inches.
 */
#include "foundation/canvas/DTPWin.h"

#include "CanvasTestSupport.h"
#include "foundation/winutil/InputState.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/EventBoundary.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include <QEnterEvent>
#include <QScrollBar>

namespace {

class DTPWinTest : public ::testing::Test {
protected:
    // The measurement is set before show, so the rulers start in inches. Flushing lets the layout
    // settle before any geometry is checked.
    void SetUp() override {
        Window.SetMeasurement(rmInches);
        Window.resize(400, 300);
        Window.show();
        FlushCanvasEvents();
    }
    // A real pointer is never over the test window, so entry and exit are sent by hand to the
    // canvas surface. This is what lets the window know whether the mouse is over the canvas.
    void Enter() {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(Surface(), &enter);
    }
    void Leave() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(Surface(), &leave);
    }
    QWidget* Surface() { return Window.Canvas()->Surface(); }

    TDTPWindow Window;
};

// The rulers are 33 pixels thick, and the top one spans the corner. The canvas gets the rest: 400
// - 33 = 367 wide and 300 - 33 = 267 high, at (33, 33).
TEST_F(DTPWinTest, RulersFrameTheCanvas) {
    TDTPWindow fresh;
    EXPECT_TRUE(fresh.ShowRulers());
    // A window that was never resized has its own 150 by 150 size.
    EXPECT_EQ(fresh.size(), QSize(150, 150));
    EXPECT_TRUE(Window.HorzRuler()->Corner());
    EXPECT_EQ(Window.VertRuler()->RulerAlignment(), raLeft);
    EXPECT_EQ(Window.HorzRuler()->geometry(), QRect(0, 0, 400, 33));
    EXPECT_EQ(Window.VertRuler()->geometry(), QRect(0, 33, 33, 267));
    EXPECT_EQ(Window.Canvas()->geometry(), QRect(33, 33, 367, 267));
    Window.SetShowRulers(false);
    EXPECT_FALSE(Window.HorzRuler()->isVisible());
    EXPECT_FALSE(Window.VertRuler()->isVisible());
    EXPECT_EQ(Window.Canvas()->geometry(), QRect(0, 0, 400, 300));
}

TEST_F(DTPWinTest, CanvasEventsReachTheOwnerWithTheWindowAsSender) {
    std::vector<std::pair<QString, QObject*>> seen;
    // Each call gives a handler that records the name and the sender and ignores any other
    // arguments, so one lambda fits every handler signature. The name is captured by value because
    // the handler outlives the call.
    auto note = [&](const char* what) {
        return [&, what](QObject* s, auto&&...) { seen.emplace_back(what, s); };
    };
    Window.OnMouseDown = note("down");
    Window.OnMouseMove = note("move");
    Window.OnMouseUp = note("up");
    Window.OnMouseEnter = note("enter");
    Window.OnMouseLeave = note("leave");
    Window.OnKeyDown = note("keydown");
    Window.OnKeyPress = note("keypress");
    Window.OnKeyUp = note("keyup");
    Window.OnScroll = note("scroll");
    // The page is widened so that the scroll to 20 can happen. OnResize is hooked after this, so
    // the only resize recorded is the final one.
    Window.SetLogicalWidth(2000);
    Window.OnResize = note("resize");
    Enter();
    seen.erase(seen.begin()); // the move the entry reports at once
    SendCanvasMouse(Surface(), QEvent::MouseButtonPress, {10, 10});
    SendCanvasMouse(Surface(), QEvent::MouseMove, {11, 10});
    SendCanvasMouse(Surface(), QEvent::MouseButtonRelease, {11, 10});
    // Key events go to the canvas widget itself, not to its drawing surface.
    SendCanvasKey(Window.Canvas(), QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    SendCanvasKey(Window.Canvas(), QEvent::KeyRelease, Qt::Key_A);
    Window.Canvas()->SetHorzPosition(20);
    Leave();
    Window.resize(380, 300);
    const std::vector<QString> expected = {"enter",    "down",  "move",   "up",    "keydown",
                                           "keypress", "keyup", "scroll", "leave", "resize"};
    // The count is checked first so that the indexed loop cannot read past either vector.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(expected[i].toStdString());
        EXPECT_EQ(seen[i].first, expected[i]);
        EXPECT_EQ(seen[i].second, &Window);
    }
}

// Handlers set directly on the canvas see the canvas as sender, unlike the window-level handlers
// above.
TEST_F(DTPWinTest, PaintAndZoomKeepTheCanvasAsSender) {
    std::vector<QObject*> senders;
    Window.Canvas()->OnZoom = [&](QObject* s) { senders.push_back(s); };
    Window.Canvas()->OnPaint = [&](QObject* s) { senders.push_back(s); };
    Window.SetZoomFactor(150);
    Surface()->repaint();
    const std::vector<QObject*> expected = {Window.Canvas(), Window.Canvas()};
    EXPECT_EQ(senders, expected);
}

// Before Enter, a move neither reaches OnMouseMove nor moves the rulers.
TEST_F(DTPWinTest, MouseMovesSetTheRulersOnlyWhileTheMouseIsOverTheCanvas) {
    Window.SetRulerStartingOffsetHorz(-500);
    Window.SetRulerStartingOffsetVert(-500);
    Window.SetLogicalWidth(2000);
    Window.SetLogicalHeight(2000);
    Window.SetZoomFactor(200);
    int moves = 0;
    Window.OnMouseMove = [&](QObject*, TShiftState, int32_t, int32_t) { ++moves; };
    SendCanvasMouse(Surface(), QEvent::MouseMove, {200, 100});
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(Window.GetHorzPosition(), 0);
    EXPECT_EQ(Window.GetVertPosition(), 0);

    Enter();
    moves = 0;
    SendCanvasMouse(Surface(), QEvent::MouseMove, {200, 100}); // logical (100, 50)
    EXPECT_EQ(moves, 1);
    // 100 logical units are 200 pixels at 200 %: 1042 thousandths of an inch.
    EXPECT_EQ(Window.GetHorzPosition(), 1042 - 500);
    // 100 pixels down at 200 % are 50 logical units, and 50/96 of an inch is 521 thousandths.
    EXPECT_EQ(Window.GetVertPosition(), 521 - 500);
    // ShowCurrentPosition is off: positions follow, no line is drawn.
    EXPECT_FALSE(Window.HorzRuler()->ShowCurrentPosition());
    // After Leave, moves are ignored again and the rulers keep their last position.
    Leave();
    SendCanvasMouse(Surface(), QEvent::MouseMove, {20, 10});
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(Window.GetHorzPosition(), 1042 - 500);
}

// The setting is kept by the window and passed to the rulers only while the mouse is over the
// canvas.
TEST_F(DTPWinTest, PositionLineShowsWhileTheMouseIsOverTheCanvas) {
    Window.SetShowCurrentPosition(true);
    EXPECT_FALSE(Window.HorzRuler()->ShowCurrentPosition()); // the mouse is elsewhere
    Enter();
    EXPECT_TRUE(Window.HorzRuler()->ShowCurrentPosition());
    EXPECT_TRUE(Window.VertRuler()->ShowCurrentPosition());
    SendCanvasMouse(Surface(), QEvent::MouseMove, {96, 48});
    TRuler* ruler = Window.HorzRuler();
    // The horizontal ruler has the 33-pixel corner. At 100 %, a move to x 96 is 1000 thousandths,
    // which is 96 pixels past the corner.
    const int x = ruler->PositionOf(ruler->CurrentPosition());
    EXPECT_EQ(x, 33 + 96);
    // The face colour is sampled from the ruler's own picture two pixels away from the line. The
    // ruler starts at window x 0, so both pictures share x.
    const QColor face = ruler->grab().toImage().pixelColor(x + 2, 10);
    const QImage shown = GrabAndKeep(&Window, QStringLiteral("dtp-window-line"));
    EXPECT_NE(shown.pixelColor(x, 10), face);
    Leave();
    EXPECT_FALSE(ruler->ShowCurrentPosition());
    // Without the line, the pixel at x shows the face again.
    EXPECT_EQ(ruler->grab().toImage().pixelColor(x, 10), face);
}

// At 100 % one inch is 96 pixels, so scrolling 96 pixels gives an offset of 1000 and scrolling 48
// gives 500.
TEST_F(DTPWinTest, RulersFollowZoomAndScrolling) {
    Window.SetLogicalWidth(2000);
    Window.SetLogicalHeight(2000);
    Window.Canvas()->SetHorzPosition(96);
    EXPECT_EQ(Window.HorzRuler()->RulerOffset(), 1000);
    Window.Canvas()->SetVertPosition(48);
    EXPECT_EQ(Window.VertRuler()->RulerOffset(), 500);
    // The scroll position stays at 96 pixels. At 200 % that covers 48 logical units, so the offset
    // halves to 500.
    Window.SetZoomFactor(200);
    EXPECT_EQ(Window.HorzRuler()->ZoomFactor(), 200);
    EXPECT_EQ(Window.HorzRuler()->RulerOffset(), 500);
    // 500 is above the canvas maximum of 400, and the rulers receive the clamped value.
    Window.SetZoomFactor(500);
    EXPECT_EQ(Window.ZoomFactor(), 400);
    EXPECT_EQ(Window.HorzRuler()->ZoomFactor(), 400);
    EXPECT_EQ(Window.VertRuler()->ZoomFactor(), 400);
    Window.SetMeasurement(rmCentimeters);
    EXPECT_EQ(Window.HorzRuler()->RulerMeasurement(), rmCentimeters);
    EXPECT_EQ(Window.VertRuler()->RulerMeasurement(), rmCentimeters);
}

// An exception thrown from a handler is caught at the event boundary and passed to the installed
// handler, so it does not escape the event loop.
TEST_F(DTPWinTest, FailingHandlerGoesToTheExceptionHandler) {
    std::vector<std::string> failures;
    SetEventExceptionHandler([&](QObject*, const std::exception& e) { failures.emplace_back(e.what()); });
    Window.OnMouseDown = [](QObject*, TMouseButton, TShiftState, int32_t, int32_t) {
        throw std::runtime_error("no object here");
    };
    SendCanvasMouse(Surface(), QEvent::MouseButtonPress, {10, 10});
    // The global handler is cleared before checking, so it stays cleared for later tests whatever
    // the result.
    SetEventExceptionHandler({});
    EXPECT_EQ(failures, std::vector<std::string>{"no object here"});
}

// A picture for a person to look at. Only the scroll bars are checked. The page is 816 by 1056
// logical units, which at 96 per inch is 8.5 by 11 inches, with a 48-unit margin.
TEST_F(DTPWinTest, DocumentWindowLooksLikeADesktopProgram) {
    const int32_t margin = 48;
    Window.resize(520, 380);
    // -500 thousandths of an inch is 48 pixels, the margin, so both rulers read 0 at the page
    // corner.
    Window.SetRulerStartingOffsetHorz(-500);
    Window.SetRulerStartingOffsetVert(-500);
    Window.SetLogicalWidth(2 * margin + 816);
    Window.SetLogicalHeight(2 * margin + 1056);
    Window.Canvas()->OnPaint = [&](QObject*) {
        TCanvas& canvas = Window.GetCanvas();
        canvas.Brush().SetColor(clGray);
        canvas.FillRect(TRect{0, 0, 2000, 2000});
        canvas.Brush().SetColor(clWhite);
        canvas.Pen().SetColor(clBlack);
        canvas.Rectangle(margin + 1, margin + 1, margin + 817, margin + 1057);
        canvas.Font().SetName(QStringLiteral("Arial"));
        canvas.Font().SetSize(24);
        canvas.TextOut(margin + 96, margin + 96, QStringLiteral("Page at one inch"));
    };
    FlushCanvasEvents();
    // The page is 912 units wide, more than the 487 pixels left beside the 33-pixel ruler, and it
    // is taller than the canvas too, so both bars show.
    EXPECT_TRUE(Window.Canvas()->HorzScrollBar()->isVisible());
    EXPECT_TRUE(Window.Canvas()->VertScrollBar()->isVisible());
    GrabAndKeep(&Window, QStringLiteral("dtp-window-100"));
    // At 50 % the same page is drawn at half size for the second picture.
    Window.SetZoomFactor(50);
    GrabAndKeep(&Window, QStringLiteral("dtp-window-50"));
}

} // namespace
