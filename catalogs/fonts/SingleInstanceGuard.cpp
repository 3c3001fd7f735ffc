#include "catalogs/fonts/SingleInstanceGuard.h"

#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace qlafont {

namespace {

// What a later copy sends the first one.
const QByteArray ActivateRequest = QByteArrayLiteral("activate\n");
// How long a later copy waits for the first one to take its request; the first
// copy may be busy, but a copy that hangs must not hold up the new one for long.
constexpr int RequestTimeoutMs = 2000;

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

QString TSingleInstanceGuard::SocketName() const {
    QString name = LockFileName();
    name.chop(QStringLiteral(".lock").size());
    return name + QStringLiteral(".socket");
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
        Listen();
        return;
    }
    if (lock->error() != QLockFile::LockFailedError) {
        ShowMessage(Format(SLockFailed, {LockErrorText(lock->error(), fileName)}));
        return;
    }
    FSecondInstance = true;
    AskFirstToActivate();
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

void TSingleInstanceGuard::Listen() {
    FServer = new QLocalServer(this);
    // Only the user may ask this copy to come forward.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket left there belongs to a copy that has ended.
    QLocalServer::removeServer(SocketName());
    if (!FServer->listen(SocketName())) {
        // Later copies still find the lock and end; they only cannot bring this window forward.
        return;
    }
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = FServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
            ReadRequest(socket);
        }
    });
}

void TSingleInstanceGuard::ReadRequest(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        // A request is one short line; anything longer is no request of ours.
        if (socket->bytesAvailable() > ActivateRequest.size()) {
            socket->abort();
        }
        return;
    }
    const QByteArray request = socket->readLine(ActivateRequest.size() + 1);
    socket->disconnectFromServer();
    if (request != ActivateRequest) {
        return;
    }
    RunEventHandler(this, [this] {
        if (OnActivateRequest) {
            OnActivateRequest(this);
        } else {
            ActivateOwner();
        }
    });
}

void TSingleInstanceGuard::ActivateOwner() const {
    if (FOwner == nullptr) {
        return;
    }
    FOwner->setWindowState((FOwner->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    FOwner->show();
    FOwner->raise();
    FOwner->activateWindow();
}

void TSingleInstanceGuard::AskFirstToActivate() const {
    QLocalSocket socket;
    socket.connectToServer(SocketName());
    if (!socket.waitForConnected(RequestTimeoutMs)) {
        return;
    }
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(RequestTimeoutMs);
    socket.disconnectFromServer();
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
