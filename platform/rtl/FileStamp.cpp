/*
 * Reads a file's device, inode, size and modification time from stat or fstat into a TFileStamp,
 * so versions can be compared with ==.
 */
#include "platform/rtl/FileStamp.h"

#include <sys/stat.h>

#include <QFile>

namespace {

TFileStamp StampOf(const struct stat& status) {
    // Seconds and nanoseconds join in one count: 2 s and 500 ns give 2000000500.
    return {uint64_t(status.st_dev), uint64_t(status.st_ino), int64_t(status.st_size),
            int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

} // namespace

TFileStamp StampOfFile(const QString& fileName) {
    struct stat status {};
    // A failed stat gives a default stamp, so two missing files compare equal.
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 ? StampOf(status) : TFileStamp();
}

bool StampOfHandle(int handle, TFileStamp& stamp) {
    struct stat status {};
    if (::fstat(handle, &status) != 0) {
        return false;
    }
    stamp = StampOf(status);
    return true;
}
