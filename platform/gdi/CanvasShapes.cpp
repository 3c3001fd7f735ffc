#include "platform/gdi/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <QPolygon>

// Lines, shapes and pixels of TCanvas, drawn in device pixels.

namespace {

enum { ArcOnly, ChordShape, PieShape };

// GDI draws no rectangle whose right is left of its left or whose bottom is
// above its top, where a mapping would only turn it round.
bool Reversed(const TRect& rect) {
    return rect.Right < rect.Left || rect.Bottom < rect.Top;
}

QPoint ToQPoint(TPoint p) {
    return QPoint(p.X, p.Y);
}

// The screen whose pixels measure an ordinary pen's pattern.
constexpr double PatternPixelsPerInch = 96;

// The dash patterns of each style: ordinary pens keep the platform's pixel
// patterns of a one-pixel pen (in pattern steps), geometric pens shorter ones (in
// pen widths).
struct DashPatterns {
    TPenStyle Style;
    QList<qreal> Ordinary;
    QList<qreal> Geometric;
};

QList<qreal> DashPattern(TPenStyle style, bool geometric) {
    static const DashPatterns Patterns[] = {
        {psDash, {18, 6}, {3, 1}},
        {psDot, {3, 3}, {1, 1}},
        {psDashDot, {9, 6, 3, 6}, {3, 1, 1, 1}},
        {psDashDotDot, {9, 3, 3, 3, 3, 3}, {3, 1, 1, 1, 1, 1}},
    };
    for (const DashPatterns& p : Patterns)
        if (p.Style == style)
            return geometric ? p.Geometric : p.Ordinary;
    return {};
}

Qt::PenCapStyle QtCap(TPenEndCap cap) {
    switch (cap) {
    case pecSquare:
        return Qt::SquareCap;
    case pecFlat:
        return Qt::FlatCap;
    default:
        return Qt::RoundCap;
    }
}

Qt::PenJoinStyle QtJoin(TPenJoin join) {
    switch (join) {
    case pjBevel:
        return Qt::BevelJoin;
    case pjMiter:
        return Qt::MiterJoin;
    default:
        return Qt::RoundJoin;
    }
}

// The angle of a ray from the centre through a point, in Qt's sixteenths of a
// degree counter-clockwise from three o'clock.
int AngleOf(const QPointF& centre, QPoint point) {
    const double radians = std::atan2(centre.y() - point.y(), point.x() - centre.x());
    return int(std::lround(radians * 180.0 / std::numbers::pi * 16.0));
}

// A one-pixel line from one point towards another, without the other. Qt's thin
// lines leave out the end with the larger coordinate whichever way they run, so a
// line running towards smaller coordinates is moved one step back along itself.
QLineF ThinLine(QPoint from, QPoint to) {
    const QPoint d = to - from;
    const int major = std::max(std::abs(d.x()), std::abs(d.y()));
    const bool backwards = std::abs(d.x()) >= std::abs(d.y()) ? d.x() < 0 : d.y() < 0;
    if (major == 0 || !backwards)
        return QLineF(from, to);
    const QPointF step = QPointF(d) / major;
    return QLineF(QPointF(from) - step, QPointF(to) - step);
}

} // namespace

int32_t TCanvas::DevicePenWidth() const {
    if (FPen.Width() == 0)
        return 1;
    return std::max(1, FState.Mapping.LengthToDeviceX(FPen.Width()));
}

double TCanvas::PatternStep() const {
    const double paperPixel = FPixelsPerInchX / PatternPixelsPerInch;
    // A pen of width 0 is a hairline whatever the mapping: nor is its pattern zoomed.
    if (FPen.Width() == 0)
        return paperPixel;
    const double perUnit = FState.Mapping.DevicePixelsPerUnitX();
    const int32_t mode = FState.Mapping.MapMode();
    const double zoom = mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC ? perUnit : 1.0;
    const double pixel = paperPixel * zoom;
    const double widths = std::max(1.0, std::round(FPen.Width() * perUnit / pixel));
    return widths * pixel;
}

bool TCanvas::PenDraws() const {
    return FPen.Style() != psClear;
}

bool TCanvas::Styled() const {
    const TPenStyle style = FPen.Style();
    return style != psSolid && style != psInsideFrame && style != psClear;
}

QPen TCanvas::MakeQPen(const QColor& color) const {
    const int32_t width = DevicePenWidth();
    QPen pen(color);
    pen.setWidth(width);
    if (FPen.Geometric()) {
        pen.setCapStyle(QtCap(FPen.EndCap()));
        pen.setJoinStyle(QtJoin(FPen.Join()));
    } else if (width == 1) {
        // Flat ends leave out a line's last pixel, as the platform does.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        // Round ends would reach into a styled line's gaps.
        pen.setCapStyle(Styled() ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    if (!Styled())
        return pen;
    QList<qreal> pattern = DashPattern(FPen.Style(), FPen.Geometric());
    if (!FPen.Geometric()) {
        // No dash or gap shorter than a device pixel, which could vanish from the
        // pixel grid (on a much reduced preview); Qt measures in pen widths.
        const qreal shortest = *std::min_element(pattern.begin(), pattern.end());
        const qreal step = std::max<qreal>(PatternStep(), 1.0 / shortest) / width;
        for (qreal& part : pattern)
            part *= step;
    }
    pen.setDashPattern(pattern);
    return pen;
}

void TCanvas::Stroke(const std::function<void()>& draw, const QBrush& fill) {
    if (Styled() && BkMode() == OPAQUE) {
        QPen gaps = MakeQPen(ColorToQColor(BkColor()));
        gaps.setStyle(Qt::SolidLine);
        FPainter->setPen(gaps);
        FPainter->setBrush(Qt::NoBrush);
        draw();
    }
    FPainter->setPen(MakeQPen(ColorToQColor(FPen.Color())));
    FPainter->setBrush(fill);
    draw();
}

void TCanvas::LineTo(int32_t x, int32_t y) {
    const QPoint from = ToQPoint(LPtoDP(FState.PenPos));
    const QPoint to = ToQPoint(LPtoDP(TPoint{x, y}));
    FState.PenPos = {x, y};
    if (!PenDraws() || !UsePenMode())
        return;
    const QLineF line = DevicePenWidth() == 1 ? ThinLine(from, to) : QLineF(from, to);
    Stroke([&] { FPainter->drawLine(line); }, Qt::NoBrush);
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.size() < 2 || !PenDraws() || !UsePenMode())
        return;
    QPolygon polygon;
    for (TPoint p : points)
        polygon << ToQPoint(LPtoDP(p));
    if (DevicePenWidth() > 1) {
        Stroke([&] { FPainter->drawPolyline(polygon); }, Qt::NoBrush);
        return;
    }
    // One segment at a time, each without its last pixel, as the platform draws
    // thin lines; the dash pattern goes on from one segment to the next.
    Stroke(
        [&] {
            QPen pen = FPainter->pen();
            qreal offset = 0;
            for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
                pen.setDashOffset(offset);
                FPainter->setPen(pen);
                FPainter->drawLine(ThinLine(polygon[i], polygon[i + 1]));
                const QPoint step = polygon[i + 1] - polygon[i];
                offset += std::max(std::abs(step.x()), std::abs(step.y()));
            }
        },
        Qt::NoBrush);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.size() < 2 || !UsePenMode())
        return;
    QPolygon polygon;
    for (TPoint p : points)
        polygon << ToQPoint(LPtoDP(p));
    const QBrush fill =
        FBrush.Style() == bsSolid ? QBrush(ColorToQColor(FBrush.Color())) : QBrush(Qt::NoBrush);
    if (PenDraws()) {
        Stroke([&] { FPainter->drawPolygon(polygon, Qt::OddEvenFill); }, fill);
    } else {
        FPainter->setPen(Qt::NoPen);
        FPainter->setBrush(fill);
        FPainter->drawPolygon(polygon, Qt::OddEvenFill);
    }
}

void TCanvas::FillBands(const QRect& device, int32_t width, int32_t height, const QColor& color) {
    if (2 * width >= device.width() || 2 * height >= device.height()) {
        FPainter->fillRect(device, color);
        return;
    }
    const int inner = device.height() - 2 * height;
    FPainter->fillRect(QRect(device.left(), device.top(), device.width(), height), color);
    FPainter->fillRect(QRect(device.left(), device.bottom() - height + 1, device.width(), height), color);
    FPainter->fillRect(QRect(device.left(), device.top() + height, width, inner), color);
    FPainter->fillRect(QRect(device.right() - width + 1, device.top() + height, width, inner), color);
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const QRect device = DeviceRect(left, top, right, bottom);
    if (device.isEmpty() || !UsePenMode())
        return;
    const bool fill = FBrush.Style() == bsSolid;
    const QColor brush = ColorToQColor(FBrush.Color());
    const int32_t width = DevicePenWidth();
    const TPenStyle style = FPen.Style();
    if (!PenDraws()) {
        if (fill)
            FPainter->fillRect(device.adjusted(0, 0, -1, -1), brush);
    } else if (style == psInsideFrame || (style == psSolid && width == 1)) {
        // The frame as bands inside the rectangle and the fill inside the frame, so
        // that no pixel is drawn twice (which a raster operation would show).
        if (fill)
            FPainter->fillRect(device.adjusted(width, width, -width, -width), brush);
        FillBands(device, width, width, ColorToQColor(FPen.Color()));
    } else {
        DrawClosedShape(device, [&](const QRectF& r, qreal) { FPainter->drawRect(r); });
    }
}

void TCanvas::DrawClosedShape(const QRect& device, const std::function<void(const QRectF&, qreal)>& draw) {
    // The outline runs along the rectangle's last pixels, as a one-pixel pen draws
    // it; an inside frame runs its width's half further in. Without a pen the fill
    // stays inside that line, one pixel short of the right and bottom edges.
    const QRectF edge(device.left(), device.top(), device.width() - 1, device.height() - 1);
    const QBrush fill =
        FBrush.Style() == bsSolid ? QBrush(ColorToQColor(FBrush.Color())) : QBrush(Qt::NoBrush);
    if (!PenDraws()) {
        FPainter->setPen(Qt::NoPen);
        FPainter->setBrush(fill);
        draw(edge, 0);
        return;
    }
    const bool insideFrame = FPen.Style() == psInsideFrame && DevicePenWidth() > 1;
    const qreal inset = insideFrame ? DevicePenWidth() / 2.0 : 0.0;
    const QRectF path = insideFrame ? QRectF(device).adjusted(inset, inset, -inset, -inset) : edge;
    Stroke([&] { draw(path, inset); }, fill);
}

void TCanvas::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                        int32_t ellipseHeight) {
    const QRect device = DeviceRect(left, top, right, bottom);
    if (device.isEmpty() || !UsePenMode())
        return;
    const qreal rx = FState.Mapping.LengthToDeviceX(ellipseWidth) / 2.0;
    const qreal ry = FState.Mapping.LengthToDeviceY(ellipseHeight) / 2.0;
    DrawClosedShape(device, [&](const QRectF& r, qreal inset) {
        FPainter->drawRoundedRect(r, std::max<qreal>(0, rx - inset), std::max<qreal>(0, ry - inset));
    });
}

void TCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const QRect device = DeviceRect(left, top, right, bottom);
    if (device.isEmpty() || !UsePenMode())
        return;
    DrawClosedShape(device, [&](const QRectF& r, qreal) { FPainter->drawEllipse(r); });
}

void TCanvas::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4) {
    ArcShape(left, top, right, bottom, x3, y3, x4, y4, ArcOnly);
}

void TCanvas::Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x3, int32_t y3,
                    int32_t x4, int32_t y4) {
    ArcShape(left, top, right, bottom, x3, y3, x4, y4, ChordShape);
}

void TCanvas::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4) {
    ArcShape(left, top, right, bottom, x3, y3, x4, y4, PieShape);
}

void TCanvas::ArcShape(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x3, int32_t y3,
                       int32_t x4, int32_t y4, int kind) {
    const QRect device = DeviceRect(left, top, right, bottom);
    if (device.isEmpty() || !UsePenMode())
        return;
    const QPointF centre = QRectF(device).center();
    const int start = AngleOf(centre, ToQPoint(LPtoDP(TPoint{x3, y3})));
    int span = AngleOf(centre, ToQPoint(LPtoDP(TPoint{x4, y4}))) - start;
    while (span <= 0)
        span += 360 * 16; // equal rays make the whole ellipse
    auto draw = [&](const QRectF& r, qreal) {
        if (kind == PieShape)
            FPainter->drawPie(r, start, span);
        else if (kind == ChordShape)
            FPainter->drawChord(r, start, span);
        else
            FPainter->drawArc(r, start, span);
    };
    if (kind != ArcOnly) {
        DrawClosedShape(device, draw);
    } else if (PenDraws()) {
        const QRectF edge(device.left(), device.top(), device.width() - 1, device.height() - 1);
        Stroke([&] { draw(edge, 0); }, Qt::NoBrush);
    }
}

void TCanvas::FillRect(const TRect& rect) {
    if (FBrush.Style() != bsSolid || Reversed(rect))
        return;
    UseCopy();
    FPainter->fillRect(DeviceRect(rect.Left, rect.Top, rect.Right, rect.Bottom),
                       ColorToQColor(FBrush.Color()));
}

void TCanvas::FrameRect(const TRect& rect) {
    const QRect device = DeviceRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (FBrush.Style() != bsSolid || Reversed(rect) || device.isEmpty())
        return;
    UseCopy();
    // The left and right bands are a logical unit along x, the top and bottom
    // bands one along y, which differ under an anisotropic mapping.
    FillBands(device, std::max(1, FState.Mapping.LengthToDeviceX(1)),
              std::max(1, FState.Mapping.LengthToDeviceY(1)), ColorToQColor(FBrush.Color()));
}

TColor TCanvas::Pixels(int32_t x, int32_t y) const {
    const QPoint p = ToQPoint(LPtoDP(TPoint{x, y}));
    if (!FImage || !FImage->rect().contains(p))
        return CLR_INVALID;
    if ((FState.Clip && !FState.Clip->contains(p)) || (FBaseClip && !FBaseClip->contains(p)))
        return CLR_INVALID;
    return QColorToColor(FImage->pixelColor(p));
}

void TCanvas::SetPixels(int32_t x, int32_t y, TColor color) {
    UseCopy();
    FPainter->fillRect(QRect(ToQPoint(LPtoDP(TPoint{x, y})), QSize(1, 1)), ColorToQColor(color));
}
