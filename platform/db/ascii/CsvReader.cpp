/*
 * Walks a byte position through CSV text: Next skips empty lines, then reads values (quoted ones
 * through ReadQuoted) up to a separator or line break, and fills a TRow with the record's place
 * and values. FLine counts every LF passed, including those inside quoted values, so each row's
 * Line is a true line of the text.
 */
#include "platform/db/ascii/CsvReader.h"

namespace {

constexpr char Quote = '"';

} // namespace

TCsvReader::TCsvReader(QByteArrayView text, int64_t start, char separator)
    : FText(text), FPosition(start), FSeparator(separator) {}

int TCsvReader::BreakAt(int64_t position) const {
    if (position >= FText.size()) {
        return 0;
    }
    // A lone CR is no break, so it stays in the value's text.
    if (FText[qsizetype(position)] == '\n') {
        return 1;
    }
    return FText[qsizetype(position)] == '\r' && position + 1 < FText.size() &&
                   FText[qsizetype(position + 1)] == '\n'
               ? 2
               : 0;
}

void TCsvReader::SkipEmptyLines() {
    for (int length = BreakAt(FPosition); length > 0; length = BreakAt(FPosition)) {
        FPosition += length;
        ++FLine;
    }
}

void TCsvReader::ReadQuoted(QByteArray& value, TRow& row) {
    const int64_t line = FLine;
    // Steps over the opening quote; on return FPosition is just past the closing one.
    ++FPosition;
    while (FPosition < FText.size()) {
        const char c = FText[qsizetype(FPosition)];
        if (c == Quote) {
            // A doubled quote stands for one quote: the text "a""b" gives a"b.
            if (FPosition + 1 < FText.size() && FText[qsizetype(FPosition + 1)] == Quote) {
                value += Quote;
                FPosition += 2;
                continue;
            }
            ++FPosition;
            return;
        }
        if (c == '\n') {
            ++FLine;
        }
        value += c;
        ++FPosition;
    }
    // Reached only when the text ends inside the quotes.
    row.UnclosedLine = line;
}

bool TCsvReader::Next(TRow& row) {
    SkipEmptyLines();
    if (FPosition >= FText.size()) {
        return false;
    }
    row = TRow();
    row.Offset = FPosition;
    row.Line = FLine;
    for (;;) {
        QByteArray value;
        if (FText[qsizetype(FPosition)] == Quote) {
            ReadQuoted(value, row);
        }
        // Text after a closing quote, up to the separator, is appended to the quoted value.
        const int64_t from = FPosition;
        while (FPosition < FText.size() && FText[qsizetype(FPosition)] != FSeparator &&
               BreakAt(FPosition) == 0) {
            ++FPosition;
        }
        value += FText.sliced(qsizetype(from), qsizetype(FPosition - from));
        row.Values.push_back(std::move(value));
        // Anything other than the separator here is a line break or the end of the text, and
        // either ends the record.
        if (FPosition >= FText.size() || FText[qsizetype(FPosition)] != FSeparator) {
            break;
        }
        ++FPosition;
        if (FPosition >= FText.size()) {
            // A separator at the very end starts an empty last value.
            row.Values.emplace_back();
            break;
        }
    }
    row.BreakLength = BreakAt(FPosition);
    if (row.BreakLength > 0) {
        FPosition += row.BreakLength;
        ++FLine;
    }
    row.Length = FPosition - row.Offset;
    return true;
}

char TCsvReader::SeparatorOf(QByteArrayView text, int64_t start) {
    char best = ',';
    // Starting at 1 and taking a separator only for strictly more values means ties keep the
    // earlier of comma, semicolon and tab: "a;b,c" gives 2 values with comma and 2 with semicolon,
    // so comma stays.
    std::size_t most = 1;
    for (const char separator : {',', ';', '\t'}) {
        TCsvReader reader(text, start, separator);
        TRow header;
        if (reader.Next(header) && header.Values.size() > most) {
            best = separator;
            most = header.Values.size();
        }
    }
    return best;
}
