#pragma once

#include <QString>

// The types a field of a data set can have.
enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary
};

// The type's name as messages show it: "String", "Smallint", "Float", ...
QString FieldTypeName(TFieldType type);
// Blob, memo, graphic, formatted memo, OLE and typed binary fields: values of any
// length, kept apart from the record in the table files.
bool IsBlobType(TFieldType type);
