#pragma once

#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/PluginLibrary.h"
#include "platform/speech/ChantSR.h"

#include <functional>
#include <memory>

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

// The speller the spelling check asks: the main dictionary with the user's own
// words, and the dialog that asks the user about a word.
class TSpeller {
public:
    virtual ~TSpeller() = default;
    virtual bool IsKnownWord(const QString& word) = 0;
    // Shows the word dialog for word, modal; returns the choice (TSpellResult)
    // and leaves in word the dialog's word.
    virtual int ShowWordDialog(QString& word) = 0;
    virtual void AddWord(const QString& word) = 0;
    // The user's dictionary file (one word a line).
    virtual QString UserDictionaryPath() const = 0;
    virtual void CloseDictionaries() = 0;
    virtual void OpenDictionaries() = 0;
};

// Image acquisition from a scanner or camera.
class TImageScanner {
public:
    virtual ~TImageScanner() = default;
    // The image source system started.
    virtual bool IsAvailable() const = 0;
    // The source chooser; false when the user cancelled or nothing was found.
    virtual bool SelectImageSource(QWidget* parent) = 0;
    virtual void SetHideUI(bool hide) = 0;
    // One image; a null image when the scan failed or was cancelled (LastError
    // tells why, empty for a cancel).
    virtual QImage Acquire(QWidget* parent) = 0;
    virtual QString LastError() const = 0;
};

// The outside libraries of the Tools commands live in plug-in libraries of the
// program folder, loaded when a command first needs them, so that the editor's
// start does not load the speller, the speech recogniser or the scanner system.
// Each factory raises Exception (with the user's message) when its library
// cannot be loaded. Tests put factories of their own here.
struct TToolLibraries {
    // dictionaryFolder: where the main dictionary is; userDictionary: the user's file.
    std::function<std::unique_ptr<TSpeller>(QWidget* owner, const QString& dictionaryFolder,
                                            const QString& userDictionary)>
        CreateSpeller;
    std::function<std::unique_ptr<TChantSR>()> CreateSpeech;
    // The speech recogniser's model is installed: told by its files, without
    // loading the recogniser.
    std::function<bool()> SpeechInstalled;
    std::function<std::unique_ptr<TImageScanner>()> CreateScanner;
};

inline constexpr const char* SToolLibraryMissing = SPluginLibraryMissing;

// The factories in use; the plug-in libraries' unless a test changed them.
TToolLibraries& ToolLibraries();
// Back to the plug-in libraries.
void ResetToolLibraries();

// What a plug-in library exports (C names, so that they are found by name).
using TToolPluginInit = void (*)(const TEventExceptionHandler* handler);
using TSpellerFactory = TSpeller* (*)(QWidget* owner, const QString* dictionaryFolder,
                                      const QString* userDictionary);
using TSpeechFactory = TChantSR* (*)();
using TScannerFactory = TImageScanner* (*)();
inline constexpr const char* SToolPluginInit = "BrevantoToolPluginInit";
inline constexpr const char* SCreateSpeller = "BrevantoCreateSpeller";
inline constexpr const char* SCreateSpeech = "BrevantoCreateSpeech";
inline constexpr const char* SCreateScanner = "BrevantoCreateScanner";
