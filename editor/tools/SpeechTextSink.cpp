/*
 * Keeps the program-wide dictation state in function-local statics: the current text sink, the
 * main window's start/stop action, its dictation button and a count of live dialog scopes. The
 * action and the button are held by QPointer, so they read as null once their objects are
 * destroyed. A TSpeechSinkScope swaps its own sink in when it is built and puts the former one
 * back when it ends.
 */
#include "editor/tools/SpeechTextSink.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace brevanto {

namespace {

TSpeechTextSink& CurrentSink() {
    static TSpeechTextSink sink;
    return sink;
}

QPointer<QAction>& StartStopAction() {
    static QPointer<QAction> action;
    return action;
}

QPointer<QWidget>& DictationButton() {
    static QPointer<QWidget> button;
    return button;
}

int& LiveSinkScopes() {
    static int count = 0;
    return count;
}

} // namespace

void SetDictationButton(QWidget* button) {
    DictationButton() = button;
}

void StopDictationWithoutSink() {
    QWidget* button = DictationButton();
    // Stops only when dictation is on and the button exists but is disabled; triggering the action
    // runs the start/stop command, which turns it off.
    if (DictationOn() && button && !button->isEnabled())
        SpeechStartStopAction()->trigger();
}

TSpeechTextSink SetSpeechTextSink(TSpeechTextSink sink) {
    TSpeechTextSink former = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return former;
}

void DeliverSpeechText(const QString& text) {
    if (CurrentSink())
        CurrentSink()(text);
}

QAction* SpeechStartStopAction() {
    return StartStopAction();
}

void SetSpeechStartStopAction(QAction* action) {
    StartStopAction() = action;
}

bool DictationOn() {
    QAction* action = SpeechStartStopAction();
    return action && action->data().toInt() == 1;
}

bool DialogTakesDictation() {
    return LiveSinkScopes() > 0;
}

void InsertSpeechText(QLineEdit& edit, const QString& text) {
    // insert() replaces the selection and leaves the caret after the new text.
    edit.insert(text);
}

TSpeechSinkScope::TSpeechSinkScope(QLineEdit& edit, QToolButton& button) {
    QAction* startStop = SpeechStartStopAction();
    // A hidden start/stop action means no speech model, and the dialog's button is hidden too.
    if (startStop && !startStop->isVisible())
        startStop = nullptr;
    button.setVisible(startStop != nullptr);
    if (startStop) {
        button.setDefaultAction(startStop);
        button.setText(QString());
        button.setCheckable(true);
        button.setChecked(DictationOn());
    }
    QPointer<QLineEdit> target(&edit);
    // The edit is held by QPointer, so text that arrives after the edit is gone is dropped.
    FFormer = SetSpeechTextSink([target](const QString& text) {
        if (target)
            InsertSpeechText(*target, text);
    });
    ++LiveSinkScopes();
}

TSpeechSinkScope::~TSpeechSinkScope() {
    --LiveSinkScopes();
    // Scopes must end in the reverse order of their start, or an older sink is put back over a
    // newer one.
    SetSpeechTextSink(std::move(FFormer));
}

} // namespace brevanto
