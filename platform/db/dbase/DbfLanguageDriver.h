#pragma once

#include <cstdint>

// The code page of a .DBF header's language driver byte (byte 29), as dBASE IV
// and later, FoxPro and Visual FoxPro write it: 437, 850, 852, 866, 1250, 1251,
// ..., the Macintosh pages as 10000 and up. 0 for a byte none of them writes.
// Byte 0, no driver given, as older versions and other programs leave it:
// Windows-1252 (unless the table's text is UTF-8, DbfTextCodePage.h).
int DbfCodePageOf(uint8_t languageDriver);
// The language driver byte a new table of the code page is written with: 0x03
// for Windows-1252 and for a page no driver names, 0 (none) for UTF-8, which a
// table's text tells (DbfTextCodePage.h), else the first driver of the page.
uint8_t DbfLanguageDriverFor(int codePage);
