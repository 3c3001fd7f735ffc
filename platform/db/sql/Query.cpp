/*
 * Runs a query in four steps: parse the statement, read the whole named table into memory,
 * translate the statement against the table's fields and parameters into a plan, then copy the
 * chosen columns of the rows the plan returns. Params re-reads parameter names only when the
 * joined SQL text changes. Statement parses exactly that stored text, so the parser and the
 * parameter list see the same statement. Field definitions alone are found without opening the
 * table.
 */
#include "platform/db/sql/Query.h"

#include "platform/db/Table.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/sql/SqlLexer.h"
#include "platform/db/sql/SqlParser.h"
#include "platform/db/sql/SqlRunner.h"
#include "platform/db/sql/SqlTranslator.h"

namespace {

// The table a statement reads: its fields and records.
void ReadTable(const TSqlSelect& select, const QString& databaseName, std::vector<TFieldDefData>& fields,
               std::vector<TRecord>* records) {
    TTable table;
    // An alias taken from ":alias:name" in the statement replaces the query's DatabaseName.
    table.SetDatabaseName(select.TableAlias.isEmpty() ? databaseName : select.TableAlias);
    table.SetTableName(select.TableName);
    table.SetReadOnly(true);
    // Without a record list only the field definitions are updated, and the table is never opened.
    if (!records) {
        table.FieldDefs().Update();
        fields = table.FieldDefs().Data();
        return;
    }
    table.Open();
    fields = table.FieldDefs().Data();
    // Only visible records are copied, in visible order. Each record's index here is the row
    // number the plan returns.
    const int count = table.VisibleCount();
    records->reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        records->push_back(table.VisibleRecord(i));
    table.Close();
}

std::vector<TFieldDefData> Selected(const std::vector<TFieldDefData>& fields,
                                    const std::vector<int>& indexes) {
    std::vector<TFieldDefData> selected;
    for (int index : indexes) {
        TFieldDefData definition = fields[std::size_t(index)];
        // The result's copies drop Required, while the table's own definitions stay untouched.
        definition.Required = false;
        selected.push_back(definition);
    }
    return selected;
}

} // namespace

TQuery::TQuery(QObject* parent) : TDataSet(parent) {}

TQuery::~TQuery() {
    Close();
}

void TQuery::SetDatabaseName(const QString& databaseName) {
    CheckInactive();
    FDatabaseName = databaseName;
}

TParams& TQuery::Params() {
    // Lines are joined with "\n", so any edit, added line or removed line changes the compared
    // text.
    const QString text = FSQL.join(QLatin1Char('\n'));
    if (text != FParamsText) {
        FParams.Rebuild(SqlParameterNames(text));
        FParamsText = text;
    }
    return FParams;
}

TSqlSelect TQuery::Statement() {
    // Called first so that FParamsText holds the current SQL before it is parsed.
    Params();
    return ParseSql(FParamsText);
}

void TQuery::Run(std::vector<TFieldDefData>& definitions, std::vector<TRecord>& records) {
    const TSqlSelect select = Statement();
    std::vector<TFieldDefData> fields;
    std::vector<TRecord> tableRecords;
    ReadTable(select, FDatabaseName, fields, &tableRecords);
    // Translation takes the parameters as they stand, so their values must be set before Open or
    // Refresh.
    const TSqlPlan plan = TranslateSql(select, fields, FParams);
    definitions = Selected(fields, plan.SelectedFields);
    records.clear();
    for (int row : RunSqlPlan(plan, fields, tableRecords)) {
        const TRecord& source = tableRecords[std::size_t(row)];
        TRecord record;
        // Place is the source row counted from 1: table row 0 gets Place 1.
        record.Place = uint64_t(row) + 1;
        for (int field : plan.SelectedFields)
            record.Values.push_back(source.Values[std::size_t(field)]);
        records.push_back(std::move(record));
    }
}

void TQuery::InternalOpen() {
    std::vector<TFieldDefData> definitions;
    std::vector<TRecord> records;
    Run(definitions, records);
    FieldDefs().Assign(definitions);
    SetRecords(std::move(records));
}

// Nothing to release, since ReadTable has already closed the table.
void TQuery::InternalClose() {}

void TQuery::InternalInitFieldDefs() {
    const TSqlSelect select = Statement();
    std::vector<TFieldDefData> fields;
    ReadTable(select, FDatabaseName, fields, nullptr);
    // Translation runs here too, to learn which columns are selected.
    FieldDefs().Assign(Selected(fields, TranslateSql(select, fields, FParams).SelectedFields));
}

void TQuery::InternalRefresh() {
    std::vector<TFieldDefData> definitions;
    std::vector<TRecord> records;
    // Unlike InternalOpen, this leaves the field definitions as they are and replaces only the
    // records.
    Run(definitions, records);
    SetRecords(std::move(records));
}
