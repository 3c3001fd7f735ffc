/*
 * Polls the event loop with zero-delay timers until the active modal widget is a visible
 * TMessageDialog, then runs the caller's action on it once.
 */
#include "tests/foundation/winutil/DialogDriver.h"

#include "foundation/winutil/MessageDialog.h"

#include <memory>

#include <QApplication>
#include <QTimer>

namespace {

// act is shared, so each rescheduled timer copies a pointer, not the function. If no dialog is
// found, or it is of another type or not yet visible, another try is scheduled.
void LookForDialog(std::shared_ptr<std::function<void(TMessageDialog*)>> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TMessageDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            LookForDialog(act);
            return;
        }
        (*act)(dialog);
    });
}

} // namespace

void WhenDialogShows(std::function<void(TMessageDialog* dialog)> act) {
    LookForDialog(std::make_shared<std::function<void(TMessageDialog*)>>(std::move(act)));
}
