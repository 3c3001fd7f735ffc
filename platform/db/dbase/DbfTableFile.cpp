/*
 * Reads and writes the records of one .DBF file and, when the header has memo fields, its memo
 * file. The constructor reads and checks the header, derives the structure, opens the memo file
 * and settles the code page that every later decode and encode uses. Appended records collect in
 * FPending and reach the file only through WritePending, either at once or, while FBatch is set,
 * at EndBatch. ReadRecords, UpdateRecord, DeleteRecord and Flush write them first, while Empty
 * drops them. FWritten marks any change since the last Flush, which then syncs the memo file and
 * the table.
 */
#include "platform/db/dbase/DbfTableFile.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/dbase/DbfFieldCodec.h"
#include "platform/db/dbase/DbfStructure.h"
#include "platform/db/dbase/DbfTextCodePage.h"
#include "platform/db/dbase/DbtFile.h"
#include "platform/db/dbase/FptFile.h"
#include "platform/db/dbase/TableFamily.h"
#include "platform/rtl/Format.h"

#include <algorithm>

namespace {

// These are the first byte of each record: Deleted marks a removed record and Live a present one.
// Live also blanks every field of a new record.
constexpr char Deleted = '*';
constexpr char Live = ' ';
// The end mark is written after the last record and is overwritten by the next append, which
// starts where it lies.
constexpr char FileEnd = 0x1A;
// Records are read in runs of about this many bytes.
constexpr int64_t ReadRun = 1 << 20;

const char* const SMemoFileMissing =
    "The table's memo file is missing: the values of its memo, picture and other blob fields are kept in "
    "a %s file of the table's name beside it.";

TBinaryFile::TAccess AccessOf(TOpenMode mode) {
    return mode == TOpenMode::omRead ? TBinaryFile::TAccess::Read : TBinaryFile::TAccess::ReadWrite;
}

} // namespace

// The code page is settled last because DbfTextCodePage is given the header and the memo file,
// both read first.
TDbfTableFile::TDbfTableFile(const QString& dataFile, TOpenMode mode)
    : FFile(std::make_unique<TBinaryFile>(dataFile, AccessOf(mode))) {
    FHeader = ReadDbfHeader(*FFile);
    FStructure = DbfStructureOf(FHeader);
    FStructure.ReadOnlyReason = ReadOnlyReason(dataFile, FHeader);
    // The memo file is opened for writing only in omReadWrite.
    FMemo = OpenMemoFile(dataFile, FHeader, mode == TOpenMode::omReadWrite);
    FStructure.CodePage = DbfTextCodePage(*FFile, FHeader, FMemo.get());
}

// A production index flag, or any .MDX or .CDX file of the table's name, makes the table
// read-only; an empty result means writable.
QString TDbfTableFile::ReadOnlyReason(const QString& dataFile, const TDbfHeader& header) {
    if (header.HasProductionIndex() || !TableFamily::Find(dataFile, QStringLiteral(".MDX")).isEmpty() ||
        !TableFamily::Find(dataFile, QStringLiteral(".CDX")).isEmpty())
        return QString::fromLatin1(SIndexesReadOnly);
    return QString();
}

QString TDbfTableFile::MemoExtension(const TDbfHeader& header) {
    if (!header.HasMemoFields())
        return QString();
    return header.MemoFormat() == TMemoFormat::Fpt ? QStringLiteral(".FPT") : QStringLiteral(".DBT");
}

std::unique_ptr<TMemoFile> TDbfTableFile::OpenMemoFile(const QString& dataFile, const TDbfHeader& header,
                                                       bool writable) {
    const QString extension = MemoExtension(header);
    if (extension.isEmpty())
        return nullptr;
    // A missing memo file fails the open, naming the file that was expected.
    const QString memoFile = TableFamily::Find(dataFile, extension);
    if (memoFile.isEmpty())
        throw EDBEngineError(TDBErrorCode::NoSuchTable, Format(SMemoFileMissing, {extension}),
                             TableContext(TableFamily::NewName(dataFile, extension)));
    auto file = std::make_unique<TBinaryFile>(memoFile, writable ? TBinaryFile::TAccess::ReadWrite
                                                                 : TBinaryFile::TAccess::Read);
    if (header.MemoFormat() == TMemoFormat::Fpt)
        return std::make_unique<TFptFile>(std::move(file));
    return std::make_unique<TDbtFile>(std::move(file), header.MemoFormat() == TMemoFormat::Dbt3);
}

std::vector<TRecord> TDbfTableFile::ReadRecords() {
    WritePending();
    // Another program may have added records since the table was opened.
    const TDbfHeader header = ReadDbfHeader(*FFile);
    // Fields or version changed since opening means FHeader no longer describes the file.
    if (header.Fields != FHeader.Fields || header.Version != FHeader.Version)
        throw EDBEngineError(TDBErrorCode::CorruptHeader, TableContext(FFile->FileName()));
    FHeader = header;
    if (FMemo)
        FMemo->Reload();
    const int64_t size = FHeader.RecordSize;
    // Each run holds at least one record. With RecordSize 100, a run holds 1048576 / 100 = 10485
    // records; with a record over 1 MiB, it holds just one.
    const int64_t perRun = std::max<int64_t>(1, ReadRun / size);
    std::vector<TRecord> records;
    // Deleted records are counted too, so this may reserve more than is kept.
    records.reserve(FHeader.RecordCount);
    QByteArray run;
    for (uint64_t first = 0; first < FHeader.RecordCount; first += perRun) {
        const int64_t count = std::min<int64_t>(perRun, FHeader.RecordCount - first);
        run.resize(count * size);
        FFile->ReadAt(RecordOffset(first), run.data(), count * size);
        for (int64_t i = 0; i < count; ++i) {
            const char* bytes = run.constData() + i * size;
            // A deleted record is skipped but still counts in first + i, so every Place stays its
            // position in the file.
            if (bytes[0] == Deleted)
                continue;
            records.emplace_back();
            DecodeRecord(bytes, first + i, records.back());
        }
    }
    return records;
}

void TDbfTableFile::DecodeRecord(const char* bytes, uint64_t number, TRecord& record) {
    // Place is 1-based: record 0 of the file is Place 1, and Place 0 names no record.
    record.Place = number + 1;
    record.Values.resize(FHeader.Fields.size());
    for (std::size_t i = 0; i < FHeader.Fields.size(); ++i) {
        const TDbfField& field = FHeader.Fields[i];
        const char* text = bytes + field.Offset;
        if (field.IsMemo())
            record.Values[i] = DecodeMemo(field, text, number);
        else if (!DecodeDbfValue(field, text, FStructure.CodePage, record.Values[i]))
            FieldError(field, number);
    }
}

TFieldValue TDbfTableFile::DecodeMemo(const TDbfField& field, const char* text, uint64_t number) {
    uint64_t block = 0;
    // Text that is no block number is reported as a damaged field, and so is a memo read that
    // fails.
    if (!DecodeMemoBlock(text, field.Width, block))
        FieldError(field, number);
    if (block == 0)
        return TFieldValue::Null();
    QByteArray data;
    try {
        data = FMemo->Read(block);
    } catch (const EDBEngineError&) {
        FieldError(field, number);
    }
    return MemoValue(field, data);
}

TFieldValue TDbfTableFile::MemoValue(const TDbfField& field, const QByteArray& data) const {
    // Empty data reads as NULL, matching EncodeMemo, which stores empty data as block 0.
    if (data.isEmpty())
        return TFieldValue::Null();
    // Blob and graphic fields keep their raw bytes; only memo text is converted from the table's
    // code page.
    if (field.Type != TFieldType::ftMemo)
        return TFieldValue::Bytes(data);
    return TFieldValue::Text(TextFromCodePage(data, FStructure.CodePage));
}

void TDbfTableFile::FieldError(const TDbfField& field, uint64_t number) const {
    const QString where = QStringLiteral("Record: %1").arg(number + 1);
    throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(FFile->FileName()) + QLatin1Char('\n') +
                                                        FieldContext(field.Name) + QLatin1Char('\n') + where);
}

void TDbfTableFile::CheckWritable() const {
    // The read-only reason found at opening is checked first, then whether the file was opened for
    // writing.
    if (!FStructure.ReadOnlyReason.isEmpty())
        throw EDBEngineError(TDBErrorCode::TableReadOnly, EngineMessage(TDBErrorCode::TableReadOnly),
                             FStructure.ReadOnlyReason + QLatin1Char('\n') + TableContext(FFile->FileName()));
    if (!FFile->Writable())
        throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(FFile->FileName()));
}

int64_t TDbfTableFile::RecordOffset(uint64_t number) const {
    return FHeader.HeaderSize + static_cast<int64_t>(number) * FHeader.RecordSize;
}

QByteArray TDbfTableFile::LiveRecord(const TRecord& record) const {
    // Place must name a record the file holds and the values must match the fields, else
    // RecordNotFound is raised.
    if (record.Place == 0 || record.Place > FHeader.RecordCount ||
        record.Values.size() != FHeader.Fields.size())
        throw EDBEngineError(TDBErrorCode::RecordNotFound, TableContext(FFile->FileName()));
    QByteArray bytes = FFile->ReadAt(RecordOffset(record.Place - 1), FHeader.RecordSize);
    if (bytes[0] == Deleted)
        throw EDBEngineError(TDBErrorCode::RecordNotFound, TableContext(FFile->FileName()));
    return bytes;
}

void TDbfTableFile::AppendRecord(TRecord& record) {
    CheckWritable();
    if (record.Values.size() != FHeader.Fields.size())
        throw EDBEngineError(TDBErrorCode::InvalidFieldType, TableContext(FFile->FileName()));
    // The header keeps the count in 32 bits, so one record past UINT32_MAX cannot be counted.
    if (FHeader.RecordCount == UINT32_MAX)
        throw EDBEngineError(TDBErrorCode::TableFull, TableContext(FFile->FileName()));
    const QByteArray bytes = EncodeRecord(record, nullptr);
    // The first pending record fixes FWrittenCount, the count on disk. WritePending uses it as the
    // write offset and DropPending as the count to restore.
    if (FPending.isEmpty())
        FWrittenCount = FHeader.RecordCount;
    FPending += bytes;
    ++FHeader.RecordCount;
    FWritten = true;
    if (!FBatch)
        WritePending();
    // Place is set even while the record waits in a batch; on an empty table the first append gets
    // 1.
    record.Place = FHeader.RecordCount;
}

// The records first, then the count that makes them part of the table: a
// failure between the two leaves the table as it was.
void TDbfTableFile::WritePending() {
    if (FPending.isEmpty())
        return;
    try {
        // The end mark goes after the new records in the same write.
        FPending.append(FileEnd);
        FFile->WriteAt(RecordOffset(FWrittenCount), FPending);
        FFile->WriteAt(1, DbfCountBytes(FHeader.RecordCount));
    } catch (...) {
        // The count returns to what the file holds and the records are discarded before the error
        // is rethrown.
        DropPending();
        throw;
    }
    FPending.clear();
}

void TDbfTableFile::DropPending() {
    if (!FPending.isEmpty()) {
        FHeader.RecordCount = FWrittenCount;
        FPending.clear();
    }
}

void TDbfTableFile::EndBatch() {
    FBatch = false;
    WritePending();
}

void TDbfTableFile::UpdateRecord(const TRecord& record) {
    CheckWritable();
    WritePending();
    // LiveRecord supplies the stored bytes, so unchanged fields keep their text.
    const QByteArray old = LiveRecord(record);
    FFile->WriteAt(RecordOffset(record.Place - 1), EncodeRecord(record, &old));
    FWritten = true;
}

void TDbfTableFile::DeleteRecord(const TRecord& record) {
    CheckWritable();
    WritePending();
    LiveRecord(record);
    // Deleting writes only the flag byte; the record keeps its place and the count stays the same.
    FFile->WriteAt(RecordOffset(record.Place - 1), &Deleted, 1);
    FWritten = true;
}

void TDbfTableFile::Empty() {
    CheckWritable();
    DropPending();
    // The count is cleared before truncating, so a failure after it leaves an empty table rather
    // than a count running past the file's end, which ReadDbfHeader would refuse.
    FFile->WriteAt(1, DbfCountBytes(0));
    FFile->Truncate(FHeader.HeaderSize);
    FFile->WriteAt(FHeader.HeaderSize, &FileEnd, 1);
    FHeader.RecordCount = 0;
    // The memo file is emptied as well, since no record refers to its blocks any more.
    if (FMemo)
        FMemo->Empty();
    FWritten = true;
}

void TDbfTableFile::Flush(const std::vector<const TRecord*>&) {
    // The argument is not used; pending appends are written even when nothing else changed.
    WritePending();
    if (!FWritten)
        return;
    if (FMemo)
        FMemo->Sync();
    FFile->Sync();
    FWritten = false;
}

// A value equal to the one stored keeps its text: what reading made of it
// (bytes the table's code page leaves undefined, digits past a double's
// precision, another program's spelling) survives an update of the record's
// other fields.
QByteArray TDbfTableFile::EncodeRecord(const TRecord& record, const QByteArray* old) {
    QByteArray bytes(FHeader.RecordSize, Live);
    for (std::size_t i = 0; i < FHeader.Fields.size(); ++i) {
        const TDbfField& field = FHeader.Fields[i];
        char* out = bytes.data() + field.Offset;
        TFieldValue stored;
        if (field.IsMemo())
            EncodeMemo(field, record.Values[i], old, out);
        else if (old && DecodeDbfValue(field, old->constData() + field.Offset, FStructure.CodePage, stored) &&
                 stored == record.Values[i])
            std::copy_n(old->constData() + field.Offset, field.Width, out);
        else
            EncodeDbfValue(field, record.Values[i], FStructure.CodePage, out);
    }
    return bytes;
}

QByteArray TDbfTableFile::MemoData(const TDbfField& field, const TFieldValue& value) const {
    // Memo text is converted to the table's code page; any other kind is written as its bytes.
    if (value.Kind() == TFieldValue::TKind::Text)
        return TextToCodePage(value.AsText(), FStructure.CodePage);
    return value.AsBytes();
}

// A value equal to the one stored keeps its blocks; any other is added at the
// end of the memo file.
void TDbfTableFile::EncodeMemo(const TDbfField& field, const TFieldValue& value, const QByteArray* old,
                               char* out) {
    const QByteArray data = MemoData(field, value);
    // An empty value, text or bytes, is stored as block 0, which reads back as NULL.
    if (data.isEmpty()) {
        EncodeMemoBlock(0, field.Width, out);
        return;
    }
    uint64_t block = 0;
    if (old && DecodeMemoBlock(old->constData() + field.Offset, field.Width, block) && block != 0) {
        try {
            // The old block is kept only when its value, read back the same way, equals the new
            // one.
            if (MemoValue(field, FMemo->Read(block)) == value) {
                EncodeMemoBlock(block, field.Width, out);
                return;
            }
        } catch (const EDBEngineError&) {
            // A damaged old value is simply replaced.
        }
    }
    // The field then holds the number of the block that FMemo->Write returns.
    EncodeMemoBlock(FMemo->Write(data, field.Type), field.Width, out);
}
