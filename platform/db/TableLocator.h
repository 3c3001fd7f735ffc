#pragma once

#include "platform/db/core/TableStructure.h"

#include <QString>

// Where a table's files are and which format they have, from the table's
// DatabaseName, TableName and TableType:
// - the folder is the session's for DatabaseName (an alias or a folder); a
//   TableName with a folder of its own overrides it ("\" is read as "/");
// - the type is TableType unless ttDefault, else by the upper-cased extension:
//   ".DB" Paradox, ".DBF" dBASE (which also reads FoxPro), ".TXT" and ".CSV"
//   ASCII, ".MDB" refused, no extension the alias's default driver or Paradox,
//   any other Paradox (the engine's default driver);
// - a name without an extension gets the type's; an existing file is found
//   case-blind (the exact spelling first, else the first in byte order), a new
//   one keeps the name as given.
struct TTableLocation {
    QString Folder;
    QString DataFile;
    // Never ttDefault.
    TTableType Type = TTableType::ttParadox;
    bool Exists = false;
};

// Raises EDBEngineError: NoSuchTable with "Missing TableName property" for an
// empty name, UnknownTableType for Access tables, UnknownDatabase for an unknown
// alias.
TTableLocation LocateTable(const QString& databaseName, const QString& tableName, TTableType tableType);
