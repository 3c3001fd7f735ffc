#pragma once

#include <QString>
#include <QStringView>

class TField;

// Text the user types for a table: a letter the table's code page has no bytes
// for is refused where it is typed, naming it, rather than stored as "?" (which
// writing outside text into a field still does).
inline constexpr const char* SLettersNotStored =
    "This table cannot store these letters: %s. Please type the text without them.";

// A text longer than its field in the bytes of the table's page (a letter
// outside ASCII takes more than one byte in UTF-8) is refused too, rather than
// cut short.
inline constexpr const char* STextTooLongForField =
    "The field %s holds %d bytes, and this text takes %d (letters outside ASCII take more than one "
    "byte each). Please shorten the text.";

// The message refusing text typed for a table whose text is in codePage; empty
// when the page stores every letter of it.
QString LettersNotStoredMessage(QStringView text, int codePage);
// The same for a field: a text field (string or memo) in its data set's page,
// and a string field's text longer than its size; empty for the other fields,
// whose text is converted rather than stored.
QString LettersNotStoredMessage(const TField& field, QStringView text);
// Raises EDatabaseError with that message when it is not empty.
void CheckTypedText(const TField& field, QStringView text);
