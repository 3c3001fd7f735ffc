#pragma once

#include "platform/db/core/TableStructure.h"

#include <QString>

// A name for a new table in folder: prefix and four digits (from a random start)
// with the extension of the type's driver, such that no file in the folder has
// that base name with any extension (compared case-blind). The name is taken
// at once by creating its data file empty and exclusively, so that two programs
// never get the same name; the caller's CreateTable replaces that file, and
// DeleteTable removes it. Raises EDBEngineError OSError when the folder has no
// name left or cannot be written.
QString UniqueTableName(const QString& folder, const QString& prefix, TTableType type);
