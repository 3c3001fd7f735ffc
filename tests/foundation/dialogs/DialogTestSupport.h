#pragma once

#include <functional>
#include <gtest/gtest.h>

#include <QPoint>
#include <QStringList>
#include <QWidget>

class TPromptDlg;

// Sends a mouse event straight to widget (for a list, its viewport) at pos.
void SendMouse(QWidget* widget, int type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons);
void MousePress(QWidget* widget, QPoint pos);
void MouseMove(QWidget* widget, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton);
void MouseRelease(QWidget* widget, QPoint pos);

// Shows window and waits until it is the active window, so that focus moves as it
// does for the user; false when it did not become active.
[[nodiscard]] bool ShowActive(QWidget* window);

// Runs action once the next modal dialog is showing, from inside its modal loop;
// action gets that dialog. Call it before the code that opens the dialog.
void WhenModalShown(std::function<void(QWidget* dialog)> action);

// Runs look on the next modal form, of class TForm, once it shows, then ends it with finish.
template <typename TForm>
void WhenFormShown(std::function<void(TForm&)> look, std::function<void(TForm&)> finish) {
    WhenModalShown([look, finish](QWidget* dialog) {
        auto* form = qobject_cast<TForm*>(dialog);
        ASSERT_NE(form, nullptr);
        look(*form);
        finish(*form);
    });
}

// Click the OK / Cancel button of a prompt form.
void PressOK(TPromptDlg& form);
void PressCancel(TPromptDlg& form);

// Captures the message boxes shown while it lives instead of showing them; each
// is answered with answer.
class TMessageCapture {
public:
    explicit TMessageCapture(int answer = 1);
    ~TMessageCapture();
    TMessageCapture(const TMessageCapture&) = delete;
    TMessageCapture& operator=(const TMessageCapture&) = delete;

    // The messages and captions, in the order they were shown.
    QStringList Messages;
    QStringList Captions;
    QList<int> HelpContexts;
};
