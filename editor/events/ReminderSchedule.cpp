/*
 * Decides when the reminder check runs. A single-shot timer wakes at the start of the next due
 * day, but never more than an hour ahead, and its timeout goes through CheckWhenFree. That call
 * runs the check only when no modal dialog is open and no TShowing scope lives; otherwise it marks
 * the check as waiting. When a watched dialog hides or is destroyed, or the last TShowing ends, a
 * zero-delay timer posts the check again, and it repeats the same tests. FShown remembers each
 * shown line by its event pointer and text.
 */
#include "editor/events/ReminderSchedule.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace brevanto {

TReminderSchedule::TShowing::TShowing(TReminderSchedule& schedule) : FSchedule(schedule) {
    ++FSchedule.FShowing;
}

TReminderSchedule::TShowing::~TShowing() {
    --FSchedule.FShowing;
    // Only the last scope to end posts the waiting check. When a dialog is being watched, that
    // dialog's hide posts it instead.
    if (FSchedule.FShowing == 0 && FSchedule.FWaiting && !FSchedule.FWatchedDialog)
        FSchedule.PostCheck();
}

TReminderSchedule::TReminderSchedule(std::function<void()> check, QObject* parent)
    : QObject(parent), FCheck(std::move(check)), FClock([] { return QDateTime::currentDateTime(); }) {
    FTimer.setSingleShot(true);
    // The timeout never calls the check directly: CheckWhenFree decides whether it runs now or
    // waits.
    connect(&FTimer, &QTimer::timeout, this, [this] { RunEventHandler(this, [this] { CheckWhenFree(); }); });
}

TDateTime TReminderSchedule::Today() const {
    return QDateToDateTime(Now().date());
}

bool TReminderSchedule::HasUnshown(const TEventLines& lines) const {
    // A line counts as shown only if the same event pointer was marked with the same text. A
    // changed text of the same event makes it unshown again.
    return std::any_of(lines.begin(), lines.end(),
                       [this](const TEventLine& line) { return !FShown.contains({line.Event, line.Text}); });
}

void TReminderSchedule::MarkShown(const TEventLines& lines) {
    for (const TEventLine& line : lines)
        FShown.insert({line.Event, line.Text});
}

void TReminderSchedule::ScheduleNext(const TEventTable& table) {
    const QDateTime now = Now();
    const std::optional<TDateTime> day = NextDueDay(table, QDateToDateTime(now.date()));
    // With no due day the timer stops, so nothing fires until ScheduleNext is called again.
    if (!day) {
        FTimer.stop();
        return;
    }
    const QDateTime dayStart(DateTimeToQDate(*day), QTime(0, 0));
    // The wait runs to that day's midnight and is clamped. A day that has already begun gives a
    // negative span, which becomes 0 and fires at once. Example: due tomorrow at 23:30 now gives
    // 1,800,000 ms, and a day three days away gives 3,600,000 ms.
    FTimer.start(static_cast<int>(std::clamp<qint64>(now.msecsTo(dayStart), 0, ReminderRecheckMs)));
}

void TReminderSchedule::CheckWhenFree() {
    // An open modal dialog takes precedence over everything else: the check waits for it to close.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        WaitForDialog(dialog);
        return;
    }
    if (FShowing > 0) {
        // The box is open, so the last TShowing destructor posts this check.
        FWaiting = true;
        return;
    }
    FWaiting = false;
    FCheck();
}

// The box would open over the user's dialog: it opens when that closes.
void TReminderSchedule::WaitForDialog(QWidget* dialog) {
    // This is set even when the same dialog is already watched, so a repeated request still counts
    // as waiting.
    FWaiting = true;
    if (FWatchedDialog == dialog)
        return;
    // Only one dialog is watched at a time; a different dialog replaces the old watch.
    StopWatchingDialog();
    FWatchedDialog = dialog;
    dialog->installEventFilter(this);
    // A dialog freed while it shows may not be hidden first.
    FDialogFreed = connect(dialog, &QObject::destroyed, this, [this] {
        FWatchedDialog = nullptr;
        PostCheck();
    });
}

void TReminderSchedule::StopWatchingDialog() {
    // Disconnecting first keeps the old dialog's destruction from posting a stray check. Because
    // the QPointer is null once the dialog is gone, no filter is removed from a freed object.
    disconnect(FDialogFreed);
    if (FWatchedDialog)
        FWatchedDialog->removeEventFilter(this);
    FWatchedDialog = nullptr;
}

bool TReminderSchedule::eventFilter(QObject* watched, QEvent* event) {
    // Only a hide of the watched dialog counts. Every event still passes on through the base
    // filter's result.
    if (watched == FWatchedDialog && event->type() == QEvent::Hide) {
        // Watching stops before the post, so showing and hiding the same dialog again starts no
        // second check.
        StopWatchingDialog();
        PostCheck();
    }
    return QObject::eventFilter(watched, event);
}

// The check runs once the dialog's own closing has run through.
void TReminderSchedule::PostCheck() {
    // The zero-delay shot runs after the current event has been handled. CheckWhenFree then tests
    // again, so if another modal dialog is active the check waits once more.
    QTimer::singleShot(0, this, [this] { RunEventHandler(this, [this] { CheckWhenFree(); }); });
}

} // namespace brevanto
