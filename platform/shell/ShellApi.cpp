/*
 * Answers which program opens a file, and with what icon, by calling a lookup function in the GIO
 * plug-in found through ResolvePluginFunction. IsProgramFile judges a file by its content type
 * from Qt's MIME database. ShellOpen hands a file's address to a replaceable opener, or to
 * QDesktopServices when none is set.
 */
#include "platform/shell/ShellApi.h"

#include "platform/rtl/PluginLibrary.h"
#include "platform/shell/DesktopProgram.h"

#include <utility>

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

namespace {

TShellOpener& Opener() {
    // Made on first use; while empty, ShellOpen uses QDesktopServices.
    static TShellOpener opener;
    return opener;
}

// What the desktop knows of fileName's program, asked through the GIO plug-in;
// false when it associates none.
bool LookUpDesktopProgram(const QString& fileName, TDesktopProgram& program) {
    // The symbol is cast to the lookup's signature from DesktopProgram.h, and the QString crosses
    // into the plug-in by pointer.
    auto lookUp = reinterpret_cast<TDesktopProgramLookup>(ResolvePluginFunction(
        SDesktopProgramPlugin, SDesktopProgramLookup, QStringLiteral("desktop's file associations (GIO)")));
    return lookUp(&fileName, &program);
}

QIcon IconOf(const TDesktopProgram& program) {
    // Theme names are tried best first and the first the theme has wins. The icon file is used
    // only when it exists as a regular file.
    for (const QString& name : program.IconNames) {
        QIcon themed = QIcon::fromTheme(name);
        if (!themed.isNull())
            return themed;
    }
    if (!program.IconFile.isEmpty() && QFileInfo(program.IconFile).isFile())
        return QIcon(program.IconFile);
    return {};
}

} // namespace

QString FindExecutable(const QString& fileName) {
    TDesktopProgram program;
    return LookUpDesktopProgram(fileName, program) ? program.Id : QString();
}

QIcon AssociatedProgramIcon(const QString& fileName) {
    TDesktopProgram program;
    return LookUpDesktopProgram(fileName, program) ? IconOf(program) : QIcon();
}

bool IsProgramFile(const QString& fileName) {
    static const char* const programTypes[] = {
        "application/x-executable",      "application/x-sharedlib",  "application/x-shellscript",
        "application/x-desktop",         "application/x-ms-dos-executable",
        "application/x-msdownload",      "application/vnd.microsoft.portable-executable",
        "application/x-pie-executable",  "application/x-mach-binary"};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchDefault);
    for (const char* program : programTypes)
        if (type.inherits(QString::fromLatin1(program)))
            return true;
    return false;
}

bool ShellOpen(const QString& fileName) {
    // A relative name is made absolute against the current directory before it becomes a file URL.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

void SetShellOpener(TShellOpener opener) {
    Opener() = std::move(opener);
}
