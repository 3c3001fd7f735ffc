/*
 * Implements the test object kinds. TTestControlObject logs every control step and zoom into a
 * shared TControlLog before or instead of the base behaviour, and its control is a TTestControl
 * that counts its own destruction. TTestTextControlObject makes a plain widget and paints a fixed
 * colour pattern, so tests can check drawing from pixels.
 */
#include "tests/carddoc/objects/ControlTestSupport.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"

#include <algorithm>

DEFINE_STORED_CLASS(TTestControlObject, TControlObject)
DEFINE_STORED_CLASS(TTestTextControlObject, TTextControlObject)

TTestControlObject::TTestControlObject(TControlLog& log, const TRect& bounds)
    : TControlObject(false, false), FLog(log) {
    SetRawBounds(bounds);
}

std::unique_ptr<TCardObject> TTestControlObject::CreateDefault() const {
    // The default instance shares this object's log and has bounds of {0, 0, 100, 100}.
    return std::make_unique<TTestControlObject>(FLog, TRect{0, 0, 100, 100});
}

void TTestControlObject::SetZoom(int percent) {
    // The zoom is logged before the base class applies it, so every call is recorded.
    FLog.Zooms.push_back(percent);
    TControlObject::SetZoom(percent);
}

std::unique_ptr<QWidget> TTestControlObject::CreateControl() const {
    // Made is counted at creation, and "create" is always the first logged step of a new control.
    ++FLog.Made;
    FLog.Steps.append(QStringLiteral("create"));
    return std::make_unique<TTestControl>(FLog);
}

void TTestControlObject::SetupControl() {
    FLog.Steps.append(QStringLiteral("setup"));
    // By the time SetupControl runs, Control() already returns the new widget, so its parent can
    // be recorded.
    FLog.ParentsAtSetup.push_back(Control()->parentWidget());
}

void TTestControlObject::AfterCreateControl() {
    FLog.Steps.append(QStringLiteral("after"));
}

void TTestControlObject::BeforeFreeControl() {
    FLog.Steps.append(QStringLiteral("before free"));
}

TTestTextControlObject::TTestTextControlObject(const TRect& bounds) : TTextControlObject(false, false) {
    SetRawBounds(bounds);
}

std::unique_ptr<TCardObject> TTestTextControlObject::CreateDefault() const {
    return std::make_unique<TTestTextControlObject>(TRect{0, 0, 100, 100});
}

std::unique_ptr<QWidget> TTestTextControlObject::CreateControl() const {
    return std::make_unique<QWidget>();
}

void TTestTextControlObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    ++DrawCount;
    // Once true, this stays true for the rest of the object's draws.
    ControlMade = ControlMade || Control() != nullptr;
    const TRect r = GetDeviceRect(canvas);
    // For example, a device rectangle of width 300 and height 30 at offset 0 gives a grey area
    // over x 0 to 100, a red area over x 0 to 30 and y 0 to 7, and a green area over x 200 to 300
    // and y 15 to 30.
    const int32_t l = r.Left + dx, t = r.Top + dy, w = r.Width(), h = r.Height();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(RGB(247, 247, 247));
    canvas.FillRect(TRect{l, t, l + w / 3, t + h});
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(TRect{l, t, l + w / 10, t + h / 4});
    canvas.Brush().SetColor(clLime);
    canvas.FillRect(TRect{l + 2 * w / 3, t + h / 2, l + w, t + h});
    // Without text, the font is never set up and nothing is written.
    if (Text.isEmpty())
        return;
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetColor(clBlack);
    // The height is a third of the rectangle and never less than 1, so a height of 30 gives -10.
    canvas.Font().SetHeight(-std::max(h / 3, 1));
    canvas.TextOut(l + 2 * w / 3, t, Text);
}
