/*
 * Registers the editor's kinds of page object in a fixed order: the stored card classes, the
 * properties dialogs, the headline presets file, the personalize form and, last, one add tool per
 * kind. Each add tool is keyed by its tool mode and pairs a menu caption with a factory that makes
 * a new default object of that kind.
 */
#include "editor/app/ObjectKinds.h"

#include "carddoc/CardClasses.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/dialogs/PropertyHeadline.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/Ellipse.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RichTextObject.h"
#include "carddoc/objects/RoundedRectangle.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "editor/forms/PersonalizeForm.h"
#include "editor/settings/EditorSettings.h"

namespace brevanto {

namespace {

// Each factory is called anew for every object the tool adds, so each call yields a fresh default
// object; the ampersand in a caption marks its menu accelerator.
void RegisterAddTools() {
    // Each kind adds its tool here: RegisterObjectClass(tmXxx, {caption, make}).
    RegisterObjectClass(
        tmHeadline, {QStringLiteral("Add &Headlines"), [] { return THeadlineObject::CreateFromDefaults(); }});
    RegisterObjectClass(tmLine, {QStringLiteral("Add &Lines"), [] { return TLineObject::MakeDefault(); }});
    RegisterObjectClass(tmRectangle,
                        {QStringLiteral("Add &Rectangles"), [] { return TRectangleObject::MakeDefault(); }});
    RegisterObjectClass(tmRRectangle, {QStringLiteral("Add R&ounded Rectangles"),
                                       [] { return TRRectangleObject::MakeDefault(); }});
    RegisterObjectClass(tmEllipse,
                        {QStringLiteral("Add &Ellipses"), [] { return TEllipseObject::MakeDefault(); }});
    RegisterObjectClass(tmBarCode,
                        {QStringLiteral("Add &Bar Codes"), [] { return TBarCodeObject::MakeDefault(); }});
    RegisterObjectClass(tmComb, {QStringLiteral("Add Co&mbs"), [] { return TCombObject::MakeDefault(); }});
    RegisterObjectClass(tmField, {QStringLiteral("Add &Fields"), [] { return TFieldObject::MakeDefault(); }});
    // Pictures and grids pass a static function as their factory instead of a lambda, as long as
    // it has the same shape.
    RegisterObjectClass(tmPicture, {QStringLiteral("Add &Pictures"), &TPictureObject::NewDefault});
    RegisterObjectClass(tmGrid, {QStringLiteral("Add &Grids"), &TGridObject::NewDefault});
    // A temporary text frame is built with its three flags off only to ask it for a default; the
    // temporary is dropped once the call returns.
    RegisterObjectClass(tmText, {QStringLiteral("Add &Text Frames"),
                                 [] { return TRichTextObject(false, false, false).CreateDefault(); }});
}

} // namespace

void RegisterObjectKinds() {
    RegisterCardClasses();
    RegisterPropertiesDialogs();
    // Headline presets are read from the editor's settings file, the same file that
    // EditorIniFileName names.
    SetHeadlinePresetsFile(EditorIniFileName);
    InstallPersonalizeForm();
    // Add tools are registered last, after classes, dialogs, presets and the personalize form.
    RegisterAddTools();
}

} // namespace brevanto
