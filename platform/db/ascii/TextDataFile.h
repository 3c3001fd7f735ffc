#pragma once

#include "platform/rtl/FileStamp.h"

#include <cstdint>

#include <QByteArray>
#include <QString>

// The data file of a text table, open for reading or for reading and writing,
// changed in place so that its inode (and the locks on it) stays. Failures raise
// EDBEngineError naming the file: a missing file NoSuchTable, a file that may not
// be written TableReadOnly, anything else OSError with the system's text.
class TTextDataFile {
public:
    using TStamp = TFileStamp;

    TTextDataFile(const QString& fileName, bool writable);
    ~TTextDataFile();
    TTextDataFile(const TTextDataFile&) = delete;
    TTextDataFile& operator=(const TTextDataFile&) = delete;

    const QString& FileName() const { return FFileName; }
    TStamp Stamp() const;
    int64_t Size() const { return Stamp().Size; }

    QByteArray ReadAll() const;
    // Up to count bytes from offset (fewer at the end of the file).
    QByteArray ReadAt(int64_t offset, int64_t count) const;
    void WriteAt(int64_t offset, const QByteArray& bytes);
    void Truncate(int64_t size);
    // Makes the file's content durable.
    void Sync();

    // Replaces everything from offset to the end with tail. When it fails, the
    // file is put back as it was as far as the system lets it: growth is written
    // first (and cut off again on failure), then the bytes in place.
    void ReplaceFrom(int64_t offset, const QByteArray& tail);

private:
    [[noreturn]] void RaiseSystemError() const;

    QString FFileName;
    int FHandle = -1;
};
