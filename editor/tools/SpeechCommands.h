#pragma once

#include "editor/tools/SpeechTextSink.h"

#include <functional>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QToolBar;
class TChantSR;

namespace brevanto {

class TEditorHost;

inline constexpr int SpeechCallbackId = 9227;
inline constexpr const char* SSpeechStart = "&Start";
inline constexpr const char* SSpeechStop = "&Stop";
inline constexpr const char* SSpeechStartHint = "Start speech recognition";
inline constexpr const char* SSpeechStopHint = "Stop speech recognition";
inline constexpr const char* SSpeechActive = " (Active)";
inline constexpr const char* SAskAddSpeechUser =
    "Do you want to add a new user for the speech recognition system?  This step is recommended if you don't "
    "want to use the default user.";
inline constexpr const char* SAskSetUpMicrophone = "Do you want to set up the microphone for the speech "
                                                   "recognition system?  This step is recommended if you "
                                                   "have not used the speech recognition system before.";
inline constexpr const char* SAskTrainSpeech = "Do you want to train the speech recognition system for the "
                                               "active user?  This step is recommended if you "
                                               "have not used the speech recognition system before.";
inline constexpr const char* SSpeechUserExists = "That user already exists.  Please choose a different name.";
inline constexpr const char* SSetUpMicrophoneLater =
    "You can always set up the microphone for the speech recognition system later by choosing \"Tools|Speech "
    "Recognition|Set Up Microphone...\" from the main menu.";
inline constexpr const char* STrainLater = "You can always train the speech recognition system later by "
                                           "choosing \"Tools|Speech Recognition|Train...\" "
                                           "from the main menu.";

// Dictation: the speech commands of the Tools menu over the speech kit, which is
// loaded when a speech command is first chosen (not at the editor's start). The
// menu and the dictation button show only when the recogniser's model is
// installed, which its files tell. The recognised text goes to the sink: the
// main window's dictation into the selected text frame, or a dialog's edit
// while the dialog has taken it.
class TSpeechCommands : public QObject {
    Q_OBJECT
public:
    using TSpeechSink = TSpeechTextSink;

    explicit TSpeechCommands(TEditorHost& form);
    ~TSpeechCommands() override;

    // The "Speech Recognition" menu, added to menu.
    void AddMenu(QMenu* menu);
    // The dictation button, added to the text tool bar.
    void AddButton(QToolBar* bar);

    // The speech menu and the dictation button are offered.
    bool Installed() const { return FInstalled; }
    QMenu* MSpeech = nullptr;
    // The start/stop command, and the main window's dictation button, which
    // runs the same command but is enabled only while a text frame can take
    // the dictated text.
    QAction* ASpeechStartStop = nullptr;
    QAction* BSpeechStartStop = nullptr;
    QAction* ASpeechUser = nullptr;
    QAction* ASpeechTrain = nullptr;
    QAction* ASpeechSetup = nullptr;

    // Recording runs.
    bool Running() const { return FRunning; }
    // The kit, loaded and with an engine; null before the first speech command
    // or without an engine.
    TChantSR* Kit() const { return FEngineAvailable ? FKit.get() : nullptr; }

    void ASpeechStartStopExecute();
    void ASpeechSetupExecute();
    void ASpeechTrainExecute();
    void ASpeechUserExecute();

    // The sink of recognised text (the one of SpeechTextSink.h, which the dialogs
    // that take dictation install while they exist); the default one types into
    // the active window's only selected object when that takes typed text, and
    // drops the text otherwise.
    void SetSpeechSink(TSpeechSink sink) { SetSpeechTextSink(std::move(sink)); }
    void ResetSpeechSink();
    void InsertSpokenText(const QString& text);
    // The kit's callback: the text goes to the sink.
    void SpeechTextCallback(const QString& text);

    // The users of the kit; activeIndex gets the current one's index (-1 none),
    // which with markActive carries " (Active)".
    QStringList GetSpeechUsers(bool markActive, int& activeIndex) const;

private:
    // Loads the kit on first use; false (said to the user) when there is no
    // engine: the command then changes nothing.
    bool EnsureEngine();
    bool FindEngine();
    void AskFirstRunQuestions();
    void AskNewUser();
    void UpdateStartStop();

    TEditorHost& FForm;
    bool FInstalled = false;
    std::unique_ptr<TChantSR> FKit;
    // Why the kit could not be loaded.
    QString FLoadProblem;
    bool FLoaded = false;
    bool FEngineAvailable = false;
    bool FRunning = false;
};

} // namespace brevanto
