#pragma once

#include <exception>
#include <memory>

class QObject;

// The programs' handler of errors nobody caught: every such error shows in the
// error box.

// Format of the integer errors other than division by zero: message and address.
inline constexpr const char* SExceptionAtAddress = "%s at %P.";

// Releases the window-update lock so that the box can paint, then shows ErrorBox
// with: for range-check and integer-overflow errors, "%s at %P." of the message and
// the address where the error was raised (at least 8 hexadecimal digits); for any
// other error, division by zero included, the message followed by ".". Code that
// catches an error it cannot handle may call it too.
void ShowExceptionMessage(const std::exception& e);

// The handler installed as the application's exception event (TApplication).
class TExceptionHandler {
public:
    void HandleException(QObject* sender, const std::exception& e);
};

// Start-up: reads the measurement setting (ReadIntlSettings), sets the busy count
// to 0, keeps the application's exception event and installs a TExceptionHandler in
// its place. A second call while installed does nothing.
void InstallExceptionHandler();
// Shut-down: releases the window-update lock, puts the kept exception event back
// and frees the handler.
void RestoreExceptionHandler();
// The installed handler, or null.
TExceptionHandler* ExceptionHandler();
