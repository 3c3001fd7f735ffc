/*
 * Wraps one POSIX file descriptor for positional reads and writes, turning system failures into
 * EDBEngineError codes. The constructor opens and checks the file, each later call works on that
 * descriptor, and the destructor closes it.
 */
#include "platform/db/dbase/BinaryFile.h"

#include "platform/db/core/DBExceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

int OpenFlags(TBinaryFile::TAccess access) {
    switch (access) {
    case TBinaryFile::TAccess::Read:
        return O_RDONLY;
    case TBinaryFile::TAccess::ReadWrite:
        return O_RDWR;
    case TBinaryFile::TAccess::CreateNew:
        break;
    }
    return O_RDWR | O_CREAT | O_EXCL;
}

} // namespace

TBinaryFile::TBinaryFile(const QString& fileName, TAccess access) : FFileName(fileName), FAccess(access) {
    const QByteArray path = QFile::encodeName(fileName);
    // open is retried while a signal interrupts it; O_CLOEXEC keeps the descriptor from child
    // processes, and the process umask reduces 0666.
    do {
        FHandle = ::open(path.constData(), OpenFlags(access) | O_CLOEXEC, 0666);
    } while (FHandle < 0 && errno == EINTR);
    if (FHandle < 0) {
        // Under CreateNew a missing path is reported as the OSError below rather than as a missing
        // table.
        if (errno == ENOENT && access != TAccess::CreateNew)
            throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(fileName));
        // A file the user may read but not write: the table opens for reading.
        if ((errno == EACCES || errno == EROFS || errno == EPERM) && access == TAccess::ReadWrite)
            throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(fileName));
        RaiseSystemError(fileName);
    }
    struct stat info {};
    // open can succeed on a directory, so anything but a regular file is refused as a missing
    // table; the descriptor is closed here because a throwing constructor runs no destructor.
    if (::fstat(FHandle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(fileName));
    }
}

TBinaryFile::~TBinaryFile() {
    if (FHandle >= 0)
        ::close(FHandle);
}

void TBinaryFile::RaiseSystemError(const QString& fileName) {
    // Reads errno, so it must be called straight after the failing call, before anything else can
    // change errno.
    const QString text = QString::fromLocal8Bit(std::strerror(errno));
    throw EDBEngineError(TDBErrorCode::OSError, text, TableContext(fileName));
}

int64_t TBinaryFile::Size() const {
    struct stat info {};
    if (::fstat(FHandle, &info) != 0)
        RaiseSystemError(FFileName);
    return info.st_size;
}

QByteArray TBinaryFile::ReadAt(int64_t offset, int64_t count) const {
    QByteArray bytes(count, Qt::Uninitialized);
    ReadAt(offset, bytes.data(), count);
    return bytes;
}

void TBinaryFile::ReadAt(int64_t offset, char* buffer, int64_t count) const {
    // A short read means the file ends before the bytes the caller expects, reported as a corrupt
    // file.
    if (ReadSome(offset, buffer, count) != count)
        throw EDBEngineError(TDBErrorCode::CorruptFile, TableContext(FFileName));
}

int64_t TBinaryFile::ReadSome(int64_t offset, char* buffer, int64_t count) const {
    int64_t done = 0;
    // pread may return fewer bytes than asked; the loop resumes where it stopped, retries on EINTR
    // and stops at end of file.
    while (done < count) {
        const ssize_t n = ::pread(FHandle, buffer + done, static_cast<size_t>(count - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseSystemError(FFileName);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void TBinaryFile::WriteAt(int64_t offset, const char* bytes, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(FHandle, bytes + done, static_cast<size_t>(count - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseSystemError(FFileName);
        // A write of zero bytes would loop forever, so it is raised as EIO.
        if (n == 0) {
            errno = EIO;
            RaiseSystemError(FFileName);
        }
        done += n;
    }
}

void TBinaryFile::Truncate(int64_t size) {
    int result = 0;
    do {
        result = ::ftruncate(FHandle, size);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        RaiseSystemError(FFileName);
}

void TBinaryFile::Sync() {
    if (::fsync(FHandle) != 0)
        RaiseSystemError(FFileName);
}
