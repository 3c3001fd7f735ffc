#pragma once

#include "platform/db/core/FieldValue.h"
#include "platform/db/dbase/DbfHeader.h"

#include <cstdint>

// The texts of a .DBF record's fields (memo fields aside, whose text is a block
// number of the memo file):
//
//   C  text in the table's code page, blank-padded; read trimmed; written cut
//      to the width, whole characters
//   N  right-aligned digits, decimals as the descriptor says
//   F  right-aligned; the shortest text that reads back exactly when it fits
//   L  T or F; reading also takes t, Y, y and f, N, n, and any other letter as NULL
//   D  YYYYMMDD
//
// and all blanks for NULL (reading also takes "?" for a Boolean, "00000000" for a
// date and a row of "*", which dBASE writes for a number too wide, for a number).

// Reads the field's width bytes at text; false when they are no value of the field.
bool DecodeDbfValue(const TDbfField& field, const char* text, int codePage, TFieldValue& value);

// Writes the value into the field's width bytes at out. A number that does not fit
// the width raises EDatabaseError with the range message; a value of a kind the
// field cannot take raises EDBEngineError "Invalid field type.".
void EncodeDbfValue(const TDbfField& field, const TFieldValue& value, int codePage, char* out);

// The memo block a memo field's text names; 0 for none. False when the text is
// not a number.
bool DecodeMemoBlock(const char* text, int width, uint64_t& block);
// Writes block right-aligned into width bytes; 0 as blanks.
void EncodeMemoBlock(uint64_t block, int width, char* out);
