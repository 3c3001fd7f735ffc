/*
 * Tests several small dialogs of the editor by driving them as a user would. Modal dialogs are
 * worked from callbacks given to WhenModalOf, which click buttons and check state while the dialog
 * runs; the caller then checks what the dialog returned or wrote. A string prompt is answered the
 * same way through AnswerPrompt, and confirmation and error boxes through SetMessageDialogHook. A
 * fake speech kit records what the users dialog asks of it, and the hooks, sinks and actions a
 * test sets are reset to nullptr.
 */
#include "editor/app/AboutForm.h"
#include "editor/forms/FillInForm.h"
#include "editor/forms/PersonalizeForm.h"
#include "editor/tools/EditCustomDictionaryForm.h"
#include "editor/tools/ModifyUsersForm.h"
#include "editor/tools/SpeechTextSink.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/PromptDlg.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/TextFiles.h"
#include "foundation/winutil/VersionString.h"
#include "platform/speech/SpeakerProfiles.h"
#include "platform/speech/SphinxSR.h"
#include "tests/editor/MergeTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace brevanto {

namespace {

// Answers the next string dialog with text, or cancels it when text is null.
void AnswerPrompt(const char* text) {
    // Only arms the answer, so it must be called before the click that opens the prompt. The
    // pointer is kept by value, which holds for the string literals the tests pass.
    WhenModalOf<TPromptDlg>([text](TPromptDlg& form) {
        if (!text)
            return PressCancel(form);
        form.findChild<QLineEdit*>()->setText(QString::fromLatin1(text));
        PressOK(form);
    });
}

// The dialog opens on the first of its sorted words. "gamma" is added as GAMMA at index 2.
// Deleting it makes BETA at 1 current, deleting ALPHA at 0 keeps 0 current, and deleting BETA
// leaves an empty list with Delete disabled.
TEST(EditCustomDictionaryFormTest, WordsAreAddedInOrderAndDeletedKeepingALineCurrent) {
    TEditCustomDictionaryForm form;
    form.Words->SetItems({"BETA", "ALPHA"});
    WhenModalOf<TEditCustomDictionaryForm>([](TEditCustomDictionaryForm& dialog) {
        EXPECT_EQ(dialog.Words->ItemIndex(), 0);
        EXPECT_TRUE(dialog.Delete->isEnabled());
        AnswerPrompt("gamma");
        dialog.Add->click();
        // Upper case, sorted in, current.
        EXPECT_EQ(dialog.Words->Items(), (QStringList{"ALPHA", "BETA", "GAMMA"}));
        EXPECT_EQ(dialog.Words->ItemIndex(), 2);
        // Deleting the last word makes the new last word current.
        dialog.Delete->click();
        EXPECT_EQ(dialog.Words->ItemIndex(), 1);
        dialog.Words->SetItemIndex(0);
        dialog.Delete->click();
        EXPECT_EQ(dialog.Words->ItemIndex(), 0);
        dialog.Delete->click();
        EXPECT_EQ(dialog.Words->Count(), 0);
        EXPECT_FALSE(dialog.Delete->isEnabled());
        dialog.OK->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.HelpContext(), EditCustomDictionaryHelpContext);
}

TEST(EditCustomDictionaryFormTest, OkWritesTheWordListBackAndCancelLeavesIt) {
    TempDir dir;
    const QString file = dir.WriteFile("USERDCT.TXT", "ZEBRA\nAPPLE\n");
    // Compared as bytes, so Cancel must leave the file exactly as it was, not just with the same
    // words.
    const QByteArray before = dir.ReadFile("USERDCT.TXT");
    WhenModalOf<TEditCustomDictionaryForm>([](TEditCustomDictionaryForm& dialog) {
        EXPECT_EQ(dialog.Words->Items(), (QStringList{"APPLE", "ZEBRA"}));
        dialog.Delete->click();
        dialog.Cancel->click();
    });
    EXPECT_FALSE(EditCustomDictionary(file));
    EXPECT_EQ(dir.ReadFile("USERDCT.TXT"), before);

    WhenModalOf<TEditCustomDictionaryForm>([](TEditCustomDictionaryForm& dialog) {
        AnswerPrompt("mango");
        dialog.Add->click();
        dialog.OK->click();
    });
    EXPECT_TRUE(EditCustomDictionary(file));
    // OK writes the list back sorted, with the new word in its place.
    EXPECT_EQ(LoadStringsFromFile(file), (QStringList{"APPLE", "MANGO", "ZEBRA"}));
}

// The speech kit's users, noted as the dialog changes them.
class FakeSpeechUsers : public TChantSR {
public:
    QStringList Names;
    int32_t Active = -1;
    QStringList Calls;
    QStringList GetSpeakers() const override { return Names; }
    // An Active of -1 gives an empty name, and Names.value also gives an empty string for an index
    // out of range.
    QString GetSpeaker() const override { return Active >= 0 ? Names.value(Active) : QString(); }
    void AddSpeaker(const QString& name) override { Calls.append("add " + name); }
    void DeleteSpeaker(const QString& name) override { Calls.append("delete " + name); }
    void SetSpeaker(const QString& name) override { Calls.append("speaker " + name); }

    QString GetSREngine() const override { return QString(); }
    bool HasMicrophone() const override { return false; }
    QString EngineProblem() const override { return QString(); }
    void SetSRhWndOwner(QWidget*) override {}
    QWidget* GetSRhWndOwner() const override { return nullptr; }
    void RegisterSRCallback(int, TSRCallback) override {}
    void UnregisterSRCallback(int) override {}
    void StartRecording() override {}
    void StopRecording() override {}
    void ShowSRDialog(int, QWidget*) override {}
};

// The active user is listed with " (Active)" added, while UserName gives the bare name. Neither
// Delete nor Make Active is offered for that row. Making Ann active moves the mark and calls
// SetSpeaker once.
TEST(ModifyUsersFormTest, TheActiveUserIsMarkedAndCanNeverBeDeleted) {
    FakeSpeechUsers speech;
    speech.Names = {"Ann", "Bob"};
    speech.Active = 1;
    TModifyUsersForm form(speech);
    EXPECT_EQ(form.UserList->Items(), (QStringList{"Ann", "Bob (Active)"}));
    EXPECT_EQ(form.UserList->ItemIndex(), 1);
    EXPECT_EQ(form.UserName(1), "Bob");
    EXPECT_FALSE(form.ADelete->isEnabled());
    EXPECT_FALSE(form.AMakeActive->isEnabled());

    form.UserList->SetItemIndex(0);
    EXPECT_TRUE(form.ADelete->isEnabled());
    form.AMakeActive->trigger();
    EXPECT_EQ(form.UserList->Items(), (QStringList{"Ann (Active)", "Bob"}));
    EXPECT_EQ(form.ActiveIndex(), 0);
    EXPECT_EQ(speech.Calls, QStringList{"speaker Ann"});
    EXPECT_FALSE(form.ADelete->isEnabled());

    // Answers Yes to the delete confirmation. It is reset right after, so no later code gets this
    // answer.
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrYes); });
    form.UserList->SetItemIndex(1);
    form.ADelete->trigger();
    SetMessageDialogHook(nullptr);
    EXPECT_EQ(form.UserList->Items(), QStringList{"Ann (Active)"});
    EXPECT_EQ(speech.Calls.last(), "delete Bob");
    // One user left: Delete is disabled.
    EXPECT_FALSE(form.ADelete->isEnabled());
}

// "ANN" and "  ann  " both match Ann once case and outer blanks are ignored, so each is refused
// with SUserExists and nothing reaches the speech kit. "  Cy " is added trimmed and made active,
// with the add before the speaker change.
TEST(ModifyUsersFormTest, ANameThatDiffersOnlyInCaseOrBlanksIsRefused) {
    FakeSpeechUsers speech;
    speech.Names = {"Ann"};
    speech.Active = 0;
    TModifyUsersForm form(speech);
    QStringList messages;
    // Records each message and closes it with OK.
    SetMessageDialogHook([&messages](const TMessageDialogRequest& request) {
        messages.append(request.Msg);
        return int(mrOk);
    });
    for (const char* name : {"ANN", "  ann  "}) {
        AnswerPrompt(name);
        form.AAdd->trigger();
    }
    EXPECT_EQ(messages, (QStringList{SUserExists, SUserExists}));
    EXPECT_TRUE(speech.Calls.isEmpty());

    AnswerPrompt("  Cy ");
    form.AAdd->trigger();
    SetMessageDialogHook(nullptr);
    EXPECT_EQ(form.UserList->Items(), (QStringList{"Ann", "Cy (Active)"}));
    EXPECT_EQ(speech.Calls, (QStringList{"add Cy", "speaker Cy"}));
}

TEST(ModifyUsersFormTest, TheSpeakersAreTheSpeechKitsProfiles) {
    TempDir dir;
    // Real speech settings with profiles in a temporary directory, which start with only the
    // default speaker, marked active.
    TSphinxSettings settings = TSphinxSettings::Defaults();
    settings.ProfileDir = dir.Path();
    TSphinxSR speech(settings);
    TModifyUsersForm form(speech);
    EXPECT_EQ(form.UserList->Items(),
              QStringList{QString::fromLatin1(TSpeakerProfiles::DefaultSpeaker) + " (Active)"});
    AnswerPrompt("Ann");
    form.AAdd->trigger();
    // Read through a new profile object from the directory, so the check sees what was stored, not
    // the form's list.
    EXPECT_EQ(TSpeakerProfiles(dir.Path()).Current(), "Ann");
    // Row 0 holds the default speaker, no longer active; deleting it leaves only Ann.
    form.UserList->SetItemIndex(0);
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrYes); });
    form.ADelete->trigger();
    SetMessageDialogHook(nullptr);
    EXPECT_EQ(TSpeakerProfiles(dir.Path()).Speakers(), QStringList{"Ann"});
    EXPECT_EQ(form.UserList->Items(), QStringList{"Ann (Active)"});
}

TEST(AboutFormTest, ShowsTheTitleAndTheVersionWithItsMinorNumber) {
    const QString saved = QApplication::applicationDisplayName();
    // Set before the form is built and restored right after. ProgramName still showing Brevanto
    // proves the form reads the name while it is constructed.
    QApplication::setApplicationDisplayName(QStringLiteral("Brevanto"));
    TAboutForm form;
    QApplication::setApplicationDisplayName(saved);
    EXPECT_EQ(form.windowTitle(), "About the Program");
    EXPECT_EQ(form.ProgramName->text(), "Brevanto");
    EXPECT_EQ(form.Version->text(), "Version " + GetVersionString(true, false, false));
    EXPECT_TRUE(form.Version->text().contains('.'));
}

TEST(SpeechTextSinkTest, TheFillInDialogTakesDictationWhileItExists) {
    QStringList mainWindow;
    // Stands for the main window's receiver, which gets text only once the fill-in form is gone.
    SetSpeechTextSink([&mainWindow](const QString& text) { mainWindow.append(text); });
    {
        TFillInForm form;
        form.Edit->setText(QStringLiteral("one two three"));
        // With a selection the text replaces it; the caret follows the text.
        form.Edit->setSelection(4, 3);
        DeliverSpeechText(QStringLiteral("2"));
        EXPECT_EQ(form.Edit->text(), "one 2 three");
        EXPECT_EQ(form.Edit->cursorPosition(), 5);
        // Without one it goes in at the caret.
        form.Edit->setCursorPosition(0);
        // Inserted at 0, so the caret ends after its 5 characters.
        DeliverSpeechText(QStringLiteral("zero "));
        EXPECT_EQ(form.Edit->text(), "zero one 2 three");
        EXPECT_EQ(form.Edit->cursorPosition(), 5);
        // Without the program's dictation action the button does not show.
        EXPECT_TRUE(form.BSpeechStartStop->isHidden());
    }
    DeliverSpeechText(QStringLiteral("back"));
    EXPECT_EQ(mainWindow, QStringList{"back"});
    // Reset, because the sink refers to a local of this test.
    SetSpeechTextSink(nullptr);
}

TEST(SpeechTextSinkTest, TheDictationButtonShowsWhetherDictationIsOn) {
    QAction startStop(QStringLiteral("Dictation"));
    // With data 1 on the action, the form's button comes up checked.
    startStop.setData(1);
    SetSpeechStartStopAction(&startStop);
    TPersonalizeForm form;
    // Registered only while the form is built; the button still shows after the reset, so the form
    // keeps what it found then.
    SetSpeechStartStopAction(nullptr);
    EXPECT_FALSE(form.BSpeechStartStop->isHidden());
    EXPECT_TRUE(form.BSpeechStartStop->text().isEmpty());
    EXPECT_TRUE(form.BSpeechStartStop->isChecked());
    DeliverSpeechText(QStringLiteral("Dear Ann"));
    EXPECT_EQ(form.PText->text(), "Dear Ann");
}

// SetOriginalText comes first. Ask then shows the question and the current value, with the
// original text disabled. OK stores the entry in value and returns true; Cancel returns false and
// leaves value as it was.
TEST(PersonalizeFormTest, AskTakesTheEntryOnOkAndKeepsTheValueOnCancel) {
    TPersonalizeForm form;
    form.SetOriginalText(QStringLiteral("Hello [Name]"));
    QString value = QStringLiteral("Ann");
    WhenModalOf<TPersonalizeForm>([](TPersonalizeForm& dialog) {
        EXPECT_EQ(dialog.LPText->text(), "Name?");
        EXPECT_EQ(dialog.PText->text(), "Ann");
        EXPECT_FALSE(dialog.Text->isEnabled());
        dialog.PText->setText(QStringLiteral("Bob"));
        dialog.OK->click();
    });
    EXPECT_TRUE(form.Ask(QStringLiteral("Name?"), value));
    EXPECT_EQ(value, "Bob");
    WhenModalOf<TPersonalizeForm>([](TPersonalizeForm& dialog) { dialog.Cancel->click(); });
    EXPECT_FALSE(form.Ask(QStringLiteral("Name?"), value));
    EXPECT_EQ(value, "Bob");
}

} // namespace

} // namespace brevanto
