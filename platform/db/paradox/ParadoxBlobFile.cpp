/*
 * Stores Paradox blob values in a file of fixed-size blocks, scrambled in whole cipher chunks when
 * a key is given; every byte goes through ReadPlain and WritePlain. A value at or above
 * ParadoxBlobOwnBlockThreshold takes blocks of its own, and a smaller one takes one of the 64
 * places of a shared block. A 32-bit pointer joins the block's offset with an index byte: 0xFF for
 * blocks of its own, else the place number. One shared block stays open in the FOpen fields, so
 * that later small values fill it; Refresh, Empty and the freeing of its last place forget it.
 * Values are only added at the rounded-up end of the file, and freeing only marks blocks or places
 * as free.
 */
#include "platform/db/paradox/ParadoxBlobFile.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/db/paradox/ParadoxBytes.h"
#include "platform/db/paradox/ParadoxCipher.h"
#include "platform/db/paradox/ParadoxFile.h"

#include <algorithm>
#include <cstring>

namespace {

namespace BlockType {
// The type byte that starts every block.
inline constexpr char Header = 0;
inline constexpr char Own = 2;
inline constexpr char Shared = 3;
inline constexpr char Free = 4;
} // namespace BlockType

// A value in blocks of its own: type, block count, length, modification number,
// then the data.
inline constexpr int OwnHeaderSize = 9;
// A shared block: a 12-byte header, 64 five-byte places, data in 16-byte chunks
// from 0x150.
inline constexpr int SharedPlaces = 64;
// The 64 places take 12 + 64 * 5 = 332 bytes, which ends before the data starts at 0x150 (336).
inline constexpr int SharedPlacesAt = 12;
inline constexpr int SharedPlaceSize = 5;
inline constexpr int SharedDataAt = 0x150;
inline constexpr int SharedChunk = 16;
// The index byte of a pointer to a value in blocks of its own.
inline constexpr uint32_t OwnIndex = 0xFF;
// The most blocks a value may span (a 16-bit count).
inline constexpr int64_t MaxOwnBlocks = 0xFFFF;

// RoundUp(20, 16) = 32.
int64_t RoundUp(int64_t value, int64_t unit) {
    return (value + unit - 1) / unit * unit;
}

// Place i starts at 12 + 5 * i; place 63 starts at 327.
char* PlaceAt(QByteArray& block, int index) {
    return block.data() + SharedPlacesAt + SharedPlaceSize * index;
}

// A shared block is free when all 320 of its place bytes are zero.
bool AllPlacesFree(const QByteArray& block) {
    for (int i = SharedPlacesAt; i < SharedPlacesAt + SharedPlaces * SharedPlaceSize; ++i)
        if (block[i] != 0)
            return false;
    return true;
}

} // namespace

QByteArray TParadoxBlobFile::EmptyFile(uint32_t key) {
    QByteArray header(ParadoxBlobBlockSize, '\0');
    char* b = header.data();
    b[0] = BlockType::Header;
    PutLE16(b + 1, 1);
    PutLE16(b + 3, ParadoxBlobModification);
    // Layout values the public descriptions give for the header block.
    PutLE16(b + 0x0B, 0x1000);
    PutLE16(b + 0x0D, 0x1000);
    b[0x10] = 0x10;
    PutLE16(b + 0x11, 0x40);
    PutLE16(b + 0x13, 0x0800);
    // A key of 0 leaves the header unscrambled.
    if (key != 0)
        EncryptParadoxBlobBytes(header.data(), header.size(), key);
    return header;
}

TParadoxBlobFile::TParadoxBlobFile(std::unique_ptr<TParadoxFile> file, uint32_t key)
    : FFile(std::move(file)), FKey(key) {
    // The file must hold at least one whole cipher chunk, and its first byte, once decrypted, must
    // be the header type; otherwise it raises CorruptFile.
    if (Held(0) < ParadoxCipherChunk || ReadPlain(0, ParadoxCipherChunk)[0] != BlockType::Header)
        throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(FFile->FileName()));
}

TParadoxBlobFile::~TParadoxBlobFile() = default;

const QString& TParadoxBlobFile::FileName() const {
    return FFile->FileName();
}

// The bytes from offset to the end of the file, never negative. With a key, a partial chunk at the
// end does not count, since it cannot be decrypted.
int64_t TParadoxBlobFile::Held(int64_t offset) const {
    const int64_t held = std::max<int64_t>(FFile->Size() - offset, 0);
    // Scrambled bytes are only readable in whole chunks.
    return FKey != 0 ? held / ParadoxCipherChunk * ParadoxCipherChunk : held;
}

// With a key, the read is rounded up to whole chunks so that it can be decrypted, and is then cut
// back to count bytes.
QByteArray TParadoxBlobFile::ReadPlain(int64_t offset, int64_t count) const {
    if (FKey == 0)
        return FFile->ReadAt(offset, count);
    QByteArray bytes = FFile->ReadAt(offset, RoundUp(count, ParadoxCipherChunk));
    DecryptParadoxBlobBytes(bytes.data(), bytes.size(), FKey);
    bytes.truncate(static_cast<qsizetype>(count));
    return bytes;
}

// bytes is taken by value, so encrypting it never changes the caller's plain copy.
void TParadoxBlobFile::WritePlain(int64_t offset, QByteArray bytes) {
    if (FKey != 0)
        EncryptParadoxBlobBytes(bytes.data(), bytes.size(), FKey);
    FFile->WriteAt(offset, bytes);
}

// 0x1AFF splits into offset 0x1A00 with index 0xFF (blocks of its own), and 0x1A3F into offset
// 0x1A00 with place 63. An offset of 0, or one with nothing readable there, raises CorruptFile
// naming the file and the field.
QByteArray TParadoxBlobFile::Read(uint32_t offsetAndIndex, uint32_t length, const QString& fieldName) const {
    const uint32_t offset = offsetAndIndex & ~uint32_t{0xFF};
    const uint32_t index = offsetAndIndex & 0xFF;
    if (offset == 0 || Held(offset) == 0)
        throw EDBEngineError(TDBErrorCode::CorruptFile,
                             TableContext(FileName()) + '\n' + FieldContext(fieldName));
    if (index == OwnIndex)
        return ReadOwnBlocks(offset, length, fieldName);
    return ReadShared(offset, static_cast<int>(index), length, fieldName);
}

QByteArray TParadoxBlobFile::ReadOwnBlocks(uint32_t offset, uint32_t length, const QString& fieldName) const {
    const auto corrupt = [&] {
        return EDBEngineError(TDBErrorCode::CorruptFile,
                              TableContext(FileName()) + '\n' + FieldContext(fieldName));
    };
    // The last blocks of a file may be cut short after the value they hold:
    // only the value's own bytes need to be in the file.
    if (OwnHeaderSize > Held(offset))
        throw corrupt();
    const QByteArray head = ReadPlain(offset, OwnHeaderSize);
    const int64_t blocks = GetLE16(head.constData() + 1);
    // The head must say Own, with at least one block and the same length as the record. The head
    // and data must fit in both the stated block count and the bytes held, so a damaged length
    // never makes the read run past the file.
    if (head[0] != BlockType::Own || blocks < 1 || GetLE32(head.constData() + 3) != length ||
        OwnHeaderSize + int64_t{length} > blocks * ParadoxBlobBlockSize ||
        OwnHeaderSize + int64_t{length} > Held(offset))
        throw corrupt();
    return ReadPlain(offset, OwnHeaderSize + int64_t{length}).mid(OwnHeaderSize, length);
}

QByteArray TParadoxBlobFile::ReadShared(uint32_t offset, int index, uint32_t length,
                                        const QString& fieldName) const {
    const auto corrupt = [&] {
        return EDBEngineError(TDBErrorCode::CorruptFile,
                              TableContext(FileName()) + '\n' + FieldContext(fieldName));
    };
    // A shared block that ends the file may be cut short after its last
    // value: the place and the value need to be in the file, not the whole block.
    const int held = static_cast<int>(std::min<int64_t>(Held(offset), ParadoxBlobBlockSize));
    if (index >= SharedPlaces || SharedPlacesAt + SharedPlaceSize * (index + 1) > held)
        throw corrupt();
    // Only the bytes held are read, at most one block, because the last block may be short.
    QByteArray block = ReadPlain(offset, held);
    const auto* place = reinterpret_cast<const uint8_t*>(PlaceAt(block, index));
    // The start is counted in 16-byte chunks from the block's beginning; with 3 chunks and a last
    // chunk of 5, the value takes (3 - 1) * 16 + 5 = 37 bytes.
    const int start = place[0] * SharedChunk;
    const int chunks = place[1];
    const int lastChunk = place[4];
    const int stored = (chunks - 1) * SharedChunk + lastChunk;
    if (block[0] != BlockType::Shared || chunks < 1 || lastChunk < 1 || lastChunk > SharedChunk ||
        stored != static_cast<int64_t>(length) || start + stored > held)
        throw corrupt();
    return block.mid(start, stored);
}

uint32_t TParadoxBlobFile::Write(const QByteArray& value) {
    return value.size() >= ParadoxBlobOwnBlockThreshold ? WriteOwnBlocks(value) : WriteShared(value);
}

int64_t TParadoxBlobFile::NewBlockOffset(int64_t bytes) {
    FFile->Refresh();
    // The offset is taken from the file's size after Refresh, rounded up to a whole block. The
    // check keeps the offset and the new bytes under 0xFFFFFF00, so that the offset fits a pointer
    // with its low byte free.
    const int64_t offset = RoundUp(FFile->Size(), ParadoxBlobBlockSize);
    // Pointers keep the offset in 32 bits, its low byte being the index.
    if (offset + bytes > int64_t{0xFFFFFF00})
        throw EDBEngineError(TDBErrorCode::TableFull, TableContext(FileName()));
    return offset;
}

uint32_t TParadoxBlobFile::WriteOwnBlocks(const QByteArray& value) {
    // The blocks needed for the 9-byte head and the data; more than 0xFFFF would not fit the
    // 16-bit count and raises TableFull.
    const int64_t blocks = RoundUp(OwnHeaderSize + value.size(), ParadoxBlobBlockSize) / ParadoxBlobBlockSize;
    if (blocks > MaxOwnBlocks)
        throw EDBEngineError(TDBErrorCode::TableFull, TableContext(FileName()));
    QByteArray image(static_cast<qsizetype>(blocks * ParadoxBlobBlockSize), '\0');
    char* b = image.data();
    b[0] = BlockType::Own;
    PutLE16(b + 1, static_cast<uint16_t>(blocks));
    PutLE32(b + 3, static_cast<uint32_t>(value.size()));
    PutLE16(b + 7, ParadoxBlobModification);
    std::memcpy(b + OwnHeaderSize, value.constData(), static_cast<size_t>(value.size()));
    const int64_t offset = NewBlockOffset(image.size());
    WritePlain(offset, image);
    return static_cast<uint32_t>(offset) | OwnIndex;
}

uint32_t TParadoxBlobFile::WriteShared(const QByteArray& value) {
    const int chunks = static_cast<int>(RoundUp(value.size(), SharedChunk) / SharedChunk);
    int64_t offset = FOpenOffset;
    QByteArray block = FOpenBlock;
    int nextChunk = FOpenNextChunk;
    int index = FOpenNextEntry;
    // The open block is reused while it has a place left (index >= 0) and room for the chunks;
    // otherwise a new shared block goes at the end of the file. Places are handed out from 63
    // down, and data is filled upward from 0x150.
    if (offset < 0 || index < 0 || nextChunk + chunks * SharedChunk > ParadoxBlobBlockSize) {
        offset = NewBlockOffset(ParadoxBlobBlockSize);
        block = QByteArray(ParadoxBlobBlockSize, '\0');
        block[0] = BlockType::Shared;
        PutLE16(block.data() + 1, 1);
        nextChunk = SharedDataAt;
        index = SharedPlaces - 1;
    }
    // A 20-byte value takes 2 chunks; at 0x150 its place gets start 0x150 / 16 = 21, count 2 and
    // last chunk 20 - 16 = 4, and the next value starts at 0x170.
    std::memcpy(block.data() + nextChunk, value.constData(), static_cast<size_t>(value.size()));
    char* place = PlaceAt(block, index);
    place[0] = static_cast<char>(nextChunk / SharedChunk);
    place[1] = static_cast<char>(chunks);
    PutLE16(place + 2, ParadoxBlobModification);
    place[4] = static_cast<char>(value.size() - (chunks - 1) * SharedChunk);
    WritePlain(offset, block);
    // Taken over only once written: a failed write leaves the open block as it was.
    FOpenOffset = offset;
    FOpenBlock = block;
    FOpenNextChunk = nextChunk + chunks * SharedChunk;
    FOpenNextEntry = index - 1;
    return static_cast<uint32_t>(offset) | static_cast<uint32_t>(index);
}

// An offset of 0 means there is no value. An index from 64 to 0xFE names neither a place nor
// blocks of its own, and is ignored.
void TParadoxBlobFile::Free(uint32_t offsetAndIndex) {
    const uint32_t offset = offsetAndIndex & ~uint32_t{0xFF};
    const uint32_t index = offsetAndIndex & 0xFF;
    if (offset == 0)
        return;
    if (index == OwnIndex)
        FreeOwnBlocks(offset);
    else if (index < SharedPlaces)
        FreeShared(offset, static_cast<int>(index));
}

// Only the first chunk is rewritten, with the type Free, so a scrambled write stays whole. A head
// past the end of the file, or one that is not Own, is left as it is.
void TParadoxBlobFile::FreeOwnBlocks(uint32_t offset) {
    if (int64_t{offset} + ParadoxCipherChunk > FFile->Size())
        return;
    QByteArray head = ReadPlain(offset, ParadoxCipherChunk);
    if (head[0] != BlockType::Own)
        return;
    head[0] = BlockType::Free;
    WritePlain(offset, head);
}

// The open block is taken from its copy in memory, which every write to it has kept current. When
// the last place is cleared the block becomes Free and is no longer open, so no new value goes
// into it.
void TParadoxBlobFile::FreeShared(uint32_t offset, int index) {
    const bool open = offset == FOpenOffset;
    if (!open && int64_t{offset} + ParadoxBlobBlockSize > FFile->Size())
        return;
    QByteArray block = open ? FOpenBlock : ReadPlain(offset, ParadoxBlobBlockSize);
    if (block[0] != BlockType::Shared)
        return;
    std::memset(PlaceAt(block, index), 0, SharedPlaceSize);
    if (AllPlacesFree(block))
        block[0] = BlockType::Free;
    WritePlain(offset, block);
    if (open && block[0] == BlockType::Free)
        FOpenOffset = -1;
    else if (open)
        FOpenBlock = block;
}

// The file is cut back to its header block and the header is written again. The open block's
// offset no longer exists, so it is forgotten.
void TParadoxBlobFile::Empty() {
    FFile->Truncate(ParadoxBlobBlockSize);
    FFile->WriteAt(0, EmptyFile(FKey));
    FOpenOffset = -1;
}

// The open block is forgotten, since its copy in memory may no longer match the file; the next
// small value starts a new block at the end.
void TParadoxBlobFile::Refresh() {
    FFile->Refresh();
    FOpenOffset = -1;
}

void TParadoxBlobFile::Sync() {
    FFile->Sync();
}
