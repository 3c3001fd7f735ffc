#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

class TParadoxFile;

// The size of every block of a .MB file, and of its header block.
inline constexpr int ParadoxBlobBlockSize = 4096;
// Values at least this long get blocks of their own; shorter ones share blocks.
inline constexpr int ParadoxBlobOwnBlockThreshold = 2048;
// The modification number every value is written with, in the blob file and in
// the record's pointer (readers do not compare them).
inline constexpr uint16_t ParadoxBlobModification = 1;

// The blob file (.MB) of a table: the values of memo, blob and graphic fields
// that do not fit their leaders. Space is counted in 4 KB blocks: a value of
// 2 KB or more gets blocks of its own (type 2), shorter values share blocks of
// 64 places in 16-byte chunks (type 3). A replaced value's space is marked free
// (type 4, or a cleared place) and not used again in the session. A protected
// table's blob file is scrambled as a whole with the table's key. Other writers
// may leave the file's last block cut short after its last value, so a value
// is read when its own bytes are in the file.
class TParadoxBlobFile {
public:
    // The header block of an empty blob file.
    static QByteArray EmptyFile(uint32_t key);

    // Takes the opened file; raises EDBEngineError(CorruptFile) when it has no
    // blob file header.
    TParadoxBlobFile(std::unique_ptr<TParadoxFile> file, uint32_t key);
    ~TParadoxBlobFile();

    const QString& FileName() const;

    // The value a record's blob pointer names: offsetAndIndex (its first four
    // bytes) and length. Raises EDBEngineError(CorruptFile) naming fieldName when
    // the file does not hold a value of that length there.
    QByteArray Read(uint32_t offsetAndIndex, uint32_t length, const QString& fieldName) const;
    // Stores value (not empty) and answers the offset-and-index of its pointer.
    uint32_t Write(const QByteArray& value);
    // Marks the value's space free; a pointer that names nothing is left alone.
    void Free(uint32_t offsetAndIndex);
    // Removes every value in place.
    void Empty();
    // Takes note of what others may have written: the file's size; the next
    // value goes into a new shared block.
    void Refresh();
    void Sync();

private:
    // How many bytes from offset can be read: to the end of the file, in whole
    // chunks when it is scrambled.
    int64_t Held(int64_t offset) const;
    // count bytes at offset (on a chunk boundary), unscrambled; a scrambled
    // file is read in whole chunks.
    QByteArray ReadPlain(int64_t offset, int64_t count) const;
    void WritePlain(int64_t offset, QByteArray bytes);
    QByteArray ReadOwnBlocks(uint32_t offset, uint32_t length, const QString& fieldName) const;
    QByteArray ReadShared(uint32_t offset, int index, uint32_t length, const QString& fieldName) const;
    uint32_t WriteOwnBlocks(const QByteArray& value);
    uint32_t WriteShared(const QByteArray& value);
    // Where a new block of bytes starts: the end of the file as it is now.
    int64_t NewBlockOffset(int64_t bytes);
    void FreeOwnBlocks(uint32_t offset);
    void FreeShared(uint32_t offset, int index);

    std::unique_ptr<TParadoxFile> FFile;
    uint32_t FKey = 0;
    // The shared block values go into, as it is on disk (-1: none yet).
    int64_t FOpenOffset = -1;
    QByteArray FOpenBlock;
    int FOpenNextChunk = 0;
    int FOpenNextEntry = 0;
};
