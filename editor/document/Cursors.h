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

// Draws the custom cursors, at twice the size on a high-density primary screen.
// Later calls do nothing; the cursors are freed with the application.
void LoadCustomCursors();

// The name of custom cursor 101..115 ("HAND", "DRAGHAND", "HEADLINE", ...); empty
// for every other number.
QString CustomCursorName(TCursor cursor);

// The screen cursor of a cursor number: 0 the arrow, the size numbers the
// platform's size cursors, 101..115 the custom cursors (drawn at first use), any
// other number the arrow.
QCursor ScreenCursor(TCursor cursor);

} // namespace brevanto
