#include "foundation/winutil/ThemeIcons.h"

#include <QApplication>
#include <QStandardPaths>

namespace {

// A session without a desktop (a plain X server, the offscreen platform) names
// no icon theme and may not search the system's icon folders; the program then
// uses Adwaita, which comes with its packages, from those folders.
void PrepareIconThemes() {
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList systemPaths = QStandardPaths::locateAll(
            QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
        for (const QString& path : systemPaths) {
            if (!paths.contains(path))
                paths.append(path);
        }
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        const QString fallback = QIcon::fallbackThemeName();
        if (fallback.isEmpty() || fallback == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)done;
}

} // namespace

QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback) {
    PrepareIconThemes();
    for (const QString& candidate : {name, name + QStringLiteral("-symbolic")}) {
        const QIcon icon = QIcon::fromTheme(candidate);
        if (!icon.isNull())
            return icon;
    }
    if (fallback != QStyle::SP_CustomBase)
        return QApplication::style()->standardIcon(fallback);
    return {};
}
