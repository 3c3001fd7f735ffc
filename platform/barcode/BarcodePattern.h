#pragma once

#include "platform/barcode/BarcodeSymbol.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <vector>

#include <QString>

class TCanvas;

// A text of a laid-out symbol: drawn with its top at Anchor.Y and placed
// horizontally by Align (TA_LEFT, TA_CENTER or TA_RIGHT at Anchor.X).
struct TPatternText {
    QString Text;
    TPoint Anchor;
    uint32_t Align = 0;
};

// Bars and texts of a symbol laid out in whole pixels of one resolution, from the
// top-left of the whole symbol (main symbol and add-on share it).
struct TBarcodePattern {
    // 0 while nothing is laid out.
    int32_t PixelsPerInch = 0;
    // The em height of the texts in pixels.
    int32_t FontHeight = 0;
    std::vector<TRect> Bars;
    std::vector<TPatternText> Texts;
    // What the bars and texts cover.
    TRect Bounds;
};

struct TBarcodeLayout {
    TBarcodePattern Bars;
    TBarcodePattern AddOn;
    // Both patterns together.
    TRect Bounds() const;
};

// Lays a symbol out for a resolution: every module is the same whole number of
// pixels (the bar width rounded, at least one), so bars print evenly. Linear
// symbols are as high as their standard asks, in modules; UPC-A and EAN-13 put
// their digits under the bars between longer guard bars, and the add-on's digits
// above its bars. PostNet's bars follow the postal standard: full bars 0.125 inch,
// half bars 0.05 inch, 22 bars per inch.
TBarcodeLayout LayOutBarcode(const TBarcodeSymbol& symbol, double barWidth, bool showText,
                             int32_t pixelsPerInch);

// Draws a pattern in black with its top-left at (x, y), scaled from its own
// resolution to pixelsPerInch; the canvas's brush, font and text alignment are
// left as they were.
void DrawBarcodePattern(TCanvas& canvas, const TBarcodePattern& pattern, int32_t x, int32_t y,
                        int32_t pixelsPerInch);
