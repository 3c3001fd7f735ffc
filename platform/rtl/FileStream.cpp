/*
 * Wraps a POSIX file descriptor that the constructor opens and the destructor closes. Transfers
 * retry calls interrupted by a signal, and failures become the run-time library's stream
 * exceptions.
 */
#include "platform/rtl/FileStream.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

int OpenFlags(uint16_t mode) {
    // fmCreate is checked first because its low four bits are all set, and it would otherwise fall
    // to read-write.
    if (mode == fmCreate)
        return O_WRONLY | O_CREAT | O_TRUNC;
    // Sharing bits are dropped: fmOpenWrite | fmShareDenyWrite = 0x21 masks to 1, write only.
    // Access values 3 to 15 open read-write.
    switch (mode & 0x0F) {
    case fmOpenRead:
        return O_RDONLY;
    case fmOpenWrite:
        return O_WRONLY;
    default:
        return O_RDWR;
    }
}

} // namespace

TFileStream::TFileStream(const QString& fileName, uint16_t mode) : FFileName(fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    do {
        // O_CLOEXEC keeps the handle out of programs started with exec; the umask narrows 0666
        // when a file is created.
        FHandle = ::open(path.constData(), OpenFlags(mode) | O_CLOEXEC, 0666);
    } while (FHandle < 0 && errno == EINTR);
    if (FHandle < 0) {
        if (mode == fmCreate)
            throw EFCreateError(FileErrorMessage(SFCreateError, fileName, errno));
        // A file opened for writing says why it cannot be written.
        if ((mode & 0x0F) != fmOpenRead)
            throw EFOpenError(FileErrorMessage(SFOpenError, fileName, errno));
        throw EFOpenError(Format(SFOpenError, {fileName}));
    }
    struct stat info {};
    // A read-only open of a folder succeeds, so folders are rejected here. The handle is closed
    // first because no destructor runs after a throwing constructor.
    if (::fstat(FHandle, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(FHandle);
        throw EFOpenError(Format(SFOpenError, {fileName}));
    }
}

TFileStream::~TFileStream() {
    if (FHandle >= 0)
        ::close(FHandle);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    auto* bytes = static_cast<char*>(buffer);
    int64_t done = 0;
    // The loop runs until count bytes arrive, so a short result means the end of the file.
    while (done < count) {
        ssize_t n = ::read(FHandle, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EReadError(QString::fromUtf8(SReadError));
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void TFileStream::Write(const void* buffer, int64_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        ssize_t n = ::write(FHandle, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress sets no errno, so it is reported with the no-space
        // reason.
        if (n <= 0)
            throw EWriteError(FileErrorMessage(SFWriteError, FFileName, n == 0 ? ENOSPC : errno));
        done += n;
    }
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                 : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                    : SEEK_END;
    off_t result = ::lseek(FHandle, static_cast<off_t>(offset), whence);
    if (result < 0)
        throw EStreamError(QString::fromUtf8(SReadError));
    return result;
}

int64_t TFileStream::Position() const {
    return ::lseek(FHandle, 0, SEEK_CUR);
}

int64_t TFileStream::Size() const {
    struct stat info {};
    if (::fstat(FHandle, &info) != 0)
        throw EReadError(QString::fromUtf8(SReadError));
    return info.st_size;
}

void TFileStream::Sync() {
    // EINVAL marks a file that cannot be synchronized, such as a pipe, and is not treated as a
    // failure.
    if (::fsync(FHandle) != 0 && errno != EINVAL)
        throw EWriteError(FileErrorMessage(SFWriteError, FFileName, errno));
}
