#include "platform/db/sql/SqliteDatabase.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

#include <sqlite3.h>

namespace {

void Check(sqlite3* database, int result) {
    if (result != SQLITE_OK)
        TSqliteDatabase::RaiseError(database);
}

} // namespace

void TSqliteDatabase::RaiseError(sqlite3* database) {
    const QString detail =
        database ? QString::fromUtf8(sqlite3_errmsg(database)) : QStringLiteral("out of memory");
    throw EDBEngineError(TDBErrorCode::SqlError, Format(SInvalidSql, {detail}), QString());
}

TSqliteDatabase::TSqliteDatabase() {
    const int result =
        sqlite3_open_v2(":memory:", &FDatabase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        sqlite3* failed = FDatabase;
        try {
            RaiseError(failed);
        } catch (...) {
            sqlite3_close(failed);
            throw;
        }
    }
    try {
        Check(FDatabase, sqlite3_db_config(FDatabase, SQLITE_DBCONFIG_DQS_DML, 0, nullptr));
        Check(FDatabase, sqlite3_db_config(FDatabase, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr));
    } catch (...) {
        sqlite3_close(FDatabase);
        throw;
    }
}

TSqliteDatabase::~TSqliteDatabase() {
    sqlite3_close(FDatabase);
}

void TSqliteDatabase::Execute(const QString& sql) {
    Check(FDatabase, sqlite3_exec(FDatabase, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

std::unique_ptr<TSqliteStatement> TSqliteDatabase::Prepare(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    Check(FDatabase, sqlite3_prepare_v2(FDatabase, text.constData(), int(text.size()), &statement, nullptr));
    return std::unique_ptr<TSqliteStatement>(new TSqliteStatement(FDatabase, statement));
}

TSqliteStatement::~TSqliteStatement() {
    sqlite3_finalize(FStatement);
}

void TSqliteStatement::Bind(int index, const TSqliteValue& value) {
    int result = SQLITE_OK;
    switch (value.Kind) {
    case TSqliteValue::TKind::Null:
        result = sqlite3_bind_null(FStatement, index);
        break;
    case TSqliteValue::TKind::Integer:
        result = sqlite3_bind_int64(FStatement, index, value.Integer);
        break;
    case TSqliteValue::TKind::Real:
        result = sqlite3_bind_double(FStatement, index, value.Real);
        break;
    case TSqliteValue::TKind::Text:
        result = sqlite3_bind_text64(FStatement, index, value.Bytes.constData(),
                                     sqlite3_uint64(value.Bytes.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case TSqliteValue::TKind::Blob:
        result = sqlite3_bind_blob64(FStatement, index, value.Bytes.constData(),
                                     sqlite3_uint64(value.Bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    Check(FDatabase, result);
}

bool TSqliteStatement::Step() {
    const int result = sqlite3_step(FStatement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    TSqliteDatabase::RaiseError(FDatabase);
}

int64_t TSqliteStatement::ColumnInteger(int column) const {
    return sqlite3_column_int64(FStatement, column);
}

void TSqliteStatement::Reset() {
    Check(FDatabase, sqlite3_reset(FStatement));
    Check(FDatabase, sqlite3_clear_bindings(FStatement));
}
