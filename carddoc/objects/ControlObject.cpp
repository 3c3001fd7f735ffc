#include "carddoc/objects/ControlObject.h"

#include "carddoc/MainFormServices.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Rects.h"

#include <algorithm>

TControlObject::~TControlObject() {
    FreeControl();
}

void TControlObject::FreeControl() {
    if (!FControl)
        return;
    BeforeFreeControl();
    // The object is the control's owner; its canvas only shows it.
    std::unique_ptr<QWidget> owned(FControl.data());
    FControl = nullptr;
}

QWidget* TControlObject::GetControl() {
    if (FControl || IsGraphicControl())
        return FControl.data();
    std::unique_ptr<QWidget> control = CreateControl();
    control->hide();
    FControl = control.release();
    if (TZoomableCanvas* canvas = WindowCanvas())
        MoveControlTo(canvas);
    SetupControl();
    if (!FControl->parentWidget()) {
        if (TZoomableCanvas* hidden = MainForm ? MainForm->HiddenCanvas() : nullptr)
            MoveControlTo(hidden);
    }
    // The hidden canvas gives no window's zoom: there the control is only sized.
    if (OnWindowCanvas())
        SetZoom(ControlCanvas()->ZoomFactor());
    else
        UpdateControlBounds();
    AfterCreateControl();
    return FControl.data();
}

TZoomableCanvas* TControlObject::ControlCanvas() const {
    QWidget* surface = FControl ? FControl->parentWidget() : nullptr;
    auto* canvas = surface ? qobject_cast<TZoomableCanvas*>(surface->parentWidget()) : nullptr;
    return canvas && canvas->Surface() == surface ? canvas : nullptr;
}

TZoomableCanvas* TControlObject::WindowCanvas() const {
    const TCardFormServices* form = GetCardForm();
    return form ? form->PageCanvas() : nullptr;
}

TZoomableCanvas* TControlObject::HomeCanvas() const {
    if (TZoomableCanvas* canvas = WindowCanvas())
        return canvas;
    return MainForm ? MainForm->HiddenCanvas() : nullptr;
}

bool TControlObject::OnWindowCanvas() const {
    const TZoomableCanvas* canvas = ControlCanvas();
    return canvas && canvas == WindowCanvas();
}

void TControlObject::MoveControlTo(TZoomableCanvas* canvas) {
    // A new parent hides the control; the caller decides whether it shows.
    FControl->setParent(canvas ? canvas->Surface() : nullptr);
}

void TControlObject::UpdateControlBounds() {
    QWidget* control = Control();
    TZoomableCanvas* canvas = ControlCanvas();
    if (!control || !canvas)
        return;
    TRect r = GetScreenRect();
    TPoint scroll{0, 0};
    const TCardFormServices* form = GetCardForm();
    if (form && form->PageCanvas() == canvas) {
        // An object on no panel is placed as one on the first.
        r = form->PanelToPageRect(r, std::max(GetPanelIndex(), 0));
        scroll = TPoint{canvas->HorzPosition(), canvas->VertPosition()};
    }
    const int32_t zoom = canvas->ZoomFactor();
    const auto x = [zoom, &scroll](int32_t v) { return MulDiv(v, zoom, 100) - scroll.X; };
    const auto y = [zoom, &scroll](int32_t v) { return MulDiv(v, zoom, 100) - scroll.Y; };
    const TRect placed{x(r.Left), y(r.Top), x(r.Right), y(r.Bottom)};
    control->setGeometry(QRect(placed.Left, placed.Top, placed.Width(), placed.Height()));
}

bool TControlObject::IsControlVisible() const {
    // A control not yet made would be hidden.
    return FControl && !FControl->isHidden();
}

TRect TControlObject::GetScreenBounds() const {
    return InflateRect(GetScreenRect(), ControlFrame);
}

void TControlObject::SetScreenBounds(const TRect& r) {
    SetScreenRect(InflateRect(r, -ControlFrame));
}

void TControlObject::SetActive(bool active) {
    // Nothing to hide without a control; an object the card paints has none.
    if ((!active && !FControl) || IsGraphicControl())
        return;
    QWidget* control = GetControl();
    // Without a canvas the control would show as a window of its own.
    const bool show = active && !IsGraphicControl() && control->parentWidget();
    // The panels shown may have moved since the control was last placed.
    if (show)
        UpdateControlBounds();
    control->setVisible(show);
}

void TControlObject::SetBounds(const TRect& r) {
    if (r == Bounds())
        return;
    TCardObject::SetBounds(r);
    UpdateControlBounds();
}

void TControlObject::SetSelected(TSelectState state) {
    TCardObject::SetSelected(state);
    SetActive(state == ssOnly);
}

void TControlObject::SetZoom(int percent) {
    TCardObject::SetZoom(percent);
    UpdateControlBounds();
}

bool TControlObject::IsPaintedByCard() const {
    return !FControl || FControl->isHidden() || IsGraphicControl();
}

void TControlObject::AttachToWindow() {
    if (!FControl)
        return;
    TZoomableCanvas* home = HomeCanvas();
    if (ControlCanvas() != home) {
        MoveControlTo(home);
        // On its window the sole selected object shows its control at once.
        FControl->setVisible(OnWindowCanvas() && Selected() == ssOnly && !IsGraphicControl());
    }
    if (OnWindowCanvas())
        SetZoom(ControlCanvas()->ZoomFactor());
    else
        UpdateControlBounds();
}
