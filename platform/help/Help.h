#pragma once

#include <functional>

#include <QString>
#include <QUrl>

// Help for the programs: one HTML page per program in the program folder, named
// after the program file with the extension ".htm" ("brevanto.htm" beside
// "brevanto"), opened with the desktop's default browser. The page holds the whole
// help, its contents at the top; its parts each have an anchor: "context-<n>" for
// help context n, "using-help" for help on using help. Beside the page, the build
// makes a page of each part ("brevanto-context-10009.htm", data/help), and a help
// call opens that page: a desktop's opener may drop the "#anchor" of an address, a
// page of its own needs none. A program may name its help page otherwise
// (SetHelpFileName).

// Raised when the help file is missing or no browser would open it; the message
// names the file.
inline constexpr const char* SHelpFileNotFound = "Cannot find the help file %s";
inline constexpr const char* SHelpNotOpened = "Cannot show the help file %s";

// The help file of the running program: <program folder>/<program name>.htm.
QString HelpFileName();
// Uses fileName as the help file from now on; an empty name goes back to the default.
void SetHelpFileName(const QString& fileName);

// The page of the part anchor of the help page helpFile: "<folder>/<name>-<anchor>.htm"
// beside it.
QString HelpPartFileName(const QString& helpFile, const QString& anchor);

// The address a help call opens, never with a "#anchor": the help file when anchor
// is empty, else the page of that part of it.
QUrl HelpUrl(const QString& anchor);

// Open the help at a context's part (context 0, no context: the contents), at its
// contents, or at its part on using help. Each raises Exception (message
// SHelpFileNotFound) naming the help page or the part's page when it does not
// exist, and (SHelpNotOpened) naming the page when the browser cannot be started.
void OpenHelpContext(int context);
void OpenHelpContents();
void OpenHelpOnHelp();

// Test seam: the function that hands an address to the browser, returning whether
// it could. An empty opener restores QDesktopServices::openUrl.
using THelpOpener = std::function<bool(const QUrl&)>;
void SetHelpOpener(THelpOpener opener);
