#pragma once

#include "platform/db/core/DBExceptions.h"

class TDatabaseFieldTable;
class TTable;

// The restructure could not put the former table back: its records are kept in
// the temporary copy the message names.
BREVANTO_EXCEPTION(ERestoreError, EDatabaseError);

// Message of ERestoreError, followed by a line break and the first error's text.
inline constexpr const char* SRestoreFailed =
    "The table could not be restored. Its former records are kept in %s.";
// Prefix of the temporary copy's name.
inline constexpr const char* RestructureCopyPrefix = "RST";

// Gives the closed table the fields of the list, in list order (indexes are
// dropped), showing the busy cursor meanwhile.
//
// Creating: CreateTable, which leaves an existing table as it was when it fails.
// Restructuring: the records are first copied into a Paradox table named anew in
// the table's folder (a name no table there has, so that no table of the user's
// is touched), the table is created anew, and the records are appended back
// through the fields' mappings (fields added in this run get none). When that
// fails, the former table (fields, indexes and records) is made again from the
// copy and the error is raised again; when that fails as well, the copy is kept
// and ERestoreError names it. The copy is removed in every other case. A .DBF
// table of no stated type that is in FoxPro format is made in FoxPro format again.
void ApplyStructure(TTable& table, const TDatabaseFieldTable& fields, bool restructuring);
