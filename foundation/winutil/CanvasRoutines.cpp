/*
 * Zoom is kept only in the canvas's mapping mode and extents, so GetCanvasZoom reads back what
 * SetCanvasZoom wrote.
 */
#include "foundation/winutil/CanvasRoutines.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"

#include <cstdlib>

TPoint GetCanvasDPI(const TCanvas& canvas) {
    return TPoint{canvas.PixelsPerInchX(), canvas.PixelsPerInchY()};
}

void GetCanvasDPI(const TCanvas& canvas, TPoint& dpi) {
    dpi = GetCanvasDPI(canvas);
}

void SetCanvasZoom(TCanvas& canvas, int32_t zoom) {
    if (zoom == 100) {
        canvas.SetMapMode(MM_TEXT);
        return;
    }
    canvas.SetMapMode(MM_ISOTROPIC);
    canvas.SetWindowExt(100, 100);
    canvas.SetViewportExt(zoom, zoom);
}

int32_t GetCanvasZoom(const TCanvas& canvas) {
    TPoint viewport = canvas.ViewportExt();
    if (viewport.X != viewport.Y)
        return 100;
    // After SetCanvasZoom(150) the viewport is 150 and the window 100, so 150 x 100 / 100 gives
    // 150. abs turns an extent mirrored by a negative sign into a positive zoom.
    return std::abs(MulDiv(viewport.X, 100, canvas.WindowExt().X));
}
