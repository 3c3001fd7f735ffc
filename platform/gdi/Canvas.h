#pragma once

#include "platform/gdi/Brush.h"
#include "platform/gdi/CopyMode.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/Graphic.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/TextMetric.h"
#include "platform/gdi/TextSize.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QRegion>
#include <QString>

// Kept out of this header, which every drawing unit includes: users of Painter()
// or of images include what they use.
class QColor;
class QFontMetrics;
class QImage;
class QPaintDevice;
class QPainter;
class QPen;

BREVANTO_EXCEPTION(ECanvasError, Exception);

// The drawing surface of the programs: screen, printer, print preview, previews and
// picture export all draw through it, in logical units that the canvas's mapping
// turns into device pixels with the platform's integer arithmetic, and with the
// platform's pixel rules:
// - Rectangle, Ellipse and RoundRect of (l, t, r, b) cover l..r-1 by t..b-1: the
//   pen's outline (inside for psInsideFrame, centred on the edge otherwise) and the
//   brush's fill; with a clear pen the fill is one pixel narrower and lower.
// - LineTo leaves out its end point; FillRect covers l..r-1 by t..b-1 with the
//   brush whatever the pen mode. FillRect and FrameRect draw nothing for a
//   rectangle whose right is left of its left or whose bottom is above its top.
// - Pen widths and font heights are logical and follow the mapping: a pen of
//   width 1 is two pixels wide at 200 %, while width 0 is one pixel whatever the
//   mapping; text is drawn upright and left to right in device space from its
//   transformed reference point.
// - The dashes, dots and gaps of an ordinary pen's styles are those of a one-pixel
//   pen on a screen of 96 pixels per inch (a dash 18 pixels, a gap 6), measured
//   on the paper: at the device's pixels per inch, times the zoom of an isotropic
//   or anisotropic mapping (the document window's zoom, the print preview's
//   reduction), and stretched by the pen's width in such pixels; a pen of width 0
//   is a hairline whatever the mapping, and so is not zoomed. A dashed line thus
//   has as many dashes on a 600-dpi printer as on the screen.
// - The pen mode (raster operation) applies to lines and shapes, pen and brush
//   alike, not to text, FillRect, pixels or pictures; devices without raster
//   operations (printers) draw every mode but pmNop as pmCopy.
//
// A canvas is made over:
// - a QPainter the owner has begun: on a widget inside its paint event, a QImage,
//   a QPrinter; the canvas leaves the painter as it found it;
// - a paint device it paints on itself (QPrinter, QPdfWriter, QImage; a widget only
//   inside its paint event); for a printer, the canvas's life is the print job;
// - a QImage at a given resolution (96 pixels per inch unless given; 0 keeps the
//   image's own), which the image keeps as its dots per metre.
// Text needs a QGuiApplication, and InstallFontSubstitutes run once.
class TCanvas {
public:
    explicit TCanvas(QPainter& painter);
    explicit TCanvas(QPaintDevice& device);
    explicit TCanvas(QImage& image, int32_t pixelsPerInch = TFont::DefaultPixelsPerInch);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    TPoint PenPos() const { return FState.PenPos; }
    void SetPenPos(TPoint position) { FState.PenPos = position; }

    // The device (the platform's device capabilities).
    int32_t PixelsPerInchX() const { return FPixelsPerInchX; }
    int32_t PixelsPerInchY() const { return FPixelsPerInchY; }
    int32_t DeviceWidth() const;
    int32_t DeviceHeight() const;
    bool IsPrinterCanvas() const;
    // A canvas that shows the paper on the screen (the print preview): what is
    // drawn for the screen only, as the form fields' areas, stays off it as it
    // stays off the printer.
    bool IsPreviewCanvas() const { return FPreview; }
    void SetPreviewCanvas(bool preview) { FPreview = preview; }
    // The picture drawn on, when the device is an image (else null).
    const QImage* Image() const { return FImage; }
    // The painter underneath, for drawing the canvas has no word for; it draws in
    // device pixels and its state may be changed by the canvas's next call.
    QPainter& Painter() { return *FPainter; }

    // Mapping (see TMapping).
    const TMapping& Mapping() const { return FState.Mapping; }
    int32_t MapMode() const { return FState.Mapping.MapMode(); }
    bool SetMapMode(int32_t mode) { return FState.Mapping.SetMapMode(mode); }
    TPoint WindowOrg() const { return FState.Mapping.WindowOrg(); }
    void SetWindowOrg(int32_t x, int32_t y) { FState.Mapping.SetWindowOrg({x, y}); }
    TPoint WindowExt() const { return FState.Mapping.WindowExt(); }
    bool SetWindowExt(int32_t x, int32_t y) { return FState.Mapping.SetWindowExt({x, y}); }
    TPoint ViewportOrg() const { return FState.Mapping.ViewportOrg(); }
    void SetViewportOrg(int32_t x, int32_t y) { FState.Mapping.SetViewportOrg({x, y}); }
    TPoint ViewportExt() const { return FState.Mapping.ViewportExt(); }
    bool SetViewportExt(int32_t x, int32_t y) { return FState.Mapping.SetViewportExt({x, y}); }
    TPoint LPtoDP(TPoint logical) const { return FState.Mapping.LPtoDP(logical); }
    TRect LPtoDP(const TRect& logical) const { return FState.Mapping.LPtoDP(logical); }
    TPoint DPtoLP(TPoint device) const { return FState.Mapping.DPtoLP(device); }
    TRect DPtoLP(const TRect& device) const { return FState.Mapping.DPtoLP(device); }

    // Saved state: mapping, clipping, pen position, background and text alignment
    // (the pen, brush and font are the canvas's own and are not part of it).
    // SaveDC gives the new level (from 1); RestoreDC takes a level, or -n for the
    // n-th latest, drops every later one and answers false for no such level.
    int32_t SaveDC();
    bool RestoreDC(int32_t savedDC);

    // Clipping. Rectangles are logical; regions are in device pixels, as the
    // platform's regions are. Without a clipping region the whole device is drawn.
    void IntersectClipRect(const TRect& rect);
    void ExcludeClipRect(const TRect& rect);
    void SelectClipRgn(const QRegion& deviceRegion);
    void RemoveClipRgn();
    std::optional<QRegion> ClipRgn() const { return FState.Clip; }
    // The logical bounds of what can be drawn (the platform's clip box).
    TRect ClipRect() const;

    // Background of text cells and of the gaps of styled pens: OPAQUE with the
    // brush's colour while the brush is solid, TRANSPARENT while it is clear. An
    // explicit mode or colour holds until the brush next changes, as on the
    // platform, where selecting the brush sets them again.
    int32_t BkMode() const;
    void SetBkMode(int32_t mode);
    TColor BkColor() const;
    void SetBkColor(TColor color);
    uint32_t TextAlign() const { return FState.TextAlign; }
    void SetTextAlign(uint32_t align) { FState.TextAlign = align; }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode) { FCopyMode = mode; }

    // Lines and shapes.
    void MoveTo(int32_t x, int32_t y) { FState.PenPos = {x, y}; }
    void LineTo(int32_t x, int32_t y);
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // Corners are quarters of an ellipse of ellipseWidth by ellipseHeight.
    void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                   int32_t ellipseHeight);
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Ellipse(const TRect& rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // Parts of the ellipse in the rectangle, counter-clockwise from the ray through
    // (x3, y3) to the ray through (x4, y4): an arc, a chord (closed by a straight
    // line) and a pie (closed through the centre).
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4);
    void Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x3, int32_t y3, int32_t x4,
               int32_t y4);
    void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4);
    void FillRect(const TRect& rect);
    // A border drawn with the brush: its left and right bands one logical unit
    // wide, its top and bottom bands one logical unit high.
    void FrameRect(const TRect& rect);
    // CLR_INVALID where there is no pixel to read: outside the device or the
    // clipping, or on a device that is not an image.
    TColor Pixels(int32_t x, int32_t y) const;
    void SetPixels(int32_t x, int32_t y, TColor color);

    // Text in the font's colour, at a reference point placed by TextAlign (the
    // cell's top-left by default). TextOut moves the pen position to the end of
    // the text.
    void TextOut(int32_t x, int32_t y, const QString& text);
    // TextOut clipped to rect, which is first filled with the background colour
    // unless the brush is clear.
    void TextRect(const TRect& rect, int32_t x, int32_t y, const QString& text);
    int32_t TextWidth(const QString& text) const { return TextExtent(text).cx; }
    int32_t TextHeight(const QString& text) const { return TextExtent(text).cy; }
    TSize TextExtent(const QString& text) const;
    TTextMetric GetTextMetrics() const;
    // Formatted text in rect with the DT_ flags (see TDrawTextLayout); lines are
    // Height apart (plus ExternalLeading with DT_EXTERNALLEADING). Gives the
    // height of the text; with DT_VCENTER or DT_BOTTOM on a single line, the
    // distance from rect's top to the text's bottom. DT_CALCRECT draws nothing and
    // sets rect's Right to Left plus the widest line and its Bottom to Top plus
    // the text's height (an empty text: no width, and one line's height only on a
    // single line).
    int32_t DrawText(const QString& text, TRect& rect, uint32_t format);

    // Pictures, stretched over a logical rectangle; a mirrored mapping mirrors
    // them. Pixels are repeated or dropped, not smoothed, as the platform's
    // stretching does.
    void StretchDraw(const TRect& rect, const TGraphic& graphic) { graphic.Draw(*this, rect); }
    // The graphic at its own size, in logical units, with its top-left at (x, y).
    void Draw(int32_t x, int32_t y, const TGraphic& graphic);
    void StretchDraw(const TRect& rect, const QImage& image);
    // Copies a part of an image-backed canvas with CopyMode; a source that is not
    // an image copies nothing.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

private:
    struct TDeviceState {
        TMapping Mapping{TFont::DefaultPixelsPerInch, TFont::DefaultPixelsPerInch};
        std::optional<QRegion> Clip;
        TPoint PenPos;
        std::optional<int32_t> BkMode;
        std::optional<TColor> BkColor;
        // The brush's change count when the background was last set explicitly.
        uint32_t BkBrushChanges = 0;
        uint32_t TextAlign = TA_LEFT | TA_TOP;
    };

    void Begin(QPaintDevice& device);
    void SetUp();
    void ApplyClip();
    QRect DeviceBounds() const;
    // A logical rectangle in device pixels, normalised.
    QRect DeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    bool RasterOpsSupported() const;
    // Sets the composition for the pen mode; false when nothing is to be drawn.
    bool UsePenMode();
    void UseCopy();

    int32_t DevicePenWidth() const;
    // The device length of one step of an ordinary pen's dash pattern.
    double PatternStep() const;
    bool PenDraws() const;
    bool Styled() const;
    QPen MakeQPen(const QColor& color) const;
    // Strokes with the background colour first where a styled pen leaves gaps.
    void Stroke(const std::function<void()>& draw, const QBrush& fill);
    void DrawClosedShape(const QRect& device, const std::function<void(const QRectF&, qreal inset)>& draw);
    // A frame inside device: left and right bands width pixels wide, top and
    // bottom bands height pixels high.
    void FillBands(const QRect& device, int32_t width, int32_t height, const QColor& color);
    void ArcShape(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4, int kind);

    QFont DeviceFont() const;
    QFontMetrics DeviceMetrics(const QFont& font) const;
    int32_t AverageCharWidth(const QFont& font) const;
    // Draws one text at a device point placed by align; with opaqueCell the text's
    // cell is first filled with the background colour.
    void DrawTextAt(TPoint device, const QString& text, uint32_t align, bool opaqueCell);
    // A picture's part over a logical rectangle, mirrored where the mapping
    // mirrors, with the current composition.
    void DrawImagePart(const TRect& rect, const QImage& image, const QRect& part);

    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter = nullptr;
    QPaintDevice* FDevice = nullptr;
    QImage* FImage = nullptr;
    int32_t FPixelsPerInchX = TFont::DefaultPixelsPerInch;
    int32_t FPixelsPerInchY = TFont::DefaultPixelsPerInch;
    bool FPreview = false;
    std::optional<QRegion> FBaseClip;

    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TCopyMode FCopyMode = cmSrcCopy;
    TDeviceState FState;
    std::vector<TDeviceState> FSaved;
};
