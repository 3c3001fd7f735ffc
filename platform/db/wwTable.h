#pragma once

#include "platform/db/Table.h"

// The table of the catalogs' data components: a TTable under the name they use.
class TwwTable : public TTable {
public:
    using TTable::TTable;
    ~TwwTable() override = default;
};
