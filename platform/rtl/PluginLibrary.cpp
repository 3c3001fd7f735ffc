#include "platform/rtl/PluginLibrary.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RunningProgram.h"

#include <map>
#include <memory>
#include <mutex>

#include <QDir>
#include <QFileInfo>

#ifndef BREVANTO_PLUGIN_DIR
#define BREVANTO_PLUGIN_DIR ""
#endif

namespace {

QStringList PluginFolders() {
    QStringList folders;
    const QString program = RunningExecutablePath();
    if (!program.isEmpty())
        folders << QFileInfo(program).absolutePath();
    const QString built = QString::fromUtf8(BREVANTO_PLUGIN_DIR);
    if (!built.isEmpty() && !folders.contains(built))
        folders << built;
    return folders;
}

} // namespace

QLibrary& LoadPluginLibrary(const char* baseName, const QString& what,
                            const std::function<void(QLibrary&)>& onFirstLoad) {
    // Kept loaded for the rest of the run (a QLibrary that goes does not unload).
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    static std::mutex loading;
    const std::lock_guard<std::mutex> lock(loading);
    const QString name = QString::fromLatin1(baseName);
    auto found = loaded.find(name);
    if (found != loaded.end())
        return *found->second;
    QString error;
    for (const QString& folder : PluginFolders()) {
        auto candidate = std::make_unique<QLibrary>(QDir(folder).filePath(name));
        if (candidate->load()) {
            QLibrary& library = *loaded.emplace(name, std::move(candidate)).first->second;
            if (onFirstLoad)
                onFirstLoad(library);
            return library;
        }
        // A plug-in that is there but cannot be loaded says why: that reason is kept.
        if (error.isEmpty() || QFileInfo::exists(candidate->fileName()))
            error = candidate->errorString();
    }
    throw Exception(Format(SPluginLibraryMissing, {what, error}));
}

QFunctionPointer ResolvePluginFunction(const char* baseName, const char* symbol, const QString& what,
                                       const std::function<void(QLibrary&)>& onFirstLoad) {
    QLibrary& library = LoadPluginLibrary(baseName, what, onFirstLoad);
    QFunctionPointer function = library.resolve(symbol);
    // The library's own error text does not name a missing function.
    if (!function)
        throw Exception(Format(
            SPluginLibraryMissing,
            {what, Format(SPluginFunctionMissing, {library.fileName(), QString::fromLatin1(symbol)})}));
    return function;
}
