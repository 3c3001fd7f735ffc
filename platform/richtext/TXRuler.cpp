/*
 * Draws a scale of the served control's page with three indent markers, and turns drags of those
 * markers into paragraph block formats. SetControl and ControlChanged read the indents, in twips,
 * from the caret control's block format; TTXTextControl::SelectionChanged calls ControlChanged
 * after every caret, selection or content change. paintEvent maps twips to pixels through XOf. A
 * press picks a marker with MarkerAt, then each move and the release call MoveMarker, which merges
 * the new indents back into the paragraph. That merge goes through the control's ContentChanged,
 * which calls ControlChanged again, so the markers are re-read from the document.
 */
#include "platform/richtext/TXRuler.h"

#include "platform/richtext/FrameLayout.h"
#include "platform/richtext/TXTextControl.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTextBlockFormat>

namespace {

// Where the page's left edge lies on the ruler, and the markers' size (pixels).
constexpr int RulerOrigin = 8;
// MarkerHalf is half a marker's base; MarkerAt also uses it as the hit tolerance, so a click up to
// 5 pixels either side of a marker grabs it.
constexpr int MarkerHalf = 5;
constexpr int MarkerHeight = 6;
constexpr int RulerHeight = 26;
// Twips per centimetre, derived from the layout's units per inch.
constexpr double TwipsPerCentimetre = TFrameLayout::UnitsPerInch / 2.54;

} // namespace

TTXRuler::TTXRuler(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TTXRuler::~TTXRuler() {
    // Detaching through the control also empties the control's own FRuler slot; AttachTool then
    // calls SetControl(nullptr) on this ruler.
    if (FControl != nullptr)
        FControl->SetRulerHandle(nullptr);
}

QSize TTXRuler::sizeHint() const {
    return {400, RulerHeight};
}

void TTXRuler::SetScaleUnits(int16_t units) {
    FScaleUnits = units;
    update();
}

TTXTextControl* TTXRuler::Control() const {
    return FControl;
}

void TTXRuler::SetControl(TTXTextControl* control) {
    FControl = control;
    // A drag that is in progress is dropped, so it cannot write indents into a different control.
    FDragged = mkNone;
    ControlChanged();
}

TTXTextControl* TTXRuler::Served() const {
    return FControl != nullptr ? &FControl->CaretControl() : nullptr;
}

void TTXRuler::ControlChanged() {
    if (TTXTextControl* control = Served(); control == nullptr) {
        // With no control every value is zero; paintEvent then draws only the background.
        FFirstIndent = FLeftIndent = FRightIndent = FPageWidth = 0;
    } else {
        const QTextBlockFormat format = control->SelectionBlockFormat();
        // The right indent is measured from the left edge of the page. For example, page 10000,
        // left margin 500, text indent -200 and right margin 300 give first 300, left 500 and
        // right 9700.
        FPageWidth = static_cast<int32_t>(std::lround(control->LayoutPage().width()));
        FLeftIndent = static_cast<int32_t>(std::lround(format.leftMargin()));
        FFirstIndent = static_cast<int32_t>(std::lround(format.leftMargin() + format.textIndent()));
        FRightIndent = FPageWidth - static_cast<int32_t>(std::lround(format.rightMargin()));
    }
    update();
}

double TTXRuler::Scale() const {
    // When a control is attached, the scale is that of the caret control, so it includes its zoom.
    // Otherwise only the screen's DPI is used.
    return FControl != nullptr ? Served()->ScreenScale() : logicalDpiX() / double(TFrameLayout::UnitsPerInch);
}

int TTXRuler::XOf(double twips) const {
    return RulerOrigin + static_cast<int>(std::lround(twips * Scale()));
}

double TTXRuler::TwipsAt(int x) const {
    return (x - RulerOrigin) / Scale();
}

void TTXRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (FControl == nullptr)
        return;
    // The white band covers the page from its left edge to its width.
    painter.fillRect(QRect(XOf(0), 2, XOf(FPageWidth) - XOf(0), height() - 4), Qt::white);
    PaintScale(painter);
    painter.setPen(Qt::black);
    painter.setBrush(palette().color(QPalette::Button));
    PaintMarker(painter, FFirstIndent, true, 2);
    PaintMarker(painter, FLeftIndent, false, height() - 2);
    PaintMarker(painter, FRightIndent, false, height() - 2);
}

void TTXRuler::PaintScale(QPainter& painter) const {
    // Any value other than suCentimeters draws inches.
    const bool metric = FScaleUnits == suCentimeters;
    const double unit = metric ? TwipsPerCentimetre : TFrameLayout::UnitsPerInch;
    const int steps = metric ? 2 : 4; // marks per unit
    painter.setPen(Qt::darkGray);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    const int middle = height() / 2;
    // Marks are placed at every 1/steps of a unit until the page width is reached. In inches
    // (steps 4), marks 1 and 3 are short ticks, mark 2 is a taller half-inch tick, and mark 4 is
    // labelled "1". In centimetres (steps 2), mark 1 is a short tick and mark 2 is labelled "1".
    for (int mark = 1; mark * unit / steps < FPageWidth; ++mark) {
        const int x = XOf(mark * unit / steps);
        if (mark % steps == 0) {
            const QString label = QString::number(mark / steps);
            painter.drawText(QRect(x - 10, 0, 20, height()), Qt::AlignCenter, label);
        } else {
            // The taller tick is used only when steps is above 2. With steps 2, mark % 1 is always
            // 0, so this test alone would mark every tick.
            const int tick = mark % (steps / 2) == 0 && steps > 2 ? 3 : 2;
            painter.drawLine(x, middle - tick, x, middle + tick);
        }
    }
}

void TTXRuler::PaintMarker(QPainter& painter, int32_t twips, bool pointsDown, int baseline) const {
    const int x = XOf(twips);
    // The first-line marker hangs from the top edge pointing down. The left and right markers
    // stand on the bottom edge pointing up.
    const int tip = pointsDown ? baseline + MarkerHeight : baseline - MarkerHeight;
    painter.drawPolygon(
        QPolygon({QPoint(x - MarkerHalf, baseline), QPoint(x + MarkerHalf, baseline), QPoint(x, tip)}));
}

TTXRuler::TMarker TTXRuler::MarkerAt(QPoint point) const {
    const auto near = [&](int32_t twips) { return std::abs(point.x() - XOf(twips)) <= MarkerHalf; };
    // The upper half of the ruler grabs only the first-line marker. In the lower half the left
    // marker is tested before the right one, so when the two coincide the left marker wins.
    const bool upper = point.y() < height() / 2;
    if (upper && near(FFirstIndent))
        return mkFirst;
    if (!upper && near(FLeftIndent))
        return mkLeft;
    if (!upper && near(FRightIndent))
        return mkRight;
    return mkNone;
}

void TTXRuler::mousePressEvent(QMouseEvent* event) {
    if (FControl == nullptr || event->button() != Qt::LeftButton)
        return;
    FDragged = MarkerAt(event->position().toPoint());
}

void TTXRuler::mouseMoveEvent(QMouseEvent* event) {
    if (FDragged != mkNone && FControl != nullptr)
        RunEventHandler(this, [&] { MoveMarker(event->position().toPoint().x()); });
}

void TTXRuler::mouseReleaseEvent(QMouseEvent* event) {
    // The release applies the final position first, then ends the drag.
    mouseMoveEvent(event);
    FDragged = mkNone;
}

void TTXRuler::MoveMarker(int x) {
    // The pixel is turned into twips and clamped to the page, so dragging past either end stops at
    // 0 or at FPageWidth.
    const int32_t twips = std::clamp(static_cast<int32_t>(std::lround(TwipsAt(x))), 0, FPageWidth);
    switch (FDragged) {
    case mkFirst:
        FFirstIndent = twips;
        break;
    case mkLeft:
        // The left indent cannot pass the right one, and the right cannot pass the left. The
        // first-line indent is free within the page.
        FLeftIndent = std::min(twips, FRightIndent);
        break;
    case mkRight:
        FRightIndent = std::max(twips, FLeftIndent);
        break;
    case mkNone:
        return;
    }
    // All three indents are written together, with the first line expressed as text indent
    // relative to the left margin (for example first 300 and left 500 give -200).
    QTextBlockFormat format;
    format.setLeftMargin(FLeftIndent);
    format.setTextIndent(FFirstIndent - FLeftIndent);
    format.setRightMargin(FPageWidth - FRightIndent);
    Served()->MergeSelectionBlockFormat(format);
}
