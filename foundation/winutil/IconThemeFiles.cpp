#include "foundation/winutil/IconThemeFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString SizeKeyEnd = QStringLiteral("/Size");
const QString Hicolor = QStringLiteral("hicolor");

} // namespace

TIconThemeFiles::TIconThemeFiles(QStringList searchPaths, QString themeName, QString fallbackThemeName)
    : FSearchPaths(std::move(searchPaths)),
      FStartThemes({std::move(themeName), fallbackThemeName}),
      FFallbackTheme(std::move(fallbackThemeName)) {}

QList<TIconFile> TIconThemeFiles::PngFiles(const QString& name) {
    const QString png = name + QStringLiteral(".png");
    for (const QString& themeName : ThemeOrder()) {
        QList<TIconFile> files;
        QSet<int> sizes;
        bool other = false;
        QHash<QString, QHash<QString, int>> found;
        for (const TThemeFolder& folder : Theme(themeName).Folders) {
            const int kinds = KindsIn(folder, name, found);
            if (kinds & TIconThemeCache::Png) {
                if (!sizes.contains(folder.Size)) {
                    sizes.insert(folder.Size);
                    files.append({folder.Path() + QLatin1Char('/') + png, folder.Size});
                }
            } else if (kinds & (TIconThemeCache::Svg | TIconThemeCache::Xpm)) {
                other = true;
            }
        }
        if (other)
            return {};
        if (!files.isEmpty())
            return files;
    }
    return {};
}

int TIconThemeFiles::KindsIn(const TThemeFolder& folder, const QString& name,
                             QHash<QString, QHash<QString, int>>& found) {
    const TIconThemeCache& cache = CacheOf(folder.Root);
    if (cache.Valid()) {
        auto cached = found.constFind(folder.Root);
        if (cached == found.constEnd())
            cached = found.insert(folder.Root, cache.Find(name));
        return cached->value(folder.Sub);
    }
    const QSet<QString>& names = FilesIn(folder.Path());
    return (names.contains(name + QStringLiteral(".png")) ? TIconThemeCache::Png : 0) |
           (names.contains(name + QStringLiteral(".svg")) ? TIconThemeCache::Svg : 0) |
           (names.contains(name + QStringLiteral(".xpm")) ? TIconThemeCache::Xpm : 0);
}

const TIconThemeCache& TIconThemeFiles::CacheOf(const QString& root) {
    auto found = FCaches.constFind(root);
    if (found == FCaches.constEnd())
        found = FCaches.insert(root, TIconThemeCache(root));
    return *found;
}

const TIconThemeFiles::TTheme& TIconThemeFiles::Theme(const QString& name) {
    auto found = FThemes.constFind(name);
    if (found == FThemes.constEnd())
        found = FThemes.insert(name, ReadTheme(name));
    return *found;
}

// A theme's folders are its index.theme's folders of a size under each search path
// that holds the theme; its index.theme is the first one found, as Qt reads it.
TIconThemeFiles::TTheme TIconThemeFiles::ReadTheme(const QString& name) const {
    TTheme theme;
    if (name.isEmpty())
        return theme;
    QStringList roots;
    QString index;
    for (const QString& path : FSearchPaths) {
        const QString root = path + QLatin1Char('/') + name;
        if (!QFileInfo(root).isDir())
            continue;
        roots.append(root);
        if (index.isEmpty() && QFileInfo::exists(root + QStringLiteral("/index.theme")))
            index = root + QStringLiteral("/index.theme");
    }
    if (index.isEmpty())
        return theme;
    const QSettings reader(index, QSettings::IniFormat);
    theme.Parents = reader.value(QStringLiteral("Icon Theme/Inherits")).toStringList();
    // As Qt's theme loader: a theme that names no parent inherits the fallback theme,
    // and every theme hicolor.
    if (theme.Parents.isEmpty() && !FFallbackTheme.isEmpty())
        theme.Parents.append(FFallbackTheme);
    if (!theme.Parents.contains(Hicolor))
        theme.Parents.append(Hicolor);
    // The ini reader takes a section "[16x16/apps]" for the keys "16x16/apps/Size", ...
    for (const QString& key : reader.allKeys()) {
        if (!key.endsWith(SizeKeyEnd))
            continue;
        const QString folder = key.left(key.size() - SizeKeyEnd.size());
        const int size = reader.value(key).toInt() *
                         std::max(1, reader.value(folder + QStringLiteral("/Scale"), 1).toInt());
        if (size <= 0)
            continue;
        for (const QString& root : roots)
            theme.Folders.append({root, folder, size});
    }
    return theme;
}

const QSet<QString>& TIconThemeFiles::FilesIn(const QString& folder) {
    auto found = FFolderFiles.constFind(folder);
    if (found != FFolderFiles.constEnd())
        return *found;
    QSet<QString> names;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
        it.next();
        names.insert(it.fileName());
    }
    return *FFolderFiles.insert(folder, std::move(names));
}

QStringList TIconThemeFiles::ThemeOrder() {
    if (FOrder.isEmpty()) {
        for (const QString& theme : FStartThemes)
            AddWithParents(theme, FOrder);
    }
    return FOrder;
}

void TIconThemeFiles::AddWithParents(const QString& theme, QStringList& order) {
    if (theme.isEmpty() || order.contains(theme))
        return;
    order.append(theme);
    for (const QString& parent : Theme(theme).Parents)
        AddWithParents(parent, order);
}
