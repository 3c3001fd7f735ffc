#include "foundation/canvas/Ruler.h"

#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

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
    UpdateCurrentPosition();
    FCurrentPosition = value;
    UpdateCurrentPosition();
}

void TCustomRuler::SetRulerAlignment(TRulerAlignment alignment) {
    FRulerAlignment = alignment;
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
    return static_cast<int32_t>(RoundHalfAway(pixels * FZoomFactor / 1000 / 100));
}

int32_t TCustomRuler::PositionOf(int32_t value) const {
    const int32_t corner = FCorner ? PixelsToUnits(RulerSize) : 0;
    return UnitsToPixels(value + corner - FRulerStartingOffset - FRulerOffset);
}

TRulerMark TCustomRuler::MarkOf(int32_t value) const {
    TRulerMark mark{value, PositionOf(value), 0, {}};
    const bool labelled = value % RulerUnitsPerLabel == 0;
    if (FRulerMeasurement == rmInches) {
        mark.Length = labelled ? 12 : value % 500 == 0 ? 9 : value % 250 == 0 ? 6 : 3;
        if (labelled)
            mark.Label = QString::number(value / RulerUnitsPerLabel).left(RulerLabelMaxLength);
        return mark;
    }
    const bool dense = FZoomFactor >= RulerDenseZoom;
    mark.Length = labelled ? 12 : value % 500 == 0 ? 8 : dense ? 4 : 0;
    if (labelled && (dense || value % (2 * RulerUnitsPerLabel) == 0))
        mark.Label = QString::number(value / RulerUnitsPerLabel).left(RulerLabelMaxLength);
    return mark;
}

std::vector<TRulerMark> TCustomRuler::Marks() const {
    const int32_t far = FRulerAlignment == raTop
                            ? PixelsToUnits(width() - 2 - (FCorner ? RulerCornerFarEnd : 0))
                            : PixelsToUnits(height() - 2);
    const int32_t start = FRulerStartingOffset + FRulerOffset;
    const int32_t step = FRulerMeasurement == rmInches ? RulerInchStep : RulerCentimetreStep;
    int32_t value = (start + (step + 1) / 2) / step * step;
    std::vector<TRulerMark> marks;
    if (far + start < value)
        return marks;
    do {
        value += step;
        if (value >= 0) {
            TRulerMark mark = MarkOf(value);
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
    if (FShowCurrentPosition)
        update(CurrentPositionRect());
}

void TCustomRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    PaintFace(canvas);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Font().SetName(QStringLiteral("MS Sans Serif"));
    canvas.Font().SetSize(RulerFontSize);
    canvas.Font().SetColor(clBlack);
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
