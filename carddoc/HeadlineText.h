#pragma once

#include "carddoc/Alignment.h"
#include "carddoc/EsCustomSettings.h"
#include "platform/gdi/Font.h"
#include "platform/rtl/Types.h"

#include <cstdint>

#include <QImage>
#include <QRect>
#include <QStringList>

class TCanvas;

// Background of a headline's box.
enum TBackStyle : uint8_t { basTransparent = 0, basSolid = 1, basGradient = 2, basTexture = 3 };
// dHorizontal: colour bands run left to right; dVertical: top to bottom.
enum TGradDirection : uint8_t { dHorizontal = 0, dVertical = 1 };
// Which way a headline reads: tdRight is upright; tdDown, tdLeft and tdUp turn the
// whole look a quarter, a half and three quarters clockwise about its anchor.
enum TTextDirection : uint8_t { tdRight = 0, tdDown = 1, tdLeft = 2, tdUp = 3 };
// The look a label was given as a whole: plain, or with a shadow.
enum TEsAppearance : uint8_t { apNone = 0, apShadow = 1 };

// The "Textures" folder of the program folder, where texture pictures are looked
// for by bare name.
QString GetTexturesFolder();
// Whether the picture file lies inside the Textures folder (links and ".."
// resolved): texture names come from documents, so no other file is read.
bool IsTextureFileReadable(const QString& fileName);

// The label that gives a headline its look: it holds the shown lines and every
// style setting, sizes itself to the lines and effects (FitBounds), and paints them
// with a background, a shadow and a highlight, glyphs filled with a colour, a
// gradient or a picture, and a border, into any canvas and rectangle (DrawTo:
// page view, previews, print preview, printer). It is a value, no control: its
// box (geometry) is where the fit placed it, in screen pixels.
//
// Sizes are pixels of the screen; on a device of another resolution (a printer)
// depths, border and line height are scaled to it. On a zoomed screen canvas and
// on the printer the font shrinks until the lines fit the rectangle.
class THeadlineText {
public:
    // The line height before the first fit.
    static constexpr int32_t InitialLineHeight = 50;
    static constexpr int32_t MaxBorderSize = 10;
    // A turned headline is painted upright in strips of pictures of at most this
    // many pixels, then turned into place.
    static constexpr int64_t MaxTurnedPicturePixels = int64_t(1024) * 1024;
    // The rows of each strip of an upright look of that many device pixels.
    static int TurnedStripRows(QSize upright);

    THeadlineText();
    ~THeadlineText();
    THeadlineText(const THeadlineText&) = delete;
    THeadlineText& operator=(const THeadlineText&) = delete;

    // The box the fit gives the look (FitBounds), screen pixels: its top-left
    // corner moves it; the fit keeps the anchor where it is.
    QRect geometry() const { return FGeometry; }
    void move(int x, int y) { FGeometry.moveTopLeft(QPoint(x, y)); }
    int width() const { return FGeometry.width(); }
    int height() const { return FGeometry.height(); }
    QSize size() const { return FGeometry.size(); }

    // The label's own properties.
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    // The colour of a solid background.
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // Nothing of the background is painted.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wordWrap);
    // "&" marks the next character (underlined) instead of showing itself.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool show);
    TEsAppearance Appearance() const { return FAppearance; }
    void SetAppearance(TEsAppearance appearance);
    // Glyph gradient start and the shadow and highlight.
    const TEsCustomSettings& CustomSettings() const { return FCustomSettings; }
    void SetCustomSettings(const TEsCustomSettings& settings);

    // The headline's settings.
    TBackStyle BackStyle() const { return FBackStyle; }
    // Also makes the label transparent exactly for basTransparent.
    void SetBackStyle(TBackStyle style);
    TColor BackFromColor() const { return FBackFromColor; }
    void SetBackFromColor(TColor color);
    TColor BackToColor() const { return FBackToColor; }
    void SetBackToColor(TColor color);
    TGradDirection BackDirection() const { return FBackDirection; }
    void SetBackDirection(TGradDirection direction);
    const QString& BackTextureFile() const { return FBackTextureFile; }
    void SetBackTextureFile(const QString& fileName);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor color);
    int32_t BorderSize() const { return FBorderSize; }
    // Kept within 0..MaxBorderSize.
    void SetBorderSize(int32_t size);
    // Empty lines take no room and are not drawn. Refits.
    bool DeleteBlankLines() const { return FDeleteBlankLines; }
    void SetDeleteBlankLines(bool on);
    // The end of the glyph gradient (its start is CustomSettings().GraduateFromColor()).
    TColor GraduateToColor() const { return FGraduateToColor; }
    void SetGraduateToColor(TColor color);
    const QStringList& Lines() const { return FLines; }
    // Refits.
    void SetLines(const QStringList& lines);
    // Refits.
    TTextDirection TextDirection() const { return FTextDirection; }
    void SetTextDirection(TTextDirection direction);
    // Glyphs are filled with the texture picture.
    bool Texture() const { return FTexture; }
    void SetTexture(bool on) { FTexture = on; }
    const QString& TextureFile() const { return FTextureFile; }
    void SetTextureFile(const QString& fileName);

    // The height of one line and the width of the widest, in screen pixels, as the
    // last fit measured them.
    int32_t LineHeight() const { return FLineHeight; }
    int32_t TextWidth() const { return FTextWidth; }
    // The loaded pictures; null when the file is missing or no picture.
    const QImage& TextureBitmap() const { return FTextureBitmap; }
    const QImage& BackTextureBitmap() const { return FBackTextureBitmap; }

    // Copies the look (not the lines or the direction) to dest: font, alignment,
    // colour, custom settings, glyph fill, background, border, blank-line flag.
    void AssignTo(THeadlineText& dest) const;
    // Paints the look on canvas into r (logical units of the canvas).
    void DrawTo(TCanvas& canvas, const TRect& r) const;
    // Measures the lines and sizes the control to them and the effects, turned by
    // TextDirection about its anchor: the top-left corner of the upright box.
    void FitBounds();
    // The DrawText flags the lines are drawn with.
    uint32_t TextFormat() const;

private:
    // What the painting takes from the target device.
    struct TDeviceScale {
        int32_t PixelsPerInch = 0;
        // The font shrinks to fit (a zoomed screen canvas, the printer).
        bool FitFont = false;
    };
    // Depths, border and line height on the device.
    struct TPaintMetrics {
        int32_t HighlightDepth = 0;
        int32_t ShadowDepth = 0;
        int32_t Border = 0;
        int32_t LineHeight = 0;
    };
    // The widest shown line, the summed heights, the height of the last line and
    // how many lines are shown.
    struct TLinesExtent {
        int32_t Width = 0;
        int32_t Height = 0;
        int32_t LineHeight = 0;
        int32_t Shown = 0;
    };

    static TDeviceScale ScaleOf(const TCanvas& canvas);
    bool Skipped(const QString& line) const { return FDeleteBlankLines && line.isEmpty(); }
    TLinesExtent MeasureLines(TCanvas& canvas) const;
    TPoint Anchor() const;
    void Refit();
    void LoadTexture(const QString& fileName, QString& storedName, QImage& picture);

    void PaintText(TCanvas& canvas, const TRect& r, uint32_t format, const TDeviceScale& scale) const;
    void PaintTurned(TCanvas& canvas, const TRect& r) const;
    TFont FittedFont(TCanvas& canvas, const TRect& r, const TDeviceScale& scale) const;
    TPaintMetrics MetricsFor(const TDeviceScale& scale) const;
    TRect TextRect(const TRect& r, const TPaintMetrics& m, TPoint offset) const;
    void DrawLines(TCanvas& canvas, TRect rect, uint32_t format, int32_t lineHeight) const;
    void PaintBackground(TCanvas& canvas, const TRect& r) const;
    void PaintShade(TCanvas& canvas, const TRect& r, uint32_t format, const TPaintMetrics& m,
                    bool highlight) const;
    void PaintGlyphs(TCanvas& canvas, const TRect& r, uint32_t format, const TPaintMetrics& m,
                     const TFont& font) const;
    // The part (device pixels of the box) of the glyph fill of a box of size.
    QImage GlyphFill(QSize size, const QRect& part) const;
    void PaintBorder(TCanvas& canvas, const TRect& r, const TPaintMetrics& m) const;

    TFont FFont;
    TAlignment FAlignment = taLeftJustify;
    TColor FColor = clBtnFace;
    bool FTransparent = true;
    bool FWordWrap = false;
    bool FShowAccelChar = false;
    TEsAppearance FAppearance = apNone;
    TEsCustomSettings FCustomSettings;

    TBackStyle FBackStyle = basTransparent;
    TColor FBackFromColor = clWhite;
    TColor FBackToColor = clWhite;
    TGradDirection FBackDirection = dHorizontal;
    QString FBackTextureFile;
    TColor FBorderColor = clBlack;
    int32_t FBorderSize = 0;
    bool FDeleteBlankLines = false;
    TColor FGraduateToColor = clWhite;
    QStringList FLines;
    TTextDirection FTextDirection = tdRight;
    bool FTexture = false;
    QString FTextureFile;

    QRect FGeometry{0, 0, 640, 480};
    int32_t FLineHeight = InitialLineHeight;
    int32_t FTextWidth = 0;
    QImage FTextureBitmap;
    QImage FBackTextureBitmap;
    // The direction the present bounds were fitted for, which tells where the
    // anchor lies in them.
    TTextDirection FFittedDirection = tdRight;
};
