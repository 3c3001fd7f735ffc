// Dictation into the selected text frame through the speech commands.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/CardWin.h"
#include "editor/Main.h"
#include "editor/ModifyUsersForm.h"
#include "editor/PersonalizeForm.h"
#include "editor/SpeechCommands.h"
#include "editor/ToolsCommands.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/speech/SphinxSR.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/ToolsTestSupport.h"
#include "tests/platform/speech/RecordedSpeech.h"

#include <gtest/gtest.h>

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
        ToolLibraries().CreateSpeech = [this]() -> std::unique_ptr<TChantSR> {
            if (MakeKit)
                return MakeKit();
            auto kit = std::make_unique<TFakeSpeechKit>();
            Kit = kit.get();
            Kit->Engine = Engine;
            return kit;
        };
    }
    void TearDown() override {
        Form.reset();
        ResetToolLibraries();
        MainFormTest::TearDown();
    }

    TMainForm& StartAsked() {
        TMainForm& form = Start();
        form.Settings().SpeechInitialized = true;
        return form;
    }
    TToolsTestObject* AddText(TCardForm& window, const QString& text, bool takesText = true) {
        auto obj = std::make_unique<TToolsTestObject>(text, takesText);
        TToolsTestObject* added = obj.get();
        window.CurrentCardPage()->GetPanel(0)->AddObject(std::move(obj));
        return added;
    }

    QString Engine = QStringLiteral("Test engine");
    TFakeSpeechKit* Kit = nullptr;
    std::function<std::unique_ptr<TChantSR>()> MakeKit;
};

TEST_F(ToolsDictationTest, TheKitIsLoadedAtTheFirstSpeechCommandNotAtStart) {
    TMainForm& form = StartAsked();
    EXPECT_EQ(Kit, nullptr);
    EXPECT_EQ(form.Tools()->Speech()->Kit(), nullptr);
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    ASSERT_NE(Kit, nullptr);
    EXPECT_EQ(Kit->Owner, &form);
    EXPECT_TRUE(Kit->Callbacks.count(SpeechCallbackId));
}

TEST_F(ToolsDictationTest, WithoutAnEngineEachCommandSaysSoAndChangesNothing) {
    Engine.clear();
    TMainForm& form = StartAsked();
    TSpeechCommands& speech = *form.Tools()->Speech();
    for (QAction* command :
         {speech.ASpeechStartStop, speech.ASpeechSetup, speech.ASpeechTrain, speech.ASpeechUser}) {
        Messages.clear();
        command->trigger();
        EXPECT_EQ(Messages, QStringList{SSpeechNoEngine}) << command->text().toStdString();
    }
    EXPECT_FALSE(speech.Running());
    EXPECT_EQ(speech.ASpeechStartStop->text(), SSpeechStart);
    EXPECT_FALSE(speech.ASpeechStartStop->isChecked());
    EXPECT_FALSE(Kit->Recording);
    EXPECT_TRUE(Kit->Dialogs.isEmpty());
    EXPECT_EQ(Kit->Speakers, QStringList{"Default"});
}

TEST_F(ToolsDictationTest, StartAndStopSwitchRecordingCaptionAndHint) {
    TMainForm& form = StartAsked();
    TSpeechCommands& speech = *form.Tools()->Speech();
    speech.ASpeechStartStop->trigger();
    EXPECT_TRUE(Kit->Recording);
    EXPECT_EQ(speech.ASpeechStartStop->text(), SSpeechStop);
    EXPECT_EQ(speech.ASpeechStartStop->statusTip(), SSpeechStopHint);
    EXPECT_TRUE(speech.ASpeechStartStop->isChecked());
    EXPECT_TRUE(form.ButtonBar->actions().contains(speech.ASpeechStartStop));
    speech.ASpeechStartStop->trigger();
    EXPECT_FALSE(Kit->Recording);
    EXPECT_EQ(speech.ASpeechStartStop->text(), SSpeechStart);
    EXPECT_EQ(speech.ASpeechStartStop->statusTip(), SSpeechStartHint);
    EXPECT_FALSE(speech.ASpeechStartStop->isChecked());
    speech.ASpeechSetup->trigger();
    speech.ASpeechTrain->trigger();
    EXPECT_EQ(Kit->Dialogs, (QList<int>{TChantSR::SRDialogMicrophoneSetup, TChantSR::SRDialogTraining}));
}

TEST_F(ToolsDictationTest, SpokenTextGoesOnlyIntoTheOnlySelectedObjectThatTakesText) {
    TMainForm& form = StartAsked();
    TCardForm& window = AddWindow();
    TToolsTestObject* frame = AddText(window, QStringLiteral("Dear "));
    TToolsTestObject* other = AddText(window, QStringLiteral("Other "));
    TToolsTestObject* picture = AddText(window, QString(), false);
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    ASSERT_NE(Kit, nullptr);
    window.Card()->SetModified(false);

    // Nothing selected, two selected, an object that takes no text: dropped.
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
    EXPECT_EQ(frame->Words(), "Dear friend ");
    EXPECT_TRUE(window.Card()->Modified());

    // With the window closed the text has nowhere to go.
    window.parentWidget()->close();
    Kit->Say(QStringLiteral("gone"));
}

TEST_F(ToolsDictationTest, ADialogMayTakeTheSpokenTextAndGiveItBack) {
    TMainForm& form = StartAsked();
    TCardForm& window = AddWindow();
    TToolsTestObject* frame = AddText(window, QString());
    window.Select(frame);
    TSpeechCommands& speech = *form.Tools()->Speech();
    speech.ASpeechStartStop->trigger();
    QStringList dialogGot;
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
    TCardForm& window = AddWindow();
    TToolsTestObject* frame = AddText(window, QString());
    window.Select(frame);
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    {
        TPersonalizeForm dialog;
        EXPECT_TRUE(dialog.BSpeechStartStop->isChecked());
        EXPECT_EQ(dialog.BSpeechStartStop->defaultAction(), form.Tools()->Speech()->ASpeechStartStop);
        Kit->Say(QStringLiteral("Dear Ann"));
        EXPECT_EQ(dialog.PText->text(), "Dear Ann");
    }
    Kit->Say(QStringLiteral("friend"));
    EXPECT_EQ(frame->Words(), "friend ");
}

TEST_F(ToolsDictationTest, TheFirstSpeechCommandAsksTheFirstRunQuestionsOnce) {
    TMainForm& form = Start();
    ASSERT_FALSE(form.Settings().SpeechInitialized);
    // Every question answered No.
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    EXPECT_EQ(Messages, (QStringList{SAskAddSpeechUser, SAskSetUpMicrophone, SSetUpMicrophoneLater,
                                     SAskTrainSpeech, STrainLater}));
    EXPECT_TRUE(form.Settings().SpeechInitialized);
    Messages.clear();
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ToolsDictationTest, TheUsersDialogAddsDeletesAndMakesUsersActiveThroughTheKit) {
    TFakeSpeechKit kit;
    kit.Speakers = {QStringLiteral("Default"), QStringLiteral("Ann")};
    TModifyUsersForm form(kit);
    const auto lines = [&] { return form.UserList->Items(); };
    EXPECT_EQ(lines(), (QStringList{"Default (Active)", "Ann"}));
    EXPECT_EQ(form.ActiveIndex(), 0);
    EXPECT_FALSE(form.ADelete->isEnabled());
    EXPECT_FALSE(form.AMakeActive->isEnabled());

    form.AddUser(QStringLiteral("  ann "));
    EXPECT_EQ(Messages, QStringList{SUserExists});
    form.AddUser(QStringLiteral(" Bob "));
    EXPECT_EQ(lines(), (QStringList{"Default", "Ann", "Bob (Active)"}));
    EXPECT_EQ(kit.Speakers, (QStringList{"Default", "Ann", "Bob"}));
    EXPECT_EQ(kit.Speaker, "Bob");

    // Deleting asks first, No focused.
    form.UserList->setCurrentRow(0);
    EXPECT_TRUE(form.ADelete->isEnabled());
    EXPECT_TRUE(form.BDelete->isEnabled());
    Messages.clear();
    form.ADeleteExecute();
    EXPECT_EQ(Messages, QStringList{"Delete the user named Default?"});
    EXPECT_EQ(kit.Speakers.size(), 3);
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrYes); });
    form.ADeleteExecute();
    EXPECT_EQ(lines(), (QStringList{"Ann", "Bob (Active)"}));
    EXPECT_EQ(kit.Speakers, (QStringList{"Ann", "Bob"}));
    EXPECT_EQ(form.ActiveIndex(), 1);
    EXPECT_EQ(form.UserList->currentRow(), 0);
    form.AMakeActiveExecute();
    EXPECT_EQ(lines(), (QStringList{"Ann (Active)", "Bob"}));
    EXPECT_EQ(kit.Speaker, "Ann");
}

// The recogniser itself, hearing speech made by flite, dictates into a frame.
TEST_F(ToolsDictationTest, DictationOfRecordedSpeechIntoAFrame) {
    auto queue = std::make_shared<TRecordingQueue>();
    TSphinxSR* recogniser = nullptr;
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
    TCardForm& window = AddWindow();
    TToolsTestObject* frame = AddText(window, QString());
    window.Select(frame);
    queue->push_back(SpokenSamples(QStringLiteral("happy birthday to you"), Dir.Path()));

    TSpeechCommands& speech = *form.Tools()->Speech();
    speech.ASpeechStartStop->trigger();
    ASSERT_NE(recogniser, nullptr);
    QSignalSpy done(recogniser, &TSphinxSR::RecordingDone);
    speech.ASpeechStartStop->trigger();
    ASSERT_TRUE(done.wait(DecodeTimeoutMs));
    EXPECT_EQ(frame->Words(), "happy birthday to you ");
    EXPECT_TRUE(window.Card()->Modified());
}

} // namespace

} // namespace brevanto
