#pragma once

#include <exception>
#include <functional>

class QObject;

// The boundary between Qt and the programs' own code. Qt calls our code from its
// signal, timer and event handling, which is not made to be left by an exception:
// every handler Qt runs (a connected slot, a timer's slot, an event override that
// calls component events or other code that can raise) runs inside
// RunEventHandler, which hands an escaping exception to the event exception
// handler and returns normally, so the event loop goes on.

// Handles an exception that escaped a handler run for sender.
using TEventExceptionHandler = std::function<void(QObject* sender, const std::exception& e)>;

// The message of an exception that is no std::exception.
inline constexpr const char* SUnknownException = "Unknown exception";

// Runs handler; answers True when it ran through. An exception escaping it goes to
// HandleEventException (one of another type than std::exception as an Exception
// with SUnknownException) and the answer is False.
bool RunEventHandler(QObject* sender, const std::function<void()>& handler) noexcept;

// Sets the event exception handler; the application sets its own exception handler
// here. An empty one restores the default, which writes the message to Qt's message
// output (this layer has no windows of its own to show it in).
void SetEventExceptionHandler(TEventExceptionHandler handler);

// Hands e to the event exception handler. A handler that fails itself is reported
// on the message output, and its exception goes no further either.
void HandleEventException(QObject* sender, const std::exception& e) noexcept;
