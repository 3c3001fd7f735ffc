#pragma once

#include "platform/db/core/TableStructure.h"

#include <QString>

// The kind of merge table a file name names, by its whole extension in any
// letter case: ".DB" Paradox, ".DBF" dBASE, ".TXT" and ".CSV" text tables (a
// file with no schema beside it read as CSV); ttDefault for any other name (a
// longer extension that begins alike, ".TXTX" or ".DBF2", names another kind of
// file).
TTableType MergeTableType(const QString& fileName);

// Whether the name is a CSV file's (".CSV"): a table that is read and written,
// but made by a spreadsheet, not created here.
bool IsCsvTableName(const QString& fileName);
