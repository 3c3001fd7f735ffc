#include "carddoc/dialogs/PropertiesDialogs.h"

#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/TextForm.h"
#include "carddoc/objects/RichTextObject.h"

void RegisterPropertiesDialogs() {
    // Each kind's dialog adds its line here.
    SetPropertiesEditorOf<TRichTextObject>(&TTextForm::EditFrame);
}
