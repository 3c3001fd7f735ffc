/*
 * Moves raw bytes through POSIX descriptors in fixed chunks: WritePlainFile lets
 * ReplaceFileAtomically make the new file and fills it with a repeating pattern, ReadPlainFile
 * counts what it reads, and DropFileCache asks the kernel to forget the file's pages. TDescriptor
 * closes each descriptor on every way out of a function, thrown errors included.
 */
#include "bench/PlainFile.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

namespace {

constexpr int64_t ChunkSize = 4096;

// Closes a file descriptor when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int handle) : FHandle(handle) {}
    ~TDescriptor() {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Handle() const { return FHandle; }

private:
    int FHandle;
};

void WriteChunk(int handle, const char* bytes, int64_t count) {
    while (count > 0) {
        ssize_t n = ::write(handle, bytes, static_cast<size_t>(count));
        // An interrupted call is retried; any other error, or a write of zero bytes, throws
        // instead of looping.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw EWriteError(QString::fromUtf8(SWriteError));
        // A short write moves past the bytes taken and writes the rest.
        bytes += n;
        count -= n;
    }
}

// Fills the new file that the save made.
void WriteChunks(const QString& newFile, int64_t size) {
    // Opened without O_CREAT, so the file must already exist, as the new file that
    // ReplaceFileAtomically hands over does.
    TDescriptor file(::open(QFile::encodeName(newFile).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.Handle() < 0)
        throw EFCreateError(Format(SFCreateError, {newFile}));
    char chunk[ChunkSize];
    for (int64_t i = 0; i < ChunkSize; ++i)
        chunk[i] = static_cast<char>(i * 31);
    // The last chunk is cut short: a size of 10000 writes 4096, 4096 and 1808 bytes.
    for (int64_t done = 0; done < size; done += ChunkSize)
        WriteChunk(file.Handle(), chunk, std::min(ChunkSize, size - done));
}

} // namespace

void WritePlainFile(const QString& fileName, int64_t size) {
    ReplaceFileAtomically(fileName, [size](const QString& newFile) { WriteChunks(newFile, size); });
}

int64_t ReadPlainFile(const QString& fileName) {
    TDescriptor file(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC));
    if (file.Handle() < 0)
        throw EFOpenError(Format(SFOpenError, {fileName}));
    char chunk[ChunkSize];
    int64_t total = 0;
    for (;;) {
        ssize_t n = ::read(file.Handle(), chunk, ChunkSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EReadError(QString::fromUtf8(SReadError));
        if (n == 0)
            return total;
        total += n;
    }
}

// An offset and a length of 0 make the advice cover the whole file; the call's result is not
// checked.
void DropFileCache(const QString& fileName) {
    TDescriptor file(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC));
    if (file.Handle() < 0)
        throw EFOpenError(Format(SFOpenError, {fileName}));
    ::posix_fadvise(file.Handle(), 0, 0, POSIX_FADV_DONTNEED);
}
