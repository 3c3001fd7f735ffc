/*
 * Runs code that Qt calls inside a catch-all, and passes each escaped exception to one
 * process-wide handler, or to Qt's message output while none is set.
 */
#include "platform/rtl/EventBoundary.h"

#include "platform/rtl/Exceptions.h"

#include <utility>

#include <QtGlobal>

namespace {

// A function-local static is built on first use, so callers from any translation unit find it
// ready; it starts empty.
TEventExceptionHandler& Handler() {
    static TEventExceptionHandler handler;
    return handler;
}

} // namespace

bool RunEventHandler(QObject* sender, const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        HandleEventException(sender, e);
    } catch (...) {
        HandleEventException(sender, Exception(QString::fromUtf8(SUnknownException)));
    }
    return false;
}

void SetEventExceptionHandler(TEventExceptionHandler handler) {
    Handler() = std::move(handler);
}

void HandleEventException(QObject* sender, const std::exception& e) noexcept {
    // Both functions are noexcept, so a handler that throws would end the program if this try did
    // not stop it.
    try {
        if (Handler())
            Handler()(sender, e);
        else
            qCritical("%s", e.what());
    } catch (...) {
        qCritical("Error in the exception handler while reporting: %s", e.what());
    }
}
