/*
 * Registers the card object kinds, then their properties dialogs, then the editor's add tools. The
 * one add tool is Text, which makes a default rich text object under the caption "Add &Text
 * Frames".
 */
#include "editor/ObjectKinds.h"

#include "carddoc/CardClasses.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/ObjectClasses.h"
#include "editor/ToolMode.h"

namespace brevanto {

namespace {

void RegisterAddTools() {
    // Each kind adds its tool here: RegisterObjectClass(tmXxx, {caption, make}).
    RegisterObjectClass(tmText, {QStringLiteral("Add &Text Frames"),
                                 [] { return TRichTextObject(false, false, false).CreateDefault(); }});
}

} // namespace

void RegisterObjectKinds() {
    RegisterCardClasses();
    RegisterPropertiesDialogs();
    RegisterAddTools();
}

} // namespace brevanto
