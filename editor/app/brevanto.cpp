// The card editor brevanto.
#include "editor/app/EditorEntry.h"
#include "editor/app/EditorStartObserver.h"

int main(int argc, char* argv[]) {
    // A default-constructed start observer is passed; RunEditor's result becomes the process exit
    // code.
    brevanto::TEditorStartObserver none;
    return brevanto::RunEditor(argc, argv, none);
}
