#pragma once

#include "editor/tools/ToolLibraries.h"

// Every plug-in library hands the exceptions its event handlers catch to the
// program's handler, which the program gives it when it loads the library.
extern "C" Q_DECL_EXPORT void BrevantoToolPluginInit(const TEventExceptionHandler* handler) {
    SetEventExceptionHandler(*handler);
}
