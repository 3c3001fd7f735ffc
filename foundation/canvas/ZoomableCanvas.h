#pragma once

#include "foundation/canvas/ControlEvents.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

#include <QAbstractScrollArea>
#include <QChar>
#include <QImage>

class QScrollBar;
class TCanvas;

// The scrolling drawing area of a document window. Its owner draws the document
// in logical units (one logical unit is one screen pixel at 100 %) on GetCanvas in
// OnPaint; the canvas maps them to pixels through the zoom percentage with the
// canvas's mapping mode, keeps the scroll ranges in step with the logical page size
// and the zoom, and hands every mouse position to its owner in logical units.
//
// The surface (the scroll area's viewport) is what is drawn on; client pixels are
// the surface's pixels, and the logical origin lies at minus the scroll positions,
// so the conversions account for scrolling by themselves. Outside painting,
// GetCanvas is a canvas over a one-pixel picture at the screen's resolution: it
// measures and converts, and what is drawn on it is not seen.
class TCustomZoomableCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TMouseEvent =
        std::function<void(QObject* sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y)>;
    using TMouseMoveEvent = std::function<void(QObject* sender, TShiftState shift, int32_t x, int32_t y)>;
    using TKeyEvent = std::function<void(QObject* sender, uint16_t& key, TShiftState shift)>;
    using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
    // Source is the widget the drag started from; null when it comes from
    // another program.
    using TDragOverEvent = std::function<void(QObject* sender, QObject* source, int32_t x, int32_t y,
                                              TDragState state, bool& accept)>;
    using TDragDropEvent = std::function<void(QObject* sender, QObject* source, int32_t x, int32_t y)>;

    static constexpr uint16_t DefaultMinZoomFactor = 25;
    static constexpr uint16_t DefaultMaxZoomFactor = 400;
    static constexpr int InitialSize = 105;

    explicit TCustomZoomableCanvas(QWidget* parent = nullptr);
    ~TCustomZoomableCanvas() override;

    // The canvas to draw on, with the zoom's mapping (MM_TEXT at 100, else
    // isotropic 100 : zoom) and the scroll position applied again on every call.
    TCanvas& GetCanvas();
    TPoint DeviceToLogical(TPoint p);
    int32_t LogicalX(int32_t x);
    int32_t LogicalY(int32_t y);
    TRect LogicalToDevice(const TRect& r);

    // The logical page size. Taken (and remembered for later zoom changes) only
    // while that direction's scroll bar is enabled.
    void SetLogicalWidth(int32_t width);
    void SetLogicalHeight(int32_t height);
    int32_t LogicalWidth() const { return FLogicalWidth; }
    int32_t LogicalHeight() const { return FLogicalHeight; }

    uint16_t ZoomFactor() const { return FZoomFactor; }
    // Clamped to the bounds; an unchanged zoom raises no OnZoom and repaints nothing.
    virtual void SetZoomFactor(uint16_t value);
    uint16_t MinZoomFactor() const { return FMinZoomFactor; }
    void SetMinZoomFactor(uint16_t value);
    uint16_t MaxZoomFactor() const { return FMaxZoomFactor; }
    void SetMaxZoomFactor(uint16_t value);
    // Whether the window around the canvas erases its background.
    bool DrawBackground() const { return FDrawBackground; }
    void SetDrawBackground(bool value);

    // The logical rectangle of the paint in progress (with a margin of one unit);
    // the owner may skip what lies outside it. Keeps its last value afterwards.
    const TRect& PaintRect() const { return FPaintRect; }
    // The logical rectangle a paint of the client rectangle update draws at the
    // given scroll positions and zoom.
    static TRect PaintRectOf(const TRect& update, int32_t horzPosition, int32_t vertPosition, uint16_t zoom);

    QWidget* Surface() const { return viewport(); }
    // The scroll bars: OnScroll's Sender is one of them.
    QScrollBar* HorzScrollBar() const { return horizontalScrollBar(); }
    QScrollBar* VertScrollBar() const { return verticalScrollBar(); }
    // Scroll ranges are the scrolled extent in pixels (the page at the zoom).
    int32_t HorzRange() const { return FHorzRange; }
    int32_t VertRange() const { return FVertRange; }
    int32_t HorzPosition() const;
    int32_t VertPosition() const;
    void SetHorzPosition(int32_t position);
    void SetVertPosition(int32_t position);
    // A disabled scroll bar is never shown, and the logical size of its direction
    // is not taken.
    bool HorzScrollBarVisible() const { return FHorzScrollBarVisible; }
    void SetHorzScrollBarVisible(bool visible);
    bool VertScrollBarVisible() const { return FVertScrollBarVisible; }
    void SetVertScrollBarVisible(bool visible);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    // Positions are logical.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    // A drag over the canvas is refused unless OnDragOver accepts it; only an
    // accepted drag can be dropped.
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnPaint;
    TNotifyEvent OnResize;
    // Sender is the scroll bar that moved.
    TNotifyEvent OnScroll;
    TNotifyEvent OnZoom;

protected:
    virtual void DoZoom();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    virtual bool DragOver(QObject* source, int32_t x, int32_t y, TDragState state);
    virtual void DragDrop(QObject* source, int32_t x, int32_t y);

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ApplyMapping(TCanvas& canvas) const;
    void UpdateScrollBars();
    void RunHandler(const std::function<void()>& handler);
    TPoint LogicalMousePosition(const QMouseEvent* event);
    void DragMotion(QDropEvent* event, TDragState state);

    int32_t FLogicalHeight = 0;
    int32_t FLogicalWidth = 0;
    bool FDrawBackground = false;
    uint16_t FMaxZoomFactor = DefaultMaxZoomFactor;
    uint16_t FMinZoomFactor = DefaultMinZoomFactor;
    TRect FPaintRect{};
    uint16_t FZoomFactor = 100;
    int32_t FHorzRange = 0;
    int32_t FVertRange = 0;
    bool FHorzScrollBarVisible = true;
    bool FVertScrollBarVisible = true;
    bool FClickPending = false;
    // The source of the drag over the canvas, for the leave that names no source.
    QObject* FDragSource = nullptr;
    // The canvas of the paint in progress, else null.
    TCanvas* FPaintCanvas = nullptr;
    QImage FMeasureImage;
    std::unique_ptr<TCanvas> FMeasureCanvas;
};

class TZoomableCanvas : public TCustomZoomableCanvas {
    Q_OBJECT
public:
    using TCustomZoomableCanvas::TCustomZoomableCanvas;
};
