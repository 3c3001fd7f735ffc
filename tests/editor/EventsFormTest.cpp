/*
 * Drives the calendar editor TEventsForm through its controls, on a table of three events with two
 * of them on 1 March 2005. The form's Clock is fixed to that day. The form has three pages: page 0
 * lists the calendar day's events, page 1 adds or edits one event, and page 2 moves a group. Most
 * tests click a command, fill in the page shown, and confirm or leave it. They then check the page
 * index, the table, its modified flag and the day's list. TMessageCapture answers and records
 * confirmations and refusals; modal runs go through WhenModalShown.
 */
#include "editor/events/EventsForm.h"

#include "editor/events/EventTable.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/editor/EventTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace brevanto {

// The calendar editor driven as the user drives it, on a calendar whose today
// is 1 March 2005.

namespace {

class EventsForm : public testing::Test {
protected:
    void SetUp() override {
        // Birthday and Dinner share 1 March; the day's list shows them as Dinner, Birthday, with
        // the later-added event first.
        FTable = MakeEventTable({{"Birthday", 14, Day(2005, 3, 1)},
                                 {"Dinner", 3, Day(2005, 3, 1)},
                                 {"Wedding", 30, Day(2005, 6, 18)}});
        // Cleared so the tests can tell which commands modify the table.
        FTable->SetModified(false);
        FForm = std::make_unique<TEventsForm>(*FTable);
        // Set before show(), so the form opens on 1 March 2005 and the Today button goes to that
        // day.
        FForm->Clock = [] { return Day(2005, 3, 1); };
        FForm->show();
    }

    QStringList ListTexts(const TDragListBox* list) const { return list->Items(); }
    // Selects the line of the day's list with the text.
    void SelectLine(const QString& text) const {
        // FindString gives the index of the list line with that text. It becomes the selection
        // that Edit and Delete act on.
        FForm->EventList->SetItemIndex(FForm->EventList->FindString(text));
    }

    std::unique_ptr<TEventTable> FTable;
    // Declared after the table, so the form is destroyed first.
    std::unique_ptr<TEventsForm> FForm;
};

TEST_F(EventsForm, OpensOnTodayWithItsEvents) {
    TEventsForm& form = *FForm;
    EXPECT_EQ(form.windowTitle(), "Event Database");
    EXPECT_EQ(form.HelpContext(), 10008);
    EXPECT_EQ(form.Calendar->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(form.CalendarDate(), Day(2005, 3, 1));
    EXPECT_EQ(form.MonthYear->text(), "March 1, 2005");
    EXPECT_EQ(form.EDay->value(), 1);
    EXPECT_EQ(form.EMonth->currentText(), "March");
    EXPECT_EQ(form.EMonth->count(), 12);
    EXPECT_EQ(form.EYear->value(), 2005);
    // Years run from 1900 to 2100, the same range at which the month arrows stop.
    EXPECT_EQ(form.EYear->minimum(), 1900);
    EXPECT_EQ(form.EYear->maximum(), 2100);
    EXPECT_EQ(form.Pages->currentIndex(), 0);
    EXPECT_EQ(ListTexts(form.EventList), QStringList({"Dinner", "Birthday"}));
    EXPECT_EQ(form.EventList->ItemIndex(), 0);
    EXPECT_EQ(form.EventsLabel->text(), "E&vents:");
    for (QWidget* control : {static_cast<QWidget*>(form.Edit), static_cast<QWidget*>(form.Delete),
                             static_cast<QWidget*>(form.Move), static_cast<QWidget*>(form.EventList),
                             static_cast<QWidget*>(form.EventsLabel)})
        EXPECT_TRUE(control->isEnabled());
}

// 2 March has no events, so every control that needs a selected event is disabled; Add still
// works.
TEST_F(EventsForm, DayWithoutEventsDisablesTheEventCommands) {
    TEventsForm& form = *FForm;
    form.EDay->setValue(2);
    EXPECT_EQ(form.CalendarDate(), Day(2005, 3, 2));
    EXPECT_EQ(form.EventList->Count(), 0);
    for (QWidget* control : {static_cast<QWidget*>(form.Edit), static_cast<QWidget*>(form.Delete),
                             static_cast<QWidget*>(form.Move), static_cast<QWidget*>(form.EventList),
                             static_cast<QWidget*>(form.EventsLabel)})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(form.Add->isEnabled());
}

struct TDateControlCase {
    const char* Name;
    TDateTime Start;
    // Acts on the form through one control; Shown is the day the calendar must end on.
    std::function<void(TEventsForm&)> Change;
    TDateTime Shown;
};

// Changing the month or year keeps the day if it exists, and otherwise lowers it to the month's
// last day. So 31 January moved to February 2005 gives the 28th, and 29 February 2004 moved into
// 2005 gives the 28th. A day typed past the month's end is refused and the date stays. The arrows
// move one month, crossing into the next year from December, and Today goes to the Clock's day.
const std::vector<TDateControlCase> DateControlCases = {
    {"MonthWithoutTheDayGoesToItsLastDay", Day(2005, 1, 31),
     [](TEventsForm& f) { f.EMonth->setCurrentIndex(1); }, Day(2005, 2, 28)},
    {"MonthInLeapYear", Day(2004, 3, 31), [](TEventsForm& f) { f.EMonth->setCurrentIndex(1); },
     Day(2004, 2, 29)},
    {"YearWithoutTwentyNinthFebruary", Day(2004, 2, 29), [](TEventsForm& f) { f.EYear->setValue(2005); },
     Day(2005, 2, 28)},
    {"DayTheMonthLacksIsRefused", Day(2005, 2, 10), [](TEventsForm& f) { f.EDay->setValue(30); },
     Day(2005, 2, 10)},
    {"DayOfTheMonth", Day(2005, 2, 10), [](TEventsForm& f) { f.EDay->setValue(28); }, Day(2005, 2, 28)},
    {"PreviousMonth", Day(2005, 3, 31), [](TEventsForm& f) { f.BLeft->click(); }, Day(2005, 2, 28)},
    {"NextMonth", Day(2005, 12, 15), [](TEventsForm& f) { f.BRight->click(); }, Day(2006, 1, 15)},
    {"Today", Day(1999, 7, 4), [](TEventsForm& f) { f.Today->click(); }, Day(2005, 3, 1)},
    {"CalendarClick", Day(2005, 3, 1),
     [](TEventsForm& f) { f.Calendar->setSelectedDate(QDate(2005, 3, 17)); }, Day(2005, 3, 17)},
};

TEST_F(EventsForm, DateControlsMoveTheCalendar) {
    TEventsForm& form = *FForm;
    for (const TDateControlCase& c : DateControlCases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a date set directly, so the cases do not depend on each other.
        form.SetCalendarDate(c.Start);
        c.Change(form);
        EXPECT_EQ(form.CalendarDate(), c.Shown);
        EXPECT_EQ(form.MonthYear->text(), FormatEventDate(c.Shown));
        // The month box is 0-based, hence the +1. The label and all three controls must agree with
        // the calendar.
        EXPECT_EQ(QDate(form.EYear->value(), form.EMonth->currentIndex() + 1, form.EDay->value()),
                  DateTimeToQDate(c.Shown));
    }
}

TEST_F(EventsForm, MonthArrowsStopAtTheCalendarsEnds) {
    TEventsForm& form = *FForm;
    form.SetCalendarDate(Day(1900, 2, 1));
    EXPECT_TRUE(form.BLeft->isEnabled());
    // From 1 February 1900 the left arrow reaches 1 January 1900 and then disables. The right
    // arrow stops at December 2100 in the same way, keeping day 30.
    form.BLeft->click();
    EXPECT_EQ(form.CalendarDate(), Day(1900, 1, 1));
    EXPECT_FALSE(form.BLeft->isEnabled());
    EXPECT_TRUE(form.BRight->isEnabled());
    form.SetCalendarDate(Day(2100, 11, 30));
    form.BRight->click();
    EXPECT_EQ(form.CalendarDate(), Day(2100, 12, 30));
    EXPECT_FALSE(form.BRight->isEnabled());
    EXPECT_TRUE(form.BLeft->isEnabled());
}

TEST_F(EventsForm, AddingAnEvent) {
    TEventsForm& form = *FForm;
    form.Add->click();
    // Add opens page 1 for a new event on the calendar's day, with a default of 14 notice days and
    // at most 40 letters.
    EXPECT_EQ(form.Pages->currentIndex(), 1);
    EXPECT_EQ(form.Status->text(), "Adding a new event");
    EXPECT_FALSE(form.Editing());
    EXPECT_EQ(form.SavedDate(), Day(2005, 3, 1));
    EXPECT_EQ(form.EWarning->value(), 14);
    EXPECT_EQ(form.EDescription->maxLength(), 40);
    form.EDescription->setText("Anniversary");
    form.EWarning->setValue(20);
    // Day 1 is already the day shown, so the event goes on 1 March.
    form.EDay->setValue(1);
    form.EditOK->click();

    EXPECT_EQ(form.Pages->currentIndex(), 0);
    EXPECT_TRUE(FTable->Modified());
    // The new event was added last, so it comes first of its day in both the table and the list,
    // and it is selected.
    EXPECT_EQ(Descriptions(*FTable), QStringList({"Anniversary", "Dinner", "Birthday", "Wedding"}));
    EXPECT_EQ(FTable->GetItem(0)->NoticeDays(), 20);
    EXPECT_EQ(ListTexts(form.EventList), QStringList({"Anniversary", "Dinner", "Birthday"}));
    EXPECT_EQ(form.EventList->GetSelectedText(), "Anniversary");
}

// The calendar's file keeps Windows-1252 letters only: a description with others
// is refused where it is typed, naming them, instead of changing on the way.
TEST_F(EventsForm, LettersTheFileCannotKeepAreRefusedByName) {
    TEventsForm& form = *FForm;
    form.Add->click();
    // Ł and ★ have no Windows-1252 byte, while ü and ß below do.
    form.EDescription->setText(QString::fromUtf8("Łukasz party ★"));
    TMessageCapture messages;
    form.EditOK->click();
    EXPECT_EQ(messages.Messages,
              QStringList{QString::fromUtf8(
                  "These letters cannot be saved: Ł, ★. Please type the text without them.")});
    // The description is refused: the editing page stays open and nothing is added.
    EXPECT_EQ(form.Pages->currentIndex(), 1);
    EXPECT_EQ(FTable->Count(), 3);
    form.EDescription->setText(QString::fromUtf8("Lukasz party, Grüße"));
    form.EditOK->click();
    EXPECT_EQ(FTable->Count(), 4);
}

TEST_F(EventsForm, EmptyDescriptionIsRefused) {
    TEventsForm& form = *FForm;
    form.Add->click();
    TMessageCapture messages;
    form.EditOK->click();
    EXPECT_EQ(messages.Messages, QStringList({"You must enter a description."}));
    // The caption marks it as an information box; the table stays unmodified.
    EXPECT_EQ(messages.Captions, QStringList({"Information"}));
    EXPECT_EQ(form.Pages->currentIndex(), 1);
    EXPECT_EQ(FTable->Count(), 3);
    EXPECT_FALSE(FTable->Modified());
}

TEST_F(EventsForm, EditingMovesTheEventToTheCalendarsDay) {
    TEventsForm& form = *FForm;
    SelectLine("Dinner");
    form.Edit->click();
    EXPECT_EQ(form.Status->text(), "Editing an existing event");
    EXPECT_TRUE(form.Editing());
    EXPECT_EQ(form.EDescription->text(), "Dinner");
    // The description starts fully selected, so typing replaces it.
    EXPECT_EQ(form.EDescription->selectedText(), "Dinner");
    EXPECT_EQ(form.EWarning->value(), 3);
    form.EDescription->setText("Late dinner");
    form.EWarning->setValue(7);
    // Index 6 is July. OK moves Dinner to 1 July, after Wedding on 18 June, and the calendar
    // follows to that day.
    form.EMonth->setCurrentIndex(6);
    form.EditOK->click();

    EXPECT_EQ(Descriptions(*FTable), QStringList({"Birthday", "Wedding", "Late dinner"}));
    const TEvent* moved = FTable->GetItem(2);
    EXPECT_EQ(moved->Date(), Day(2005, 7, 1));
    EXPECT_EQ(moved->NoticeDays(), 7);
    EXPECT_TRUE(FTable->Modified());
    EXPECT_EQ(ListTexts(form.EventList), QStringList({"Late dinner"}));
}

TEST_F(EventsForm, CancelAndClosingGoBackToTheSavedDay) {
    TEventsForm& form = *FForm;
    // Three ways to leave the editing page: Cancel, closing the window, and Escape.
    for (const auto& leave :
         std::vector<std::function<void()>>{[&] { form.EditCancel->click(); }, [&] { form.close(); },
                                            [&] { QTest::keyClick(&form, Qt::Key_Escape); }}) {
        form.Edit->click();
        form.EDay->setValue(20);
        form.EDescription->setText("Changed");
        // Each way drops the changes and returns to page 0 on the saved day, 1 March, without
        // closing the form, although the day box was set to the 20th.
        leave();
        EXPECT_EQ(form.Pages->currentIndex(), 0);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.CalendarDate(), Day(2005, 3, 1));
        EXPECT_EQ(ListTexts(form.EventList), QStringList({"Dinner", "Birthday"}));
    }
    form.Move->click();
    // Closing from the move page also returns to page 0 and changes nothing; only a close from
    // page 0 hides the form.
    form.close();
    EXPECT_EQ(form.Pages->currentIndex(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Descriptions(*FTable), QStringList({"Dinner", "Birthday", "Wedding"}));
    EXPECT_FALSE(FTable->Modified());
    form.close();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(EventsForm, DeletingAsksFirst) {
    TEventsForm& form = *FForm;
    SelectLine("Dinner");
    {
        TMessageCapture no(mrNo);
        form.Delete->click();
        EXPECT_EQ(no.Messages, QStringList({"Are you sure that you want to delete the event 'Dinner'?"}));
        // No keeps the event and leaves the table unmodified; the dialog's caption is Confirm.
        EXPECT_EQ(no.Captions, QStringList({"Confirm"}));
    }
    EXPECT_EQ(FTable->Count(), 3);
    EXPECT_FALSE(FTable->Modified());
    TMessageCapture yes(mrYes);
    form.Delete->click();
    EXPECT_EQ(Descriptions(*FTable), QStringList({"Birthday", "Wedding"}));
    EXPECT_TRUE(FTable->Modified());
    EXPECT_EQ(ListTexts(form.EventList), QStringList({"Birthday"}));
}

TEST_F(EventsForm, MovingAGroupOfEvents) {
    TEventsForm& form = *FForm;
    form.Move->click();
    EXPECT_EQ(form.Pages->currentIndex(), 2);
    EXPECT_EQ(form.MoveStatus->text(), "Moving a group of events to a new date");
    EXPECT_EQ(ListTexts(form.MEventList), QStringList({"Dinner", "Birthday"}));
    EXPECT_EQ(form.MEventList->ItemIndex(), 0);
    // OK stays disabled until events are selected, even though index 0 is current.
    EXPECT_FALSE(form.MoveOK->isEnabled());
    form.MEventList->SetSelected(0, true);
    form.MEventList->SetSelected(1, true);
    // The list's click handler is called directly after both events are selected, and MoveOK is
    // enabled after that call.
    form.MEventListClick(form.MEventList);
    EXPECT_TRUE(form.MoveOK->isEnabled());
    // The target is whatever day the calendar shows when OK is clicked.
    form.SetCalendarDate(Day(2005, 9, 9));
    form.MoveOK->click();

    EXPECT_EQ(form.Pages->currentIndex(), 0);
    // Both events now sit on 9 September, after Wedding, and the calendar and its list show that
    // day.
    EXPECT_EQ(Descriptions(*FTable), QStringList({"Wedding", "Birthday", "Dinner"}));
    EXPECT_EQ(FTable->GetItem(1)->Date(), Day(2005, 9, 9));
    EXPECT_EQ(FTable->GetItem(2)->Date(), Day(2005, 9, 9));
    EXPECT_TRUE(FTable->Modified());
    EXPECT_EQ(ListTexts(form.EventList), QStringList({"Birthday", "Dinner"}));
    EXPECT_EQ(form.MonthYear->text(), "September 9, 2005");
}

// Enter takes the OK of the page shown: adding or editing, moving. On the day's
// events Enter closes nothing; Escape clicks their Close.
TEST_F(EventsForm, EnterTakesThePagesOKAndEscapeClosesTheDaysEvents) {
    TEventsForm& form = *FForm;
    form.Add->click();
    form.EDescription->setText("Lunch");
    // Return in the description clicks EditOK: Lunch is added and page 0 is back.
    QTest::keyClick(form.EDescription, Qt::Key_Return);
    EXPECT_EQ(form.Pages->currentIndex(), 0);
    EXPECT_TRUE(Descriptions(*FTable).contains("Lunch"));
    EXPECT_EQ(FTable->Count(), 4);

    form.Move->click();
    // Index 0 is Lunch, the latest event added on 1 March.
    form.MEventList->SetSelected(0, true);
    form.MEventListClick(form.MEventList);
    form.SetCalendarDate(Day(2005, 9, 9));
    QTest::keyClick(form.MEventList, Qt::Key_Enter);
    EXPECT_EQ(form.Pages->currentIndex(), 0);
    // The table now reads Dinner, Birthday, Wedding, Lunch: item 3 is Lunch on 9 September, and
    // Wedding at item 2 is untouched.
    EXPECT_EQ(FTable->GetItem(3)->Date(), Day(2005, 9, 9));
    EXPECT_EQ(FTable->GetItem(2)->Date(), Day(2005, 6, 18));

    // Nothing on the day's page is a default button for Enter to take.
    EXPECT_FALSE(form.EditOK->isDefault());
    EXPECT_FALSE(form.MoveOK->isDefault());
    QTest::keyClick(&form, Qt::Key_Escape);
    // The test waits for the form to hide instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
}

// The day's page ends the dialog with its Close button and has a Help button
// (opening the dialog's help part); the other pages end with their Cancel.
TEST_F(EventsForm, TheDaysPageHasCloseAndHelp) {
    TEventsForm& form = *FForm;
    EXPECT_EQ(form.Close->text(), "&Close");
    EXPECT_EQ(form.Help->Kind(), bkHelp);
    EXPECT_TRUE(form.Close->isVisible());
    EXPECT_TRUE(form.Help->isVisible());
    form.Add->click();
    // Close and Help belong to page 0 and are hidden along with it.
    EXPECT_FALSE(form.Close->isVisible());
    form.EditCancel->click();
    form.Close->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
}

// The lists are as wide as the calendar's widest description, one added while
// the dialog is open included.
TEST_F(EventsForm, LongDescriptionsShowWhole) {
    const QString widest(EventDescriptionLength, QLatin1Char('W'));
    // Added before this second form is built, so its lists must fit the widest description from
    // the start.
    AddEvent(*FTable, widest, 14, Day(2005, 3, 1));
    TEventsForm form(*FTable);
    form.Clock = [] { return Day(2005, 3, 1); };
    form.show();
    auto noLineCut = [](const TDragListBox& list) {
        for (int i = 0; i < list.Count(); ++i) {
            if (list.ItemTextCut(i))
                return false;
        }
        // An empty list fails the check, so it cannot pass with nothing drawn.
        return list.Count() > 0;
    };
    EXPECT_TRUE(noLineCut(*form.EventList));
    form.Move->click();
    EXPECT_TRUE(noLineCut(*form.MEventList));
    form.MoveCancel->click();

    // The width before a second 40-letter description is added; adding it must not narrow the
    // form.
    const int width = form.width();
    form.Add->click();
    form.EDescription->setText(QString(EventDescriptionLength, QLatin1Char('M')));
    form.EditOK->click();
    EXPECT_TRUE(noLineCut(*form.EventList));
    EXPECT_GE(form.width(), width);
}

TEST_F(EventsForm, RunsModallyUntilClosed) {
    FForm->hide();
    WhenModalShown([](QWidget* dialog) {
        auto* form = qobject_cast<TEventsForm*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->MonthYear->text(), "March 1, 2005");
        form->close();
    });
    // Closing the window ends the modal run with mrCancel, and the callback checks that the fixed
    // day is shown.
    EXPECT_EQ(FForm->ShowModal(), mrCancel);
}

} // namespace

} // namespace brevanto
