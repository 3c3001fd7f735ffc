/*
 * Ties the calendar's list boxes to events: each line carries its event's pointer as the item's
 * object, so a line leads back to its event and an event back to its line. The width fit measures
 * texts in the list's own font and adds the style's text margins, the frame on both sides and the
 * scroll bar.
 */
#include "editor/events/EventListLines.h"

#include "foundation/dialogs/DragListBox.h"

#include <algorithm>

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

namespace brevanto {

void FillEventList(TCustomDragListBox& list, const TEventLines& lines) {
    list.clear();
    for (const TEventLine& line : lines)
        list.AddItem(line.Text, QVariant::fromValue(static_cast<void*>(line.Event)));
}

TEvent* EventAt(const TCustomDragListBox& list, int index) {
    // An index of -1, as with no selection, or one past the end gives null instead of reading a
    // missing item.
    if (index < 0 || index >= list.Count())
        return nullptr;
    return static_cast<TEvent*>(list.Objects(index).value<void*>());
}

int IndexOfEventLine(const TCustomDragListBox& list, const TEvent* event) {
    for (int i = 0; i < list.Count(); ++i) {
        if (EventAt(list, i) == event)
            return i;
    }
    return -1;
}

void FitEventListWidth(TCustomDragListBox& list, const QStringList& texts) {
    const QFontMetrics metrics = list.fontMetrics();
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // The style keeps this margin on each side of an item's text.
    const int textMargin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    // Example: a widest text of 200 pixels, a text margin of 3, a frame of 1 and a 16-pixel scroll
    // bar need 200 + 6 + 2 + 16 = 224.
    const int needed = widest + 2 * textMargin + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
    // Only ever widens: a larger minimum, as from an earlier fit, is kept.
    list.setMinimumWidth(std::max(list.minimumWidth(), needed));
}

QStringList EventLineTexts(const TEventLines& lines) {
    QStringList texts;
    for (const TEventLine& line : lines)
        texts.append(line.Text);
    return texts;
}

} // namespace brevanto
