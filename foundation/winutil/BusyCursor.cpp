#include "foundation/winutil/BusyCursor.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

int32_t Count = 0;
// Whether the hourglass is an override cursor that BeginBusy pushed; EndBusy pops
// only that one, so override cursors of other code stay balanced.
bool HourglassPushed = false;

void ShowHourglass() {
    if (qGuiApp == nullptr)
        return;
    if (HourglassPushed) {
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        HourglassPushed = true;
    }
}

void ShowNormalCursor() {
    if (qGuiApp == nullptr || !HourglassPushed)
        return;
    QGuiApplication::restoreOverrideCursor();
    HourglassPushed = false;
}

} // namespace

int32_t BusyCount() {
    return Count;
}

void BeginBusy() {
    ++Count;
    ShowHourglass();
}

void EndBusy() {
    if (Count-- == 1)
        ShowNormalCursor();
}

void ResetBusyCount() {
    Count = 0;
}

void RefreshCursor(QWidget* form) {
    if (form == nullptr || qApp == nullptr)
        return;
    // The window system shows a widget's cursor when the pointer moves over it; the
    // cursor of the widget under the pointer is handed to its window directly instead.
    QWidget* under = QApplication::widgetAt(QCursor::pos(form->screen()));
    if (under == nullptr || (under != form && !form->isAncestorOf(under)))
        return;
    if (QWindow* window = under->window()->windowHandle())
        window->setCursor(under->cursor());
}
