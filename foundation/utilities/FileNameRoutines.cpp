/*
 * Builds file names from a name, a folder and an extension. ForcePath, ProgramDirFile and
 * ForceExtension first strip the name down to its file part, then place it or extend it.
 */
#include "foundation/utilities/FileNameRoutines.h"

#include "foundation/utilities/ProgramFolder.h"
#include "platform/rtl/FileNames.h"

QString DefaultPath(const QString& fileName, const QString& dir) {
    if (!ExtractFilePath(fileName).isEmpty())
        return fileName;
    // An empty dir returns the name unchanged, and a dir ending in "/" gets no second one:
    // "/data/" with "a.dtp" gives "/data/a.dtp".
    if (dir.isEmpty() || dir.endsWith(PathDelim))
        return dir + fileName;
    return dir + PathDelim + fileName;
}

QString DefaultExtension(const QString& fileName, const QString& ext) {
    // "a.txt" with ".DTP" stays "a.txt", while "a" becomes "a.DTP".
    return ExtractFileExt(fileName).isEmpty() ? fileName + ext : fileName;
}

QString ExtractBaseName(const QString& fileName) {
    return ChangeFileExt(ExtractFileName(fileName), QString());
}

QString ForcePath(const QString& fileName, const QString& dir) {
    return DefaultPath(ExtractFileName(fileName), dir);
}

QString ProgramDirFile(const QString& fileName) {
    return ForcePath(fileName, ProgramDir);
}

QString ForceExtension(const QString& fileName, const QString& ext) {
    // "/x/a.txt" with ".DTP" gives "a.DTP", because the folder is dropped too.
    return ExtractBaseName(fileName) + ext;
}

QString RemoveBackslash(const QString& path) {
    // The size check keeps the root "/" intact.
    if (path.size() > 1 && path.endsWith(PathDelim))
        return path.chopped(1);
    return path;
}
