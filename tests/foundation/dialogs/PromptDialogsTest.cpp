/*
 * Tests the text and number prompts and the InputString function, whose forms are all TPromptDlg:
 * WhenPromptShown runs one callable on the shown form and a second to end it, while WhenModalShown
 * passes the shown modal widget to a single callable that must end it itself. ButtonLefts and
 * TypeText are shared helpers, and TablePlacements is one table of expected button positions used
 * by both TStringDialog and TNumberDialog. Each test sets the dialog, drives the form during
 * Execute, then checks the return value and what the dialog reports; refusals are checked through
 * TMessageCapture's list of message texts.
 */
#include "foundation/dialogs/InputDialog.h"
#include "foundation/dialogs/NumberDialog.h"
#include "foundation/dialogs/NumberDlg.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/StringDialog.h"
#include "foundation/dialogs/StringDlg.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// Left positions of OK, Cancel and Help in the form; -1 for a hidden button.
using TButtonLefts = std::array<int, 3>;

// isVisibleTo(&form) asks whether a button shows within the form, so a hidden one reads -1; mapTo
// gives the left edge in form coordinates even for a button in a nested widget.
TButtonLefts ButtonLefts(const TPromptDlg& form) {
    TButtonLefts lefts{};
    const QWidget* buttons[] = {form.OK, form.Cancel, form.Help};
    for (size_t i = 0; i < lefts.size(); ++i)
        lefts[i] = buttons[i]->isVisibleTo(&form) ? buttons[i]->mapTo(&form, QPoint()).x() : -1;
    return lefts;
}

const auto WhenPromptShown = WhenFormShown<TPromptDlg>;

// Types text into the focused field of the form, replacing its text.
void TypeText(const QString& text) {
    // Relies on the form having put focus in its line edit; otherwise the ASSERT fails and returns
    // from this helper without typing.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    // Selecting all first makes the typed keys replace the field's text; an empty text types
    // nothing and leaves the field as it was.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// One row of a placement table: the help context to set, whether Cancel is dropped, and the
// expected lefts of OK, Cancel and Help.
struct TPlacementCase {
    int helpContext;
    bool noCancel;
    TButtonLefts lefts;
};

// The placement table of the text and number prompts.
const std::vector<TPlacementCase> TablePlacements = {
    {0, false, {51, 187, -1}},
    {0, true, {121, -1, -1}},
    {20, false, {8, 121, 233}},
    {20, true, {51, -1, 187}},
};

// In the 316-wide form three buttons run from an 8-pixel margin to 308 (233 + 75), and a lone OK
// sits about centred at 121, near (316 − 75) / 2; a non-zero help context shows Help, which takes
// the second place when Cancel is dropped.
TEST(StringDialogTest, ButtonsArePlacedByHelpContextAndCancel) {
    for (const TPlacementCase& c : TablePlacements) {
        SCOPED_TRACE(testing::Message() << "help " << c.helpContext << " no cancel " << c.noCancel);
        TStringDialog dialog;
        dialog.SetHelpContext(c.helpContext);
        dialog.SetNoCancel(c.noCancel);
        // AcceptBlank lets PressOK close the form on its empty field; a blank is otherwise
        // refused, as the blank test below shows.
        dialog.SetAcceptBlank(true);
        TButtonLefts lefts{};
        int helpContext = -1;
        bool closeBox = false;
        WhenPromptShown(
            [&](TPromptDlg& form) {
                lefts = ButtonLefts(form);
                helpContext = form.HelpContext();
                // The close box appears only when Cancel exists.
                closeBox = form.windowFlags() & Qt::WindowCloseButtonHint;
            },
            PressOK);
        EXPECT_TRUE(dialog.Execute());
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(helpContext, c.helpContext);
        EXPECT_EQ(closeBox, !c.noCancel);
    }
}

TEST(StringDialogTest, TheFormShowsCaptionPromptAndTheDefaultText) {
    TStringDialog dialog;
    dialog.SetCaption("Rename");
    dialog.SetPrompt("New name:");
    dialog.SetText("Old");
    dialog.SetMaxLength(5);
    QString title, prompt, text;
    QSize size;
    int maxLength = 0;
    // The same dialog is run twice; only the starting text depends on UseDefault, while caption,
    // prompt and length limit carry over.
    for (bool useDefault : {true, false}) {
        dialog.SetUseDefault(useDefault);
        WhenPromptShown(
            [&](TPromptDlg& form) {
                auto& stringForm = static_cast<TStringDlg&>(form);
                title = form.windowTitle();
                prompt = form.Prompt->text();
                text = stringForm.Edit->text();
                maxLength = stringForm.Edit->MaxLength();
                size = form.size();
            },
            PressCancel);
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(title, "Rename");
        EXPECT_EQ(prompt, "New name:");
        // With UseDefault off the field starts empty, though Text was set to "Old".
        EXPECT_EQ(text, useDefault ? "Old" : "");
        EXPECT_EQ(maxLength, 5);
        EXPECT_EQ(size.width(), 316);
        // Only a lower bound is checked for the height.
        EXPECT_GE(size.height(), 121);
    }
    EXPECT_EQ(dialog.MaxLength(), 5);
    // A fresh dialog limits the field to 255 characters.
    EXPECT_EQ(TStringDialog().MaxLength(), 255);
}

TEST(StringDialogTest, CancelReturnsFalseButKeepsWhatWasTyped) {
    TStringDialog dialog;
    // Cancel makes Execute answer false, yet Text still holds what was typed.
    WhenPromptShown([](TPromptDlg&) { TypeText("typed"); }, PressCancel);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Text(), "typed");
}

TEST(StringDialogTest, OKRefusesABlankTextUnlessBlanksAreAccepted) {
    TStringDialog dialog;
    TMessageCapture messages;
    bool stayedOpen = false;
    WhenPromptShown(
        [&](TPromptDlg& form) {
            // Spaces only count as blank: OK is refused and the form stays; processEvents runs
            // whatever the click queued before visibility is read.
            TypeText("   ");
            form.OK->click();
            QApplication::processEvents();
            stayedOpen = form.isVisible();
            // Leading and trailing spaces survive into the result.
            TypeText("  word ");
        },
        PressOK);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.Messages, QStringList{"You cannot enter a blank string in this field."});
    EXPECT_EQ(dialog.Text(), "  word ") << "the field keeps the focus: nothing trims it";

    dialog.SetAcceptBlank(true);
    // UseDefault is off, so the field starts empty and typing nothing leaves a blank that
    // AcceptBlank now lets through.
    WhenPromptShown([](TPromptDlg&) { TypeText(""); }, PressOK);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Text(), "");
    // Still one message: the accepted blank added none.
    EXPECT_EQ(messages.Messages.size(), 1);
}

TEST(StringDialogTest, TheFieldTakesCharCaseAndPasswordChar) {
    TStringDialog dialog;
    // Upper case applies to what is typed, so "secret" comes back as "SECRET"; a password char
    // switches the field to password echo.
    dialog.SetCharCase(ecUpperCase);
    dialog.SetPasswordChar(u'*');
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    WhenPromptShown(
        [&](TPromptDlg& form) {
            echo = static_cast<TStringDlg&>(form).Edit->echoMode();
            TypeText("secret");
        },
        PressOK);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Text(), "SECRET");
    EXPECT_EQ(echo, QLineEdit::Password);
}

// Shares TablePlacements with the text prompt, so both forms must lay out their buttons alike.
TEST(NumberDialogTest, ButtonsArePlacedByHelpContextAndCancel) {
    for (const TPlacementCase& c : TablePlacements) {
        SCOPED_TRACE(testing::Message() << "help " << c.helpContext << " no cancel " << c.noCancel);
        TNumberDialog dialog;
        dialog.SetHigh(10);
        dialog.SetHelpContext(c.helpContext);
        dialog.SetNoCancel(c.noCancel);
        TButtonLefts lefts{};
        WhenPromptShown([&](TPromptDlg& form) { lefts = ButtonLefts(form); }, PressOK);
        EXPECT_TRUE(dialog.Execute());
        EXPECT_EQ(lefts, c.lefts);
    }
}

TEST(NumberDialogTest, TheFieldTakesTheRangeAndTheValueEnteredComesBack) {
    TNumberDialog dialog;
    dialog.SetLow(5);
    dialog.SetHigh(10);
    dialog.SetValue(8);
    QString range, start;
    QSize size;
    WhenPromptShown(
        [&](TPromptDlg& form) {
            auto& numberForm = static_cast<TNumberDlg&>(form);
            // The range label reads "Range: Low..High".
            range = numberForm.Range->text();
            start = numberForm.Edit->text();
            size = form.size();
            TypeText("7");
        },
        PressOK);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(range, "Range: 5..10");
    EXPECT_EQ(start, "5") << "without UseDefault the field starts at Low";
    // The typed 7 replaces the field and comes back through Value.
    EXPECT_EQ(dialog.Value(), 7);
    EXPECT_EQ(size.width(), 316);

    // Second run of the same dialog: with UseDefault the field starts at Value, now 7 from the
    // first run.
    dialog.SetUseDefault(true);
    WhenPromptShown([&](TPromptDlg& form) { start = static_cast<TNumberDlg&>(form).Edit->text(); }, PressOK);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(start, "7");
}

TEST(NumberDialogTest, CancelReturnsFalseAndLeavesValueAtLow) {
    TNumberDialog dialog;
    dialog.SetLow(3);
    dialog.SetHigh(9);
    dialog.SetValue(6);
    dialog.SetUseDefault(true);
    // Though Value is 6 and 8 is typed, Cancel sets Value back to Low, 3.
    WhenPromptShown([](TPromptDlg&) { TypeText("8"); }, PressCancel);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Value(), 3);
}

TEST(NumberDialogTest, AnOutOfRangeNumberKeepsTheDialogOpen) {
    TNumberDialog dialog;
    dialog.SetLow(1);
    dialog.SetHigh(12);
    TMessageCapture messages;
    WhenPromptShown(
        [](TPromptDlg&) {
            // 13 is above High 12; Return in the field acts as OK, is refused with a message
            // naming the range, and the form stays open.
            TypeText("13");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            TypeText("12");
        },
        [](TPromptDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(messages.Messages, QStringList{"You must enter a number from 1 to 12 in this field."});
    EXPECT_EQ(dialog.Value(), 12);
}

TEST(NumberDialogTest, RangeWritersKeepLowHighAndValueInOrder) {
    struct Case {
        std::function<void(TNumberDialog&)> change;
        int32_t low, high, value;
    };
    // Each change starts from Low 0, High 10, Value 5.
    const std::vector<Case> cases = {
        {[](TNumberDialog& d) { d.SetHigh(3); }, 0, 3, 3},
        {[](TNumberDialog& d) { d.SetHigh(-2); }, -2, -2, -2},
        {[](TNumberDialog& d) { d.SetLow(7); }, 7, 10, 7},
        {[](TNumberDialog& d) { d.SetLow(20); }, 20, 20, 20},
        {[](TNumberDialog& d) { d.SetValue(99); }, 0, 10, 10},
        {[](TNumberDialog& d) { d.SetValue(-99); }, 0, 10, 0},
    };
    // Traced by row: lowering High below Value 5 pulls Value down (3), and below Low it pulls Low
    // down too (−2 for all); raising Low above Value pushes Value up (7), and above High pushes
    // High up (20 for all); SetValue clamps into 0..10 (99 gives 10, −99 gives 0).
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        TNumberDialog dialog;
        dialog.SetHigh(10);
        dialog.SetValue(5);
        // Applied after High 10 and Value 5 are set, so each row starts from the same state.
        cases[i].change(dialog);
        EXPECT_EQ(dialog.Low(), cases[i].low);
        EXPECT_EQ(dialog.High(), cases[i].high);
        EXPECT_EQ(dialog.Value(), cases[i].value);
    }
}

TEST(InputStringTest, AnUpperCaseStartValueShowsInUpperCaseAndLimitsTheLength) {
    QString value = "abc";
    QString shown;
    int maxLength = 0;
    WhenModalShown([&](QWidget* dialog) {
        auto* form = qobject_cast<TInputDialog*>(dialog);
        shown = form->Edit->text();
        maxLength = form->Edit->MaxLength();
        // Cursor after the three letters, so the typed keys append.
        form->Edit->setCursorPosition(3);
        QTest::keyClicks(form->Edit, "de");
        form->OK->click();
    });
    // The field shows "ABC" and is limited to 3, the length of the start value, so the appended
    // "de" is dropped and OK hands back "ABC".
    EXPECT_TRUE(InputString("Caption", "Prompt", value, 0, InputStartWithValue | InputUpperCase));
    EXPECT_EQ(shown, "ABC");
    EXPECT_EQ(maxLength, 3);
    EXPECT_EQ(value, "ABC");
}

TEST(InputStringTest, LowerCaseWinsAndCancelLeavesTheValue) {
    QString value = "Hello";
    QString shown;
    WhenModalShown([&](QWidget* dialog) {
        auto* form = qobject_cast<TInputDialog*>(dialog);
        shown = form->Edit->text();
        QTest::keyClicks(form->Edit, "XY");
        form->Cancel->click();
    });
    // Both case flags are given; Cancel leaves value as it was, discarding the typed "XY".
    EXPECT_FALSE(InputString("Caption", "Prompt", value, 0, InputLowerCase | InputUpperCase));
    EXPECT_EQ(shown, "") << "without InputStartWithValue the field starts empty";
    EXPECT_EQ(value, "Hello");
}

TEST(InputStringTest, ButtonsArePlacedByHelpContextAndCancel) {
    // InputString's form places buttons differently from TablePlacements: a lone OK at 112, and
    // with Help but no Cancel, OK and Help keep the outer places 8 and 231.
    const std::vector<TPlacementCase> cases = {
        {0, false, {51, 187, -1}},
        {0, true, {112, -1, -1}},
        {30, false, {8, 120, 231}},
        {30, true, {8, -1, 231}},
    };
    for (const TPlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "help " << c.helpContext << " no cancel " << c.noCancel);
        QString value = "x";
        TButtonLefts lefts{};
        QString title, prompt;
        // The input form is a TPromptDlg as well, so the same helper and button fields apply.
        WhenPromptShown(
            [&](TPromptDlg& form) {
                lefts = ButtonLefts(form);
                title = form.windowTitle();
                prompt = form.Prompt->text();
            },
            PressOK);
        // No-cancel is a flag bit ORed into the options, while the help context is its own
        // argument.
        EXPECT_TRUE(InputString("Title", "Your text:", value, c.helpContext,
                                InputStartWithValue | (c.noCancel ? InputNoCancel : 0)));
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(title, "Title");
        EXPECT_EQ(prompt, "Your text:");
    }
}

TEST(InputStringTest, ABlankEntryIsRefused) {
    QString value;
    TMessageCapture messages;
    WhenModalShown([&](QWidget* dialog) {
        auto* form = qobject_cast<TInputDialog*>(dialog);
        // With flags 0 the field starts empty, so this first OK is refused; the second, after
        // typing "ok", closes with true.
        form->OK->click();
        QApplication::processEvents();
        QTest::keyClicks(form->Edit, "ok");
        form->OK->click();
    });
    EXPECT_TRUE(InputString("Caption", "Prompt", value, 0, 0));
    EXPECT_EQ(messages.Messages, QStringList{"You cannot enter a blank string in this field."});
    EXPECT_EQ(value, "ok");
}

TEST(CustomDialogTest, CaptionAndPromptAreNamedProperties) {
    TStringDialog dialog;
    // QObject::setProperty returns true only for a declared property, so true here shows Caption
    // and Prompt are real Qt properties rather than dynamic ones.
    EXPECT_TRUE(dialog.setProperty("Caption", "A card"));
    EXPECT_TRUE(dialog.setProperty("Prompt", "Card name:"));
    EXPECT_EQ(dialog.Caption(), "A card");
    // Reading back by name goes through the same property.
    EXPECT_EQ(dialog.property("Prompt").toString(), "Card name:");
}

} // namespace
