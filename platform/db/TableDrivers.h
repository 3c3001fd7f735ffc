#pragma once

#include "platform/db/core/TableDriver.h"

// The driver of a table format: ttParadox, ttDBase, ttFoxPro or ttASCII
// (ttDefault: Paradox, the engine's default).
const TTableDriver& TableDriver(TTableType type);

// For tests: while it lives, TableDriver(type) answers the given driver (for
// ttDefault and ttParadox alike when type is either). Overrides nest; each
// restores what was before it.
class TTableDriverOverride {
public:
    TTableDriverOverride(TTableType type, const TTableDriver& driver);
    ~TTableDriverOverride();
    TTableDriverOverride(const TTableDriverOverride&) = delete;
    TTableDriverOverride& operator=(const TTableDriverOverride&) = delete;

private:
    TTableType FType;
    const TTableDriver* FFormer;
};
