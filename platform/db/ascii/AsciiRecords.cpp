/*
 * Converts between a record's values and one line of a text table, for the FIXED and VARYING
 * layouts. AsciiRecordLine formats each field with AsciiValueText and either places it in its
 * columns or joins the texts with separators. ParseAsciiRecordLine resets the values, then slices
 * columns or walks the line with TVaryingReader, converting each text with ParseAsciiValue. It
 * stops at the first field that fails.
 */
#include "platform/db/ascii/AsciiRecords.h"

#include "platform/db/ascii/AsciiValues.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView TrimmedRight(QByteArrayView text) {
    while (!text.isEmpty() && IsBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

QByteArrayView Trimmed(QByteArrayView text) {
    text = TrimmedRight(text);
    while (!text.isEmpty() && IsBlank(text.front())) {
        text = text.sliced(1);
    }
    return text;
}

QByteArray FixedLine(const TAsciiSchema& schema, const std::vector<TFieldValue>& values) {
    // Starts as all blanks up to the widest field end, so gaps between columns and fields with
    // empty text stay blank.
    QByteArray line(schema.LineWidth(), ' ');
    for (std::size_t i = 0; i < schema.Fields.size(); ++i) {
        const TAsciiField& field = schema.Fields[i];
        const QByteArray text = AsciiValueText(field, values[i], schema.CodePage);
        // CHAR text starts at the offset and other types end at offset plus width; for example,
        // width 6 and text 42 start at offset plus 4.
        const qsizetype start =
            field.Type == TAsciiFieldType::Char ? field.Offset : field.Offset + field.Width - text.size();
        std::memcpy(line.data() + start, text.constData(), std::size_t(text.size()));
    }
    return line;
}

QByteArray VaryingLine(const TAsciiSchema& schema, const std::vector<TFieldValue>& values) {
    QByteArray line;
    const QByteArray delimiter(1, schema.Delimiter);
    for (std::size_t i = 0; i < schema.Fields.size(); ++i) {
        const TAsciiField& field = schema.Fields[i];
        if (i > 0) {
            line += schema.Separator;
        }
        QByteArray text = AsciiValueText(field, values[i], schema.CodePage);
        if (field.Type == TAsciiFieldType::Char && !text.isEmpty()) {
            // CHAR text is enclosed and inner delimiters are doubled; for example, with a double
            // quote as delimiter, ab"c becomes "ab""c". An empty text is written bare, with no
            // delimiters.
            text = delimiter + text.replace(delimiter, delimiter + delimiter) + delimiter;
        }
        line += text;
    }
    return line.isEmpty() ? QByteArray(" ") : line;
}

int ParseFixed(const TAsciiSchema& schema, QByteArrayView line, std::vector<TFieldValue>& values) {
    for (std::size_t i = 0; i < schema.Fields.size(); ++i) {
        const TAsciiField& field = schema.Fields[i];
        // A column starting past the line's end reads as empty, and one cut short keeps what is
        // there; for example, offset 10 and width 5 on a 12-byte line give bytes 10 and 11.
        const QByteArrayView column =
            field.Offset < line.size()
                ? line.sliced(field.Offset, std::min<qsizetype>(field.Width, line.size() - field.Offset))
                : QByteArrayView();
        const QByteArrayView text =
            field.Type == TAsciiFieldType::Char ? TrimmedRight(column) : Trimmed(column);
        if (!ParseAsciiValue(field, text, schema.CodePage, values[i])) {
            return int(i);
        }
    }
    return -1;
}

// Splits a VARYING line into the fields' texts, one at a time.
class TVaryingReader {
public:
    TVaryingReader(QByteArrayView line, char delimiter, char separator)
        : FLine(line), FDelimiter(delimiter), FSeparator(separator) {}

    // After a trailing separator the position equals the size, so a line ending in a separator
    // still yields one more empty field. Only after the last field does the position pass the
    // size.
    bool AtEnd() const { return FPosition > FLine.size(); }

    // The next field's text: enclosed text without its delimiters (doubled ones
    // made single), anything else trimmed.
    QByteArray Next() {
        qsizetype start = FPosition;
        while (start < FLine.size() && IsPadding(FLine[start])) {
            ++start;
        }
        if (start < FLine.size() && FLine[start] == FDelimiter) {
            return Enclosed(start + 1);
        }
        // The separator is searched from FPosition, not from start, so the skipped padding stays
        // in the slice and is trimmed there.
        qsizetype end = FLine.indexOf(FSeparator, FPosition);
        if (end < 0) {
            end = FLine.size();
        }
        const QByteArray text = Trimmed(FLine.sliced(FPosition, end - FPosition)).toByteArray();
        FPosition = end + 1;
        return text;
    }

private:
    // Blanks around a field, unless they separate the fields.
    bool IsPadding(char c) const { return IsBlank(c) && c != FSeparator; }

    // Only a delimiter followed by blanks and the separator or the line's end
    // closes the text.
    bool Closes(qsizetype position, qsizetype& after) const {
        qsizetype next = position + 1;
        while (next < FLine.size() && IsPadding(FLine[next])) {
            ++next;
        }
        after = next;
        return next >= FLine.size() || FLine[next] == FSeparator;
    }

    QByteArray Enclosed(qsizetype position) {
        QByteArray text;
        while (position < FLine.size()) {
            const char c = FLine[position];
            qsizetype after = 0;
            // This is checked before Closes, so a doubled delimiter always counts as one literal
            // delimiter, even just before a separator.
            if (c == FDelimiter && position + 1 < FLine.size() && FLine[position + 1] == FDelimiter) {
                text += c;
                position += 2;
            } else if (c == FDelimiter && Closes(position, after)) {
                // Resumes just past the separator that Closes found; for example, in "ab" ,x the
                // reader continues at x.
                FPosition = after + 1;
                return text;
            } else {
                text += c;
                ++position;
            }
        }
        // An unclosed text runs to the line's end and leaves the reader at its end, so every later
        // field gets an empty text.
        FPosition = FLine.size() + 1;
        return text;
    }

    QByteArrayView FLine;
    char FDelimiter;
    char FSeparator;
    qsizetype FPosition = 0;
};

int ParseVarying(const TAsciiSchema& schema, QByteArrayView line, std::vector<TFieldValue>& values) {
    TVaryingReader reader(line, schema.Delimiter, schema.Separator);
    for (std::size_t i = 0; i < schema.Fields.size(); ++i) {
        const QByteArray text = reader.AtEnd() ? QByteArray() : reader.Next();
        const TAsciiField& field = schema.Fields[i];
        // Text for non-CHAR types is trimmed again, which matters for enclosed values such as " 12
        // ".
        if (!ParseAsciiValue(field, field.Type == TAsciiFieldType::Char ? text : Trimmed(text),
                             schema.CodePage, values[i])) {
            return int(i);
        }
    }
    return -1;
}

} // namespace

QByteArray AsciiRecordLine(const TAsciiSchema& schema, const std::vector<TFieldValue>& values) {
    return schema.FileType == TAsciiFileType::Fixed ? FixedLine(schema, values) : VaryingLine(schema, values);
}

int ParseAsciiRecordLine(const TAsciiSchema& schema, QByteArrayView line, std::vector<TFieldValue>& values) {
    // Every value is reset first, so fields after a failing one keep the default value.
    values.assign(schema.Fields.size(), TFieldValue());
    return schema.FileType == TAsciiFileType::Fixed ? ParseFixed(schema, line, values)
                                                    : ParseVarying(schema, line, values);
}
