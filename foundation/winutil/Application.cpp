/*
 * Keeps exceptions raised during event handling inside the application. notify wraps every
 * delivery in CatchExceptions, which runs it through the platform's RunEventHandler. Escaping
 * exceptions reach HandleException, which passes them to OnException or ShowException. The
 * constructor registers HandleException with the event boundary as well.
 */
#include "foundation/winutil/Application.h"

#include "foundation/winutil/InputState.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/Exceptions.h"

QString ExceptionMessage(const std::exception& e) {
    if (const auto* exception = dynamic_cast<const Exception*>(&e))
        return exception->Message();
    return QString::fromUtf8(e.what());
}

QString MessageWithReason(const QString& message, const std::exception& e) {
    QString reason = ExceptionMessage(e);
    // The reason gets a full stop only when it lacks one, so it never ends with two.
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return message + u'\n' + reason;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    RouteEventExceptions();
    // Exception routing is set up before input tracking starts.
    StartInputStateTracking();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    return CatchExceptions(receiver, [&] { return QApplication::notify(receiver, event); });
}

bool TApplication::CatchExceptions(QObject* receiver, const std::function<bool()>& deliver) {
    bool handled = true;
    // handled keeps its initial true when deliver throws, so the failed event counts as handled.
    RunEventHandler(receiver, [&] { handled = deliver(); });
    return handled;
}

void TApplication::RouteEventExceptions() {
    SetEventExceptionHandler(&TApplication::HandleException);
}

void TApplication::HandleException(QObject* sender, const std::exception& e) {
    // The silent exception has done its work by ending what was under way.
    if (dynamic_cast<const EAbort*>(&e))
        return;
    // A handler that fails itself must not end the program either.
    try {
        if (OnException)
            OnException(sender, e);
        else
            ShowException(e);
    } catch (...) {
        // Reports the original exception's text, since the handler's own exception is not
        // captured.
        qWarning("Error in the exception handler while reporting: %s", e.what());
    }
}

void TApplication::ShowException(const std::exception& e) {
    QString message = ExceptionMessage(e);
    if (!message.endsWith(u'.'))
        message += u'.';
    // Shows an error box with only an OK button, titled with the application's display name.
    ShowMessageDialog(message, QApplication::applicationDisplayName(), TMsgDlgType::mtError,
                      {TMsgDlgBtn::mbOK}, 0, MB_OK, false, TMsgDlgBtn::mbOK);
}
