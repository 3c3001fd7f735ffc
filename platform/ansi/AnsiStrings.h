#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Strings in files and tables are Windows-1252 bytes; in memory they are QString.
// The conversion is lossless for every byte: the five bytes the code page leaves
// undefined map to the control characters of the same value and back. A character
// that has no Windows-1252 byte is written as "?".
QByteArray ToAnsi(QStringView text);
// Writes the bytes of text to out, which holds at least text.size() bytes, and
// returns how many it wrote.
qsizetype ToAnsi(QStringView text, char* out);
QString FromAnsi(const char* bytes, qsizetype length);
// Writes the characters of length bytes to out, which holds at least length
// characters.
void FromAnsi(const char* bytes, qsizetype length, QChar* out);
// Bytes are converted in blocks of this many.
constexpr qsizetype AnsiBlockSize = 16;
// As FromAnsi, but converts whole blocks: length rounded up to AnsiBlockSize
// bytes, which bytes and out must both hold; the characters past length are
// left undefined. Where both have the room, it spares a short string the copy
// into a block of its own.
void FromAnsiBlocks(const char* bytes, qsizetype length, QChar* out);
QChar FromAnsi(char byte);
// The characters of text that Windows-1252 has no byte for, each once, in the
// order they first come (a character outside the basic plane whole).
QStringList UnencodableCharacters(QStringView text);
inline QString FromAnsi(const QByteArray& bytes) {
    return FromAnsi(bytes.constData(), bytes.size());
}

// The platform's locale-aware, case-sensitive comparison: negative, zero or
// positive. It collates by the rules of US English whatever the user's locale, so
// tables sorted with it keep their order on every machine and in every run; strings
// the collation finds equal are ordered by their characters, so only identical
// strings compare equal.
int AnsiCompareStr(const QString& s1, const QString& s2);
