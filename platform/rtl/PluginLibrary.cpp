/*
 * A plug-in's candidate paths are built, the running program's folder first and then the build's
 * plug-in folder, and LoadLibraryOnce tries them in that order. baseName is the cache key, so
 * after the first load every later call returns the same library whatever the folders are.
 */
#include "platform/rtl/PluginLibrary.h"

#include "platform/rtl/RunningProgram.h"

#include <QDir>
#include <QFileInfo>

#ifndef BREVANTO_PLUGIN_DIR
// With no folder built in, only the running program's folder is searched.
#define BREVANTO_PLUGIN_DIR ""
#endif

namespace {

QStringList PluginFolders() {
    QStringList folders;
    const QString program = RunningExecutablePath();
    if (!program.isEmpty())
        folders << QFileInfo(program).absolutePath();
    const QString built = QString::fromUtf8(BREVANTO_PLUGIN_DIR);
    // An exact string match drops a second copy of the same folder, so it is not tried twice.
    if (!built.isEmpty() && !folders.contains(built))
        folders << built;
    return folders;
}

} // namespace

QLibrary& LoadPluginLibrary(const char* baseName, const QString& what,
                            const std::function<void(QLibrary&)>& onFirstLoad) {
    const QString name = QString::fromLatin1(baseName);
    QStringList files;
    for (const QString& folder : PluginFolders())
        files << QDir(folder).filePath(name);
    return LoadLibraryOnce(name, files, what, onFirstLoad);
}

QFunctionPointer ResolvePluginFunction(const char* baseName, const char* symbol, const QString& what,
                                       const std::function<void(QLibrary&)>& onFirstLoad) {
    // A function that is missing is reported with the plug-in's description, the same as a library
    // that is missing.
    return ResolveLibraryFunction(LoadPluginLibrary(baseName, what, onFirstLoad), symbol, what);
}
