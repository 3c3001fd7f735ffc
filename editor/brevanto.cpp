// The card editor brevanto.
#include "editor/EditorEntry.h"
#include "editor/EditorStartObserver.h"

int main(int argc, char* argv[]) {
    TEditorStartObserver none;
    return RunEditor(argc, argv, none);
}
