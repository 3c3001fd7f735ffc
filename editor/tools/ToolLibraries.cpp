/*
 * Supplies the default tool factories, each of which resolves its factory symbol from a plug-in
 * library only when called, and holds the factories in use in one static. ResolvePlugin passes an
 * initialiser that, when the plug-in exports the init symbol, hands it a pointer to a handler
 * forwarding to HandleEventException. ResetToolLibraries puts the plug-in factories back over any
 * replaced ones.
 */
#include "editor/tools/ToolLibraries.h"

#include "platform/rtl/PluginLibrary.h"
#include "platform/speech/SphinxModel.h"

#include <memory>

namespace {

// Loads the plug-in once; the exceptions its event handlers catch go to the
// program's own handler.
QFunctionPointer ResolvePlugin(const char* baseName, const char* symbol, const char* what) {
    return ResolvePluginFunction(baseName, symbol, QString::fromLatin1(what), [](QLibrary& library) {
        if (auto init = reinterpret_cast<TToolPluginInit>(library.resolve(SToolPluginInit))) {
            // Static, so the pointer handed to the plug-in stays valid for the whole program.
            static const TEventExceptionHandler forward = [](QObject* sender, const std::exception& e) {
                HandleEventException(sender, e);
            };
            init(&forward);
        }
    });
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
        // Reads only the model files in the default folder; no plug-in is loaded.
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
