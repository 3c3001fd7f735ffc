#include "carddoc/dialogs/PropertiesDialogs.h"

#include "carddoc/PropertiesEditors.h"

void RegisterPropertiesDialogs() {
    // Each kind's dialog adds its line here.
}
