#include "catalogs/fonts/SingleInstanceGuard.h"

#include "platform/rtl/Format.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace qlafont {

namespace {

TSingleInstanceGuard::TMessageHook& GuardMessageHook() {
    static TSingleInstanceGuard::TMessageHook hook;
    return hook;
}

QString LockErrorText(QLockFile::LockError error, const QString& fileName) {
    switch (error) {
    case QLockFile::PermissionError:
        return QStringLiteral("The lock file %1 cannot be created.").arg(fileName);
    default:
        return QStringLiteral("The lock file %1 cannot be used.").arg(fileName);
    }
}

} // namespace

TSingleInstanceGuard::TSingleInstanceGuard(QWidget* owner)
    : QObject(owner), FOwner(owner), FAppName(QCoreApplication::applicationName()) {}

TSingleInstanceGuard::~TSingleInstanceGuard() = default;

void TSingleInstanceGuard::SetMessageHook(TMessageHook hook) {
    GuardMessageHook() = std::move(hook);
}

QString TSingleInstanceGuard::LockFolder() const {
    if (!FLockFolder.isEmpty()) {
        return FLockFolder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString TSingleInstanceGuard::LockFileName() const {
    QString name = FAppName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(LockFolder()).filePath(name + QStringLiteral(".lock"));
}

void TSingleInstanceGuard::CompleteAppName() {
    if (FAppName.isEmpty()) {
        FAppName = QCoreApplication::applicationName();
    }
    if (FAppName.isEmpty()) {
        FAppName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
}

void TSingleInstanceGuard::Loaded() {
    CompleteAppName();
    if (LockFolder().isEmpty()) {
        ShowMessage(Format(SLockFailed, {QStringLiteral("the user has no runtime folder.")}));
        return;
    }
    const QString fileName = LockFileName();
    auto lock = std::make_unique<QLockFile>(fileName);
    // Only a running copy holding the lock counts; a lock left by a copy that
    // ended is taken over whatever its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        FLock = std::move(lock);
        return;
    }
    if (lock->error() != QLockFile::LockFailedError) {
        ShowMessage(Format(SLockFailed, {LockErrorText(lock->error(), fileName)}));
        return;
    }
    FSecondInstance = true;
    if (FShowErrorMessage) {
        ShowMessage(FErrorMessage);
    }
    HideOwner();
}

void TSingleInstanceGuard::ShowMessage(const QString& message) const {
    if (GuardMessageHook()) {
        GuardMessageHook()(message);
        return;
    }
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), message);
}

void TSingleInstanceGuard::HideOwner() const {
    if (FOwner == nullptr) {
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen != nullptr ? screen->size() : QSize();
    FOwner->setMinimumSize(0, 0);
    FOwner->setGeometry(screenSize.width() + 1, screenSize.height() + 1, 0, 0);
}

} // namespace qlafont
