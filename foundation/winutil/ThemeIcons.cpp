#include "foundation/winutil/ThemeIcons.h"

#include "foundation/winutil/IconThemeFiles.h"
#include "foundation/winutil/PngIconEngine.h"
#include "platform/image/LazyIconEngine.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QStandardPaths>

namespace {

constexpr int LargestWindowIconSize = 256;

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

// The theme's files as QIcon's theme settings are now; read again when they change.
TIconThemeFiles& ThemeFiles() {
    static std::unique_ptr<TIconThemeFiles> files;
    static QStringList settings;
    const QStringList now = QIcon::themeSearchPaths() + QStringList{QIcon::themeName(), QIcon::fallbackThemeName()};
    if (!files || now != settings) {
        files = std::make_unique<TIconThemeFiles>(QIcon::themeSearchPaths(), QIcon::themeName(),
                                                  QIcon::fallbackThemeName());
        settings = now;
    }
    return *files;
}

// An icon the theme has as PNG files is drawn from them, one it has as SVG from its
// largest SVG file; QIcon::fromTheme would read the themes' index files once more
// (for hicolor alone hundreds of sections) and read PNG files with the format left
// open, which loads every image-format plug-in. An icon with XPM files is left to
// Qt's loader. A name no theme has stands for its less specific name, as the icon
// naming rules say ("document-open-recent" for "document-open", then "document").
QIcon IconOfTheme(QString name) {
    for (;;) {
        const TIconThemeFiles::TFiles files = ThemeFiles().Files(name);
        if (files.Xpm)
            return QIcon::fromTheme(name);
        if (!files.Svg.isEmpty()) {
            const auto largest =
                std::max_element(files.Svg.begin(), files.Svg.end(),
                                 [](const TIconFile& a, const TIconFile& b) { return a.Size < b.Size; });
            return LazyIcon(name, [path = largest->Path] { return QIcon(path); });
        }
        if (!files.Png.isEmpty())
            return QIcon(new TPngIconEngine(name, files.Png));
        const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
        if (dash <= 0)
            return {};
        name.truncate(dash);
    }
}

} // namespace

QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback) {
    PrepareIconThemes();
    for (const QString& candidate : {name, name + QStringLiteral("-symbolic")}) {
        const QIcon icon = IconOfTheme(candidate);
        if (!icon.isNull())
            return icon;
    }
    if (fallback != QStyle::SP_CustomBase)
        return QApplication::style()->standardIcon(fallback);
    return {};
}

QIcon WindowIcon(const QString& name, QStyle::StandardPixmap fallback) {
    const QIcon icon = ThemeIcon(name, fallback);
    QIcon small;
    for (const QSize& size : icon.availableSizes()) {
        if (size.width() <= LargestWindowIconSize && size.height() <= LargestWindowIconSize)
            small.addPixmap(icon.pixmap(size, 1.0));
    }
    return small.isNull() ? icon : small;
}
