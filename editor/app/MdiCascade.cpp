#include "editor/app/MdiCascade.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace brevanto {

namespace {

// A cascaded window takes this part of the area in each direction.
constexpr int CascadeShareNumerator = 2;
constexpr int CascadeShareDenominator = 3;

// The offset from one cascaded window to the next: the height of a title bar.
int CascadeStep(const QMdiArea& area) {
    return std::max(1, area.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &area));
}

} // namespace

QRect CascadePlace(const QMdiArea& area, int index) {
    const QSize room = area.viewport()->size();
    QSize size = room * CascadeShareNumerator / CascadeShareDenominator;
    if (const QMdiSubWindow* window = area.subWindowList().value(0))
        size = size.expandedTo(window->minimumSizeHint());
    size = size.boundedTo(room);
    const int step = CascadeStep(area);
    const int places = std::max(
        1, std::min((room.width() - size.width()) / step, (room.height() - size.height()) / step) + 1);
    const int offset = std::max(0, index) % places * step;
    return QRect(QPoint(offset, offset), size);
}

void CascadeSubWindows(QMdiArea& area) {
    QMdiSubWindow* active = area.activeSubWindow();
    int index = 0;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::StackingOrder)) {
        if (window->isMinimized() || window->isHidden())
            continue;
        if (window->isMaximized())
            window->showNormal();
        window->setGeometry(CascadePlace(area, index++));
        window->raise();
    }
    if (active)
        area.setActiveSubWindow(active);
}

} // namespace brevanto
