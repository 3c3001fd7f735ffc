#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QWidget;

namespace qlafont {

// The single-instance guard. Loaded takes a lock file named after AppName in the
// user's runtime folder and holds it for the life of the guard; beside it the
// first copy listens on a local socket of the same name for later copies. When
// another running copy holds that lock, this copy is a second one: it asks the
// first copy to bring its window forward, ErrorMessage is shown (with
// ShowErrorMessage), the owning form is shrunk to nothing outside the screen and
// SecondInstance answers True; the program then ends without showing a window.
// Any other failure of the lock (an unwritable runtime folder) is shown as that
// error, and the program goes on as the only copy.
class TSingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    inline static const QString DefaultErrorMessage = QStringLiteral("This application is already running!");
    inline static const char* const SLockFailed = "The program cannot make sure it runs only once: %s";

    // AppName starts as the application's name (its title).
    explicit TSingleInstanceGuard(QWidget* owner);
    ~TSingleInstanceGuard() override;

    const QString& AppName() const { return FAppName; }
    void SetAppName(const QString& appName) { FAppName = appName; }
    const QString& ErrorMessage() const { return FErrorMessage; }
    void SetErrorMessage(const QString& message) { FErrorMessage = message; }
    bool ShowErrorMessage() const { return FShowErrorMessage; }
    void SetShowErrorMessage(bool show) { FShowErrorMessage = show; }
    // The folder of the lock file: the user's runtime folder unless set.
    QString LockFolder() const;
    void SetLockFolder(const QString& folder) { FLockFolder = folder; }

    // Runs once the owning form is built.
    void Loaded();
    bool SecondInstance() const { return FSecondInstance; }
    // The lock file's path for the current AppName.
    QString LockFileName() const;
    // The path of the socket the first copy listens on, beside the lock file.
    QString SocketName() const;

    // A later copy asked this one to bring its window forward. Unset, the owning
    // form is shown, raised and activated (ActivateOwner).
    using TNotifyEvent = std::function<void(QObject* sender)>;
    TNotifyEvent OnActivateRequest;
    // Shows the owning form, restored, in front and active.
    void ActivateOwner() const;

    // Shows the guard's messages; a message box unless set (tests set it).
    using TMessageHook = std::function<void(const QString& message)>;
    static void SetMessageHook(TMessageHook hook);

private:
    // An empty AppName becomes the application's name, else the program file's.
    void CompleteAppName();
    void ShowMessage(const QString& message) const;
    void HideOwner() const;
    // As the first copy: listens for later copies.
    void Listen();
    void ReadRequest(QLocalSocket* socket);
    // As a second copy: asks the first one to come forward.
    void AskFirstToActivate() const;

    QWidget* FOwner;
    QString FAppName;
    QString FErrorMessage = DefaultErrorMessage;
    bool FShowErrorMessage = true;
    QString FLockFolder;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
    bool FSecondInstance = false;
};

} // namespace qlafont
