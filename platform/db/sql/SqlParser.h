#pragma once

#include "platform/db/sql/SqlStatement.h"

// Reads a statement of the engine's local SQL:
//
//   SELECT [DISTINCT] * | column {, column} FROM table [name]
//     [WHERE condition] [ORDER BY column [ASC | DESC] {, ...}]
//
//   table      "file" | 'file' (":alias:file" inside the quotes) | name[.ext]
//   condition  OR of ANDs of [NOT] (condition) | value op value
//              | value [NOT] LIKE value | value IS [NOT] NULL
//   value      column | 'string' | "string" | number | :parameter
//   column     name | table.name | table."name"
//
// Keywords in any case. A double-quoted text is a string where a value stands,
// as the engine read "Avery 5160", and a name after "table.". Joins, sub-queries,
// functions, grouping and every statement other than SELECT raise EDBEngineError
// "Capability not supported."; anything else malformed raises SqlError "Invalid
// SQL statement: ...".
TSqlSelect ParseSql(const QString& statement);
