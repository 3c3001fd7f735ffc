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
    if (QFileInfo(shipped).isFile() && QDir().mkpath(userFolder) && QFile::copy(shipped, userFile)) {
        // The copy is the user's to change, whatever mode the shipped file had.
        QFile(userFile).setPermissions(QFile(userFile).permissions() | QFileDevice::WriteOwner |
                                       QFileDevice::ReadOwner);
    }
    return userFile;
}
