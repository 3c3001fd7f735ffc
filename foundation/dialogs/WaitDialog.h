#pragma once

#include <functional>

#include <QObject>
#include <QString>

// Runs a long job (OnWait) while a box shows Message and, unless NoCancel, a
// Cancel button. The job runs on the user-interface thread; it calls Cancelled now
// and then, which keeps the window responsive and tells whether the user pressed
// Cancel, and may call Close to finish early. One wait box exists at a time.
class TWaitDialog : public QObject {
    Q_OBJECT
public:
    explicit TWaitDialog(QObject* owner = nullptr);

    QString Message() const { return FMessage; }
    void SetMessage(const QString& message) { FMessage = message; }
    bool NoCancel() const { return FNoCancel; }
    void SetNoCancel(bool on) { FNoCancel = on; }
    // The job; its sender is the wait box.
    std::function<void(QObject* sender)> OnWait;

    // Shows the box and runs the job; true unless the user cancelled. What the job
    // raises is raised again here, after the box is gone.
    bool Execute();
    // Handles pending events, then answers whether the user pressed Cancel.
    bool Cancelled();
    // Ends the wait with OK once the job returns.
    void Close();

private:
    QString FMessage;
    bool FNoCancel = false;
};
