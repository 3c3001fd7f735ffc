#include "platform/db/ascii/AsciiTableFile.h"

#include "platform/db/ascii/AsciiRecords.h"
#include "platform/db/core/DBExceptions.h"

#include <algorithm>

#include <QHashFunctions>

namespace {

constexpr char EndOfFile = '\x1A';

} // namespace

TAsciiTableFile::TAsciiTableFile(const QString& dataFile, TAsciiSchema schema, TOpenMode mode)
    : FDataFile(dataFile), FSchema(std::move(schema)), FStructure(StructureOf(FSchema)), FMode(mode),
      FFile(dataFile, mode == TOpenMode::omReadWrite) {
    Scan();
}

QByteArray TAsciiTableFile::Scan() {
    const TTextDataFile::TStamp stamp = FFile.Stamp();
    const QByteArray content = FFile.ReadAll();
    int64_t end = content.size();
    if (end > 0 && content[qsizetype(end - 1)] == EndOfFile) {
        --end;
    }
    std::vector<TLine> lines;
    int64_t position = 0;
    int64_t number = 0;
    while (position < end) {
        ++number;
        const qsizetype newline = content.indexOf('\n', qsizetype(position));
        TLine line;
        line.Offset = position;
        line.Number = number;
        if (newline < 0 || newline >= end) {
            line.Length = end - position;
        } else {
            line.Length = newline + 1 - position;
            line.BreakLength = newline > position && content[newline - 1] == '\r' ? 2 : 1;
        }
        position += line.Length;
        if (line.Length > line.BreakLength) {
            line.Hash = qHash(QByteArrayView(content.constData() + line.Offset, qsizetype(line.Length)));
            lines.push_back(line);
        }
    }
    KeepPlaces(lines, FKnown && *FKnown == stamp);
    FLines = std::move(lines);
    FContentEnd = end;
    FEndsWithBreak = end == 0 || content[qsizetype(end - 1)] == '\n';
    FKnown = stamp;
    return content;
}

void TAsciiTableFile::KeepPlaces(std::vector<TLine>& lines, bool unchanged) {
    if (unchanged && lines.size() == FLines.size()) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i].Place = FLines[i].Place;
        }
        return;
    }
    // Both lists are in file order: one pass pairs the lines at equal offsets.
    auto former = FLines.begin();
    for (TLine& line : lines) {
        while (former != FLines.end() && former->Offset < line.Offset) {
            ++former;
        }
        const bool same = former != FLines.end() && former->Offset == line.Offset &&
                          former->Length == line.Length && former->Hash == line.Hash;
        line.Place = same ? former->Place : FNextPlace++;
    }
}

void TAsciiTableFile::Synchronize() {
    if (!FKnown || FFile.Stamp() != *FKnown) {
        Scan();
    }
}

void TAsciiTableFile::Remember() {
    FKnown = FFile.Stamp();
}

std::vector<TRecord> TAsciiTableFile::ReadRecords() {
    WritePending();
    const QByteArray content = Scan();
    std::vector<TRecord> records;
    records.reserve(FLines.size());
    for (const TLine& line : FLines) {
        TRecord record;
        record.Place = line.Place;
        const QByteArrayView text(content.constData() + line.Offset,
                                  qsizetype(line.Length - line.BreakLength));
        const int failed = ParseAsciiRecordLine(FSchema, text, record.Values);
        if (failed >= 0) {
            Corrupt(line, failed);
        }
        records.push_back(std::move(record));
    }
    return records;
}

void TAsciiTableFile::Corrupt(const TLine& line, int field) const {
    throw EDBEngineError(TDBErrorCode::CorruptFile, EngineMessage(TDBErrorCode::CorruptFile),
                         TableContext(FDataFile) + QStringLiteral("\nLine: %1\n").arg(line.Number) +
                             FieldContext(FSchema.Fields[std::size_t(field)].Name));
}

void TAsciiTableFile::CheckWritable() const {
    if (FMode != TOpenMode::omReadWrite) {
        throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(FDataFile));
    }
}

QByteArray TAsciiTableFile::LineText(const TRecord& record) const {
    if (record.Values.size() != FSchema.Fields.size()) {
        throw EDBEngineError(TDBErrorCode::NotSupported, TableContext(FDataFile));
    }
    try {
        return AsciiRecordLine(FSchema, record.Values);
    } catch (const EDBEngineError& error) {
        throw EDBEngineError(error.ErrorCode(), error.EngineText(),
                             TableContext(FDataFile) + QLatin1Char('\n') + error.Context());
    }
}

std::vector<TAsciiTableFile::TLine>::iterator TAsciiTableFile::LineOf(const TRecord& record) {
    const auto line = std::lower_bound(FLines.begin(), FLines.end(), record.Place,
                                       [](const TLine& l, uint64_t place) { return l.Place < place; });
    if (line == FLines.end() || line->Place != record.Place) {
        throw EDBEngineError(TDBErrorCode::RecordNotFound, TableContext(FDataFile));
    }
    return line;
}

void TAsciiTableFile::AppendRecord(TRecord& record) {
    CheckWritable();
    const QByteArray text = LineText(record);
    if (FPending.Bytes.isEmpty()) {
        Synchronize();
        FPending.From = FContentEnd;
        FPending.Lines = FLines.size();
        FPending.EndsWithBreak = FEndsWithBreak;
        FPending.Last.reset();
    }
    // Only the first line of a run can need the break of the file's last line.
    const QByteArray lead = FEndsWithBreak ? QByteArray() : QByteArray("\r\n");
    const QByteArray bytes = lead + text + "\r\n";
    if (!lead.isEmpty() && !FLines.empty() && FLines.back().BreakLength == 0) {
        TLine& last = FLines.back();
        FPending.Last = last;
        last.Hash = qHash(QByteArrayView(FFile.ReadAt(last.Offset, last.Length) + lead));
        last.Length += lead.size();
        last.BreakLength = 2;
    }
    TLine line;
    line.Place = FNextPlace++;
    line.Offset = FContentEnd + lead.size();
    line.Length = text.size() + 2;
    line.BreakLength = 2;
    line.Number = FLines.empty() ? 1 : FLines.back().Number + 1;
    line.Hash = qHash(QByteArrayView(bytes).sliced(lead.size()));
    FLines.push_back(line);
    FContentEnd += bytes.size();
    FEndsWithBreak = true;
    FPending.Bytes += bytes;
    if (!FBatch) {
        WritePending();
    }
    record.Place = line.Place;
}

void TAsciiTableFile::WritePending() {
    if (FPending.Bytes.isEmpty()) {
        return;
    }
    try {
        FFile.ReplaceFrom(FPending.From, FPending.Bytes);
    } catch (...) {
        DropPending();
        throw;
    }
    FPending = TPending();
    Remember();
}

void TAsciiTableFile::DropPending() {
    if (FPending.Bytes.isEmpty()) {
        return;
    }
    FLines.resize(FPending.Lines);
    if (FPending.Last) {
        FLines.back() = *FPending.Last;
    }
    FContentEnd = FPending.From;
    FEndsWithBreak = FPending.EndsWithBreak;
    FPending = TPending();
}

void TAsciiTableFile::EndBatch() {
    FBatch = false;
    WritePending();
}

void TAsciiTableFile::ReplaceLine(std::vector<TLine>::iterator line, const QByteArray& bytes) {
    const int64_t end = line->Offset + line->Length;
    if (bytes.size() == line->Length) {
        FFile.WriteAt(line->Offset, bytes);
    } else {
        FFile.ReplaceFrom(line->Offset, bytes + FFile.ReadAt(end, FFile.Size() - end));
    }
    const int64_t change = bytes.size() - line->Length;
    for (auto later = line + 1; later != FLines.end(); ++later) {
        later->Offset += change;
    }
    FContentEnd += change;
    if (bytes.isEmpty()) {
        FLines.erase(line);
        FEndsWithBreak = FContentEnd == 0 || FFile.ReadAt(FContentEnd - 1, 1) == "\n";
    } else {
        line->Length = bytes.size();
        line->Hash = qHash(QByteArrayView(bytes));
    }
    Remember();
}

void TAsciiTableFile::UpdateRecord(const TRecord& record) {
    CheckWritable();
    const QByteArray text = LineText(record);
    WritePending();
    Synchronize();
    const auto line = LineOf(record);
    const QByteArray lineBreak = QByteArray("\r\n").right(line->BreakLength);
    ReplaceLine(line, text + lineBreak);
}

void TAsciiTableFile::DeleteRecord(const TRecord& record) {
    CheckWritable();
    WritePending();
    Synchronize();
    ReplaceLine(LineOf(record), QByteArray());
}

void TAsciiTableFile::Empty() {
    CheckWritable();
    DropPending();
    FFile.Truncate(0);
    FLines.clear();
    FContentEnd = 0;
    FEndsWithBreak = true;
    Remember();
}

void TAsciiTableFile::Flush(const std::vector<const TRecord*>&) {
    if (FMode == TOpenMode::omReadWrite) {
        WritePending();
        FFile.Sync();
    }
}
