#include "editor/ObjectKinds.h"

#include "carddoc/CardClasses.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Picture.h"
#include "editor/ObjectClasses.h"
#include "editor/ToolMode.h"

namespace brevanto {

namespace {

void RegisterAddTools() {
    // Each kind adds its tool here: RegisterObjectClass(tmXxx, {caption, make}).
    RegisterObjectClass(tmPicture, {QStringLiteral("Picture"), &TPictureObject::NewDefault});
    RegisterObjectClass(tmGrid, {QStringLiteral("Grid"), &TGridObject::NewDefault});
}

} // namespace

void RegisterObjectKinds() {
    RegisterCardClasses();
    RegisterPropertiesDialogs();
    RegisterAddTools();
}

} // namespace brevanto
