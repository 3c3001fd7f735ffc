#pragma once

#include "platform/db/core/FieldValue.h"
#include "platform/db/sql/Param.h"
#include "platform/db/sql/SqlStatement.h"
#include "platform/db/sql/SqliteValue.h"

// How a query holds a table's values in SQLite so that SQLite compares and
// orders them as the engine did: numbers, Booleans (0, 1), dates (day counts),
// times (milliseconds) and date-times (milliseconds) as numbers, text as UTF-8,
// bytes and blobs as blobs.

// The declared type of a column holding the field type: INTEGER, REAL, TEXT or BLOB.
QString SqliteColumnType(TFieldType type);
// A field's value as its column holds it.
TSqliteValue SqliteValueOf(TFieldType type, const TFieldValue& value);
// A string or number of the statement as a value of a column of columnType, to
// be compared with it; ftUnknown: as the constant itself. A constant that is no
// value of the column's type ("abc" for a date) raises EDBEngineError SqlError
// naming the column.
TSqliteValue SqliteConstant(const TSqlValue& constant, TFieldType columnType, const QString& columnName);
// A parameter's value as SqliteConstant does for a constant; NULL without a value.
TSqliteValue SqliteParameter(const TParam& param, TFieldType columnType, const QString& columnName);
// A LIKE pattern ("%" any text, "_" one character) as the GLOB pattern that
// matches the same texts, letter case counting.
QByteArray LikeToGlob(const QString& pattern);
// Text fields: String, Memo, formatted memo.
bool IsTextType(TFieldType type);
