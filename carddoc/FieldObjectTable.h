#pragma once

#include "foundation/storage/ObjectTable.h"

class TCardObject;

// The form fields of one page in fill-in order. The fields live on the page's
// panels; this table does not own them.
class TFieldObjectTable : public TObjectTable {
    STORED_CLASS(TFieldObjectTable)
public:
    TFieldObjectTable();

    TCardObject* GetItem(int32_t index) const;
};
