#include "platform/db/TableLock.h"

#include "platform/db/core/DBExceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

namespace {

// Far past the end of any table file: taking them never blocks reading or
// writing the file's own bytes.
constexpr off_t OpenByte = 0x7FFFFFF0;
constexpr off_t WriterByte = 0x7FFFFFF1;

} // namespace

TTableLock::TTableLock(const QString& dataFile) : FDataFile(dataFile) {
    const QByteArray path = QFile::encodeName(dataFile);
    // Exclusive locks need a descriptor open for writing; a file that may only
    // be read can still be shared.
    FHandle = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    FWritable = FHandle >= 0;
    if (FHandle < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        FHandle = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (FHandle < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(dataFile));
        }
        throw EDBEngineError(TDBErrorCode::OSError, QString::fromLocal8Bit(std::strerror(error)),
                             TableContext(dataFile));
    }
}

TTableLock::~TTableLock() {
    // Closing the descriptor releases its locks.
    ::close(FHandle);
}

void TTableLock::Lock(TByte byte, bool exclusive) {
    if (exclusive && !FWritable) {
        throw EDBEngineError(TDBErrorCode::TableReadOnly, TableContext(FDataFile));
    }
    struct flock lock {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte == TByte::Open ? OpenByte : WriterByte;
    lock.l_len = 1;
    if (::fcntl(FHandle, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        if (error == EAGAIN || error == EACCES) {
            throw EDBEngineError(TDBErrorCode::TableBusy, TableContext(FDataFile));
        }
        throw EDBEngineError(TDBErrorCode::OSError, QString::fromLocal8Bit(std::strerror(error)),
                             TableContext(FDataFile));
    }
}

void TTableLock::Unlock(TByte byte) {
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte == TByte::Open ? OpenByte : WriterByte;
    lock.l_len = 1;
    ::fcntl(FHandle, F_OFD_SETLK, &lock);
}

void TTableLock::LockShared() {
    Lock(TByte::Open, false);
}

void TTableLock::LockExclusive() {
    Lock(TByte::Open, true);
    try {
        Lock(TByte::Writer, true);
    } catch (...) {
        // Back to what it held before.
        Unlock(TByte::Open);
        throw;
    }
    FExclusive = true;
    FWriter = true;
}

void TTableLock::LockWriter() {
    if (!FWriter) {
        Lock(TByte::Writer, true);
        FWriter = true;
    }
}
