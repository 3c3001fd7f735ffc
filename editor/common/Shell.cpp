/*
 * Opens files with the desktop's opener through one launcher that can be replaced. ShellOpen
 * requires an existing regular file, then calls the installed launcher or, when none is set,
 * starts xdg-open detached on the absolute path.
 */
#include "editor/common/Shell.h"

#include "foundation/winutil/MessageBoxes.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace brevanto {

namespace {

TShellLauncher& Launcher() {
    static TShellLauncher launcher;
    return launcher;
}

bool StartXdgOpen(const QString& fileName) {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {fileName});
}

} // namespace

bool ShellOpen(const QString& fileName, const QString& missingMessage) {
    const bool opened =
        QFileInfo(fileName).isFile() &&
        (Launcher() ? Launcher()(fileName) : StartXdgOpen(QFileInfo(fileName).absoluteFilePath()));
    if (!opened && !missingMessage.isEmpty())
        ErrorBox(missingMessage);
    return opened;
}

void SetShellLauncher(TShellLauncher launcher) {
    Launcher() = std::move(launcher);
}

} // namespace brevanto
