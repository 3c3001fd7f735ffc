#pragma once

#include <QByteArray>

// Text of tables written in another code page than Windows-1252: the DOS pages
// (437, 850, 852, 866, ...), the other Windows pages (1250, 1251, ...), the
// Macintosh pages and the East Asian ones, as far as the system converts them
// (TCodePageConverter). A character with no byte in the target page becomes "?".
//
// True for a page other than Windows-1252 that the system converts.
bool IsConvertedCodePage(int codePage);
// Bytes in codePage as Windows-1252 bytes (a page not converted: unchanged).
QByteArray CodePageToAnsi(const QByteArray& bytes, int codePage);
// Windows-1252 bytes as bytes in codePage (a page not converted: unchanged).
QByteArray AnsiToCodePage(const QByteArray& ansi, int codePage);
