// Dictation into the selected text frame through the speech commands.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/forms/FillInForm.h"
#include "editor/forms/FormActions.h"
#include "editor/forms/PersonalizeForm.h"
#include "editor/tools/ModifyUsersForm.h"
#include "editor/tools/SpeechCommands.h"
#include "editor/tools/ToolsCommands.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/speech/SphinxSR.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/ToolsTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/platform/speech/RecordedSpeech.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

namespace brevanto {

namespace {

class ToolsDictationTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        ToolLibraries().SpeechInstalled = [this] {
            ++InstalledAsked;
            return Installed;
        };
        // Kit is a pointer that does not own the fake and stays nullptr until the first creation;
        // the tests use it to see when the kit is loaded. Engine and Microphone are copied into
        // the fake when it is made, so a test must set them before the first speech command. When
        // MakeKit is set, it takes over creation completely.
        ToolLibraries().CreateSpeech = [this]() -> std::unique_ptr<TChantSR> {
            if (MakeKit)
                return MakeKit();
            auto kit = std::make_unique<TFakeSpeechKit>();
            Kit = kit.get();
            Kit->Engine = Engine;
            Kit->Microphone = Microphone;
            return kit;
        };
    }
    void TearDown() override {
        // The form is destroyed while the speech hooks it used are still installed.
        Form.reset();
        ResetToolLibraries();
        MainFormTest::TearDown();
    }

    // Marks the first-run questions as already asked. The first-run test uses plain Start to see
    // them.
    TMainForm& StartAsked() {
        TMainForm& form = Start();
        form.Settings().SpeechInitialized = true;
        return form;
    }
    // TKind must be constructible from a QString and a bool. The object goes onto the current
    // page's given panel, and that panel owns it.
    template <typename TKind = TToolsTestObject>
    TKind* AddText(TCardForm& window, const QString& text, bool takesText = true, int panel = 0) {
        auto obj = std::make_unique<TKind>(text, takesText);
        TKind* added = obj.get();
        window.CurrentCardPage()->GetPanel(panel)->AddObject(std::move(obj));
        return added;
    }
    // A text frame of a new window, selected, and the commands brought up to date
    // as when the program next becomes idle: the dictation button is enabled.
    TToolsTestFrame* SelectFrame(const QString& text = QString()) {
        TCardForm& window = AddWindow();
        TToolsTestFrame* frame = AddText<TToolsTestFrame>(window, text);
        window.Select(frame);
        Form->ActionManagerUpdate();
        return frame;
    }
    // Finds the window by matching cards. If no window shows the object, it throws logic_error,
    // which fails the test.
    TCardForm& WindowOf(const TCardObject* obj) const {
        for (TCardForm* window : Form->CardFormList()) {
            if (window->Card() == obj->GetCard())
                return *window;
        }
        throw std::logic_error("no window shows the object");
    }

    // The value SpeechInstalled reports; InstalledAsked counts how often it is asked.
    bool Installed = true;
    int InstalledAsked = 0;
    bool Microphone = true;
    QString Engine = QStringLiteral("Test engine");
    TFakeSpeechKit* Kit = nullptr;
    std::function<std::unique_ptr<TChantSR>()> MakeKit;
};

// At start no kit exists, either in the fixture or in the speech commands. The first start/stop
// command creates it with the main form as owner and registers the speech callback.
TEST_F(ToolsDictationTest, TheKitIsLoadedAtTheFirstSpeechCommandNotAtStart) {
    TMainForm& form = StartAsked();
    EXPECT_EQ(Kit, nullptr);
    EXPECT_EQ(form.Tools()->Speech()->Kit(), nullptr);
    SelectFrame();
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    ASSERT_NE(Kit, nullptr);
    EXPECT_EQ(Kit->Owner, &form);
    EXPECT_TRUE(Kit->Callbacks.count(SpeechCallbackId));
}

// A kit that cannot be loaded, one whose model lacks a file and one without a
// microphone each say what is missing, at each command, and change nothing.
TEST_F(ToolsDictationTest, WithoutAnEngineOrAMicrophoneEachCommandSaysWhatIsMissing) {
    // The same text is thrown by MakeKit in the case where the kit fails to load, so the expected
    // message is exactly what the loader reported.
    const QString notLoaded = Format(SToolLibraryMissing, {QStringLiteral("speech recognition system"),
                                                          QStringLiteral("libQt6Multimedia.so.6: cannot open "
                                                                         "shared object file")});
    struct TCase {
        bool Loads, Engine, Microphone;
        QString Message;
    };
    // The third case lacks both the model and the microphone and reports only the missing
    // microphone. The microphone is therefore checked ahead of the model.
    for (const TCase& c : {TCase{true, false, true, "The speech recognition model is incomplete: the file "
                                                   "/model/en-us/mdef is missing."},
                           TCase{true, true, false, SSpeechNoMicrophone},
                           TCase{true, false, false, SSpeechNoMicrophone}, TCase{false, true, true, notLoaded}}) {
        SCOPED_TRACE(c.Message.toStdString());
        Engine = c.Engine ? QStringLiteral("Test engine") : QString();
        Microphone = c.Microphone;
        // Reset for each case, so no factory or pointer from an earlier case is reused.
        MakeKit = nullptr;
        Kit = nullptr;
        if (!c.Loads)
            MakeKit = [&]() -> std::unique_ptr<TChantSR> { throw Exception(notLoaded); };
        TMainForm& form = StartAsked();
        SelectFrame();
        TSpeechCommands& speech = *form.Tools()->Speech();
        // All four commands, not only start/stop, report the same single message.
        for (QAction* command :
             {speech.ASpeechStartStop, speech.ASpeechSetup, speech.ASpeechTrain, speech.ASpeechUser}) {
            Messages.clear();
            command->trigger();
            EXPECT_EQ(Messages, QStringList{c.Message}) << command->text().toStdString();
        }
        EXPECT_FALSE(speech.Running());
        EXPECT_EQ(speech.ASpeechStartStop->text(), SSpeechStart);
        EXPECT_FALSE(speech.ASpeechStartStop->isChecked());
        EXPECT_FALSE(speech.BSpeechStartStop->isChecked());
        // A kit that did load is left without recording and without dialogs, and has only the
        // Default speaker.
        if (c.Loads) {
            EXPECT_FALSE(Kit->Recording);
            EXPECT_TRUE(Kit->Dialogs.isEmpty());
            EXPECT_EQ(Kit->Speakers, QStringList{"Default"});
        }
        for (TCardForm* window : form.CardFormList())
            window->Card()->SetModified(false);
        Form.reset();
    }
}

// Knowing whether there is a speech engine takes a look at the model's files;
// the recogniser is not loaded at start-up. Without the model neither the
// speech menu nor a dictation button shows, in the main window or in a dialog.
TEST_F(ToolsDictationTest, TheSpeechMenuAndButtonsShowOnlyWithTheModelInstalled) {
    // SpeechInstalled is asked exactly once at start and no kit is made. The menu and the button
    // are always added; only their visibility follows the model.
    for (bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        Installed = installed;
        InstalledAsked = 0;
        TMainForm& form = StartAsked();
        TSpeechCommands& speech = *form.Tools()->Speech();
        EXPECT_EQ(InstalledAsked, 1);
        EXPECT_EQ(Kit, nullptr);
        ASSERT_NE(speech.MSpeech, nullptr);
        EXPECT_TRUE(form.MTools->actions().contains(speech.MSpeech->menuAction()));
        EXPECT_EQ(speech.MSpeech->menuAction()->isVisible(), installed);
        EXPECT_EQ(speech.BSpeechStartStop->isVisible(), installed);
        EXPECT_TRUE(form.ButtonBar->actions().contains(speech.BSpeechStartStop));
        TPersonalizeForm dialog;
        // The dialog is never shown, so isVisible would be false either way. isHidden is true only
        // when the button was explicitly hidden.
        EXPECT_EQ(!dialog.BSpeechStartStop->isHidden(), installed);
        Form.reset();
    }
}

TEST_F(ToolsDictationTest, StartAndStopSwitchRecordingCaptionAndHint) {
    TMainForm& form = StartAsked();
    SelectFrame();
    TSpeechCommands& speech = *form.Tools()->Speech();
    // Starting switches both the menu action and the button action to the stop caption, the stop
    // hint and the checked state.
    speech.ASpeechStartStop->trigger();
    EXPECT_TRUE(Kit->Recording);
    for (QAction* item : {speech.ASpeechStartStop, speech.BSpeechStartStop}) {
        EXPECT_EQ(item->text(), SSpeechStop);
        EXPECT_EQ(item->statusTip(), SSpeechStopHint);
        EXPECT_TRUE(item->isChecked());
    }
    EXPECT_TRUE(form.ButtonBar->actions().contains(speech.BSpeechStartStop));
    // The button runs the same command.
    speech.BSpeechStartStop->trigger();
    EXPECT_FALSE(Kit->Recording);
    for (QAction* item : {speech.ASpeechStartStop, speech.BSpeechStartStop}) {
        EXPECT_EQ(item->text(), SSpeechStart);
        EXPECT_EQ(item->statusTip(), SSpeechStartHint);
        EXPECT_FALSE(item->isChecked());
    }
    // Setup and training each open one kit dialog, recorded in the order they were asked for.
    speech.ASpeechSetup->trigger();
    speech.ASpeechTrain->trigger();
    EXPECT_EQ(Kit->Dialogs, (QList<int>{TChantSR::SRDialogMicrophoneSetup, TChantSR::SRDialogTraining}));
}

TEST_F(ToolsDictationTest, SpokenTextGoesOnlyIntoTheOnlySelectedObjectThatTakesText) {
    TMainForm& form = StartAsked();
    TToolsTestFrame* frame = SelectFrame(QStringLiteral("Dear "));
    TCardForm& window = WindowOf(frame);
    TToolsTestObject* other = AddText(window, QStringLiteral("Other "));
    // The false argument makes an object that takes no text.
    TToolsTestObject* picture = AddText(window, QString(), false);
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    ASSERT_NE(Kit, nullptr);
    // Cleared after starting, so only text that is actually inserted can mark the card modified.
    window.Card()->SetModified(false);

    // Nothing selected, two selected, an object that takes no text: dropped.
    window.ClearSelection();
    Kit->Say(QStringLiteral("nobody"));
    window.Select(frame);
    window.Select(other);
    Kit->Say(QStringLiteral("both"));
    window.ClearSelection();
    window.Select(picture);
    Kit->Say(QStringLiteral("picture"));
    EXPECT_EQ(frame->Words(), "Dear ");
    EXPECT_EQ(other->Words(), "Other ");
    EXPECT_FALSE(window.Card()->Modified());

    window.ClearSelection();
    window.Select(frame);
    Kit->Say(QStringLiteral("friend"));
    // Spoken text is appended with a trailing space: "Dear " + "friend" + " ".
    EXPECT_EQ(frame->Words(), "Dear friend ");
    EXPECT_TRUE(window.Card()->Modified());

    // With the window closed the text has nowhere to go.
    window.parentWidget()->close();
    Kit->Say(QStringLiteral("gone"));
}

TEST_F(ToolsDictationTest, ADialogMayTakeTheSpokenTextAndGiveItBack) {
    TMainForm& form = StartAsked();
    TToolsTestFrame* frame = SelectFrame();
    TSpeechCommands& speech = *form.Tools()->Speech();
    speech.ASpeechStartStop->trigger();
    QStringList dialogGot;
    // While a sink is set, it gets the text instead of the frame, and without the trailing space
    // the frame adds.
    speech.SetSpeechSink([&](const QString& text) { dialogGot << text; });
    Kit->Say(QStringLiteral("into the dialog"));
    speech.ResetSpeechSink();
    Kit->Say(QStringLiteral("into the frame"));
    EXPECT_EQ(dialogGot, QStringList{"into the dialog"});
    EXPECT_EQ(frame->Words(), "into the frame ");
}

// A dialog that takes dictation (the personalize dialog) gets what the kit
// hears while it exists, its button shows the running dictation, and the text
// goes back to the frame once it is gone.
TEST_F(ToolsDictationTest, TheKitsTextGoesIntoAnOpenPersonalizeDialog) {
    TMainForm& form = StartAsked();
    TToolsTestFrame* frame = SelectFrame();
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    {
        // The dialog's button shows dictation as running because the dialog's button runs the main
        // start/stop action itself.
        TPersonalizeForm dialog;
        EXPECT_TRUE(dialog.BSpeechStartStop->isChecked());
        EXPECT_EQ(dialog.BSpeechStartStop->defaultAction(), form.Tools()->Speech()->ASpeechStartStop);
        Kit->Say(QStringLiteral("Dear Ann"));
        // The dialog's edit gets the text without a trailing space. Once the dialog is destroyed
        // at the end of the block, text goes to the frame again.
        EXPECT_EQ(dialog.PText->text(), "Dear Ann");
    }
    Kit->Say(QStringLiteral("friend"));
    EXPECT_EQ(frame->Words(), "friend ");
}

// Fill In and Personalize leave dictation on only while the dictation button
// still has a text frame to type into afterwards; otherwise they stop it. While
// the fill-in dialog is open, its own dictation button serves and its edit
// takes the words.
TEST_F(ToolsDictationTest, FillInAndPersonalizeStopDictationLeftWithoutAFrame) {
    struct TCase {
        const char* Name;
        bool FillIn;
        bool FrameStaysSelected;
    };
    // The field is put on panel 0 beside the frame or on panel 1. For Personalize, the selection
    // is either left on the frame or cleared.
    for (const TCase& c : {TCase{"fill in, the field beside the frame", true, true},
                           TCase{"fill in, the field on another panel", true, false},
                           TCase{"personalize, the frame selected", false, true},
                           TCase{"personalize, nothing selected", false, false}}) {
        SCOPED_TRACE(c.Name);
        TMainForm& form = StartAsked();
        TToolsTestFrame* frame = SelectFrame();
        TCardForm& window = WindowOf(frame);
        TSpeechCommands& speech = *form.Tools()->Speech();
        speech.ASpeechStartStop->trigger();
        ASSERT_TRUE(Kit->Recording);
        if (c.FillIn) {
            auto field = std::make_unique<TTestFieldObject>(QStringLiteral("Name"));
            TTestFieldObject* added = field.get();
            window.CurrentCardPage()->GetPanel(c.FrameStaysSelected ? 0 : 1)->AddObject(std::move(field));
            bool dialogButtonEnabled = false;
            QString heard;
            // The first callback runs while the fill-in dialog is shown. The second closes it with
            // OK, after which the field holds what the dialog's edit heard.
            WhenFormShown<TFillInForm>(
                [&](TFillInForm& dialog) {
                    form.ActionManagerUpdate();
                    dialogButtonEnabled =
                        dialog.BSpeechStartStop->isEnabled() && dialog.BSpeechStartStop->isChecked();
                    Kit->Say(QStringLiteral("Ann"));
                    heard = dialog.Edit->text();
                },
                [](TFillInForm& dialog) { dialog.OK->click(); });
            // Brings the commands up to date, as at idle, before the form command is triggered.
            form.ActionManagerUpdate();
            form.FormActions->AFillInForm->trigger();
            EXPECT_TRUE(dialogButtonEnabled);
            EXPECT_EQ(heard, QStringLiteral("Ann"));
            EXPECT_EQ(added->Value, QStringLiteral("Ann"));
        } else {
            if (!c.FrameStaysSelected)
                window.ClearSelection();
            form.ActionManagerUpdate();
            form.FormActions->APersonalize->trigger();
        }
        // After either command, dictation, recording and the checked state stay on only when
        // exactly one object, the frame, is still selected.
        EXPECT_EQ(window.Selection().Count() == 1, c.FrameStaysSelected);
        EXPECT_EQ(speech.Running(), c.FrameStaysSelected);
        EXPECT_EQ(Kit->Recording, c.FrameStaysSelected);
        EXPECT_EQ(speech.ASpeechStartStop->isChecked(), c.FrameStaysSelected);
        window.Card()->SetModified(false);
        Form.reset();
    }
}

// Dictation that is on can always be stopped: the start/stop command stays
// enabled when the selection leaves the frame, while the dictation button of
// the main window follows the selection.
TEST_F(ToolsDictationTest, TheStartStopCommandStaysEnabledWhileDictationIsOn) {
    TMainForm& form = StartAsked();
    TToolsTestFrame* frame = SelectFrame();
    TSpeechCommands& speech = *form.Tools()->Speech();
    speech.ASpeechStartStop->trigger();
    WindowOf(frame).ClearSelection();
    form.ActionManagerUpdate();
    // With nothing selected, the main window's button is disabled, but the command stays enabled
    // so that running dictation can be stopped.
    EXPECT_FALSE(speech.BSpeechStartStop->isEnabled());
    EXPECT_TRUE(speech.ASpeechStartStop->isEnabled());
    speech.ASpeechStartStop->trigger();
    EXPECT_FALSE(Kit->Recording);
    form.ActionManagerUpdate();
    // Once dictation is stopped and nothing is selected, the command is disabled as well.
    EXPECT_FALSE(speech.ASpeechStartStop->isEnabled());
}

// A dialog that takes dictation (the personalize dialog) can start it from its
// own button whatever the document window selects; its edit takes the words.
TEST_F(ToolsDictationTest, ADialogThatTakesDictationCanStartItFromItsButton) {
    TMainForm& form = StartAsked();
    AddWindow();
    form.ActionManagerUpdate();
    TSpeechCommands& speech = *form.Tools()->Speech();
    // The new window selects nothing, so the command starts out disabled.
    EXPECT_FALSE(speech.ASpeechStartStop->isEnabled());
    {
        TPersonalizeForm dialog;
        form.ActionManagerUpdate();
        // While the dialog exists, the main window's button stays disabled and the dialog's own
        // button is enabled.
        EXPECT_FALSE(speech.BSpeechStartStop->isEnabled());
        ASSERT_TRUE(dialog.BSpeechStartStop->isEnabled());
        // Clicking creates the kit here, at first use, and starts recording.
        dialog.BSpeechStartStop->click();
        ASSERT_NE(Kit, nullptr);
        EXPECT_TRUE(Kit->Recording);
        EXPECT_TRUE(dialog.BSpeechStartStop->isChecked());
        Kit->Say(QStringLiteral("Dear Ann"));
        EXPECT_EQ(dialog.PText->text(), QStringLiteral("Dear Ann"));
        dialog.BSpeechStartStop->click();
        EXPECT_FALSE(Kit->Recording);
    }
    form.ActionManagerUpdate();
    EXPECT_FALSE(speech.ASpeechStartStop->isEnabled());
}

TEST_F(ToolsDictationTest, TheFirstSpeechCommandAsksTheFirstRunQuestionsOnce) {
    TMainForm& form = Start();
    SelectFrame();
    ASSERT_FALSE(form.Settings().SpeechInitialized);
    // Every question answered No.
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    // The questions come in this order, each No answer followed by its "later" note where there is
    // one, and the flag is then set.
    EXPECT_EQ(Messages, (QStringList{SAskAddSpeechUser, SAskSetUpMicrophone, SSetUpMicrophoneLater,
                                     SAskTrainSpeech, STrainLater}));
    EXPECT_TRUE(form.Settings().SpeechInitialized);
    Messages.clear();
    // With the flag set, the next command asks nothing.
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ToolsDictationTest, TheUsersDialogAddsDeletesAndMakesUsersActiveThroughTheKit) {
    TFakeSpeechKit kit;
    kit.Speakers = {QStringLiteral("Default"), QStringLiteral("Ann")};
    // The users dialog works directly on a local fake kit, without the main form.
    TModifyUsersForm form(kit);
    const auto lines = [&] { return form.UserList->Items(); };
    // The active speaker is listed with "(Active)" after its name.
    EXPECT_EQ(lines(), (QStringList{"Default (Active)", "Ann"}));
    EXPECT_EQ(form.ActiveIndex(), 0);
    EXPECT_FALSE(form.ADelete->isEnabled());
    EXPECT_FALSE(form.AMakeActive->isEnabled());

    // Names are trimmed and compared without regard to case, so "  ann " matches the existing Ann.
    form.AddUser(QStringLiteral("  ann "));
    EXPECT_EQ(Messages, QStringList{SUserExists});
    // A new name is trimmed, appended and made the active speaker.
    form.AddUser(QStringLiteral(" Bob "));
    EXPECT_EQ(lines(), (QStringList{"Default", "Ann", "Bob (Active)"}));
    EXPECT_EQ(kit.Speakers, (QStringList{"Default", "Ann", "Bob"}));
    EXPECT_EQ(kit.Speaker, "Bob");

    // Deleting asks first, No focused.
    form.UserList->setCurrentRow(0);
    EXPECT_TRUE(form.ADelete->isEnabled());
    EXPECT_TRUE(form.BDelete->isEnabled());
    Messages.clear();
    // The default answer leaves all three speakers in place.
    form.ADeleteExecute();
    EXPECT_EQ(Messages, QStringList{"Delete the user named Default?"});
    EXPECT_EQ(kit.Speakers.size(), 3);
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrYes); });
    form.ADeleteExecute();
    EXPECT_EQ(lines(), (QStringList{"Ann", "Bob (Active)"}));
    EXPECT_EQ(kit.Speakers, (QStringList{"Ann", "Bob"}));
    // Deleting Default moves Bob, the active speaker, from index 2 to 1, and the current row
    // becomes 0 (Ann).
    EXPECT_EQ(form.ActiveIndex(), 1);
    EXPECT_EQ(form.UserList->currentRow(), 0);
    form.AMakeActiveExecute();
    EXPECT_EQ(lines(), (QStringList{"Ann (Active)", "Bob"}));
    EXPECT_EQ(kit.Speaker, "Ann");
}

// The recogniser itself, hearing speech made by flite, dictates into a frame.
TEST_F(ToolsDictationTest, DictationOfRecordedSpeechIntoAFrame) {
    // The queue is shared with each recorded source the factory makes, which ignores its
    // byte-array argument.
    auto queue = std::make_shared<TRecordingQueue>();
    TSphinxSR* recogniser = nullptr;
    // A JSGF grammar with just two phrases limits what the recogniser can hear.
    const QString grammar =
        Dir.WriteFile(QStringLiteral("commands.gram"),
                      "#JSGF V1.0;\ngrammar commands;\npublic <command> = happy birthday to you | "
                      "see you soon;\n");
    MakeKit = [&]() -> std::unique_ptr<TChantSR> {
        TSphinxSettings settings = TSphinxSettings::Defaults();
        settings.ProfileDir = Dir.File(QStringLiteral("speech"));
        settings.Grammar = grammar;
        auto kit = std::make_unique<TSphinxSR>(
            settings, [queue](const QByteArray&) { return std::make_unique<TRecordedSource>(queue); });
        recogniser = kit.get();
        return kit;
    };
    TMainForm& form = StartAsked();
    TToolsTestFrame* frame = SelectFrame();
    TCardForm& window = WindowOf(frame);
    // Pushed before recording starts, so the source has samples as soon as it is opened.
    queue->push_back(SpokenSamples(QStringLiteral("happy birthday to you"), Dir.Path()));

    TSpeechCommands& speech = *form.Tools()->Speech();
    speech.ASpeechStartStop->trigger();
    ASSERT_NE(recogniser, nullptr);
    // The spy can only be made after the first trigger, because the recogniser exists only from
    // then on.
    QSignalSpy done(recogniser, &TSphinxSR::RecordingDone);
    // Stopping ends the recording. The decoded text arrives once RecordingDone is emitted, waiting
    // at most DecodeTimeoutMs.
    speech.ASpeechStartStop->trigger();
    ASSERT_TRUE(done.wait(DecodeTimeoutMs));
    EXPECT_EQ(frame->Words(), "happy birthday to you ");
    EXPECT_TRUE(window.Card()->Modified());
}

} // namespace

} // namespace brevanto
