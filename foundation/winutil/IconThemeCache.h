#pragma once

#include <memory>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

// The icon-theme.cache of one folder of an icon theme (the format GTK's
// gtk-update-icon-cache writes): for an icon name, the theme's subfolders that
// have it and in which kinds of file. It answers without a look into the folders.
// A cache that is missing, damaged, of another version, or older than the folder
// or one of the subfolders it lists is not valid, and the folders must be asked.
class TIconThemeCache {
public:
    enum TKind { Xpm = 1, Svg = 2, Png = 4 };

    explicit TIconThemeCache(const QString& themeFolder);

    bool Valid() const { return FValid; }
    // The subfolders ("16x16/apps") that have name, each with its kinds (TKind
    // bits); empty when none has it or the cache is not valid.
    QHash<QString, int> Find(const QString& name) const;

private:
    bool Read(const QString& themeFolder);
    // Big-endian numbers at offset; false when they lie outside the file.
    bool Read16(quint32 offset, quint16& value) const;
    bool Read32(quint32 offset, quint32& value) const;
    // The zero-ended string at offset; null when it does not end inside the file.
    const char* StringAt(quint32 offset) const;

    // The cache file, mapped into memory for as long as a copy of this lives.
    std::shared_ptr<QFile> FFile;
    QByteArray FData;
    QStringList FFolders;
    quint32 FHashOffset = 0;
    quint32 FBuckets = 0;
    bool FValid = false;
};
