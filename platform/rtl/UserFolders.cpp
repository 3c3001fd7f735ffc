#include "platform/rtl/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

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

namespace fs = std::filesystem;

fs::path PathOf(const QString& name) {
    return fs::path(name.toStdString());
}

// Copies one file, which is the user's to change whatever mode the shipped file
// had, keeping its modification time. Each copy is not synced on its own: a
// seeded copy is made again from the program folder until it is complete.
bool CopyOwnersFile(const fs::path& source, const fs::path& target) {
    std::error_code error;
    if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, error))
        return false;
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    const fs::file_time_type modified = fs::last_write_time(source, error);
    if (!error)
        fs::last_write_time(target, modified, error);
    return true;
}

// Copies the tree at source to target, files keeping their modification times;
// links are not followed.
void CopyTree(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
        const fs::path copy = target / entry.path().filename();
        if (entry.is_symlink(error))
            continue;
        if (entry.is_directory(error))
            CopyTree(entry.path(), copy);
        else if (entry.is_regular_file(error))
            CopyOwnersFile(entry.path(), copy);
    }
}

// Copies the tree into a folder beside target and renames it into place, so that
// the user's folder appears whole or not at all.
void CopyTreeInto(const QString& source, const QString& target) {
    const fs::path staging = PathOf(target + QStringLiteral(".~seed"));
    std::error_code error;
    fs::remove_all(staging, error);
    CopyTree(PathOf(source), staging);
    fs::rename(staging, PathOf(target), error);
    if (error) {
        fs::remove_all(staging, error);
        QDir().mkpath(target);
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

QString UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString SeededUserFile(const QString& userFolder, const QString& fileName, const QString& programFolder) {
    const QString userFile = QDir(userFolder).filePath(fileName);
    if (QFileInfo::exists(userFile))
        return userFile;
    const QString shipped = QDir(programFolder).filePath(fileName);
    if (QFileInfo(shipped).isFile() && QDir().mkpath(userFolder))
        CopyOwnersFile(PathOf(shipped), PathOf(userFile));
    return userFile;
}

QString SeededUserFolder(const QString& userFolder, const QString& name, const QString& programFolder) {
    const QString userCopy = QDir(userFolder).filePath(name);
    if (QFileInfo::exists(userCopy))
        return userCopy;
    const QString shipped = QDir(programFolder).filePath(name);
    if (QFileInfo(shipped).isDir())
        CopyTreeInto(shipped, userCopy);
    else
        QDir().mkpath(userCopy);
    return userCopy;
}
