#pragma once

#include <functional>

#include <QString>
#include <QUrl>

// Help for the programs: one HTML page per program in the program folder, named
// after the program file with the extension ".htm" ("brevanto.htm" beside
// "brevanto"), opened with the desktop's default browser. A help context n is the
// page's anchor "context-<n>"; the contents are the page's top; help on using help
// is the anchor "using-help". A program may name its page otherwise
// (SetHelpFileName); the build copies the pages from data/help.

// Raised when the help file is missing or no browser would open it; the message
// names the file.
inline constexpr const char* SHelpFileNotFound = "Cannot find the help file %s";
inline constexpr const char* SHelpNotOpened = "Cannot show the help file %s";

// The help file of the running program: <program folder>/<program name>.htm.
QString HelpFileName();
// Uses fileName as the help file from now on; an empty name goes back to the default.
void SetHelpFileName(const QString& fileName);

// The address a help call opens: the help file, with the anchor when it is not empty.
QUrl HelpUrl(const QString& anchor);

// Open the help file at a context, at its top, or at its part on using help. Each
// raises Exception (message SHelpFileNotFound) when the file does not exist and
// (SHelpNotOpened) when the browser cannot be started.
void OpenHelpContext(int context);
void OpenHelpContents();
void OpenHelpOnHelp();

// Test seam: the function that hands an address to the browser, returning whether
// it could. An empty opener restores QDesktopServices::openUrl.
using THelpOpener = std::function<bool(const QUrl&)>;
void SetHelpOpener(THelpOpener opener);
