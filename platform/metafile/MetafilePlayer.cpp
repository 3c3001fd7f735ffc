/*
 * Holds the machinery both players share. It maps each logical point through the world, page and
 * placement transforms onto whole device pixels, keeps the play state (mapping, clip, tools,
 * current position) with its save stack, and draws with the canvas. The constructor saves the
 * canvas and resets its mapping; the destructor puts it back. Pen, brush and font are applied to
 * the canvas just before each drawing call, because the transform can change between records.
 * While a path is open, figures are collected in device coordinates instead of drawn, then filled,
 * stroked or turned into a clip region.
 */
#include "platform/metafile/MetafilePlayer.h"

#include "platform/gdi/Colors.h"
#include "platform/metafile/RecordBytes.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPolygon>

namespace {

// Text-align and ExtTextOut option bits, and region combine modes in GDI's numbering. TA_CENTER
// and TA_BASELINE serve as masks, because their bits cover the other horizontal and vertical
// choices.
constexpr uint32_t TaUpdateCp = 1;
constexpr uint32_t TaHorizontal = TA_CENTER;
constexpr uint32_t TaVertical = TA_BASELINE;
constexpr uint32_t EtoOpaque = 2;
constexpr uint32_t EtoClipped = 4;
constexpr int32_t RgnAnd = 1;
constexpr int32_t RgnOr = 2;
constexpr int32_t RgnXor = 3;
constexpr int32_t RgnDiff = 4;
constexpr int32_t RgnCopy = 5;
// Device coordinates are kept within this, far outside any picture, so that the
// canvas's integer arithmetic cannot overflow on absurd records.
constexpr double DeviceLimit = 1 << 24;
// How far beyond the canvas a clip path may reach and still become a region
// exactly as it is; larger ones are first cut to this margin around the canvas.
constexpr int RegionMargin = 256;
// Caps in device pixels on the scaled pen width and font height.
constexpr int32_t MaxPenPixels = 1 << 12;
constexpr int32_t MaxFontPixels = 1 << 12;
// The number of points used for an ellipse drawn as a polygon: one every 5 degrees.
constexpr int EllipseSegments = 72;

int32_t ClampedRound(double value) {
    // A non-finite value gives 0. A huge one is held at the limit, so 1e30 becomes 16777216.
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::lround(std::clamp(value, -DeviceLimit, DeviceLimit)));
}

// The part of polygon inside the rectangle (Sutherland and Hodgman: cut by one
// edge's line after the other). The winding of the outline about every point
// inside the rectangle is kept, so either fill rule fills the same there; the
// cut-off parts leave edges along the rectangle's sides.
QPolygonF ClippedPolygon(QPolygonF polygon, const QRectF& box) {
    // Each side is the line x = At (Vertical) or y = At. KeepBelow keeps values up to At (right
    // and bottom); otherwise values from At upward are kept (left and top).
    struct TSide {
        bool Vertical;
        double At;
        bool KeepBelow;
    };
    const TSide sides[] = {{true, box.left(), false},
                           {true, box.right(), true},
                           {false, box.top(), false},
                           {false, box.bottom(), true}};
    for (const TSide& side : sides) {
        const auto inside = [&side](QPointF p) {
            const double v = side.Vertical ? p.x() : p.y();
            return side.KeepBelow ? v <= side.At : v >= side.At;
        };
        // Called only for an edge whose ends lie on opposite sides of the line, so bv - av is
        // never zero.
        const auto crossing = [&side](QPointF a, QPointF b) {
            const double av = side.Vertical ? a.x() : a.y();
            const double bv = side.Vertical ? b.x() : b.y();
            return a + (b - a) * ((side.At - av) / (bv - av));
        };
        QPolygonF cut;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            // Walks each edge from the previous point to the current one, with the first point's
            // edge coming from the last point. An edge entering adds the crossing and its end, one
            // staying inside adds its end, and one leaving adds the crossing. A polygon wholly
            // outside becomes empty.
            const QPointF from = polygon[i == 0 ? polygon.size() - 1 : i - 1];
            const QPointF to = polygon[i];
            if (inside(to)) {
                if (!inside(from))
                    cut << crossing(from, to);
                cut << to;
            } else if (inside(from)) {
                cut << crossing(from, to);
            }
        }
        polygon = cut;
    }
    return polygon;
}

TPenMode PenModeOf(int32_t rop2) {
    static constexpr TPenMode Modes[] = {
        pmBlack, pmNotMerge, pmMaskNotPen, pmNotCopy,     pmMaskPenNot, pmNot,         pmXor,   pmNotMask,
        pmMask,  pmNotXor,   pmNop,        pmMergeNotPen, pmCopy,       pmMergePenNot, pmMerge, pmWhite};
    // Codes 1 to 16 follow GDI's R2 order from black to white; any other code draws as a copy.
    return rop2 >= 1 && rop2 <= 16 ? Modes[rop2 - 1] : pmCopy;
}

TCopyMode CopyModeOf(uint32_t rop) {
    // The ten raster operations that have a copy mode of their own; any other operation is drawn
    // as a plain source copy.
    switch (rop) {
    case 0x008800C6:
        return cmSrcAnd;
    case 0x00660046:
        return cmSrcInvert;
    case 0x00EE0086:
        return cmSrcPaint;
    case 0x00440328:
        return cmSrcErase;
    case 0x00330008:
        return cmNotSrcCopy;
    case 0x001100A6:
        return cmNotSrcErase;
    case 0x00BB0226:
        return cmMergePaint;
    case 0x00550009:
        return cmDstInvert;
    case 0x00000042:
        return cmBlackness;
    case 0x00FF0062:
        return cmWhiteness;
    default:
        return cmSrcCopy;
    }
}

} // namespace

TMetafilePlayer::TMetafilePlayer(TCanvas& canvas, const TRect& target, const QRectF& frame)
    : FCanvas(canvas), FCanvasPen(canvas.Pen()), FCanvasBrush(canvas.Brush()), FCanvasFont(canvas.Font()),
      FCanvasCopyMode(canvas.CopyMode()) {
    // Target is in the canvas's own logical coordinates, so it is converted before the mapping is
    // reset below. From then on the player draws in device pixels.
    const TRect d = canvas.LPtoDP(target);
    FBaseClip = canvas.ClipRgn();
    // The level is kept for the destructor's RestoreDC.
    FCanvasLevel = canvas.SaveDC();
    canvas.SetMapMode(MM_TEXT);
    canvas.SetWindowOrg(0, 0);
    canvas.SetViewportOrg(0, 0);
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    // Stretches the frame over the target. For example, frame (0,0)-(200,100) on device
    // (10,20)-(410,220) gives scale 2 and 2, with offset 10 and 20. A zero-width or zero-height
    // frame keeps scale 1 on that axis.
    const double sx = frame.width() != 0 ? (d.Right - d.Left) / frame.width() : 1;
    const double sy = frame.height() != 0 ? (d.Bottom - d.Top) / frame.height() : 1;
    FPlacement = QTransform(sx, 0, 0, sy, d.Left - frame.left() * sx, d.Top - frame.top() * sy);
    FRegionBounds = RegionBoundsOf(canvas, FBaseClip);
}

QRectF TMetafilePlayer::RegionBoundsOf(TCanvas& canvas, const std::optional<QRegion>& baseClip) {
    // What the canvas can show, in the coordinates it draws in (an owner's painter
    // may be transformed).
    QRectF shown(0, 0, canvas.DeviceWidth(), canvas.DeviceHeight());
    bool invertible = false;
    const QTransform toCanvas = canvas.Painter().combinedTransform().inverted(&invertible);
    if (!invertible)
        return {}; // nothing drawn reaches the device
    shown = toCanvas.mapRect(shown);
    if (baseClip)
        shown = shown.intersected(baseClip->boundingRect());
    // Grown by 256 pixels each way, so clip paths slightly larger than the visible area are still
    // turned into regions unchanged.
    return shown.toAlignedRect().adjusted(-RegionMargin, -RegionMargin, RegionMargin, RegionMargin);
}

TMetafilePlayer::~TMetafilePlayer() {
    // Undoes the constructor. The canvas returns to its saved level and gets back the pen, brush,
    // font and copy mode it had, whatever the records did to them.
    FCanvas.RestoreDC(FCanvasLevel);
    FCanvas.Pen() = FCanvasPen;
    FCanvas.Brush() = FCanvasBrush;
    FCanvas.Font() = FCanvasFont;
    FCanvas.SetCopyMode(FCanvasCopyMode);
}

void TMetafilePlayer::SetDeviceResolution(double pixelsPerMmX, double pixelsPerMmY) {
    // Zero, negative or non-finite values are ignored and the earlier values stay. PageTransform
    // reads them for the metric mapping modes.
    if (pixelsPerMmX > 0 && pixelsPerMmY > 0 && std::isfinite(pixelsPerMmX) && std::isfinite(pixelsPerMmY)) {
        FPixelsPerMmX = pixelsPerMmX;
        FPixelsPerMmY = pixelsPerMmY;
    }
}

TPenStyle TMetafilePlayer::PenStyleOf(uint32_t style) {
    static constexpr TPenStyle Styles[] = {psSolid,      psDash,  psDot,        psDashDot,
                                           psDashDotDot, psClear, psInsideFrame};
    // Only the low four bits choose the dash style, 0 to 6 in GDI's order; the higher bits are
    // ignored here, and 7 to 15 draw solid.
    const uint32_t kind = style & 0x0F;
    return kind < 7 ? Styles[kind] : psSolid;
}

TMetafilePlayer::TBrushSpec TMetafilePlayer::BrushOf(uint32_t style, TColor color) {
    constexpr uint32_t Solid = 0, Clear = 1, Hatched = 2;
    // A hatched brush is drawn as solid in its colour. Every other style, apart from solid and
    // clear, becomes gray.
    return TBrushSpec{style == Clear, style == Solid || style == Hatched ? color : clGray};
}

TColor TMetafilePlayer::PatternColor(const QImage& pattern) {
    if (pattern.isNull())
        return clGray;
    // Smooth scaling down to one pixel averages the pattern into one colour. A null pattern gives
    // gray.
    const QRgb pixel = pattern.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
    return RGB(uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel)));
}

// Mapping.

QTransform TMetafilePlayer::PageTransform() const {
    const TPlayState& s = FState;
    int32_t mode = s.MapMode;
    // With FAlwaysScalable set, every mode except isotropic is played as anisotropic.
    if (FAlwaysScalable && mode != MM_ISOTROPIC)
        mode = MM_ANISOTROPIC;
    double sx = 1;
    double sy = 1;
    if (mode == MM_ANISOTROPIC || mode == MM_ISOTROPIC) {
        // The setters never store a zero extent. For example, viewport (400,200) over window
        // (100,100) gives sx 4 and sy 2; isotropic mode takes the smaller, 2, for both axes and
        // keeps each sign.
        sx = s.ViewportExt.x() / s.WindowExt.x();
        sy = s.ViewportExt.y() / s.WindowExt.y();
        if (mode == MM_ISOTROPIC) {
            const double unit = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(unit, sx);
            sy = std::copysign(unit, sy);
        }
    } else if (mode != MM_TEXT) {
        static constexpr double UnitMm[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
        // Relies on MM_LOMETRIC through MM_TWIPS being consecutive, so the index is 0 to 4. The y
        // scale is negated because these modes count y upward.
        const double unit = UnitMm[mode - MM_LOMETRIC];
        sx = unit * FPixelsPerMmX;
        sy = -unit * FPixelsPerMmY;
    }
    // Places the window origin on the viewport origin.
    return QTransform(sx, 0, 0, sy, s.ViewportOrg.x() - s.WindowOrg.x() * sx,
                      s.ViewportOrg.y() - s.WindowOrg.y() * sy);
}

QTransform TMetafilePlayer::FullTransform() const {
    // Qt applies a product left to right, so a point goes through world, then page, then
    // placement.
    return FState.World * PageTransform() * FPlacement;
}

bool TMetafilePlayer::AxisAligned() const {
    // With no rotation or shear, rectangles stay rectangles on the device, so the canvas's own
    // shape calls can be used.
    return FState.World.m12() == 0 && FState.World.m21() == 0;
}

QPointF TMetafilePlayer::ToDevice(QPointF logical) const {
    // Rounded to a whole pixel and held within DeviceLimit.
    const QPointF p = FullTransform().map(logical);
    return QPointF(ClampedRound(p.x()), ClampedRound(p.y()));
}

QPoint TMetafilePlayer::DevicePoint(QPointF logical) const {
    return ToDevice(logical).toPoint();
}

// Taking the minimum and maximum of the corners keeps width and height non-negative under a
// mirroring mapping. Callers use left + width as the exclusive right edge.
QRect TMetafilePlayer::DeviceRect(const QRectF& logical) const {
    const QPoint a = DevicePoint(logical.topLeft());
    const QPoint b = DevicePoint(logical.bottomRight());
    const int left = std::min(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    return QRect(left, top, std::max(a.x(), b.x()) - left, std::max(a.y(), b.y()) - top);
}

double TMetafilePlayer::LengthScale() const {
    // The geometric mean of the two axis scales. For example, sx 4 and sy 1 give 2.
    return std::sqrt(std::abs(FullTransform().determinant()));
}

void TMetafilePlayer::SetMapMode(int32_t mode) {
    // Modes outside the GDI range are ignored.
    if (mode >= MM_TEXT && mode <= MM_ANISOTROPIC)
        FState.MapMode = mode;
}

void TMetafilePlayer::SetWindowExt(double x, double y) {
    if (x != 0 && y != 0 && std::isfinite(x) && std::isfinite(y))
        FState.WindowExt = {x, y};
}

void TMetafilePlayer::SetViewportExt(double x, double y) {
    if (x != 0 && y != 0 && std::isfinite(x) && std::isfinite(y))
        FState.ViewportExt = {x, y};
}

void TMetafilePlayer::ScaleExtent(bool window, double xNum, double xDenom, double yNum, double yDenom) {
    // A zero denominator is ignored. A zero numerator gives a zero extent, which the setters
    // reject. For example, window extent (100,50) with x scaled by 3/2 becomes (150,50).
    if (xDenom == 0 || yDenom == 0)
        return;
    const QPointF extent = window ? FState.WindowExt : FState.ViewportExt;
    if (window)
        SetWindowExt(extent.x() * xNum / xDenom, extent.y() * yNum / yDenom);
    else
        SetViewportExt(extent.x() * xNum / xDenom, extent.y() * yNum / yDenom);
}

void TMetafilePlayer::SaveDC() {
    FSaved.push_back(FState);
}

void TMetafilePlayer::RestoreDC(int32_t level) {
    // A negative level counts back from the latest save, so -1 restores the last one. A positive
    // level counts from the first save, so 1 restores the oldest. With three saves, -1 gives index
    // 2 and 1 gives index 0. The restored entry and every later one are dropped; out-of-range
    // levels are ignored.
    const int64_t index = level < 0 ? int64_t(FSaved.size()) + level : int64_t(level) - 1;
    if (index < 0 || index >= int64_t(FSaved.size()))
        return;
    FState = FSaved[size_t(index)];
    FSaved.resize(size_t(index));
    // The clip is part of the restored state, so it is reapplied to the canvas.
    ApplyClip();
}

// Clipping.

QRegion TMetafilePlayer::WholeDevice() const {
    // Stands for an unclipped state whenever a clip has to be intersected, subtracted or combined.
    return QRegion(QRect(-int(DeviceLimit), -int(DeviceLimit), 2 * int(DeviceLimit), 2 * int(DeviceLimit)));
}

void TMetafilePlayer::ApplyClip() {
    // An empty optional means the picture itself sets no clip. The canvas's base clip is always
    // intersected, so the picture never draws outside the clip the canvas had.
    std::optional<QRegion> clip = FState.Clip;
    if (FBaseClip)
        clip = clip ? clip->intersected(*FBaseClip) : *FBaseClip;
    if (clip)
        FCanvas.SelectClipRgn(*clip);
    else
        FCanvas.RemoveClipRgn();
}

void TMetafilePlayer::IntersectClipRect(const QRectF& logical) {
    FState.Clip = FState.Clip.value_or(WholeDevice()).intersected(DeviceRect(logical));
    ApplyClip();
}

void TMetafilePlayer::ExcludeClipRect(const QRectF& logical) {
    FState.Clip = FState.Clip.value_or(WholeDevice()).subtracted(DeviceRect(logical));
    ApplyClip();
}

void TMetafilePlayer::CombineClip(const std::optional<QRegion>& pageDeviceRegion, int32_t mode) {
    // Without a region, only the copy mode does anything: it removes the clip.
    if (!pageDeviceRegion) {
        if (mode == RgnCopy) {
            FState.Clip.reset();
            ApplyClip();
        }
        return;
    }
    QRegion device;
    for (const QRect& r : *pageDeviceRegion) {
        // Page-device regions already include the mapping, so only the placement is applied here.
        const QRectF mapped = FPlacement.mapRect(QRectF(r));
        // QRect from two points includes both, so 1 is taken off the right and bottom. For
        // example, a mapped (0,0)-(10,10) becomes a rect from (0,0) to (9,9), which is 10 by 10
        // pixels.
        device += QRect(QPoint(ClampedRound(mapped.left()), ClampedRound(mapped.top())),
                        QPoint(ClampedRound(mapped.right()) - 1, ClampedRound(mapped.bottom()) - 1));
    }
    CombineDeviceClip(device, mode);
}

void TMetafilePlayer::CombineDeviceClip(const QRegion& device, int32_t mode) {
    const QRegion current = FState.Clip.value_or(WholeDevice());
    switch (mode) {
    case RgnAnd:
        FState.Clip = current.intersected(device);
        break;
    case RgnOr:
        FState.Clip = current.united(device);
        break;
    case RgnXor:
        FState.Clip = current.xored(device);
        break;
    case RgnDiff:
        FState.Clip = current.subtracted(device);
        break;
    case RgnCopy:
        FState.Clip = device;
        break;
    default:
        // An unknown mode leaves the clip unchanged.
        return;
    }
    ApplyClip();
}

void TMetafilePlayer::SetPenMode(int32_t rop2) {
    FState.PenMode = PenModeOf(rop2);
}

// Drawing tools.

void TMetafilePlayer::ApplyPen() {
    const TPenSpec& spec = FState.Pen;
    int32_t width = 0;
    // Width 0 stays 0. Any other width is scaled to the device and kept between 1 and 4096. For
    // example, width 3 at scale 2 gives 6.
    if (spec.Width != 0)
        width = std::clamp<int32_t>(ClampedRound(spec.Width * LengthScale()), 1, MaxPenPixels);
    TPen& pen = FCanvas.Pen();
    if (spec.Geometric) {
        pen.SetGeometric(width, spec.Color, spec.EndCap, spec.Join, spec.Style);
    } else {
        // A cosmetic pen starts from a fresh TPen, so nothing left from an earlier geometric pen
        // remains.
        pen = TPen();
        pen.SetColor(spec.Color);
        pen.SetWidth(width);
        pen.SetStyle(spec.Style);
    }
    pen.SetMode(FState.PenMode);
}

void TMetafilePlayer::ApplyBrush() {
    TBrush& brush = FCanvas.Brush();
    brush.SetColor(FState.Brush.Color);
    brush.SetStyle(FState.Brush.Clear ? bsClear : bsSolid);
}

void TMetafilePlayer::ApplyFont() {
    const TFontSpec& spec = FState.Font;
    const QTransform t = FullTransform();
    // The height follows the length of the mapped y axis, so it also scales correctly under
    // rotation.
    const double scale = std::hypot(t.m21(), t.m22());
    int32_t height = ClampedRound(spec.Height * scale);
    // A tiny nonzero height keeps its sign instead of rounding to 0.
    if (height == 0 && spec.Height != 0)
        height = spec.Height < 0 ? -1 : 1;
    TFont& font = FCanvas.Font();
    font.SetName(spec.Face);
    font.SetHeight(std::clamp(height, -MaxFontPixels, MaxFontPixels));
    TFontStyles style;
    // Weights of 600 and above are drawn bold.
    if (spec.Weight >= 600)
        style.Include(fsBold);
    if (spec.Italic)
        style.Include(fsItalic);
    if (spec.Underline)
        style.Include(fsUnderline);
    if (spec.StrikeOut)
        style.Include(fsStrikeOut);
    font.SetStyle(style);
    font.SetColor(FState.TextColor);
}

// Lines and shapes.

void TMetafilePlayer::MoveTo(QPointF p) {
    FState.Position = p;
    // While a path is open, this starts a new figure there.
    if (FPathOpen)
        FPath.moveTo(ToDevice(p));
}

void TMetafilePlayer::LineTo(QPointF p) {
    const QPointF from = FState.Position;
    FState.Position = p;
    if (FPathOpen) {
        // A figure with no MoveTo before it begins at the current position.
        if (FPath.elementCount() == 0)
            FPath.moveTo(ToDevice(from));
        FPath.lineTo(ToDevice(p));
        return;
    }
    ApplyPen();
    const QPoint a = DevicePoint(from);
    const QPoint b = DevicePoint(p);
    FCanvas.MoveTo(a.x(), a.y());
    FCanvas.LineTo(b.x(), b.y());
}

void TMetafilePlayer::Polyline(const std::vector<QPointF>& points) {
    // Does not move the current position.
    if (points.empty())
        return;
    if (FPathOpen) {
        // While a path is open, each polyline becomes a figure of its own.
        FPath.moveTo(ToDevice(points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            FPath.lineTo(ToDevice(points[i]));
        return;
    }
    std::vector<TPoint> device;
    device.reserve(points.size());
    for (QPointF p : points) {
        const QPoint d = DevicePoint(p);
        device.push_back({d.x(), d.y()});
    }
    ApplyPen();
    FCanvas.Polyline(device);
}

void TMetafilePlayer::Polygons(const std::vector<std::vector<QPointF>>& polygons) {
    std::vector<QPolygonF> device;
    for (const std::vector<QPointF>& polygon : polygons) {
        if (polygon.empty())
            continue;
        QPolygonF d;
        for (QPointF p : polygon)
            d << ToDevice(p);
        // Each polygon is closed by repeating its first point. Empty polygons are skipped.
        d << d.front();
        device.push_back(d);
    }
    if (FPathOpen) {
        for (const QPolygonF& d : device) {
            FPath.addPolygon(d);
            FPath.closeSubpath();
        }
        return;
    }
    // A single polygon with the alternate fill rule uses the canvas's own Polygon, without the
    // repeated closing point. Several polygons, or the winding rule, go through
    // DrawDevicePolygons.
    if (device.size() == 1 && !FState.Winding) {
        std::vector<TPoint> points;
        for (QPointF p : device.front())
            points.push_back({ClampedRound(p.x()), ClampedRound(p.y())});
        points.pop_back();
        ApplyPen();
        ApplyBrush();
        FCanvas.Polygon(points);
        return;
    }
    DrawDevicePolygons(device, true, true);
}

void TMetafilePlayer::DrawDevicePolygons(const std::vector<QPolygonF>& polygons, bool fill, bool stroke) {
    // The fill is drawn straight with the painter: source-over, no pen, in the brush colour, with
    // the current fill rule, so the pen mode does not apply to it. The painter's save and restore
    // leave the canvas painter as it was.
    if (fill && !FState.Brush.Clear) {
        QPainterPath path;
        path.setFillRule(FState.Winding ? Qt::WindingFill : Qt::OddEvenFill);
        for (const QPolygonF& polygon : polygons) {
            QPolygon rounded;
            for (QPointF p : polygon)
                rounded << QPoint(ClampedRound(p.x()), ClampedRound(p.y()));
            path.addPolygon(QPolygonF(rounded));
            path.closeSubpath();
        }
        QPainter& painter = FCanvas.Painter();
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorToQColor(FState.Brush.Color));
        painter.drawPath(path);
        painter.restore();
    }
    if (!stroke)
        return;
    ApplyPen();
    // The outlines are drawn afterwards as polylines with the current pen, so the pen is drawn
    // over the fill.
    for (const QPolygonF& polygon : polygons) {
        std::vector<TPoint> points;
        for (QPointF p : polygon)
            points.push_back({ClampedRound(p.x()), ClampedRound(p.y())});
        FCanvas.Polyline(points);
    }
}

void TMetafilePlayer::PolyBezier(const std::vector<QPointF>& points, bool fromPosition) {
    // With fromPosition, the curve starts at the current position; otherwise it starts at the
    // first point. Each three further points make one cubic, and leftover points are ignored. For
    // example, 8 points without fromPosition give curves through p1..p3 and p4..p6, drop p7, and
    // leave the position at p6.
    size_t next = 0;
    QPointF start = FState.Position;
    if (!fromPosition) {
        if (points.empty())
            return;
        start = points[next++];
    }
    QPainterPath curve(ToDevice(start));
    for (; next + 3 <= points.size(); next += 3)
        curve.cubicTo(ToDevice(points[next]), ToDevice(points[next + 1]), ToDevice(points[next + 2]));
    FState.Position = next > 0 ? points[next - 1] : start;
    if (FPathOpen) {
        if (!fromPosition || FPath.elementCount() == 0)
            FPath.moveTo(ToDevice(start));
        FPath.connectPath(curve);
        return;
    }
    // Outside a path, the curve is flattened and only stroked, never filled.
    DrawDevicePolygons(std::vector<QPolygonF>(1, curve.toSubpathPolygons().value(0)), false, true);
}

std::vector<QPointF> TMetafilePlayer::EllipsePoints(const QRectF& box) const {
    std::vector<QPointF> points;
    // Starts at the middle of the right side and steps 5 degrees at a time around the centre.
    for (int i = 0; i < EllipseSegments; ++i) {
        const double angle = 2 * M_PI * i / EllipseSegments;
        points.push_back(box.center() +
                         QPointF(box.width() / 2 * std::cos(angle), box.height() / 2 * std::sin(angle)));
    }
    return points;
}

void TMetafilePlayer::Rectangle(const QRectF& box) {
    // Inside a path, or under rotation or shear, the rectangle goes through Polygons, so it is
    // collected or mapped point by point.
    if (FPathOpen || !AxisAligned()) {
        Polygons({{box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}});
        return;
    }
    const QRect d = DeviceRect(box);
    ApplyPen();
    ApplyBrush();
    FCanvas.Rectangle(d.left(), d.top(), d.left() + d.width(), d.top() + d.height());
}

void TMetafilePlayer::RoundRect(const QRectF& box, QPointF corner) {
    // In those cases the corners are not rounded: a plain rectangle is drawn.
    if (FPathOpen || !AxisAligned()) {
        Rectangle(box);
        return;
    }
    const QRect d = DeviceRect(box);
    const QTransform t = FullTransform();
    ApplyPen();
    ApplyBrush();
    // Corner sizes are scaled by the x and y scales alone; that holds because the mapping here is
    // axis-aligned.
    FCanvas.RoundRect(d.left(), d.top(), d.left() + d.width(), d.top() + d.height(),
                      ClampedRound(std::abs(corner.x() * t.m11())),
                      ClampedRound(std::abs(corner.y() * t.m22())));
}

void TMetafilePlayer::Ellipse(const QRectF& box) {
    // The ellipse then becomes a 72-point polygon.
    if (FPathOpen || !AxisAligned()) {
        Polygons({EllipsePoints(box)});
        return;
    }
    const QRect d = DeviceRect(box);
    ApplyPen();
    ApplyBrush();
    FCanvas.Ellipse(d.left(), d.top(), d.left() + d.width(), d.top() + d.height());
}

void TMetafilePlayer::ArcShape(TArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    // Arcs, chords and pies add nothing to an open path.
    if (FPathOpen)
        return;
    const QRect d = DeviceRect(box);
    QPoint a = DevicePoint(start);
    QPoint b = DevicePoint(end);
    // The canvas turns counter-clockwise on the device; a mirroring mapping or the
    // clockwise direction turns the other way.
    if ((FullTransform().determinant() < 0) != FState.Clockwise)
        std::swap(a, b);
    ApplyPen();
    ApplyBrush();
    const int32_t l = d.left(), t = d.top(), r = d.left() + d.width(), btm = d.top() + d.height();
    if (kind == TArcKind::Arc)
        FCanvas.Arc(l, t, r, btm, a.x(), a.y(), b.x(), b.y());
    else if (kind == TArcKind::Chord)
        FCanvas.Chord(l, t, r, btm, a.x(), a.y(), b.x(), b.y());
    else
        FCanvas.Pie(l, t, r, btm, a.x(), a.y(), b.x(), b.y());
}

void TMetafilePlayer::FillRect(const QRectF& box, TColor color) {
    // Sets the canvas brush to a solid colour. Later shapes reapply the state's brush through
    // ApplyBrush.
    const QRect d = DeviceRect(box);
    TBrush& brush = FCanvas.Brush();
    brush.SetColor(color);
    brush.SetStyle(bsSolid);
    FCanvas.FillRect(TRect{d.left(), d.top(), d.left() + d.width(), d.top() + d.height()});
}

void TMetafilePlayer::PatBlt(const QRectF& box, uint32_t rop) {
    constexpr uint32_t PatCopy = 0x00F00021;
    constexpr uint32_t Blackness = 0x00000042;
    constexpr uint32_t Whiteness = 0x00FF0062;
    // Only these three raster operations draw. A pattern copy with a clear brush, and any other
    // operation, draw nothing.
    if (rop == PatCopy && !FState.Brush.Clear)
        FillRect(box, FState.Brush.Color);
    else if (rop == Blackness)
        FillRect(box, clBlack);
    else if (rop == Whiteness)
        FillRect(box, clWhite);
}

void TMetafilePlayer::SetPixel(QPointF p, TColor color) {
    const QPoint d = DevicePoint(p);
    FCanvas.SetPixels(d.x(), d.y(), color);
}

// Text.

void TMetafilePlayer::Text(QPointF reference, const QString& text, const std::vector<int32_t>& dx,
                           uint32_t options, const QRectF& box) {
    // With update-current-position set, the text starts at the current position instead of the
    // reference point, and the position moves past it afterwards.
    const bool updateCp = (FState.TextAlign & TaUpdateCp) != 0;
    const QPointF start = updateCp ? FState.Position : reference;
    // The opaque box is filled before any clipping, with the background colour.
    if (options & EtoOpaque)
        FillRect(box, FState.BkColor);
    // The canvas's own save level scopes the box clip and alignment set below to this call.
    const int32_t level = FCanvas.SaveDC();
    if (options & EtoClipped) {
        const QRect clip = DeviceRect(box);
        FCanvas.IntersectClipRect(
            TRect{clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()});
    }
    ApplyFont();
    FCanvas.SetBkMode(FState.BkMode);
    FCanvas.SetBkColor(FState.BkColor);
    const QTransform t = FullTransform();
    const QPoint origin = DevicePoint(start);
    const uint32_t horizontal = FState.TextAlign & TaHorizontal;
    const uint32_t vertical = FState.TextAlign & TaVertical;
    int32_t advance = 0;
    // Without an advance for each character, the text is drawn whole and measured by the canvas.
    if (dx.size() < size_t(text.size())) {
        FCanvas.SetTextAlign(horizontal | vertical);
        FCanvas.TextOut(origin.x(), origin.y(), text);
        advance = FCanvas.TextWidth(text);
    } else {
        std::vector<int32_t> offsets;
        double sum = 0;
        // Each character is placed at the sum of the advances before it, scaled by the x scale.
        // For example, dx {10,10,12} at scale 0.5 gives offsets 0, 5 and 10 and an advance of 16;
        // centred text then starts 8 pixels to the left. Characters are UTF-16 units.
        for (qsizetype i = 0; i < text.size(); ++i) {
            offsets.push_back(ClampedRound(sum * t.m11()));
            sum += dx[size_t(i)];
        }
        advance = ClampedRound(sum * t.m11());
        int32_t x = origin.x();
        if (horizontal == TA_CENTER)
            x -= advance / 2;
        else if (horizontal == TA_RIGHT)
            x -= advance;
        FCanvas.SetTextAlign(TA_LEFT | vertical);
        for (qsizetype i = 0; i < text.size(); ++i)
            FCanvas.TextOut(x + offsets[size_t(i)], origin.y(), text.mid(i, 1));
    }
    FCanvas.RestoreDC(level);
    if (updateCp && t.m11() != 0)
        FState.Position = start + QPointF(advance / t.m11(), 0);
}

// Bitmaps.

void TMetafilePlayer::Bitmap(const QRectF& dest, const QImage& image, QRectF source, bool bottomUp,
                             uint32_t rop) {
    if (bottomUp)
        source.moveTop(image.height() - source.top() - source.height());
    // The source is cut to the image. A null image, an empty part or an open path draws nothing.
    const QRect part = source.normalized().intersected(QRectF(image.rect())).toAlignedRect();
    if (image.isNull() || part.isEmpty() || FPathOpen)
        return;
    QImage picture = image.copy(part);
    TCanvas from(picture, 0);
    const QPoint a = DevicePoint(dest.topLeft());
    const QPoint b = DevicePoint(dest.bottomRight());
    // The copy mode stays set on the canvas. The destructor gives back the canvas's original mode.
    FCanvas.SetCopyMode(CopyModeOf(rop));
    FCanvas.CopyRect(TRect{a.x(), a.y(), b.x(), b.y()}, from, TRect{0, 0, part.width(), part.height()});
}

// Paths.

void TMetafilePlayer::BeginPath() {
    // Any earlier unfinished path is discarded.
    FPath = QPainterPath();
    FPathOpen = true;
}

void TMetafilePlayer::AbortPath() {
    FPath = QPainterPath();
    FPathOpen = false;
}

void TMetafilePlayer::CloseFigure() {
    if (FPathOpen)
        FPath.closeSubpath();
}

void TMetafilePlayer::FillPath(bool fill, bool stroke) {
    // Ends the path whatever happens, and leaves it empty afterwards.
    FPathOpen = false;
    const QList<QPolygonF> polygons = FPath.toSubpathPolygons();
    DrawDevicePolygons(std::vector<QPolygonF>(polygons.begin(), polygons.end()), fill, stroke);
    FPath = QPainterPath();
}

void TMetafilePlayer::SelectClipPath(int32_t mode) {
    FPathOpen = false;
    QRegion device;
    // Figures are combined by xor, which matches odd-even filling. For example, a square inside a
    // larger square leaves a ring.
    for (const QPolygonF& polygon : FPath.toSubpathPolygons())
        device = device.xored(PolygonRegion(polygon));
    FPath = QPainterPath();
    // The path region then meets the current clip by mode, as any device region does.
    CombineDeviceClip(device, mode);
}

QRegion TMetafilePlayer::PolygonRegion(const QPolygonF& polygon) const {
    // A region is made scan line by scan line, at a cost that grows faster than the
    // lines it spans: a path reaching far beyond the canvas would take minutes.
    // Cut to the canvas and its margin, it covers the same pixels there, but for
    // those on an edge that was cut: its new end is rounded to a whole pixel.
    if (FRegionBounds.contains(polygon.boundingRect()))
        return QRegion(polygon.toPolygon());
    return QRegion(ClippedPolygon(polygon, FRegionBounds).toPolygon());
}
