#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// One file of a dBASE table family, read and written at given offsets. Failures
// raise EDBEngineError: a missing file "Table does not exist.", a file that may
// not be written opened for writing "Table is read only.", a read that finds
// fewer bytes than asked "Corrupt file - other than header.", any other failure
// of the system the OSError code with the system's text; each names the file.
class TBinaryFile {
public:
    enum class TAccess { Read, ReadWrite, CreateNew };

    // CreateNew makes the file, which must not exist yet.
    TBinaryFile(const QString& fileName, TAccess access);
    ~TBinaryFile();
    TBinaryFile(const TBinaryFile&) = delete;
    TBinaryFile& operator=(const TBinaryFile&) = delete;

    const QString& FileName() const { return FFileName; }
    bool Writable() const { return FAccess != TAccess::Read; }
    int64_t Size() const;

    // Exactly count bytes from offset.
    QByteArray ReadAt(int64_t offset, int64_t count) const;
    void ReadAt(int64_t offset, char* buffer, int64_t count) const;
    // Up to count bytes from offset; fewer at the end of the file.
    int64_t ReadSome(int64_t offset, char* buffer, int64_t count) const;
    void WriteAt(int64_t offset, const char* bytes, int64_t count);
    void WriteAt(int64_t offset, const QByteArray& bytes) {
        WriteAt(offset, bytes.constData(), bytes.size());
    }
    void Truncate(int64_t size);
    // Makes what was written durable.
    void Sync();

    // Raises the OSError of the last failed call of the system for fileName.
    [[noreturn]] static void RaiseSystemError(const QString& fileName);

private:
    QString FFileName;
    TAccess FAccess;
    int FHandle = -1;
};
