#pragma once

#include "platform/db/ascii/AsciiSchema.h"
#include "platform/db/core/FieldValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text of the values of an ASCII table, as the file holds it: CHAR in the
// file's code page (Windows-1252, or 437 for CHARSET=ascii), SHORT and LONGINT
// in decimal, FLOAT the shortest text that reads back exactly (or fixed with the
// field's decimals), BOOL "T" or "F", DATE "MM/DD/YYYY", TIME "HH:MM:SS" with
// ".zzz" when there are milliseconds, TIMESTAMP both joined by a blank. NULL is
// the empty text.

// Raises EDBEngineError NotSupported naming the field for a value its column
// cannot hold: wider than the field (in bytes of codePage), a line break in a
// text, a number outside the type's range, a date outside the years 1 to 9999.
QByteArray AsciiValueText(const TAsciiField& field, const TFieldValue& value, int codePage);

// The value of a field's text (CHAR without its trailing blanks, the others
// trimmed); the empty text is NULL. False when the text is no value of the
// field's type. Reading accepts more than writing: T/F/Y/N/1/0/True/False/Yes/No
// in any case, dates with "-" or "." and two-digit years (1950 to 2049), times
// with AM/PM, numbers with a "+", whole numbers with a zero fraction.
bool ParseAsciiValue(const TAsciiField& field, QByteArrayView text, int codePage, TFieldValue& value);

// What the text of a value of the field must be, for the message about a text
// ParseAsciiValue did not take: "The text there is no value of a DATE field,
// which is a date as MM/DD/YYYY."
QString AsciiValueExpected(const TAsciiField& field);
