/*
 * Assembles a document window from two rulers and a zoomable canvas and keeps the three in step.
 * The constructor binds the canvas's callbacks to this window's events, with the window as sender.
 * After that, canvas mouse moves drive the rulers' position lines, and scroll or resize events
 * move the ruler offsets. Zoom and size changes go to the canvas first and are then read back into
 * the rulers. FMouseInCanvas, set on enter and cleared on leave, gates both the position lines and
 * the forwarding of mouse moves.
 */
#include "foundation/canvas/DTPWin.h"

#include "foundation/winutil/InputState.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Turns the key-state flags from GetMouseKeyFlags into Qt buttons; only left, right and middle are
// read.
Qt::MouseButtons DTPWinButtonsOf(uint32_t keyFlags) {
    Qt::MouseButtons buttons;
    if (keyFlags & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (keyFlags & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (keyFlags & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    return buttons;
}

// Only Shift and Control are read, so the synthesized move never carries Alt.
Qt::KeyboardModifiers DTPWinModifiersOf(uint32_t keyFlags) {
    Qt::KeyboardModifiers modifiers;
    if (keyFlags & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keyFlags & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

} // namespace

TCustomDTPWindow::TCustomDTPWindow(QWidget* parent) : QWidget(parent) {
    resize(InitialSize, InitialSize);
    FHorzRuler = new TRuler(this);
    FHorzRuler->SetCorner(true);
    FVertRuler = new TRuler(this);
    FVertRuler->SetRulerAlignment(raLeft);
    FCanvas = new TZoomableCanvas(this);
    // Binding needs FCanvas to exist; ArrangeChildren comes last, once both rulers and the canvas
    // are there to place.
    BindCanvasEvents();
    BindCanvasKeys();
    ArrangeChildren();
}

TCustomDTPWindow::~TCustomDTPWindow() = default;

void TCustomDTPWindow::BindCanvasEvents() {
    FCanvas->OnMouseDown = [this](QObject*, TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
    };
    FCanvas->OnMouseUp = [this](QObject*, TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
        if (OnMouseUp)
            OnMouseUp(this, button, shift, x, y);
    };
    FCanvas->OnMouseMove = [this](QObject*, TShiftState shift, int32_t x, int32_t y) {
        CanvasMouseMove(shift, x, y);
    };
    FCanvas->OnMouseEnter = [this](QObject*) { CanvasMouseEnter(); };
    FCanvas->OnMouseLeave = [this](QObject*) { CanvasMouseLeave(); };
    FCanvas->OnScroll = [this](QObject* bar) { CanvasScroll(bar); };
    FCanvas->OnResize = [this](QObject*) {
        if (OnResize)
            OnResize(this);
        // After a resize the rulers are reset from the canvas's scroll positions at its new size.
        UpdateRulerOffsets();
    };
}

void TCustomDTPWindow::BindCanvasKeys() {
    FCanvas->OnKeyDown = [this](QObject*, uint16_t& key, TShiftState shift) {
        if (OnKeyDown)
            OnKeyDown(this, key, shift);
    };
    FCanvas->OnKeyUp = [this](QObject*, uint16_t& key, TShiftState shift) {
        if (OnKeyUp)
            OnKeyUp(this, key, shift);
    };
    FCanvas->OnKeyPress = [this](QObject*, QChar& key) {
        if (OnKeyPress)
            OnKeyPress(this, key);
    };
}

void TCustomDTPWindow::CanvasMouseMove(TShiftState shift, int32_t x, int32_t y) {
    // Outside the canvas the move is dropped entirely: neither the rulers nor OnMouseMove see it.
    if (!FMouseInCanvas)
        return;
    // The point is scaled by the zoom before PixelsToUnits divides by it again. At 96 pixels per
    // inch and zoom 200, x = 96 gives 192, and PixelsToUnits(192) = 192*1000*100/96/200 = 1000,
    // one inch, before the starting offset is added.
    const int32_t zoom = FCanvas->ZoomFactor();
    FHorzRuler->SetCurrentPosition(FHorzRuler->PixelsToUnits(x * zoom / 100) +
                                   FHorzRuler->RulerStartingOffset());
    FVertRuler->SetCurrentPosition(FVertRuler->PixelsToUnits(y * zoom / 100) +
                                   FVertRuler->RulerStartingOffset());
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TCustomDTPWindow::CanvasMouseEnter() {
    // The flag is set before the synthetic move below so that CanvasMouseMove does not drop it.
    FMouseInCanvas = true;
    FHorzRuler->SetShowCurrentPosition(FShowCurrentPosition);
    FVertRuler->SetShowCurrentPosition(FShowCurrentPosition);
    // The rulers and the owner see where the mouse is at once, not at its next move.
    QWidget* surface = FCanvas->Surface();
    const QPoint at = surface->mapFromGlobal(QCursor::pos());
    const uint32_t keyFlags = GetMouseKeyFlags();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(QCursor::pos()), Qt::NoButton,
                     DTPWinButtonsOf(keyFlags), DTPWinModifiersOf(keyFlags));
    QCoreApplication::sendEvent(surface, &move);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TCustomDTPWindow::CanvasMouseLeave() {
    FMouseInCanvas = false;
    // The lines go off whatever ShowCurrentPosition says; the setting itself is kept for the next
    // enter.
    FHorzRuler->SetShowCurrentPosition(false);
    FVertRuler->SetShowCurrentPosition(false);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TCustomDTPWindow::CanvasScroll(QObject* bar) {
    // Any bar other than the canvas's horizontal one moves the vertical ruler; the bar's pixel
    // value becomes the ruler's offset in units.
    TRuler* ruler = bar == FCanvas->HorzScrollBar() ? FHorzRuler : FVertRuler;
    auto* scrollBar = static_cast<QScrollBar*>(bar);
    ruler->SetRulerOffset(ruler->PixelsToUnits(scrollBar->value()));
    if (OnScroll)
        OnScroll(this);
}

void TCustomDTPWindow::SetLogicalWidth(int32_t width) {
    FCanvas->SetLogicalWidth(width);
    // The rulers then follow whatever scroll position the canvas holds after the change.
    UpdateRulerOffsets();
}

void TCustomDTPWindow::SetLogicalHeight(int32_t height) {
    FCanvas->SetLogicalHeight(height);
    UpdateRulerOffsets();
}

void TCustomDTPWindow::UpdateRulerOffsets() {
    FHorzRuler->SetRulerOffset(FHorzRuler->PixelsToUnits(FCanvas->HorzPosition()));
    FVertRuler->SetRulerOffset(FVertRuler->PixelsToUnits(FCanvas->VertPosition()));
}

void TCustomDTPWindow::SetZoomFactor(uint16_t zoom) {
    FCanvas->SetZoomFactor(zoom);
    FHorzRuler->SetZoomFactor(FCanvas->ZoomFactor());
    FVertRuler->SetZoomFactor(FCanvas->ZoomFactor());
    // The offsets are recomputed because PixelsToUnits divides by the zoom: a 96-pixel scroll is
    // 1000 units at zoom 100 but 500 at zoom 200.
    UpdateRulerOffsets();
}

void TCustomDTPWindow::SetDrawBackground(bool value) {
    FCanvas->SetDrawBackground(value);
    // Without it the window leaves its background to what its children draw.
    setAutoFillBackground(value);
}

void TCustomDTPWindow::SetMeasurement(TRulerMeasurement measurement) {
    FHorzRuler->SetRulerMeasurement(measurement);
    FVertRuler->SetRulerMeasurement(measurement);
}

void TCustomDTPWindow::SetShowCurrentPosition(bool show) {
    if (show == FShowCurrentPosition)
        return;
    FShowCurrentPosition = show;
    // The line only appears while the mouse is over the canvas; otherwise CanvasMouseEnter
    // switches it on later.
    FHorzRuler->SetShowCurrentPosition(show && FMouseInCanvas);
    FVertRuler->SetShowCurrentPosition(show && FMouseInCanvas);
}

void TCustomDTPWindow::SetShowRulers(bool show) {
    if (show == FShowRulers)
        return;
    FShowRulers = show;
    FHorzRuler->setVisible(show);
    FVertRuler->setVisible(show);
    // With the rulers hidden, ArrangeChildren gives their room to the canvas.
    ArrangeChildren();
    repaint();
}

void TCustomDTPWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeChildren();
}

void TCustomDTPWindow::ArrangeChildren() {
    // The top ruler is always placed full width, even when hidden; only size, which is 0 without
    // rulers, moves the left ruler and the canvas. At 150 by 150 with rulers, the canvas lies at
    // (33, 33) and is 117 by 117. std::max keeps the sizes at 0 when the window is smaller than a
    // ruler.
    const int size = FShowRulers ? TCustomRuler::RulerSize : 0;
    FHorzRuler->setGeometry(0, 0, width(), TCustomRuler::RulerSize);
    FVertRuler->setGeometry(0, size, TCustomRuler::RulerSize, std::max(height() - size, 0));
    FCanvas->setGeometry(size, size, std::max(width() - size, 0), std::max(height() - size, 0));
}
