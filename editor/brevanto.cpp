// The card editor brevanto.
#include "editor/EditorEntry.h"
#include "editor/EditorStartObserver.h"

int main(int argc, char* argv[]) {
    // A default start observer; RunEditor's result becomes the exit code.
    brevanto::TEditorStartObserver none;
    return brevanto::RunEditor(argc, argv, none);
}
