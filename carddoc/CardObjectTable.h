#pragma once

#include "foundation/storage/ObjectTable.h"

class TCardObject;

// A table of page objects of any class, each stored with its class name. Owning
// unless its owner switches that off (a document window's selection does).
class TCardObjectTable : public TObjectTable {
    STORED_CLASS(TCardObjectTable)
public:
    TCardObjectTable();

    TCardObject* GetItem(int32_t index) const;
};
