#pragma once

#include <functional>

#include <QString>

class QAction;
class QLineEdit;
class QToolButton;
class QWidget;

namespace brevanto {

// Where recognized speech text goes: one sink at a time. The main window's own
// routine is the sink while no dialog takes the text; a dialog that takes it
// installs its sink while it exists and gives the former one back when it goes
// (TSpeechSinkScope).
using TSpeechTextSink = std::function<void(const QString& text)>;

// Installs sink and answers the one it replaces.
TSpeechTextSink SetSpeechTextSink(TSpeechTextSink sink);
// Hands text to the current sink; nothing without one.
void DeliverSpeechText(const QString& text);

// The main window's dictation start/stop action (its tag, QAction::data, is 1
// while dictation is on); null while the program has none.
QAction* SpeechStartStopAction();
void SetSpeechStartStopAction(QAction* action);
bool DictationOn();
// A dialog that takes dictation exists (a TSpeechSinkScope lives).
bool DialogTakesDictation();

// The main window's dictation button; null while there is none.
void SetDictationButton(QWidget* button);
// Dictation that is on while its button is disabled has nowhere to go once a
// dialog that took the text is gone: the start/stop action runs once, which
// stops it.
void StopDictationWithoutSink();

// Replaces the selection of edit with text (inserts it at the caret when nothing
// is selected) and puts the caret right after it.
void InsertSpeechText(QLineEdit& edit, const QString& text);

// A dialog's speech sink for its life: the edit takes the recognized text, and
// the dialog's dictation button (empty caption) shows the main window's
// start/stop action, pressed while dictation is on; hidden without the action
// or while it is hidden (no speech engine).
class TSpeechSinkScope {
public:
    TSpeechSinkScope(QLineEdit& edit, QToolButton& button);
    ~TSpeechSinkScope();
    TSpeechSinkScope(const TSpeechSinkScope&) = delete;
    TSpeechSinkScope& operator=(const TSpeechSinkScope&) = delete;

private:
    TSpeechTextSink FFormer;
};

} // namespace brevanto
