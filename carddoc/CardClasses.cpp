#include "carddoc/CardClasses.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/FieldObjectTable.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Picture.h"
#include "foundation/storage/StorageClasses.h"

void RegisterCardClasses() {
    RegisterStorageClasses();
    for (const TStoredClass* info : {
             &TCard::Class(),
             &TCardPage::Class(),
             &TCardPanel::Class(),
             &TFieldObjectTable::Class(),
             &TPictureObject::Class(),
             &TGridObject::Class(),
         })
        RegisterClass(*info);
}
