#include "platform/shell/ShellApi.h"

#include <gio/gio.h>
#include <memory>
#include <utility>

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

namespace {

// GObject references released by g_object_unref, plain strings by g_free.
struct TGObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct TGFree {
    void operator()(gchar* text) const { g_free(text); }
};
using TAppInfoPtr = std::unique_ptr<GAppInfo, TGObjectUnref>;
using TGString = std::unique_ptr<gchar, TGFree>;

TShellOpener& Opener() {
    static TShellOpener opener;
    return opener;
}

// The first bytes of the file help GIO tell content types apart where the name
// alone does not (a file without an extension, say).
QByteArray SniffedBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);
}

TAppInfoPtr DefaultProgramFor(const QString& fileName) {
    // A folder's program is the file manager.
    if (QFileInfo(fileName).isDir())
        return TAppInfoPtr(g_app_info_get_default_for_type("inode/directory", FALSE));
    const QByteArray name = QFile::encodeName(QFileInfo(fileName).fileName());
    const QByteArray head = SniffedBytes(fileName);
    TGString contentType(g_content_type_guess(name.constData(),
                                              reinterpret_cast<const guchar*>(head.constData()),
                                              static_cast<gsize>(head.size()), nullptr));
    if (!contentType)
        return nullptr;
    return TAppInfoPtr(g_app_info_get_default_for_type(contentType.get(), FALSE));
}

QIcon IconOfGIcon(GIcon* icon) {
    if (icon == nullptr)
        return {};
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        for (; names != nullptr && *names != nullptr; ++names) {
            QIcon themed = QIcon::fromTheme(QString::fromUtf8(*names));
            if (!themed.isNull())
                return themed;
        }
        return {};
    }
    if (G_IS_FILE_ICON(icon)) {
        TGString path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        if (path && QFileInfo(QFile::decodeName(path.get())).isFile())
            return QIcon(QFile::decodeName(path.get()));
    }
    return {};
}

} // namespace

QString FindExecutable(const QString& fileName) {
    TAppInfoPtr program = DefaultProgramFor(fileName);
    if (!program)
        return {};
    const char* id = g_app_info_get_id(program.get());
    if (id != nullptr)
        return QString::fromUtf8(id);
    const char* executable = g_app_info_get_executable(program.get());
    return executable != nullptr ? QString::fromUtf8(executable) : QString();
}

QIcon AssociatedProgramIcon(const QString& fileName) {
    TAppInfoPtr program = DefaultProgramFor(fileName);
    if (!program)
        return {};
    // The icon belongs to the program's information; no reference is taken.
    return IconOfGIcon(g_app_info_get_icon(program.get()));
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
    const QUrl url = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

void SetShellOpener(TShellOpener opener) {
    Opener() = std::move(opener);
}
