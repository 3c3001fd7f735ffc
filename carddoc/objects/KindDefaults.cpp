/*
 * Gives the main window's object defaults, or a static built-in set without one.
 */
#include "carddoc/objects/KindDefaults.h"

#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"

TObjectDefaults& KindDefaults() {
    if (MainForm)
        return MainForm->Defaults();
    static TObjectDefaults builtIn;
    return builtIn;
}
