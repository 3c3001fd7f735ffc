#pragma once

#include "platform/db/core/TableStructure.h"
#include "platform/db/paradox/ParadoxHeader.h"

// Choices for a new table the structure does not make.
struct TParadoxCreateOptions {
    // The data block size in kilobytes: 1, 2, 3 or 4 (levels 4 and 5), 1, 2, 4, 8,
    // 16 or 32 (level 7); 0 = the driver's choice (2, or more when a record or
    // the primary index needs it).
    int BlockSizeKB = 0;
};

// The header of a new, empty table of structure: its fields, primary key,
// level, block size and password key (HeaderSize and Bytes are not built yet).
// Raises EDBEngineError when a Paradox table cannot hold the structure: the
// type-not-storable message for types the format (or the forced level) lacks,
// InvalidFieldType for sizes out of range, InvalidFieldName and NameNotUnique
// for names, NotSupported for indexes other than a primary key on the first
// fields and for records too large for any block.
TParadoxHeader ParadoxHeaderFor(const TTableStructure& structure, const TParadoxCreateOptions& options = {});

// The structure a table's header describes (the read-only reason left empty).
TTableStructure ParadoxStructureOf(const TParadoxHeader& header);
