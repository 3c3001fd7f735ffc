#include "platform/mail/MimeApps.h"

#include "platform/mail/DesktopEntry.h"

#include <map>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QStandardPaths>

namespace {

// The groups of a "mimeapps.list" file that name applications for a type.
struct TAssociations {
    QStringList Defaults;
    QStringList Added;
    QStringList Removed;
};

QStringList ApplicationIds(const QString& value) {
    QStringList ids = value.split(u';', Qt::SkipEmptyParts);
    for (QString& id : ids)
        id = id.trimmed();
    ids.removeAll(QString());
    return ids;
}

TAssociations ReadAssociations(const QString& fileName, const QString& mimeType) {
    TAssociations associations;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return associations;
    QStringList* group = nullptr;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            group = line == QLatin1String("[Default Applications]")  ? &associations.Defaults
                    : line == QLatin1String("[Added Associations]")  ? &associations.Added
                    : line == QLatin1String("[Removed Associations]") ? &associations.Removed
                                                                      : nullptr;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (group && equals > 0 && line.left(equals).trimmed() == mimeType)
            group->append(ApplicationIds(line.mid(equals + 1)));
    }
    return associations;
}

// The association files, the most important first: each configuration folder's,
// then each applications folder's, the current desktops' own before the common one.
QStringList AssociationFiles() {
    QStringList desktops;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops.append(desktop.toLower());
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders += QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops)
            files.append(QDir(folder).filePath(desktop + QStringLiteral("-mimeapps.list")));
        files.append(QDir(folder).filePath(QStringLiteral("mimeapps.list")));
    }
    return files;
}

// The installed desktop entries by id ("kde4-kmail.desktop" for
// "kde4/kmail.desktop"), each id from the most important folder that has it, in
// the order of the folders and then of the ids.
class TInstalledEntries {
public:
    TInstalledEntries() {
        for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
            std::map<QString, QString> found;
            const QDir root(folder);
            QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                                 QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
            while (entries.hasNext()) {
                const QString file = entries.next();
                found.emplace(root.relativeFilePath(file).replace(u'/', u'-'), file);
            }
            for (const auto& [id, file] : found) {
                if (!FFiles.contains(id)) {
                    FFiles.insert(id, file);
                    FOrder.append(id);
                }
            }
        }
    }

    QString File(const QString& id) const { return FFiles.value(id); }
    // The entry's file when it is installed and usable; else empty.
    QString UsableFile(const QString& id) const {
        const QString file = File(id);
        return !file.isEmpty() && TDesktopEntry::Read(file).Usable() ? file : QString();
    }
    const QStringList& Ids() const { return FOrder; }

private:
    QHash<QString, QString> FFiles;
    QStringList FOrder;
};

} // namespace

QString DefaultApplicationFile(const QString& mimeType) {
    const TInstalledEntries installed;
    QList<TAssociations> lists;
    for (const QString& file : AssociationFiles())
        lists.append(ReadAssociations(file, mimeType));
    for (const TAssociations& list : lists) {
        for (const QString& id : list.Defaults) {
            const QString file = installed.UsableFile(id);
            if (!file.isEmpty())
                return file;
        }
    }
    // A list's removals take away what it and the less important lists add, and
    // what the entries themselves declare.
    QSet<QString> removed;
    for (const TAssociations& list : lists) {
        removed.unite(QSet<QString>(list.Removed.begin(), list.Removed.end()));
        for (const QString& id : list.Added) {
            const QString file = removed.contains(id) ? QString() : installed.UsableFile(id);
            if (!file.isEmpty())
                return file;
        }
    }
    for (const QString& id : installed.Ids()) {
        if (removed.contains(id))
            continue;
        const TDesktopEntry entry = TDesktopEntry::Read(installed.File(id));
        if (entry.MimeTypes.contains(mimeType) && entry.Usable())
            return entry.FileName;
    }
    return {};
}
