#pragma once

#include "carddoc/CardObject.h"

#include <memory>

#include <QPointer>
#include <QWidget>

class TZoomableCanvas;

// The base of the page objects edited through a control (the rich text frame's
// text control, the table grid). The control is made on first use (GetControl),
// sits over the object's rectangle on the zoomable canvas of the window that
// shows the object's card, is shown while the object is the only selected one,
// and goes with the object (or sooner, where a kind frees it when editing
// ends). Placing, zooming and hiding make no control. A kind the card paints
// whole (IsGraphicControl) never has one.
//
// Where the control sits: on the page canvas of the window that shows the
// object's own card (GetCardForm), whichever window is active; while no window
// shows the card (a card being made or read without one, an object outside any
// panel), on the main window's hidden canvas, placed by scale alone and without
// the window's zoom. When a window binds the card, or the object comes into a
// panel of a shown card, the control moves to that window (AttachToWindow).
//
// Ownership: the object owns its control and frees it in its destructor. The
// control's Qt parent (the canvas's surface) would free it too if the canvas
// went first; FControl is a QPointer, so that a control freed that way is
// forgotten, never freed twice. The next GetControl then makes a new one. The
// object's data never lives only in its control: each kind writes the edits
// back to its model values before its control goes either way (the rich text
// frame its content, the table grid its cells and sizes), so that nothing is
// lost and the new control starts from them.
class TControlObject : public TCardObject {
public:
    ~TControlObject() override;

    // The control, made on the first call (null for a kind that has none); the
    // editing operations reach the control through it, so none exists before
    // it is needed.
    QWidget* GetControl();
    // The control when it has been made; null otherwise. Makes nothing.
    QWidget* Control() const { return FControl.data(); }
    // The canvas the control sits on; null without a control or a canvas.
    TZoomableCanvas* ControlCanvas() const;
    // Places the control over the object: on a window's page canvas at the
    // canvas's zoom and scroll position, on the hidden canvas by its zoom alone.
    void UpdateControlBounds();

    bool IsControlVisible() const override;
    // The screen rectangle with the frame around the control: 12 pixels a side.
    TRect GetScreenBounds() const override;
    // Shows the control (placed anew) while active, unless it is never shown.
    void SetActive(bool active) override;
    // Nothing for the rectangle the object has; else the control follows.
    void SetBounds(const TRect& r) override;
    void SetScreenBounds(const TRect& r) override;
    // Only the sole selected object shows its control.
    void SetSelected(TSelectState state) override;
    // The control is placed anew; the zoom is read from its canvas.
    void SetZoom(int percent) override;
    // A control that is hidden, or never shown, leaves the painting to the window.
    bool IsPaintedByCard() const override;
    void AttachToWindow() override;

    // The frame around a hosted control, in screen pixels a side.
    static constexpr int32_t ControlFrame = 12;

protected:
    TControlObject(bool centerH, bool centerV) : TCardObject(centerH, centerV) {}
    explicit TControlObject(TStored::EmptyInstance empty) : TCardObject(empty) {}

    // The steps of GetControl a kind fills in, in the order they run: the control
    // is made (CreateControl, hidden), gets its first parent, SetupControl, is
    // placed, AfterCreateControl.
    virtual std::unique_ptr<QWidget> CreateControl() const = 0;
    virtual void SetupControl() {}
    virtual void AfterCreateControl() {}
    // Runs before the control is freed.
    virtual void BeforeFreeControl() {}
    // The kind has no control: the card paints the object (the headline).
    virtual bool IsGraphicControl() const { return false; }

    // BeforeFreeControl, then the control is freed. The destructor runs it, but
    // by then only this class's BeforeFreeControl is reached: a kind whose
    // BeforeFreeControl does work calls FreeControl in its own destructor.
    void FreeControl();

private:
    // The canvas of the window that shows the object's card; null when none does.
    TZoomableCanvas* WindowCanvas() const;
    // The canvas the control belongs on now: the window's, else the hidden one.
    TZoomableCanvas* HomeCanvas() const;
    // The control sits on the page canvas of the window showing the card.
    bool OnWindowCanvas() const;
    // Puts the control on the canvas's surface (no parent without a canvas).
    void MoveControlTo(TZoomableCanvas* canvas);

    QPointer<QWidget> FControl;
};
