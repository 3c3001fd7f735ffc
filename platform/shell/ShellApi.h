#pragma once

#include <functional>

#include <QIcon>
#include <QString>
#include <QUrl>

// The desktop's file associations: which program opens a file, that program's
// icon, and opening a file with it. The program is the default application GIO
// knows for the file's content type (guessed from its name and first bytes),
// asked through the plug-in library libbrevanto_gio.so when first needed; when
// that cannot be loaded, FindExecutable and AssociatedProgramIcon raise Exception
// saying why.

// The desktop entry of the program associated with fileName ("org.gnome.gedit.desktop"
// ...; for a folder, the file manager's); empty when the desktop associates none.
QString FindExecutable(const QString& fileName);

// The icon of the program associated with fileName, looked up in the icon theme
// or read from the file the desktop entry names; a null icon when there is no
// program or it has no icon that can be found.
QIcon AssociatedProgramIcon(const QString& fileName);

// Whether the file is a program by its content (an executable, a shared library,
// a script, a desktop entry, a Windows program): opening such a file runs it.
bool IsProgramFile(const QString& fileName);

// Opens fileName with its associated program; answers whether the desktop could
// start one.
bool ShellOpen(const QString& fileName);

// Test seam: the function that hands an address to the desktop, returning whether
// it could. An empty opener restores QDesktopServices::openUrl.
using TShellOpener = std::function<bool(const QUrl&)>;
void SetShellOpener(TShellOpener opener);
