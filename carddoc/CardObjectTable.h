#pragma once

#include "carddoc/CardObject.h"
#include "foundation/storage/ObjectTable.h"

// A table of page objects of any kind, each stored with its class name. Owning
// unless its owner switches that off (a document window's selection does).
class TCardObjectTable : public TObjectTableOf<TCardObject> {
    STORED_CLASS(TCardObjectTable)
public:
    TCardObjectTable();
};
