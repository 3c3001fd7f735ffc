/*
 * Registers the foundation's storable classes, then every class a card document can hold, so that
 * files naming them can be read. The headline class is also registered under TTextObject's class
 * name, so a record that names that class is read as a headline.
 */
#include "carddoc/CardClasses.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/FieldObjectTable.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/Ellipse.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RoundedRectangle.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/RichTextObject.h"
#include "foundation/storage/StorageClasses.h"

// Calling this alone is enough before reading a card, because the foundation's classes are
// registered here too.
void RegisterCardClasses() {
    RegisterStorageClasses();
    for (const TStoredClass* info : {
             &TCard::Class(),
             &TCardPage::Class(),
             &TCardPanel::Class(),
             &TFieldObjectTable::Class(),
             &TLineObject::Class(),
             &TRectangleObject::Class(),
             &TRRectangleObject::Class(),
             &TEllipseObject::Class(),
             &TBarCodeObject::Class(),
             &TCombObject::Class(),
             &TFieldObject::Class(),
             &TPictureObject::Class(),
             &TGridObject::Class(),
             &TRichTextObject::Class(),
         })
        RegisterClass(*info);
    RegisterClass(THeadlineObject::Class());
    RegisterClassAlias(THeadlineObject::Class(), QString::fromLatin1(TTextObject::ClassName));
    RegisterClass(TPersonalizedText::Class());
    RegisterClass(TDatabaseText::Class());
}
