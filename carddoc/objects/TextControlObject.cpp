#include "carddoc/objects/TextControlObject.h"

#include "platform/gdi/Canvas.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QPainter>
#include <QTransform>

namespace {

// extent with the sign of along: the axis runs forward.
int32_t ForwardExtent(int32_t extent, int32_t along) {
    return (along < 0) == (extent < 0) ? extent : -extent;
}

// Gives to the scale of from's mapping with both axes running forward, moved so
// that the logical rectangle r has its top-left at origin, in device pixels of to.
void SetForwardMapping(const TCanvas& from, TCanvas& to, const TRect& r, QPoint origin) {
    // An anisotropic mapping with the same extents keeps the scale of any mode.
    to.SetMapMode(from.MapMode() == MM_ISOTROPIC ? MM_ISOTROPIC : MM_ANISOTROPIC);
    const TPoint window = from.WindowExt();
    const TPoint viewport = from.ViewportExt();
    to.SetWindowExt(window.X, window.Y);
    to.SetViewportExt(ForwardExtent(viewport.X, window.X), ForwardExtent(viewport.Y, window.Y));
    to.SetWindowOrg(from.WindowOrg().X, from.WindowOrg().Y);
    to.SetViewportOrg(0, 0);
    const TRect d = to.LPtoDP(r);
    to.SetViewportOrg(origin.x() - d.Left, origin.y() - d.Top);
}

} // namespace

bool TTextControlObject::MirrorsThroughPicture(const TCanvas& canvas, QSize deviceSize) {
    return !canvas.IsPrinterCanvas() &&
           int64_t(deviceSize.width()) * deviceSize.height() <= MaxMirrorPicturePixels;
}

void TTextControlObject::DrawMirrored(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    const TRect r = OffsetRect(GetDeviceRect(canvas), dx, dy);
    const TRect d = canvas.LPtoDP(r);
    if (d.Right >= d.Left && d.Bottom >= d.Top) {
        Draw(canvas, dx, dy, mode);
        return;
    }
    const QRect device(QPoint(std::min(d.Left, d.Right), std::min(d.Top, d.Bottom)),
                       QSize(std::abs(d.Width()), std::abs(d.Height())));
    if (device.isEmpty())
        return;
    if (MirrorsThroughPicture(canvas, device.size()))
        DrawMirroredThroughPicture(canvas, r, device, dx, dy, mode);
    else
        DrawMirroredThroughPainter(canvas, r, device, dx, dy, mode);
}

void TTextControlObject::DrawMirroredThroughPicture(TCanvas& canvas, const TRect& r, const QRect& device,
                                                    int32_t dx, int32_t dy, TRenderMode mode) {
    // Transparent where the object draws nothing, so that every pixel it draws,
    // of whatever colour, reaches the canvas and nothing else does.
    QImage picture(device.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        TCanvas pictureCanvas(picture, canvas.PixelsPerInchY());
        SetForwardMapping(canvas, pictureCanvas, r, QPoint(0, 0));
        Draw(pictureCanvas, dx, dy, mode);
    }
    // The mirrored mapping mirrors the picture.
    canvas.StretchDraw(r, picture);
}

void TTextControlObject::DrawMirroredThroughPainter(TCanvas& canvas, const TRect& r, const QRect& device,
                                                    int32_t dx, int32_t dy, TRenderMode mode) {
    // A picture at printer resolution would be huge: the painter mirrors the
    // object's pixels onto themselves instead, and the object draws forward
    // through a canvas over that painter, which takes the painter's clipping as
    // it is seen through the mirror.
    const TRect d = canvas.LPtoDP(r);
    const bool mirrorX = d.Right < d.Left;
    const bool mirrorY = d.Bottom < d.Top;
    const QTransform mirror(mirrorX ? -1 : 1, 0, 0, mirrorY ? -1 : 1,
                            mirrorX ? 2 * device.left() + device.width() : 0,
                            mirrorY ? 2 * device.top() + device.height() : 0);
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setWorldTransform(mirror, true);
    {
        TCanvas mirrored(painter);
        SetForwardMapping(canvas, mirrored, r, device.topLeft());
        Draw(mirrored, dx, dy, mode);
    }
    painter.restore();
}
