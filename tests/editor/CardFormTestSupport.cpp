/*
 * Helpers for document window tests. They count colours in grabbed pictures of the page view and
 * provide a line object whose rectangle holds its two ends. TPageMouse drives the page view
 * through Qt mouse events sent to the canvas surface. The fake host saves or refuses as
 * configured. The fixture creates windows, keeps the fake main window's list in step, and frees
 * the windows in TearDown.
 */
#include "tests/editor/CardFormTestSupport.h"

#include "carddoc/CardPanel.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/winutil/PointRoutines.h"
#include "platform/rtl/Rects.h"
#include "tests/foundation/canvas/CanvasTestSupport.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

namespace brevanto {

DEFINE_STORED_CLASS(TTestFrameObject, TTestCardObject)

namespace {

// How near the line a point hits it, in pixels.
constexpr int32_t TestLineTolerance = 6;

} // namespace

QRgb PixelAt(const QImage& image, int x, int y) {
    // The alpha byte is replaced by 255, so a pixel matches the opaque qRgb constants whatever
    // alpha the grab carries. For example, 0x00FF0000 becomes 0xFFFF0000, which is Red.
    return (image.pixel(x, y) & 0xFFFFFF) | 0xFF000000;
}

int CountOnRow(const QImage& image, QRgb colour, int y, int x1, int x2) {
    int count = 0;
    for (int x = x1; x <= x2; ++x)
        count += PixelAt(image, x, y) == colour;
    return count;
}

int CountOnColumn(const QImage& image, QRgb colour, int x, int y1, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        count += PixelAt(image, x, y) == colour;
    return count;
}

// Exchanging the corners exchanges the ends: {10,20,50,60} becomes {50,60,10,20}. The change goes
// through SetBounds, so RealignCount counts it too.
void TTestLineObject::SwapEnds() {
    ++Swaps;
    const TRect r = Bounds();
    SetBounds(TRect{r.Right, r.Bottom, r.Left, r.Top});
}

void TTestLineObject::SetBounds(const TRect& r) {
    // The rectangle is stored raw, not normalised, because its corners are the line's ends in
    // order.
    ++RealignCount;
    SetRawBounds(r);
}

TRect TTestLineObject::GetUpdateRect() const {
    // The screen rectangle may be reversed, so it is normalised first. A selected line's area then
    // grows by 6 pixels a side: (10,10)-(50,50) becomes (4,4)-(56,56).
    const TRect normal = NormalizeRect(GetScreenRect());
    return Selected() != ssNotSelected ? InflateRect(normal, TestLineTolerance) : normal;
}

TCursor TTestLineObject::GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const {
    // Only movesLeft chooses the end: true for the first end (Left, Top), false for the second.
    // movesTop is always false for a line.
    movesTop = false;
    if (Locked())
        return crDefault;
    const TRect r = GetScreenRect();
    movesLeft = HandleHit(TPoint{r.Left, r.Top}, p);
    if (movesLeft || HandleHit(TPoint{r.Right, r.Bottom}, p))
        return crSizeAll;
    return crHand;
}

bool TTestLineObject::ContainsPoint(TPoint p) const {
    const TRect r = GetScreenRect();
    bool hit = false;
    // The test is a square of 6 pixels around each point of the line, not a distance. On
    // (0,0)-(100,0), the point (50,6) hits and (50,7) misses. The callback returns false once a
    // point is near, which ends the walk with hit left true.
    LineDDA(TPoint{r.Left, r.Top}, TPoint{r.Right, r.Bottom}, [&](TPoint q) {
        hit = std::abs(q.X - p.X) <= TestLineTolerance && std::abs(q.Y - p.Y) <= TestLineTolerance;
        return !hit;
    });
    return hit;
}

void TTestLineObject::DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) {
    const TRect r = GetScreenRect();
    canvas.MoveTo(r.Left + dx, r.Top + dy);
    canvas.LineTo(r.Right + dx, r.Bottom + dy);
}

void TPageMouse::Enter(TCardForm& form) {
    // Every later event goes to this surface. Enter must therefore come before any other call,
    // because the default constructor leaves it null.
    FSurface = form.DTPWindow()->Canvas()->Surface();
    QEnterEvent enter(QPointF(0, 0), QPointF(0, 0), FSurface->mapToGlobal(QPointF(0, 0)));
    QCoreApplication::sendEvent(FSurface, &enter);
    FlushCanvasEvents();
}

void TPageMouse::Send(QEvent::Type type, TPoint p, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers modifiers) {
    // The point is local to the surface, and its global position is mapped from it. sendEvent
    // delivers the event before it returns.
    const QPointF local(p.X, p.Y);
    QMouseEvent event(type, local, FSurface->mapToGlobal(local), button, held, modifiers);
    QCoreApplication::sendEvent(FSurface, &event);
}

void TPageMouse::Hover(TPoint p, Qt::KeyboardModifiers modifiers) {
    Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, modifiers);
}

void TPageMouse::Press(TPoint p, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
    Send(QEvent::MouseButtonPress, p, button, button, modifiers);
}

void TPageMouse::DragTo(TPoint p, Qt::KeyboardModifiers modifiers) {
    // A move reports no button of its own, but the left button as held.
    Send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, modifiers);
}

void TPageMouse::Release(TPoint p, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
    // After a release no button is held any more.
    Send(QEvent::MouseButtonRelease, p, button, Qt::NoButton, modifiers);
}

void TPageMouse::Drag(TPoint from, TPoint to, Qt::KeyboardModifiers modifiers) {
    Hover(from);
    Press(from, modifiers);
    // Integer halves give the middle point: from (0,0) to (11,5) the view first sees (5,2), so it
    // gets a move before the end point.
    DragTo(TPoint{(from.X + to.X) / 2, (from.Y + to.Y) / 2}, modifiers);
    DragTo(to, modifiers);
    Release(to, modifiers);
}

void TPageMouse::Click(TPoint p, Qt::KeyboardModifiers modifiers) {
    Hover(p);
    Press(p, modifiers);
    Release(p, modifiers);
}

// Unlike Click, there is no Hover first, so the pointer jumps straight to p.
void TPageMouse::RightClick(TPoint p) {
    Press(p, Qt::NoModifier, Qt::RightButton);
    Release(p, Qt::NoModifier, Qt::RightButton);
}

// Every call counts, even a refused one. The modified flag is cleared only when the save succeeds,
// so a failed or cancelled save leaves the document modified. A NonameNumber of -1 marks a
// document that already has a name.
bool FakeCardFormHost::SaveCardForm(TCardForm& form) {
    ++Saves;
    if (!SaveSucceeds)
        return false;
    if (form.NonameNumber() != -1) {
        if (SaveAsName.isEmpty())
            return false;
        form.Card()->FileName = SaveAsName;
        form.SetNamed();
        form.UpdateCaption();
    }
    form.Card()->SetModified(false);
    return true;
}

void CardFormTest::TearDown() {
    // A window a test has already deleted leaves a null QPointer here, and deleting null does
    // nothing. The windows go before the base TearDown tears down the card-model fakes.
    for (const QPointer<TCardForm>& form : FWindows)
        delete form.data();
    FWindows.clear();
    CardModelTest::TearDown();
}

TCardForm& CardFormTest::EmptyWindow(TCardLayout layout) {
    Host.Layout = layout;
    auto* form = new TCardForm(Host);
    FWindows.emplace_back(form);
    Main.Windows.push_back(form);
    // However a window ends, it leaves the fake main window's list.
    QObject::connect(form, &QObject::destroyed, [this, form] {
        Main.Windows.erase(std::remove(Main.Windows.begin(), Main.Windows.end(), form), Main.Windows.end());
    });
    return *form;
}

TCardForm& CardFormTest::NewWindow(TCardLayout layout, TCardCategory category, int width, int height) {
    TCardForm& form = EmptyWindow(layout);
    form.resize(width, height);
    // The card is set after the resize and before the window is shown. Flushing afterwards lets
    // the first layout and paint finish before the test looks.
    form.SetCard(std::make_unique<TCard>(layout, category));
    form.show();
    FlushCanvasEvents();
    return form;
}

TTestCardObject& CardFormTest::AddObject(TCardForm& form, int panel, const TRect& bounds) {
    auto obj = std::make_unique<TTestCardObject>();
    obj->SetBounds(bounds);
    TTestCardObject& added = *obj;
    // The panel takes ownership of the object, and the returned reference stays valid while it
    // holds it.
    form.Card()->GetPage(form.CurrentPage())->GetPanel(panel)->AddObject(std::move(obj));
    return added;
}

QImage CardFormTest::RenderPageView(TCardForm& form, const QString& name) {
    // Pending canvas events are handled first, so the grab shows the latest state.
    FlushCanvasEvents();
    return GrabAndKeep(form.DTPWindow()->Canvas()->Surface(), name);
}

} // namespace brevanto
