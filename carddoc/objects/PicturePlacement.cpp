/*
 * Measures pictures and sizes them for placing on a page. The measuring and placing work in
 * hundredths of an inch. PictureOwnSize gives a picture's size, FitPictureInto shrinks that size
 * into an area, and PictureForPlacedSize then resamples a bitmap down to at most
 * PlacedPicturePixelsPerInch at the fitted size. A resampled bitmap's header resolution is
 * rewritten to match its new pixels.
 */
#include "carddoc/objects/PicturePlacement.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphic.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MetresPerInch = 0.0254;
// Below this a bitmap's resolution is not taken as its printed size.
constexpr double LeastOwnPixelsPerInch = 100;

// Hundredths of an inch that pixels take at a resolution in pixels per metre.
int32_t OwnHundredths(int32_t pixels, int32_t pixelsPerMeter) {
    // For example, 600 pixels at 11811 per metre (300 an inch) take 200 hundredths. At 2835 per
    // metre (72 an inch), or with no resolution, the floor of 100 applies, giving 600 hundredths.
    const double perInch = std::max(LeastOwnPixelsPerInch, pixelsPerMeter * MetresPerInch);
    return int32_t(std::lround(pixels * 100.0 / perInch));
}

// Pixels that PlacedPicturePixelsPerInch gives over hundredths of an inch.
int32_t PrintPixels(int32_t hundredths) {
    // The result is rounded up, with at least one pixel; for example, 200 hundredths gives 600
    // pixels.
    return std::max(1, int32_t(std::ceil(hundredths * PlacedPicturePixelsPerInch / 100.0)));
}

// The resolution at which pixels take hundredths of an inch, per metre.
int PixelsPerMeter(int32_t pixels, int32_t hundredths) {
    // For example, 600 pixels over 200 hundredths gives 300 an inch, which is 11811 per metre.
    // BitmapForPlacedSize calls this only with positive hundredths.
    return int(std::lround(pixels * 100.0 / hundredths / MetresPerInch));
}

} // namespace

TPoint PictureOwnSize(const TGraphic& graphic) {
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic))
        return {OwnHundredths(bitmap->Width(), bitmap->PixelsPerMeterX()),
                OwnHundredths(bitmap->Height(), bitmap->PixelsPerMeterY())};
    return {graphic.Width(), graphic.Height()};
}

TRect FitPictureInto(const TPoint& ownSize, const TRect& area) {
    // A zero or negative size counts as 1, so that the divisions below have a divisor.
    const int32_t w = std::max(1, ownSize.X);
    const int32_t h = std::max(1, ownSize.Y);
    // The scale is capped at 1, so a picture is only ever shrunk to fit, never enlarged.
    const double scale = std::min({1.0, double(area.Width()) / w, double(area.Height()) / h});
    const int32_t fittedW = std::max(1, int32_t(std::lround(w * scale)));
    const int32_t fittedH = std::max(1, int32_t(std::lround(h * scale)));
    return TRect{area.Left, area.Top, area.Left + fittedW, area.Top + fittedH};
}

std::unique_ptr<TGraphic> PictureForPlacedSize(std::unique_ptr<TGraphic> graphic, const TPoint& size) {
    auto* bitmap = dynamic_cast<TBitmap*>(graphic.get());
    if (!bitmap)
        return graphic;
    *bitmap = BitmapForPlacedSize(std::move(*bitmap), size);
    return graphic;
}

TBitmap BitmapForPlacedSize(TBitmap bitmap, const TPoint& size) {
    if (size.X <= 0 || size.Y <= 0)
        return bitmap;
    // The new dimensions are capped at the bitmap's own, so a bitmap is never upsampled.
    const int32_t w = std::min(bitmap.Width(), PrintPixels(size.X));
    const int32_t h = std::min(bitmap.Height(), PrintPixels(size.Y));
    if (w == bitmap.Width() && h == bitmap.Height())
        return bitmap;
    const QImage image = bitmap.ToImage();
    if (image.isNull())
        return bitmap;
    QImage scaled = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The header now states w pixels over size.X hundredths and h pixels over size.Y hundredths.
    scaled.setDotsPerMeterX(PixelsPerMeter(w, size.X));
    scaled.setDotsPerMeterY(PixelsPerMeter(h, size.Y));
    return TBitmap::FromImage(scaled);
}

TRect PanelAreaInsideMargins(const TPoint& panelSize, const TRect& margins) {
    return TRect{margins.Left, margins.Top, panelSize.X - margins.Right, panelSize.Y - margins.Bottom};
}
