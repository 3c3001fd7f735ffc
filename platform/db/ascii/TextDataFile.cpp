/*
 * Wraps a POSIX file descriptor and moves bytes at explicit offsets with pread and pwrite, so no
 * shared file position is involved. Both loops run until every byte is moved and retry calls cut
 * short by a signal. ReplaceFrom keeps the old tail in memory and writes it back when a step
 * fails.
 */
#include "platform/db/ascii/TextDataFile.h"

#include "platform/db/core/DBExceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

TTextDataFile::TTextDataFile(const QString& fileName, bool writable) : FFileName(fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    FHandle = ::open(path.constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (FHandle < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(fileName));
        }
        // A permission error means read-only only for a writable open; for a read-only open it
        // falls through to OSError.
        if (writable && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(fileName));
        }
        RaiseSystemError();
    }
    struct stat status {};
    // A directory or other non-regular file is no table. The descriptor is closed here because the
    // destructor does not run when the constructor throws.
    if (::fstat(FHandle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(fileName));
    }
}

TTextDataFile::~TTextDataFile() {
    if (FHandle >= 0) {
        ::close(FHandle);
    }
}

void TTextDataFile::RaiseSystemError() const {
    // Uses errno as it is now, so it must be called right after the failing system call.
    throw EDBEngineError(TDBErrorCode::OSError, QString::fromLocal8Bit(std::strerror(errno)),
                         TableContext(FFileName));
}

TTextDataFile::TStamp TTextDataFile::Stamp() const {
    TStamp stamp;
    if (!StampOfHandle(FHandle, stamp)) {
        RaiseSystemError();
    }
    return stamp;
}

QByteArray TTextDataFile::ReadAll() const {
    return ReadAt(0, Size());
}

QByteArray TTextDataFile::ReadAt(int64_t offset, int64_t count) const {
    QByteArray bytes(qsizetype(std::max<int64_t>(count, 0)), '\0');
    int64_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(FHandle, bytes.data() + done, size_t(count - done), off_t(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            RaiseSystemError();
        }
        // End of file, so the result is shorter. Example: on a 10-byte file, ReadAt(8, 5) returns
        // 2 bytes.
        if (got == 0) {
            break;
        }
        done += got;
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}

void TTextDataFile::WriteAt(int64_t offset, const QByteArray& bytes) {
    int64_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(FHandle, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes also raises, so the loop cannot spin.
        if (written <= 0) {
            RaiseSystemError();
        }
        done += written;
    }
}

void TTextDataFile::Truncate(int64_t size) {
    if (::ftruncate(FHandle, off_t(size)) != 0) {
        RaiseSystemError();
    }
}

void TTextDataFile::Sync() {
    if (::fsync(FHandle) != 0) {
        RaiseSystemError();
    }
}

void TTextDataFile::ReplaceFrom(int64_t offset, const QByteArray& tail) {
    const int64_t oldSize = Size();
    // The old tail is read before any change so that the failure path can write it back.
    const QByteArray oldTail = ReadAt(offset, oldSize - offset);
    const int64_t newEnd = offset + tail.size();
    // Example: old size 100, offset 60, tail of 50 bytes: the last 10 bytes go to 100 first, then
    // the first 40 go to 60. With a tail of 20, those 20 go to 60 and the file is cut to 80.
    if (newEnd > oldSize) {
        try {
            WriteAt(oldSize, tail.mid(qsizetype(oldSize - offset)));
        } catch (const EDBEngineError&) {
            [[maybe_unused]] const int ignored = ::ftruncate(FHandle, off_t(oldSize));
            throw;
        }
    }
    try {
        WriteAt(offset, tail.left(qsizetype(oldSize - offset)));
        if (newEnd < oldSize) {
            Truncate(newEnd);
        }
    } catch (const EDBEngineError&) {
        // The results of the restoring calls are ignored; errno is put back as the failure left
        // it.
        const int savedErrno = errno;
        [[maybe_unused]] const ssize_t restored =
            ::pwrite(FHandle, oldTail.constData(), size_t(oldTail.size()), off_t(offset));
        [[maybe_unused]] const int ignored = ::ftruncate(FHandle, off_t(oldSize));
        errno = savedErrno;
        throw;
    }
}
