/*
 * Drives the reminder dialog TMessagesForm as a user would, then checks what it shows and what it
 * does to the event table. The fixture builds a three-event table and computes the reminders due
 * on its fixed day. It hands both to the form, which works on that same table. Tests click Move,
 * Delete and Close and answer confirmations through TMessageCapture. They also run the form
 * modally through WhenModalShown. Saving is left to the caller: one test writes and reloads the
 * table itself.
 */
#include "editor/events/EventMsg.h"

#include "editor/events/EventFile.h"
#include "editor/events/EventListLines.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/editor/EventTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

#include <QLabel>
#include <QTest>

namespace brevanto {

// The reminder dialog over the due reminders of 20 February 2005.

namespace {

class MessagesForm : public testing::Test {
protected:
    void SetUp() override {
        // Leap day is long past, so it stays due. Birthday on 1 March is due from 15 February, 14
        // days before. Far away on 1 December is not due yet, so only two reminders are listed.
        FTable = MakeEventTable({{"Leap day", 14, Day(2004, 2, 29)},
                                 {"Birthday", 14, Day(2005, 3, 1)},
                                 {"Far away", 14, Day(2005, 12, 1)}});
        // Adding events marks the table modified, so the flag is cleared here; tests can then see
        // that Move and Delete set it.
        FTable->SetModified(false);
        FReminders = DueReminders(*FTable, Day(2005, 2, 20));
        // The form works on FReminders itself: after a delete the line is gone from it, while
        // after a move it still has two lines.
        FForm = std::make_unique<TMessagesForm>(*FTable, FReminders);
        FForm->show();
    }

    std::unique_ptr<TEventTable> FTable;
    TEventLines FReminders;
    // Declared last, so it is destroyed before the reminders and the table it was built on.
    std::unique_ptr<TMessagesForm> FForm;
};

TEST_F(MessagesForm, ShowsTheDueReminders) {
    TMessagesForm& form = *FForm;
    EXPECT_EQ(form.windowTitle(), "Event Messages");
    EXPECT_EQ(form.HelpContext(), 10010);
    EXPECT_EQ(form.EventsLabel->text(), "&Events:");
    EXPECT_EQ(form.Delete->text(), "&Delete");
    EXPECT_EQ(form.Move->text(), "&Move to next year");
    EXPECT_EQ(form.OK->text(), "&Close");
    EXPECT_EQ(form.OK->ModalResult(), mrOk);
    EXPECT_EQ(form.Help->Kind(), bkHelp);
    // Each line is the event's date as month, day and year, a slash, then its description, in
    // table order.
    EXPECT_EQ(form.Messages->Items(),
              QStringList({"February 29, 2004 / Leap day", "March 1, 2005 / Birthday"}));
    EXPECT_EQ(form.Messages->ItemIndex(), 0);
    EXPECT_TRUE(form.Delete->isEnabled());
    EXPECT_TRUE(form.Move->isEnabled());
}

TEST_F(MessagesForm, MovingLeapDayGivesTwentyEighthFebruaryNextYear) {
    TMessagesForm& form = *FForm;
    form.Move->click();
    EXPECT_EQ(Descriptions(*FTable), QStringList({"Leap day", "Birthday", "Far away"}));
    // 2005 has no 29 February, so the event goes to 28 February 2005 and still sorts ahead of
    // Birthday on 1 March.
    EXPECT_EQ(FTable->GetItem(0)->Date(), Day(2005, 2, 28));
    EXPECT_TRUE(FTable->Modified());
    // The moved line leaves the list even though, with its new day, it is due on 20 February as
    // well.
    EXPECT_EQ(form.Messages->Items(), QStringList({"March 1, 2005 / Birthday"}));
    EXPECT_EQ(FReminders.size(), 2) << "the main window builds its reminders again";
    // Moved, the leap-day event is due again fourteen days ahead of its new day.
    EXPECT_EQ(EventLineTexts(DueReminders(*FTable, Day(2005, 2, 13))), QStringList());
    // 28 February less 14 days is 14 February, so it is due from that day and not the day before.
    EXPECT_EQ(EventLineTexts(DueReminders(*FTable, Day(2005, 2, 14))),
              QStringList({"February 28, 2005 / Leap day"}));
}

TEST_F(MessagesForm, DeletingAsksAndRemovesTheReminder) {
    TMessagesForm& form = *FForm;
    form.Messages->SetItemIndex(1);
    {
        // Answers No to the confirmation. The capture is scoped, so the Yes capture below takes
        // the second click.
        TMessageCapture no(mrNo);
        form.Delete->click();
        EXPECT_EQ(no.Messages, QStringList({"Are you sure that you want to delete the event 'Birthday'?"}));
    }
    EXPECT_EQ(FTable->Count(), 3);
    TMessageCapture yes(mrYes);
    form.Delete->click();
    EXPECT_EQ(Descriptions(*FTable), QStringList({"Leap day", "Far away"}));
    EXPECT_TRUE(FTable->Modified());
    EXPECT_EQ(EventLineTexts(FReminders), QStringList({"February 29, 2004 / Leap day"}));
    EXPECT_EQ(form.Messages->Items(), QStringList({"February 29, 2004 / Leap day"}));
    // With the selected line gone, the selection falls back to the one line left.
    EXPECT_EQ(form.Messages->ItemIndex(), 0);
}

// The list is as wide as its longest line, a description of 40 wide letters.
TEST(MessagesFormWidth, LongRemindersShowWhole) {
    // On 20 December 2005 the leap-day event is past and due, and the 31 December event is due
    // from the 17th, so both lines show.
    const auto table = MakeEventTable({{"Leap day", 14, Day(2004, 2, 29)}});
    AddEvent(*table, QString(EventDescriptionLength, QLatin1Char('W')), 14, Day(2005, 12, 31));
    TEventLines reminders = DueReminders(*table, Day(2005, 12, 20));
    TMessagesForm form(*table, reminders);
    form.show();
    ASSERT_EQ(form.Messages->Count(), 2);
    EXPECT_FALSE(form.Messages->ItemTextCut(0));
    EXPECT_FALSE(form.Messages->ItemTextCut(1));
    // Nor are the buttons' captions cut beside it.
    EXPECT_GE(form.Move->width(), form.Move->sizeHint().width());
}

TEST_F(MessagesForm, EmptyListDisablesItsCommands) {
    TMessagesForm& form = *FForm;
    // The first click moves Leap day and the second moves Birthday; each moved line leaves the
    // list, so it ends empty.
    form.Move->click();
    form.Move->click();
    EXPECT_EQ(form.Messages->Count(), 0);
    // Everything that acts on the list is disabled, while Close stays enabled so the dialog can
    // still be left.
    for (QWidget* control : {static_cast<QWidget*>(form.EventsLabel), static_cast<QWidget*>(form.Messages),
                             static_cast<QWidget*>(form.Delete), static_cast<QWidget*>(form.Move)})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(form.OK->isEnabled());
}

TEST_F(MessagesForm, ChangesAreWrittenAtExit) {
    TempDir dir;
    const QString path = dir.File("Event.dat");
    {
        TMessageCapture yes(mrYes);
        FForm->Delete->click();
    }
    FForm->Move->click();
    // The form changes only the table in memory, so the test writes and reloads the table itself.
    ASSERT_TRUE(SaveEventFile(path, *FTable));
    const auto saved = LoadEventFile(path);
    // Yes deleted Leap day. Birthday, moved from 1 March 2005 to 1 March 2006, now sorts after Far
    // away on 1 December 2005.
    EXPECT_EQ(Descriptions(*saved), QStringList({"Far away", "Birthday"}));
    EXPECT_EQ(saved->GetItem(1)->Date(), Day(2006, 3, 1));
}

TEST_F(MessagesForm, RunsModallyUntilClosed) {
    // Hidden first, so that ShowModal shows it again and the WhenModalShown callback receives the
    // dialog.
    FForm->hide();
    WhenModalShown([](QWidget* dialog) {
        auto* form = qobject_cast<TMessagesForm*>(dialog);
        ASSERT_NE(form, nullptr);
        // Close carries ModalResult mrOk, which ShowModal must then return.
        form->OK->click();
    });
    EXPECT_EQ(FForm->ShowModal(), mrOk);
}

// The Close button is the default and the cancel button: Enter and Escape both
// close the dialog with it.
TEST_F(MessagesForm, EnterAndEscapeClose) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Both keys run the same checks, so the trace names the key in any failure.
        SCOPED_TRACE(int(key));
        FForm->hide();
        WhenModalShown([key](QWidget* dialog) { QTest::keyClick(dialog, key); });
        EXPECT_EQ(FForm->ShowModal(), mrOk);
    }
}

} // namespace

} // namespace brevanto
