/*
 * Keeps the cards read from one location, a .vcf file or a folder of them, and rereads them when
 * the files change. SetLocation clears all state and calls Reload. Reload runs Read, which calls
 * ReadFile per file and gathers cards and a running SHA-256 fingerprint into one TReading, then
 * copies that result into the members and watches the files again. Watcher signals only restart a
 * single-shot timer; when it fires, ReadChanges reloads and calls OnChange only when readability
 * or the fingerprint changed.
 */
#include "platform/addressbook/VCardStore.h"

#include "platform/addressbook/VCardParser.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TVCardStore::TVCardStore(QObject* parent) : QObject(parent) {
    FSettle.setSingleShot(true);
    // Each change signal restarts the timer, so a burst of writes is read once, 100 ms after the
    // last signal.
    FSettle.setInterval(100);
    connect(&FSettle, &QTimer::timeout, this, [this] { RunEventHandler(this, [this] { ReadChanges(); }); });
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this,
            [this] { RunEventHandler(this, [this] { NoticeChange(); }); });
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { RunEventHandler(this, [this] { NoticeChange(); }); });
}

TVCardStore::~TVCardStore() = default;

void TVCardStore::SetLocation(const QString& location) {
    StopWatching();
    FSettle.stop();
    FLocation = location;
    FCards.clear();
    FReadable = false;
    FReadError.clear();
    FUnreadFiles = 0;
    FFingerprint.clear();
    if (!FLocation.isEmpty())
        Reload();
}

bool TVCardStore::Reload() {
    TReading reading = Read(FLocation);
    // The fingerprint covers the name and bytes of each file read, in order, so an edit, a rename
    // or a new file changes it. A different error text alone does not.
    bool changed = reading.Readable != FReadable || reading.Fingerprint != FFingerprint;
    FReadable = reading.Readable;
    FReadError = reading.Error;
    FUnreadFiles = reading.UnreadFiles;
    FCards = std::move(reading.Cards);
    FFingerprint = reading.Fingerprint;
    Watch(reading.Files);
    return changed;
}

QStringList TVCardStore::FolderFiles(const QString& folder) {
    QDir dir(folder);
    QStringList files;
    const QStringList names =
        dir.entryList({QStringLiteral("*.vcf")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        files.append(dir.filePath(name));
    return files;
}

TVCardStore::TReading TVCardStore::Read(const QString& location) {
    TReading reading;
    if (location.isEmpty())
        return reading;
    QFileInfo info(location);
    if (!info.exists()) {
        reading.Error = QString::fromLatin1(SVCardLocationMissing);
    } else if (info.isDir()) {
        // Readable describes only the folder. Files inside it that fail to read are counted in
        // UnreadFiles and are not watched.
        reading.Readable = QDir(location).isReadable();
        if (!reading.Readable)
            reading.Error = QString::fromLatin1(SVCardFolderNotListed);
        // FolderFiles sorts by name, so card order and fingerprint stay the same between readings
        // of unchanged files. QDir::Hidden includes files whose names begin with a dot.
        for (const QString& file : FolderFiles(location)) {
            if (ReadFile(file, reading).isEmpty())
                reading.Files.append(file);
            else
                ++reading.UnreadFiles;
        }
    } else {
        // The single file is passed to Watch even when reading it failed; Watch adds it only if it
        // exists, and otherwise watches its folder.
        reading.Error = ReadFile(location, reading);
        reading.Readable = reading.Error.isEmpty();
        reading.Files.append(location);
    }
    return reading;
}

QString TVCardStore::ReadFile(const QString& fileName, TReading& reading) {
    QFileInfo info(fileName);
    // Only plain files: reading a pipe or a device could block or never end.
    if (!info.isFile())
        return QString::fromLatin1(info.exists() ? SVCardNotAFile : SVCardLocationMissing);
    if (info.size() > MaxFileSize)
        return QString::fromLatin1(SVCardFileTooLarge);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return info.isReadable() ? file.errorString() : QString::fromLatin1(SVCardNoPermission);
    // Reading one byte more than the limit catches a file that grew after the size check above.
    QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize)
        return QString::fromLatin1(SVCardFileTooLarge);
    std::vector<TVCard> cards = ParseVCards(bytes);
    std::move(cards.begin(), cards.end(), std::back_inserter(reading.Cards));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each file's hash starts from the fingerprint so far, so the final value depends on every
    // file read and on their order. A file that fails returns before this point and adds nothing.
    hash.addData(reading.Fingerprint);
    hash.addData(info.fileName().toUtf8());
    hash.addData(bytes);
    reading.Fingerprint = hash.result();
    return QString();
}

// The location itself, its files, and the folder holding a single file: editors
// often save by writing a new file and renaming it over the old one, which the
// watch on the old file does not see. The files are watched anew after every
// reading, so that a watch follows a file that was replaced.
void TVCardStore::Watch(const QStringList& files) {
    QStringList folders;
    QFileInfo info(FLocation);
    // For a file location, its folder is watched even when the file does not exist, so creating
    // the file is noticed.
    if (info.isDir())
        folders.append(FLocation);
    else if (info.dir().exists())
        folders.append(info.absolutePath());
    // All file watches are dropped and added again. Folder watches stay unless the folder is no
    // longer wanted.
    QStringList stale = FWatcher.files();
    for (const QString& folder : FWatcher.directories())
        if (!folders.contains(folder))
            stale.append(folder);
    if (!stale.isEmpty())
        FWatcher.removePaths(stale);
    // Only folders not already watched are added, so a folder watch kept above is not added twice.
    QStringList fresh;
    for (const QString& folder : folders)
        if (!FWatcher.directories().contains(folder))
            fresh.append(folder);
    for (const QString& file : files)
        if (QFileInfo::exists(file))
            fresh.append(file);
    if (!fresh.isEmpty())
        FWatcher.addPaths(fresh);
}

void TVCardStore::StopWatching() {
    QStringList watched = FWatcher.files() + FWatcher.directories();
    if (!watched.isEmpty())
        FWatcher.removePaths(watched);
}

void TVCardStore::NoticeChange() {
    FSettle.start();
}

void TVCardStore::ReadChanges() {
    FSettle.stop();
    if (FLocation.isEmpty())
        return;
    // A change signal that leaves the cards' fingerprint and readability as they were calls
    // nothing.
    if (Reload() && OnChange)
        OnChange(this);
}
