/*
 * Reads and writes a headed CSV file as a table through the TTextTableFile hooks. The base class's
 * Scan calls FindRecords: at the first scan it picks the separator, turns the header into string
 * fields, takes the line break and sizes each field from its widest value; later scans only check
 * that the header is unchanged. ReadRecord and RecordText turn a record's bytes into text values
 * and back through the code page FindRecords found. Every error about the file's content goes
 * through Damaged.
 */
#include "platform/db/ascii/CsvTableFile.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/CaseBlindFiles.h"
#include "platform/rtl/FileNames.h"

#include <algorithm>

#include <QSet>

namespace {

constexpr int MaxFieldSize = 255;
// A first line naming more columns than a table of a schema may have is not one.
constexpr std::size_t MaxColumns = 1024;
constexpr int WindowsWestern = 1252;

const char* const SCsvEmpty = "The table's file is empty.";
const char* const SCsvDamaged = "The table's file is damaged.";
const char* const SCsvHeaderChanged = "The first line of the table's file changed while the table was open.";
const char* const SCsvDescription =
    "A table without a schema file (%1) beside it is read as CSV: a first line naming the columns, "
    "separated by commas, semicolons or tabs, then a line of values for each record.";

// The name of a field from the text of its column's header: one line, without
// the blanks around it.
QString FieldNameOf(const QString& text) {
    QString name = text;
    // A quoted header value can hold line breaks; they become blanks so the name stays on one
    // line.
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name.trimmed();
}

bool NeedsQuotes(const QByteArray& value, char separator) {
    return std::any_of(value.begin(), value.end(),
                       [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; });
}

} // namespace

TCsvTableFile::TCsvTableFile(const QString& dataFile, TOpenMode mode) : TTextTableFile(dataFile, mode) {
    FStructure.Type = TTableType::ttASCII;
    FStructure.CodePage = Utf8CodePage;
    Scan();
}

void TCsvTableFile::Damaged(TDBErrorCode code, const QString& engineText, int64_t line,
                            const QString& detail) const {
    // The schema file named in the message is the data file's name with the extension
    // ExtensionInStyleOf gives for .SCH.
    const QString schemaFile =
        ChangeFileExt(ExtractFileName(DataFile()), ExtensionInStyleOf(DataFile(), QStringLiteral(".SCH")));
    QString context = TableContext(DataFile());
    if (line > 0) {
        context += QStringLiteral("\nLine: %1").arg(line);
    }
    if (!detail.isEmpty()) {
        context += QLatin1Char('\n') + detail;
    }
    context += QLatin1Char('\n') + QString::fromLatin1(SCsvDescription).arg(schemaFile);
    throw EDBEngineError(code, engineText, context);
}

TTextTableFile::TContent TCsvTableFile::FindRecords(QByteArrayView content, int64_t start) {
    // FStructure.CodePage is the page an all-ASCII text keeps: UTF-8 from the constructor at the
    // first scan, afterwards whatever was found, so a file once read as Windows-1252 stays so.
    FStructure.CodePage =
        CodePageOfText(content.sliced(qsizetype(start)), FStructure.CodePage, WindowsWestern);
    // FHeader is empty only before the first scan, because every record Next reads has at least
    // one value.
    const bool opening = FHeader.empty();
    if (opening) {
        FSeparator = TCsvReader::SeparatorOf(content, start);
    }
    TCsvReader reader(content, start, FSeparator);
    TCsvReader::TRow header;
    if (!reader.Next(header)) {
        Damaged(TDBErrorCode::CorruptHeader, QString::fromLatin1(SCsvEmpty), 0, QString());
    }
    CheckQuotes(header);
    if (opening) {
        ReadHeader(header);
        // A header ending with LF gives LF; CR LF, or no break at all, gives CR LF.
        FLineBreak = header.BreakLength == 1 ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
    } else if (header.Values != FHeader) {
        Damaged(TDBErrorCode::CorruptHeader, QString::fromLatin1(SCsvHeaderChanged), header.Line,
                QStringLiteral("Open the table again to read it with its new columns."));
    }
    TContent found;
    found.RecordsStart = header.Offset + header.Length;
    // Each width starts at 1, the least field size, and grows to the byte count of the longest
    // value in that column.
    std::vector<qsizetype> widths(FHeader.size(), 1);
    TCsvReader::TRow row;
    while (reader.Next(row)) {
        CheckQuotes(row);
        CheckValueCount(row);
        // Values past the last field are skipped here; CheckValueCount has already made sure they
        // are empty.
        for (std::size_t i = 0; i < std::min(row.Values.size(), widths.size()); ++i) {
            widths[i] = std::max(widths[i], row.Values[i].size());
        }
        TSpan span;
        span.Offset = row.Offset;
        span.Length = row.Length;
        span.BreakLength = row.BreakLength;
        span.Line = row.Line;
        found.Records.push_back(span);
    }
    // Only the first scan sets sizes, and rescans keep them. Example: a widest value of 300 bytes
    // gives a size of 255.
    if (opening) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            FStructure.Fields[i].Size = int(std::min<qsizetype>(widths[i], MaxFieldSize));
        }
    }
    return found;
}

void TCsvTableFile::CheckQuotes(const TCsvReader::TRow& row) const {
    if (row.UnclosedLine > 0) {
        Damaged(TDBErrorCode::CorruptFile, QString::fromLatin1(SCsvDamaged), row.UnclosedLine,
                QStringLiteral("A value there starts with a double quote (\") but never ends with one: a "
                               "quoted value ends with a double quote, and a double quote inside it is "
                               "written twice."));
    }
}

void TCsvTableFile::CheckValueCount(const TCsvReader::TRow& row) const {
    // The search starts after the last field. Example: with 2 fields, "a,b," has an empty third
    // value and passes, while "a,b,c" is damage.
    const auto extra =
        std::find_if(row.Values.begin() + qsizetype(std::min(row.Values.size(), FHeader.size())),
                     row.Values.end(), [](const QByteArray& value) { return !value.isEmpty(); });
    if (extra != row.Values.end()) {
        Damaged(TDBErrorCode::CorruptFile, QString::fromLatin1(SCsvDamaged), row.Line,
                QStringLiteral("The line holds %1 values, but the first line names %2 columns: a line holds "
                               "at most a value for each column.")
                    .arg(row.Values.size())
                    .arg(FHeader.size()));
    }
}

void TCsvTableFile::ReadHeader(const TCsvReader::TRow& header) {
    if (header.Values.size() > MaxColumns) {
        Damaged(TDBErrorCode::CorruptHeader, QString::fromLatin1(SCsvDamaged), header.Line,
                QStringLiteral("The first line names %1 columns, more than the %2 a table can have.")
                    .arg(header.Values.size())
                    .arg(MaxColumns));
    }
    QSet<QString> taken;
    for (std::size_t i = 0; i < header.Values.size(); ++i) {
        QString name = FieldNameOf(TextFromCodePage(header.Values[i], FStructure.CodePage));
        if (name.isEmpty()) {
            name = QStringLiteral("Field%1").arg(i + 1);
        }
        QString unique = name;
        // Names are compared uppercased, and each suffixed name is checked again: headers
        // "Id","id","" give Id, id_2 and Field3.
        for (int number = 2; taken.contains(unique.toUpper()); ++number) {
            unique = name + QStringLiteral("_%1").arg(number);
        }
        taken.insert(unique.toUpper());
        TFieldDefData field;
        field.Name = unique;
        field.DataType = TFieldType::ftString;
        // A placeholder; FindRecords sets the real size once all records are read.
        field.Size = 1;
        FStructure.Fields.push_back(field);
    }
    FHeader = header.Values;
}

void TCsvTableFile::ReadRecord(QByteArrayView text, const TSpan&, TRecord& record) const {
    // The text is one record without its line break, so a single Next reads all of it.
    TCsvReader reader(text, 0, FSeparator);
    TCsvReader::TRow row;
    reader.Next(row);
    // Fields without a value and fields with an empty value stay NULL.
    record.Values.assign(FStructure.Fields.size(), TFieldValue());
    for (std::size_t i = 0; i < std::min(row.Values.size(), record.Values.size()); ++i) {
        if (!row.Values[i].isEmpty()) {
            record.Values[i] = TFieldValue::Text(TextFromCodePage(row.Values[i], FStructure.CodePage));
        }
    }
}

QByteArray TCsvTableFile::RecordText(const TRecord& record) const {
    if (record.Values.size() != FStructure.Fields.size()) {
        throw EDBEngineError(TDBErrorCode::NotSupported, TableContext(DataFile()));
    }
    QByteArray line;
    for (std::size_t i = 0; i < record.Values.size(); ++i) {
        if (i > 0) {
            line += FSeparator;
        }
        const TFieldValue& value = record.Values[i];
        QByteArray bytes =
            value.IsNull() ? QByteArray() : TextToCodePage(value.AsText(), FStructure.CodePage);
        // A value starting with a quote must be quoted, or reading would take it for a quoted
        // value. Example: a"b is written as "a""b".
        if (NeedsQuotes(bytes, FSeparator)) {
            bytes = '"' + bytes.replace("\"", "\"\"") + '"';
        }
        line += bytes;
    }
    // An empty line would be skipped on reading as no record; the line is empty only in a table of
    // one field whose value is NULL or empty.
    return line.isEmpty() ? QByteArrayLiteral("\"\"") : line;
}
