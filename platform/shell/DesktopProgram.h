#pragma once

#include <QString>
#include <QStringList>

// What the desktop knows of the program associated with a file: the lookup the
// GIO plug-in (libbrevanto_gio.so) makes, so that GIO and the libraries it
// stands on are loaded only when a file's program is first asked for.
struct TDesktopProgram {
    // The program's desktop entry ("org.gnome.gedit.desktop"), else its executable.
    QString Id;
    // The icon: names in the icon theme, best first, or a file.
    QStringList IconNames;
    QString IconFile;
};

// The plug-in's lookup: fills program and answers true when the desktop
// associates a program with fileName (for a folder, the file manager).
using TDesktopProgramLookup = bool (*)(const QString* fileName, TDesktopProgram* program);
inline constexpr const char* SDesktopProgramPlugin = "libbrevanto_gio.so";
inline constexpr const char* SDesktopProgramLookup = "BrevantoDesktopProgram";
