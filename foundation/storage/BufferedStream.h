#pragma once

#include "foundation/storage/StringBlocks.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/Types.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

// Pictures travel through the stream as whole values; their headers stay out of
// every storable class.
class TBitmap;
class TMetafile;

// A little-endian file stream that moves every value through one buffer, so that
// the file system is called once per buffer rather than once per value. A stream
// reads or writes for its whole life: it is a read stream when the access bits of
// its open mode are 0.
//
// A write stream holds up to bufferSize bytes before it writes them out, in pieces
// that start small and grow as it fills, so a stream given a large bufferSize holds
// a whole file of that size in memory: Overwrite then fills in a value written
// before without a system call, and the file is written in one go.
//
// Everything a read stream is asked for is outside input: every length read from
// the file is checked against what the file still holds before anything is
// allocated, and a value the file cannot complete raises EReadError
// "Stream read error".
class TBufferedStream {
public:
    TBufferedStream(const QString& fileName, int32_t bufferSize, uint16_t mode);
    virtual ~TBufferedStream();
    TBufferedStream(const TBufferedStream&) = delete;
    TBufferedStream& operator=(const TBufferedStream&) = delete;

    void Read(void* buffer, int64_t count) {
        if (FBufferFill - FBufferPos >= count && count >= 0) {
            std::memcpy(buffer, FBuffer.get() + FBufferPos, static_cast<size_t>(count));
            FBufferPos += static_cast<int32_t>(count);
        } else {
            ReadThroughBuffer(buffer, count);
        }
    }
    void Write(const void* buffer, int64_t count) {
        if (FBufferCapacity - FBufferPos >= count && count >= 0) {
            std::memcpy(FBuffer.get() + FBufferPos, buffer, static_cast<size_t>(count));
            FBufferPos += static_cast<int32_t>(count);
        } else {
            WriteThroughBuffer(buffer, count);
        }
    }
    // Write mode: writes count bytes over those written before at position, in
    // memory while the stream holds them, and leaves the logical position where it
    // was.
    void Overwrite(int64_t position, const void* bytes, int32_t count);
    // Seeks to an absolute offset (the only seek the programs make) or, with
    // offset 0 from the current position, tells the logical position.
    int64_t Seek(int64_t offset, TSeekOrigin origin);
    // Write mode: writes the buffered bytes out. Read mode: moves the file to the
    // logical position and drops the buffer.
    void Flush();
    // Write mode: flushes and makes the file durable on the disk; a failure raises.
    void Commit();
    int64_t LogicalPosition() const { return FFilePos + FHeldBytes + FBufferPos - FBufferFill; }
    // Read mode: how many bytes the file holds after the logical position.
    int64_t Remaining() const { return FFileSize - LogicalPosition(); }
    // Raises EReadError unless the file still holds count bytes.
    void CheckAvailable(int64_t count) const {
        if (count < 0 || count > Remaining())
            RaiseUnavailable();
    }

    bool ReadMode() const { return FReadMode; }
    static bool IsReadMode(uint16_t mode) { return (mode & 0x0F) == 0; }
    const QString& FileName() const { return FFileName; }
    int32_t BufferSize() const { return FBufferSize; }

    uint8_t ReadByte() { return ReadValue<uint8_t>(); }
    bool ReadBoolean() { return ReadByte() != 0; }
    QChar ReadChar();
    uint16_t ReadWord() { return ReadValue<uint16_t>(); }
    int16_t ReadSmallint() { return ReadValue<int16_t>(); }
    int32_t ReadLongint() { return ReadValue<int32_t>(); }
    int32_t ReadInteger() { return ReadLongint(); }
    TColor ReadColor() { return ReadLongint(); }
    double ReadDouble() { return ReadValue<double>(); }
    QString ReadString();
    QString ReadShortString();
    // A string of older records: null for length 0.
    QString ReadPChar();
    // A memory block: null for size 0.
    QByteArray ReadBlock();
    TRect ReadRect();
    TBitmap ReadBitmap();
    TMetafile ReadMetafile();
    TMetafile ReadMetafileCompat();

    void WriteByte(uint8_t value) { WriteValue(value); }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteWord(uint16_t value) { WriteValue(value); }
    void WriteSmallint(int16_t value) { WriteValue(value); }
    void WriteLongint(int32_t value) { WriteValue(value); }
    void WriteInteger(int32_t value) { WriteLongint(value); }
    void WriteColor(TColor value) { WriteLongint(value); }
    void WriteDouble(double value) { WriteValue(value); }
    void WriteString(const QString& value);
    // At most 255 bytes are kept: a longer string is stored cut to its first 255.
    void WriteShortString(const QString& value);
    void WriteBlock(const QByteArray& block);
    void WriteRect(const TRect& rect);
    void WriteBitmap(const TBitmap& bitmap);
    void WriteMetafile(const TMetafile& metafile);

protected:
    // Read mode: the next count bytes when the buffer holds them all (valid until
    // the stream is next used), else null. They stay unread until SkipBuffered.
    const char* PeekBuffered(int32_t count) const {
        return count >= 0 && FBufferFill - FBufferPos >= count ? FBuffer.get() + FBufferPos : nullptr;
    }
    void SkipBuffered(int32_t count) { FBufferPos += count; }

private:
    template <class T>
    T ReadValue() {
        T value;
        Read(&value, sizeof value);
        return value;
    }
    template <class T>
    void WriteValue(T value) {
        Write(&value, sizeof value);
    }
    void ReadThroughBuffer(void* buffer, int64_t count);
    // Reads the next bytes of the file into the empty buffer; raises EReadError at
    // the end of the file.
    void FillBuffer();
    [[noreturn]] static void RaiseUnavailable();
    QString ReadAnsi(int32_t length);
    void ReadAnsiInto(QChar* out, int32_t length);
    void WriteAnsi(const QString& value, int lengthSize, qsizetype limit);
    void WriteThroughBuffer(const void* buffer, int64_t count);
    // Write mode: starts the next piece when the stream may hold more, else writes
    // out what it holds.
    void NextPiece();
    // Write mode: where the bytes the last piece holds end (a seek back leaves the
    // position before the end).
    int32_t BufferEnd() const { return std::max(FBufferEnd, FBufferPos); }
    void WriteBufferOut();
    // Reads count bytes past the buffer, straight from the file, after a flush.
    QByteArray ReadDirect(int64_t count);
    void WriteDirect(const QByteArray& bytes);
    // One reading of a metafile of size bytes at the logical position; exact
    // demands that the metafile's own header give that size.
    TMetafile ReadMetafileSpan(int64_t size, bool exact);

    TFileStream FFile;
    QString FFileName;
    std::unique_ptr<char[]> FBuffer;
    int32_t FBufferSize = 0;
    // How many bytes FBuffer has: bufferSize when reading, the size of the last
    // piece when writing.
    int32_t FBufferCapacity = 0;
    // Write mode: the full pieces before FBuffer, not yet written out.
    struct THeldPiece {
        std::unique_ptr<char[]> Bytes;
        int32_t Size;
    };
    std::vector<THeldPiece> FHeld;
    int64_t FHeldBytes = 0;
    int32_t FBufferPos = 0;
    int32_t FBufferFill = 0;
    // Write mode: the end of the bytes held when the position was last moved back.
    int32_t FBufferEnd = 0;
    bool FReadMode = false;
    int64_t FFileSize = 0;
    // Where the file stands, kept here so that positions cost no system call.
    int64_t FFilePos = 0;
    // Read mode: where the short strings read get their characters.
    TStringBlocks FStrings;
};
