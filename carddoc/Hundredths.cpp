/*
 * Converts between the document unit, hundredths of an inch, and pixels of the screen or of a
 * canvas, and from pixels to twips, each by a MulDiv that scales through the target's pixels per
 * inch. Canvas conversions read the pixels per inch of their own axis from the canvas on every
 * call, while the screen ones use a single value for both axes. Metric values are first turned
 * into hundredths of an inch, and MetricMeasure chooses between the metric and the inch path.
 */
#include "carddoc/Hundredths.h"

#include "foundation/winutil/CanvasRoutines.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/MulDiv.h"

namespace {

constexpr int32_t HundredthsPerInch = 100;
constexpr int32_t TwipsPerInch = 1440;

// MulDiv multiplies before it divides, so small values keep their precision: at 96 pixels per
// inch, 50 hundredths give 48 pixels.
int32_t HundredthsToPixels(int32_t v, int32_t pixelsPerInch) {
    return MulDiv(v, pixelsPerInch, HundredthsPerInch);
}

int32_t PixelsToHundredths(int32_t v, int32_t pixelsPerInch) {
    return MulDiv(v, HundredthsPerInch, pixelsPerInch);
}

// The cast truncates toward zero: 2540 hundredths of a millimetre (one inch) give 99.9998, stored
// as 99, not 100.
int32_t MetricToHundredths(int32_t v) {
    return static_cast<int32_t>(v * InchesPerMillimetre);
}

} // namespace

// The Y variant uses the same screen pixels per inch, so both axes give equal results for equal
// input.
int32_t HundredthsToScreenX(int32_t v) {
    return HundredthsToPixels(v, ScreenPixelsPerInch());
}

int32_t HundredthsToScreenY(int32_t v) {
    return HundredthsToPixels(v, ScreenPixelsPerInch());
}

TPoint HundredthsToScreenPoint(TPoint p) {
    return TPoint{HundredthsToScreenX(p.X), HundredthsToScreenY(p.Y)};
}

TRect HundredthsToScreenRect(const TRect& r) {
    return TRect{HundredthsToScreenX(r.Left), HundredthsToScreenY(r.Top), HundredthsToScreenX(r.Right),
                 HundredthsToScreenY(r.Bottom)};
}

int32_t ScreenToHundredthsX(int32_t v) {
    return PixelsToHundredths(v, ScreenPixelsPerInch());
}

int32_t ScreenToHundredthsY(int32_t v) {
    return PixelsToHundredths(v, ScreenPixelsPerInch());
}

TRect ScreenToHundredthsRect(const TRect& r) {
    return TRect{ScreenToHundredthsX(r.Left), ScreenToHundredthsY(r.Top), ScreenToHundredthsX(r.Right),
                 ScreenToHundredthsY(r.Bottom)};
}

int32_t HundredthsToDeviceX(const TCanvas& canvas, int32_t v) {
    return HundredthsToPixels(v, GetCanvasDPI(canvas).X);
}

int32_t HundredthsToDeviceY(const TCanvas& canvas, int32_t v) {
    return HundredthsToPixels(v, GetCanvasDPI(canvas).Y);
}

TPoint HundredthsToDevicePoint(const TCanvas& canvas, TPoint p) {
    return TPoint{HundredthsToDeviceX(canvas, p.X), HundredthsToDeviceY(canvas, p.Y)};
}

TRect HundredthsToDeviceRect(const TCanvas& canvas, const TRect& r) {
    return TRect{HundredthsToDeviceX(canvas, r.Left), HundredthsToDeviceY(canvas, r.Top),
                 HundredthsToDeviceX(canvas, r.Right), HundredthsToDeviceY(canvas, r.Bottom)};
}

int32_t DeviceToHundredthsX(const TCanvas& canvas, int32_t v) {
    return PixelsToHundredths(v, GetCanvasDPI(canvas).X);
}

int32_t DeviceToHundredthsY(const TCanvas& canvas, int32_t v) {
    return PixelsToHundredths(v, GetCanvasDPI(canvas).Y);
}

// Hands over to the overload that takes the pixels per inch, so a canvas and its pixels per inch
// always give the same point.
TPoint DeviceToHundredthsPoint(const TCanvas& canvas, TPoint p) {
    return DeviceToHundredthsPoint(GetCanvasDPI(canvas), p);
}

TPoint DeviceToHundredthsPoint(TPoint dpi, TPoint p) {
    return TPoint{PixelsToHundredths(p.X, dpi.X), PixelsToHundredths(p.Y, dpi.Y)};
}

// At 96 pixels per inch, each pixel is 1440 / 96 = 15 twips.
int32_t DeviceToTwipsX(const TCanvas& canvas, int32_t v) {
    return MulDiv(v, TwipsPerInch, GetCanvasDPI(canvas).X);
}

int32_t DeviceToTwipsY(const TCanvas& canvas, int32_t v) {
    return MulDiv(v, TwipsPerInch, GetCanvasDPI(canvas).Y);
}

int32_t ScreenToTwipsX(int32_t v) {
    return MulDiv(v, TwipsPerInch, ScreenPixelsPerInch());
}

int32_t ScreenToTwipsY(int32_t v) {
    return MulDiv(v, TwipsPerInch, ScreenPixelsPerInch());
}

int32_t MetricToScreenX(int32_t v) {
    return HundredthsToScreenX(MetricToHundredths(v));
}

int32_t MetricToScreenY(int32_t v) {
    return HundredthsToScreenY(MetricToHundredths(v));
}

int32_t MeasureToScreenX(int32_t v) {
    return MetricMeasure ? MetricToScreenX(v) : HundredthsToScreenX(v);
}

int32_t MeasureToScreenY(int32_t v) {
    return MetricMeasure ? MetricToScreenY(v) : HundredthsToScreenY(v);
}
