#pragma once

#include <QRect>

class QMdiArea;

namespace brevanto {

// Where the document window at position index of a cascade lies in the MDI area:
// two thirds of the area wide and high (or what the window needs, within the
// area), from the area's top-left corner, each window a title bar lower and
// further right than the one before. A window that would reach past the area
// starts the cascade at the corner again.
QRect CascadePlace(const QMdiArea& area, int index);

// The area's document windows that are not minimized take their cascade places,
// restored from maximized, in stacking order: the active window comes last, on top.
void CascadeSubWindows(QMdiArea& area);

} // namespace brevanto
