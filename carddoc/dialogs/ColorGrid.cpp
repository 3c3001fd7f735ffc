/*
 * Shows the palette as a grid of Columns-wide rows of CellSize-pixel squares and keeps one chosen
 * index. Clicks and arrow keys work out a candidate index and pass it through RunEventHandler to
 * SetForegroundIndex. That is the one place that range-checks the index, repaints and raises
 * OnChange.
 */
#include "carddoc/dialogs/ColorGrid.h"

#include "platform/rtl/EventBoundary.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int Columns = 4;
constexpr int CellSize = 18;

// TColor keeps red in its low byte, then green, then blue: 0x00FF8000 gives red 0x00, green 0x80,
// blue 0xFF.
QColor QColorOf(TPaletteIndex index) {
    const TColor color = PaletteColor(index);
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

} // namespace

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TColorGrid::SetForegroundIndex(int index) {
    // Choosing the current index again returns here, so OnChange fires only on a real change.
    if (index < 0 || index >= PaletteSize || index == FForegroundIndex)
        return;
    FForegroundIndex = TPaletteIndex(index);
    update();
    if (OnChange)
        OnChange(this);
}

QSize TColorGrid::sizeHint() const {
    return QSize(Columns * CellSize + 1, PaletteSize / Columns * CellSize + 1);
}

QRect TColorGrid::CellRect(int index) const {
    return QRect((index % Columns) * CellSize, (index / Columns) * CellSize, CellSize, CellSize);
}

void TColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < PaletteSize; ++i) {
        const QRect cell = CellRect(i);
        // The one-pixel inset leaves room for the cell's frame; a disabled grid shows no colours.
        painter.fillRect(cell.adjusted(1, 1, -1, -1),
                         isEnabled() ? QColorOf(TPaletteIndex(i)) : palette().window());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // The chosen cell is framed twice, in black and white, so it shows on any colour.
    const QRect chosen = CellRect(FForegroundIndex);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(chosen.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(chosen.adjusted(3, 3, -4, -4));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    for (int i = 0; i < PaletteSize; ++i) {
        if (CellRect(i).contains(p)) {
            RunEventHandler(this, [this, i] { SetForegroundIndex(i); });
            return;
        }
    }
}

void TColorGrid::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -Columns;
        break;
    case Qt::Key_Down:
        step = Columns;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Left and Right step across row ends: Left on index 4 gives 3, the last cell of the row
    // above. Up from the top row or Down from the bottom row gives an index outside the palette,
    // which SetForegroundIndex ignores.
    const int index = FForegroundIndex + step;
    RunEventHandler(this, [this, index] { SetForegroundIndex(index); });
}
