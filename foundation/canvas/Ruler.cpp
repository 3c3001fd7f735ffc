/*
 * Paints a ruler as a raised face with ticks and labels in thousandths of an inch or centimetre,
 * plus an optional XOR line at the mouse position. Each setter asks for a repaint only when its
 * value changes, and each paint recomputes everything from the fields. Marks chooses which values
 * to draw, MarkOf sets their length and label, and LabelInterval sets how often whole units are
 * labelled. PixelsToUnits and UnitsToPixels convert at the ruler's zoom, and PositionOf places a
 * value after the corner, starting offset and scroll offset.
 */
#include "foundation/canvas/Ruler.h"

#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"

#include <algorithm>
#include <iterator>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace {

// One mark per eighth of an inch (125 thousandths) or per millimetre (100 thousandths of a
// centimetre); 1000 is one whole inch or centimetre.
constexpr int32_t RulerInchStep = 125;
constexpr int32_t RulerCentimetreStep = 100;
constexpr int32_t RulerUnitsPerLabel = 1000;
// Room the top ruler leaves at its far end beside the corner block.
constexpr int RulerCornerFarEnd = 37;
constexpr int RulerFontSize = 8;
constexpr int RulerLabelMaxLength = 4;
// Below this zoom a centimetre ruler drops its millimetre marks and labels only
// every second centimetre.
constexpr uint16_t RulerDenseZoom = 50;
// The steps between labelled marks, in whole inches or centimetres, smallest
// first: the ruler takes the smallest that keeps its labels apart.
constexpr int32_t RulerLabelIntervals[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
// The least room between one label's end and the next label, in pixels.
constexpr int32_t RulerLabelGap = 3;

void SetRulerLabelFont(TCanvas& canvas) {
    canvas.Font().SetName(QStringLiteral("MS Sans Serif"));
    canvas.Font().SetSize(RulerFontSize);
    canvas.Font().SetColor(clBlack);
}

} // namespace

TCustomRuler::TCustomRuler(QWidget* parent) : QWidget(parent) {
    FRulerMeasurement = MetricMeasure ? rmCentimeters : rmInches;
    SetRulerAlignment(raTop);
}

TCustomRuler::~TCustomRuler() = default;

void TCustomRuler::SetCorner(bool corner) {
    if (FRulerAlignment == raLeft || corner == FCorner)
        return;
    FCorner = corner;
    update();
}

void TCustomRuler::SetCurrentPosition(int32_t value) {
    if (value == FCurrentPosition)
        return;
    // The strip at the old place is invalidated before the value changes and the strip at the new
    // place after, so the next paint clears the old line and draws the new one.
    UpdateCurrentPosition();
    FCurrentPosition = value;
    UpdateCurrentPosition();
}

void TCustomRuler::SetRulerAlignment(TRulerAlignment alignment) {
    FRulerAlignment = alignment;
    // The old fixed size is released first; otherwise a top ruler turned into a left one would
    // keep its fixed height.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (alignment == raLeft) {
        FCorner = false;
        setFixedWidth(RulerSize);
    } else {
        setFixedHeight(RulerSize);
    }
    update();
}

void TCustomRuler::SetRulerMeasurement(TRulerMeasurement measurement) {
    if (measurement == FRulerMeasurement)
        return;
    // 2.54 turns inch thousandths into centimetre thousandths and 0.3937 turns them back: an
    // offset of 1000 (one inch) becomes 2540, and 2540 * 0.3937 = 999.998 rounds back to 1000.
    const long double factor = measurement == rmCentimeters ? 2.54L : 0.3937L;
    FRulerMeasurement = measurement;
    FRulerOffset = static_cast<int32_t>(RoundHalfAway(FRulerOffset * factor));
    FRulerStartingOffset = static_cast<int32_t>(RoundHalfAway(FRulerStartingOffset * factor));
    update();
}

void TCustomRuler::SetRulerOffset(int32_t offset) {
    if (offset == FRulerOffset)
        return;
    FRulerOffset = offset;
    update();
}

void TCustomRuler::SetRulerStartingOffset(int32_t offset) {
    if (offset == FRulerStartingOffset)
        return;
    FRulerStartingOffset = offset;
    update();
}

void TCustomRuler::SetShowCurrentPosition(bool show) {
    if (show == FShowCurrentPosition)
        return;
    UpdateCurrentPosition();
    FShowCurrentPosition = show;
    UpdateCurrentPosition();
}

void TCustomRuler::SetZoomFactor(uint16_t zoom) {
    if (zoom == FZoomFactor)
        return;
    FZoomFactor = zoom;
    update();
}

int32_t TCustomRuler::PixelsPerInch() const {
    return ScreenPixelsPerInch();
}

int32_t TCustomRuler::PixelsToUnits(int32_t pixels) const {
    const long double units =
        FRulerMeasurement == rmCentimeters ? pixels * 1000.0L * 2.54L : pixels * 1000.0L;
    return static_cast<int32_t>(RoundHalfAway(units * 100 / PixelsPerInch() / FZoomFactor));
}

int32_t TCustomRuler::UnitsToPixels(int32_t units) const {
    const long double pixels = FRulerMeasurement == rmCentimeters
                                   ? units * static_cast<long double>(PixelsPerInch()) * 0.3937L
                                   : units * static_cast<long double>(PixelsPerInch());
    // At 96 pixels per inch and zoom 100, 1000 inch thousandths give 1000*96*100/1000/100 = 96
    // pixels.
    return static_cast<int32_t>(RoundHalfAway(pixels * FZoomFactor / 1000 / 100));
}

int32_t TCustomRuler::PositionOf(int32_t value) const {
    // A corner block pushes every value right by about its 33 pixels; the value equal to starting
    // offset plus scroll offset lands at the ruler's start.
    const int32_t corner = FCorner ? PixelsToUnits(RulerSize) : 0;
    return UnitsToPixels(value + corner - FRulerStartingOffset - FRulerOffset);
}

QString TCustomRuler::LabelOf(int32_t value) {
    // Integer division drops the thousandths: 12000 gives "12".
    return QString::number(value / RulerUnitsPerLabel).left(RulerLabelMaxLength);
}

TRulerMark TCustomRuler::MarkOf(int32_t value, int32_t labelInterval) const {
    TRulerMark mark{value, PositionOf(value), 0, {}};
    const bool whole = value % RulerUnitsPerLabel == 0;
    // With labelInterval 2, value 4000 carries "4" and 3000 carries none.
    if (whole && value / RulerUnitsPerLabel % labelInterval == 0)
        mark.Label = LabelOf(value);
    if (FRulerMeasurement == rmInches) {
        // Whole inches get 12 pixels, halves 9, quarters 6 and eighths 3: 1750 is not a multiple
        // of 500 but is one of 250, so it gets 6.
        mark.Length = whole ? 12 : value % 500 == 0 ? 9 : value % 250 == 0 ? 6 : 3;
        return mark;
    }
    const bool dense = FZoomFactor >= RulerDenseZoom;
    // Whole centimetres get 12 pixels, half centimetres 8, and millimetres 4, or 0 below
    // RulerDenseZoom, which Marks drops.
    mark.Length = whole ? 12 : value % 500 == 0 ? 8 : dense ? 4 : 0;
    return mark;
}

int32_t TCustomRuler::LabelExtent(const QString& label) const {
    QImage image(1, 1, QImage::Format_RGB32);
    TCanvas canvas(image, PixelsPerInch());
    SetRulerLabelFont(canvas);
    return LabelExtentOn(canvas, label);
}

int32_t TCustomRuler::LabelExtentOn(const TCanvas& canvas, const QString& label) const {
    return FRulerAlignment == raTop ? canvas.TextWidth(label) : canvas.TextHeight(label);
}

int32_t TCustomRuler::LabelInterval(int32_t first, int32_t last) const {
    QImage image(1, 1, QImage::Format_RGB32);
    TCanvas canvas(image, PixelsPerInch());
    SetRulerLabelFont(canvas);
    // Centimetres below half size skip every other label even where they would fit.
    const int32_t least = FRulerMeasurement == rmCentimeters && FZoomFactor < RulerDenseZoom ? 2 : 1;
    for (int32_t interval : RulerLabelIntervals) {
        if (interval >= least && LabelsKeepApart(canvas, interval, first, last))
            return interval;
    }
    // When no interval fits, the last and largest one, 10000, is used.
    return std::end(RulerLabelIntervals)[-1];
}

bool TCustomRuler::LabelsKeepApart(const TCanvas& canvas, int32_t interval, int32_t first,
                                   int32_t last) const {
    const int32_t step = interval * RulerUnitsPerLabel;
    // Each label from the one at or before first up to last must end RulerLabelGap
    // pixels before the next one begins (both lie one pixel after their marks).
    for (int32_t value = std::max<int32_t>(0, first / step * step); value <= last; value += step) {
        if (PositionOf(value + step) - PositionOf(value) <
            LabelExtentOn(canvas, LabelOf(value)) + RulerLabelGap)
            return false;
    }
    return true;
}

std::vector<TRulerMark> TCustomRuler::Marks() const {
    // far is the visible length in units: the width or height less two bevel pixels, and less
    // RulerCornerFarEnd more beside a corner block.
    const int32_t far = FRulerAlignment == raTop
                            ? PixelsToUnits(width() - 2 - (FCorner ? RulerCornerFarEnd : 0))
                            : PixelsToUnits(height() - 2);
    const int32_t start = FRulerStartingOffset + FRulerOffset;
    const int32_t step = FRulerMeasurement == rmInches ? RulerInchStep : RulerCentimetreStep;
    // start is rounded to the nearest step: with step 125, start 300 gives (300 + 63) / 125 * 125
    // = 250, and because the loop adds a step first, its first mark is 375.
    int32_t value = (start + (step + 1) / 2) / step * step;
    std::vector<TRulerMark> marks;
    // Nothing is drawn when the rounded start already lies past the far end.
    if (far + start < value)
        return marks;
    // This is the same range the loop covers, from its first mark to one step past the far end.
    const int32_t labelInterval = LabelInterval(value + step, far + start + step);
    do {
        value += step;
        if (value >= 0) {
            TRulerMark mark = MarkOf(value, labelInterval);
            if (mark.Length > 0)
                marks.push_back(mark);
        }
    } while (value <= far + start);
    return marks;
}

QRect TCustomRuler::CurrentPositionRect() const {
    const int32_t p = PositionOf(FCurrentPosition);
    return FRulerAlignment == raTop ? QRect(p, 0, 1, height()) : QRect(0, p, width(), 1);
}

void TCustomRuler::UpdateCurrentPosition() {
    // Nothing is invalidated while the line is hidden, which is why SetShowCurrentPosition calls
    // this both before and after changing the flag.
    if (FShowCurrentPosition)
        update(CurrentPositionRect());
}

void TCustomRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    PaintFace(canvas);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    SetRulerLabelFont(canvas);
    canvas.Brush().SetStyle(bsClear);
    for (const TRulerMark& mark : Marks())
        PaintMark(canvas, mark);
    DrawCurrentPosition(canvas);
}

void TCustomRuler::PaintFace(TCanvas& canvas) const {
    const int32_t w = width();
    const int32_t h = height();
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(TRect{0, 0, w, h});
    // A raised bevel: light along the top and left, shadow along the bottom and right.
    canvas.Pen().SetColor(clBtnHighlight);
    canvas.MoveTo(0, h - 1);
    canvas.LineTo(0, 0);
    canvas.LineTo(w - 1, 0);
    canvas.Pen().SetColor(clBtnShadow);
    canvas.LineTo(w - 1, h - 1);
    canvas.LineTo(-1, h - 1);
    if (!FCorner)
        return;
    // A grey line at x 32 and a white one at x 33 edge the 33-pixel corner block.
    canvas.Pen().SetColor(RGB(128, 128, 128));
    canvas.MoveTo(32, 0);
    canvas.LineTo(32, 32);
    canvas.Pen().SetColor(clWhite);
    canvas.MoveTo(33, 0);
    canvas.LineTo(33, 32);
}

void TCustomRuler::PaintMark(TCanvas& canvas, const TRulerMark& mark) const {
    const int32_t p = mark.Position;
    const int32_t n = mark.Length;
    if (FRulerAlignment == raTop) {
        // Ticks rise from just above the bottom bevel. Labels sit one pixel after their mark: 24
        // pixels up on a top ruler, and right-aligned 15 pixels from the edge on a left one.
        canvas.MoveTo(p, height() - 2);
        canvas.LineTo(p, height() - n - 1);
    } else {
        canvas.MoveTo(width() - 2, p);
        canvas.LineTo(width() - n - 1, p);
    }
    if (mark.Label.isEmpty())
        return;
    if (FRulerAlignment == raTop)
        canvas.TextOut(p + 1, height() - 24, mark.Label);
    else
        canvas.TextOut(width() - 15 - canvas.TextWidth(mark.Label), p + 1, mark.Label);
}

void TCustomRuler::DrawCurrentPosition(TCanvas& canvas) const {
    if (!FShowCurrentPosition)
        return;
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetColor(clWhite);
    // XOR with white inverts whatever lies under the line; the mode goes back to copy afterwards.
    canvas.Pen().SetMode(pmXor);
    const int32_t p = PositionOf(FCurrentPosition);
    if (FRulerAlignment == raTop) {
        canvas.MoveTo(p, height() - 1);
        canvas.LineTo(p, 1);
    } else {
        canvas.MoveTo(width() - 1, p);
        canvas.LineTo(1, p);
    }
    canvas.Pen().SetMode(pmCopy);
}
