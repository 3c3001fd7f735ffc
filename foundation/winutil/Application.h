#pragma once

#include "platform/rtl/EventBoundary.h"

#include <exception>
#include <functional>

#include <QApplication>

// The programs' application object. An exception that escapes the handling of an
// event (an event handler, a slot run by a timer or a queued signal) does not end
// the program: it goes to the application's exception event, which shows it. The
// event boundary of the platform layer (platform/rtl/EventBoundary.h) hands its
// exceptions here too, so Qt's own code is never left by an exception.

// Handles an exception that escaped the handling of an event sent to sender.
using TExceptionEvent = std::function<void(QObject* sender, const std::exception& e)>;

// The message of e: Message() of an Exception, what() of any other.
QString ExceptionMessage(const std::exception& e);
// message with the reason e gives on a line of its own under it, ending in a
// full stop: "Error writing event file.\nCannot create file ...: Permission denied."
QString MessageWithReason(const QString& message, const std::exception& e);

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Also routes the event boundary's exceptions to HandleException.
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The application's exception event, one for the process. Without one,
    // ShowException shows the error.
    inline static TExceptionEvent OnException;

    // Runs deliver, which hands an event to receiver; an exception escaping it goes
    // to HandleException and the event counts as handled. An exception of another
    // type than std::exception counts as an Exception with SUnknownException.
    static bool CatchExceptions(QObject* receiver, const std::function<bool()>& deliver);
    // Makes HandleException the event boundary's exception handler
    // (SetEventExceptionHandler).
    static void RouteEventExceptions();
    // The exception event for e, or ShowException when none is set; nothing for
    // the silent EAbort.
    static void HandleException(QObject* sender, const std::exception& e);
    // The plain report of an error: an error box with the message followed by ".",
    // captioned with the application's name.
    static void ShowException(const std::exception& e);
};
