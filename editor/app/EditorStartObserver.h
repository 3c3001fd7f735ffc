#pragma once

namespace brevanto {

class TMainForm;

// Follows the stages of a start of the card editor (RunEditor, editor/app/EditorEntry.h).
// The program users run passes this one, which does nothing; the unattended start
// of the program tests and the start-up benchmark passes its report.
class TEditorStartObserver {
public:
    virtual ~TEditorStartObserver() = default;

    // The application object is made.
    virtual void ApplicationMade() {}
    // The application's exception handler and message hooks are set; an observer
    // may set hooks of its own in their place.
    virtual void HooksSet() {}
    // The main window is made (its start-up has run) and is about to be shown.
    virtual void MainFormMade(TMainForm& form) { (void)form; }
    // The main window's show() has returned; the event loop comes next.
    virtual void MainFormShown() {}
};

} // namespace brevanto
