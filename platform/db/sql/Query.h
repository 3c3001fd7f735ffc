#pragma once

#include "platform/db/core/DataSet.h"
#include "platform/db/sql/Params.h"

#include <QStringList>

struct TSqlSelect;

// A query in the engine's local SQL (SqlParser.h): a SELECT over one table,
// found by DatabaseName (an alias or a folder; empty, the current folder) or by
// ":alias:name" in the statement. Open reads the table (read-only, sharing it
// with other readers), lets SQLite pick and order its records in memory and
// holds the answer as a read-only data set whose fields are the selected
// columns with their table types.
//
// Values that come from users belong in parameters (":name" in the statement,
// set through Params): they are bound as data and never become part of any SQL
// text, so no quote or keyword in them can change the statement.
class TQuery : public TDataSet {
public:
    explicit TQuery(QObject* parent = nullptr);
    ~TQuery() override;

    // Only while the query is closed.
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& databaseName);
    // The statement, line by line (Clear, Add, then Open).
    QStringList& SQL() { return FSQL; }
    const QStringList& SQL() const { return FSQL; }
    // The statement's parameters, read from SQL whenever it changed; values set
    // before stay with their names.
    TParams& Params();
    // Raises EDatabaseError "Parameter '%s' not found".
    TParam* ParamByName(const QString& name) { return &Params().ParamByName(name); }

    bool CanModify() const override { return false; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFieldDefs() override;
    void InternalRefresh() override;

private:
    TSqlSelect Statement();
    // Runs the statement: the result's field definitions and records.
    void Run(std::vector<TFieldDefData>& definitions, std::vector<TRecord>& records);

    QString FDatabaseName;
    QStringList FSQL;
    TParams FParams;
    // The statement the parameters were read from.
    QString FParamsText;
};
