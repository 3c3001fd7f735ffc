#pragma once

#include "platform/db/core/Record.h"
#include "platform/db/sql/SqlTranslator.h"

#include <vector>

// Runs a plan in a new SQLite database in memory over the records (each with a
// value per field of fields): copies the plan's stored fields of every record
// into it in one transaction with one prepared insert, then runs the plan's
// select with its bindings. Answers the indexes into records of the result, in
// order. SQLite's failures raise EDBEngineError SqlError.
std::vector<int> RunSqlPlan(const TSqlPlan& plan, const std::vector<TFieldDefData>& fields,
                            const std::vector<TRecord>& records);
