#pragma once

#include "platform/db/core/TableStructure.h"
#include "platform/db/sql/Params.h"
#include "platform/db/sql/SqlStatement.h"
#include "platform/db/sql/SqliteValue.h"

#include <vector>

// What SQLite runs for a statement over a table held in memory as
//
//   t (rid INTEGER PRIMARY KEY, c0, c1, ...)
//
// rid being a record's index in the table and cK the K-th field in
// StoredFields: only the fields the statement compares or orders by. The texts
// hold only these generated names, keywords and "?": every constant and
// parameter of the statement is one of Bindings, so no value can change what
// runs. SelectText answers the rid of each record of the result, in order.
struct TSqlPlan {
    // Indexes of the table's fields the result has, in its order.
    std::vector<int> SelectedFields;
    // Indexes of the table's fields copied into SQLite (cK is StoredFields[K]).
    std::vector<int> StoredFields;
    QString CreateText;
    QString InsertText;
    QString SelectText;
    // The values of SelectText's "?", in order.
    std::vector<TSqliteValue> Bindings;
};

// Resolves the statement's columns against the table's fields (case-blind; a
// qualifier must be the statement's name for the table or the table's own
// name) and makes the plan. An unknown column or qualifier, a LIKE on a column
// that holds no text, a constant that cannot be a value of the column it is
// compared with, or a DISTINCT ordered by a column it does not select raises
// EDBEngineError SqlError "Invalid SQL statement: ...".
TSqlPlan TranslateSql(const TSqlSelect& select, const std::vector<TFieldDefData>& fields,
                      const TParams& params);
