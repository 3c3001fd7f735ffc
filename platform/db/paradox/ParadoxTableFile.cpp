/*
 * Opens a Paradox table's data file and, when it has blob fields, its blob file, reads the chain
 * of data blocks into a record store, and writes changes back. Each record lives in the store
 * under a place. FChain lists the blocks in chain order with the places each holds, and FillBlock
 * turns a chain position back into file bytes, linking its neighbours and encrypting when the
 * header has a key. Unkeyed tables write a change through to its block at once, or hold appends in
 * FPending during a batch until WritePending. Keyed tables set FDirty and leave their blocks alone
 * until Flush rewrites them in key order with a new index. Blob values a record drops are freed
 * only after the records without them are on disk.
 */
#include "platform/db/paradox/ParadoxTableFile.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/paradox/ParadoxBlobFile.h"
#include "platform/db/paradox/ParadoxBytes.h"
#include "platform/db/paradox/ParadoxCipher.h"
#include "platform/db/paradox/ParadoxFamily.h"
#include "platform/db/paradox/ParadoxFile.h"
#include "platform/db/paradox/ParadoxPrimaryIndex.h"
#include "platform/db/paradox/ParadoxRecordCodec.h"
#include "platform/db/paradox/ParadoxRecordSource.h"
#include "platform/db/paradox/ParadoxStructure.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_set>

#include <QFileInfo>

namespace {

// The chain links hold block numbers in 16 bits, so a table has at most this many data blocks;
// appends and Rewrite answer TableFull at it.
inline constexpr int MaxTableBlocks = 0xFFFF;

const char* const SBlobFileMissing =
    "The table's blob file is missing: the values of its memo, picture and other blob fields are kept "
    "in a .MB file of the table's name beside it.";

// Same count, and each pair alike in type, size byte and name; RereadHeader treats any difference
// as a changed table.
bool SameFields(const std::vector<TParadoxField>& a, const std::vector<TParadoxField>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TParadoxField& x, const TParadoxField& y) {
                          return x.Type == y.Type && x.SizeByte == y.SizeByte && x.Name == y.Name;
                      });
}

} // namespace

// The order matters: the header is read before the password check and the structure, the read-only
// reason is set before OpenBlobFile chooses the blob file's access, and the codec is given the
// blob file, which stays null for a table without blob fields.
TParadoxTableFile::TParadoxTableFile(const QString& dataFile, TOpenMode mode, const QStringList& passwords)
    : FFileName(dataFile) {
    OpenFiles(mode);
    FHeader = ReadParadoxHeader(*FData);
    CheckPassword(passwords);
    FStructure = ParadoxStructureOf(FHeader);
    SetReadOnlyReason();
    OpenBlobFile();
    FIndexFileName = ParadoxCompanion(FFileName, QStringLiteral("PX"));
    FCodec = std::make_unique<TParadoxRecordCodec>(FHeader, FBlobs.get());
    FRecords = std::make_unique<TParadoxRecordStore>(FHeader.RecordSize);
    FAutoInc = FHeader.AutoInc;
}

TParadoxTableFile::~TParadoxTableFile() = default;

// A read-write open that the file's permissions refuse falls back to reading and sets
// FFileReadOnly, so the table still opens; any other failure propagates.
void TParadoxTableFile::OpenFiles(TOpenMode mode) {
    FWritable = mode == TOpenMode::omReadWrite;
    if (!FWritable) {
        FData = std::make_unique<TParadoxFile>(FFileName, TParadoxFile::TAccess::Read);
        return;
    }
    try {
        FData = std::make_unique<TParadoxFile>(FFileName, TParadoxFile::TAccess::ReadWrite);
    } catch (const EDBEngineError& error) {
        if (error.ErrorCode() != TDBErrorCode::TableReadOnly)
            throw;
        FData = std::make_unique<TParadoxFile>(FFileName, TParadoxFile::TAccess::Read);
        FFileReadOnly = true;
    }
}

void TParadoxTableFile::CheckPassword(const QStringList& passwords) const {
    // A header key of 0 takes no password. Otherwise each password is converted to ANSI and its
    // checksum compared with the key, and the first match lets the table open.
    if (FHeader.Key == 0)
        return;
    for (const QString& password : passwords)
        if (ParadoxPasswordChecksum(ToAnsi(password)) == FHeader.Key)
            return;
    throw EDBEngineError(TDBErrorCode::InvalidPassword, TableContext(FFileName));
}

void TParadoxTableFile::SetReadOnlyReason() {
    // Secondary index files take precedence over the other causes; header write protection and
    // file permissions both give the engine's plain read-only message.
    if (!ParadoxSecondaryIndexFiles(FFileName).isEmpty())
        FStructure.ReadOnlyReason = QString::fromLatin1(SIndexesReadOnly);
    else if (FHeader.WriteProtected || FFileReadOnly)
        FStructure.ReadOnlyReason = EngineMessage(TDBErrorCode::TableReadOnly);
}

void TParadoxTableFile::OpenBlobFile() {
    const bool hasBlobs = std::any_of(FHeader.Fields.begin(), FHeader.Fields.end(),
                                      [](const TParadoxField& field) { return field.IsBlob(); });
    // Only a table with a blob field opens the .MB companion, for writing only when the table
    // itself may be written; a blob file that may only be read makes the whole table read-only.
    if (!hasBlobs)
        return;
    const QString blobFile = ParadoxCompanion(FFileName, QStringLiteral("MB"));
    const bool write = FWritable && FStructure.ReadOnlyReason.isEmpty();
    std::unique_ptr<TParadoxFile> file;
    try {
        file = std::make_unique<TParadoxFile>(blobFile, write ? TParadoxFile::TAccess::ReadWrite
                                                              : TParadoxFile::TAccess::Read);
    } catch (const EDBEngineError& error) {
        // A table whose blob file is missing is damaged, not absent.
        if (error.ErrorCode() == TDBErrorCode::NoSuchTable)
            throw EDBEngineError(TDBErrorCode::CorruptFile, QString::fromLatin1(SBlobFileMissing),
                                 TableContext(blobFile));
        if (error.ErrorCode() != TDBErrorCode::TableReadOnly)
            throw;
        file = std::make_unique<TParadoxFile>(blobFile, TParadoxFile::TAccess::Read);
        FStructure.ReadOnlyReason = EngineMessage(TDBErrorCode::TableReadOnly);
    }
    FBlobs = std::make_unique<TParadoxBlobFile>(std::move(file), FHeader.Key);
}

void TParadoxTableFile::CheckWritable() const {
    // Every change starts here. A reason other than the engine's own read-only message is added to
    // the context on a new line, so the cause shows.
    if (!FWritable)
        throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(FFileName));
    const QString& reason = FStructure.ReadOnlyReason;
    if (!reason.isEmpty())
        throw EDBEngineError(TDBErrorCode::TableReadOnly, EngineMessage(TDBErrorCode::TableReadOnly),
                             TableContext(FFileName) + (reason == EngineMessage(TDBErrorCode::TableReadOnly)
                                                            ? QString()
                                                            : '\n' + reason));
}

void TParadoxTableFile::RaiseWithTable(const EDBEngineError& error) const {
    // An error whose context already starts with "Table: " is thrown as it is, so nested calls do
    // not name the table twice; otherwise the table's context comes first and the old context
    // follows on a new line.
    if (error.Context().startsWith(QStringLiteral("Table: ")))
        throw error;
    throw EDBEngineError(error.ErrorCode(), error.EngineText(),
                         TableContext(FFileName) +
                             (error.Context().isEmpty() ? QString() : '\n' + error.Context()));
}

// ---- Blocks ----

QByteArray TParadoxTableFile::ReadBlock(int number) const {
    // Block numbers start at 1. An encrypted block is decrypted with its block number as part of
    // the cipher input.
    QByteArray block = FData->ReadAt(BlockOffset(number), FHeader.BlockSize());
    if (FHeader.Key != 0)
        DecryptParadoxDataBlock(block.data(), static_cast<int>(block.size()), FHeader.Key,
                                static_cast<uint32_t>(number));
    return block;
}

int64_t TParadoxTableFile::BlockOffset(int number) const {
    // For example, with HeaderSize 2048 and 2048-byte blocks, block 3 starts at 2048 + 2 × 2048 =
    // 6144.
    return FHeader.HeaderSize + int64_t{number - 1} * FHeader.BlockSize();
}

// The block's bytes as the file holds them, into BlockSize zeroed bytes at b.
void TParadoxTableFile::FillBlock(std::size_t position, char* b) const {
    const TBlock& block = FChain[position];
    // Bytes 0–1 hold the next block's number and bytes 2–3 the previous one's, both taken from the
    // chain neighbours; 0 marks either end of the chain.
    PutLE16(b, static_cast<uint16_t>(position + 1 < FChain.size() ? FChain[position + 1].Number : 0));
    PutLE16(b + 2, static_cast<uint16_t>(position > 0 ? FChain[position - 1].Number : 0));
    const int count = static_cast<int>(block.Records.size());
    // Bytes 4–5 hold the last record's offset, (count − 1) × RecordSize: 3 records of 20 bytes
    // give 40, while an empty block gives −20, which LoadBlock reads back as 0 bytes used.
    PutLE16(b + 4, static_cast<uint16_t>(static_cast<int16_t>((count - 1) * FHeader.RecordSize)));
    char* at = b + ParadoxBlockHeaderSize;
    for (uint64_t place : block.Records) {
        std::memcpy(at, FRecords->Bytes(place), static_cast<size_t>(FHeader.RecordSize));
        at += FHeader.RecordSize;
    }
    // Encryption runs last, over the whole block with its header, keyed on the block's own number.
    if (FHeader.Key != 0)
        EncryptParadoxDataBlock(b, FHeader.BlockSize(), FHeader.Key, static_cast<uint32_t>(block.Number));
}

void TParadoxTableFile::WriteBlock(std::size_t position) {
    // The image starts zeroed, so the room after the last record is written as zeros.
    QByteArray image(FHeader.BlockSize(), '\0');
    FillBlock(position, image.data());
    FData->WriteAt(BlockOffset(FChain[position].Number), image);
}

// The blocks from first on, neighbours in the file written together in runs of
// up to a quarter megabyte: fewer, larger writes.
void TParadoxTableFile::WriteBlocksFrom(std::size_t first) {
    constexpr int RunBytes = 256 * 1024;
    const int size = FHeader.BlockSize();
    QByteArray run;
    run.reserve(RunBytes + size);
    int runFirst = 0;
    for (std::size_t position = first; position < FChain.size(); ++position) {
        const int number = FChain[position].Number;
        const int runBlocks = static_cast<int>(run.size() / size);
        // A run is written out when the next block does not follow its last one in the file, or
        // when it has reached RunBytes: blocks 5, 6, 7 and 9 go out as 5–7 at block 5's offset,
        // then 9 alone.
        if (runBlocks > 0 && (number != runFirst + runBlocks || run.size() >= RunBytes)) {
            FData->WriteAt(BlockOffset(runFirst), run);
            run.resize(0);
        }
        if (run.isEmpty())
            runFirst = number;
        run.resize(run.size() + size, '\0');
        FillBlock(position, run.data() + run.size() - size);
    }
    if (!run.isEmpty())
        FData->WriteAt(BlockOffset(runFirst), run);
}

void TParadoxTableFile::WriteHeader() {
    // An empty chain stores 0 as both the first and the last block.
    FHeader.FirstBlock = FChain.empty() ? 0 : FChain.front().Number;
    FHeader.LastBlock = FChain.empty() ? 0 : FChain.back().Number;
    FHeader.AutoInc = FAutoInc;
    FHeader.StoreCounts();
    // Only the fixed part of the header is written; the field descriptions after it are never
    // changed here.
    FData->WriteAt(0, FHeader.Bytes.left(ParadoxTableHeaderFixed));
}

// Walks the chain from the first block. Every block is visited at most once and
// must lie inside the file and hold a whole number of records.
void TParadoxTableFile::LoadBlocks() {
    // The chain and store are emptied and FLoaded cleared first, so a failure leaves nothing
    // marked as read.
    FChain.clear();
    FRecords->Clear();
    FLoaded = false;
    FRecords->Reserve(RecordsInFile());
    // visited is indexed by block number, 1 to FileBlocks; a number past FileBlocks, or one seen
    // before (a loop), makes the file corrupt instead of being read forever.
    std::vector<bool> visited(static_cast<std::size_t>(FHeader.FileBlocks) + 1, false);
    int number = FHeader.FileBlocks > 0 ? FHeader.FirstBlock : 0;
    try {
        while (number != 0) {
            if (number > FHeader.FileBlocks || visited[static_cast<std::size_t>(number)])
                throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(FFileName));
            visited[static_cast<std::size_t>(number)] = true;
            number = LoadBlock(number);
        }
    } catch (...) {
        // Half a chain must never be written back.
        FChain.clear();
        FRecords->Clear();
        throw;
    }
    // The header's record count is replaced by the records actually found.
    FHeader.NumRecords = static_cast<uint32_t>(FRecords->Count());
    // An empty block left in the chain asks the next Flush to pack the blocks.
    FCompact =
        std::any_of(FChain.begin(), FChain.end(), [](const TBlock& block) { return block.Records.empty(); });
    FLoaded = true;
}

// The records the data blocks the file holds have room for: as many as a chain
// may bring, never more, whatever a damaged header says.
std::size_t TParadoxTableFile::RecordsInFile() const {
    const int64_t blocks =
        std::min<int64_t>(FHeader.FileBlocks, (FData->Size() - FHeader.HeaderSize) / FHeader.BlockSize());
    return blocks > 0 ? static_cast<std::size_t>(blocks) * static_cast<std::size_t>(FHeader.RecordsPerBlock())
                      : 0;
}

// Changes need the whole chain: a record added to a chain read in part would
// cut off the rest.
void TParadoxTableFile::EnsureLoaded() {
    // With FDirty set, memory holds changes the file lacks, and reading the file again would lose
    // them.
    if (!FLoaded && !FDirty) {
        RereadHeader();
        LoadBlocks();
    }
}

int TParadoxTableFile::LoadBlock(int number) {
    const QByteArray image = ReadBlock(number);
    // The stored value is the last record's offset, so adding RecordSize gives the bytes used: −20
    // + 20 = 0 for an empty block. A negative size, a partial record, or more than the block holds
    // is corrupt.
    const int size = static_cast<int16_t>(GetLE16(image.constData() + 4)) + FHeader.RecordSize;
    if (size < 0 || size % FHeader.RecordSize != 0 || ParadoxBlockHeaderSize + size > FHeader.BlockSize())
        throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(FFileName));
    TBlock block{number, {}};
    for (int at = ParadoxBlockHeaderSize; at < ParadoxBlockHeaderSize + size; at += FHeader.RecordSize) {
        // Each record is stored with the chain position of its block, which DropPending,
        // UpdateRecord and RemoveFromChain use to find that block.
        block.Records.push_back(FRecords->Add(image.constData() + at, static_cast<int>(FChain.size())));
    }
    FChain.push_back(std::move(block));
    // The next-block link from bytes 0–1; 0 ends the loop in LoadBlocks.
    return GetLE16(image.constData());
}

std::vector<TRecord> TParadoxTableFile::DecodedRecords(const std::vector<uint64_t>& order) const {
    std::vector<TRecord> records;
    try {
        // Keyed tables, and tables whose fields the record source cannot hold, are decoded in full
        // here. Codec errors are thrown again with the table named.
        if (!FHeader.Keyed() && TParadoxRecordSource::Holds(FHeader))
            return UndecodedRecords(order);
        records.reserve(order.size());
        for (uint64_t place : order) {
            TRecord record;
            record.Place = place;
            record.Values = FCodec->Decode(FRecords->Bytes(place));
            records.push_back(std::move(record));
        }
    } catch (const EDBEngineError& error) {
        RaiseWithTable(error);
    }
    return records;
}

// The records kept as the bytes the store holds now, each value decoded when it
// is read: opening a large table then costs no value per field and no copy. Their
// values are checked here all the same, so that a damaged table is refused as
// it opens.
std::vector<TRecord> TParadoxTableFile::UndecodedRecords(const std::vector<uint64_t>& order) const {
    // Check throws on the first bad record, before any record is built.
    for (uint64_t place : order)
        TParadoxRecordSource::Check(FHeader, FRecords->Bytes(place));
    // A single source sharing the store's bytes serves every record; each record holds it together
    // with its own place.
    const std::shared_ptr<const TRecordSource> source =
        std::make_shared<TParadoxRecordSource>(FHeader, FRecords->Shared(), FRecords->FirstPlace());
    std::vector<TRecord> records(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        records[i].Place = order[i];
        records[i].Values = TRecordValues(source, order[i]);
    }
    return records;
}

void TParadoxTableFile::SortByKey(std::vector<TRecord>& records) const {
    const auto keyFields = static_cast<std::size_t>(FHeader.KeyFields);
    const int codePage = FHeader.CodePage;
    // Stable, so records with equal keys keep the order they were read in; the first KeyFields
    // values are compared in turn under the table's code page.
    std::stable_sort(records.begin(), records.end(),
                     [keyFields, codePage](const TRecord& a, const TRecord& b) {
                         for (std::size_t i = 0; i < keyFields; ++i) {
                             const int order = CompareValues(a.Values[i], b.Values[i], codePage);
                             if (order != 0)
                                 return order < 0;
                         }
                         return false;
                     });
}

void TParadoxTableFile::RereadHeader() {
    FData->Refresh();
    TParadoxHeader header = ReadParadoxHeader(*FData);
    // A table whose fields or password key changed since it was opened cannot be read with the
    // codec built for it.
    if (!SameFields(header.Fields, FHeader.Fields) || header.Key != FHeader.Key)
        throw EDBEngineError(TDBErrorCode::CorruptHeader, TableContext(FFileName));
    FHeader = std::move(header);
    // The counter never goes back, even when the file's is lower than numbers already handed out.
    FAutoInc = std::max(FAutoInc, FHeader.AutoInc);
    if (FBlobs)
        FBlobs->Refresh();
}

std::vector<TRecord> TParadoxTableFile::ReadRecords() {
    // Appends waiting in a batch are written first, so the file read next holds them.
    WritePending();
    std::vector<uint64_t> order;
    // With no keyed changes in memory, the header and chain are read again so the records follow
    // the file; otherwise the store's places are used as they stand.
    if (!FDirty) {
        RereadHeader();
        LoadBlocks();
        for (const TBlock& block : FChain)
            order.insert(order.end(), block.Records.begin(), block.Records.end());
    } else {
        order = FRecords->Places();
    }
    std::vector<TRecord> records = DecodedRecords(order);
    // Every AutoInc value read raises the counter, so new numbers pass all the existing ones.
    for (const TRecord& record : records)
        NoteAutoInc(record.Values);
    if (FHeader.Keyed())
        SortByKey(records);
    return records;
}

// ---- Changes ----

void TParadoxTableFile::NoteAutoInc(const TRecordValues& values) {
    // Only fields present in both the header and the values are looked at, and negative values
    // count as 0.
    for (std::size_t i = 0; i < FHeader.Fields.size() && i < values.size(); ++i) {
        if (FHeader.Fields[i].Type != ParadoxType::AutoInc)
            continue;
        // A copy, so that an undecoded record stays so.
        const TFieldValue value = values.Value(i);
        if (!value.IsNull())
            FAutoInc =
                std::max<uint32_t>(FAutoInc, static_cast<uint32_t>(std::max<int64_t>(value.AsInteger(), 0)));
    }
}

// A new record's values lack some (an empty AutoInc field, or fields at the end).
bool TParadoxTableFile::TakesValues(const TRecordValues& values) const {
    // A record whose value count differs from the field count takes values; AssignAutoInc then
    // resizes it to the field count.
    if (values.size() != FHeader.Fields.size())
        return true;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (FHeader.Fields[i].Type == ParadoxType::AutoInc && values.Value(i).IsNull())
            return true;
    return false;
}

// A new record's empty AutoInc fields take the next numbers; past the largest
// number a field holds the table is full.
void TParadoxTableFile::AssignAutoInc(TRecordValues& values) {
    values.resize(FHeader.Fields.size());
    for (std::size_t i = 0; i < FHeader.Fields.size(); ++i) {
        if (FHeader.Fields[i].Type != ParadoxType::AutoInc || !values[i].IsNull())
            continue;
        // With FAutoInc at 41 and two empty AutoInc fields, they get 42 and 43. Once the counter
        // reaches the largest int32, no number is left and the table is full.
        if (FAutoInc >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            throw EDBEngineError(TDBErrorCode::TableFull, TableContext(FFileName));
        values[i] = TFieldValue::Integer(++FAutoInc);
    }
    // This lifts the counter past any AutoInc value the caller gave.
    NoteAutoInc(values);
}

void TParadoxTableFile::AppendRecord(TRecord& record) {
    CheckWritable();
    EnsureLoaded();
    // Saved so that a failure before the record is placed returns the counter to it.
    const uint32_t autoInc = FAutoInc;
    // Values the record takes are given to a copy, so that a failure leaves the
    // record as it was.
    const bool takesValues = TakesValues(record.Values);
    TRecordValues completed;
    QByteArray bytes;
    try {
        if (takesValues) {
            completed = record.Values;
            AssignAutoInc(completed);
        } else {
            NoteAutoInc(record.Values);
        }
        bytes = FCodec->Encode(takesValues ? completed : record.Values, nullptr);
    } catch (...) {
        FAutoInc = autoInc;
        throw;
    }
    // Only an unkeyed append that needs a new block can find the table full; the blob values that
    // Encode already wrote for the record are then freed.
    if (!FHeader.Keyed() && !LastBlockHasRoom() && FHeader.FileBlocks >= MaxTableBlocks) {
        FAutoInc = autoInc;
        FCodec->FreeBlobs(FCodec->BlobPlaces(bytes.constData()));
        throw EDBEngineError(TDBErrorCode::TableFull, TableContext(FFileName));
    }
    uint64_t place = 0;
    // A keyed record waits in the store with no block (−1) until Flush places it.
    if (FHeader.Keyed()) {
        place = FRecords->Add(bytes.constData(), -1);
        FDirty = true;
        ++FHeader.NumRecords;
    } else {
        place = AppendToChain(bytes, autoInc);
    }
    // The record takes its completed values and its place only once it is stored.
    if (takesValues)
        record.Values = std::move(completed);
    record.Place = place;
}

bool TParadoxTableFile::LastBlockHasRoom() const {
    // An empty chain has no last block, so the first append makes block 1.
    return !FChain.empty() && static_cast<int>(FChain.back().Records.size()) < FHeader.RecordsPerBlock();
}

// The record goes into the last block, or a new one after it, in memory; it is
// written at once outside a batch. Answers its place.
uint64_t TParadoxTableFile::AppendToChain(const QByteArray& bytes, uint32_t autoIncBefore) {
    // The first append not yet written records what the file holds, for WritePending and
    // DropPending.
    if (FPending.empty())
        FWritten = {FChain.size(), FHeader.FileBlocks, FHeader.NumRecords, autoIncBefore};
    if (!LastBlockHasRoom()) {
        // A new block always takes the number after the file's last block, so it lies at the
        // file's end.
        FChain.push_back({FHeader.FileBlocks + 1, {}});
        FHeader.FileBlocks = FChain.back().Number;
    }
    const uint64_t place = FRecords->Add(bytes.constData(), static_cast<int>(FChain.size() - 1));
    FChain.back().Records.push_back(place);
    ++FHeader.NumRecords;
    FPending.push_back(place);
    if (!FBatch)
        WritePending();
    return place;
}

// The blocks of the appends not written yet, so that the file is a valid table
// after every write: the new blocks first, which the chain does not reach yet,
// then the header counting them, and the former last block, which links them,
// last. A failure forgets those appends.
void TParadoxTableFile::WritePending() {
    if (FPending.empty())
        return;
    // FWritten.Blocks is the chain length before these appends, and written − 1 is the block that
    // was last then.
    const std::size_t written = FWritten.Blocks;
    const bool grown = FChain.size() > written;
    try {
        WriteBlocksFrom(written);
        // If no block was added, only that former last block changed, and it is written before the
        // header. If the chain was empty (written 0), WriteBlocksFrom(0) writes every block before
        // the header names the first one.
        if (written > 0 && !grown)
            WriteBlock(written - 1);
        WriteHeader();
        if (written > 0 && grown)
            WriteBlock(written - 1);
    } catch (...) {
        DropPending();
        throw;
    }
    FPending.clear();
}

// The chain goes back to what the file holds; the blob values of the forgotten
// records are freed.
void TParadoxTableFile::DropPending() {
    std::vector<uint32_t> blobs;
    // Walked in reverse, so each record is the last of its block when it is popped.
    for (auto place = FPending.rbegin(); place != FPending.rend(); ++place) {
        FChain[static_cast<std::size_t>(FRecords->Block(*place))].Records.pop_back();
        const std::vector<uint32_t> places = FCodec->BlobPlaces(FRecords->Bytes(*place));
        blobs.insert(blobs.end(), places.begin(), places.end());
        FRecords->Remove(*place);
    }
    FPending.clear();
    // Blocks added by these appends are dropped, and FileBlocks, NumRecords and the AutoInc
    // counter return to what they were.
    FChain.resize(FWritten.Blocks);
    FHeader.FileBlocks = FWritten.FileBlocks;
    FHeader.NumRecords = FWritten.NumRecords;
    FAutoInc = FWritten.AutoInc;
    FCodec->FreeBlobs(blobs);
}

void TParadoxTableFile::EndBatch() {
    // The batch ends first, so later appends are written at once even if this write fails.
    FBatch = false;
    WritePending();
}

void TParadoxTableFile::UpdateRecord(const TRecord& record) {
    CheckWritable();
    // Waiting appends are written first, so the chain in memory matches the file before a block is
    // rewritten.
    WritePending();
    EnsureLoaded();
    if (!FRecords->Contains(record.Place))
        throw EDBEngineError(TDBErrorCode::RecordNotFound, TableContext(FFileName));
    const QByteArray old(FRecords->Bytes(record.Place), FHeader.RecordSize);
    const QByteArray bytes = FCodec->Encode(record.Values, old.constData());
    FRecords->SetBytes(record.Place, bytes.constData());
    // Places only in the old bytes are freed, and places only in the new ones were just written:
    // old {3, 7} and new {7, 9} give freed {3} and written {9}.
    std::vector<uint32_t> oldPlaces = FCodec->BlobPlaces(old.constData());
    std::vector<uint32_t> newPlaces = FCodec->BlobPlaces(bytes.constData());
    std::vector<uint32_t> freed, written;
    std::sort(oldPlaces.begin(), oldPlaces.end());
    std::sort(newPlaces.begin(), newPlaces.end());
    std::set_difference(oldPlaces.begin(), oldPlaces.end(), newPlaces.begin(), newPlaces.end(),
                        std::back_inserter(freed));
    std::set_difference(newPlaces.begin(), newPlaces.end(), oldPlaces.begin(), oldPlaces.end(),
                        std::back_inserter(written));
    // A keyed table frees dropped blobs only at Flush, once records without them are on disk.
    if (FHeader.Keyed()) {
        FDirty = true;
        FPendingFree.insert(FPendingFree.end(), freed.begin(), freed.end());
        NoteAutoInc(record.Values);
        return;
    }
    try {
        // On a failed write, the record gets its old bytes back and the blobs written for it are
        // freed.
        WriteBlock(static_cast<std::size_t>(FRecords->Block(record.Place)));
    } catch (...) {
        FRecords->SetBytes(record.Place, old.constData());
        FCodec->FreeBlobs(written);
        throw;
    }
    FCodec->FreeBlobs(freed);
    NoteAutoInc(record.Values);
}

void TParadoxTableFile::DeleteRecord(const TRecord& record) {
    CheckWritable();
    WritePending();
    EnsureLoaded();
    if (!FRecords->Contains(record.Place))
        throw EDBEngineError(TDBErrorCode::RecordNotFound, TableContext(FFileName));
    const std::vector<uint32_t> places = FCodec->BlobPlaces(FRecords->Bytes(record.Place));
    // Keyed: the record leaves memory now, and its blobs are freed at Flush.
    if (FHeader.Keyed()) {
        FRecords->Remove(record.Place);
        --FHeader.NumRecords;
        FDirty = true;
        FPendingFree.insert(FPendingFree.end(), places.begin(), places.end());
        return;
    }
    // Unkeyed: the block is rewritten without the record before the store and the blob file let go
    // of it.
    RemoveFromChain(record.Place);
    FRecords->Remove(record.Place);
    FCodec->FreeBlobs(places);
}

void TParadoxTableFile::RemoveFromChain(uint64_t place) {
    const auto position = static_cast<std::size_t>(FRecords->Block(place));
    std::vector<uint64_t>& records = FChain[position].Records;
    const auto at = std::find(records.begin(), records.end(), place);
    // The index is kept so that a failed write can put the place back where it was.
    const auto index = at - records.begin();
    records.erase(at);
    try {
        WriteBlock(position);
        --FHeader.NumRecords;
        WriteHeader();
    } catch (...) {
        records.insert(records.begin() + index, place);
        throw;
    }
    // An empty block stays in the chain (a valid state) until Flush compacts.
    FCompact = FCompact || records.empty();
}

void TParadoxTableFile::Empty() {
    CheckWritable();
    FPending.clear();
    FChain.clear();
    FRecords->Clear();
    FHeader.FileBlocks = 0;
    FHeader.NumRecords = 0;
    // The header first: a file longer than its header says is still valid.
    WriteHeader();
    // Cutting the file at the header removes every data block.
    FData->Truncate(FHeader.HeaderSize);
    if (FBlobs)
        FBlobs->Empty();
    FPendingFree.clear();
    FDirty = false;
    FCompact = false;
    FLoaded = true;
    // A keyed table gets an index with no blocks at once, so the data and the index agree.
    if (FHeader.Keyed())
        WriteIndex();
}

// ---- Flush ----

// The records in the data set's order, any it did not name after them; a keyed
// table's in key order whatever it said. Keys are compared as their bytes, which
// the format's encoding makes sort as the values do.
std::vector<uint64_t> TParadoxTableFile::FlushOrder(const std::vector<const TRecord*>& records) const {
    std::vector<uint64_t> order;
    std::unordered_set<uint64_t> taken;
    for (const TRecord* record : records) {
        // Null records, places no longer in the store and repeats are skipped; a place keeps its
        // first position.
        if (record != nullptr && FRecords->Contains(record->Place) && taken.insert(record->Place).second)
            order.push_back(record->Place);
    }
    for (uint64_t place : FRecords->Places())
        if (!taken.count(place))
            order.push_back(place);
    if (FHeader.Keyed()) {
        const auto keySize = static_cast<size_t>(FHeader.KeySize());
        // Stable, so records with equal key bytes keep the data set's order.
        std::stable_sort(order.begin(), order.end(), [&](uint64_t a, uint64_t b) {
            return std::memcmp(FRecords->Bytes(a), FRecords->Bytes(b), keySize) < 0;
        });
    }
    return order;
}

// Rewrites the data blocks packed, records in order, and cuts the file after them.
void TParadoxTableFile::Rewrite(const std::vector<uint64_t>& order) {
    const auto perBlock = static_cast<std::size_t>(FHeader.RecordsPerBlock());
    // Rounded up: 25 records at 10 per block make 3 blocks, numbered 1 to 3.
    const std::size_t blocks = (order.size() + perBlock - 1) / perBlock;
    // Checked before the chain is touched, so a table found full keeps its chain.
    if (blocks > static_cast<std::size_t>(MaxTableBlocks))
        throw EDBEngineError(TDBErrorCode::TableFull, TableContext(FFileName));
    FChain.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i % perBlock == 0)
            FChain.push_back({static_cast<int>(FChain.size()) + 1, {}});
        FChain.back().Records.push_back(order[i]);
        // Each record is given its new block position in the store.
        FRecords->SetBlock(order[i], static_cast<int>(FChain.size()) - 1);
    }
    // Blocks are written before the header counts them, and the file is cut only after the header,
    // so each step leaves a table its header describes.
    WriteBlocksFrom(0);
    FHeader.FileBlocks = static_cast<int>(blocks);
    FHeader.NumRecords = static_cast<uint32_t>(order.size());
    WriteHeader();
    FData->Truncate(FHeader.HeaderSize + static_cast<int64_t>(blocks) * FHeader.BlockSize());
}

void TParadoxTableFile::WriteIndex() {
    std::vector<TParadoxIndexEntry> entries;
    for (const TBlock& block : FChain) {
        // Each entry holds the key bytes of its block's first record, the block number and the
        // record count; after Rewrite the chain is in key order.
        const QByteArray key(FRecords->Bytes(block.Records.front()), FHeader.KeySize());
        entries.push_back({key, block.Number, static_cast<int>(block.Records.size())});
    }
    const QByteArray bytes = BuildParadoxPrimaryIndex(FHeader, entries, QFileInfo(FFileName).fileName());
    // The .PX file is created when missing and cut to the new index's length, so no old bytes stay
    // after it.
    TParadoxFile index(FIndexFileName, TParadoxFile::TAccess::ReadWriteCreate);
    index.WriteAt(0, bytes);
    index.Truncate(bytes.size());
    index.Sync();
}

void TParadoxTableFile::Sync() {
    FData->Sync();
    if (FBlobs)
        FBlobs->Sync();
}

void TParadoxTableFile::Flush(const std::vector<const TRecord*>& records) {
    // A table that may not be written keeps its files as they are.
    if (!FWritable || !FStructure.ReadOnlyReason.isEmpty())
        return;
    WritePending();
    // Keyed changes: the blocks are rewritten in key order and the index is built from them; only
    // then are the deferred blob places freed.
    if (FHeader.Keyed() && FDirty) {
        Rewrite(FlushOrder(records));
        WriteIndex();
        FCodec->FreeBlobs(FPendingFree);
        FPendingFree.clear();
        FDirty = false;
    } else if (FCompact) {
        std::vector<uint64_t> order;
        for (const TBlock& block : FChain)
            order.insert(order.end(), block.Records.begin(), block.Records.end());
        Rewrite(order);
        FCompact = false;
    }
    // Both files are synced on every Flush, even when nothing was rewritten.
    Sync();
}
