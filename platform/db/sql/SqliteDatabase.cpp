/*
 * Wraps an in-memory SQLite database and its prepared statements over functions loaded from the
 * system's SQLite library when first needed. Every call goes through Sqlite(), and each failing
 * result code is turned by Check or RaiseError into an EDBEngineError SqlError carrying SQLite's
 * message. A statement keeps its database's handle for those messages, so it must be destroyed
 * before its database.
 */
#include "platform/db/sql/SqliteDatabase.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SystemLibrary.h"

#include <sqlite3.h>

namespace {

// The functions of SQLite the database uses, resolved when a query first needs
// one; named as in SQLite without its prefix.
struct TSqliteFunctions {
    decltype(&sqlite3_open_v2) open_v2 = nullptr;
    decltype(&sqlite3_close) close = nullptr;
    decltype(&sqlite3_errmsg) errmsg = nullptr;
    decltype(&sqlite3_db_config) db_config = nullptr;
    decltype(&sqlite3_exec) exec = nullptr;
    decltype(&sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;
    decltype(&sqlite3_bind_null) bind_null = nullptr;
    decltype(&sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&sqlite3_bind_double) bind_double = nullptr;
    decltype(&sqlite3_bind_text64) bind_text64 = nullptr;
    decltype(&sqlite3_bind_blob64) bind_blob64 = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_column_int64) column_int64 = nullptr;
    decltype(&sqlite3_reset) reset = nullptr;
    decltype(&sqlite3_clear_bindings) clear_bindings = nullptr;
};

template <typename TFunction>
void Resolve(TFunction& function, const char* symbol) {
    // A symbol that cannot be resolved raises from ResolveSystemFunction, which leaves the static
    // below uninitialised.
    ResolveSystemFunction(function, BREVANTO_SQLITE3_SONAME, symbol, QStringLiteral("SQL database library"));
}

const TSqliteFunctions& Sqlite() {
    // Resolved once; a library that could not be loaded is tried again next time.
    static const TSqliteFunctions functions = [] {
        TSqliteFunctions sqlite;
        Resolve(sqlite.open_v2, "sqlite3_open_v2");
        Resolve(sqlite.close, "sqlite3_close");
        Resolve(sqlite.errmsg, "sqlite3_errmsg");
        Resolve(sqlite.db_config, "sqlite3_db_config");
        Resolve(sqlite.exec, "sqlite3_exec");
        Resolve(sqlite.prepare_v2, "sqlite3_prepare_v2");
        Resolve(sqlite.finalize, "sqlite3_finalize");
        Resolve(sqlite.bind_null, "sqlite3_bind_null");
        Resolve(sqlite.bind_int64, "sqlite3_bind_int64");
        Resolve(sqlite.bind_double, "sqlite3_bind_double");
        Resolve(sqlite.bind_text64, "sqlite3_bind_text64");
        Resolve(sqlite.bind_blob64, "sqlite3_bind_blob64");
        Resolve(sqlite.step, "sqlite3_step");
        Resolve(sqlite.column_int64, "sqlite3_column_int64");
        Resolve(sqlite.reset, "sqlite3_reset");
        Resolve(sqlite.clear_bindings, "sqlite3_clear_bindings");
        return sqlite;
    }();
    return functions;
}

void Check(sqlite3* database, int result) {
    if (result != SQLITE_OK)
        TSqliteDatabase::RaiseError(database);
}

} // namespace

void TSqliteDatabase::RaiseError(sqlite3* database) {
    // A null handle is the one case where SQLite has no message to give, so it is reported as out
    // of memory.
    const QString detail =
        database ? QString::fromUtf8(Sqlite().errmsg(database)) : QStringLiteral("out of memory");
    throw EDBEngineError(TDBErrorCode::SqlError, Format(SInvalidSql, {detail}), QString());
}

TSqliteDatabase::TSqliteDatabase() {
    // ":memory:" gives a private database that exists only while this handle is open.
    const int result =
        Sqlite().open_v2(":memory:", &FDatabase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        // SQLite may return a handle even when opening fails, so its message is read first and the
        // handle is closed before the error propagates.
        sqlite3* failed = FDatabase;
        try {
            RaiseError(failed);
        } catch (...) {
            Sqlite().close(failed);
            throw;
        }
    }
    try {
        // With double-quoted strings turned off, a double-quoted word in generated text can only
        // be an identifier. A misspelt name then fails instead of silently becoming a string.
        Check(FDatabase, Sqlite().db_config(FDatabase, SQLITE_DBCONFIG_DQS_DML, 0, nullptr));
        Check(FDatabase, Sqlite().db_config(FDatabase, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr));
    } catch (...) {
        Sqlite().close(FDatabase);
        throw;
    }
}

TSqliteDatabase::~TSqliteDatabase() {
    Sqlite().close(FDatabase);
}

void TSqliteDatabase::Execute(const QString& sql) {
    // exec runs every statement in the text and takes no callback, so no rows are read from it.
    Check(FDatabase, Sqlite().exec(FDatabase, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

std::unique_ptr<TSqliteStatement> TSqliteDatabase::Prepare(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // Passing the byte length spares SQLite a search for a terminating zero. The unused tail means
    // only the first statement of the text is prepared.
    Check(FDatabase, Sqlite().prepare_v2(FDatabase, text.constData(), int(text.size()), &statement, nullptr));
    // The statement keeps the database handle so its errors can report SQLite's message.
    return std::unique_ptr<TSqliteStatement>(new TSqliteStatement(FDatabase, statement));
}

TSqliteStatement::~TSqliteStatement() {
    Sqlite().finalize(FStatement);
}

void TSqliteStatement::Bind(int index, const TSqliteValue& value) {
    int result = SQLITE_OK;
    switch (value.Kind) {
    case TSqliteValue::TKind::Null:
        result = Sqlite().bind_null(FStatement, index);
        break;
    case TSqliteValue::TKind::Integer:
        result = Sqlite().bind_int64(FStatement, index, value.Integer);
        break;
    case TSqliteValue::TKind::Real:
        result = Sqlite().bind_double(FStatement, index, value.Real);
        break;
    case TSqliteValue::TKind::Text:
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so value need not outlive the call.
        result = Sqlite().bind_text64(FStatement, index, value.Bytes.constData(),
                                     sqlite3_uint64(value.Bytes.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case TSqliteValue::TKind::Blob:
        result = Sqlite().bind_blob64(FStatement, index, value.Bytes.constData(),
                                     sqlite3_uint64(value.Bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    Check(FDatabase, result);
}

bool TSqliteStatement::Step() {
    const int result = Sqlite().step(FStatement);
    // SQLITE_ROW means a row is ready to read, and SQLITE_DONE means the statement has finished;
    // any other result raises.
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    TSqliteDatabase::RaiseError(FDatabase);
}

int64_t TSqliteStatement::ColumnInteger(int column) const {
    // This is only meaningful after Step has answered true.
    return Sqlite().column_int64(FStatement, column);
}

void TSqliteStatement::Reset() {
    // Resetting rewinds the statement for another run, and clearing sets every parameter back to
    // NULL.
    Check(FDatabase, Sqlite().reset(FStatement));
    Check(FDatabase, Sqlite().clear_bindings(FStatement));
}
