#pragma once

#include "platform/gdi/Canvas.h"

#include <optional>
#include <variant>
#include <vector>

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <QTransform>

// What the records of both kinds of metafile draw with, and how they draw it on
// a canvas. The records' logical coordinates go through the world transform
// (enhanced metafiles only), the page mapping (window and viewport, map mode)
// and the picture's placement (the picture's frame stretched over the target
// rectangle) to the canvas's device pixels; the canvas itself draws in device
// pixels meanwhile, and is given back as it was when the player ends.
//
// Derived players read the records; everything drawn goes through here.
class TMetafilePlayer {
public:
    TMetafilePlayer(const TMetafilePlayer&) = delete;
    TMetafilePlayer& operator=(const TMetafilePlayer&) = delete;
    virtual ~TMetafilePlayer();

protected:
    struct TPenSpec {
        TPenStyle Style = psSolid;
        int32_t Width = 0; // logical; 0 is one pixel
        TColor Color = clBlack;
        bool Geometric = false;
        TPenEndCap EndCap = pecRound;
        TPenJoin Join = pjRound;
    };
    struct TBrushSpec {
        bool Clear = false;
        TColor Color = clWhite;
    };
    struct TFontSpec {
        int32_t Height = 0; // logical, as the platform's font height
        int32_t Weight = 400;
        bool Italic = false;
        bool Underline = false;
        bool StrikeOut = false;
        QString Face = QStringLiteral("System");
    };
    struct TPlayState {
        int32_t MapMode = MM_TEXT;
        QPointF WindowOrg{0, 0};
        QPointF WindowExt{1, 1};
        QPointF ViewportOrg{0, 0};
        QPointF ViewportExt{1, 1};
        QTransform World;
        TPenSpec Pen;
        TBrushSpec Brush;
        TFontSpec Font;
        TColor TextColor = clBlack;
        TColor BkColor = clWhite;
        int32_t BkMode = OPAQUE;
        uint32_t TextAlign = 0;
        bool Winding = false;
        TPenMode PenMode = pmCopy;
        bool Clockwise = false;
        std::optional<QRegion> Clip; // device pixels
        QPointF Position;            // logical
    };
    enum class TArcKind { Arc, Chord, Pie };

    // frame: the picture's own space (the page's device units) that is
    // stretched over target, a rectangle in the canvas's logical units.
    TMetafilePlayer(TCanvas& canvas, const TRect& target, const QRectF& frame);

    TPlayState& State() { return FState; }
    // Selects the pen, brush or font an object table's entry holds; false for
    // entries of other kinds.
    template <class TObject>
    bool SelectTool(const TObject& object) {
        if (const auto* pen = std::get_if<TPenSpec>(&object))
            FState.Pen = *pen;
        else if (const auto* brush = std::get_if<TBrushSpec>(&object))
            FState.Brush = *brush;
        else if (const auto* font = std::get_if<TFontSpec>(&object))
            FState.Font = *font;
        else
            return false;
        return true;
    }
    const TPlayState& State() const { return FState; }
    // Pixels per millimetre of the page's device, for the fixed map modes.
    void SetDeviceResolution(double pixelsPerMmX, double pixelsPerMmY);
    // For Windows metafiles every map mode stretches the window over the viewport.
    void SetAlwaysScalable(bool always) { FAlwaysScalable = always; }

    // Device context state.
    void SetMapMode(int32_t mode);
    void SetWindowExt(double x, double y);
    void SetViewportExt(double x, double y);
    // Multiplies the extent by num / denom along each axis; a zero denominator
    // changes nothing.
    void ScaleExtent(bool window, double xNum, double xDenom, double yNum, double yDenom);
    void SaveDC();
    // A level as the platform's RestoreDC takes it; no such level changes nothing.
    void RestoreDC(int32_t level);
    void IntersectClipRect(const QRectF& logical);
    void ExcludeClipRect(const QRectF& logical);
    // A region in the page's device units; mode as the platform's RGN_ values,
    // no region with RGN_COPY removes the clipping.
    void CombineClip(const std::optional<QRegion>& pageDeviceRegion, int32_t mode);
    void SetPenMode(int32_t rop2);

    // Drawing, in logical units.
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void Polyline(const std::vector<QPointF>& points);
    void Polygons(const std::vector<std::vector<QPointF>>& polygons);
    void PolyBezier(const std::vector<QPointF>& points, bool fromPosition);
    void Rectangle(const QRectF& box);
    void RoundRect(const QRectF& box, QPointF corner);
    void Ellipse(const QRectF& box);
    void ArcShape(TArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void FillRect(const QRectF& box, TColor color);
    void PatBlt(const QRectF& box, uint32_t rop);
    void SetPixel(QPointF p, TColor color);
    // dx: advances of the characters in logical units, or empty; clip and
    // opaque: ETO_ options with their rectangle.
    void Text(QPointF reference, const QString& text, const std::vector<int32_t>& dx, uint32_t options,
              const QRectF& box);
    // source: the part of the image drawn over dest, its rows counted from the
    // bottom when bottomUp (as the records count a bottom-up bitmap's rows).
    void Bitmap(const QRectF& dest, const QImage& image, QRectF source, bool bottomUp, uint32_t rop);

    // Paths.
    void BeginPath();
    void EndPath() { FPathOpen = false; }
    void AbortPath();
    void CloseFigure();
    void FillPath(bool fill, bool stroke);
    void SelectClipPath(int32_t mode);

    // In whole device pixels, kept far outside any picture for absurd values.
    QPointF ToDevice(QPointF logical) const;

    // The platform's pen style values (PS_SOLID to PS_INSIDEFRAME).
    static TPenStyle PenStyleOf(uint32_t style);
    // A brush of the platform's LOGBRUSH style: solid, clear, or hatched (drawn
    // solid in its colour); patterns are drawn grey.
    static TBrushSpec BrushOf(uint32_t style, TColor color);
    // What a pattern brush fills with: its picture's average colour.
    static TColor PatternColor(const QImage& pattern);

private:
    QTransform PageTransform() const;
    QTransform FullTransform() const;
    bool AxisAligned() const;
    QRect DeviceRect(const QRectF& logical) const;
    QPoint DevicePoint(QPointF logical) const;
    double LengthScale() const;
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    void ApplyClip();
    void CombineDeviceClip(const QRegion& device, int32_t mode);
    void DrawDevicePolygons(const std::vector<QPolygonF>& polygons, bool fill, bool stroke);
    std::vector<QPointF> EllipsePoints(const QRectF& box) const;
    QRegion WholeDevice() const;
    // Where clip regions need to be exact, in device pixels: the part of the
    // canvas that reaches its device, with a margin.
    static QRectF RegionBoundsOf(TCanvas& canvas, const std::optional<QRegion>& baseClip);
    // The region of a polygon in device pixels, as far as it matters on the canvas.
    QRegion PolygonRegion(const QPolygonF& polygon) const;

    TCanvas& FCanvas;
    QTransform FPlacement;
    double FPixelsPerMmX = 96 / 25.4;
    double FPixelsPerMmY = 96 / 25.4;
    bool FAlwaysScalable = false;
    TPlayState FState;
    std::vector<TPlayState> FSaved;
    std::optional<QRegion> FBaseClip;
    QRectF FRegionBounds;
    bool FPathOpen = false;
    QPainterPath FPath; // device pixels

    // The canvas's own state, given back at the end.
    TPen FCanvasPen;
    TBrush FCanvasBrush;
    TFont FCanvasFont;
    TCopyMode FCanvasCopyMode;
    int32_t FCanvasLevel;
};
