#pragma once

#include "editor/app/EditorStartObserver.h"

#include <chrono>
#include <memory>
#include <vector>

#include <QString>

namespace brevanto {

// The report of the unattended card editor `brevanto-unattended`
// (tests/support/brevanto-unattended.cpp), which the editor's program tests and its
// start-up benchmark run; the program users run has none. While it lives:
// - message boxes do not show: each is written to the error output as a line
//   "message: <text>" (line breaks of the text turned into spaces) and answered
//   with its default button: the focused one, else OK, else Yes, else the first;
// - once the main window is shown and painted, the work of its first activation
//   has run and the event queue has drained (the event loop is about to wait), the
//   standard output gets one line per document window in creation order,
//   "window: <window caption>\t<card file name>", then the line
//   "startup-ms: total=T main=M app=A mainform=F shown=S painted=P activated=C"
//   (the stages after "main" in the order they came); then the main window is
//   closed as a user closes it, so that the shut-down runs, and the event loop is
//   left with exit code 0 (2 when the window stayed open).
// The figures are milliseconds from the start of the process: its start time in
// /proc/self/stat is taken against the boot clock when main begins, and a steady
// clock taken then measures from there. That start time is kept in clock ticks
// (10 ms), so the figures read up to 10 ms high; without /proc the origin is the
// start of main. "main" is the start of main (the program and its libraries
// loaded), "app" the application object made, "mainform" the main window made (its
// start-up run), "shown" its show() returned, "painted" its first paint,
// "activated" the work of its first activation begun (the first event the window
// gets after that), "total" the report.
//
// Before the window is closed, the standard output gets a line "event: <text>" for
// each event of the calendar; with the variable BREVANTO_UNATTENDED_ADD_EVENT set,
// an event of its text a year ahead is then added, for the shut-down to keep.
//
// A modal dialog other than a message box that is open when the program is idle
// (a reminder shown on the first activation) is written to the error output as
// "dialog: <caption>" and rejected.
inline constexpr const char* AddEventVariable = "BREVANTO_UNATTENDED_ADD_EVENT";

class TStartupReport : public TEditorStartObserver {
public:
    // Made first thing in main: the clock starts here.
    TStartupReport();
    ~TStartupReport() override;

    // Notes the stage "app".
    void ApplicationMade() override;
    // Sets the message dialog hook that writes and answers the boxes.
    void HooksSet() override;
    // Notes the stage "mainform" and watches the main window until it is shown
    // and idle; then reports and closes it.
    void MainFormMade(TMainForm& form) override;
    // Notes the stage "shown".
    void MainFormShown() override;

private:
    class TWatcher;

    // Notes the time of a stage.
    void Mark(const char* stage);
    // Milliseconds from the origin to now.
    qint64 Elapsed() const;
    // "total=.. main=.." and the marked stages in the order marked.
    QString StagesText(qint64 total) const;

    std::chrono::steady_clock::time_point FMainEntered;
    // Milliseconds from the start of the process to FMainEntered.
    double FMainSinceStart = 0;
    struct TStage {
        const char* Name;
        qint64 Ms;
    };
    std::vector<TStage> FStages;
    std::unique_ptr<TWatcher> FWatcher;
};

} // namespace brevanto
