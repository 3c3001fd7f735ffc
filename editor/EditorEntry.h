#pragma once

namespace brevanto {

class TEditorStartObserver;

// The card editor's start, its event loop and its end: the whole of main. The
// program users run (brevanto.cpp) and the unattended start of the program tests
// both run it, so that they start alike. observer follows the stages of the start.
// Returns the program's exit code.
int RunEditor(int argc, char* argv[], TEditorStartObserver& observer);

} // namespace brevanto
