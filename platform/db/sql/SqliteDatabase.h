#pragma once

#include "platform/db/sql/SqliteValue.h"

#include <memory>

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class TSqliteDatabase;

// A prepared statement of a TSqliteDatabase. Values reach it only through Bind.
class TSqliteStatement {
public:
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    // Binds the value to the statement's index-th "?", from 1.
    void Bind(int index, const TSqliteValue& value);
    // Runs the statement to its next row: true while there is one.
    bool Step();
    // The current row's column, from 0, as an integer.
    int64_t ColumnInteger(int column) const;
    // Makes the statement ready to run again with new values.
    void Reset();

private:
    friend class TSqliteDatabase;
    TSqliteStatement(sqlite3* database, sqlite3_stmt* statement)
        : FDatabase(database), FStatement(statement) {}

    sqlite3* FDatabase;
    sqlite3_stmt* FStatement;
};

// An SQLite database in memory, private to this object. Double-quoted strings
// are refused in its statements (they would be read as names or strings at
// SQLite's discretion). Every failure raises EDBEngineError SqlError with
// SQLite's message.
class TSqliteDatabase {
public:
    TSqliteDatabase();
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    // Runs statements that take no values.
    void Execute(const QString& sql);
    std::unique_ptr<TSqliteStatement> Prepare(const QString& sql);

    // Raises the database's last error.
    [[noreturn]] static void RaiseError(sqlite3* database);

private:
    sqlite3* FDatabase = nullptr;
};
