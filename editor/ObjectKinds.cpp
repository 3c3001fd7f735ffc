#include "editor/ObjectKinds.h"

#include "carddoc/CardClasses.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/dialogs/PropertyHeadline.h"
#include "carddoc/objects/Headline.h"
#include "editor/EditorSettings.h"
#include "editor/ObjectClasses.h"
#include "editor/ToolMode.h"

namespace brevanto {

namespace {

void RegisterAddTools() {
    // Each kind adds its tool here: RegisterObjectClass(tmXxx, {caption, make}).
    RegisterObjectClass(
        tmHeadline, {QStringLiteral("Add &Headlines"), [] { return THeadlineObject::CreateFromDefaults(); }});
}

} // namespace

void RegisterObjectKinds() {
    RegisterCardClasses();
    RegisterPropertiesDialogs();
    SetHeadlinePresetsFile(EditorIniFileName);
    RegisterAddTools();
}

} // namespace brevanto
