#pragma once

#include "platform/db/ascii/AsciiSchema.h"
#include "platform/db/core/FieldValue.h"

#include <vector>

#include <QByteArray>
#include <QByteArrayView>

// One record as one line of an ASCII table's data file, in the file's code page
// and without the line break.
//
// FIXED: every field at its offset and width, CHAR left-aligned and the others
// right-aligned, blanks elsewhere; NULL is all blanks. A short line reads as if
// padded with blanks, a long one as if cut.
//
// VARYING: the fields joined by the separator, CHAR values enclosed in the
// delimiter with a delimiter inside doubled; NULL is nothing. Reading also takes
// a delimiter that is not followed by the separator as part of the text (files
// that never doubled it), an unclosed text up to the end of the line, and
// enclosed values of the other types; missing fields are NULL.

// Raises EDBEngineError NotSupported naming the field for a value the table
// cannot hold (AsciiValueText). A line that would be empty is one blank, so that
// it still stands for a record.
QByteArray AsciiRecordLine(const TAsciiSchema& schema, const std::vector<TFieldValue>& values);

// The values of a line; answers the index of the first field whose text is no
// value of its type, or -1 when every field reads.
int ParseAsciiRecordLine(const TAsciiSchema& schema, QByteArrayView line, std::vector<TFieldValue>& values);
