#pragma once

#include <QString>
#include <QStringView>

class TField;

// Text the user types for a table: a letter the table's code page has no bytes
// for is refused where it is typed, naming it, rather than stored as "?" (which
// writing outside text into a field still does).
inline constexpr const char* SLettersNotStored =
    "This table cannot store these letters: %s. Please type the text without them.";

// The message refusing text typed for a table whose text is in codePage; empty
// when the page stores every letter of it.
QString LettersNotStoredMessage(QStringView text, int codePage);
// The same for a field: a text field (string or memo) in its data set's page;
// empty for the other fields, whose text is converted rather than stored.
QString LettersNotStoredMessage(const TField& field, QStringView text);
// Raises EDatabaseError with that message when it is not empty.
void CheckTypedText(const TField& field, QStringView text);
