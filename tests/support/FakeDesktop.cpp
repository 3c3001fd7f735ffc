/*
 * Builds a desktop under one folder: the constructor points XDG_DATA_DIRS and XDG_CONFIG_DIRS at
 * its system-data and system-config folders and removes XDG_CURRENT_DESKTOP, and the other methods
 * write desktop entries, default-application lines and shell scripts there.
 */
#include "tests/support/FakeDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Missing parent folders are created; a file that cannot be opened is left unwritten without
// notice.
void Append(const QString& fileName, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    if (file.open(QIODevice::Append))
        file.write(bytes);
}

} // namespace

TFakeDesktop::TFakeDesktop(const QString& folder)
    : FFolder(folder), FDataDirs("XDG_DATA_DIRS", QFile::encodeName(QDir(folder).filePath("system-data"))),
      FConfigDirs("XDG_CONFIG_DIRS", QFile::encodeName(QDir(folder).filePath("system-config"))),
      FCurrentDesktop("XDG_CURRENT_DESKTOP", QByteArray()) {
    // qunsetenv removes the variable outright, so no desktop is current instead of an empty name.
    qunsetenv("XDG_CURRENT_DESKTOP");
    QDir().mkpath(DataFolder() + QStringLiteral("/applications"));
    QDir().mkpath(ConfigFolder());
}

QString TFakeDesktop::DataFolder() const {
    return QDir(FFolder).filePath(QStringLiteral("system-data"));
}

QString TFakeDesktop::ConfigFolder() const {
    return QDir(FFolder).filePath(QStringLiteral("system-config"));
}

QString TFakeDesktop::AddApplication(const QString& id, const QByteArray& lines) const {
    const QString file = DataFolder() + QStringLiteral("/applications/") + id;
    // Removing first makes a second entry of the same id replace the first, since Append only
    // adds.
    QFile::remove(file);
    Append(file, "[Desktop Entry]\nType=Application\n" + lines + "\n");
    return file;
}

void TFakeDesktop::SetDefault(const QString& mimeType, const QString& id) const {
    const QString list = ConfigFolder() + QStringLiteral("/mimeapps.list");
    // The group header is written only when the list is new; later defaults are appended under it,
    // so a repeated mime type gets another line.
    if (!QFile::exists(list))
        Append(list, "[Default Applications]\n");
    Append(list, (mimeType + u'=' + id + u'\n').toUtf8());
}

QString TFakeDesktop::AddScript(const QString& name, const QByteArray& body) const {
    const QString path = QDir(FFolder).filePath(name);
    Append(path, "#!/bin/sh\n" + body + "\n");
    // Execute permission for the owner is added to whatever permissions the file already had.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}
