#include "platform/rtl/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The base folder a variable of the XDG base-directory rules names, else the
// home folder's fallback.
QString XdgBase(const char* variable, const char* fallbackUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + u'/' + QString::fromLatin1(fallbackUnderHome);
}

QString MadeFolder(const QString& base) {
    const QString folder = base + u'/' + QString::fromLatin1(UserFolderName);
    QDir().mkpath(folder);
    return folder;
}

// The copy is the user's to change, whatever mode the shipped file had.
void MakeOwnersFile(const QString& fileName) {
    QFile file(fileName);
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

// Copies the tree at source to target, files keeping their modification times;
// links are not followed.
void CopyTree(const QString& source, const QString& target) {
    QDir().mkpath(target);
    const QDir folder(source);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString copy = QDir(target).filePath(entry.fileName());
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            CopyTree(entry.filePath(), copy);
        } else if (QFile::copy(entry.filePath(), copy)) {
            MakeOwnersFile(copy);
            QFile file(copy);
            if (file.open(QIODevice::ReadWrite))
                file.setFileTime(entry.lastModified(), QFileDevice::FileModificationTime);
        }
    }
}

} // namespace

QString UserConfigFolder() {
    return MadeFolder(XdgBase("XDG_CONFIG_HOME", ".config"));
}

QString UserDataFolder() {
    return MadeFolder(XdgBase("XDG_DATA_HOME", ".local/share"));
}

QString UserCacheFolder() {
    return MadeFolder(XdgBase("XDG_CACHE_HOME", ".cache"));
}

QString SeededUserFile(const QString& userFolder, const QString& fileName, const QString& programFolder) {
    const QString userFile = QDir(userFolder).filePath(fileName);
    if (QFileInfo::exists(userFile))
        return userFile;
    const QString shipped = QDir(programFolder).filePath(fileName);
    if (QFileInfo(shipped).isFile() && QDir().mkpath(userFolder) && QFile::copy(shipped, userFile))
        MakeOwnersFile(userFile);
    return userFile;
}

QString SeededUserFolder(const QString& userFolder, const QString& name, const QString& programFolder) {
    const QString userCopy = QDir(userFolder).filePath(name);
    if (QFileInfo::exists(userCopy))
        return userCopy;
    const QString shipped = QDir(programFolder).filePath(name);
    if (QFileInfo(shipped).isDir())
        CopyTree(shipped, userCopy);
    else
        QDir().mkpath(userCopy);
    return userCopy;
}
