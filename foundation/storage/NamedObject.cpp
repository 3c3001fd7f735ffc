/*
 * Copies, loads and stores a named object's one name, filed as a short string.
 */
#include "foundation/storage/NamedObject.h"

#include "foundation/storage/Storage.h"

DEFINE_STORED_CLASS(TNamedObject, TStored)

void TNamedObject::AssignTo(TStored& dest) const {
    // A target that is not a TNamedObject is left unchanged.
    if (auto* target = dynamic_cast<TNamedObject*>(&dest))
        target->SetName(GetName());
}

void TNamedObject::Load(TStorage& storage) {
    FName = storage.ReadShortString();
}

void TNamedObject::Store(TStorage& storage) const {
    storage.WriteShortString(FName);
}
