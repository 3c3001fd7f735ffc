/*
 * Holds a text table's records as byte spans of its file, found by a subclass's FindRecords during
 * Scan, and gives each span a Place number that callers use to name a record. FKnown is the file's
 * stamp at the last scan or own write. Synchronize rescans only when the stamp differs, and
 * KeepPlaces carries Places over to spans that are unchanged. Appends gather in FPending and reach
 * the file through WritePending; updates and deletes first write pending appends, then rewrite
 * bytes through ReplaceSpan.
 */
#include "platform/db/ascii/TextTableFile.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"

#include <algorithm>

#include <QHashFunctions>

namespace {

constexpr char EndOfFile = '\x1A';

} // namespace

TTextTableFile::TTextTableFile(const QString& dataFile, TOpenMode mode)
    : FDataFile(dataFile), FMode(mode), FFile(dataFile, mode == TOpenMode::omReadWrite) {}

QByteArray TTextTableFile::Scan() {
    const TTextDataFile::TStamp stamp = FFile.Stamp();
    const QByteArray content = FFile.ReadAll();
    int64_t end = content.size();
    // A trailing EndOfFile byte is left out of the text; span offsets still index content, because
    // text is a prefix of it.
    if (end > 0 && content[qsizetype(end - 1)] == EndOfFile) {
        --end;
    }
    const QByteArrayView text = QByteArrayView(content).first(qsizetype(end));
    FByteOrderMark = text.startsWith(Utf8ByteOrderMark);
    TContent found = FindRecords(text, FByteOrderMark ? Utf8ByteOrderMark.size() : 0);
    for (TSpan& span : found.Records) {
        // The hash lets KeepPlaces tell a record rewritten at the same offset and length from an
        // unchanged one.
        span.Hash = qHash(text.sliced(qsizetype(span.Offset), qsizetype(span.Length)));
    }
    KeepPlaces(found.Records, FKnown && *FKnown == stamp);
    FSpans = std::move(found.Records);
    FRecordsStart = found.RecordsStart;
    FContentEnd = end;
    FEndsWithBreak = ContentEndsWithBreak();
    FKnown = stamp;
    return content;
}

int TTextTableFile::CodePageOfText(QByteArrayView text, int pageOfAscii, int otherPage) const {
    if (FByteOrderMark || IsUtf8WithNonAscii(text)) {
        return Utf8CodePage;
    }
    return IsAsciiBytes(text) ? pageOfAscii : otherPage;
}

bool TTextTableFile::ContentEndsWithBreak() const {
    const int64_t start = FByteOrderMark ? Utf8ByteOrderMark.size() : 0;
    // An empty file, or one holding only the BOM, counts as ending with a break, so the first
    // append needs no leading one. This reads the file, so the file must already hold the content
    // up to FContentEnd.
    return FContentEnd <= start || FFile.ReadAt(FContentEnd - 1, 1) == "\n";
}

void TTextTableFile::KeepPlaces(std::vector<TSpan>& spans, bool unchanged) {
    if (unchanged && spans.size() == FSpans.size()) {
        for (std::size_t i = 0; i < spans.size(); ++i) {
            spans[i].Place = FSpans[i].Place;
        }
        return;
    }
    // Both lists are in file order: one pass pairs the records at equal offsets.
    auto former = FSpans.begin();
    // Example: when another program deletes the second of three records, the first keeps its
    // Place, while the third has moved and gets a new one.
    for (TSpan& span : spans) {
        while (former != FSpans.end() && former->Offset < span.Offset) {
            ++former;
        }
        const bool same = former != FSpans.end() && former->Offset == span.Offset &&
                          former->Length == span.Length && former->Hash == span.Hash;
        span.Place = same ? former->Place : FNextPlace++;
    }
}

void TTextTableFile::Synchronize() {
    if (!FKnown || FFile.Stamp() != *FKnown) {
        Scan();
    }
}

void TTextTableFile::Remember() {
    // Taken after each own write, so the next Synchronize does not rescan for that write.
    FKnown = FFile.Stamp();
}

std::vector<TRecord> TTextTableFile::ReadRecords() {
    // Pending appends are written first so that the scan sees them.
    WritePending();
    const QByteArray content = Scan();
    std::vector<TRecord> records;
    records.reserve(FSpans.size());
    for (const TSpan& span : FSpans) {
        TRecord record;
        record.Place = span.Place;
        ReadRecord(
            QByteArrayView(content.constData() + span.Offset, qsizetype(span.Length - span.BreakLength)),
            span, record);
        records.push_back(std::move(record));
    }
    return records;
}

void TTextTableFile::CheckWritable() const {
    if (FMode != TOpenMode::omReadWrite) {
        throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(FDataFile));
    }
}

std::vector<TTextTableFile::TSpan>::iterator TTextTableFile::SpanOf(const TRecord& record) {
    // A binary search by Place, so FSpans must be in ascending Place order.
    const auto span = std::lower_bound(FSpans.begin(), FSpans.end(), record.Place,
                                       [](const TSpan& s, uint64_t place) { return s.Place < place; });
    if (span == FSpans.end() || span->Place != record.Place) {
        throw EDBEngineError(TDBErrorCode::RecordNotFound, TableContext(FDataFile));
    }
    return span;
}

void TTextTableFile::AppendRecord(TRecord& record) {
    CheckWritable();
    // The text is built before any state changes, so a record that RecordText rejects leaves spans
    // and pending bytes as they were.
    const QByteArray text = RecordText(record);
    if (FPending.Bytes.isEmpty()) {
        Synchronize();
        // The state before the run is saved so that DropPending can undo the whole run.
        FPending.From = FContentEnd;
        FPending.Records = FSpans.size();
        FPending.EndsWithBreak = FEndsWithBreak;
        FPending.Last.reset();
    }
    // Only the first record of a run can need the break of what the file ends with.
    const QByteArray lineBreak = LineBreak();
    const QByteArray lead = FEndsWithBreak ? QByteArray() : lineBreak;
    const QByteArray bytes = lead + text + lineBreak;
    // Example: for content "a,b\r\nx,y" with no final break and CR LF breaks, appending "1,2"
    // writes "\r\n1,2\r\n"; the last span grows from 3 to 5 bytes with BreakLength 2, and the new
    // span starts at offset 10.
    if (!lead.isEmpty() && !FSpans.empty() && FSpans.back().BreakLength == 0 &&
        FSpans.back().Offset + FSpans.back().Length == FContentEnd) {
        TSpan& last = FSpans.back();
        FPending.Last = last;
        last.Hash = qHash(QByteArrayView(FFile.ReadAt(last.Offset, last.Length) + lead));
        last.Length += lead.size();
        last.BreakLength = int(lead.size());
    }
    TSpan span;
    span.Place = FNextPlace++;
    span.Offset = FContentEnd + lead.size();
    span.Length = text.size() + lineBreak.size();
    span.BreakLength = int(lineBreak.size());
    span.Line = FSpans.empty() ? 1 : FSpans.back().Line + 1;
    // Hashed over the same bytes Scan would hash for this span, so a later scan keeps its Place.
    span.Hash = qHash(QByteArrayView(bytes).sliced(lead.size()));
    FSpans.push_back(span);
    FContentEnd += bytes.size();
    FEndsWithBreak = true;
    FPending.Bytes += bytes;
    if (!FBatch) {
        WritePending();
    }
    record.Place = span.Place;
}

void TTextTableFile::WritePending() {
    if (FPending.Bytes.isEmpty()) {
        return;
    }
    try {
        // From is the content's end when the run began, so a trailing EndOfFile byte after it is
        // overwritten.
        FFile.ReplaceFrom(FPending.From, FPending.Bytes);
    } catch (...) {
        DropPending();
        throw;
    }
    FPending = TPending();
    Remember();
}

void TTextTableFile::DropPending() {
    if (FPending.Bytes.isEmpty()) {
        return;
    }
    // The appends never reached the file, so spans, content end and break flag go back to where
    // they were before the run.
    FSpans.resize(FPending.Records);
    if (FPending.Last) {
        FSpans.back() = *FPending.Last;
    }
    FContentEnd = FPending.From;
    FEndsWithBreak = FPending.EndsWithBreak;
    FPending = TPending();
}

void TTextTableFile::EndBatch() {
    FBatch = false;
    WritePending();
}

void TTextTableFile::ReplaceSpan(std::vector<TSpan>::iterator span, const QByteArray& bytes) {
    const int64_t end = span->Offset + span->Length;
    // A record of the same length is overwritten in place; otherwise everything from the record to
    // the file's end is rewritten.
    if (bytes.size() == span->Length) {
        FFile.WriteAt(span->Offset, bytes);
    } else {
        FFile.ReplaceFrom(span->Offset, bytes + FFile.ReadAt(end, FFile.Size() - end));
    }
    const int64_t change = bytes.size() - span->Length;
    for (auto later = span + 1; later != FSpans.end(); ++later) {
        later->Offset += change;
    }
    FContentEnd += change;
    // An empty replacement is a deletion; the break flag is read again because the last record may
    // be the one removed.
    if (bytes.isEmpty()) {
        FSpans.erase(span);
        FEndsWithBreak = ContentEndsWithBreak();
    } else {
        span->Length = bytes.size();
        span->Hash = qHash(QByteArrayView(bytes));
    }
    Remember();
}

void TTextTableFile::UpdateRecord(const TRecord& record) {
    CheckWritable();
    const QByteArray text = RecordText(record);
    WritePending();
    Synchronize();
    const auto span = SpanOf(record);
    // An unchanged record is not rewritten, so its bytes, quoting included, stay as they are.
    if (Holds(*span, record)) {
        return;
    }
    // Keeps the record's own break: BreakLength 0, 1 or 2 gives none, LF or CR LF.
    const QByteArray lineBreak = QByteArray("\r\n").right(span->BreakLength);
    ReplaceSpan(span, text + lineBreak);
}

bool TTextTableFile::Holds(const TSpan& span, const TRecord& record) const {
    TRecord stored;
    try {
        ReadRecord(FFile.ReadAt(span.Offset, span.Length - span.BreakLength), span, stored);
    } catch (const EDBEngineError&) {
        return false;
    }
    return stored.Values == record.Values;
}

void TTextTableFile::DeleteRecord(const TRecord& record) {
    CheckWritable();
    WritePending();
    Synchronize();
    ReplaceSpan(SpanOf(record), QByteArray());
}

void TTextTableFile::Empty() {
    CheckWritable();
    DropPending();
    Synchronize();
    // Cuts the file to where the records start, keeping everything before the first record.
    FFile.Truncate(FRecordsStart);
    FSpans.clear();
    FContentEnd = FRecordsStart;
    FEndsWithBreak = ContentEndsWithBreak();
    Remember();
}

void TTextTableFile::Flush(const std::vector<const TRecord*>&) {
    if (FMode == TOpenMode::omReadWrite) {
        WritePending();
        FFile.Sync();
    }
}
