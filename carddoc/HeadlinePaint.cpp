#include "carddoc/HeadlineText.h"
#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/CanvasRoutines.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"

#include <algorithm>

#include <QPainter>

// Painting of THeadlineText: background, shadow, highlight, glyphs and border,
// upright into the rectangle or turned by the text direction.

namespace {

// The colour part / whole of the way from one colour to another (whole > 0), each
// channel rounded with halves away from zero. The division comes last, so that
// exact halves stay exact.
TColor HeadlineColorBetween(TColor from, TColor to, int32_t part, int32_t whole) {
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    const auto channel = [part, whole](uint8_t x, uint8_t y) {
        const long double delta = (long double)(int64_t(part) * (int32_t(y) - int32_t(x))) / whole;
        return uint8_t(std::clamp<int64_t>(x + RoundHalfAway(delta), 0, 255));
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// The colour of band (0-based) of a gradient of bands 1-pixel bands. A single band
// takes the start colour.
TColor HeadlineBandColor(TColor from, TColor to, int32_t band, int32_t bands) {
    return bands <= 1 ? ColorToRGB(from) : HeadlineColorBetween(from, to, band, bands - 1);
}

// The colour of a shade copy `steps` copies in from the far end: graduated shades
// move from the shade colour towards the font colour by an equal step per copy.
TColor HeadlineShadeColor(TColor shade, TColor font, int32_t steps, int32_t depth, bool graduated) {
    // A graduated shade of one copy has no step to take (and nothing to divide by).
    if (!graduated || depth <= 1)
        return ColorToRGB(shade);
    return HeadlineColorBetween(shade, font, steps, depth - 1);
}

// The device pixels a logical rectangle covers, normalised.
QRect HeadlineDeviceRect(const TCanvas& canvas, const TRect& r) {
    const TRect d = canvas.LPtoDP(r);
    return QRect(QPoint(std::min(d.Left, d.Right), std::min(d.Top, d.Bottom)),
                 QPoint(std::max(d.Left, d.Right) - 1, std::max(d.Top, d.Bottom) - 1));
}

// Gives to the mapping of from, moved so that the device pixel at shift of from
// is (0, 0) of to.
void CopyHeadlineMapping(const TCanvas& from, TCanvas& to, QPoint shift) {
    to.SetMapMode(from.MapMode());
    to.SetWindowExt(from.WindowExt().X, from.WindowExt().Y);
    to.SetViewportExt(from.ViewportExt().X, from.ViewportExt().Y);
    to.SetWindowOrg(from.WindowOrg().X, from.WindowOrg().Y);
    to.SetViewportOrg(from.ViewportOrg().X - shift.x(), from.ViewportOrg().Y - shift.y());
}

// The fill where the mask is black; the grey edges of smoothed glyphs let the fill
// through in part.
QImage HeadlineFillThroughMask(const QImage& fill, const QImage& mask) {
    QImage result(mask.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.height(); ++y) {
        const auto* maskLine = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto* fillLine = reinterpret_cast<const QRgb*>(fill.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const int coverage = 255 - qGray(maskLine[x]);
            const QRgb f = fillLine[x];
            out[x] = qPremultiply(qRgba(qRed(f), qGreen(f), qBlue(f), coverage));
        }
    }
    return result;
}

// Keeps the canvas's pen, brush and font for the caller.
class THeadlineCanvasTools {
public:
    explicit THeadlineCanvasTools(TCanvas& canvas)
        : FCanvas(canvas), FPen(canvas.Pen()), FBrush(canvas.Brush()), FFont(canvas.Font()) {}
    ~THeadlineCanvasTools() {
        FCanvas.Pen() = FPen;
        FCanvas.Brush() = FBrush;
        FCanvas.Font() = FFont;
    }
    THeadlineCanvasTools(const THeadlineCanvasTools&) = delete;
    THeadlineCanvasTools& operator=(const THeadlineCanvasTools&) = delete;

private:
    TCanvas& FCanvas;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
};

} // namespace

THeadlineText::TDeviceScale THeadlineText::ScaleOf(const TCanvas& canvas) {
    // The box is fitted to the glyphs on the screen at 100 %. Elsewhere they take
    // other widths: zoomed, and on paper, where the glyphs at the printer's
    // resolution run wider than the screen's, whose widths are whole pixels.
    // There the font shrinks until the lines fit, so that none is cut at the box.
    return {GetCanvasDPI(canvas).X, canvas.IsPrinterCanvas() || GetCanvasZoom(canvas) != 100};
}

void THeadlineText::DrawTo(TCanvas& canvas, const TRect& r) const {
    if (FTextDirection == tdRight)
        PaintText(canvas, r, TextFormat(), ScaleOf(canvas));
    else
        PaintTurned(canvas, r);
}

void THeadlineText::PaintTurned(TCanvas& canvas, const TRect& r) const {
    // The upright look is painted at the device's resolution and zoom, then
    // turned into the rectangle: text, shades and background all turn. It is
    // painted in strips of rows, each on a picture of at most
    // MaxTurnedPicturePixels, so that a headline on a printer never needs a
    // picture of its whole size.
    const bool sideways = FTextDirection == tdDown || FTextDirection == tdUp;
    const QRect device = HeadlineDeviceRect(canvas, r);
    if (device.isEmpty())
        return;
    const TRect upright{r.Left, r.Top, r.Left + (sideways ? r.Height() : r.Width()),
                        r.Top + (sideways ? r.Width() : r.Height())};
    const QRect uprightDevice = HeadlineDeviceRect(canvas, upright);
    QPoint pivot;
    switch (FTextDirection) {
    case tdDown:
        pivot = QPoint(device.x() + device.width(), device.y());
        break;
    case tdLeft:
        pivot = QPoint(device.x() + device.width(), device.y() + device.height());
        break;
    default:
        pivot = QPoint(device.x(), device.y() + device.height());
        break;
    }
    const int rows = TurnedStripRows(uprightDevice.size());
    QPainter& painter = canvas.Painter();
    for (int top = 0; top < uprightDevice.height(); top += rows) {
        QImage strip(uprightDevice.width(), std::min(rows, uprightDevice.height() - top),
                     QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        {
            TCanvas stripCanvas(strip, canvas.PixelsPerInchY());
            CopyHeadlineMapping(canvas, stripCanvas, uprightDevice.topLeft() + QPoint(0, top));
            PaintText(stripCanvas, upright, TextFormat(), ScaleOf(canvas));
        }
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.translate(pivot);
        painter.rotate(90.0 * int(FTextDirection));
        painter.drawImage(QPoint(0, top), strip);
        painter.restore();
    }
}

int THeadlineText::TurnedStripRows(QSize upright) {
    const int64_t width = std::max(upright.width(), 1);
    return int(std::clamp<int64_t>(MaxTurnedPicturePixels / width, 1, std::max(upright.height(), 1)));
}

void THeadlineText::PaintText(TCanvas& canvas, const TRect& r, uint32_t format,
                              const TDeviceScale& scale) const {
    const THeadlineCanvasTools keep(canvas);
    canvas.SaveDC();
    // Nothing of the look reaches beyond its box; within it no line is cut off.
    canvas.IntersectClipRect(r);
    format |= DT_NOCLIP;
    const TFont font = FittedFont(canvas, r, scale);
    const TPaintMetrics m = MetricsFor(scale);
    canvas.Brush().SetStyle(bsClear);
    PaintBackground(canvas, r);
    PaintShade(canvas, r, format, m, false);
    PaintShade(canvas, r, format, m, true);
    PaintGlyphs(canvas, r, format, m, font);
    PaintBorder(canvas, r, m);
    canvas.RestoreDC(-1);
}

TFont THeadlineText::FittedFont(TCanvas& canvas, const TRect& r, const TDeviceScale& scale) const {
    // In the canvas's own pixels, so that each step is one pixel of the device:
    // on a printer a screen pixel's step would take a tenth off a small font.
    TFont font = canvas.Font();
    font.Assign(FFont);
    for (;;) {
        canvas.Font().Assign(font);
        if (!scale.FitFont || font.Size() <= 1)
            return font;
        const TLinesExtent extent = MeasureLines(canvas);
        if (r.Width() >= extent.Width && r.Height() >= extent.Height)
            return font;
        font.SetHeight(font.Height() < 0 ? font.Height() + 1 : font.Height() - 1);
    }
}

THeadlineText::TPaintMetrics THeadlineText::MetricsFor(const TDeviceScale& scale) const {
    // Screen pixels become device pixels on a device of another resolution.
    const int32_t ppi = ScreenPixelsPerInch();
    const auto scaled = [&](int32_t v) {
        return scale.PixelsPerInch == ppi ? v : MulDiv(v, scale.PixelsPerInch, ppi);
    };
    return {scaled(FCustomSettings.HighlightDepth()), scaled(FCustomSettings.ShadowDepth()),
            scaled(FBorderSize), scaled(FLineHeight)};
}

TRect THeadlineText::TextRect(const TRect& r, const TPaintMetrics& m, TPoint offset) const {
    const TPoint highlight = ShadeOffset(FCustomSettings.HighlightDirection());
    const TPoint shadow = ShadeOffset(FCustomSettings.ShadowDirection());
    const int32_t hx = m.HighlightDepth * highlight.X, sx = m.ShadowDepth * shadow.X;
    const int32_t hy = m.HighlightDepth * highlight.Y, sy = m.ShadowDepth * shadow.Y;
    // The lines are aligned within the box less the border and the room the shades
    // take on each side.
    const int32_t left = r.Left + m.Border - MinOf({hx, sx, 0}) + offset.X;
    const int32_t right = r.Right - m.Border - MaxOf({hx, sx, 0}) + offset.X;
    const int32_t top = r.Top + m.Border - MinOf({hy, sy, 0}) + offset.Y;
    return {left, top, right, top + m.LineHeight};
}

void THeadlineText::DrawLines(TCanvas& canvas, TRect rect, uint32_t format, int32_t lineHeight) const {
    for (const QString& line : FLines) {
        if (Skipped(line))
            continue;
        TRect lineRect = rect;
        canvas.DrawText(line, lineRect, format);
        rect.Top += lineHeight;
        rect.Bottom += lineHeight;
    }
}

void THeadlineText::PaintBackground(TCanvas& canvas, const TRect& r) const {
    if (FTransparent)
        return;
    TBrush& brush = canvas.Brush();
    brush.SetStyle(bsSolid);
    switch (FBackStyle) {
    case basSolid:
        brush.SetColor(FColor);
        canvas.FillRect(r);
        break;
    case basGradient: {
        const bool vertical = FBackDirection == dVertical;
        const int32_t bands = vertical ? r.Height() : r.Width();
        for (int32_t i = 0; i < bands; ++i) {
            brush.SetColor(HeadlineBandColor(FBackFromColor, FBackToColor, i, bands));
            canvas.FillRect(vertical ? TRect{r.Left, r.Top + i, r.Right, r.Top + i + 1}
                                     : TRect{r.Left + i, r.Top, r.Left + i + 1, r.Bottom});
        }
        break;
    }
    case basTexture:
        brush.SetColor(clWhite);
        canvas.FillRect(r);
        canvas.StretchDraw(r, FBackTextureBitmap);
        break;
    default:
        break;
    }
    brush.SetStyle(bsClear);
}

void THeadlineText::PaintShade(TCanvas& canvas, const TRect& r, uint32_t format, const TPaintMetrics& m,
                               bool highlight) const {
    const TEsCustomSettings& s = FCustomSettings;
    const int32_t rawDepth = highlight ? s.HighlightDepth() : s.ShadowDepth();
    const TEsShadeDirection direction = highlight ? s.HighlightDirection() : s.ShadowDirection();
    const TEsShadeStyle style = highlight ? s.HighlightStyle() : s.ShadowStyle();
    const TColor color = highlight ? s.HighlightColor() : s.ShadowColor();
    const int32_t depth = highlight ? m.HighlightDepth : m.ShadowDepth;
    if (rawDepth <= 0 || direction == sdNone || depth <= 0)
        return;
    // Plain: one copy at the far end; extruded and graduated: a copy at every depth.
    const int32_t nearest = style != ssPlain && rawDepth > 1 ? 1 : depth;
    const TPoint step = ShadeOffset(direction);
    for (int32_t k = depth; k >= nearest; --k) {
        canvas.Font().SetColor(
            HeadlineShadeColor(color, FFont.Color(), depth - k, depth, style == ssGraduated));
        DrawLines(canvas, TextRect(r, m, TPoint{k * step.X, k * step.Y}), format, m.LineHeight);
    }
}

void THeadlineText::PaintGlyphs(TCanvas& canvas, const TRect& r, uint32_t format, const TPaintMetrics& m,
                                const TFont& font) const {
    const TRect rect = TextRect(r, m, TPoint{0, 0});
    const bool textured = FTexture && !FTextureBitmap.isNull();
    // The fill spans the whole box; only the part on the device is made.
    const QRect box = HeadlineDeviceRect(canvas, r);
    const QRect device = box.intersected(QRect(0, 0, canvas.DeviceWidth(), canvas.DeviceHeight()));
    if (FCustomSettings.GraduateStyle() == gsNone && !textured) {
        canvas.Font().SetColor(font.Color());
        DrawLines(canvas, rect, format, m.LineHeight);
        return;
    }
    if (device.isEmpty())
        return;
    // The glyphs drawn in black on white at the device's pixels say where the
    // fill shows.
    QImage mask(device.size(), QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        TCanvas maskCanvas(mask, canvas.PixelsPerInchY());
        CopyHeadlineMapping(canvas, maskCanvas, device.topLeft());
        maskCanvas.Font().Assign(canvas.Font());
        maskCanvas.Font().SetColor(clBlack);
        maskCanvas.Brush().SetStyle(bsClear);
        DrawLines(maskCanvas, rect, format, m.LineHeight);
    }
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(device.topLeft(), HeadlineFillThroughMask(
                                            GlyphFill(box.size(), device.translated(-box.topLeft())), mask));
    painter.restore();
}

QImage THeadlineText::GlyphFill(QSize size, const QRect& part) const {
    if (FTexture && !FTextureBitmap.isNull()) {
        const QImage texture = FTextureBitmap.convertToFormat(QImage::Format_RGB32);
        // Stretched pixel by pixel, as the platform stretches pictures.
        if (part == QRect(QPoint(0, 0), size))
            return texture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage fill(part.size(), QImage::Format_RGB32);
        QPainter painter(&fill);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(-part.topLeft(), size), texture);
        return fill;
    }
    QImage fill(part.size(), QImage::Format_RGB32);
    const bool vertical = FCustomSettings.GraduateStyle() == gsVertical;
    const int32_t bands = vertical ? size.height() : size.width();
    const int32_t first = vertical ? part.top() : part.left();
    const int32_t count = vertical ? part.height() : part.width();
    QPainter painter(&fill);
    for (int32_t i = 0; i < count; ++i) {
        const QColor color = ColorToQColor(
            HeadlineBandColor(FCustomSettings.GraduateFromColor(), FGraduateToColor, first + i, bands));
        painter.fillRect(vertical ? QRect(0, i, part.width(), 1) : QRect(i, 0, 1, part.height()), color);
    }
    return fill;
}

void THeadlineText::PaintBorder(TCanvas& canvas, const TRect& r, const TPaintMetrics& m) const {
    if (FBorderSize <= 0)
        return;
    // Inside the box, where the fitting made room for it.
    canvas.Pen().SetColor(FBorderColor);
    canvas.Pen().SetWidth(m.Border);
    canvas.Pen().SetStyle(psInsideFrame);
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(r);
}
