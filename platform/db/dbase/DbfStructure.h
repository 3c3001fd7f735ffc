#pragma once

#include "platform/db/core/TableStructure.h"
#include "platform/db/dbase/DbfHeader.h"

// What a dBASE or FoxPro table can hold, and the translation between a table
// structure and a .DBF header:
//
//   String 1..254    C n          Memo      M
//   Smallint         N(6,0)       Blob      B (dBASE 5, .DBT), G (FoxPro, .FPT)
//   Integer          N(11,0)      Graphic   G (dBASE 5, .DBT), P (FoxPro, .FPT)
//   Boolean          L            Float     F(20,8)
//   Date             D
//
// ttFoxPro makes a FoxPro 2.x table, any other type a dBASE IV/5 table.

// Raises EDBEngineError when the format cannot hold the structure: a type it
// has no field for, a size out of range, a name dBASE refuses (1..10 letters,
// digits and underscores, starting with a letter; unique in any case), no fields
// or more than 255, indexes or a password.
void CheckDbfStructure(const TTableStructure& structure);

// The header of a new, empty table of the structure (which CheckDbfStructure
// accepted).
TDbfHeader DbfHeaderOf(const TTableStructure& structure);

// The structure a header describes.
TTableStructure DbfStructureOf(const TDbfHeader& header);
