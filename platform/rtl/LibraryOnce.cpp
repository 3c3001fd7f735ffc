#include "platform/rtl/LibraryOnce.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <map>
#include <memory>
#include <mutex>

#include <QFileInfo>

QLibrary& LoadLibraryOnce(const QString& name, const QStringList& files, const QString& what,
                          const std::function<void(QLibrary&)>& onFirstLoad) {
    // Kept loaded for the rest of the run (a QLibrary that goes does not unload).
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    static std::mutex loading;
    const std::lock_guard<std::mutex> lock(loading);
    auto found = loaded.find(name);
    if (found != loaded.end())
        return *found->second;
    QString error;
    for (const QString& file : files) {
        auto candidate = std::make_unique<QLibrary>(file);
        if (candidate->load()) {
            QLibrary& library = *loaded.emplace(name, std::move(candidate)).first->second;
            if (onFirstLoad)
                onFirstLoad(library);
            return library;
        }
        // A library that is there but cannot be loaded says why: that reason is kept.
        if (error.isEmpty() || QFileInfo::exists(candidate->fileName()))
            error = candidate->errorString();
    }
    throw Exception(Format(SLibraryMissing, {what, error}));
}

QFunctionPointer ResolveLibraryFunction(QLibrary& library, const char* symbol, const QString& what) {
    QFunctionPointer function = library.resolve(symbol);
    // The library's own error text does not name a missing function.
    if (!function)
        throw Exception(Format(
            SLibraryMissing,
            {what, Format(SLibraryFunctionMissing, {library.fileName(), QString::fromLatin1(symbol)})}));
    return function;
}
