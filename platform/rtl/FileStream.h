#pragma once

#include <cstdint>

#include <QString>

// Open modes of the platform's file streams: an access mode in the low four bits,
// a sharing mode above it, or fmCreate.
inline constexpr uint16_t fmCreate = 0xFFFF;
inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmOpenWrite = 0x0001;
inline constexpr uint16_t fmOpenReadWrite = 0x0002;
inline constexpr uint16_t fmShareExclusive = 0x0010;
inline constexpr uint16_t fmShareDenyWrite = 0x0020;
inline constexpr uint16_t fmShareDenyRead = 0x0030;
inline constexpr uint16_t fmShareDenyNone = 0x0040;

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A file opened by name for the life of the object. Failures raise the
// run-time library's stream errors: EFOpenError or EFCreateError when opening,
// EReadError and EWriteError for transfers (a short write is a failure). A
// failure to create, write or open for writing names the file and the system's
// reason ("Cannot write file /a/b: No space left on device").
class TFileStream {
public:
    TFileStream(const QString& fileName, uint16_t mode);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // Reads up to count bytes; returns how many were read, 0 at the end of the file.
    int64_t Read(void* buffer, int64_t count);
    // Writes all count bytes or raises EWriteError.
    void Write(const void* buffer, int64_t count);
    int64_t Seek(int64_t offset, TSeekOrigin origin);
    int64_t Position() const;
    int64_t Size() const;
    // Makes what was written durable on the disk.
    void Sync();

    const QString& FileName() const { return FFileName; }

private:
    int FHandle = -1;
    QString FFileName;
};
