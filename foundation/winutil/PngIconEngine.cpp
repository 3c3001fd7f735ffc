/*
 * Draws a themed icon from its PNG files, one file for each size. pixmap asks FileFor for the file
 * nearest the size asked for and gets its picture from Picture, which reads each path once and
 * keeps it in FPictures. It then scales the picture to actualSize, lets the style make the
 * non-normal looks, and keeps the result in Qt's global pixmap cache. paint only turns the
 * rectangle into device pixels before calling pixmap; a file that cannot be read gives an empty
 * pixmap.
 */
#include "foundation/winutil/PngIconEngine.h"

#include "platform/image/PngFile.h"
#include "platform/rtl/Exceptions.h"

#include <cstdlib>
#include <limits>

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

TPngIconEngine::TPngIconEngine(QString name, QList<TIconFile> files)
    : FName(std::move(name)), FFiles(std::move(files)) {}

void TPngIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    const QPaintDevice* device = painter->device();
    // On a screen with ratio 2, a 16 by 16 rectangle asks for a 32 by 32 pixmap, so the picture
    // stays sharp.
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

// The file's size, not larger than asked for: a smaller file is not blown up.
QSize TPngIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    if (FFiles.isEmpty())
        return {};
    // With files of 16, 24 and 48 pixels, asking for 40 by 40 picks 48 and gives 40 by 40; asking
    // for 64 picks 48 and gives 48 by 48.
    const int side = std::min(FileFor(size).Size, std::min(size.width(), size.height()));
    return {side, side};
}

QPixmap TPngIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (FFiles.isEmpty())
        return {};
    const TIconFile& file = FileFor(size);
    const QPixmap picture = Picture(file);
    if (picture.isNull())
        return {};
    const QSize target = actualSize(size, mode, state);
    // The palette's cache key is part of the key, so a palette change makes new disabled and
    // selected looks; the target is square, so its width is enough.
    const QString cacheKey = QStringLiteral("brevanto_theme_png_%1_%2_%3_%4")
                                 .arg(picture.cacheKey())
                                 .arg(int(mode))
                                 .arg(QGuiApplication::palette().cacheKey())
                                 .arg(target.width());
    QPixmap drawn;
    if (QPixmapCache::find(cacheKey, &drawn))
        return drawn;
    drawn = picture.size() == target
                ? picture
                : picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The disabled, active and selected looks come from the style, as for every icon.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(qApp)) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }
    QPixmapCache::insert(cacheKey, drawn);
    return drawn;
}

QList<QSize> TPngIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const TIconFile& file : FFiles)
        sizes.append(QSize(file.Size, file.Size));
    return sizes;
}

QString TPngIconEngine::iconName() {
    return FName;
}

bool TPngIconEngine::isNull() {
    return FFiles.isEmpty();
}

QString TPngIconEngine::key() const {
    return QStringLiteral("TPngIconEngine");
}

QIconEngine* TPngIconEngine::clone() const {
    return new TPngIconEngine(*this);
}

// The file of the size asked for, else the one nearest to it (the first of two as near).
const TIconFile& TPngIconEngine::FileFor(const QSize& size) const {
    const int side = std::min(size.width(), size.height());
    // Callers check that FFiles is not empty first; the strict less-than below keeps the first of
    // two equally near files.
    const TIconFile* nearest = &FFiles.front();
    int distance = std::numeric_limits<int>::max();
    for (const TIconFile& file : FFiles) {
        const int d = std::abs(file.Size - side);
        if (d < distance) {
            distance = d;
            nearest = &file;
        }
    }
    return *nearest;
}

QPixmap TPngIconEngine::Picture(const TIconFile& file) {
    auto found = FPictures.constFind(file.Path);
    if (found != FPictures.constEnd())
        return *found;
    QImage image;
    try {
        image = ReadPngFile(file.Path);
    } catch (const Exception& e) {
        // An icon that cannot be drawn is left empty; the program goes on.
        qWarning("%s", qPrintable(e.Message()));
    }
    // A failed read stores a null pixmap, so the file is not read again and pixmap returns an
    // empty one.
    return *FPictures.insert(file.Path, QPixmap::fromImage(image));
}
