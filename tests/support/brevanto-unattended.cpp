// The card editor run unattended, for the editor's program tests and its start-up
// benchmark: the same start as brevanto (RunEditor), with the start-up report
// (tests/support/StartupReport.h), which answers the message boxes, reports the
// start-up once the program is idle and then closes the main window. Run as a copy
// named brevanto in a program folder, as the program users run is.
#include "editor/app/EditorEntry.h"
#include "tests/support/StartupReport.h"

using namespace brevanto;

int main(int argc, char* argv[]) {
    TStartupReport report;
    return RunEditor(argc, argv, report);
}
