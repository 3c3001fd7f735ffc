/*
 * Deletes a folder tree depth first: DeleteTree widens each folder's rights, empties its
 * subfolders, removes its files and then removes the folder itself. DeleteDirectory checks the
 * request first and judges success only by whether the path still exists.
 */
#include "foundation/winutil/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// The owner's read, write and search rights, which listing and emptying need.
void OpenUp(const QString& folder) {
    QFile::Permissions rights = QFile::permissions(folder);
    QFile::Permissions wanted = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Permissions are touched only when one of the three rights is missing.
    if ((rights & wanted) != wanted)
        QFile::setPermissions(folder, rights | wanted);
}

void DeleteTree(const QString& folder) {
    OpenUp(folder);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList files;
    for (const QFileInfo& entry : entries) {
        // A link to a folder is listed as a link and removed like a file, so its target is never
        // entered.
        if (entry.isDir() && !entry.isSymLink())
            DeleteTree(entry.absoluteFilePath());
        else
            files.append(entry.absoluteFilePath());
    }
    for (const QString& file : files)
        QFile::remove(file);
    // rmdir removes only an empty folder; if any entry survived, the folder stays and the call
    // returns false.
    QDir().rmdir(folder);
}

} // namespace

bool DeleteDirectory(const QString& folder) {
    if (folder.isEmpty())
        return false;
    QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    QString path = info.absoluteFilePath();
    // The root check uses the absolute path, so a relative "." or ".." that leads to the root is
    // refused too.
    if (QDir(path).isRoot())
        return false;
    DeleteTree(path);
    return !QFileInfo::exists(path);
}
