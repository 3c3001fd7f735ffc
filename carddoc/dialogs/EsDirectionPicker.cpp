/*
 * Shows eight compass directions as points around a centre square in a three-by-three grid of
 * cells and keeps one of them, or none, as the chosen direction. The offsets come from
 * ShadeOffset, and each cell's position is the offset plus one in column and row. Clicks and arrow
 * keys find a direction and pass it to SetDirection, which range-checks it, updates the tooltip,
 * repaints and raises OnChange.
 */
#include "carddoc/dialogs/EsDirectionPicker.h"

#include "carddoc/EsCustomSettings.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int PickerCellSize = 20;
constexpr int PickerPointRadius = 3;
constexpr int PickerChosenRadius = 5;

const char* const PickerDirectionNames[TEsDirectionPicker::DirectionCount] = {
    "Up", "Up Right", "Right", "Down Right", "Down", "Down Left", "Left", "Up Left"};

// The step of direction on the compass: up is (0, -1).
TPoint PickerDirectionStep(int direction) {
    // The shade directions are numbered one above the picker's, so picker 0 (Up) reads shade
    // direction 1.
    return ShadeOffset(TEsShadeDirection(direction + 1));
}

// The direction whose step is (dx, dy); none for the centre.
int PickerDirectionOfStep(int dx, int dy) {
    for (int d = 0; d < TEsDirectionPicker::DirectionCount; ++d) {
        const TPoint step = PickerDirectionStep(d);
        if (step.X == dx && step.Y == dy)
            return d;
    }
    return TEsDirectionPicker::NoDirection;
}

} // namespace

TEsDirectionPicker::TEsDirectionPicker(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TEsDirectionPicker::SetDirection(int direction) {
    // Values from NoDirection up to DirectionCount - 1 are accepted; the same direction again
    // changes nothing and raises no OnChange.
    if (direction < NoDirection || direction >= DirectionCount || direction == FDirection)
        return;
    FDirection = direction;
    setToolTip(direction == NoDirection ? QString() : QString::fromLatin1(PickerDirectionNames[direction]));
    update();
    if (OnChange)
        OnChange(this);
}

QSize TEsDirectionPicker::sizeHint() const {
    // Three cells each way plus one pixel: 61 by 61.
    return QSize(3 * PickerCellSize + 1, 3 * PickerCellSize + 1);
}

QRect TEsDirectionPicker::CellRect(int column, int row) const {
    return QRect(column * PickerCellSize, row * PickerCellSize, PickerCellSize, PickerCellSize);
}

QPoint TEsDirectionPicker::DirectionPoint(int direction) const {
    const TPoint step = PickerDirectionStep(direction);
    // Offsets of -1..1 become columns and rows 0..2: Up, (0, -1), is the centre of cell (1, 0).
    return CellRect(step.X + 1, step.Y + 1).center();
}

void TEsDirectionPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    painter.fillRect(rect(), isEnabled() ? colors.base() : colors.window());
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The text the shade falls from, in the middle.
    const QPoint centre = CellRect(1, 1).center();
    painter.fillRect(QRect(centre - QPoint(4, 4), QSize(9, 9)), colors.color(QPalette::Text));
    const QColor chosen = colors.color(isEnabled() ? QPalette::Highlight : QPalette::Mid);
    if (FDirection != NoDirection) {
        painter.setPen(QPen(chosen, 2));
        painter.drawLine(centre, DirectionPoint(FDirection));
    }
    painter.setPen(Qt::NoPen);
    for (int d = 0; d < DirectionCount; ++d) {
        const bool isChosen = d == FDirection;
        painter.setBrush(isChosen ? chosen : colors.color(QPalette::Mid));
        // The chosen point is drawn larger and in the chosen colour, on top of the line from the
        // centre.
        const int radius = isChosen ? PickerChosenRadius : PickerPointRadius;
        painter.drawEllipse(DirectionPoint(d), radius, radius);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void TEsDirectionPicker::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    for (int d = 0; d < DirectionCount; ++d) {
        const TPoint step = PickerDirectionStep(d);
        // Only the eight outer cells choose; a click on the middle cell or outside the grid does
        // nothing, so the mouse never clears the choice.
        if (CellRect(step.X + 1, step.Y + 1).contains(p)) {
            RunEventHandler(this, [this, d] { SetDirection(d); });
            return;
        }
    }
}

// The arrow keys move the choice over the compass, past the middle; with none
// chosen yet they choose their own direction.
void TEsDirectionPicker::keyPressEvent(QKeyEvent* event) {
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    TPoint at{0, 0};
    if (FDirection != NoDirection)
        at = PickerDirectionStep(FDirection);
    // Right (1, 0) with Left gives (0, 0), so the key's own step is taken and the choice jumps
    // past the middle to Left. Up Right (1, -1) with Left gives Up. Up with Up clamps to Up again,
    // which SetDirection ignores.
    int x = std::clamp(at.X + dx, -1, 1), y = std::clamp(at.Y + dy, -1, 1);
    if (x == 0 && y == 0) {
        x = dx;
        y = dy;
    }
    const int direction = PickerDirectionOfStep(x, y);
    if (direction != NoDirection)
        RunEventHandler(this, [this, direction] { SetDirection(direction); });
}
