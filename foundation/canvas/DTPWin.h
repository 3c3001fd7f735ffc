#pragma once

#include "foundation/canvas/Ruler.h"
#include "foundation/canvas/ZoomableCanvas.h"

#include <QWidget>

// The frame of a document window: a top ruler (with the corner block), a left
// ruler below it and the zoomable canvas in the rest. The canvas's key, mouse,
// scroll and resize events reach the owner through the window's events with the
// window as Sender (OnPaint and OnZoom stay the canvas's own, so their Sender is
// the canvas); the rulers follow the canvas's zoom, scroll position and, while the
// mouse is over the canvas, the mouse position.
class TCustomDTPWindow : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = TCustomZoomableCanvas::TNotifyEvent;
    using TMouseEvent = TCustomZoomableCanvas::TMouseEvent;
    using TMouseMoveEvent = TCustomZoomableCanvas::TMouseMoveEvent;
    using TKeyEvent = TCustomZoomableCanvas::TKeyEvent;
    using TKeyPressEvent = TCustomZoomableCanvas::TKeyPressEvent;

    static constexpr int InitialSize = 150;

    explicit TCustomDTPWindow(QWidget* parent = nullptr);
    ~TCustomDTPWindow() override;

    TRuler* HorzRuler() const { return FHorzRuler; }
    TRuler* VertRuler() const { return FVertRuler; }
    TZoomableCanvas* Canvas() const { return FCanvas; }
    bool MouseInCanvas() const { return FMouseInCanvas; }

    TCanvas& GetCanvas() { return FCanvas->GetCanvas(); }
    int32_t LogicalX(int32_t x) { return FCanvas->LogicalX(x); }
    int32_t LogicalY(int32_t y) { return FCanvas->LogicalY(y); }
    void SetLogicalWidth(int32_t width);
    void SetLogicalHeight(int32_t height);
    // Each ruler's offset from its scroll bar's position.
    void UpdateRulerOffsets();
    // The ruler values of the last mouse position over the canvas.
    int32_t GetHorzPosition() const { return FHorzRuler->CurrentPosition(); }
    int32_t GetVertPosition() const { return FVertRuler->CurrentPosition(); }
    QCursor GetCanvasCursor() const { return FCanvas->Surface()->cursor(); }
    void SetCanvasCursor(const QCursor& cursor) { FCanvas->Surface()->setCursor(cursor); }
    const TRect& GetPaintRect() const { return FCanvas->PaintRect(); }

    uint16_t ZoomFactor() const { return FCanvas->ZoomFactor(); }
    // The canvas clamps the zoom; the rulers take what it keeps.
    void SetZoomFactor(uint16_t zoom);
    uint16_t MinZoomFactor() const { return FCanvas->MinZoomFactor(); }
    void SetMinZoomFactor(uint16_t zoom) { FCanvas->SetMinZoomFactor(zoom); }
    uint16_t MaxZoomFactor() const { return FCanvas->MaxZoomFactor(); }
    void SetMaxZoomFactor(uint16_t zoom) { FCanvas->SetMaxZoomFactor(zoom); }
    bool DrawBackground() const { return FCanvas->DrawBackground(); }
    void SetDrawBackground(bool value);
    TRulerMeasurement Measurement() const { return FHorzRuler->RulerMeasurement(); }
    void SetMeasurement(TRulerMeasurement measurement);
    int32_t RulerStartingOffsetHorz() const { return FHorzRuler->RulerStartingOffset(); }
    void SetRulerStartingOffsetHorz(int32_t offset) { FHorzRuler->SetRulerStartingOffset(offset); }
    int32_t RulerStartingOffsetVert() const { return FVertRuler->RulerStartingOffset(); }
    void SetRulerStartingOffsetVert(int32_t offset) { FVertRuler->SetRulerStartingOffset(offset); }
    bool ShowCurrentPosition() const { return FShowCurrentPosition; }
    void SetShowCurrentPosition(bool show);
    bool ShowRulers() const { return FShowRulers; }
    void SetShowRulers(bool show);

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TNotifyEvent OnScroll;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BindCanvasEvents();
    void BindCanvasKeys();
    void CanvasMouseMove(TShiftState shift, int32_t x, int32_t y);
    void CanvasMouseEnter();
    void CanvasMouseLeave();
    void CanvasScroll(QObject* bar);
    void ArrangeChildren();

    TRuler* FHorzRuler = nullptr;
    bool FMouseInCanvas = false;
    bool FShowCurrentPosition = false;
    bool FShowRulers = true;
    TZoomableCanvas* FCanvas = nullptr;
    TRuler* FVertRuler = nullptr;
};

class TDTPWindow : public TCustomDTPWindow {
    Q_OBJECT
public:
    using TCustomDTPWindow::TCustomDTPWindow;
};
