#include "editor/tools/ToolLibraries.h"

#include "platform/rtl/Format.h"
#include "platform/speech/SphinxModel.h"

#include <map>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#ifndef BREVANTO_PLUGIN_DIR
#define BREVANTO_PLUGIN_DIR ""
#endif

namespace {

// The plug-ins lie beside the program; programs started from elsewhere (the
// tests) find them in the build's program folder.
QStringList PluginFolders() {
    QStringList folders{QCoreApplication::applicationDirPath()};
    const QString built = QString::fromUtf8(BREVANTO_PLUGIN_DIR);
    if (!built.isEmpty() && !folders.contains(built))
        folders << built;
    return folders;
}

// Loads the plug-in once and keeps it loaded for the rest of the run; the
// exceptions its event handlers catch go to the program's own handler.
QFunctionPointer ResolvePlugin(const char* baseName, const char* symbol, const char* what) {
    // Kept loaded for the rest of the run (a QLibrary that goes does not unload):
    // the plug-in's objects may live that long.
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    const QString name = QString::fromLatin1(baseName);
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        QString error;
        std::unique_ptr<QLibrary> library;
        for (const QString& folder : PluginFolders()) {
            auto candidate = std::make_unique<QLibrary>(QDir(folder).filePath(name));
            if (candidate->load()) {
                library = std::move(candidate);
                break;
            }
            error = candidate->errorString();
        }
        if (!library)
            throw Exception(Format(SToolLibraryMissing, {QString::fromLatin1(what), error}));
        if (auto init = reinterpret_cast<TToolPluginInit>(library->resolve(SToolPluginInit))) {
            static const TEventExceptionHandler forward = [](QObject* sender, const std::exception& e) {
                HandleEventException(sender, e);
            };
            init(&forward);
        }
        found = loaded.emplace(name, std::move(library)).first;
    }
    QLibrary& library = *found->second;
    QFunctionPointer function = library.resolve(symbol);
    if (!function)
        throw Exception(Format(SToolLibraryMissing, {QString::fromLatin1(what), library.errorString()}));
    return function;
}

TToolLibraries PluginLibraries() {
    TToolLibraries libraries;
    libraries.CreateSpeller = [](QWidget* owner, const QString& folder, const QString& userDictionary) {
        auto create = reinterpret_cast<TSpellerFactory>(
            ResolvePlugin("libbrevanto_spell.so", SCreateSpeller, "spelling checker"));
        return std::unique_ptr<TSpeller>(create(owner, &folder, &userDictionary));
    };
    libraries.CreateSpeech = [] {
        auto create = reinterpret_cast<TSpeechFactory>(
            ResolvePlugin("libbrevanto_speech.so", SCreateSpeech, "speech recognition system"));
        return std::unique_ptr<TChantSR>(create());
    };
    libraries.SpeechInstalled = [] {
        return TSphinxModel{QString::fromUtf8(DefaultSphinxModelDir), {}, {}}.Complete();
    };
    libraries.CreateScanner = [] {
        auto create = reinterpret_cast<TScannerFactory>(
            ResolvePlugin("libbrevanto_scan.so", SCreateScanner, "scanner system"));
        return std::unique_ptr<TImageScanner>(create());
    };
    return libraries;
}

} // namespace

TToolLibraries& ToolLibraries() {
    static TToolLibraries libraries = PluginLibraries();
    return libraries;
}

void ResetToolLibraries() {
    ToolLibraries() = PluginLibraries();
}
