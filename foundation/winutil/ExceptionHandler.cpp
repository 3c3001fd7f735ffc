/*
 * Shows uncaught errors in the error box and swaps the application's exception event for that
 * purpose. The module-level Installed and Kept hold the handler and the displaced event between
 * the start-up and shut-down calls, which are meant to pair.
 */
#include "foundation/winutil/ExceptionHandler.h"

#include "foundation/winutil/Application.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/WindowUpdateLock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <utility>

namespace {

// Owns the handler; the event's lambda holds only its raw pointer.
std::unique_ptr<TExceptionHandler> Installed;
// The exception event in place before installation, restored by RestoreExceptionHandler.
TExceptionEvent Kept;

// Integer errors whose address helps to find them; division by zero names itself.
const EIntError* AddressedError(const std::exception& e) {
    const auto* intError = dynamic_cast<const EIntError*>(&e);
    // EDivByZero is excluded because it reaches the plain-message branch instead.
    if (intError == nullptr || dynamic_cast<const EDivByZero*>(&e) != nullptr)
        return nullptr;
    return intError;
}

QString ExceptionText(const std::exception& e) {
    if (const EIntError* intError = AddressedError(e))
        return Format(SExceptionAtAddress, {intError->Message(), qulonglong(intError->ExceptAddr())});
    // A message that already ends a sentence gets no second full stop.
    const QString message = ExceptionMessage(e);
    // "Disk full" becomes "Disk full."; "Not found!" stays as it is.
    const bool ended = message.endsWith(u'.') || message.endsWith(u'!') || message.endsWith(u'?');
    return ended ? message : message + u'.';
}

} // namespace

void ShowExceptionMessage(const std::exception& e) {
    // The lock is released first so the error box can paint.
    ReleaseWindowUpdateLocks();
    ErrorBox(ExceptionText(e), 0);
}

void TExceptionHandler::HandleException(QObject* sender, const std::exception& e) {
    ShowExceptionMessage(e);
}

void InstallExceptionHandler() {
    if (Installed != nullptr)
        return;
    ReadIntlSettings();
    ResetBusyCount();
    // The old event is kept before it is overwritten; keeping it after would store the new lambda.
    Kept = TApplication::OnException;
    Installed = std::make_unique<TExceptionHandler>();
    TExceptionHandler* handler = Installed.get();
    TApplication::OnException = [handler](QObject* sender, const std::exception& e) {
        handler->HandleException(sender, e);
    };
}

void RestoreExceptionHandler() {
    // The lock is released even when nothing is installed.
    ReleaseWindowUpdateLocks();
    if (Installed == nullptr)
        return;
    // The event is put back before the handler is freed, so the event never points to a freed
    // handler.
    TApplication::OnException = std::move(Kept);
    Kept = nullptr;
    Installed.reset();
}

TExceptionHandler* ExceptionHandler() {
    return Installed.get();
}
