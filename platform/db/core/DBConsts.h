/*
 * Message texts for the data classes and the engine, kept as patterns that Format fills from its
 * argument list in order, %s with text and %g with a number; a text without a placeholder is used
 * as it stands.
 */
#pragma once

// Messages of the data classes (EDatabaseError, EConvertError): the class
// library's own texts.
inline constexpr const char* SDataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr const char* SDataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr const char* SNotEditing = "Dataset not in edit or insert mode";
inline constexpr const char* SDataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr const char* SDataSetEmpty = "Cannot perform this operation on an empty dataset";
// Each of these three takes the field's name.
inline constexpr const char* SFieldNotFound = "Field '%s' not found";
inline constexpr const char* SFieldRequired = "Field '%s' must have a value";
inline constexpr const char* SFieldReadOnly = "Field '%s' cannot be modified";
// Arguments in order: the rejected value, the field's name, then the lowest and highest allowed
// value.
inline constexpr const char* SFieldRangeError =
    "%g is not a valid value for field '%s'. The allowed range is %g to %g";
// Takes only the field's name; the year range is fixed in the text.
inline constexpr const char* SFieldDateOutOfRange =
    "Field '%s' holds a damaged value: a date or time outside the years 1 to 9999";
// Arguments: field name, expected type name, actual type name.
inline constexpr const char* SFieldTypeMismatch = "Type mismatch for field '%s', expecting: %s actual: %s";
// Arguments: field name, then the name of the type asked for.
inline constexpr const char* SFieldAccessError = "Cannot access field '%s' as type %s";
inline constexpr const char* SDuplicateFieldName = "Duplicate field name '%s'";
inline constexpr const char* SNoTableName = "Missing TableName property";
inline constexpr const char* SInvalidBatchMove = "Invalid batch move parameters";
// Worded as a question, unlike the other texts.
inline constexpr const char* SDeleteRecordQuestion = "Delete record?";
inline constexpr const char* SInvalidBookmark = "Invalid bookmark";

// Each conversion message takes the text that failed to convert.
inline constexpr const char* SInvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* SInvalidFloat = "'%s' is not a valid floating point value";
inline constexpr const char* SInvalidDate = "'%s' is not a valid date";
inline constexpr const char* SInvalidTime = "'%s' is not a valid time";
inline constexpr const char* SInvalidDateTime = "'%s' is not a valid date and time";
// TBooleanField passes the text exactly as given, not trimmed.
inline constexpr const char* SInvalidBoolean = "'%s' is not a valid boolean value";
// TBCDField passes the typed text, or FloatToText of a double it could not store.
inline constexpr const char* SInvalidBCD = "'%s' is not a valid BCD value";

// The engine's texts (EDBEngineError).
inline constexpr const char* SEngineNoSuchTable = "Table does not exist.";
// The engine texts carry no placeholder, so they are shown as they stand.
inline constexpr const char* SEngineTableBusy = "Table is busy.";
inline constexpr const char* SEngineInvalidPassword = "Invalid password.";
inline constexpr const char* SEngineCorruptHeader = "Corrupt table/index header.";
inline constexpr const char* SEngineCorruptFile = "Corrupt file - other than header.";
inline constexpr const char* SEngineInvalidFieldType = "Invalid field type.";
inline constexpr const char* SEngineInvalidFieldName = "Invalid field name.";
inline constexpr const char* SEngineNameNotUnique = "Name not unique in this context.";
inline constexpr const char* SEngineUnknownDatabase = "Unknown database.";
inline constexpr const char* SEngineUnknownTableType = "Unknown table type.";
inline constexpr const char* SEngineKeyViolation = "Key violation.";
inline constexpr const char* SEngineTableFull = "Table is full.";
inline constexpr const char* SEngineTableReadOnly = "Table is read only.";
inline constexpr const char* SEngineRecordNotFound = "Record not found.";
inline constexpr const char* SEngineNotSupported = "Capability not supported.";
inline constexpr const char* SEngineOSError = "Operating system error.";

// Engine errors of this system's own.
// Format(STypeNotStorable, [type name, field name, table type name]), code InvalidFieldType.
inline constexpr const char* STypeNotStorable = "The %s type of field '%s' cannot be stored in a %s table.";
// Code UnknownTableType.
inline constexpr const char* SAccessNotSupported =
    "Access tables cannot be created or opened on this system.";
// ReadOnlyReason of tables with index files the drivers do not keep up to date.
inline constexpr const char* SIndexesReadOnly =
    "This table has indexes this program cannot update; it can only be read.";
// Code InvalidFilter.
inline constexpr const char* SInvalidFilter = "Invalid filter expression: %s";
// Code SqlError.
inline constexpr const char* SInvalidSql = "Invalid SQL statement: %s";
