#pragma once

#include "carddoc/CardObject.h"

#include <QCursor>
#include <QString>

namespace brevanto {

// The editor's own screen cursors, drawn here rather than read from files: 101 the
// open hand over a movable object, 102 the closed hand while moving, 103..113 the
// add tools (a crosshair with the object kind's emblem) and 114, 115 the pointers
// that pick the frames of a text link.
inline constexpr TCursor FirstCustomCursor = 101;
inline constexpr TCursor LastCustomCursor = 115;

// The name of custom cursor 101..115 ("HAND", "DRAGHAND", "HEADLINE", ...); empty
// for every other number.
QString CustomCursorName(TCursor cursor);

// The screen cursor of a cursor number: 0 the arrow, the size numbers the
// platform's size cursors, 101..115 the custom cursors, any other number the
// arrow. Each custom cursor is drawn at its first use (at twice the size on a
// high-density primary screen) and kept until the application ends.
QCursor ScreenCursor(TCursor cursor);

} // namespace brevanto
