#include "platform/rtl/FileNames.h"

namespace {

// Index of the dot that starts the extension, or -1.
qsizetype ExtensionStart(const QString& fileName) {
    qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > fileName.lastIndexOf(PathDelim) ? dot : -1;
}

// A drive ("C:") begins the path at from.
bool StartsWithDrive(const QString& path, qsizetype from) {
    return path.size() >= from + 2 && path[from + 1] == u':' && path[from].isLetter() &&
           path[from].unicode() < 128;
}

} // namespace

QString ExtractFilePath(const QString& fileName) {
    return fileName.left(fileName.lastIndexOf(PathDelim) + 1);
}

QString ExtractFileDir(const QString& fileName) {
    qsizetype slash = fileName.lastIndexOf(PathDelim);
    if (slash < 0)
        return QString();
    return slash == 0 ? QString(PathDelim) : fileName.left(slash);
}

QString ExtractFileName(const QString& fileName) {
    return fileName.mid(fileName.lastIndexOf(PathDelim) + 1);
}

QString ExtractFileExt(const QString& fileName) {
    qsizetype dot = ExtensionStart(fileName);
    return dot < 0 ? QString() : fileName.mid(dot);
}

QString ChangeFileExt(const QString& fileName, const QString& ext) {
    qsizetype dot = ExtensionStart(fileName);
    return (dot < 0 ? fileName : fileName.left(dot)) + ext;
}

QString LocalPathFromStored(const QString& stored) {
    QString path = stored;
    path.replace(u'\\', PathDelim);
    // Every drive goes, not only the first: a path read and written again must
    // read the same, and "C:C:/x" without its first drive would lose another
    // at every reading.
    qsizetype driveEnd = 0;
    while (StartsWithDrive(path, driveEnd))
        driveEnd += 2;
    path.remove(0, driveEnd);
    return path;
}
