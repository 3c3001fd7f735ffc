/*
 * Tests the message-box routines built on TMessageDialog and the plain fallback box. A box blocks
 * until one of its buttons closes it, so each test queues its answer with WhenDialogShows before
 * making the call; the queued callback clicks a button or presses a key. The tests check text,
 * caption, buttons, focus, default and cancel buttons, sizes and placement. They also check how a
 * box works with the busy cursor, with a window locked against repainting and with help.
 * MessageHookTest installs a hook that records each TMessageDialogRequest and answers with a
 * preset result instead of showing a box. The last test covers ShowFallbackMessageBox, which shows
 * a QMessageBox driven from a zero-delay timer.
 */
#include "foundation/winutil/MessageBoxes.h"

#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/MessageDialog.h"
#include "foundation/winutil/WindowUpdateLock.h"
#include "platform/help/Help.h"
#include "tests/foundation/winutil/DialogDriver.h"
#include "tests/support/HelpPage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Looks up a button and records a test failure when the dialog lacks it.
QPushButton* ButtonOf(TMessageDialog* dialog, TMsgDlgBtn btn) {
    QPushButton* button = dialog->Button(btn);
    EXPECT_NE(button, nullptr);
    return button;
}

// Click and Press queue the answer for the next dialog that shows.
void Click(TMsgDlgBtn btn) {
    WhenDialogShows([btn](TMessageDialog* dialog) { ButtonOf(dialog, btn)->click(); });
}

void Press(Qt::Key key) {
    WhenDialogShows([key](TMessageDialog* dialog) { QTest::keyClick(dialog, key); });
}

// The ampersand is shown once as plain text and not turned into a mnemonic. The label has no
// buddy, the caption is "Error", and an image label is present.
TEST(MessageDialogTest, ErrorBoxShowsTheAmpersandOnceAndNoMnemonic) {
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QString caption;
    WhenDialogShows([&](TMessageDialog* dialog) {
        auto* message = dialog->findChild<QLabel*>(QStringLiteral("Message"));
        ASSERT_NE(message, nullptr);
        shown = message->text();
        format = message->textFormat();
        EXPECT_EQ(message->buddy(), nullptr);
        caption = dialog->windowTitle();
        EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("Image")), nullptr);
        ButtonOf(dialog, TMsgDlgBtn::mbOK)->click();
    });
    ErrorBox(QStringLiteral("Save & exit"));
    EXPECT_EQ(shown, QStringLiteral("Save & exit"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(caption, QStringLiteral("Error"));
}

// The box of a failure under the busy cursor shows the arrow; the busy cursor
// comes back after it.
TEST(MessageDialogTest, TheBusyCursorGivesWayWhileABoxShows) {
    // Starts as BlankCursor so the check shows the value was actually taken while the box was
    // open.
    Qt::CursorShape whileShown = Qt::BlankCursor;
    BeginBusy();
    WhenDialogShows([&](TMessageDialog* dialog) {
        whileShown = QGuiApplication::overrideCursor()->shape();
        ButtonOf(dialog, TMsgDlgBtn::mbOK)->click();
    });
    ErrorBox(QStringLiteral("Failed"));
    // After the box closes the busy cursor is on top again; EndBusy then removes it.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EndBusy();
    EXPECT_EQ(whileShown, Qt::ArrowCursor);
}

// An error met while a window is locked against repainting (opening documents at
// start-up) does not leave that window unpainted behind its box.
TEST(MessageDialogTest, TheLockedWindowPaintsWhileABoxShows) {
    QWidget window;
    bool paintsWhileShown = false;
    // While the box is open the locked window paints. Afterwards the lock holds again until
    // EndWindowUpdate lifts it.
    BeginWindowUpdate(&window);
    WhenDialogShows([&](TMessageDialog* dialog) {
        paintsWhileShown = window.updatesEnabled();
        ButtonOf(dialog, TMsgDlgBtn::mbOK)->click();
    });
    ErrorBox(QStringLiteral("Failed"));
    EXPECT_TRUE(paintsWhileShown);
    EXPECT_FALSE(window.updatesEnabled());
    EndWindowUpdate();
    EXPECT_TRUE(window.updatesEnabled());
}

// Yes and No include no cancel button, so Escape leaves the box open. The Yes click then answers
// true.
TEST(MessageDialogTest, ConfirmDefaultNoFocusesNoAndEscapeDoesNothing) {
    bool noFocused = false;
    bool openAfterEscape = false;
    WhenDialogShows([&](TMessageDialog* dialog) {
        noFocused = dialog->focusWidget() == dialog->Button(TMsgDlgBtn::mbNo);
        QTest::keyClick(dialog, Qt::Key_Escape);
        openAfterEscape = dialog->isVisible();
        ButtonOf(dialog, TMsgDlgBtn::mbYes)->click();
    });
    EXPECT_TRUE(ConfirmDefaultNo(QStringLiteral("Delete the page?")));
    EXPECT_TRUE(noFocused);
    EXPECT_TRUE(openAfterEscape);
}

TEST(MessageDialogTest, EnterAnswersWithTheFocusedButton) {
    // Return takes the focused button: No in ConfirmDefaultNo, which gives false, and Yes in
    // Confirm, which gives true.
    Press(Qt::Key_Return);
    EXPECT_FALSE(ConfirmDefaultNo(QStringLiteral("Delete the page?")));
    Press(Qt::Key_Return);
    EXPECT_TRUE(Confirm(QStringLiteral("Replace the file?")));
}

TEST(MessageDialogTest, ConfirmYesNoCancelReturnsTheModalResult) {
    struct Case {
        std::function<void()> answer;
        int expected;
    };
    // The expected values are the results for Yes, No and Cancel, as the cases pair them; Escape
    // gives the same result as Cancel.
    const std::vector<Case> cases = {
        {[] { Click(TMsgDlgBtn::mbYes); }, 6},
        {[] { Click(TMsgDlgBtn::mbNo); }, 7},
        {[] { Click(TMsgDlgBtn::mbCancel); }, 2},
        {[] { Press(Qt::Key_Escape); }, 2},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        cases[i].answer();
        EXPECT_EQ(ConfirmYesNoCancel(QStringLiteral("Save the changes?")), cases[i].expected);
    }
}

TEST(MessageDialogTest, EscapeAnswersWithCancelElseOk) {
    Press(Qt::Key_Escape);
    // With a Cancel button, Escape answers mrCancel. With OK as the only button, OK acts as the
    // cancel button, so Escape answers mrOk.
    EXPECT_EQ(ConfirmOKCancel(QStringLiteral("Print?")), mrCancel);
    Press(Qt::Key_Escape);
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("Done"), QStringLiteral("Information"),
                                TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, MB_OK, false,
                                TMsgDlgBtn::mbOK),
              mrOk);
}

TEST(MessageDialogTest, ButtonsHaveIconsNamesAndSizes) {
    TMessageDialog dialog(QStringLiteral("Overwrite?"), QStringLiteral("Confirm"),
                          TMsgDlgType::mtConfirmation,
                          {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNoToAll,
                           TMsgDlgBtn::mbCancel},
                          0);
    const std::vector<std::pair<TMsgDlgBtn, const char*>> expected = {
        {TMsgDlgBtn::mbYes, "Yes"},           {TMsgDlgBtn::mbNo, "No"},
        {TMsgDlgBtn::mbCancel, "Cancel"},     {TMsgDlgBtn::mbNoToAll, "NoToAll"},
        {TMsgDlgBtn::mbYesToAll, "YesToAll"},
    };
    // Yes gives the plain width. The ToAll buttons are 4 pixels wider, every button is at least 25
    // pixels high, and each carries an icon and the object name listed here.
    int plainWidth = dialog.Button(TMsgDlgBtn::mbYes)->width();
    for (const auto& [btn, name] : expected) {
        SCOPED_TRACE(name);
        QPushButton* button = dialog.Button(btn);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), QString::fromLatin1(name));
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_GE(button->height(), 25);
        bool toAll = btn == TMsgDlgBtn::mbNoToAll || btn == TMsgDlgBtn::mbYesToAll;
        EXPECT_EQ(button->width(), plainWidth + (toAll ? 4 : 0));
    }
    // OK and Help were not requested, and with help context 0 no Help button appears.
    EXPECT_EQ(dialog.Button(TMsgDlgBtn::mbOK), nullptr);
    EXPECT_EQ(dialog.Button(TMsgDlgBtn::mbHelp), nullptr);
    EXPECT_EQ(dialog.CancelButton(), dialog.Button(TMsgDlgBtn::mbCancel));
    // With no default chosen here, Yes is the default button.
    EXPECT_TRUE(dialog.Button(TMsgDlgBtn::mbYes)->isDefault());
}

TEST(MessageDialogTest, NoAndNoToAllAreNeverTheCancelButton) {
    // No and NoToAll never act as the cancel button, so this box has none; OK alone does act as
    // one.
    TMessageDialog yesNo(QStringLiteral("?"), QString(), TMsgDlgType::mtConfirmation,
                         {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll}, 0);
    EXPECT_EQ(yesNo.CancelButton(), nullptr);
    TMessageDialog okOnly(QStringLiteral("!"), QString(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    EXPECT_EQ(okOnly.CancelButton(), okOnly.Button(TMsgDlgBtn::mbOK));
}

TEST(MessageDialogTest, WindowHasNoBorderIconsAndIsCentred) {
    TMessageDialog dialog(QStringLiteral("Message"), QStringLiteral("Caption"), TMsgDlgType::mtWarning,
                          {TMsgDlgBtn::mbOK}, 0);
    Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    QScreen* screen = QGuiApplication::primaryScreen();
    // A one-pixel Manhattan distance allows for rounding when a size is odd.
    dialog.CentreOn(screen);
    QPoint offset = dialog.geometry().center() - screen->geometry().center();
    EXPECT_LE(offset.manhattanLength(), 1);
}

TEST(MessageDialogTest, FocusButtonFindsTheButtonOfTheModalResult) {
    // A help context of 7 is given, and the test expects a Help button that FocusButton can reach
    // even though Help is not among the listed buttons.
    TMessageDialog dialog(QStringLiteral("?"), QString(), TMsgDlgType::mtConfirmation,
                          {TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore}, 7);
    for (TMsgDlgBtn btn : {TMsgDlgBtn::mbIgnore, TMsgDlgBtn::mbHelp, TMsgDlgBtn::mbRetry}) {
        dialog.FocusButton(btn);
        EXPECT_EQ(dialog.focusWidget(), dialog.Button(btn));
    }
    // A button the dialog lacks leaves the focus where it is.
    dialog.FocusButton(TMsgDlgBtn::mbYes);
    // FocusButton with a button the dialog lacks leaves the focus on Retry, where the loop left
    // it.
    EXPECT_EQ(dialog.focusWidget(), dialog.Button(TMsgDlgBtn::mbRetry));
}

TEST(MessageDialogTest, HelpButtonOpensTheHelpContextAndKeepsTheDialogOpen) {
    TempDir dir;
    const QString helpFile = WriteHelpPages(dir, QStringLiteral("program.htm"), {HelpContextAnchor(10019)});
    SetHelpFileName(helpFile);
    QList<QUrl> opened;
    // The opener records the URL instead of opening it, and its true result reports success.
    SetHelpOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    bool openAfterHelp = false;
    WhenDialogShows([&](TMessageDialog* dialog) {
        ButtonOf(dialog, TMsgDlgBtn::mbHelp)->click();
        // The dialog stays visible after Help, so the OK click that follows closes it.
        openAfterHelp = dialog->isVisible();
        ButtonOf(dialog, TMsgDlgBtn::mbOK)->click();
    });
    InformationBox(QStringLiteral("Look it up"), 10019);
    // The opener and the help file name are reset so that later tests do not inherit them.
    SetHelpOpener({});
    SetHelpFileName(QString());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(HelpAnchorOpened(opened[0], helpFile), HelpContextAnchor(10019));
    EXPECT_TRUE(openAfterHelp);
}

TEST(MessageDialogTest, MissingHelpFileShowsAnErrorBox) {
    TempDir dir;
    QString missing = dir.File(QStringLiteral("missing.htm"));
    SetHelpFileName(missing);
    QString reported;
    WhenDialogShows([&](TMessageDialog* dialog) {
        // The hook is in place only while Help is clicked, so the error about the missing file
        // goes to the hook and does not open a second modal box over this one.
        SetMessageDialogHook([&](const TMessageDialogRequest& request) {
            reported = request.Msg;
            return int(mrOk);
        });
        ButtonOf(dialog, TMsgDlgBtn::mbHelp)->click();
        SetMessageDialogHook({});
        ButtonOf(dialog, TMsgDlgBtn::mbOK)->click();
    });
    ErrorBox(QStringLiteral("Failed"), 5);
    SetHelpFileName(QString());
    // The reported message is the missing path wrapped in the fixed wording, ending with a full
    // stop.
    EXPECT_EQ(reported, QStringLiteral("Cannot find the help file ") + missing + u'.');
}

// The hook sees every box as it would show and answers for it.
class MessageHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every box that would show is recorded and answered with FAnswer, which a test may change
        // before its call.
        SetMessageDialogHook([this](const TMessageDialogRequest& request) {
            FRequests.append(request);
            return FAnswer;
        });
    }
    // The hook is cleared so that later tests show real boxes.
    void TearDown() override { SetMessageDialogHook({}); }

    QList<TMessageDialogRequest> FRequests;
    int FAnswer = mrOk;
};

TEST_F(MessageHookTest, EachRoutineShowsItsBox) {
    struct Case {
        std::function<void()> call;
        const char* caption;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        bool setDefault;
        TMsgDlgBtn defaultButton;
    };
    using B = TMsgDlgBtn;
    // Each routine has its caption, dialog type and buttons. Only ConfirmDefaultNo sets a default,
    // which is No, so DefaultButton is checked only when SetDefault is true.
    const std::vector<Case> cases = {
        {[] { ErrorBox(QStringLiteral("m"), 3); }, "Error", TMsgDlgType::mtError, {B::mbOK}, false, B::mbOK},
        {[] { InformationBox(QStringLiteral("m"), 3); },
         "Information",
         TMsgDlgType::mtInformation,
         {B::mbOK},
         false,
         B::mbOK},
        {[] { Confirm(QStringLiteral("m"), 3); },
         "Confirm",
         TMsgDlgType::mtConfirmation,
         {B::mbYes, B::mbNo},
         false,
         B::mbYes},
        {[] { ConfirmDefaultNo(QStringLiteral("m"), 3); },
         "Confirm",
         TMsgDlgType::mtConfirmation,
         {B::mbYes, B::mbNo},
         true,
         B::mbNo},
        {[] { ConfirmOKCancel(QStringLiteral("m"), 3); },
         "Confirm",
         TMsgDlgType::mtConfirmation,
         {B::mbOK, B::mbCancel},
         false,
         B::mbOK},
        {[] { ConfirmYesNoCancel(QStringLiteral("m"), 3); },
         "Confirm",
         TMsgDlgType::mtConfirmation,
         {B::mbYes, B::mbNo, B::mbCancel},
         false,
         B::mbYes},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        FRequests.clear();
        cases[i].call();
        ASSERT_EQ(FRequests.size(), 1);
        const TMessageDialogRequest& r = FRequests[0];
        EXPECT_EQ(r.Msg, QStringLiteral("m"));
        EXPECT_EQ(r.Caption, QString::fromLatin1(cases[i].caption));
        EXPECT_EQ(r.Type, cases[i].type);
        EXPECT_TRUE(r.Buttons == cases[i].buttons);
        EXPECT_EQ(r.HelpContext, 3);
        EXPECT_EQ(r.SetDefault, cases[i].setDefault);
        if (r.SetDefault) {
            EXPECT_EQ(r.DefaultButton, cases[i].defaultButton);
        }
    }
}

TEST_F(MessageHookTest, ConfirmationsTurnTheAnswerIntoTheirResult) {
    // Confirm, ConfirmDefaultNo and ConfirmDefaultNoFmt give true only for mrYes.
    // ConfirmYesNoCancel and ConfirmOKCancel return the answer unchanged, whatever it is.
    const std::vector<std::pair<int, bool>> answers = {{mrYes, true}, {mrNo, false}, {mrCancel, false}};
    for (const auto& [answer, expected] : answers) {
        FAnswer = answer;
        EXPECT_EQ(Confirm(QStringLiteral("?")), expected);
        EXPECT_EQ(ConfirmDefaultNo(QStringLiteral("?")), expected);
        EXPECT_EQ(ConfirmDefaultNoFmt(QStringLiteral("%s?"), {QStringLiteral("x")}), expected);
        EXPECT_EQ(ConfirmYesNoCancel(QStringLiteral("?")), answer);
        EXPECT_EQ(ConfirmOKCancel(QStringLiteral("?")), answer);
    }
}

TEST_F(MessageHookTest, FormattedBoxesFormatTheirMessage) {
    // %s takes the argument as it stands, ampersand included, and %d formats the number 3.
    ErrorBoxFmt(QStringLiteral("Error opening database %s."), {QStringLiteral("a & b.DB")});
    InformationBoxFmt(QStringLiteral("%d pages"), {3}, 12);
    ASSERT_EQ(FRequests.size(), 2);
    EXPECT_EQ(FRequests[0].Msg, QStringLiteral("Error opening database a & b.DB."));
    EXPECT_EQ(FRequests[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(FRequests[1].Msg, QStringLiteral("3 pages"));
    EXPECT_EQ(FRequests[1].HelpContext, 12);
}

TEST(MessageButtonsTest, SetHoldsItsButtons) {
    TMsgDlgButtons buttons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbHelp};
    EXPECT_TRUE(buttons.Contains(TMsgDlgBtn::mbYes));
    EXPECT_TRUE(buttons.Contains(TMsgDlgBtn::mbHelp));
    EXPECT_FALSE(buttons.Contains(TMsgDlgBtn::mbNo));
    // Exclude returns the set, so calls chain; removing both buttons leaves a set equal to an
    // empty one.
    buttons.Exclude(TMsgDlgBtn::mbYes).Exclude(TMsgDlgBtn::mbHelp);
    EXPECT_TRUE(buttons.Empty());
    EXPECT_TRUE(TMsgDlgButtons() == buttons);
}

// The MB_ flags choose the QMessageBox buttons, and the pressed button gives the matching mr
// result. The 300-character text and 260-character caption are both cut to 255, and the icon is
// Critical for every set of flags.
TEST(FallbackMessageBoxTest, PlainBoxHasTheFlagsButtonsAndCutTexts) {
    struct Case {
        unsigned flags;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        int expected;
    };
    const std::vector<Case> cases = {
        {MB_OK, QMessageBox::Ok, QMessageBox::Ok, mrOk},
        {MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, mrCancel},
        {MB_ABORTRETRYIGNORE, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Ignore, mrIgnore},
        {MB_YESNOCANCEL, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, mrNo},
        {MB_YESNO, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, mrYes},
        {MB_RETRYCANCEL, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, mrRetry},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        QMessageBox::StandardButtons shown;
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // A zero-delay timer fires once the modal box's event loop runs, so at that point the box
        // is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->standardButtons();
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->button(cases[i].press)->click();
        });
        int result = ShowFallbackMessageBox(QString(300, u'm'), QString(260, u'c'), cases[i].flags);
        EXPECT_EQ(result, cases[i].expected);
        EXPECT_EQ(shown, cases[i].buttons);
        EXPECT_EQ(text.size(), 255);
        EXPECT_EQ(title.size(), 255);
        EXPECT_EQ(icon, QMessageBox::Critical);
    }
}

} // namespace
