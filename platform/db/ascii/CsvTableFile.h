#pragma once

#include "platform/db/ascii/CsvReader.h"
#include "platform/db/ascii/TextTableFile.h"
#include "platform/db/core/DBExceptions.h"

#include <vector>

// An open CSV file (RFC 4180) read as a table: a text file with no schema beside
// it. Its first record names the fields (blanks around a name dropped; an empty
// name is "Field" and the column's number, a name met before gets "_2", "_3",
// ...); every field is a string whose size is the bytes of its widest value, at
// least 1 and at most 255 (a longer value is read and written whole; only what
// is typed into the field is held to the size). The separator is the one of
// comma, semicolon and tab that the first record uses (CsvReader.h); empty lines
// are no records. A record with fewer values than fields has the others empty
// (NULL); one with more values that are not empty is a damaged file.
//
// The text is UTF-8 when the file starts with a UTF-8 byte order mark or its
// bytes are valid UTF-8 (ASCII too), else Windows-1252.
//
// Records are written in the file's own form, changed in place as TTextTableFile
// keeps them: its code page, its byte order mark, its separator, the line break
// of its first line (CR LF when it has none), and quotes only around a value
// that holds the separator, a quote or a line break. A record every value of
// which is empty in a table of one field is written as "" so that it stays a
// record. What is not changed keeps its bytes.
class TCsvTableFile final : public TTextTableFile {
public:
    // Raises EDBEngineError naming the file for an empty file (CorruptHeader) and
    // for a damaged one (CorruptFile, naming the line), with what a CSV file
    // should hold.
    TCsvTableFile(const QString& dataFile, TOpenMode mode);

    const TTableStructure& Structure() const override { return FStructure; }

private:
    TContent FindRecords(QByteArrayView content, int64_t start) override;
    void ReadRecord(QByteArrayView text, const TSpan& span, TRecord& record) const override;
    QByteArray RecordText(const TRecord& record) const override;
    QByteArray LineBreak() const override { return FLineBreak; }

    // The fields named by the first record.
    void ReadHeader(const TCsvReader::TRow& header);
    // A quoted value the file ends inside of is damage.
    void CheckQuotes(const TCsvReader::TRow& row) const;
    // So are more values that are not empty than there are fields.
    void CheckValueCount(const TCsvReader::TRow& row) const;
    [[noreturn]] void Damaged(TDBErrorCode code, const QString& engineText, int64_t line,
                              const QString& detail) const;

    TTableStructure FStructure;
    char FSeparator = ',';
    QByteArray FLineBreak = QByteArrayLiteral("\r\n");
    // The first record as the file held it when the table was opened.
    std::vector<QByteArray> FHeader;
};
