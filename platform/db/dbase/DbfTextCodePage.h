#pragma once

class TBinaryFile;
class TMemoFile;
struct TDbfHeader;

// The code page of the text of a table (its character fields and memos): the
// one its language driver byte names. Where the byte names none (0, as older
// versions and other programs leave it) the text says: Windows-1252 when the
// live records' character fields, or, when they hold ASCII alone, the memo texts
// (memo may be null: no memo file) are not valid UTF-8; else UTF-8. Text of
// ASCII alone reads alike in both, and so a letter written into such a table
// (a UTF-8 table restructured, which is made empty) keeps its page: UTF-8.
int DbfTextCodePage(const TBinaryFile& file, const TDbfHeader& header, TMemoFile* memo);
