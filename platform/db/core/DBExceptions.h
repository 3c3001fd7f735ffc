#pragma once

#include "platform/rtl/Exceptions.h"

#include <QString>

// The class library's data errors ("Field 'X' not found", ...).
BREVANTO_EXCEPTION(EDatabaseError, Exception);

// What went wrong in the database engine.
enum class TDBErrorCode {
    NoSuchTable,
    TableBusy,
    InvalidPassword,
    CorruptHeader,
    CorruptFile,
    InvalidFieldType,
    InvalidFieldName,
    NameNotUnique,
    UnknownDatabase,
    UnknownTableType,
    KeyViolation,
    TableFull,
    TableReadOnly,
    RecordNotFound,
    NotSupported,
    InvalidFilter,
    SqlError,
    OSError
};

// The engine's own errors. Message() is the engine's line, then the context lines
// as the engine showed them: "Table does not exist.\nTable: /home/u/Cards/MERGE.DB".
class EDBEngineError : public EDatabaseError {
public:
    // With the engine's standard text for the code (EngineMessage).
    explicit EDBEngineError(TDBErrorCode code, const QString& context = QString());
    EDBEngineError(TDBErrorCode code, const QString& message, const QString& context);

    TDBErrorCode ErrorCode() const { return FErrorCode; }
    // The engine's line without the context.
    const QString& EngineText() const { return FEngineText; }
    const QString& Context() const { return FContext; }

private:
    TDBErrorCode FErrorCode;
    QString FEngineText;
    QString FContext;
};

// The engine's standard text for a code: "Table does not exist.", ... (OSError:
// "Operating system error."; InvalidFilter and SqlError have texts of their own).
QString EngineMessage(TDBErrorCode code);
// The context line naming a table file: "Table: <path>".
QString TableContext(const QString& fileName);
// The context line naming a field: "Field: <name>".
QString FieldContext(const QString& fieldName);

// Raises EDatabaseError with the message.
[[noreturn]] void DatabaseError(const QString& message);
