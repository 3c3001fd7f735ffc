#include "carddoc/dialogs/PropertiesDialogs.h"

#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/PropertyHeadline.h"
#include "carddoc/objects/Headline.h"

void RegisterPropertiesDialogs() {
    // Each kind's dialog adds its line here.
    SetPropertiesEditorOf<THeadlineObject>(EditHeadlineProperties);
}
