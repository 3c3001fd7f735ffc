#pragma once

#include "tests/support/ScopedVariable.h"

#include <QByteArray>
#include <QString>

// A desktop of the test's own for as long as the object lives: the system's
// folders of desktop entries and of default applications ($XDG_DATA_DIRS,
// $XDG_CONFIG_DIRS) point into folder, empty until the test adds to them, and
// no desktop is current ($XDG_CURRENT_DESKTOP unset), so that nothing installed
// on the machine answers. The user's own folders are left as they are.
class TFakeDesktop {
public:
    explicit TFakeDesktop(const QString& folder);

    // Installs a desktop entry: "[Desktop Entry]" and then lines. Returns its file.
    QString AddApplication(const QString& id, const QByteArray& lines) const;
    // Makes id the default application of mimeType.
    void SetDefault(const QString& mimeType, const QString& id) const;
    // Writes an executable shell script, the program of an entry; returns its path.
    QString AddScript(const QString& name, const QByteArray& body) const;

    QString DataFolder() const;
    QString ConfigFolder() const;

private:
    QString FFolder;
    TScopedVariable FDataDirs;
    TScopedVariable FConfigDirs;
    TScopedVariable FCurrentDesktop;
};
