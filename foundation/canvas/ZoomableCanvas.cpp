/*
 * Turns a Qt scroll area into a zoomable drawing surface. Owners draw on GetCanvas in OnPaint and
 * get every input position in logical units. GetCanvas is the painter-backed canvas while
 * paintEvent runs and the one-pixel measuring canvas otherwise, and the zoom and scroll mapping
 * are applied again on each call. The scroll ranges are the logical page size scaled by the zoom.
 * Qt's mouse, key and drag events pass through RunHandler, are converted to logical points, and go
 * through the virtual MouseDown, DragOver and similar methods to the On callbacks. FClickPending
 * links a press to its release, and FDragSource links a drag's enter or move to its leave or drop.
 */
#include "foundation/canvas/ZoomableCanvas.h"

#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/CanvasRoutines.h"
#include "foundation/winutil/InputState.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>
#include <cmath>

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The scroll step of a click on a scroll bar's arrow, in pixels.
constexpr int ZoomableCanvasLineStep = 8;

// Clears the canvas of the paint in progress however the paint ends.
class TPaintCanvasScope {
public:
    // The constructor points the widget's slot at the paint canvas, and the destructor sets it
    // back to null.
    TPaintCanvasScope(TCanvas*& slot, TCanvas& canvas) : FSlot(slot) { FSlot = &canvas; }
    ~TPaintCanvasScope() { FSlot = nullptr; }
    TPaintCanvasScope(const TPaintCanvasScope&) = delete;
    TPaintCanvasScope& operator=(const TPaintCanvasScope&) = delete;

private:
    // A reference to the widget's own FPaintCanvas member, so both the set and the clear reach the
    // widget.
    TCanvas*& FSlot;
};

// The maximum is the extent minus one page, so the last page stays in view. For example, a range
// of 1000 with a 300-pixel viewport gives values 0 to 700. A disabled direction gets 0 to 0, which
// holds its position at 0. The page step is at least 1 because the viewport may have zero size.
void SetScrollBarExtent(QScrollBar* bar, int32_t range, int page, bool enabled) {
    bar->setPageStep(std::max(page, 1));
    bar->setSingleStep(ZoomableCanvasLineStep);
    bar->setRange(0, enabled ? std::max(range - page, 0) : 0);
}

} // namespace

// The white one-pixel RGB32 image backs the measuring canvas used outside painting. Mouse tracking
// delivers moves with no button held. Each scroll bar's valueChanged reaches OnScroll with that
// bar as the sender.
TCustomZoomableCanvas::TCustomZoomableCanvas(QWidget* parent)
    : QAbstractScrollArea(parent), FMeasureImage(1, 1, QImage::Format_RGB32) {
    FMeasureImage.fill(Qt::white);
    FMeasureCanvas = std::make_unique<TCanvas>(FMeasureImage, ScreenPixelsPerInch());
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    resize(InitialSize, InitialSize);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        RunHandler([this] {
            if (OnScroll)
                OnScroll(HorzScrollBar());
        });
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        RunHandler([this] {
            if (OnScroll)
                OnScroll(VertScrollBar());
        });
    });
}

TCustomZoomableCanvas::~TCustomZoomableCanvas() = default;

TCanvas& TCustomZoomableCanvas::GetCanvas() {
    // Both canvases are re-mapped here because the zoom or the scroll position may have changed
    // since the last call.
    TCanvas& canvas = FPaintCanvas != nullptr ? *FPaintCanvas : *FMeasureCanvas;
    ApplyMapping(canvas);
    return canvas;
}

void TCustomZoomableCanvas::ApplyMapping(TCanvas& canvas) const {
    SetCanvasZoom(canvas, FZoomFactor);
    canvas.SetWindowOrg(0, 0);
    // Origins are in device pixels. At scroll 50 and zoom 200, pixel 0 maps to logical 25 (50 ×
    // 100 / 200).
    canvas.SetViewportOrg(-HorzPosition(), -VertPosition());
}

TPoint TCustomZoomableCanvas::DeviceToLogical(TPoint p) {
    return GetCanvas().DPtoLP(p);
}

// Only X is read. Under the isotropic mapping the x result does not depend on the y passed in.
int32_t TCustomZoomableCanvas::LogicalX(int32_t x) {
    return DeviceToLogical(TPoint{x, 0}).X;
}

int32_t TCustomZoomableCanvas::LogicalY(int32_t y) {
    return DeviceToLogical(TPoint{0, y}).Y;
}

TRect TCustomZoomableCanvas::LogicalToDevice(const TRect& r) {
    return GetCanvas().LPtoDP(r);
}

// The range is the page in pixels at the current zoom: a width of 800 at zoom 150 gives
// MulDiv(800, 150, 100) = 1200. While the bar is disabled nothing is stored, so a later zoom
// change rescales the previous width.
void TCustomZoomableCanvas::SetLogicalWidth(int32_t width) {
    if (!FHorzScrollBarVisible)
        return;
    FHorzRange = MulDiv(width, FZoomFactor, 100);
    FLogicalWidth = width;
    UpdateScrollBars();
}

void TCustomZoomableCanvas::SetLogicalHeight(int32_t height) {
    if (!FVertScrollBarVisible)
        return;
    FVertRange = MulDiv(height, FZoomFactor, 100);
    FLogicalHeight = height;
    UpdateScrollBars();
}

void TCustomZoomableCanvas::SetZoomFactor(uint16_t value) {
    // Clamped to the bounds: with bounds 25 to 400, a value of 500 becomes 400 and 10 becomes 25.
    uint16_t zoom = std::min(std::max(value, FMinZoomFactor), FMaxZoomFactor);
    if (zoom == FZoomFactor)
        return;
    FZoomFactor = zoom;
    // OnZoom runs before the ranges are rescaled, so its handler sees the new zoom with the old
    // scroll ranges.
    DoZoom();
    SetLogicalHeight(FLogicalHeight);
    SetLogicalWidth(FLogicalWidth);
    viewport()->update();
}

void TCustomZoomableCanvas::DoZoom() {
    if (OnZoom)
        OnZoom(this);
}

void TCustomZoomableCanvas::SetMinZoomFactor(uint16_t value) {
    // The minimum never rises above the maximum. Applying the current zoom again pulls it inside
    // the new bounds, and OnZoom is raised only if the zoom moved.
    uint16_t bound = std::min(FMaxZoomFactor, value);
    if (bound == FMinZoomFactor)
        return;
    FMinZoomFactor = bound;
    SetZoomFactor(FZoomFactor);
}

void TCustomZoomableCanvas::SetMaxZoomFactor(uint16_t value) {
    uint16_t bound = std::max(FMinZoomFactor, value);
    if (bound == FMaxZoomFactor)
        return;
    FMaxZoomFactor = bound;
    SetZoomFactor(FZoomFactor);
}

void TCustomZoomableCanvas::SetDrawBackground(bool value) {
    if (value == FDrawBackground)
        return;
    FDrawBackground = value;
    // Only switching the background on repaints. Switching it off leaves the surface as drawn.
    if (value) {
        update();
        viewport()->update();
    }
}

TRect TCustomZoomableCanvas::PaintRectOf(const TRect& update, int32_t horzPosition, int32_t vertPosition,
                                         uint16_t zoom) {
    // Adds the scroll position, then scales pixels by 100/zoom. Left and top are truncated minus
    // one; right and bottom are rounded away plus one. At zoom 200 and scroll 30,0, an update of
    // 0,0,100,50 gives 14,-1,66,26.
    const long double scale = 100.0L / zoom;
    const long double left = (update.Left + horzPosition) * scale;
    const long double top = (update.Top + vertPosition) * scale;
    const long double right = (update.Right + horzPosition) * scale;
    const long double bottom = (update.Bottom + vertPosition) * scale;
    return TRect{static_cast<int32_t>(std::trunc(left)) - 1, static_cast<int32_t>(std::trunc(top)) - 1,
                 static_cast<int32_t>(RoundAway(right)) + 1, static_cast<int32_t>(RoundAway(bottom)) + 1};
}

int32_t TCustomZoomableCanvas::HorzPosition() const {
    return horizontalScrollBar()->value();
}

int32_t TCustomZoomableCanvas::VertPosition() const {
    return verticalScrollBar()->value();
}

void TCustomZoomableCanvas::SetHorzPosition(int32_t position) {
    horizontalScrollBar()->setValue(position);
}

void TCustomZoomableCanvas::SetVertPosition(int32_t position) {
    verticalScrollBar()->setValue(position);
}

void TCustomZoomableCanvas::SetHorzScrollBarVisible(bool visible) {
    FHorzScrollBarVisible = visible;
    setHorizontalScrollBarPolicy(visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    UpdateScrollBars();
}

void TCustomZoomableCanvas::SetVertScrollBarVisible(bool visible) {
    FVertScrollBarVisible = visible;
    setVerticalScrollBarPolicy(visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    UpdateScrollBars();
}

void TCustomZoomableCanvas::UpdateScrollBars() {
    SetScrollBarExtent(horizontalScrollBar(), FHorzRange, viewport()->width(), FHorzScrollBarVisible);
    SetScrollBarExtent(verticalScrollBar(), FVertRange, viewport()->height(), FVertScrollBarVisible);
}

void TCustomZoomableCanvas::RunHandler(const std::function<void()>& handler) {
    RunEventHandler(this, handler);
}

bool TCustomZoomableCanvas::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Enter)
        RunHandler([this] {
            if (OnMouseEnter)
                OnMouseEnter(this);
        });
    else if (event->type() == QEvent::Leave)
        RunHandler([this] {
            if (OnMouseLeave)
                OnMouseLeave(this);
        });
    return QAbstractScrollArea::viewportEvent(event);
}

void TCustomZoomableCanvas::paintEvent(QPaintEvent* event) {
    const QRect update = event->rect();
    // QRect's right() and bottom() are inclusive. Adding 1 gives exclusive edges: a 100-pixel-wide
    // rect at 0 has right() 99 and becomes Right 100.
    const TRect updateRect{update.left(), update.top(), update.right() + 1, update.bottom() + 1};
    FPaintRect = PaintRectOf(updateRect, HorzPosition(), VertPosition(), FZoomFactor);
    QPainter painter(viewport());
    TCanvas canvas(painter);
    // Declared after canvas so that it is destroyed first. The slot is therefore cleared before
    // the painter canvas it points to goes away.
    TPaintCanvasScope scope(FPaintCanvas, canvas);
    // The clipping lives as long as the paint's canvas, so no handler outlives it.
    canvas.SelectClipRgn(QRegion(update));
    RunHandler([this] {
        if (OnPaint)
            OnPaint(this);
    });
    canvas.RemoveClipRgn();
}

void TCustomZoomableCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The viewport size sets the page steps and maxima, so they are recomputed before OnResize
    // runs.
    UpdateScrollBars();
    RunHandler([this] {
        if (OnResize)
            OnResize(this);
    });
}

void TCustomZoomableCanvas::scrollContentsBy(int dx, int dy) {
    // Moves the drawing and the controls on the surface; only the uncovered
    // strip is painted again.
    viewport()->scroll(dx, dy);
}

TPoint TCustomZoomableCanvas::LogicalMousePosition(const QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    return DeviceToLogical(TPoint{pos.x(), pos.y()});
}

void TCustomZoomableCanvas::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TCustomZoomableCanvas::MouseMove(TShiftState shift, int32_t x, int32_t y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TCustomZoomableCanvas::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

bool TCustomZoomableCanvas::DragOver(QObject* source, int32_t x, int32_t y, TDragState state) {
    // With a handler, accept starts true, so a handler that never sets it accepts the drag.
    // Without a handler the result is false.
    bool accept = static_cast<bool>(OnDragOver);
    if (OnDragOver)
        OnDragOver(this, source, x, y, state, accept);
    return accept;
}

void TCustomZoomableCanvas::DragDrop(QObject* source, int32_t x, int32_t y) {
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

// Without OnDragOver the canvas takes no drags. With it, the canvas stays the
// drag's target from the enter on, so the owner is asked again at every move;
// where it refuses, the drop is not allowed.
void TCustomZoomableCanvas::DragMotion(QDropEvent* event, TDragState state) {
    // Ignored first, so a missing handler or a refused move leaves the drag unaccepted.
    event->ignore();
    if (!OnDragOver)
        return;
    RunHandler([this, event, state] {
        FDragSource = event->source();
        const QPoint pos = event->position().toPoint();
        const TPoint p = DeviceToLogical(TPoint{pos.x(), pos.y()});
        if (DragOver(FDragSource, p.X, p.Y, state))
            event->acceptProposedAction();
        else if (state == dsDragEnter) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
        }
    });
}

void TCustomZoomableCanvas::dragEnterEvent(QDragEnterEvent* event) { DragMotion(event, dsDragEnter); }

void TCustomZoomableCanvas::dragMoveEvent(QDragMoveEvent* event) { DragMotion(event, dsDragMove); }

// The leave carries no position: the owner is told the drag left at the origin.
void TCustomZoomableCanvas::dragLeaveEvent(QDragLeaveEvent* event) {
    // FDragSource, saved at enter and move, is cleared only after the handler has used it.
    RunHandler([this] { DragOver(FDragSource, 0, 0, dsDragLeave); });
    FDragSource = nullptr;
}

void TCustomZoomableCanvas::dropEvent(QDropEvent* event) {
    // Stays ignored unless the handler reaches acceptProposedAction, after DragDrop has returned.
    event->ignore();
    RunHandler([this, event] {
        const QPoint pos = event->position().toPoint();
        const TPoint p = DeviceToLogical(TPoint{pos.x(), pos.y()});
        DragDrop(event->source(), p.X, p.Y);
        event->acceptProposedAction();
    });
    FDragSource = nullptr;
}

void TCustomZoomableCanvas::mousePressEvent(QMouseEvent* event) {
    RunHandler([this, event] {
        setFocus(Qt::MouseFocusReason);
        // Only a left press arms a click. Any other button's press disarms one still pending.
        FClickPending = event->button() == Qt::LeftButton;
        const TPoint p = LogicalMousePosition(event);
        MouseDown(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.X,
                  p.Y);
    });
}

void TCustomZoomableCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    RunHandler([this, event] {
        // Disarming here means the release after a double click raises no OnClick. OnDblClick runs
        // before MouseDown, which gets ssDouble added to its shift state.
        FClickPending = false;
        const TPoint p = LogicalMousePosition(event);
        if (event->button() == Qt::LeftButton && OnDblClick)
            OnDblClick(this);
        MouseDown(MouseButtonOf(event->button()),
                  ShiftStateOf(event->modifiers(), event->buttons()) | ssDouble, p.X, p.Y);
    });
}

void TCustomZoomableCanvas::mouseMoveEvent(QMouseEvent* event) {
    RunHandler([this, event] {
        const TPoint p = LogicalMousePosition(event);
        MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), p.X, p.Y);
    });
}

void TCustomZoomableCanvas::mouseReleaseEvent(QMouseEvent* event) {
    RunHandler([this, event] {
        const TPoint p = LogicalMousePosition(event);
        // A click needs an armed left press and a left release inside the surface. Pressing,
        // dragging out and releasing outside raises MouseUp only.
        const bool click = FClickPending && event->button() == Qt::LeftButton &&
                           viewport()->rect().contains(event->position().toPoint());
        FClickPending = false;
        if (click && OnClick)
            OnClick(this);
        MouseUp(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.X, p.Y);
    });
}

void TCustomZoomableCanvas::keyPressEvent(QKeyEvent* event) {
    RunHandler([this, event] {
        // key is passed by reference so OnKeyDown may change or clear it. pressed keeps the
        // original for the swallow test.
        const uint16_t pressed = static_cast<uint16_t>(VirtualKeyOf(event->key()));
        uint16_t key = pressed;
        if (OnKeyDown)
            OnKeyDown(this, key, ShiftStateOf(event->modifiers(), Qt::NoButton));
        // A handler that clears the key swallows its character.
        if ((pressed != 0 && key == 0) || event->text().isEmpty())
            return;
        // Only the first character of the text reaches OnKeyPress. When the key has no virtual
        // code (pressed 0), clearing it cannot swallow the character.
        QChar ch = event->text().at(0);
        if (OnKeyPress)
            OnKeyPress(this, ch);
    });
}

// A held key repeats its press only, as the platform's keys do: the release comes
// once, when the key is let go.
void TCustomZoomableCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat())
        return;
    RunHandler([this, event] {
        // Changes OnKeyUp makes to key are not read back.
        uint16_t key = static_cast<uint16_t>(VirtualKeyOf(event->key()));
        if (OnKeyUp)
            OnKeyUp(this, key, ShiftStateOf(event->modifiers(), Qt::NoButton));
    });
}
