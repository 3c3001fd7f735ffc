#pragma once

namespace brevanto {

class TEditorStartObserver;

// The card editor's start, its event loop and its end: the whole of main. The
// program users run (brevanto.cpp) and the unattended start of the program tests
// both run it, so that they start alike. observer follows the stages of the start.
// Returns the program's exit code.
int RunEditor(int argc, char* argv[], TEditorStartObserver& observer);

// Names the application "Brevanto", the name its boxes and windows show, and
// gives its windows the program's icon. No display name is set apart from the
// name: the platform would add one to every window title, and the main window's
// title already names the program ("Brevanto - [a]" with a maximized document
// window).
void IdentifyEditorApplication();

} // namespace brevanto
