#include "carddoc/dialogs/PropertiesDialogs.h"

#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/GridForm.h"
#include "carddoc/dialogs/PictureForm.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Picture.h"

void RegisterPropertiesDialogs() {
    // Each kind's dialog adds its line here.
    SetPropertiesEditorOf<TPictureObject>(&TPictureForm::Edit);
    SetPropertiesEditorOf<TGridObject>(&TGridForm::Edit);
}
