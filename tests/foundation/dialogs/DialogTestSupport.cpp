#include "tests/foundation/dialogs/DialogTestSupport.h"

#include "foundation/dialogs/PromptDlg.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"

#include <gtest/gtest.h>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

void SendMouse(QWidget* widget, int type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(static_cast<QEvent::Type>(type), QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void MousePress(QWidget* widget, QPoint pos) {
    SendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

void MouseMove(QWidget* widget, QPoint pos, Qt::MouseButtons buttons) {
    SendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

void MouseRelease(QWidget* widget, QPoint pos) {
    SendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

namespace {

// How long the next modal dialog may take to show, and then to become active.
constexpr int ModalWaitMs = 60000;
constexpr int ActivationWaitMs = 5000;
// A modal dialog still open this long after the wait began is closed, so that a
// test whose dialog is never acted on fails instead of waiting for ever.
constexpr int ModalCloseMs = 90000;

const ::testing::TestInfo* CurrentTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info();
}

// Looks for the modal dialog from the event loop until the deadline. The dialog must
// be the active window, so that focus changes work as for the user. A slow machine
// may take seconds to open it, so the waits are by the clock, not by turns of the loop.
// A wait ends with the test that began it: a later test's dialog is not its own.
void PollForModal(std::function<void(QWidget* dialog)> action, QDeadlineTimer shown, QDeadlineTimer active,
                  const ::testing::TestInfo* test) {
    QTimer::singleShot(1, [action, shown, active, test]() mutable {
        if (CurrentTest() != test)
            return;
        QWidget* dialog = QApplication::activeModalWidget();
        const bool showing = dialog && dialog->isVisible();
        if (showing && active.isForever())
            active = QDeadlineTimer(ActivationWaitMs);
        if (showing && (dialog->isActiveWindow() || active.hasExpired())) {
            // Acted on all the same, so that the dialog closes and the test ends.
            if (!dialog->isActiveWindow())
                ADD_FAILURE() << "the modal dialog did not become the active window";
            action(dialog);
            // A fatal failure left the action early: the dialog is closed here, so
            // that the test reports it instead of waiting for ever.
            auto* form = qobject_cast<QDialog*>(dialog);
            if (::testing::Test::HasFatalFailure() && form && form->isVisible())
                form->reject();
        } else if (showing || !shown.hasExpired()) {
            PollForModal(action, shown, active, test);
        }
    });
}

void CloseModalLeftOpen(const ::testing::TestInfo* test) {
    QTimer::singleShot(ModalCloseMs, [test] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (CurrentTest() != test || !dialog || !dialog->isVisible())
            return;
        ADD_FAILURE() << "a modal dialog was still open " << ModalCloseMs / 1000 << " s after the wait for it began";
        dialog->reject();
    });
}

} // namespace

void WhenModalShown(std::function<void(QWidget* dialog)> action) {
    PollForModal(std::move(action), QDeadlineTimer(ModalWaitMs), QDeadlineTimer(QDeadlineTimer::Forever),
                 CurrentTest());
    CloseModalLeftOpen(CurrentTest());
}

void PressOK(TPromptDlg& form) {
    form.OK->click();
}

void PressCancel(TPromptDlg& form) {
    form.Cancel->click();
}

TMessageCapture::TMessageCapture(int answer) {
    SetMessageDialogHook([this, answer](const TMessageDialogRequest& request) {
        Messages.append(request.Msg);
        Captions.append(request.Caption);
        HelpContexts.append(request.HelpContext);
        return answer;
    });
}

TMessageCapture::~TMessageCapture() {
    SetMessageDialogHook(nullptr);
}
