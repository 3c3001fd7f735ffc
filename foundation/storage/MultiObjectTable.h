#pragma once

#include "foundation/storage/ObjectTable.h"

// An object table for items of mixed classes: each item is stored with its class.
class TMultiObjectTable : public TObjectTable {
    STORED_CLASS(TMultiObjectTable)
public:
    TMultiObjectTable() : TObjectTable(nullptr) {}
};
