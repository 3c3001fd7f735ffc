/*
 * Finds and loads the programs' named bitmaps. FindBitmapResource tries the Qt resource folder
 * first and then a "bitmaps" folder beside the program, with .png before .bmp in each.
 * LoadBitmapResource turns the first match into a QImage, or raises an exception when none exists
 * or the file cannot be read.
 */
#include "foundation/winutil/BitmapResources.h"

#include "foundation/utilities/ProgramFolder.h"
#include "platform/rtl/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString ProgramFolder() {
    // Before InitProgramDir has run, ProgramDir is empty and Qt's application folder is used
    // instead.
    return ProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramDir;
}

} // namespace

QString FindBitmapResource(const QString& name) {
    // An empty name, or one containing "/", finds nothing, so a name cannot point into another
    // folder.
    if (name.isEmpty() || name.contains(u'/'))
        return QString();
    const QStringList folders = {QStringLiteral(":/bitmaps"),
                                 QDir(ProgramFolder()).filePath(QStringLiteral("bitmaps"))};
    for (const QString& folder : folders) {
        for (const char* extension : {".png", ".bmp"}) {
            QString path = folder + u'/' + name + QString::fromLatin1(extension);
            // The first existing file wins, so a resource hides a file of the same name and .png
            // hides .bmp.
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return QString();
}

QImage LoadBitmapResource(const QString& name) {
    QString path = FindBitmapResource(name);
    if (path.isEmpty())
        throw EResNotFound(Format(SResNotFound, {name}));
    QImage image(path);
    // QImage is null when the file cannot be decoded as a picture.
    if (image.isNull())
        throw EInvalidGraphic(QString::fromUtf8(SInvalidBitmap));
    return image;
}
