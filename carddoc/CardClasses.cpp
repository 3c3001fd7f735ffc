#include "carddoc/CardClasses.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/FieldObjectTable.h"
#include "carddoc/objects/RichTextObject.h"
#include "foundation/storage/StorageClasses.h"

void RegisterCardClasses() {
    RegisterStorageClasses();
    for (const TStoredClass* info : {
             &TCard::Class(),
             &TCardPage::Class(),
             &TCardPanel::Class(),
             &TFieldObjectTable::Class(),
             &TRichTextObject::Class(),
         })
        RegisterClass(*info);
}
