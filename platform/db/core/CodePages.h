#pragma once

#include <QByteArray>

// The DOS code pages tables of older files use, beside Windows-1252: 437 (US) and
// 850 (Western European). Bytes below 0x80 are the same in all three; above, a
// character with no byte in the target page becomes "?".
bool IsConvertedCodePage(int codePage);
// Bytes in codePage (437 or 850; any other page: unchanged) as Windows-1252 bytes.
QByteArray CodePageToAnsi(const QByteArray& bytes, int codePage);
// Windows-1252 bytes as bytes in codePage (437 or 850; any other page: unchanged).
QByteArray AnsiToCodePage(const QByteArray& ansi, int codePage);
