/*
 * Draws pictures on a TCanvas: whole images with plain composition, and parts of an image-backed
 * canvas with the copy mode's raster operation. Both end in DrawImagePart, which maps the logical
 * rectangle to device pixels and flips the pixels where the mapping mirrors.
 */
#include "platform/gdi/Canvas.h"

// Pictures of TCanvas: stretched and copied images.

void TCanvas::Draw(int32_t x, int32_t y, const TGraphic& graphic) {
    // The graphic's own width and height count as logical units, so the mapping scales it.
    StretchDraw(TRect{x, y, x + graphic.Width(), y + graphic.Height()}, graphic);
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& image) {
    if (image.isNull())
        return;
    // Pictures ignore the pen mode.
    UseCopy();
    DrawImagePart(rect, image, image.rect());
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    // Indexed by the copy mode's value, so the entries must keep the order of the modes named
    // beside them.
    static constexpr QPainter::CompositionMode Operations[] = {
        QPainter::CompositionMode_SourceOver,          // cmSrcCopy
        QPainter::RasterOp_SourceAndDestination,       // cmSrcAnd
        QPainter::RasterOp_SourceXorDestination,       // cmSrcInvert
        QPainter::RasterOp_SourceOrDestination,        // cmSrcPaint
        QPainter::RasterOp_SourceAndNotDestination,    // cmSrcErase
        QPainter::RasterOp_NotSource,                  // cmNotSrcCopy
        QPainter::RasterOp_NotSourceAndNotDestination, // cmNotSrcErase
        QPainter::RasterOp_NotSourceOrDestination,     // cmMergePaint
        QPainter::RasterOp_NotDestination,             // cmDstInvert
        QPainter::RasterOp_ClearDestination,           // cmBlackness
        QPainter::RasterOp_SetDestination,             // cmWhiteness
    };
    if (!source.Image())
        return;
    // Measured with the source canvas's own mapping, not this one's.
    const QRect part =
        source.DeviceRect(sourceRect.Left, sourceRect.Top, sourceRect.Right, sourceRect.Bottom);
    // cmSrcCopy, and every mode on a device without raster operations, draws with plain
    // source-over.
    const bool raster = FCopyMode != cmSrcCopy && RasterOpsSupported();
    FPainter->setCompositionMode(raster ? Operations[FCopyMode] : QPainter::CompositionMode_SourceOver);
    // The source may be this very image, which changes while it is drawn.
    DrawImagePart(dest, source.Image()->copy(part), QRect(QPoint(0, 0), part.size()));
}

void TCanvas::DrawImagePart(const TRect& rect, const QImage& image, const QRect& part) {
    const TRect d = LPtoDP(rect);
    // Example: a mapping whose x runs leftward turns logical 0..100 into device 100..0, so Right <
    // Left and the picture is mirrored.
    const bool mirrorX = d.Right < d.Left;
    const bool mirrorY = d.Bottom < d.Top;
    const QRect target = DeviceRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    // A rectangle that maps to no device pixels, or an empty part, draws nothing.
    if (target.isEmpty() || part.isEmpty())
        return;
    if (!mirrorX && !mirrorY) {
        FPainter->drawImage(target, image, part);
        return;
    }
    // Only the part is copied and flipped, then stretched over the normalised target.
    const QImage mirrored = image.copy(part).mirrored(mirrorX, mirrorY);
    FPainter->drawImage(target, mirrored, mirrored.rect());
}
