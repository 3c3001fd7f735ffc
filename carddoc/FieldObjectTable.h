#pragma once

#include "carddoc/CardObject.h"
#include "foundation/storage/ObjectTable.h"

// The form fields of one page in fill-in order. The fields live on the page's
// panels; this table does not own them.
class TFieldObjectTable : public TObjectTableOf<TCardObject> {
    STORED_CLASS(TFieldObjectTable)
public:
    TFieldObjectTable();

protected:
    // Only form fields stand in the fill-in order.
    bool IsItemAcceptable(const TStored& obj) const override;
};
