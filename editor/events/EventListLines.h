#pragma once

#include "editor/events/EventTable.h"

#include <QStringList>

class TCustomDragListBox;

namespace brevanto {

// The calendar's lists show lines of events, each line holding its event.

// Replaces the list's lines with lines.
void FillEventList(TCustomDragListBox& list, const TEventLines& lines);
// The event of line index; null for a line without one.
TEvent* EventAt(const TCustomDragListBox& list, int index);
// The line of event, -1 when the list has none.
int IndexOfEventLine(const TCustomDragListBox& list, const TEvent* event);
// Widens the list, when needed, so that each of texts shows whole as a line of
// it beside a vertical scroll bar; the list keeps one line high per item.
void FitEventListWidth(TCustomDragListBox& list, const QStringList& texts);
// The texts of lines.
QStringList EventLineTexts(const TEventLines& lines);

} // namespace brevanto
