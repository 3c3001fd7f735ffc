/*
 * Lays an ASCII table's lines over TTextTableFile. The constructor keeps the schema and its
 * structure, then runs Scan. FindRecords re-judges the code page from the content and cuts the
 * content into line spans. ReadRecord parses a span through ParseAsciiRecordLine and reports a
 * failing field as CorruptFile with its line number. RecordText builds a line through
 * AsciiRecordLine. FindRecords may change FSchema.CodePage, and both directions pass FSchema on.
 */
#include "platform/db/ascii/AsciiTableFile.h"

#include "platform/db/ascii/AsciiRecords.h"
#include "platform/db/ascii/AsciiValues.h"
#include "platform/db/core/DBExceptions.h"

// Members initialize in declaration order with FSchema first, so FSchemaCodePage and FStructure
// read the moved-in schema and not the moved-from parameter.
TAsciiTableFile::TAsciiTableFile(const QString& dataFile, TAsciiSchema schema, TOpenMode mode)
    : TTextTableFile(dataFile, mode), FSchema(std::move(schema)), FSchemaCodePage(FSchema.CodePage),
      FStructure(StructureOf(FSchema)) {
    Scan();
}

TTextTableFile::TContent TAsciiTableFile::FindRecords(QByteArrayView content, int64_t start) {
    FSchema.CodePage = CodePageOfText(content.sliced(qsizetype(start)), FSchema.CodePage, FSchemaCodePage);
    FStructure.CodePage = FSchema.CodePage;
    TContent found;
    found.RecordsStart = start;
    const int64_t end = content.size();
    int64_t position = start;
    int64_t number = 0;
    while (position < end) {
        ++number;
        const qsizetype newline = content.indexOf('\n', qsizetype(position));
        TSpan line;
        line.Offset = position;
        line.Line = number;
        if (newline < 0) {
            line.Length = end - position;
        } else {
            line.Length = newline + 1 - position;
            // The newline > position test keeps a line that is a lone LF from reading the byte
            // before the line's start.
            line.BreakLength = newline > position && content[newline - 1] == '\r' ? 2 : 1;
        }
        position += line.Length;
        if (line.Length > line.BreakLength) {
            found.Records.push_back(line);
        }
    }
    return found;
}

void TAsciiTableFile::ReadRecord(QByteArrayView text, const TSpan& span, TRecord& record) const {
    const int failed = ParseAsciiRecordLine(FSchema, text, record.Values);
    if (failed >= 0) {
        Corrupt(span, failed);
    }
}

void TAsciiTableFile::Corrupt(const TSpan& line, int field) const {
    const TAsciiField& column = FSchema.Fields[std::size_t(field)];
    throw EDBEngineError(TDBErrorCode::CorruptFile, EngineMessage(TDBErrorCode::CorruptFile),
                         TableContext(DataFile()) + QStringLiteral("\nLine: %1\n").arg(line.Line) +
                             FieldContext(column.Name) + QLatin1Char('\n') + AsciiValueExpected(column));
}

QByteArray TAsciiTableFile::RecordText(const TRecord& record) const {
    if (record.Values.size() != FSchema.Fields.size()) {
        throw EDBEngineError(TDBErrorCode::NotSupported, TableContext(DataFile()));
    }
    try {
        return AsciiRecordLine(FSchema, record.Values);
    } catch (const EDBEngineError& error) {
        throw EDBEngineError(error.ErrorCode(), error.EngineText(),
                             TableContext(DataFile()) + QLatin1Char('\n') + error.Context());
    }
}
