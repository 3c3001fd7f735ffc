/*
 * Builds the speech recognition commands of the main window and runs them over a speech kit that
 * is loaded on first use. Each command goes through EnsureEngine first, which loads the kit once
 * through the tool libraries, registers the recognition callback once an engine name is present
 * and, the first time, asks the setup questions. The recording state lives in FRunning, and
 * UpdateStartStop mirrors it on both start/stop actions. Recognised text arrives in
 * SpeechTextCallback and goes to the current sink. By default that sink is InsertSpokenText, which
 * types the text into the single selected object of the active card window.
 */
#include "editor/tools/SpeechCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "editor/commands/CommandState.h"
#include "editor/commands/EditorHost.h"
#include "editor/document/CardWin.h"
#include "editor/settings/EditorSettings.h"
#include "editor/tools/ModifyUsersForm.h"
#include "editor/tools/ToolLibraries.h"
#include "foundation/dialogs/InputDialog.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/ThemeIcons.h"
#include "platform/rtl/EventBoundary.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace brevanto {

TSpeechCommands::TSpeechCommands(TEditorHost& form) : QObject(&form.MainWindow()), FForm(form) {
    // Makes an action owned by this object whose trigger runs the given member through
    // RunEventHandler; the member pointer is captured by value, so each action keeps its own
    // command.
    auto action = [this](const char* caption, void (TSpeechCommands::*execute)()) {
        auto* item = new QAction(QString::fromUtf8(caption), this);
        connect(item, &QAction::triggered, this,
                [this, execute] { RunEventHandler(this, [=, this] { (this->*execute)(); }); });
        return item;
    };
    const TToolLibraries& libraries = ToolLibraries();
    // An unset SpeechInstalled counts as not installed; the check reads the model's files without
    // loading the kit.
    FInstalled = libraries.SpeechInstalled && libraries.SpeechInstalled();
    ASpeechStartStop = action(SSpeechStart, &TSpeechCommands::ASpeechStartStopExecute);
    // Two distinct actions run the same command, so the menu item and the tool bar button can be
    // enabled apart.
    BSpeechStartStop = action(SSpeechStart, &TSpeechCommands::ASpeechStartStopExecute);
    for (QAction* item : {ASpeechStartStop, BSpeechStartStop}) {
        // Its button is down while recording runs.
        item->setCheckable(true);
        item->setIcon(ThemeIcon(QStringLiteral("audio-input-microphone")));
        item->setStatusTip(QString::fromUtf8(SSpeechStartHint));
        item->setToolTip(QString::fromUtf8(SSpeechStartHint));
        item->setVisible(FInstalled);
    }
    // The main window's command update keeps their states.
    ASpeechStartStop->setObjectName(QString::fromLatin1(CommandName(TCommand::ASpeechStartStop)));
    BSpeechStartStop->setObjectName(QString::fromLatin1(CommandName(TCommand::BSpeechStartStop)));
    ASpeechUser = action("&Users...", &TSpeechCommands::ASpeechUserExecute);
    ASpeechTrain = action("&Train...", &TSpeechCommands::ASpeechTrainExecute);
    ASpeechSetup = action("Set Up &Microphone...", &TSpeechCommands::ASpeechSetupExecute);
    // The dialogs that take dictation show this action on their own button.
    SetSpeechStartStopAction(ASpeechStartStop);
    // The default sink is installed at once, so text delivered before any dialog takes dictation
    // reaches InsertSpokenText.
    ResetSpeechSink();
}

TSpeechCommands::~TSpeechCommands() {
    // The installed sink captures this, so it is cleared before the object goes.
    SetSpeechTextSink(nullptr);
    if (FKit) {
        FKit->UnregisterSRCallback(SpeechCallbackId);
        if (FRunning)
            FKit->StopRecording();
    }
}

void TSpeechCommands::AddMenu(QMenu* menu) {
    MSpeech = menu->addMenu(QStringLiteral("Speech &Recognition"));
    MSpeech->menuAction()->setObjectName(QString::fromLatin1(CommandName(TCommand::ASpeech)));
    MSpeech->addActions({ASpeechStartStop, ASpeechUser, ASpeechTrain, ASpeechSetup});
    // Hidden rather than left out when no model is installed, like the start/stop actions.
    MSpeech->menuAction()->setVisible(FInstalled);
}

void TSpeechCommands::AddButton(QToolBar* bar) {
    bar->addAction(BSpeechStartStop);
    // Dictation into dialogs stops when they close while this button is disabled.
    SetDictationButton(bar->widgetForAction(BSpeechStartStop));
}

void TSpeechCommands::ResetSpeechSink() {
    SetSpeechTextSink([this](const QString& text) { InsertSpokenText(text); });
}

bool TSpeechCommands::EnsureEngine() {
    if (!FindEngine()) {
        // What is missing: the kit (why it could not be loaded), the microphone or
        // a file of the model.
        const QString problem = FKit ? FKit->EngineProblem() : FLoadProblem;
        // Either source may give no text; the generic no-engine message is shown then.
        InformationBox(problem.isEmpty() ? QString::fromUtf8(SSpeechNoEngine) : problem);
        return false;
    }
    // Asked only after an engine is found, since the questions use the kit; a failed attempt
    // leaves SpeechInitialized unset, so the questions come on a later successful try.
    if (!FForm.Settings().SpeechInitialized)
        AskFirstRunQuestions();
    return true;
}

// A kit that cannot be loaded has no engine; one without a microphone is asked
// again next time, so that a microphone plugged in since is found.
bool TSpeechCommands::FindEngine() {
    // Loading is tried once per run: after a failure FKit stays null and FLoadProblem keeps the
    // reason, so later commands report it without trying again.
    if (!FLoaded) {
        FLoaded = true;
        try {
            FKit = ToolLibraries().CreateSpeech();
        } catch (const Exception& e) {
            FKit.reset();
            FLoadProblem = e.Message();
        } catch (const std::exception& e) {
            FKit.reset();
            FLoadProblem = QString::fromLocal8Bit(e.what());
        }
    }
    // An empty engine name leaves FEngineAvailable false, so the next call asks the kit again.
    // Example: a first call without an engine returns false; once the engine is there, a later
    // call registers the callback and returns true.
    if (FEngineAvailable || !FKit || FKit->GetSREngine().isEmpty())
        return FEngineAvailable;
    FEngineAvailable = true;
    // Reached at most once, because FEngineAvailable short-circuits every later call; the callback
    // is registered only here.
    FKit->SetSRhWndOwner(&FForm.MainWindow());
    FKit->RegisterSRCallback(SpeechCallbackId, [this](const QString& text) { SpeechTextCallback(text); });
    return true;
}

void TSpeechCommands::AskFirstRunQuestions() {
    // Asked once: the answers are kept in the settings file at the end.
    FForm.Settings().SpeechInitialized = true;
    if (Confirm(QString::fromUtf8(SAskAddSpeechUser)))
        AskNewUser();
    if (Confirm(QString::fromUtf8(SAskSetUpMicrophone)))
        ASpeechSetupExecute();
    else
        InformationBox(QString::fromUtf8(SSetUpMicrophoneLater));
    if (Confirm(QString::fromUtf8(SAskTrainSpeech)))
        ASpeechTrainExecute();
    else
        InformationBox(QString::fromUtf8(STrainLater));
}

void TSpeechCommands::AskNewUser() {
    // The list is read once, before the loop, and is not read again across retries.
    int active = -1;
    const QStringList users = GetSpeechUsers(false, active);
    QString name;
    // Loops until an unused name is entered or the dialog is cancelled. Example: with users
    // {"Default"}, the input " default " trims to "default", matches without regard to case, and
    // is refused.
    while (InputString(QStringLiteral("Add New User"), QStringLiteral("&User Name:"), name, 0, 0)) {
        name = name.trimmed();
        if (users.contains(name, Qt::CaseInsensitive)) {
            InformationBox(QString::fromUtf8(SSpeechUserExists));
            continue;
        }
        // The new speaker also becomes the active one.
        FKit->AddSpeaker(name);
        FKit->SetSpeaker(name);
        break;
    }
}

QStringList TSpeechCommands::GetSpeechUsers(bool markActive, int& activeIndex) const {
    // Reset first, so callers get -1 without an engine as well as when the current speaker is
    // missing.
    activeIndex = -1;
    if (!Kit())
        return {};
    QStringList users = FKit->GetSpeakers();
    // indexOf compares exactly and gives -1 when the current speaker is not listed; no name is
    // marked then. Example: speakers {"A","B"} with "B" current and markActive give {"A","B
    // (Active)"} and activeIndex 1.
    activeIndex = int(users.indexOf(FKit->GetSpeaker()));
    if (markActive && activeIndex >= 0)
        users[activeIndex] += QString::fromUtf8(SSpeechActive);
    return users;
}

void TSpeechCommands::ASpeechStartStopExecute() {
    if (!EnsureEngine()) {
        // The button, pressed by the click, comes up again.
        UpdateStartStop();
        return;
    }
    // The state flips before the kit is called, so both actions already show it while starting
    // runs under the busy cursor.
    FRunning = !FRunning;
    UpdateStartStop();
    if (FRunning) {
        TBusyGuard busy;
        try {
            FKit->StartRecording();
        } catch (...) {
            FRunning = false;
            UpdateStartStop();
            throw;
        }
    } else {
        FKit->StopRecording();
    }
}

void TSpeechCommands::UpdateStartStop() {
    const QString hint = QString::fromUtf8(FRunning ? SSpeechStopHint : SSpeechStartHint);
    for (QAction* item : {ASpeechStartStop, BSpeechStartStop}) {
        item->setText(QString::fromUtf8(FRunning ? SSpeechStop : SSpeechStart));
        // Keeps the checkable buttons in step with FRunning after a click has toggled them.
        item->setChecked(FRunning);
        item->setStatusTip(hint);
        item->setToolTip(hint);
    }
    // Its tag tells the dialogs that take dictation whether it runs.
    ASpeechStartStop->setData(FRunning ? 1 : 0);
}

void TSpeechCommands::ASpeechSetupExecute() {
    if (EnsureEngine())
        FKit->ShowSRDialog(TChantSR::SRDialogMicrophoneSetup, &FForm.MainWindow());
}

void TSpeechCommands::ASpeechTrainExecute() {
    if (EnsureEngine())
        FKit->ShowSRDialog(TChantSR::SRDialogTraining, &FForm.MainWindow());
}

void TSpeechCommands::ASpeechUserExecute() {
    if (!EnsureEngine())
        return;
    // The form changes the kit's users directly; nothing is read back after it closes.
    TModifyUsersForm form(*FKit, &FForm.MainWindow());
    form.exec();
}

void TSpeechCommands::SpeechTextCallback(const QString& text) {
    // Goes through the sink rather than straight to InsertSpokenText, so a dialog that has taken
    // dictation gets the text.
    DeliverSpeechText(text);
}

// Recognition goes on while the selection changes: text that arrives while the
// active window has no single selected object that takes typed text is dropped.
void TSpeechCommands::InsertSpokenText(const QString& text) {
    TCardForm* form = FForm.ActiveCardFormWindow();
    if (!form || !form->Card() || form->Selection().Count() != 1)
        return;
    TCardObject* obj = form->Selection().GetItem(0);
    // The object must belong to this window's card, because that card is the one marked modified.
    if (obj->GetCard() != form->Card())
        return;
    // A space follows each piece so that successive recognitions do not run together; the card is
    // marked only when the object took the text.
    if (obj->InsertText(text + u' '))
        form->Card()->SetModified(true);
}

} // namespace brevanto
