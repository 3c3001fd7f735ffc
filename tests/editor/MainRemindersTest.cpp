// The reminder box of the main window over a day of work: it opens at start-up
// and when an event falls due, and stays closed through the dialogs and focus
// changes in between.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "editor/app/AboutForm.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/events/EventListLines.h"
#include "editor/events/EventMsg.h"
#include "editor/events/EventTable.h"
#include "editor/events/EventsForm.h"
#include "editor/events/ReminderSchedule.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/PromptDlg.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/DateTime.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace brevanto {

namespace {

using enum TCommand;

// Counts the reminder boxes that open and closes each with its Close button, as
// the user would, after doing OnShow there.
class TReminderBoxes : public QObject {
public:
    TReminderBoxes() { qApp->installEventFilter(this); }
    ~TReminderBoxes() override { qApp->removeEventFilter(this); }

    int Shown = 0;
    // The lines of the last box.
    QStringList Lines;
    std::function<void(TMessagesForm& box)> OnShow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<TMessagesForm*>(watched);
        if (box && event->type() == QEvent::Show) {
            ++Shown;
            Lines = box->Messages->Items();
            QTimer::singleShot(0, box, [this, box] {
                if (OnShow)
                    std::exchange(OnShow, nullptr)(*box);
                box->OK->click();
            });
        }
        return false;
    }
};

// The main window, shown with a document window, on a day of March 2005 (by its
// clock), with a past event and one a week ahead.
class MainReminders : public MainFormTest {
protected:
    void StartOn(const QDateTime& now) {
        Now = now;
        TMainForm& form = Start();
        form.ReminderSchedule().SetClock([this] { return Now; });
        AddEvent(*form.EventTable(), QStringLiteral("Dentist"), 3, Day(2005, 2, 20));
        AddEvent(*form.EventTable(), QStringLiteral("Birthday"), 14, Day(2005, 3, 8));
        // Go To Page asks in a document of two pages.
        TCardForm& window = AddWindow();
        for (int i = window.Card()->Count(); i < 2; ++i) {
            auto page = std::make_unique<TCardPage>(window.Card()->Layout());
            window.Card()->LayoutPage(*page);
            window.Card()->Add(std::move(page));
        }
        form.ActionManagerUpdate();
        form.show();
        ASSERT_TRUE(WaitForBoxes(1));
    }

    static TDateTime Day(int year, int month, int day) { return EncodeDate(year, month, day); }

    // Waits until count boxes have shown and the last one has closed.
    [[nodiscard]] bool WaitForBoxes(int count) {
        return QTest::qWaitFor([&] { return Boxes.Shown >= count && !QApplication::activeModalWidget(); }) &&
               Boxes.Shown == count;
    }

    // The focus goes to another program and comes back.
    void LeaveAndComeBack() {
        QEvent deactivate(QEvent::WindowDeactivate);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(Form.get(), &deactivate);
        QApplication::sendEvent(Form.get(), &activate);
    }

    // Opens and cancels dialogs and information boxes, with the focus leaving
    // the main window and coming back in between.
    void WorkWithDialogs() {
        TMainForm& form = *Form;
        WhenFormShown<TPromptDlg>([](TPromptDlg&) {}, PressCancel);
        form.Action(AGoToPage)->trigger();
        LeaveAndComeBack();
        WhenFormShown<TAboutForm>([](TAboutForm&) {}, [](TAboutForm& about) { about.Close->click(); });
        form.Action(AAbout)->trigger();
        InformationBox(QStringLiteral("Something to read."));
        LeaveAndComeBack();
        WhenFormShown<TEventsForm>([](TEventsForm&) {}, [](TEventsForm& events) { events.Close->click(); });
        form.AEventDatabase->trigger();
        LeaveAndComeBack();
        QCoreApplication::processEvents();
    }

    QDateTime Now;
    TReminderBoxes Boxes;
};

TEST_F(MainReminders, TheBoxShowsAtStartUpAndStaysClosedThroughDialogs) {
    StartOn(QDateTime(QDate(2005, 3, 1), QTime(9, 0)));
    EXPECT_EQ(Boxes.Lines, QStringList({"February 20, 2005 / Dentist", "March 8, 2005 / Birthday"}));
    for (int round = 0; round < 3; ++round)
        WorkWithDialogs();
    EXPECT_EQ(Boxes.Shown, 1);
    // The Messages command still shows them whenever the user asks.
    Form->AMessages->trigger();
    EXPECT_TRUE(WaitForBoxes(2));
    WorkWithDialogs();
    EXPECT_EQ(Boxes.Shown, 2);
}

TEST_F(MainReminders, AnEventFallingDueOpensTheBoxAgain) {
    StartOn(QDateTime(QDate(2005, 3, 1), QTime(23, 30)));
    TMainForm& form = *Form;
    AddEvent(*form.EventTable(), QStringLiteral("Wedding"), 14, Day(2005, 3, 16));
    WorkWithDialogs();
    EXPECT_EQ(Boxes.Shown, 1);
    // The calendar dialog set the timer for the start of the day the wedding falls due.
    ASSERT_TRUE(form.ReminderSchedule().Timer().isActive());
    EXPECT_EQ(form.ReminderSchedule().Timer().interval(), 30 * 60 * 1000);

    Now = QDateTime(QDate(2005, 3, 2), QTime(0, 0, 1));
    form.ReminderSchedule().CheckWhenFree();
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_EQ(Boxes.Lines, QStringList({"February 20, 2005 / Dentist", "March 8, 2005 / Birthday",
                                        "March 16, 2005 / Wedding"}));
    // Every event is due now: no timer is left.
    EXPECT_FALSE(form.ReminderSchedule().Timer().isActive());
    WorkWithDialogs();
    EXPECT_EQ(Boxes.Shown, 2);
}

// The timer waits at most an hour, and wakes to nothing new before the day.
TEST_F(MainReminders, TheTimerLooksAtTheClockEveryHourUntilTheDayComes) {
    StartOn(QDateTime(QDate(2005, 3, 1), QTime(9, 0)));
    TMainForm& form = *Form;
    AddEvent(*form.EventTable(), QStringLiteral("Wedding"), 14, Day(2005, 3, 16));
    form.CheckEventReminders();
    EXPECT_EQ(form.ReminderSchedule().Timer().interval(), ReminderRecheckMs);
    Now = Now.addSecs(3600);
    form.ReminderSchedule().CheckWhenFree();
    QCoreApplication::processEvents();
    EXPECT_EQ(Boxes.Shown, 1);
    EXPECT_TRUE(form.ReminderSchedule().Timer().isActive());
}

TEST_F(MainReminders, AnEventTheCalendarMakesDueShowsAfterIt) {
    StartOn(QDateTime(QDate(2005, 3, 1), QTime(9, 0)));
    WhenFormShown<TEventsForm>(
        [](TEventsForm& events) {
            events.Add->click();
            events.EDescription->setText(QStringLiteral("Party"));
            events.EditOK->click();
        },
        [](TEventsForm& events) { events.Close->click(); });
    Form->AEventDatabase->trigger();
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_EQ(Boxes.Lines, QStringList({"February 20, 2005 / Dentist", "March 1, 2005 / Party",
                                        "March 8, 2005 / Birthday"}));
    WorkWithDialogs();
    EXPECT_EQ(Boxes.Shown, 2);
}

// An event falling due while the user works in a dialog waits for it to close.
TEST_F(MainReminders, AnEventFallingDueDuringADialogShowsWhenItCloses) {
    StartOn(QDateTime(QDate(2005, 3, 1), QTime(23, 30)));
    TMainForm& form = *Form;
    AddEvent(*form.EventTable(), QStringLiteral("Wedding"), 14, Day(2005, 3, 16));
    form.CheckEventReminders();
    WhenFormShown<TAboutForm>(
        [&](TAboutForm&) {
            Now = QDateTime(QDate(2005, 3, 2), QTime(0, 0));
            form.ReminderSchedule().CheckWhenFree();
            QCoreApplication::processEvents();
            EXPECT_EQ(Boxes.Shown, 1);
            EXPECT_TRUE(form.ReminderSchedule().Waiting());
        },
        [](TAboutForm& about) { about.Close->click(); });
    form.Action(AAbout)->trigger();
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_FALSE(form.ReminderSchedule().Waiting());
    EXPECT_EQ(Boxes.Lines.size(), 3);
}

// A past event deleted in the box is gone; one moved to next year is quiet.
TEST_F(MainReminders, APastEventDealtWithInTheBoxDoesNotComeBack) {
    StartOn(QDateTime(QDate(2005, 3, 1), QTime(9, 0)));
    TMainForm& form = *Form;
    Boxes.OnShow = [](TMessagesForm& box) {
        box.Messages->SetItemIndex(0);
        box.Move->click();
    };
    form.AMessages->trigger();
    ASSERT_TRUE(WaitForBoxes(2));
    Now = QDateTime(QDate(2005, 3, 2), QTime(0, 0));
    form.ReminderSchedule().CheckWhenFree();
    WorkWithDialogs();
    EXPECT_EQ(Boxes.Shown, 2);
    EXPECT_EQ(EventLineTexts(form.DueRemindersList()), QStringList({"March 8, 2005 / Birthday"}));
}

TEST_F(MainReminders, TheNextStartShowsThemAgain) {
    StartOn(QDateTime(QDate(2005, 3, 1), QTime(9, 0)));
    WorkWithDialogs();
    for (TCardForm* window : Form->CardFormList())
        window->Card()->SetModified(false);
    ASSERT_TRUE(Form->close());
    Form.reset();
    TMainForm& form = Start();
    form.ReminderSchedule().SetClock([this] { return Now; });
    form.show();
    ASSERT_TRUE(WaitForBoxes(2));
    EXPECT_EQ(Boxes.Lines, QStringList({"February 20, 2005 / Dentist", "March 8, 2005 / Birthday"}));
}

} // namespace

} // namespace brevanto
