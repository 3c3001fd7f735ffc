#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/Format.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void RaiseCreateError(const QString& fileName) {
    throw EFCreateError(Format(SFCreateError, {fileName}));
}

// The file that a save replaces: a symbolic link keeps pointing at the file.
QString SaveTarget(const QString& fileName) {
    QFileInfo info(fileName);
    return info.isSymLink() ? info.symLinkTarget() : fileName;
}

// Creates an empty file with a new name beside target and returns its name.
QString CreateSiblingFile(const QString& target, const QString& fileName) {
    QByteArray pattern = QFile::encodeName(target) + ".XXXXXX";
    int handle = ::mkstemp(pattern.data());
    if (handle < 0)
        RaiseCreateError(fileName);
    ::close(handle);
    return QFile::decodeName(pattern);
}

// The permissions the saved file gets: those of the file it replaces, else the
// usual ones for a new file.
mode_t NewFileMode(const QString& target) {
    struct stat info {};
    if (::stat(QFile::encodeName(target).constData(), &info) == 0)
        return info.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes bytes as the file path and makes them durable on the disk.
void WriteDurably(const QString& path, const QByteArray& bytes, const QString& fileName) {
    try {
        TFileStream stream(path, fmCreate);
        stream.Write(bytes.constData(), bytes.size());
        stream.Sync();
    } catch (const EStreamError&) {
        // The stream's own messages do not say which file failed.
        RaiseCreateError(fileName);
    }
}

} // namespace

void SaveFileAtomically(const QString& fileName, const QByteArray& bytes) {
    ReplaceFileAtomically(fileName, [&](const QString& newFile) { WriteDurably(newFile, bytes, fileName); });
}

void ReplaceFileAtomically(const QString& fileName,
                           const std::function<void(const QString& newFile)>& write) {
    const QString target = SaveTarget(fileName);
    const QString temporary = CreateSiblingFile(target, fileName);
    const QByteArray temporaryPath = QFile::encodeName(temporary);
    try {
        write(temporary);
        if (::chmod(temporaryPath.constData(), NewFileMode(target)) != 0)
            RaiseCreateError(fileName);
        if (std::rename(temporaryPath.constData(), QFile::encodeName(target).constData()) != 0)
            RaiseCreateError(fileName);
    } catch (...) {
        std::remove(temporaryPath.constData());
        throw;
    }
}
