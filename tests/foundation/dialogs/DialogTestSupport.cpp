#include "tests/foundation/dialogs/DialogTestSupport.h"

#include "foundation/dialogs/PromptDlg.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"

#include <gtest/gtest.h>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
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

// Looks for the modal dialog from the event loop, a limited number of times. The
// dialog must be the active window, so that focus changes work as for the user.
void PollForModal(std::function<void(QWidget* dialog)> action, int triesLeft) {
    QTimer::singleShot(1, [action, triesLeft] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible() && (dialog->isActiveWindow() || triesLeft == 0)) {
            // Acted on all the same, so that the dialog closes and the test ends.
            if (!dialog->isActiveWindow())
                ADD_FAILURE() << "the modal dialog did not become the active window";
            action(dialog);
        } else if (triesLeft > 0) {
            PollForModal(action, triesLeft - 1);
        }
    });
}

} // namespace

void WhenModalShown(std::function<void(QWidget* dialog)> action) {
    PollForModal(std::move(action), 5000);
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
