#pragma once

#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/TableDriver.h"
#include "platform/db/core/TableFile.h"
#include "platform/db/paradox/ParadoxHeader.h"
#include "platform/db/paradox/ParadoxRecordStore.h"

#include <memory>
#include <vector>

class TParadoxBlobFile;
class TParadoxFile;
class TParadoxRecordCodec;

// An open Paradox table: the .DB file's chain of data blocks, its blob file and,
// for a keyed table, its primary index.
//
// Records are kept in memory as their bytes, each under the Place it was given.
// An unkeyed table writes every change through to its block at once (a new
// record goes into the last block or a new one at the end; a deleted one's
// followers move up in its block); blocks left empty are compacted away at
// Flush. In a batch its appends wait in memory and their blocks are written once,
// at EndBatch. A keyed table keeps its changes in memory and rewrites its blocks
// in key order, and its index, at Flush. Blob values replaced or deleted are
// freed only when no record on disk refers to them any more.
class TParadoxTableFile : public TTableFile {
public:
    // Opens the family of dataFile. A protected table opens when one of passwords
    // is its password ("Invalid password." otherwise). A table that may not be
    // written (the file's permissions, the header's write protection, secondary
    // indexes) opens for reading with its ReadOnlyReason set.
    TParadoxTableFile(const QString& dataFile, TOpenMode mode, const QStringList& passwords);
    ~TParadoxTableFile() override;

    const TTableStructure& Structure() const override { return FStructure; }
    std::vector<TRecord> ReadRecords() override;
    void AppendRecord(TRecord& record) override;
    void UpdateRecord(const TRecord& record) override;
    void DeleteRecord(const TRecord& record) override;
    void Empty() override;
    void Flush(const std::vector<const TRecord*>& records) override;
    void BeginBatch() override { FBatch = true; }
    void EndBatch() override;

private:
    // A data block of the chain and the records in it, in order.
    struct TBlock {
        int Number = 0;
        std::vector<uint64_t> Records;
    };
    // What the file held when the first of the appends not yet written came.
    struct TWrittenChain {
        std::size_t Blocks = 0;
        int FileBlocks = 0;
        uint32_t NumRecords = 0;
        uint32_t AutoInc = 0;
    };

    void OpenFiles(TOpenMode mode);
    void OpenBlobFile();
    void CheckPassword(const QStringList& passwords) const;
    void SetReadOnlyReason();
    void CheckWritable() const;
    void RereadHeader();

    QByteArray ReadBlock(int number) const;
    int64_t BlockOffset(int number) const;
    void FillBlock(std::size_t position, char* b) const;
    void WriteBlock(std::size_t position);
    void WriteBlocksFrom(std::size_t first);
    void WriteHeader();
    void LoadBlocks();
    std::size_t RecordsInFile() const;
    void EnsureLoaded();
    // Reads the block's records and answers the number of the next block.
    int LoadBlock(int number);
    std::vector<TRecord> DecodedRecords(const std::vector<uint64_t>& order) const;
    std::vector<TRecord> UndecodedRecords(const std::vector<uint64_t>& order) const;
    void SortByKey(std::vector<TRecord>& records) const;

    bool TakesValues(const TRecordValues& values) const;
    void AssignAutoInc(TRecordValues& values);
    void NoteAutoInc(const TRecordValues& values);
    bool LastBlockHasRoom() const;
    uint64_t AppendToChain(const QByteArray& bytes, uint32_t autoIncBefore);
    void WritePending();
    void DropPending();
    void RemoveFromChain(uint64_t place);
    std::vector<uint64_t> FlushOrder(const std::vector<const TRecord*>& records) const;
    void Rewrite(const std::vector<uint64_t>& order);
    void WriteIndex();
    void Sync();
    [[noreturn]] void RaiseWithTable(const EDBEngineError& error) const;

    QString FFileName;
    QString FIndexFileName;
    std::unique_ptr<TParadoxFile> FData;
    std::unique_ptr<TParadoxBlobFile> FBlobs;
    TParadoxHeader FHeader;
    TTableStructure FStructure;
    std::unique_ptr<TParadoxRecordCodec> FCodec;
    bool FWritable = false;
    // The data file may not be written (its permissions).
    bool FFileReadOnly = false;

    // The chain as read by the last ReadRecords (or made since).
    bool FLoaded = false;
    std::vector<TBlock> FChain;
    std::unique_ptr<TParadoxRecordStore> FRecords;
    uint32_t FAutoInc = 0;
    // Keyed tables: changes not yet written, and blob places to free once they are.
    bool FDirty = false;
    std::vector<uint32_t> FPendingFree;
    // Unkeyed tables: a block of the chain is empty.
    bool FCompact = false;
    // Unkeyed tables: the records appended but not written yet (in a batch), in
    // order, each at the end of its block.
    bool FBatch = false;
    std::vector<uint64_t> FPending;
    TWrittenChain FWritten;
};
