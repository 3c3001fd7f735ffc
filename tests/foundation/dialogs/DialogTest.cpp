/*
 * Exercises TDialog and its standard buttons through a dialog with two number fields limited to
 * 1..12, two fields that refuse blanks, OK and Cancel, whose close query and modal hooks count
 * their calls. Tests drive it from inside ShowModal with WhenModalShown by typing into fields and
 * pressing Enter or the buttons. They then check the modal result, the captured messages, where
 * the focus went and how often OnCloseQuery, BeforeShowModal and AfterModalOK ran. Other tests
 * cover size, font and border, Escape handling, title width, preset buttons and the help button.
 */
#include "foundation/dialogs/Dialog.h"

#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/PalForm.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/help/Help.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/HelpPage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A dialog with two number fields (1 to 12), two fields that refuse blanks, OK and
// Cancel.
class TFieldsDialog : public TDialog {
public:
    TFieldsDialog() {
        auto* layout = new QVBoxLayout(this);
        Month = new TEditNumber(this);
        Day = new TEditNumber(this);
        Name = new TEditNoBlank(this);
        Town = new TEditNoBlank(this);
        OK = new TOKButton(this);
        Cancel = new TCancelButton(this);
        // Creation order, and so the default tab order, is Month, Day, Name, Town, OK, Cancel.
        for (QWidget* control : std::initializer_list<QWidget*>{Month, Day, Name, Town, OK, Cancel})
            layout->addWidget(control);
        for (TEditNumber* field : {Month, Day}) {
            field->SetLow(1);
            field->SetHigh(12);
        }
        Name->setText("name");
        Town->setText("town");
        // The close query counts its calls and answers with AllowClose, so a test can refuse a
        // close and can see whether the query was asked at all.
        OnCloseQuery = [this](QObject*, bool& canClose) {
            ++CloseQueries;
            canClose = AllowClose;
        };
    }

    TEditNumber* Month = nullptr;
    TEditNumber* Day = nullptr;
    TEditNoBlank* Name = nullptr;
    TEditNoBlank* Town = nullptr;
    TOKButton* OK = nullptr;
    TCancelButton* Cancel = nullptr;
    int CloseQueries = 0;
    bool AllowClose = true;
    int BeforeCalls = 0;
    int AfterCalls = 0;

protected:
    void BeforeShowModal() override { ++BeforeCalls; }
    void AfterModalOK() override { ++AfterCalls; }
};

// Types text into field as the user would: focused, replacing its text.
void TypeInto(TEditVerify* field, const QString& text) {
    // Selecting all first makes the typed keys replace the text rather than add to it.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Presses Enter in the focused field, which clicks the default button (OK) while
// the field keeps the focus, and lets the dialog act on the modal result.
void PressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// Clicks button and lets the dialog act on its modal result.
void Press(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

TEST(DialogTest, AFormHasTheApplicationsFontTheDialogSizeAndBorder) {
    TDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(PaletteFormClientWidth, PaletteFormClientHeight));
    EXPECT_EQ(dialog.font(), QApplication::font());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(DialogTest, ANumberOutOfRangeKeepsTheDialogOpenAtThatField) {
    // The field's limit (two characters) stops a longer text such as "abc".
    for (const QString& text : {QStringLiteral("13"), QStringLiteral("0"), QStringLiteral("ab")}) {
        SCOPED_TRACE(text.toStdString());
        TFieldsDialog dialog;
        TMessageCapture messages;
        bool stayedOpen = false;
        WhenModalShown([&](QWidget*) {
            TypeInto(dialog.Month, text);
            PressEnter();
            // The failed check must keep the dialog open, give the focus back to Month and select
            // the bad text so it can be retyped.
            stayedOpen =
                dialog.isVisible() && dialog.Month->hasFocus() && dialog.Month->selectedText() == text;
            // A valid number lets the second Enter close the dialog, so ShowModal returns.
            dialog.Month->setText("5");
            PressEnter();
        });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        EXPECT_TRUE(stayedOpen);
        // One message per loop pass, since each pass makes a new dialog and a new capture.
        EXPECT_EQ(messages.Messages, QStringList{"You must enter a number from 1 to 12 in this field."});
        EXPECT_EQ(messages.Captions, QStringList{"Information"});
    }
}

TEST(DialogTest, LeavingAFieldWithoutAutoCheckBringsItsNumberIntoRange) {
    TFieldsDialog dialog;
    TMessageCapture messages;
    WhenModalShown([&](QWidget*) {
        TypeInto(dialog.Month, "13");
        // Clicking OK takes the focus from Month, which clamps 13 to the top of its range, 12,
        // before any check sees it, so no message appears.
        Press(dialog.OK);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.Month->Value(), 12);
    EXPECT_TRUE(messages.Messages.isEmpty());
}

TEST(DialogTest, ADisabledOrHiddenFieldNeverBlocks) {
    TFieldsDialog dialog;
    dialog.Name->clear();
    dialog.Name->setEnabled(false);
    dialog.Town->clear();
    dialog.Town->hide();
    TMessageCapture messages;
    // Both blank fields are kept out of the check, one disabled and one hidden, so OK closes at
    // once.
    WhenModalShown([&](QWidget*) { Press(dialog.OK); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(messages.Messages.isEmpty());
}

TEST(DialogTest, OnlyTheFirstInvalidFieldInTabOrderIsReportedPerOKPress) {
    TFieldsDialog dialog;
    // Tab order: Town, Name, Month, Day.
    QWidget::setTabOrder(dialog.Town, dialog.Name);
    QWidget::setTabOrder(dialog.Name, dialog.Month);
    QWidget::setTabOrder(dialog.Month, dialog.Day);
    QWidget::setTabOrder(dialog.Day, dialog.OK);
    dialog.Name->clear();
    dialog.Town->clear();
    TMessageCapture messages;
    std::vector<QWidget*> focused;
    WhenModalShown([&](QWidget*) {
        // Enter is pressed with focus in Month, yet the first report is Town, the first invalid
        // field in tab order, and the focus moves there.
        dialog.Month->setFocus();
        PressEnter();
        focused.push_back(QApplication::focusWidget());
        TypeInto(dialog.Town, "Leeds");
        // Town is now valid, so this Enter reports Name.
        PressEnter();
        focused.push_back(QApplication::focusWidget());
        TypeInto(dialog.Name, "Ann");
        // A number field is out of range only while it has the focus: leaving it
        // brings the number into range.
        TypeInto(dialog.Day, "99");
        // Only Day is invalid now, since it still holds the focus with 99.
        PressEnter();
        focused.push_back(QApplication::focusWidget());
        dialog.Day->setText("4");
        PressEnter();
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(focused, (std::vector<QWidget*>{dialog.Town, dialog.Name, dialog.Day}));
    EXPECT_EQ(messages.Messages, (QStringList{"You cannot enter a blank string in this field.",
                                              "You cannot enter a blank string in this field.",
                                              "You must enter a number from 1 to 12 in this field."}));
    EXPECT_EQ(dialog.CloseQueries, 1) << "asked only once every field is valid";
    EXPECT_EQ(dialog.AfterCalls, 1);
}

TEST(DialogTest, CancelTheCloseBoxAndEscapeNeverCheckNorAskOnCloseQuery) {
    const std::vector<std::pair<const char*, std::function<void(TFieldsDialog&)>>> ways = {
        {"Cancel button", [](TFieldsDialog& d) { Press(d.Cancel); }},
        {"close box", [](TFieldsDialog& d) { d.close(); }},
        {"Escape", [](TFieldsDialog& d) { QTest::keyClick(d.Month, Qt::Key_Escape); }},
        {"reject", [](TFieldsDialog& d) { d.reject(); }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        TFieldsDialog dialog;
        // Month gets its own auto-check setting and an out-of-range 77, so any check made while
        // closing would be captured.
        dialog.Month->SetAutoCheck(acExit);
        TMessageCapture messages;
        WhenModalShown([&, end = end](QWidget*) {
            TypeInto(dialog.Month, "77");
            end(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
        EXPECT_TRUE(messages.Messages.isEmpty());
        EXPECT_EQ(dialog.CloseQueries, 0);
        EXPECT_EQ(dialog.AfterCalls, 0);
        // BeforeShowModal runs on every ShowModal, whatever way the dialog ends, while
        // AfterModalOK needs an OK ending.
        EXPECT_EQ(dialog.BeforeCalls, 1);
    }
}

TEST(DialogTest, OnCloseQueryMayKeepAValidDialogOpen) {
    TFieldsDialog dialog;
    dialog.AllowClose = false;
    WhenModalShown([&](QWidget*) {
        Press(dialog.OK);
        EXPECT_TRUE(dialog.isVisible());
        // A refused close resets the modal result to mrNone, so the dialog keeps running until the
        // second OK.
        EXPECT_EQ(dialog.ModalResult(), mrNone);
        dialog.AllowClose = true;
        Press(dialog.OK);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.CloseQueries, 2);
}

TEST(DialogTest, EscapeWithoutACancelButtonDoesNothing) {
    TFieldsDialog dialog;
    dialog.Cancel->hide();
    bool stayedOpen = false;
    WhenModalShown([&](QWidget*) {
        // With Cancel hidden and no SetEscapeCloses, Escape leaves the dialog open, and
        // done(mrYes) then ends exec with that code.
        QTest::keyClick(dialog.Month, Qt::Key_Escape);
        QApplication::processEvents();
        stayedOpen = dialog.isVisible();
        dialog.done(mrYes);
    });
    EXPECT_EQ(dialog.exec(), mrYes);
    EXPECT_TRUE(stayedOpen);
}

// A dialog whose only way out is its close box (no cancel button) may close
// with Escape as well; a cancel button, once visible, is clicked instead.
TEST(DialogTest, EscapeClosesADialogWithoutACancelButtonWhenItMay) {
    TFieldsDialog dialog;
    dialog.SetEscapeCloses(true);
    dialog.Cancel->hide();
    WhenModalShown([&](QWidget*) { QTest::keyClick(dialog.Month, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(dialog.CloseQueries, 0);

    // The same dialog is shown again with Cancel visible, so this time Escape clicks Cancel, which
    // still gives mrCancel.
    dialog.Cancel->show();
    bool cancelClicked = false;
    QObject::connect(dialog.Cancel, &QPushButton::clicked, [&] { cancelClicked = true; });
    WhenModalShown([&](QWidget*) { QTest::keyClick(dialog.Month, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_TRUE(cancelClicked);
}

// However narrow its controls, a dialog shows its whole title beside the boxes of
// its title bar.
TEST(DialogTest, ADialogIsWideEnoughForItsTitle) {
    for (const QString& title :
         {QStringLiteral("Go To Page"),
          QStringLiteral("A title far longer than the controls of this dialog need")}) {
        SCOPED_TRACE(title.toStdString());
        TDialog dialog;
        dialog.setWindowTitle(title);
        // The dialog is asked to be 120 pixels wide, but it must still end at least TitleWidth
        // wide; the height is kept as given.
        dialog.resize(120, 80);
        dialog.show();
        QFont bold = dialog.font();
        bold.setBold(true);
        // TitleWidth exceeds the width of the title in bold, leaving room for the title bar's
        // boxes.
        EXPECT_GT(dialog.TitleWidth(), QFontMetrics(bold).horizontalAdvance(title));
        EXPECT_GE(dialog.width(), dialog.TitleWidth());
        EXPECT_EQ(dialog.height(), 80);
    }
}

TEST(DialogTest, ShowModalFocusesTheFirstControlAndSelectsItsText) {
    TFieldsDialog dialog;
    dialog.Month->SetValue(5);
    QString selected;
    QWidget* focused = nullptr;
    WhenModalShown([&](QWidget*) {
        focused = QApplication::focusWidget();
        selected = dialog.Month->selectedText();
        // accept() counts as OK, so AfterModalOK runs once as well.
        dialog.accept();
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(focused, dialog.Month);
    EXPECT_EQ(selected, "5");
    EXPECT_EQ(dialog.BeforeCalls, 1);
    EXPECT_EQ(dialog.AfterCalls, 1);
}

TEST(DialogTest, AClickHandlerCanTakeBackTheButtonsModalResult) {
    TFieldsDialog dialog;
    int clicks = 0;
    dialog.OK->OnClick = [&](QObject*) {
        // Setting mrNone in the click handler takes back the OK button's result on the first click
        // only, so the second click closes the dialog.
        if (++clicks == 1)
            dialog.SetModalResult(mrNone);
    };
    WhenModalShown([&](QWidget*) {
        Press(dialog.OK);
        EXPECT_TRUE(dialog.isVisible());
        Press(dialog.OK);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(clicks, 2);
}

TEST(DialogTest, PresetButtonsHaveTheirKindsAndResults) {
    TOKButton ok;
    TCancelButton cancel;
    TCloseButton closeButton;
    THelpButton help;
    struct Case {
        const TBitBtn* button;
        TBitBtnKind kind;
        int result;
        bool isDefault;
        bool isCancel;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {&ok, bkOK, mrOk, true, false, "OK"},
        {&cancel, bkCancel, mrCancel, false, true, "Cancel"},
        {&closeButton, bkClose, mrOk, true, true, "&Close"},
        {&help, bkHelp, mrNone, false, false, "&Help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button->Kind(), c.kind);
        EXPECT_EQ(c.button->ModalResult(), c.result);
        EXPECT_EQ(c.button->Default(), c.isDefault);
        EXPECT_EQ(c.button->Cancel(), c.isCancel);
        EXPECT_EQ(c.button->text(), c.caption);
        EXPECT_FALSE(c.button->icon().isNull());
        EXPECT_EQ(c.button->size(), QSize(ButtonWidth, ButtonHeight));
    }
}

TEST(DialogTest, ACloseButtonEndsTheDialogWithOK) {
    TDialog dialog;
    auto* closeButton = new TCloseButton(&dialog);
    // Escape reaches the Close button as the cancel button, so the dialog ends with mrOk both
    // times it is shown.
    WhenModalShown([&](QWidget*) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    WhenModalShown([&](QWidget*) { Press(closeButton); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

TEST(DialogTest, TheHelpButtonOpensTheDialogsHelpTopic) {
    TempDir folder;
    // The help file has anchors for contexts 77 and 12, so each click can be traced to its topic.
    const QString helpFile =
        WriteHelpPages(folder, QStringLiteral("help.htm"), {HelpContextAnchor(77), HelpContextAnchor(12)});
    SetHelpFileName(helpFile);
    QList<QUrl> opened;
    // The opener records each URL instead of opening it, and it is cleared along with the file
    // name before the checks.
    SetHelpOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    TDialog dialog;
    dialog.SetHelpContext(77);
    auto* help = new THelpButton(&dialog);
    auto* own = new THelpButton(&dialog);
    own->SetHelpContext(12);
    // help has no context of its own and uses the dialog's 77, while own uses its 12.
    help->click();
    own->click();
    SetHelpOpener(nullptr);
    SetHelpFileName(QString());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(HelpAnchorOpened(opened[0], helpFile), HelpContextAnchor(77));
    EXPECT_EQ(HelpAnchorOpened(opened[1], helpFile), HelpContextAnchor(12));
}

} // namespace
