#include "carddoc/painters/RichTextPainter.h"

#include "carddoc/Hundredths.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/richtext/FrameLayout.h"

#include <cstdlib>

namespace {

constexpr double PercentScale = 100.0;
// The text of a frame on the screen begins this many screen pixels inside the
// frame's top-left corner, at every zoom: the canvas's mapping places that
// point as it places the frame, so the text keeps its place in the frame when
// the zoom changes (RichTextDrawTest measures where the first ink lands).
constexpr int32_t ScreenInset = 1;

} // namespace

int32_t TRichTextPainter::CanvasZoom(const TCanvas& canvas) {
    const TPoint window = canvas.WindowExt();
    const TPoint viewport = canvas.ViewportExt();
    return int16_t(std::abs(MulDiv(viewport.X, 100, window.X)));
}

TRichTextPainter::TPlacement TRichTextPainter::Place(const TCanvas& canvas, const TFrame& frame, int32_t dx,
                                                     int32_t dy, TRenderMode mode) {
    const int32_t percent = CanvasZoom(canvas);
    const double zoom = percent / PercentScale;
    constexpr int32_t Twips = TFrameLayout::UnitsPerInch;
    TPlacement placement;
    if (DrawsAsPrinted(mode)) {
        const int32_t left = DeviceToTwipsX(canvas, frame.DeviceRect.Left + dx);
        const int32_t top = DeviceToTwipsY(canvas, frame.DeviceRect.Top + dy);
        placement.Origin = QPointF(MulDiv(left, canvas.PixelsPerInchX(), Twips),
                                   MulDiv(top, canvas.PixelsPerInchY(), Twips));
        placement.ScaleX = canvas.PixelsPerInchX() * zoom / Twips;
        placement.ScaleY = canvas.PixelsPerInchY() * zoom / Twips;
        return placement;
    }
    const TPoint device =
        canvas.LPtoDP(TPoint{frame.ScreenRect.Left + dx + ScreenInset, frame.ScreenRect.Top + dy + ScreenInset});
    const int32_t screen = ScreenPixelsPerInch();
    placement.Origin = QPointF(device.X, device.Y);
    placement.ScaleX = placement.ScaleY = screen * zoom / Twips;
    return placement;
}

void TRichTextPainter::Draw(TCanvas& canvas, const QTextDocument& doc, const TFrame& frame, int32_t dx, int32_t dy,
                            TRenderMode mode) {
    const TPlacement placement = Place(canvas, frame, dx, dy, mode);
    TFrameLayout::DrawPage(canvas.Painter(), doc, placement.Origin, placement.ScaleX, placement.ScaleY, frame.Page,
                           frame.Opaque);
}
