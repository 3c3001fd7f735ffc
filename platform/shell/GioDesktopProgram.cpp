// The plug-in libbrevanto_gio.so: the desktop's file associations through GIO.
#include "platform/shell/DesktopProgram.h"

#include <gio/gio.h>
#include <memory>

#include <QFile>
#include <QFileInfo>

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

// The icon belongs to the program's information; no reference is taken.
void DescribeIcon(GIcon* icon, TDesktopProgram& program) {
    if (icon == nullptr)
        return;
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        for (; names != nullptr && *names != nullptr; ++names)
            program.IconNames << QString::fromUtf8(*names);
    } else if (G_IS_FILE_ICON(icon)) {
        TGString path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        if (path)
            program.IconFile = QFile::decodeName(path.get());
    }
}

} // namespace

extern "C" Q_DECL_EXPORT bool BrevantoDesktopProgram(const QString* fileName, TDesktopProgram* program) {
    TAppInfoPtr info = DefaultProgramFor(*fileName);
    if (!info)
        return false;
    if (const char* id = g_app_info_get_id(info.get()))
        program->Id = QString::fromUtf8(id);
    else if (const char* executable = g_app_info_get_executable(info.get()))
        program->Id = QString::fromUtf8(executable);
    DescribeIcon(g_app_info_get_icon(info.get()), *program);
    return true;
}
