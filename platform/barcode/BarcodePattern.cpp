/*
 * Turns a symbol's modules into pixel rectangles and text anchors at one resolution, and draws
 * such a layout at any other resolution. LayOutBarcode takes the PostNet layout or the linear one;
 * each gives one TBarcodePattern for the bars and one for the add-on. It then shifts both so the
 * union of their bounds starts at 0,0 and stamps each with the resolution, which
 * DrawBarcodePattern scales from. Texts are measured on a one-pixel image canvas in the font name
 * and height that drawing sets.
 */
#include "platform/barcode/BarcodePattern.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <QImage>

namespace {

const QString BarcodeFontName = QStringLiteral("Arial");
// Digits under linear symbols are about eight modules high.
constexpr double TextModules = 8;
// Guard bars of UPC-A and EAN-13: start, centre and end; UPC-A also lengthens
// the bars of its first and last digit.
constexpr int UpcEanCentreGuard = 45;
// These are module indices in the 95-module symbol. The start guard is 0 to 2, the centre guard 45
// to 49 and the end guard 92 to 94; UPC-A's long bars also cover 3 to 9 and 85 to 91.
constexpr int UpcEanEndGuard = 92;
constexpr int UpcEanModuleCount = 95;
constexpr int UpcFirstDigitEnd = 10;
constexpr int UpcLastDigitStart = 85;
// The postal standard's bar heights and pitch, in inches and bars per inch.
constexpr double PostnetFullBar = 0.125;
constexpr double PostnetHalfBar = 0.05;
constexpr double PostnetBarsPerInch = 22;
constexpr double PostnetTextHeight = 0.1;

int32_t RoundPixels(double value) {
    return int32_t(std::lround(value));
}

// Measures texts in the barcode font at a resolution.
class TPatternTextMeasure {
public:
    // The one-pixel image only gives the canvas something to measure on; the font height is
    // negated just as DrawBarcodePattern sets it.
    TPatternTextMeasure(int32_t pixelsPerInch, int32_t fontHeight)
        : FProbe(1, 1, QImage::Format_RGB32), FCanvas(FProbe, pixelsPerInch) {
        FCanvas.Font().SetName(BarcodeFontName);
        FCanvas.Font().SetHeight(-fontHeight);
    }
    // The anchor is the text's top edge and, by Align, its left edge, centre or right edge: a
    // 30-pixel text centred at x 100 spans 85 to 115.
    TRect Bounds(const TPatternText& text) {
        const TSize size = FCanvas.TextExtent(text.Text);
        int32_t left = text.Anchor.X;
        if (text.Align == TA_CENTER)
            left -= size.cx / 2;
        else if (text.Align == TA_RIGHT)
            left -= size.cx;
        return {left, text.Anchor.Y, left + size.cx, text.Anchor.Y + size.cy};
    }
    int32_t Height() { return FCanvas.TextHeight(QStringLiteral("0")); }

private:
    QImage FProbe;
    TCanvas FCanvas;
};

// Adds a bar for every run of set modules, each module `module` pixels wide.
void AddBarRuns(TBarcodePattern& pattern, const std::vector<bool>& modules, int32_t left, int32_t module,
                const std::function<TRect(int first, int32_t x, int32_t right)>& barAt) {
    // Merges each run of adjacent set modules into one bar, passing barAt the run's first index
    // and its pixel edges: modules 1,1,0,1 at 2 pixels from left 0 give bars 0 to 4 and 6 to 8.
    for (int first = 0; first < int(modules.size());) {
        if (!modules[first]) {
            ++first;
            continue;
        }
        int end = first;
        while (end < int(modules.size()) && modules[end])
            ++end;
        pattern.Bars.push_back(barAt(first, left + first * module, left + end * module));
        first = end;
    }
}

// Callers test only a run's first module, so a bar counts as a guard when it starts inside a guard
// or a UPC-A end digit.
bool IsUpcEanGuard(TBarCodeType type, int module) {
    if (module < 3 || module >= UpcEanEndGuard ||
        (module >= UpcEanCentreGuard && module < UpcEanCentreGuard + 5))
        return true;
    return type == bcUPC_A && (module < UpcFirstDigitEnd || module >= UpcLastDigitStart);
}

// The pixel sizes of a linear layout.
struct TLinearMetrics {
    int32_t Module = 1;
    int32_t BarHeight = 1;
    int32_t Gap = 1;
    int32_t TextHeight = 0;
    int32_t GuardDescent = 0;
};

void AddText(TBarcodePattern& pattern, TPatternTextMeasure& measure, const QString& text, int32_t x,
             int32_t y, uint32_t align) {
    const TPatternText item{text, {x, y}, align};
    // Bounds grow with every text, so the first UPC-A or EAN-13 digit, anchored left of module 0,
    // makes Bounds.Left negative.
    pattern.Bounds = UnionRect(pattern.Bounds, measure.Bounds(item));
    pattern.Texts.push_back(item);
}

void AddUpcEanTexts(TBarcodePattern& pattern, TPatternTextMeasure& measure, const TBarcodeSymbol& symbol,
                    const TLinearMetrics& m) {
    // Digits start one gap below the normal bar height. The first is right-aligned one gap left of
    // the bars; UPC-A's last is left-aligned one gap right of them.
    const int32_t top = m.BarHeight + m.Gap;
    const QString& text = symbol.Text;
    // Gives the pixel midpoint of a module range: modules 10 to 45 at 3 pixels each give 82.5,
    // which lround makes 83.
    const auto centre = [&](double from, double to) { return RoundPixels((from + to) / 2 * m.Module); };
    AddText(pattern, measure, text.left(1), -m.Gap, top, TA_RIGHT);
    if (symbol.Type == bcUPC_A) {
        AddText(pattern, measure, text.mid(1, 5), centre(UpcFirstDigitEnd, UpcEanCentreGuard), top,
                TA_CENTER);
        AddText(pattern, measure, text.mid(6, 5), centre(UpcEanCentreGuard + 5, UpcLastDigitStart), top,
                TA_CENTER);
        AddText(pattern, measure, text.mid(11, 1), UpcEanModuleCount * m.Module + m.Gap, top, TA_LEFT);
    } else {
        AddText(pattern, measure, text.mid(1, 6), centre(3, UpcEanCentreGuard), top, TA_CENTER);
        AddText(pattern, measure, text.mid(7, 6), centre(UpcEanCentreGuard + 5, UpcEanEndGuard), top,
                TA_CENTER);
    }
}

TBarcodePattern LayOutMainLinear(const TBarcodeSymbol& symbol, bool showText, const TLinearMetrics& m,
                                 TPatternTextMeasure* measure) {
    TBarcodePattern pattern;
    const bool upcEan = symbol.Type == bcUPC_A || symbol.Type == bcEAN_13;
    AddBarRuns(pattern, symbol.Modules, 0, m.Module, [&](int first, int32_t x, int32_t right) {
        const bool guard = upcEan && IsUpcEanGuard(symbol.Type, first);
        return TRect{x, 0, right, m.BarHeight + (guard ? m.GuardDescent : 0)};
    });
    for (const TRect& bar : pattern.Bars)
        pattern.Bounds = UnionRect(pattern.Bounds, bar);
    // measure is null without text, so every text step has to come after this return.
    if (!showText)
        return pattern;
    if (upcEan)
        AddUpcEanTexts(pattern, *measure, symbol, m);
    else
        AddText(pattern, *measure, symbol.Text, int32_t(symbol.Modules.size()) * m.Module / 2,
                m.BarHeight + m.Gap, TA_CENTER);
    return pattern;
}

TBarcodePattern LayOutAddOn(const TBarcodeSymbol& symbol, bool showText, const TLinearMetrics& m,
                            TPatternTextMeasure* measure) {
    TBarcodePattern pattern;
    if (symbol.AddOnModules.empty())
        return pattern;
    // The add-on starts AddOnGap modules after the main symbol. With text, its digits sit at the
    // top and its bars start one gap below them, ending level with the guard bars.
    const int32_t left = int32_t(symbol.Modules.size() + symbol.AddOnGap) * m.Module;
    const int32_t top = showText ? m.TextHeight + m.Gap : 0;
    AddBarRuns(pattern, symbol.AddOnModules, left, m.Module, [&](int, int32_t x, int32_t right) {
        return TRect{x, top, right, m.BarHeight + m.GuardDescent};
    });
    for (const TRect& bar : pattern.Bars)
        pattern.Bounds = UnionRect(pattern.Bounds, bar);
    if (showText)
        AddText(pattern, *measure, symbol.AddOnText,
                left + int32_t(symbol.AddOnModules.size()) * m.Module / 2, 0, TA_CENTER);
    return pattern;
}

TBarcodeLayout LayOutLinear(const TBarcodeSymbol& symbol, double barWidth, bool showText,
                            int32_t pixelsPerInch) {
    TLinearMetrics m;
    m.Module = std::max(1, RoundPixels(barWidth * pixelsPerInch));
    m.BarHeight = std::max(1, RoundPixels(symbol.HeightModules * m.Module));
    m.Gap = m.Module;
    // A bar width of 0.01 inch at 300 pixels per inch gives 3-pixel modules and a 24-pixel font.
    const int32_t fontHeight = std::max(1, RoundPixels(TextModules * m.Module));
    std::unique_ptr<TPatternTextMeasure> measure;
    if (showText) {
        measure = std::make_unique<TPatternTextMeasure>(pixelsPerInch, fontHeight);
        m.TextHeight = measure->Height();
        // Guard bars reach one gap plus half a text height down, into the line of digits.
        m.GuardDescent = m.Gap + m.TextHeight / 2;
    }
    TBarcodeLayout layout{LayOutMainLinear(symbol, showText, m, measure.get()),
                          LayOutAddOn(symbol, showText, m, measure.get())};
    layout.Bars.FontHeight = layout.AddOn.FontHeight = fontHeight;
    return layout;
}

TBarcodeLayout LayOutPostnet(const TBarcodeSymbol& symbol, double barWidth, bool showText,
                             int32_t pixelsPerInch) {
    const int32_t width = std::max(1, RoundPixels(barWidth * pixelsPerInch));
    // The pitch stays at least one pixel wider than a bar, so bars never touch. For a 0.02-inch
    // bar width at 300 pixels per inch, width is 6, pitch is round(13.6) = 14, a full bar is 38
    // pixels and a half bar 15.
    const int32_t pitch = std::max(width + 1, RoundPixels(pixelsPerInch / PostnetBarsPerInch));
    const int32_t full = std::max(2, RoundPixels(PostnetFullBar * pixelsPerInch));
    const int32_t half = std::max(1, RoundPixels(PostnetHalfBar * pixelsPerInch));
    TBarcodeLayout layout;
    TBarcodePattern& pattern = layout.Bars;
    pattern.FontHeight = std::max(1, RoundPixels(PostnetTextHeight * pixelsPerInch));
    int32_t x = 0;
    for (size_t module = 0; module < symbol.Modules.size(); ++module) {
        if (!symbol.Modules[module])
            continue;
        // Only set modules give bars, each one pitch after the last. A half bar covers only the
        // lowest half-bar height, so all bars share the bottom edge full.
        pattern.Bars.push_back({x, symbol.FullBars[module] ? 0 : full - half, x + width, full});
        pattern.Bounds = UnionRect(pattern.Bounds, pattern.Bars.back());
        x += pitch;
    }
    if (showText) {
        TPatternTextMeasure measure(pixelsPerInch, pattern.FontHeight);
        // The ZIP text is centred on half the bars' right bound and starts half a bar height below
        // them.
        AddText(pattern, measure, symbol.Text, pattern.Bounds.Right / 2, full + half, TA_CENTER);
    }
    return layout;
}

void MovePattern(TBarcodePattern& pattern, int32_t dx, int32_t dy) {
    for (TRect& bar : pattern.Bars)
        bar = {bar.Left + dx, bar.Top + dy, bar.Right + dx, bar.Bottom + dy};
    for (TPatternText& text : pattern.Texts)
        text.Anchor = {text.Anchor.X + dx, text.Anchor.Y + dy};
    pattern.Bounds = {pattern.Bounds.Left + dx, pattern.Bounds.Top + dy, pattern.Bounds.Right + dx,
                      pattern.Bounds.Bottom + dy};
}

} // namespace

TRect TBarcodeLayout::Bounds() const {
    return UnionRect(Bars.Bounds, AddOn.Bounds);
}

TBarcodeLayout LayOutBarcode(const TBarcodeSymbol& symbol, double barWidth, bool showText,
                             int32_t pixelsPerInch) {
    TBarcodeLayout layout = symbol.Type == bcPostnet
                                ? LayOutPostnet(symbol, barWidth, showText, pixelsPerInch)
                                : LayOutLinear(symbol, barWidth, showText, pixelsPerInch);
    // The origin is the top-left of everything drawn: the first digit of UPC-A
    // and EAN-13 stands left of the bars.
    const TRect bounds = layout.Bounds();
    // Both patterns move by one offset, so the add-on keeps its place beside the bars; each
    // records the resolution it was laid out at.
    for (TBarcodePattern* pattern : {&layout.Bars, &layout.AddOn}) {
        MovePattern(*pattern, -bounds.Left, -bounds.Top);
        pattern->PixelsPerInch = pixelsPerInch;
    }
    return layout;
}

void DrawBarcodePattern(TCanvas& canvas, const TBarcodePattern& pattern, int32_t x, int32_t y,
                        int32_t pixelsPerInch) {
    if (pattern.PixelsPerInch <= 0)
        return;
    const auto scale = [&](int32_t value) {
        // At another resolution each coordinate is rescaled: 30 pixels laid out at 300 and drawn
        // at 96 become 30*96/300, which is 9.6 before MulDiv makes it whole.
        return pixelsPerInch == pattern.PixelsPerInch ? value
                                                      : MulDiv(value, pixelsPerInch, pattern.PixelsPerInch);
    };
    // Brush, font and device context are saved here and restored after drawing.
    const TBrush savedBrush = canvas.Brush();
    const TFont savedFont = canvas.Font();
    canvas.SaveDC();
    canvas.Brush().SetColor(clBlack);
    canvas.Brush().SetStyle(bsSolid);
    for (const TRect& bar : pattern.Bars) {
        const int32_t left = x + scale(bar.Left);
        // Each bar keeps at least one pixel of width, so a bar that scales to nothing still shows.
        canvas.FillRect(
            {left, y + scale(bar.Top), std::max(left + 1, x + scale(bar.Right)), y + scale(bar.Bottom)});
    }
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetName(BarcodeFontName);
    canvas.Font().SetStyle({});
    canvas.Font().SetColor(clBlack);
    canvas.Font().SetHeight(-std::max(1, scale(pattern.FontHeight)));
    for (const TPatternText& text : pattern.Texts) {
        canvas.SetTextAlign(text.Align | TA_TOP);
        canvas.TextOut(x + scale(text.Anchor.X), y + scale(text.Anchor.Y), text.Text);
    }
    canvas.RestoreDC(-1);
    canvas.Brush() = savedBrush;
    canvas.Font() = savedFont;
}
