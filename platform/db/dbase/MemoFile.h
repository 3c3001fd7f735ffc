#pragma once

#include "platform/db/core/FieldType.h"
#include "platform/db/dbase/BinaryFile.h"

#include <cstdint>
#include <memory>

#include <QByteArray>

// The memo file of a table (.DBT or .FPT): values of memo, blob and graphic
// fields in blocks of a fixed size, the header in the first 512 bytes. Values are
// only ever added at the end, as dBASE does; a replaced value's blocks are
// abandoned. Every value read is checked to lie inside the file.
class TMemoFile {
public:
    // Every memo file starts with a header of this size.
    static constexpr uint32_t HeaderSize = 512;
    // The largest value read or written: far above any text or picture a table
    // holds, and a bound on what a damaged length or a text without its end mark
    // can make a read pull into memory.
    static constexpr int64_t MaxValueSize = 64 * 1024 * 1024;

    explicit TMemoFile(std::unique_ptr<TBinaryFile> file);
    virtual ~TMemoFile() = default;
    TMemoFile(const TMemoFile&) = delete;
    TMemoFile& operator=(const TMemoFile&) = delete;

    const QString& FileName() const { return FFile->FileName(); }

    // Reads the header again (another program may have added values).
    void Reload();
    // The value that starts at block. A block outside the file or a value that
    // runs past its end or MaxValueSize raises "Corrupt file - other than
    // header." naming the file.
    QByteArray Read(uint64_t block);
    // Adds a non-empty value of a field of the type at the end of the file and
    // answers its first block. A value larger than MaxValueSize raises
    // EDBEngineError TableFull.
    uint64_t Write(const QByteArray& data, TFieldType type);
    // Removes every value: the file keeps its header only.
    void Empty();
    void Sync() { FFile->Sync(); }

protected:
    // The header's block size.
    virtual uint32_t ReadBlockSize() = 0;
    virtual void WriteNextFree(uint64_t nextFree) = 0;
    // The value at offset, with at most available bytes from there to the end of
    // the file or to MaxValueSize, whichever comes first.
    virtual QByteArray ReadValue(int64_t offset, int64_t available) = 0;
    // The bytes a value is stored as: its own header, the data and any end mark.
    virtual QByteArray Framed(const QByteArray& data, TFieldType type) const = 0;
    // Called before a value is added at the end of the file.
    virtual void PrepareAppend() {}

    TBinaryFile& File() { return *FFile; }
    [[noreturn]] void Corrupt() const;

private:
    // The first block after the 512-byte header.
    uint64_t FirstBlock() const { return (HeaderSize + FBlockSize - 1) / FBlockSize; }

    std::unique_ptr<TBinaryFile> FFile;
    uint32_t FBlockSize = HeaderSize;
};
