#include "platform/mail/SendFolders.h"

#include "platform/mail/Mailer.h"
#include "platform/rtl/Format.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

namespace {

inline constexpr const char* SSendFolderNotCreated = "Cannot create the folder %s";
// The suffix of a run folder's lock file, beside it.
inline constexpr const char* LockSuffix = ".lock";

// A lock held while the process that took it runs, however long.
std::unique_ptr<QLockFile> RunLock(const QString& runFolder) {
    auto lock = std::make_unique<QLockFile>(runFolder + QLatin1String(LockSuffix));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

void RemoveSendFolder(const QString& folder) {
    const QFileInfo info(folder);
    // Only the link itself: what it points to is not ours.
    if (info.isSymLink())
        QFile::remove(folder);
    else if (info.isDir())
        QDir(folder).removeRecursively();
    else if (info.exists())
        QFile::remove(folder);
}

TSendFolders::TSendFolders(QString root) : FRoot(std::move(root)) {
    RemoveEndedRuns();
}

TSendFolders::~TSendFolders() {
    if (FRunFolder.isEmpty() || FHandedOver)
        return;
    RemoveSendFolder(FRunFolder);
    FRunLock->unlock();
}

// Everything in the root but the folders of runs going on and their locks: a
// lock that can be taken belongs to a run that has ended.
void TSendFolders::RemoveEndedRuns() {
    const QFileInfoList entries =
        QDir(FRoot).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().endsWith(QLatin1String(LockSuffix)))
            continue;
        const std::unique_ptr<QLockFile> lock = RunLock(entry.filePath());
        if (!lock->tryLock(0))
            continue;
        RemoveSendFolder(entry.filePath());
        lock->unlock();
    }
    // Locks whose folder is gone.
    for (const QFileInfo& entry : QDir(FRoot).entryInfoList({QStringLiteral("*") + QLatin1String(LockSuffix)},
                                                            QDir::Files | QDir::Hidden | QDir::System)) {
        const QString folder = entry.filePath().chopped(qsizetype(qstrlen(LockSuffix)));
        if (QFileInfo::exists(folder))
            continue;
        QLockFile lock(folder + QLatin1String(LockSuffix));
        lock.setStaleLockTime(0);
        if (lock.tryLock(0))
            lock.unlock();
    }
}

void TSendFolders::MakeRunFolder() {
    if (!QDir().mkpath(FRoot))
        throw EMailError(Format(SSendFolderNotCreated, {FRoot}));
    QTemporaryDir folder(QDir(FRoot).filePath(QStringLiteral("Run-XXXXXX")));
    if (!folder.isValid())
        throw EMailError(Format(SSendFolderNotCreated, {FRoot}) + QStringLiteral(": ") + folder.errorString());
    auto lock = RunLock(folder.path());
    if (!lock->tryLock(0))
        throw EMailError(Format(SSendFolderNotCreated, {folder.path()}));
    folder.setAutoRemove(false);
    FRunFolder = folder.path();
    FRunLock = std::move(lock);
}

QString TSendFolders::NewMailFolder() {
    if (FRunFolder.isEmpty())
        MakeRunFolder();
    QTemporaryDir folder(QDir(FRunFolder).filePath(QStringLiteral("Mail-XXXXXX")));
    if (!folder.isValid())
        throw EMailError(Format(SSendFolderNotCreated, {FRunFolder}) + QStringLiteral(": ") + folder.errorString());
    folder.setAutoRemove(false);
    return folder.path();
}

void TSendFolders::HandedOver(const QString&) {
    FHandedOver = true;
}

void TSendFolders::Discard(const QString& folder) {
    RemoveSendFolder(folder);
}
