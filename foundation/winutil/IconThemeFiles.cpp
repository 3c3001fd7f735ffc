#include "foundation/winutil/IconThemeFiles.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QByteArrayView>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

namespace {

// What the program takes from a theme's index.theme: the themes it inherits and
// each folder's icon size in pixels (Size times Scale), in the file's order.
struct TThemeIndex {
    QStringList Inherits;
    QList<std::pair<QString, int>> Folders;
};

// The line's text without the white space around it.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view Space = " \t\r\v\f";
    const size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

int NumberIn(std::string_view value) {
    return QByteArrayView(value.data(), qsizetype(value.size())).toInt();
}

// Read line by line over the file's bytes: hicolor's index has hundreds of
// sections, which a general settings reader, or a string made of every line,
// takes far longer over.
TThemeIndex ReadIndex(const QString& fileName) {
    TThemeIndex index;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return index;
    const QByteArray bytes = file.readAll();
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    struct TFolderKeys {
        std::string_view Name;
        int Size = 0;
    };
    // The folders with a size, in the order of their first Size key.
    std::vector<TFolderKeys> folders;
    std::unordered_map<std::string_view, size_t> folderAt;
    std::unordered_map<std::string_view, int> scales;
    std::string_view section;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (section == "Icon Theme") {
            if (key == "Inherits")
                for (const QString& parent : QString::fromUtf8(value.data(), qsizetype(value.size()))
                                                 .split(QLatin1Char(','), Qt::SkipEmptyParts))
                    index.Inherits.append(parent.trimmed());
        } else if (key == "Size") {
            const auto [at, added] = folderAt.try_emplace(section, folders.size());
            if (added)
                folders.push_back({section});
            folders[at->second].Size = NumberIn(value);
        } else if (key == "Scale") {
            scales[section] = NumberIn(value);
        }
    }
    for (const TFolderKeys& folder : folders) {
        const auto scale = scales.find(folder.Name);
        const int factor = scale == scales.end() ? 1 : std::max(1, scale->second);
        index.Folders.append({QString::fromUtf8(folder.Name.data(), qsizetype(folder.Name.size())),
                              folder.Size * factor});
    }
    return index;
}
const QString Hicolor = QStringLiteral("hicolor");

} // namespace

TIconThemeFiles::TIconThemeFiles(QStringList searchPaths, QString themeName, QString fallbackThemeName)
    : FSearchPaths(std::move(searchPaths)),
      FStartThemes({std::move(themeName), fallbackThemeName}),
      FFallbackTheme(std::move(fallbackThemeName)) {}

TIconThemeFiles::TFiles TIconThemeFiles::Files(const QString& name) {
    QStringList looked;
    for (const QString& theme : FStartThemes) {
        if (std::optional<TFiles> files = FilesInTree(theme, name, looked))
            return *files;
    }
    return {};
}

// Depth first, each theme before the themes it inherits, as Qt's theme loader
// looks; a theme's index and caches are read only when the themes before it lack
// the name (hicolor, with hundreds of folders, mostly never).
std::optional<TIconThemeFiles::TFiles> TIconThemeFiles::FilesInTree(const QString& theme, const QString& name,
                                                                    QStringList& looked) {
    if (theme.isEmpty() || looked.contains(theme))
        return std::nullopt;
    looked.append(theme);
    TFiles files = FilesInTheme(theme, name);
    if (!files.Png.isEmpty() || !files.Svg.isEmpty() || files.Xpm)
        return files;
    // A copy: reading a parent adds to the themes read.
    const QStringList parents = Theme(theme).Parents;
    for (const QString& parent : parents) {
        if (std::optional<TFiles> inherited = FilesInTree(parent, name, looked))
            return inherited;
    }
    return std::nullopt;
}

TIconThemeFiles::TFiles TIconThemeFiles::FilesInTheme(const QString& theme, const QString& name) {
    TFiles files;
    QSet<int> pngSizes;
    QHash<QString, QHash<QString, int>> found;
    for (const TThemeFolder& folder : Theme(theme).Folders) {
        const int kinds = KindsIn(folder, name, found);
        if (kinds == 0)
            continue;
        const QString stem = folder.Path() + QLatin1Char('/') + name;
        if ((kinds & TIconThemeCache::Png) && !pngSizes.contains(folder.Size)) {
            pngSizes.insert(folder.Size);
            files.Png.append({stem + QStringLiteral(".png"), folder.Size});
        }
        if (kinds & TIconThemeCache::Svg)
            files.Svg.append({stem + QStringLiteral(".svg"), folder.Size});
        files.Xpm = files.Xpm || (kinds & TIconThemeCache::Xpm);
    }
    return files;
}

QList<TIconFile> TIconThemeFiles::PngFiles(const QString& name) {
    TFiles files = Files(name);
    return files.Svg.isEmpty() && !files.Xpm ? files.Png : QList<TIconFile>();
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
    const TThemeIndex read = ReadIndex(index);
    theme.Parents = read.Inherits;
    // As Qt's theme loader: a theme that names no parent inherits the fallback theme,
    // and every theme hicolor.
    if (theme.Parents.isEmpty() && !FFallbackTheme.isEmpty())
        theme.Parents.append(FFallbackTheme);
    if (!theme.Parents.contains(Hicolor))
        theme.Parents.append(Hicolor);
    for (const auto& [folder, size] : read.Folders) {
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
