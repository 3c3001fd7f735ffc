/*
 * Makes a card's preview picture. The first page's sheet is measured on a one-pixel probe canvas
 * at the screen's resolution. CardPreviewSize then fits that sheet into 160 pixels on its longer
 * side with a matching zoom. The outside panels are drawn at that zoom onto a white image, which
 * becomes the bitmap.
 */
#include "carddoc/CardPreview.h"

#include "carddoc/Card.h"
#include "carddoc/objects/FieldEvaluationScope.h"
#include "foundation/winutil/CanvasRoutines.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"

#include <algorithm>

#include <QImage>

namespace {

constexpr int32_t PreviewSide = 160;

// The sheet of the page's outside panels, in device pixels at the resolution.
TPoint PreviewSheetSize(const TCardPage& page, int32_t pixelsPerInch) {
    QImage probe(1, 1, QImage::Format_RGB32);
    TCanvas canvas(probe, pixelsPerInch);
    return page.GetDeviceSheetSize(canvas);
}

void DrawPreviewPanels(const TCardPage& page, TCanvas& canvas) {
    const TFieldEvaluationScope fields;
    for (int32_t i = 0; i < page.Count(); ++i) {
        const TCardPanel* panel = page.GetPanel(i);
        // Inside panels are left out: the preview shows only the outside of the card.
        if (panel->Inside())
            continue;
        const TPoint at = panel->GetDevicePosition(canvas);
        for (int32_t j = 0; j < panel->Count(); ++j)
            panel->GetItem(j)->Draw(canvas, at.X, at.Y, TRenderMode::Screen);
    }
}

} // namespace

TCardPreviewSize CardPreviewSize(TPoint sheet) {
    TCardPreviewSize size;
    if (sheet.Y < sheet.X) {
        // A 1600 by 800 sheet gives a 160 by 80 picture at 10 percent; a square sheet takes the
        // other branch.
        size = {PreviewSide, MulDiv(sheet.Y, PreviewSide, sheet.X), MulDiv(PreviewSide, 100, sheet.X)};
    } else {
        size = {MulDiv(sheet.X, PreviewSide, sheet.Y), PreviewSide, MulDiv(PreviewSide, 100, sheet.Y)};
    }
    size.Width = std::max(size.Width, 1);
    size.Height = std::max(size.Height, 1);
    size.Zoom = std::max(size.Zoom, 1);
    return size;
}

TBitmap MakeCardPreview(const TCard& card) {
    if (card.Count() == 0)
        return TBitmap();
    const TCardPage& page = *card.GetPage(0);
    const int32_t pixelsPerInch = ScreenPixelsPerInch();
    const TCardPreviewSize size = CardPreviewSize(PreviewSheetSize(page, pixelsPerInch));
    QImage image(size.Width, size.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The canvas's scope ends before the image becomes the bitmap, so everything painted is in
        // the image.
        TCanvas canvas(image, pixelsPerInch);
        SetCanvasZoom(canvas, size.Zoom);
        DrawPreviewPanels(page, canvas);
    }
    return TBitmap::FromImage(image);
}
