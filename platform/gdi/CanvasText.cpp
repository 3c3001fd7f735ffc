/*
 * Measures and draws TCanvas text through Qt. DeviceFont realises the canvas font at its device
 * pixel size, and DeviceMetrics measures it against the paint device. Each measure goes back to
 * logical units through the state's mapping. TextOut and TextRect place a single string by the
 * text alignment. DrawText lets TDrawTextLayout break the text into lines in logical units, then
 * draws each run and prefix underline through DrawTextAt.
 */
#include "platform/gdi/Canvas.h"
#include "platform/gdi/DrawTextLayout.h"
#include "platform/gdi/MulDiv.h"

#include <cmath>

#include <QFontMetrics>
#include <QFontMetricsF>

// Text of TCanvas: fonts realised at their device size, measures converted back to
// logical units, and DrawText's layout drawn line by line.

namespace {

// The classic weights of the lower-case letters and the blank per thousand
// characters of text, from which older fonts computed the average character width
// they record.
struct LetterWeight {
    char16_t Letter;
    int Weight;
};
constexpr LetterWeight LetterWeights[] = {
    {u'a', 64}, {u'b', 14}, {u'c', 27}, {u'd', 35}, {u'e', 100}, {u'f', 20},  {u'g', 14},
    {u'h', 42}, {u'i', 63}, {u'j', 3},  {u'k', 6},  {u'l', 35},  {u'm', 20},  {u'n', 56},
    {u'o', 56}, {u'p', 17}, {u'q', 4},  {u'r', 49}, {u's', 56},  {u't', 71},  {u'u', 31},
    {u'v', 10}, {u'w', 18}, {u'x', 3},  {u'y', 18}, {u'z', 2},   {u' ', 166},
};

// Tab stops for DT_EXPANDTABS fall every this many average character widths.
constexpr int32_t TabCharacters = 8;
constexpr int32_t DefaultPoints = 12;

bool HorizontallyRight(uint32_t align) {
    return (align & TA_CENTER) == TA_RIGHT;
}
bool HorizontallyCentred(uint32_t align) {
    return (align & TA_CENTER) == TA_CENTER;
}

} // namespace

// A height of 0 takes DefaultPoints at the font's pixels per inch, so 96 ppi gives -16. A negative
// height is an em height in logical units; a positive one is a whole cell height.
QFont TCanvas::DeviceFont() const {
    int32_t height = FFont.Height();
    if (height == 0)
        height = -MulDiv(DefaultPoints, FFont.PixelsPerInch(), 72);
    if (height < 0)
        return FFont.ToQFont(FState.Mapping.LengthToDeviceY(-height));
    // A cell height: the em is the part of it that the font's own proportions give.
    const int32_t cell = std::max(1, FState.Mapping.LengthToDeviceY(height));
    // The em is the cell scaled by the cell over the probe's height. A 20-pixel cell whose probe
    // measures 25 high gives 20*20/25 = 16, and a zero probe height keeps the cell.
    const QFontMetrics probe = DeviceMetrics(FFont.ToQFont(cell));
    return FFont.ToQFont(probe.height() > 0 ? MulDiv(cell, cell, probe.height()) : cell);
}

QFontMetrics TCanvas::DeviceMetrics(const QFont& font) const {
    return QFontMetrics(font, FDevice);
}

// The weights total 1000, so the result is a rounded weighted mean advance in device pixels: if
// every letter and the blank were 7 pixels wide it would return 7.
int32_t TCanvas::AverageCharWidth(const QFont& font) const {
    const QFontMetricsF metrics(font, FDevice);
    qreal weighted = 0;
    for (const LetterWeight& w : LetterWeights)
        weighted += w.Weight * metrics.horizontalAdvance(QChar(w.Letter));
    return int32_t(std::lround(weighted / 1000.0));
}

TSize TCanvas::TextExtent(const QString& text) const {
    const QFontMetrics metrics = DeviceMetrics(DeviceFont());
    return {FState.Mapping.LengthToLogicalX(metrics.horizontalAdvance(text)),
            FState.Mapping.LengthToLogicalY(metrics.height())};
}

TTextMetric TCanvas::GetTextMetrics() const {
    const QFont font = DeviceFont();
    const QFontMetrics metrics = DeviceMetrics(font);
    const TMapping& m = FState.Mapping;
    TTextMetric tm;
    tm.Height = m.LengthToLogicalY(metrics.height());
    tm.Ascent = m.LengthToLogicalY(metrics.ascent());
    tm.Descent = m.LengthToLogicalY(metrics.descent());
    // Internal leading is the line height beyond the em, so a 19-pixel line on a 16-pixel em gives
    // 3; it is never below 0.
    tm.InternalLeading = m.LengthToLogicalY(std::max(0, metrics.height() - font.pixelSize()));
    tm.ExternalLeading = m.LengthToLogicalY(std::max(0, metrics.leading()));
    tm.AveCharWidth = m.LengthToLogicalX(AverageCharWidth(font));
    tm.MaxCharWidth = m.LengthToLogicalX(metrics.maxWidth());
    return tm;
}

// Takes a point already in device pixels. TA_RIGHT with a 40-pixel advance starts the text 40
// pixels left of the point, and TA_BASELINE raises the top by the ascent.
void TCanvas::DrawTextAt(TPoint device, const QString& text, uint32_t align, bool opaqueCell) {
    const QFont font = DeviceFont();
    const QFontMetrics metrics = DeviceMetrics(font);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    int left = device.X;
    if (HorizontallyRight(align))
        left -= width;
    else if (HorizontallyCentred(align))
        left -= width / 2;
    int top = device.Y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= metrics.ascent();
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top -= height;
    UseCopy();
    if (opaqueCell)
        FPainter->fillRect(QRect(left, top, width, height), ColorToQColor(BkColor()));
    FPainter->setFont(font);
    FPainter->setPen(ColorToQColor(FFont.Color()));
    FPainter->drawText(QPoint(left, top + metrics.ascent()), text);
}

void TCanvas::TextOut(int32_t x, int32_t y, const QString& text) {
    DrawTextAt(LPtoDP(TPoint{x, y}), text, FState.TextAlign, BkMode() == OPAQUE);
    // The pen moves to the end of the text in logical units and keeps y.
    FState.PenPos = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& rect, int32_t x, int32_t y, const QString& text) {
    const QRect device = DeviceRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    // The clip is narrowed to rect within any clip already set, and is restored afterwards. A
    // non-clear brush fills the whole rect, so the text gets no cell of its own.
    FPainter->save();
    FPainter->setClipRect(device, FPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const bool opaque = FBrush.Style() != bsClear;
    if (opaque) {
        UseCopy();
        FPainter->fillRect(device, ColorToQColor(BkColor()));
    }
    DrawTextAt(LPtoDP(TPoint{x, y}), text, FState.TextAlign, false);
    FPainter->restore();
}

// Returns the text's height in logical units. Under DT_CALCRECT it only measures, setting rect's
// Right and Bottom to fit the lines.
int32_t TCanvas::DrawText(const QString& text, TRect& rect, uint32_t format) {
    const QFont font = DeviceFont();
    const QFontMetrics metrics = DeviceMetrics(font);
    const TMapping& m = FState.Mapping;
    int32_t lineHeight = m.LengthToLogicalY(metrics.height());
    if (format & DT_EXTERNALLEADING)
        lineHeight += m.LengthToLogicalY(std::max(0, metrics.leading()));
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    // Empty text still returns one line height. Under DT_CALCRECT the rect gets zero width, and a
    // line's height only for DT_SINGLELINE.
    if (text.isEmpty()) {
        if (format & DT_CALCRECT) {
            rect.Right = rect.Left;
            rect.Bottom = rect.Top + (singleLine ? lineHeight : 0);
        }
        return lineHeight;
    }

    const TDrawTextLayout layout(
        [&](const QString& s) { return m.LengthToLogicalX(metrics.horizontalAdvance(s)); },
        TabCharacters * m.LengthToLogicalX(AverageCharWidth(font)));
    const std::vector<TTextLine> lines = layout.Lines(text, rect.Width(), format);
    const int32_t textHeight = int32_t(lines.size()) * lineHeight;
    if (format & DT_CALCRECT) {
        int32_t widest = 0;
        for (const TTextLine& line : lines)
            widest = std::max(widest, line.Width);
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + textHeight;
        return textHeight;
    }

    int32_t top = rect.Top;
    // Vertical placement applies only to a single line. A rect 30 high with a 16-unit line puts
    // the top 7 below rect.Top under DT_VCENTER, or 14 below under DT_BOTTOM.
    if (singleLine && (format & DT_VCENTER))
        top = rect.Top + (rect.Height() - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = rect.Bottom - lineHeight;

    FPainter->save();
    if ((format & DT_NOCLIP) == 0) {
        const QRect device = DeviceRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
        FPainter->setClipRect(device, FPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    const bool opaque = BkMode() == OPAQUE;
    int32_t y = top;
    for (const TTextLine& line : lines) {
        int32_t x = rect.Left;
        if (format & DT_CENTER)
            x = rect.Left + (rect.Width() - line.Width) / 2;
        else if (format & DT_RIGHT)
            x = rect.Right - line.Width;
        // Runs sit at their own offsets in the line, so tab-expanded pieces land on their stops.
        for (const TTextRun& run : line.Runs)
            DrawTextAt(LPtoDP(TPoint{x + run.X, y}), run.Text, TA_LEFT | TA_TOP, opaque);
        const TPoint lineTop = LPtoDP(TPoint{x, y});
        for (const TTextUnderline& underline : line.Underlines) {
            const TPoint start = LPtoDP(TPoint{x + underline.X, y});
            // The underline sits underlinePos below the baseline and is as thick as the font's
            // line width. It spans the marked character's width, mapped to device pixels.
            const int underlineY = lineTop.Y + metrics.ascent() + metrics.underlinePos();
            FPainter->fillRect(
                QRect(start.X, underlineY, m.LengthToDeviceX(underline.Width), metrics.lineWidth()),
                ColorToQColor(FFont.Color()));
        }
        y += lineHeight;
    }
    FPainter->restore();
    // A placed single line also counts its offset from rect.Top: a top 7 below with a 16-unit line
    // returns 23.
    return singleLine && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect.Top + textHeight : textHeight;
}
