/*
 * Wraps a POSIX descriptor for one table file and reads or writes whole byte ranges at explicit
 * offsets with pread and pwrite, so no shared file position is involved. The constructor opens the
 * file, accepts only a regular file and caches its size. ReadAt checks ranges against that cached
 * size. WriteAt and Truncate keep the size current, and Refresh reads it again. Calls interrupted
 * by a signal are retried, and other failures reach RaiseOSError, which reads errno, so errno must
 * still hold the failing call's value when it runs.
 */
#include "platform/db/paradox/ParadoxFile.h"

#include "platform/db/core/DBExceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

// O_CLOEXEC keeps the descriptor from children started by exec. Mode 0666 matters only when
// O_CREAT makes the file, and the process umask reduces it.
int OpenHandle(const QByteArray& path, int flags) {
    int handle;
    do {
        handle = ::open(path.constData(), flags | O_CLOEXEC, 0666);
    } while (handle < 0 && errno == EINTR);
    return handle;
}

// ReadWriteCreate leaves the switch for the shared return, so it gets O_RDWR | O_CREAT.
int OpenFlags(TParadoxFile::TAccess access) {
    switch (access) {
    case TParadoxFile::TAccess::Read:
        return O_RDONLY;
    case TParadoxFile::TAccess::ReadWrite:
        return O_RDWR;
    case TParadoxFile::TAccess::ReadWriteCreate:
        break;
    }
    return O_RDWR | O_CREAT;
}

} // namespace

TParadoxFile::TParadoxFile(const QString& fileName, TAccess access) : FFileName(fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    FHandle = OpenHandle(path, OpenFlags(access));
    if (FHandle < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(fileName));
        // A refused read-only open skips this check and is reported as OSError.
        if (access != TAccess::Read && (errno == EACCES || errno == EROFS || errno == EPERM))
            throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(fileName));
        RaiseOSError();
    }
    struct stat info {};
    const bool stated = ::fstat(FHandle, &info) == 0;
    // errno is saved here because the close below may overwrite it before RaiseOSError reads it.
    const int error = errno;
    if (!stated || !S_ISREG(info.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        // A directory or device that opened successfully is reported as a missing table, not as a
        // system error.
        if (stated)
            throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(fileName));
        errno = error;
        RaiseOSError();
    }
    FSize = info.st_size;
}

void TParadoxFile::Refresh() {
    struct stat info {};
    if (::fstat(FHandle, &info) != 0)
        RaiseOSError();
    FSize = info.st_size;
}

TParadoxFile::~TParadoxFile() {
    if (FHandle >= 0)
        ::close(FHandle);
}

QByteArray TParadoxFile::ReadAt(int64_t offset, int64_t count) const {
    // The cached size bounds reads, so call Refresh first if another process may have grown the
    // file. Comparing count with FSize - offset avoids the overflow that offset + count could
    // give.
    if (offset < 0 || count < 0 || offset > FSize || count > FSize - offset)
        throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(FFileName));
    QByteArray bytes(static_cast<qsizetype>(count), '\0');
    int64_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(FHandle, bytes.data() + done, static_cast<size_t>(count - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseOSError();
        // pread returning 0 means the file ended before the cached size, for example after another
        // process truncated it.
        if (n == 0)
            throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(FFileName));
        done += n;
    }
    return bytes;
}

void TParadoxFile::WriteAt(int64_t offset, const QByteArray& bytes) {
    int64_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(FHandle, bytes.constData() + done,
                                   static_cast<size_t>(bytes.size() - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes with data still pending is reported as a full disk, so the loop
        // cannot spin.
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            RaiseOSError();
        }
        done += n;
    }
    // Only writes past the end grow the cached size: with a size of 4096, writing 2048 bytes at
    // 3072 gives 5120.
    FSize = std::max(FSize, offset + static_cast<int64_t>(bytes.size()));
}

void TParadoxFile::Truncate(int64_t size) {
    int result;
    do {
        result = ::ftruncate(FHandle, size);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        RaiseOSError();
    FSize = size;
}

void TParadoxFile::Sync() {
    if (::fsync(FHandle) != 0)
        RaiseOSError();
}

void TParadoxFile::RaiseOSError() const {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    throw EDBEngineError(TDBErrorCode::OSError, EngineMessage(TDBErrorCode::OSError),
                         TableContext(FFileName) + QLatin1Char('\n') + reason);
}
