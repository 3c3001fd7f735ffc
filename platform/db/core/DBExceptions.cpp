/*
 * Builds the database exceptions' messages. EDBEngineError keeps its code, the engine's line and
 * the context apart, and passes the two joined by a newline to EDatabaseError as the message.
 * EngineMessage maps a code to its standard line, and TableContext and FieldContext build the
 * context lines callers pass in.
 */
#include "platform/db/core/DBExceptions.h"

#include "platform/db/core/DBConsts.h"

namespace {

// An empty context adds no trailing newline; otherwise message M with context "Table: A.DB" gives
// "M\nTable: A.DB".
QString JoinedMessage(const QString& message, const QString& context) {
    return context.isEmpty() ? message : message + QLatin1Char('\n') + context;
}

} // namespace

// Delegates so that the standard text goes through the same join and the same stored fields as an
// explicit message.
EDBEngineError::EDBEngineError(TDBErrorCode code, const QString& context)
    : EDBEngineError(code, EngineMessage(code), context) {}

EDBEngineError::EDBEngineError(TDBErrorCode code, const QString& message, const QString& context)
    : EDatabaseError(JoinedMessage(message, context)), FErrorCode(code), FEngineText(message),
      FContext(context) {}

// Starts from the operating-system text, so OSError and any code the switch does not list answer
// it; InvalidFilter and SqlError return their own literals directly instead of a table constant.
QString EngineMessage(TDBErrorCode code) {
    const char* text = SEngineOSError;
    switch (code) {
    case TDBErrorCode::NoSuchTable:
        text = SEngineNoSuchTable;
        break;
    case TDBErrorCode::TableBusy:
        text = SEngineTableBusy;
        break;
    case TDBErrorCode::InvalidPassword:
        text = SEngineInvalidPassword;
        break;
    case TDBErrorCode::CorruptHeader:
        text = SEngineCorruptHeader;
        break;
    case TDBErrorCode::CorruptFile:
        text = SEngineCorruptFile;
        break;
    case TDBErrorCode::InvalidFieldType:
        text = SEngineInvalidFieldType;
        break;
    case TDBErrorCode::InvalidFieldName:
        text = SEngineInvalidFieldName;
        break;
    case TDBErrorCode::NameNotUnique:
        text = SEngineNameNotUnique;
        break;
    case TDBErrorCode::UnknownDatabase:
        text = SEngineUnknownDatabase;
        break;
    case TDBErrorCode::UnknownTableType:
        text = SEngineUnknownTableType;
        break;
    case TDBErrorCode::KeyViolation:
        text = SEngineKeyViolation;
        break;
    case TDBErrorCode::TableFull:
        text = SEngineTableFull;
        break;
    case TDBErrorCode::TableReadOnly:
        text = SEngineTableReadOnly;
        break;
    case TDBErrorCode::RecordNotFound:
        text = SEngineRecordNotFound;
        break;
    case TDBErrorCode::NotSupported:
        text = SEngineNotSupported;
        break;
    case TDBErrorCode::InvalidFilter:
        return QStringLiteral("Invalid filter expression.");
    case TDBErrorCode::SqlError:
        return QStringLiteral("Invalid SQL statement.");
    case TDBErrorCode::OSError:
        break;
    }
    return QString::fromLatin1(text);
}

QString TableContext(const QString& fileName) {
    return QStringLiteral("Table: ") + fileName;
}

QString FieldContext(const QString& fieldName) {
    return QStringLiteral("Field: ") + fieldName;
}

void DatabaseError(const QString& message) {
    throw EDatabaseError(message);
}
