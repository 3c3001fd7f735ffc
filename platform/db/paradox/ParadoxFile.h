#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// One file of a Paradox table family, read and written at given offsets. Every
// failure raises EDBEngineError naming the file: OSError with the system's text
// for input and output errors, CorruptFile for a read past the end.
class TParadoxFile {
public:
    // ReadWriteCreate makes the file when it is missing.
    enum class TAccess { Read, ReadWrite, ReadWriteCreate };

    // A missing file raises NoSuchTable; ReadWrite on a file that may not be
    // written raises TableReadOnly.
    TParadoxFile(const QString& fileName, TAccess access);
    ~TParadoxFile();
    TParadoxFile(const TParadoxFile&) = delete;
    TParadoxFile& operator=(const TParadoxFile&) = delete;

    const QString& FileName() const { return FFileName; }
    // The size when opened or last refreshed, and after this object's writes.
    int64_t Size() const { return FSize; }
    // Reads the size again (others may have written to the file).
    void Refresh();

    // Exactly count bytes from offset; a range beyond the end raises CorruptFile.
    QByteArray ReadAt(int64_t offset, int64_t count) const;
    void WriteAt(int64_t offset, const QByteArray& bytes);
    void Truncate(int64_t size);
    // Makes what was written durable.
    void Sync();

private:
    [[noreturn]] void RaiseOSError() const;

    QString FFileName;
    int FHandle = -1;
    int64_t FSize = 0;
};
