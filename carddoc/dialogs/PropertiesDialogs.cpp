/*
 * Binds each kind of page object to the static function that runs its properties dialog, through
 * the SetPropertiesEditorOf registry keyed on the template's object type. Headlines go through the
 * free function EditHeadlineProperties, and every other kind through a form's static member.
 */
#include "carddoc/dialogs/PropertiesDialogs.h"

#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/CombForm.h"
#include "carddoc/dialogs/FieldForm.h"
#include "carddoc/dialogs/GridForm.h"
#include "carddoc/dialogs/PictureForm.h"
#include "carddoc/dialogs/PropertyBarCode.h"
#include "carddoc/dialogs/PropertyHeadline.h"
#include "carddoc/dialogs/PropertyLine.h"
#include "carddoc/dialogs/ShapeForm.h"
#include "carddoc/dialogs/TextForm.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/Ellipse.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RichTextObject.h"
#include "carddoc/objects/RoundedRectangle.h"

void RegisterPropertiesDialogs() {
    SetPropertiesEditorOf<THeadlineObject>(EditHeadlineProperties);
    SetPropertiesEditorOf<TLineObject>(&TLineForm::Execute);
    // Rectangles, rounded rectangles and ellipses all open TShapeForm::Execute, so a change to
    // that form reaches all three kinds.
    SetPropertiesEditorOf<TRectangleObject>(&TShapeForm::Execute);
    SetPropertiesEditorOf<TRRectangleObject>(&TShapeForm::Execute);
    SetPropertiesEditorOf<TEllipseObject>(&TShapeForm::Execute);
    SetPropertiesEditorOf<TCombObject>(&TCombForm::Execute);
    SetPropertiesEditorOf<TBarCodeObject>(&TBarCodeForm::Execute);
    SetPropertiesEditorOf<TFieldObject>(&TFieldForm::Execute);
    SetPropertiesEditorOf<TPictureObject>(&TPictureForm::Edit);
    SetPropertiesEditorOf<TGridObject>(&TGridForm::Edit);
    SetPropertiesEditorOf<TRichTextObject>(&TTextForm::EditFrame);
}
