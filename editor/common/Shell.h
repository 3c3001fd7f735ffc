#pragma once

#include <functional>

#include <QString>

namespace brevanto {

inline constexpr const char* SNoWebBrowser = "Unable to locate a default Web Browser for opening Web pages.";

// Opens fileName with the desktop's program for it (xdg-open). A missing file,
// or no way to start the desktop's opener, shows missingMessage in an error box
// (nothing when it is empty). True when the opener was started.
bool ShellOpen(const QString& fileName, const QString& missingMessage);

// Test seam: starts the desktop's opener on a file and answers whether it could.
// An empty launcher restores xdg-open.
using TShellLauncher = std::function<bool(const QString& fileName)>;
void SetShellLauncher(TShellLauncher launcher);

} // namespace brevanto
