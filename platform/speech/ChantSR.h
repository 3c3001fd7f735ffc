#pragma once

#include "platform/rtl/Exceptions.h"

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// Raised when speech recognition, a user or the training fails; the message says why.
BREVANTO_EXCEPTION(ESpeechError, Exception);

inline constexpr const char* SSpeechNoEngine = "No speech recognition engine is available.";
inline constexpr const char* SSpeechNoMicrophone =
    "No microphone or other recording device was found. Connect a microphone to use speech recognition.";
inline constexpr const char* SSpeechModelIncomplete =
    "The speech recognition model is incomplete: the file %s is missing.";
inline constexpr const char* SSpeechMicrophoneNotOpened = "The recording device %s could not be opened.";
inline constexpr const char* SSpeechBadUserName = "\"%s\" cannot be used as the name of a user.";
inline constexpr const char* SSpeechUserExists = "The user %s already exists.";
inline constexpr const char* SSpeechUnknownUser = "There is no user named %s.";
inline constexpr const char* SSpeechActiveUser = "The active user %s cannot be deleted.";
inline constexpr const char* SSpeechUserFolder = "The folder of the user %s cannot be changed.";
inline constexpr const char* SSpeechUnknownDialog = "The speech recognition system has no dialog %d.";
inline constexpr const char* SSpeechDecoderFailed =
    "The speech recognizer could not be started with the model in %s.";

// The speech-recognition kit the editor dictates with: an engine that turns the
// microphone's audio into text, the users it knows (each with the acoustic
// adaptation their training made), and its own dialogs. Recognised text goes to
// the registered callbacks on the user-interface thread.
class TChantSR {
public:
    // Receives one recognised phrase.
    using TSRCallback = std::function<void(const QString& text)>;

    // Codes of ShowSRDialog.
    static constexpr int SRDialogTraining = 8;
    static constexpr int SRDialogMicrophoneSetup = 16;

    virtual ~TChantSR() = default;

    // The name of the recognition engine; empty when there is none to use (no
    // model or no microphone), and then nothing but HasMicrophone may be asked
    // of the kit.
    virtual QString GetSREngine() const = 0;
    // A microphone to listen to is connected.
    virtual bool HasMicrophone() const = 0;
    // Why GetSREngine is empty: what is missing (the microphone, a file of the
    // model), in words for the user; empty when the engine can be used.
    virtual QString EngineProblem() const = 0;

    // The window the kit's dialogs belong to.
    virtual void SetSRhWndOwner(QWidget* owner) = 0;
    virtual QWidget* GetSRhWndOwner() const = 0;

    // Every recognised phrase goes to each registered callback, in the order of
    // their ids; registering an id again replaces its callback.
    virtual void RegisterSRCallback(int id, TSRCallback callback) = 0;
    virtual void UnregisterSRCallback(int id) = 0;

    // Listening to the microphone. Recording again while recording, or stopping
    // while stopped, does nothing. Stop delivers the phrase still being spoken.
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;

    // Shows the kit's dialog code (SRDialogMicrophoneSetup, SRDialogTraining of the
    // current user) modally over owner.
    virtual void ShowSRDialog(int code, QWidget* owner) = 0;

    // The users, by name; one of them is the current user, whose adaptation the
    // recognition uses. A name must not be taken already (in any letter case);
    // the current user cannot be deleted.
    virtual QStringList GetSpeakers() const = 0;
    virtual void AddSpeaker(const QString& name) = 0;
    virtual void DeleteSpeaker(const QString& name) = 0;
    virtual QString GetSpeaker() const = 0;
    virtual void SetSpeaker(const QString& name) = 0;
};
