/*
 * A non-owning table of a page's form fields. It accepts only card objects whose IsFieldObject
 * holds and that the base table also accepts.
 */
#include "carddoc/FieldObjectTable.h"

DEFINE_STORED_CLASS(TFieldObjectTable, TObjectTableOf<TCardObject>)

TFieldObjectTable::TFieldObjectTable() : TObjectTableOf<TCardObject>(nullptr) {
    SetOwnsObjects(false);
}

bool TFieldObjectTable::IsItemAcceptable(const TStored& obj) const {
    const auto* item = dynamic_cast<const TCardObject*>(&obj);
    return item && item->IsFieldObject() && TObjectTableOf<TCardObject>::IsItemAcceptable(obj);
}
