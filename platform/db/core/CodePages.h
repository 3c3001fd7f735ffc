#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// Text of tables is Unicode in memory and stored in its table's code page:
// Windows-1252, the DOS pages (437, 850, 852, 866, ...), the other Windows pages
// (1250, 1251, ...), the Macintosh pages and the East Asian ones, as far as the
// system converts them (TCodePageConverter). A page the system does not convert
// is taken as Windows-1252. A character with no bytes in the page is stored as
// "?".
//
// UTF-8 (65001) is a page too: every character has its bytes there, so text in
// it is stored whole; a byte sequence that is not UTF-8 reads as U+FFFD.
inline constexpr int Utf8CodePage = 65001;
//
// True for a page other than Windows-1252 that the system converts.
bool IsConvertedCodePage(int codePage);
// Bytes in codePage as text.
QString TextFromCodePage(QByteArrayView bytes, int codePage);
// Text as bytes in codePage.
QByteArray TextToCodePage(QStringView text, int codePage);
// The bytes of the longest start of text, of whole characters, that takes at
// most maxBytes bytes in codePage (no limit when negative): the limits of
// fields count stored bytes.
QByteArray TextToCodePage(QStringView text, int codePage, qsizetype maxBytes);
// The same bytes written to out, which has room for maxBytes (not negative);
// answers how many. Windows-1252 text that fits is written without a copy.
qsizetype TextToCodePage(QStringView text, int codePage, qsizetype maxBytes, char* out);
// The text as a field of maxBytes bytes in codePage stores it and reads it back:
// cut to fit (no limit when maxBytes is negative), with "?" for each character
// the page lacks.
QString StorableText(QStringView text, int codePage, qsizetype maxBytes);
// The characters of text that codePage has no bytes for, each once, in the
// order they first come (a character outside the basic plane whole): what
// storing text would turn into "?".
QStringList UnstorableCharacters(QStringView text, int codePage);
// The bytes a UTF-8 text may start with to say that it is UTF-8 (the byte order
// mark), which are no part of the text.
inline constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF", 3);
// Whether every byte is an ASCII character (below 0x80): text that reads alike
// in every page the system converts.
bool IsAsciiBytes(QByteArrayView bytes);
// Whether bytes are valid UTF-8 holding at least one character outside ASCII:
// outside text that says by its bytes that it is UTF-8.
bool IsUtf8WithNonAscii(QByteArrayView bytes);
