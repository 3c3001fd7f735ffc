#include "platform/rtl/FileNames.h"

namespace {

// Index of the dot that starts the extension, or -1.
qsizetype ExtensionStart(const QString& fileName) {
    qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > fileName.lastIndexOf(PathDelim) ? dot : -1;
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
    const bool hasDrive = path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
    if (hasDrive)
        path.remove(0, 2);
    return path;
}
