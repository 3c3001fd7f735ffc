#include "platform/db/dbase/MemoFile.h"

#include "platform/db/core/DBExceptions.h"

#include <algorithm>

namespace {

// Both headers keep the next free block in 32 bits (a memo field's ten digits
// would take more).
constexpr uint64_t MaxBlock = 0xFFFFFFFFULL;

} // namespace

TMemoFile::TMemoFile(std::unique_ptr<TBinaryFile> file) : FFile(std::move(file)) {}

void TMemoFile::Corrupt() const {
    throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(FFile->FileName()));
}

void TMemoFile::Reload() {
    if (FFile->Size() < HeaderSize)
        throw EDBEngineError(TDBErrorCode::CorruptHeader, TableContext(FFile->FileName()));
    FBlockSize = ReadBlockSize();
    if (FBlockSize == 0)
        throw EDBEngineError(TDBErrorCode::CorruptHeader, TableContext(FFile->FileName()));
}

QByteArray TMemoFile::Read(uint64_t block) {
    const int64_t size = FFile->Size();
    if (block < FirstBlock() || block > MaxBlock || static_cast<int64_t>(block * FBlockSize) >= size)
        Corrupt();
    const auto offset = static_cast<int64_t>(block * FBlockSize);
    return ReadValue(offset, std::min(size - offset, MaxValueSize));
}

// A value goes at the end of the file, whatever the header's next free block
// says: a header that lags behind would let the value overwrite another, and
// one beyond the end (damaged, or left by a copy cut short) would put it that
// far into the file, terabytes for a damaged one. Nothing lies past the end, so
// the end is always safe; the header then gets the right next free block.
uint64_t TMemoFile::Write(const QByteArray& data, TFieldType type) {
    const QByteArray framed = Framed(data, type);
    if (framed.size() > MaxValueSize)
        throw EDBEngineError(TDBErrorCode::TableFull,
                             QStringLiteral("The value is larger than the %1 MB a memo value may take.")
                                 .arg(MaxValueSize / (1024 * 1024)),
                             TableContext(FFile->FileName()));
    PrepareAppend();
    const uint64_t fileBlocks = (static_cast<uint64_t>(FFile->Size()) + FBlockSize - 1) / FBlockSize;
    const uint64_t block = std::max(fileBlocks, FirstBlock());
    const uint64_t blocks = (static_cast<uint64_t>(framed.size()) + FBlockSize - 1) / FBlockSize;
    if (block + blocks > MaxBlock)
        throw EDBEngineError(TDBErrorCode::TableFull, TableContext(FFile->FileName()));
    QByteArray padded = framed;
    padded.append(static_cast<qsizetype>(blocks * FBlockSize) - framed.size(), '\0');
    FFile->WriteAt(static_cast<int64_t>(block * FBlockSize), padded);
    WriteNextFree(block + blocks);
    return block;
}

void TMemoFile::Empty() {
    FFile->Truncate(static_cast<int64_t>(FirstBlock() * FBlockSize));
    WriteNextFree(FirstBlock());
}
