#include "foundation/storage/ObjectFile.h"

#include "platform/rtl/Format.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

// The file that a save replaces: a symbolic link keeps pointing at the file.
QString SaveTarget(const QString& fileName) {
    QFileInfo info(fileName);
    return info.isSymLink() ? info.symLinkTarget() : fileName;
}

// Creates an empty file with a new name beside target.
QString CreateSiblingFile(const QString& target, const QString& fileName) {
    QByteArray pattern = QFile::encodeName(target) + ".XXXXXX";
    int handle = ::mkstemp(pattern.data());
    if (handle < 0)
        throw EFCreateError(Format(SFCreateError, {fileName}));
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

} // namespace

std::unique_ptr<TStored> LoadObjectFile(const QString& fileName) {
    TStorage storage(fileName, fmOpenRead | fmShareDenyWrite);
    return storage.ReadRoot();
}

void SaveObjectFile(const QString& fileName, const TStored* root) {
    const QString target = SaveTarget(fileName);
    const QString temporary = CreateSiblingFile(target, fileName);
    const QByteArray temporaryPath = QFile::encodeName(temporary);
    try {
        {
            TStorage storage(temporary, fmCreate);
            storage.WriteRoot(root);
            storage.Commit();
        }
        ::chmod(temporaryPath.constData(), NewFileMode(target));
        if (std::rename(temporaryPath.constData(), QFile::encodeName(target).constData()) != 0)
            throw EFCreateError(Format(SFCreateError, {fileName}));
    } catch (...) {
        std::remove(temporaryPath.constData());
        throw;
    }
}

std::unique_ptr<TStored> CloneObject(const TStored* obj) {
    if (!obj)
        return nullptr;
    std::unique_ptr<TStored> copy = obj->StoredClass().CreateEmpty();
    copy->Assign(*obj);
    return copy;
}
