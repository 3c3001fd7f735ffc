/*
 * Pairs each line of a drag list with its TEvent by storing the event pointer as the item's object
 * data. FillEventList writes the lines, EventAt reads a pointer back, and IndexOfEventLine
 * searches the lines for a pointer.
 */
#include "editor/EventListLines.h"

#include "foundation/dialogs/DragListBox.h"

namespace brevanto {

void FillEventList(TCustomDragListBox& list, const TEventLines& lines) {
    list.clear();
    for (const TEventLine& line : lines)
        list.AddItem(line.Text, QVariant::fromValue(static_cast<void*>(line.Event)));
}

TEvent* EventAt(const TCustomDragListBox& list, int index) {
    // An index outside the list gives null instead of a fault.
    if (index < 0 || index >= list.Count())
        return nullptr;
    return static_cast<TEvent*>(list.Objects(index).value<void*>());
}

// The first line holding the pointer wins, and -1 means none; a null event matches a line stored
// with a null pointer.
int IndexOfEventLine(const TCustomDragListBox& list, const TEvent* event) {
    for (int i = 0; i < list.Count(); ++i) {
        if (EventAt(list, i) == event)
            return i;
    }
    return -1;
}

} // namespace brevanto
