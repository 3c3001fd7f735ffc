#include "foundation/storage/BufferedStream.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/gdi/Bitmap.h"
#include "platform/metafile/Metafile.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int ShortStringLimit = 255;
// A write stream holds what it writes in pieces: the first of this size, each
// next one twice the one before, up to MaxWritePiece.
constexpr int32_t InitialWriteBuffer = 64 * 1024;
constexpr int32_t MaxWritePiece = 1024 * 1024;

[[noreturn]] void RaiseReadError() {
    throw EReadError(QString::fromUtf8(SReadError));
}

} // namespace

TBufferedStream::TBufferedStream(const QString& fileName, int32_t bufferSize, uint16_t mode)
    : FFile(fileName, mode), FFileName(fileName), FBufferSize(std::max(bufferSize, 1)),
      FReadMode(IsReadMode(mode)) {
    FBufferCapacity = FReadMode ? FBufferSize : std::min(FBufferSize, InitialWriteBuffer);
    FBuffer = std::make_unique_for_overwrite<char[]>(size_t(FBufferCapacity));
    if (FReadMode)
        FFileSize = FFile.Size();
}

TBufferedStream::~TBufferedStream() {
    if (!FReadMode) {
        try {
            WriteBufferOut();
        } catch (const Exception&) {
            // A failure here has no one to report to; Commit reports it while it can.
        }
    }
}

void TBufferedStream::ReadThroughBuffer(void* buffer, int64_t count) {
    auto* out = static_cast<char*>(buffer);
    while (count > 0) {
        if (FBufferPos >= FBufferFill)
            FillBuffer();
        int64_t part = std::min<int64_t>(count, FBufferFill - FBufferPos);
        std::memcpy(out, FBuffer.get() + FBufferPos, static_cast<size_t>(part));
        FBufferPos += static_cast<int32_t>(part);
        out += part;
        count -= part;
    }
}

void TBufferedStream::FillBuffer() {
    int64_t n = FFile.Read(FBuffer.get(), FBufferSize);
    if (n == 0)
        RaiseReadError();
    FFilePos += n;
    FBufferFill = static_cast<int32_t>(n);
    FBufferPos = 0;
}

void TBufferedStream::WriteThroughBuffer(const void* buffer, int64_t count) {
    const auto* in = static_cast<const char*>(buffer);
    while (count > 0) {
        if (FBufferPos >= FBufferCapacity)
            NextPiece();
        int64_t part = std::min<int64_t>(count, FBufferCapacity - FBufferPos);
        std::memcpy(FBuffer.get() + FBufferPos, in, static_cast<size_t>(part));
        FBufferPos += static_cast<int32_t>(part);
        in += part;
        count -= part;
    }
}

void TBufferedStream::NextPiece() {
    const int64_t next = std::min<int64_t>(int64_t(FBufferCapacity) * 2, MaxWritePiece);
    if (FHeldBytes + FBufferCapacity + next > FBufferSize) {
        WriteBufferOut();
        return;
    }
    // The full piece is kept as it is, not copied into a larger one.
    FHeld.push_back({std::move(FBuffer), FBufferCapacity});
    FHeldBytes += FBufferCapacity;
    FBufferCapacity = static_cast<int32_t>(next);
    FBuffer = std::make_unique_for_overwrite<char[]>(size_t(FBufferCapacity));
    FBufferPos = 0;
    FBufferEnd = 0;
}

void TBufferedStream::Overwrite(int64_t position, const void* bytes, int32_t count) {
    const int64_t heldFrom = FFilePos;
    if (position < heldFrom || position + count > heldFrom + FHeldBytes + BufferEnd()) {
        // Bytes already written out are overwritten in the file.
        const int64_t back = LogicalPosition();
        Seek(position, TSeekOrigin::soBeginning);
        Write(bytes, count);
        Seek(back, TSeekOrigin::soBeginning);
        return;
    }
    const auto* in = static_cast<const char*>(bytes);
    int64_t offset = position - heldFrom;
    for (const THeldPiece& piece : FHeld) {
        if (count > 0 && offset < piece.Size) {
            const int64_t part = std::min<int64_t>(count, piece.Size - offset);
            std::memcpy(piece.Bytes.get() + offset, in, size_t(part));
            in += part;
            count -= static_cast<int32_t>(part);
            offset += part;
        }
        offset -= piece.Size;
    }
    if (count > 0)
        std::memcpy(FBuffer.get() + offset, in, size_t(count));
}

// Writes out every byte the stream holds and keeps the logical position, which a
// seek back may have left before their end.
void TBufferedStream::WriteBufferOut() {
    for (const THeldPiece& piece : FHeld) {
        FFile.Write(piece.Bytes.get(), piece.Size);
        FFilePos += piece.Size;
    }
    FHeld.clear();
    FHeldBytes = 0;
    const int32_t end = BufferEnd();
    if (end == 0)
        return;
    const int32_t position = FBufferPos;
    FBufferPos = 0;
    FBufferEnd = 0;
    FFile.Write(FBuffer.get(), end);
    FFilePos += end;
    if (position != end)
        FFilePos = FFile.Seek(FFilePos - end + position, TSeekOrigin::soBeginning);
}

void TBufferedStream::Flush() {
    if (FReadMode) {
        FFilePos = FFile.Seek(LogicalPosition(), TSeekOrigin::soBeginning);
        FBufferPos = 0;
        FBufferFill = 0;
    } else {
        WriteBufferOut();
    }
}

void TBufferedStream::Commit() {
    Flush();
    if (!FReadMode)
        FFile.Sync();
}

int64_t TBufferedStream::Seek(int64_t offset, TSeekOrigin origin) {
    if (offset == 0 && origin == TSeekOrigin::soCurrent)
        return LogicalPosition();
    if (origin == TSeekOrigin::soCurrent)
        offset += LogicalPosition();
    if (FReadMode) {
        FBufferPos = 0;
        FBufferFill = 0;
    } else if (const int64_t pieceStart = FFilePos + FHeldBytes;
               origin != TSeekOrigin::soEnd && offset >= pieceStart && offset - pieceStart <= BufferEnd()) {
        // Within the bytes of the last piece: they are overwritten there.
        FBufferEnd = BufferEnd();
        FBufferPos = static_cast<int32_t>(offset - pieceStart);
        return offset;
    } else {
        WriteBufferOut();
    }
    FFilePos = FFile.Seek(offset, origin == TSeekOrigin::soEnd ? origin : TSeekOrigin::soBeginning);
    return FFilePos;
}

void TBufferedStream::RaiseUnavailable() {
    RaiseReadError();
}

QChar TBufferedStream::ReadChar() {
    return FromAnsi(static_cast<char>(ReadByte()));
}

QString TBufferedStream::ReadString() {
    int32_t length = ReadLongint();
    if (length <= 0)
        return QString();
    return ReadAnsi(length);
}

QString TBufferedStream::ReadShortString() {
    return ReadAnsi(ReadByte());
}

// Converts the characters straight from the buffer into the string: no copy of the
// bytes is made. Short strings take their characters from the stream's shared
// blocks and are converted a whole block of bytes at a time where the buffer holds
// it, past the string's end.
QString TBufferedStream::ReadAnsi(int32_t length) {
    if (length <= 0 || length > TStringBlocks::MaxShared) {
        CheckAvailable(length);
        QString text(length, Qt::Uninitialized);
        ReadAnsiInto(text.data(), length);
        return text;
    }
    const int32_t room = (length + AnsiBlockSize - 1) / AnsiBlockSize * AnsiBlockSize;
    auto* out = reinterpret_cast<QChar*>(FStrings.Reserve(room));
    if (const char* bytes = PeekBuffered(room)) {
        FromAnsiBlocks(bytes, length, out);
        SkipBuffered(length);
    } else {
        CheckAvailable(length);
        ReadAnsiInto(out, length);
    }
    return FStrings.Take(length);
}

// Converts length bytes to out, refilling the buffer as often as they need.
void TBufferedStream::ReadAnsiInto(QChar* out, int32_t length) {
    while (length > 0) {
        if (FBufferPos >= FBufferFill)
            FillBuffer();
        const int32_t part = std::min(length, FBufferFill - FBufferPos);
        FromAnsi(FBuffer.get() + FBufferPos, part, out);
        FBufferPos += part;
        out += part;
        length -= part;
    }
}

QString TBufferedStream::ReadPChar() {
    uint16_t length = ReadWord();
    if (length == 0)
        return QString();
    return ReadAnsi(length);
}

QByteArray TBufferedStream::ReadBlock() {
    int32_t size = ReadLongint();
    if (size == 0)
        return QByteArray();
    CheckAvailable(size);
    QByteArray block(size, '\0');
    Read(block.data(), size);
    return block;
}

TRect TBufferedStream::ReadRect() {
    int16_t sides[4];
    Read(sides, sizeof sides);
    return {sides[0], sides[1], sides[2], sides[3]};
}

QByteArray TBufferedStream::ReadDirect(int64_t count) {
    Flush();
    CheckAvailable(count);
    QByteArray bytes(count, Qt::Uninitialized);
    if (FFile.Read(bytes.data(), count) != count)
        RaiseReadError();
    FFilePos += count;
    return bytes;
}

void TBufferedStream::WriteDirect(const QByteArray& bytes) {
    Flush();
    FFile.Write(bytes.constData(), bytes.size());
    FFilePos += bytes.size();
}

TBitmap TBufferedStream::ReadBitmap() {
    int32_t size = ReadLongint();
    if (size == 0)
        return TBitmap();
    if (size < 0)
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    return TBitmap(ReadDirect(size));
}

TMetafile TBufferedStream::ReadMetafile() {
    int32_t size = ReadLongint();
    if (size <= 4)
        return TMetafile();
    return ReadMetafileSpan(size - 4, false);
}

TMetafile TBufferedStream::ReadMetafileSpan(int64_t size, bool exact) {
    QByteArray bytes = ReadDirect(size);
    if (exact && TMetafile::DeclaredSize(bytes) != size)
        throw EInvalidGraphic(QStringLiteral("Metafile is not valid"));
    return TMetafile(std::move(bytes));
}

// Older records wrote the count of a metafile either without or with its own four
// bytes, and both kinds of record take 4 + count bytes. The first reading takes
// the count as excluding itself and holds only when the metafile's header gives
// exactly that size; otherwise the metafile is the count less four bytes.
TMetafile TBufferedStream::ReadMetafileCompat() {
    Flush();
    const int64_t start = LogicalPosition();
    const int32_t count = ReadLongint();
    if (int64_t(count) + 4 <= 4)
        return TMetafile();
    try {
        return ReadMetafileSpan(count, true);
    } catch (const Exception&) {
        Seek(start + 4, TSeekOrigin::soBeginning);
    }
    TMetafile metafile = count <= 4 ? TMetafile() : ReadMetafileSpan(count - 4, false);
    Seek(start + 4 + int64_t(count), TSeekOrigin::soBeginning);
    return metafile;
}

// Writes a length of lengthSize bytes and the string's bytes, at most limit of
// them; the characters are converted straight into the buffer when they fit.
void TBufferedStream::WriteAnsi(const QString& value, int lengthSize, qsizetype limit) {
    if (FBufferCapacity - FBufferPos >= lengthSize + value.size()) {
        char* length = FBuffer.get() + FBufferPos;
        const int32_t written = static_cast<int32_t>(std::min(ToAnsi(value, length + lengthSize), limit));
        std::memcpy(length, &written, lengthSize);
        FBufferPos += lengthSize + written;
        return;
    }
    QByteArray bytes = ToAnsi(value);
    const auto written = static_cast<int32_t>(std::min(bytes.size(), limit));
    Write(&written, lengthSize);
    Write(bytes.constData(), written);
}

void TBufferedStream::WriteString(const QString& value) {
    WriteAnsi(value, sizeof(int32_t), std::numeric_limits<int32_t>::max());
}

void TBufferedStream::WriteShortString(const QString& value) {
    WriteAnsi(value, sizeof(uint8_t), ShortStringLimit);
}

void TBufferedStream::WriteBlock(const QByteArray& block) {
    WriteLongint(static_cast<int32_t>(block.size()));
    Write(block.constData(), block.size());
}

void TBufferedStream::WriteRect(const TRect& rect) {
    WriteSmallint(static_cast<int16_t>(rect.Left));
    WriteSmallint(static_cast<int16_t>(rect.Top));
    WriteSmallint(static_cast<int16_t>(rect.Right));
    WriteSmallint(static_cast<int16_t>(rect.Bottom));
}

void TBufferedStream::WriteBitmap(const TBitmap& bitmap) {
    WriteLongint(static_cast<int32_t>(bitmap.Bytes().size()));
    WriteDirect(bitmap.Bytes());
}

void TBufferedStream::WriteMetafile(const TMetafile& metafile) {
    if (metafile.Empty()) {
        WriteLongint(4);
        return;
    }
    WriteLongint(static_cast<int32_t>(metafile.Bytes().size() + 4));
    WriteDirect(metafile.Bytes());
}
