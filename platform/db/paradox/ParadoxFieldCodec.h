#pragma once

#include "platform/db/core/FieldValue.h"
#include "platform/db/paradox/ParadoxField.h"

// The values of fields that are not blobs, in a record's bytes. Numbers are kept
// big-endian with the sign bit inverted (so that records sort as bytes), which
// makes all-zero bytes free to mean "no value": NULL is all zero for every type.
// The one value of each type whose encoding would be all zero (Short -32768, Long
// -2^31) cannot be stored.

// The value of field in its field.Bytes bytes. Alpha text is read in codePage,
// the table's. Bytes no value has raise EDBEngineError(CorruptFile) naming the
// field.
TFieldValue DecodeParadoxField(const TParadoxField& field, const char* bytes, int codePage);

// Writes value as field's field.Bytes bytes at out, alpha text in codePage.
// Text longer than an alpha field keeps the whole characters that fit, bytes
// longer than a bytes field their first bytes (as the fields of a data set do). A value of another kind
// raises EDatabaseError (type mismatch), a number the field cannot hold EDatabaseError (range).
void EncodeParadoxField(const TParadoxField& field, const TFieldValue& value, char* out, int codePage);

// The text of a BCD field's 17 bytes ("-12.50"), Null for the blank value.
TFieldValue DecodeParadoxBCD(const char* bytes, const QString& fieldName);
// Writes the decimal text digits ("-12.5") rounded to decimals places; a text
// that is no decimal, or has more whole digits than the field's 32 places leave,
// raises EDatabaseError.
void EncodeParadoxBCD(const QByteArray& digits, int decimals, char* out);

// Raises the class library's type mismatch error for a value given to field.
[[noreturn]] void RaiseParadoxTypeMismatch(const TParadoxField& field, const TFieldValue& value);
