#pragma once

#include "foundation/winutil/IconThemeCache.h"

#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// One picture file of a themed icon and the size in pixels its theme folder is for.
struct TIconFile {
    QString Path;
    int Size = 0;
};

// Finds an icon's PNG files in the freedesktop icon themes under the search paths,
// in the order QIcon::fromTheme looks: the theme and the themes it inherits (a theme
// that names none the fallback theme; all of them hicolor last), then the fallback
// theme and those it inherits. The first theme that has the
// name serves it in every size it has. Each theme's index.theme is read once; a
// theme folder's icon-theme.cache answers where it is valid, else each of its
// subfolders is listed once.
class TIconThemeFiles {
public:
    TIconThemeFiles(QStringList searchPaths, QString themeName, QString fallbackThemeName);

    // The files of name in the first theme that has it: its PNG files, one for each
    // size, its SVG files, and whether it has XPM files too.
    struct TFiles {
        QList<TIconFile> Png;
        QList<TIconFile> Svg;
        bool Xpm = false;
    };
    TFiles Files(const QString& name);
    // The PNG files of name, one for each size; empty when no theme has the name or
    // the first that has it keeps it in some size only as another kind of file
    // (SVG, XPM).
    QList<TIconFile> PngFiles(const QString& name);

private:
    // A folder of a theme's icons: the theme folder under one search path, the
    // subfolder ("16x16/apps") and the size in pixels (Size times Scale) of its icons.
    struct TThemeFolder {
        QString Root;
        QString Sub;
        int Size = 0;
        QString Path() const { return Root + QLatin1Char('/') + Sub; }
    };
    struct TTheme {
        QList<TThemeFolder> Folders;
        QStringList Parents;
    };

    const TTheme& Theme(const QString& name);
    TTheme ReadTheme(const QString& name) const;
    // The kinds of file (TIconThemeCache::TKind bits) of name in folder; found
    // holds what each theme folder's cache said of name.
    int KindsIn(const TThemeFolder& folder, const QString& name, QHash<QString, QHash<QString, int>>& found);
    const TIconThemeCache& CacheOf(const QString& root);
    const QSet<QString>& FilesIn(const QString& folder);
    std::optional<TFiles> FilesInTree(const QString& theme, const QString& name, QStringList& looked);
    TFiles FilesInTheme(const QString& theme, const QString& name);

    QStringList FSearchPaths;
    QStringList FStartThemes;
    QString FFallbackTheme;
    QHash<QString, TTheme> FThemes;
    QHash<QString, QSet<QString>> FFolderFiles;
    QHash<QString, TIconThemeCache> FCaches;
};
