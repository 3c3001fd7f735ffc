/*
 * FinishObjectEdit realigns the object before repainting, so the repaint covers its new area, then
 * marks its card modified.
 */
#include "carddoc/dialogs/ObjectEdit.h"

#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/MainFormServices.h"

void InvalidateObjectArea(TCardObject& obj) {
    if (TCardFormServices* form = obj.GetCardForm())
        form->InvalidateObject(&obj);
}

void FinishObjectEdit(TCardObject& obj) {
    obj.Realign();
    InvalidateObjectArea(obj);
    if (TCard* card = obj.GetCard())
        card->SetModified(true);
}
