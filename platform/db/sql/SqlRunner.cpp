/*
 * Copies a table's records into a fresh SQLite database in memory along a translated plan and runs
 * the plan's select there. RunSqlPlan creates and fills the table first, then binds the select's
 * values in order and collects the record indexes SQLite answers.
 */
#include "platform/db/sql/SqlRunner.h"

#include "platform/db/sql/SqlValues.h"
#include "platform/db/sql/SqliteDatabase.h"

namespace {

void Load(TSqliteDatabase& database, const TSqlPlan& plan, const std::vector<TFieldDefData>& fields,
          const std::vector<TRecord>& records) {
    database.Execute(plan.CreateText);
    database.Execute(QStringLiteral("BEGIN"));
    const std::unique_ptr<TSqliteStatement> insert = database.Prepare(plan.InsertText);
    for (std::size_t row = 0; row < records.size(); ++row) {
        // Parameter 1 is rid, so the record's index in records comes back through the select
        // unchanged; stored field K goes to parameter K + 2, matching column cK of CreateText.
        insert->Bind(1, TSqliteValue::OfInteger(int64_t(row)));
        for (std::size_t k = 0; k < plan.StoredFields.size(); ++k) {
            const auto field = std::size_t(plan.StoredFields[k]);
            insert->Bind(int(k) + 2, SqliteValueOf(fields[field].DataType, records[row].Values[field]));
        }
        insert->Step();
        // Reset also clears the bindings, so every record binds each parameter afresh.
        insert->Reset();
    }
    database.Execute(QStringLiteral("COMMIT"));
}

} // namespace

std::vector<int> RunSqlPlan(const TSqlPlan& plan, const std::vector<TFieldDefData>& fields,
                            const std::vector<TRecord>& records) {
    TSqliteDatabase database;
    Load(database, plan, fields, records);
    const std::unique_ptr<TSqliteStatement> select = database.Prepare(plan.SelectText);
    for (std::size_t i = 0; i < plan.Bindings.size(); ++i)
        select->Bind(int(i) + 1, plan.Bindings[i]);
    std::vector<int> rows;
    // Column 0 is rid, or MIN(rid) for DISTINCT, and either is an index into records.
    while (select->Step())
        rows.push_back(int(select->ColumnInteger(0)));
    return rows;
}
