#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

// Reads the records of CSV text (RFC 4180) one after the other: values separated
// by the separator; a value that starts with a double quote runs to the next one
// not doubled, and holds separators, line breaks and doubled quotes (each one
// quote); records end with LF or CR LF outside quotes, or with the text. Readers
// of other programs' files are lenient: a quote inside an unquoted value is text,
// and so is what follows a closing quote before the next separator. Empty lines
// are no records.
class TCsvReader {
public:
    struct TRow {
        // Of the record's first byte, in the text.
        int64_t Offset = 0;
        // With the line break.
        int64_t Length = 0;
        // 0 (the text's end), 1 (LF) or 2 (CR LF).
        int BreakLength = 0;
        // Of the record's first line, from 1, counting every line of the text.
        int64_t Line = 0;
        // Without quotes, doubled quotes made single.
        std::vector<QByteArray> Values;
        // The line where a quoted value starts that the text ends inside of; 0 when none.
        int64_t UnclosedLine = 0;
    };

    // The text's records from start on; start is at the beginning of line 1.
    TCsvReader(QByteArrayView text, int64_t start, char separator);

    // Reads the next record into row; false at the end of the text.
    bool Next(TRow& row);

    // The separator of a file whose header row starts at start: of comma,
    // semicolon and tab the one that makes the most values of the header; a
    // header of one value (or none) means comma.
    static char SeparatorOf(QByteArrayView text, int64_t start);

private:
    // Steps over the empty lines at the reading position.
    void SkipEmptyLines();
    // The length of the line break at position (0 for none).
    int BreakAt(int64_t position) const;
    // Reads a quoted value from the opening quote on into value.
    void ReadQuoted(QByteArray& value, TRow& row);

    QByteArrayView FText;
    int64_t FPosition;
    int64_t FLine = 1;
    char FSeparator;
};
