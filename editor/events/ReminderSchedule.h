#pragma once

#include "editor/events/EventTable.h"

#include <functional>
#include <set>
#include <utility>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace brevanto {

// The longest the reminders' timer waits before it looks at the clock again, so
// that a machine that slept or a clock that was set is noticed within it.
inline constexpr int ReminderRecheckMs = 60 * 60 * 1000;

// When the reminder box opens by itself. The main window shows the due
// reminders at start-up; after that the box opens only for a reminder it has not
// shown since the program started: an event that falls due on a later day (the
// timer wakes at the start of that day) or one the calendar dialog added or
// changed. Focus changes and other dialogs have nothing to do with it. While a
// modal dialog is open, the box waits until it closes.
class TReminderSchedule : public QObject {
    Q_OBJECT
public:
    using TClock = std::function<QDateTime()>;

    // While one lives, the box shows: a check the timer asks for meanwhile waits
    // until it has closed and its reminders count as shown.
    class TShowing {
    public:
        explicit TShowing(TReminderSchedule& schedule);
        ~TShowing();
        TShowing(const TShowing&) = delete;
        TShowing& operator=(const TShowing&) = delete;

    private:
        TReminderSchedule& FSchedule;
    };

    // check builds the due reminders and shows those not yet shown; the timer
    // runs it when an event's day to fall due begins.
    explicit TReminderSchedule(std::function<void()> check, QObject* parent = nullptr);

    // The local time: the system clock's unless a test puts its own here.
    void SetClock(TClock clock) { FClock = std::move(clock); }
    QDateTime Now() const { return FClock(); }
    // Today's date as a calendar day.
    TDateTime Today() const;

    // Some of lines is a reminder the box has not shown.
    bool HasUnshown(const TEventLines& lines) const;
    // The box has shown lines.
    void MarkShown(const TEventLines& lines);

    // Sets the timer for the start of the next day on which an event of table
    // falls due (at most ReminderRecheckMs ahead); stops it when there is none.
    void ScheduleNext(const TEventTable& table);
    const QTimer& Timer() const { return FTimer; }

    // The timer's work: the check, or, while a modal dialog is open or the box
    // shows, the check once that has closed.
    void CheckWhenFree();
    // A check waits for a dialog to close.
    bool Waiting() const { return FWaiting; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WaitForDialog(QWidget* dialog);
    void StopWatchingDialog();
    void PostCheck();

    std::function<void()> FCheck;
    TClock FClock;
    QTimer FTimer;
    // The reminders shown: each line's event and text, so that an event changed
    // since it was shown counts as a new reminder.
    std::set<std::pair<const void*, QString>> FShown;
    int FShowing = 0;
    bool FWaiting = false;
    QPointer<QWidget> FWatchedDialog;
    QMetaObject::Connection FDialogFreed;
};

} // namespace brevanto
