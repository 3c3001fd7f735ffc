/*
 * Tests the link-properties dialog and the page-name dialog through their controls. A helper
 * prepares the link dialog without showing it, so a test can read back the target, the checked
 * radio, the visible sheet and the spinner. The other tests show the dialog through WhenFormShown:
 * the first callback runs once the form appears and sets a choice, and the second closes it. The
 * test then checks what EditLinkProperties or EditPageNames returned and what they wrote into
 * their out-arguments. Message boxes are captured instead of shown, so a refused OK can be counted
 * and compared.
 */
#include "editor/web/WebLink.h"

#include "editor/web/WebName.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/rtl/Format.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace brevanto {

namespace {

// The dialog as EditLinkProperties sets it up, not shown.
struct TPreparedLinkDlg {
    // The page count and current page are set before the link type and target, and InitControls
    // runs last, so the controls are filled from the complete state; a previous-page link on page
    // 1 of 3 can only become a page-1 link once both page values are known.
    TPreparedLinkDlg(TLinkType type, const QString& target, int32_t current, int32_t count) {
        Dialog.SetPageCount(count);
        Dialog.SetCurrentPage(current);
        Dialog.SetLinkType(type);
        Dialog.SetTarget(target);
        Dialog.InitControls();
    }
    TLinkTypeDlg Dialog;
};

TEST(WebLinkTest, WebAndEmailAddressesGetTheirSchemeOnlyWhenTheyHaveNone) {
    struct Case {
        TLinkType Type;
        QString Typed;
        QString Target;
    };
    const Case cases[] = {
        {ltWebAddress, "www.example.com", "http://www.example.com"},
        {ltWebAddress, "HTTP://WWW.EXAMPLE.COM", "HTTP://WWW.EXAMPLE.COM"},
        {ltWebAddress, "https://x", "https://x"},
        {ltWebAddress, "ftp://files.example.com/a", "ftp://files.example.com/a"},
        {ltWebAddress, "mailto:someone@example.com", "mailto:someone@example.com"},
        {ltWebAddress, "/home/user/brochure.pdf", "/home/user/brochure.pdf"},
        {ltWebAddress, "", ""},
        {ltEmail, "someone@example.com", "mailto:someone@example.com"},
        {ltEmail, "MAILTO:someone@example.com", "MAILTO:someone@example.com"},
        {ltEmail, "", ""},
        {ltFile, "/home/user/a b.pdf", "/home/user/a b.pdf"},
        {ltFile, "notes.txt", "notes.txt"},
    };
    for (const Case& c : cases) {
        // Page 1 of 1: the page state plays no part for these link types.
        TPreparedLinkDlg prepared(c.Type, c.Typed, 1, 1);
        // The typed text is streamed so a failure names its case.
        EXPECT_EQ(prepared.Dialog.GetTarget(), c.Target) << c.Typed.toStdString();
    }
}

// A page link checks the project radio as well as the page radio, sets the spinner to the stored
// page and its maximum to the page count: page "3" of 4 gives value 3 and maximum 4, and GetTarget
// gives "3" back.
TEST(WebLinkTest, TheStoredLinkChecksItsRadioAndShowsItsSheet) {
    TPreparedLinkDlg web(ltWebAddress, QStringLiteral("http://x"), 1, 1);
    EXPECT_TRUE(web.Dialog.WebRadio->isChecked());
    EXPECT_EQ(web.Dialog.Sheets->currentWidget(), web.Dialog.WebSheet);
    EXPECT_EQ(web.Dialog.WebEdit->text(), QStringLiteral("http://x"));

    TPreparedLinkDlg none(ltNone, QString(), 1, 1);
    EXPECT_TRUE(none.Dialog.NoneRadio->isChecked());
    EXPECT_EQ(none.Dialog.Sheets->currentWidget(), none.Dialog.NoneSheet);

    TPreparedLinkDlg page(ltPage, QStringLiteral("3"), 1, 4);
    EXPECT_TRUE(page.Dialog.ProjectRadio->isChecked());
    EXPECT_TRUE(page.Dialog.PageRadio->isChecked());
    EXPECT_EQ(page.Dialog.PageUpDn->value(), 3);
    EXPECT_EQ(page.Dialog.PageUpDn->maximum(), 4);
    EXPECT_EQ(page.Dialog.GetTarget(), QStringLiteral("3"));
}

// Which page radios are enabled, and where the spinner points, depend on the current page and the
// page count.
TEST(WebLinkTest, PageLinksFollowTheObjectsPlace) {
    // One page: no page links at all.
    TPreparedLinkDlg single(ltNone, QString(), 1, 1);
    EXPECT_FALSE(single.Dialog.ProjectRadio->isEnabled());

    // A previous-page link on the first page becomes a link to page 1.
    TPreparedLinkDlg first(ltPreviousPage, QString(), 1, 3);
    // Page 1 of 3 has no previous page, so that radio is disabled while next stays enabled.
    EXPECT_FALSE(first.Dialog.PreviousRadio->isEnabled());
    EXPECT_TRUE(first.Dialog.NextRadio->isEnabled());
    EXPECT_TRUE(first.Dialog.PageRadio->isChecked());
    EXPECT_EQ(first.Dialog.PageUpDn->value(), 1);
    EXPECT_EQ(first.Dialog.LinkType(), ltPage);

    // On page 2 of 3 the next page is 3, so the spinner shows 3 while the type stays ltNextPage.
    TPreparedLinkDlg next(ltNextPage, QString(), 2, 3);
    EXPECT_TRUE(next.Dialog.NextRadio->isChecked());
    EXPECT_EQ(next.Dialog.PageUpDn->value(), 3);
    EXPECT_EQ(next.Dialog.LinkType(), ltNextPage);
    EXPECT_EQ(next.Dialog.GetTarget(), QString()) << "previous, next, first and last need no target";

    // The last of 3 pages is 3 whatever the current page is.
    TPreparedLinkDlg last(ltLastPage, QString(), 2, 3);
    EXPECT_TRUE(last.Dialog.LastRadio->isChecked());
    EXPECT_EQ(last.Dialog.PageUpDn->value(), 3);

    // A page number that is no number leaves the spinner where it was.
    TPreparedLinkDlg damaged(ltPage, QStringLiteral("x\"<"), 1, 3);
    // The unreadable target leaves the spinner at the current page, 1.
    EXPECT_EQ(damaged.Dialog.PageUpDn->value(), 1);
}

// Each radio click sets LinkType and the stacked sheet. Every page radio shares PageSheet, and the
// project radio on its own chooses a numbered page link.
TEST(WebLinkTest, TheRadiosChooseTheLinkType) {
    // Page 2 of 3, so both a previous and a next page exist and every page radio can be clicked.
    TPreparedLinkDlg prepared(ltNone, QString(), 2, 3);
    TLinkTypeDlg& dialog = prepared.Dialog;
    struct Case {
        QRadioButton* Radio;
        TLinkType Type;
        QWidget* Sheet;
    };
    const Case cases[] = {
        {dialog.WebRadio, ltWebAddress, dialog.WebSheet},
        {dialog.EmailRadio, ltEmail, dialog.EmailSheet},
        {dialog.FileRadio, ltFile, dialog.FileSheet},
        {dialog.ProjectRadio, ltPage, dialog.PageSheet},
        {dialog.PreviousRadio, ltPreviousPage, dialog.PageSheet},
        {dialog.NextRadio, ltNextPage, dialog.PageSheet},
        {dialog.FirstRadio, ltFirstPage, dialog.PageSheet},
        {dialog.LastRadio, ltLastPage, dialog.PageSheet},
        {dialog.PageRadio, ltPage, dialog.PageSheet},
        {dialog.NoneRadio, ltNone, dialog.NoneSheet},
    };
    for (const Case& c : cases) {
        // click() emits the radio's signals as a user's click would, so the dialog's handlers
        // update its state.
        c.Radio->click();
        EXPECT_EQ(dialog.LinkType(), c.Type) << c.Radio->text().toStdString();
        EXPECT_EQ(dialog.Sheets->currentWidget(), c.Sheet) << c.Radio->text().toStdString();
    }
    dialog.PreviousRadio->click();
    // Choosing previous on page 2 moves the spinner to 1, and choosing next moves it to 3.
    EXPECT_EQ(dialog.PageUpDn->value(), 1);
    dialog.NextRadio->click();
    EXPECT_EQ(dialog.PageUpDn->value(), 3);
}

TEST(WebLinkTest, BrowseChoosesAnExistingFile) {
    TPreparedLinkDlg prepared(ltFile, QStringLiteral("/old.pdf"), 1, 1);
    QString asked;
    // The hook receives the file dialog, records the file name it starts with, replaces it and
    // returns true, so Browse takes the new name as chosen.
    TFileDialog::SetHook([&](TFileDialog& dialog) {
        asked = dialog.FileName;
        dialog.FileName = QStringLiteral("/home/user/Price list.pdf");
        return true;
    });
    prepared.Dialog.BrowseBtn->click();
    // Cleared right after the click so that later tests show the file dialog without this hook.
    TFileDialog::SetHook(nullptr);
    EXPECT_EQ(asked, QStringLiteral("/old.pdf"));
    EXPECT_EQ(prepared.Dialog.FileEdit->text(), QStringLiteral("/home/user/Price list.pdf"));
    EXPECT_EQ(prepared.Dialog.GetTarget(), QStringLiteral("/home/user/Price list.pdf"));
}

// OK returns true and writes the type and the target with mailto: added. Cancel returns false and
// leaves both out-arguments untouched, even though the None radio was clicked first.
TEST(WebLinkTest, OKGivesTheNewLinkAndCancelKeepsTheOld) {
    TLinkType type = ltNone;
    QString target;
    WhenFormShown<TLinkTypeDlg>(
        [](TLinkTypeDlg& dialog) {
            dialog.EmailRadio->click();
            dialog.EmailEdit->setText(QStringLiteral("someone@example.com"));
        },
        [](TLinkTypeDlg& dialog) { dialog.OKBtn->click(); });
    EXPECT_TRUE(EditLinkProperties(type, target, 1, 1));
    EXPECT_EQ(type, ltEmail);
    EXPECT_EQ(target, QStringLiteral("mailto:someone@example.com"));

    WhenFormShown<TLinkTypeDlg>([](TLinkTypeDlg& dialog) { dialog.NoneRadio->click(); },
                                [](TLinkTypeDlg& dialog) { dialog.CancelBtn->click(); });
    EXPECT_FALSE(EditLinkProperties(type, target, 1, 1));
    EXPECT_EQ(type, ltEmail);
    EXPECT_EQ(target, QStringLiteral("mailto:someone@example.com"));
}

// OK with a web address holding a Han character shows exactly one message and keeps the dialog
// open. The test then cancels, so the call returns false and the type stays ltNone.
TEST(WebLinkTest, AnAddressWithLettersTheDocumentCannotKeepIsRefused) {
    TLinkType type = ltNone;
    QString target;
    TMessageCapture boxes;
    bool stayedOpen = false;
    WhenFormShown<TLinkTypeDlg>(
        [](TLinkTypeDlg& dialog) {
            dialog.WebRadio->click();
            dialog.WebEdit->setText(QStringLiteral("http://\u4e2d.example"));
        },
        [&](TLinkTypeDlg& dialog) {
            dialog.OKBtn->click();
            // Lets queued events run, so any close that OK requested has taken effect before
            // visibility is read.
            QCoreApplication::processEvents();
            stayedOpen = dialog.isVisible();
            dialog.CancelBtn->click();
        });
    EXPECT_FALSE(EditLinkProperties(type, target, 1, 1));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes.Messages.size(), 1);
    EXPECT_EQ(type, ltNone);
}

// OK refuses, with a message saying why, a link a web page cannot carry: the
// dialog stays open until the link is mended.
TEST(WebLinkTest, ALinkAWebPageCannotCarryIsRefused) {
    // Member pointers let each case name which radio and which edit of the shown dialog to use.
    struct Case {
        QRadioButton* TLinkTypeDlg::*Radio;
        TEditVerify* TLinkTypeDlg::*Edit;
        QString Typed;
        QString Message;
    };
    const Case cases[] = {
        {&TLinkTypeDlg::WebRadio, &TLinkTypeDlg::WebEdit, "javascript:alert(1)",
         Format(SLinkNotPublishable, {QStringLiteral("javascript:alert(1)"),
                                      Format(SLinkSchemeNotPublished, {QStringLiteral("javascript")})})},
        {&TLinkTypeDlg::EmailRadio, &TLinkTypeDlg::EmailEdit, "data:text/html,x mailto:",
         Format(SLinkNotPublishable, {QStringLiteral("data:text/html,x mailto:"),
                                      Format(SLinkSchemeNotPublished, {QStringLiteral("data")})})},
        {&TLinkTypeDlg::FileRadio, &TLinkTypeDlg::FileEdit, "notes.txt",
         Format(SLinkNotPublishable, {QStringLiteral("notes.txt"), QString::fromUtf8(SLinkNeedsFullPath)})},
        {&TLinkTypeDlg::WebRadio, &TLinkTypeDlg::WebEdit, "", QString::fromUtf8(SLinkWithoutAddress)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        TLinkType type = ltNone;
        QString target;
        // A fresh capture for each case, so the message list holds only that case's refusal.
        TMessageCapture boxes;
        bool stayedOpen = false;
        bool editFocused = false;
        WhenFormShown<TLinkTypeDlg>(
            [&](TLinkTypeDlg& dialog) {
                (dialog.*c.Radio)->click();
                (dialog.*c.Edit)->setText(c.Typed);
            },
            [&](TLinkTypeDlg& dialog) {
                dialog.OKBtn->click();
                QCoreApplication::processEvents();
                stayedOpen = dialog.isVisible();
                // A refused OK must leave focus on the edit holding the rejected link.
                editFocused = (dialog.*c.Edit)->hasFocus();
                dialog.CancelBtn->click();
            });
        EXPECT_FALSE(EditLinkProperties(type, target, 1, 1));
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(editFocused);
        EXPECT_EQ(boxes.Messages, QStringList{c.Message});
        EXPECT_EQ(type, ltNone);
    }

    // A full path is taken.
    TLinkType type = ltNone;
    QString target;
    WhenFormShown<TLinkTypeDlg>(
        [](TLinkTypeDlg& dialog) {
            dialog.FileRadio->click();
            dialog.FileEdit->setText(QStringLiteral("/home/user/Price list.pdf"));
        },
        [](TLinkTypeDlg& dialog) { dialog.OKBtn->click(); });
    EXPECT_TRUE(EditLinkProperties(type, target, 1, 1));
    EXPECT_EQ(type, ltFile);
    EXPECT_EQ(target, QStringLiteral("/home/user/Price list.pdf"));
}

// Both combos offer fixed names (the name combo is not editable). OK writes the chosen indexes
// into the uint8_t out-arguments, and Cancel leaves them unchanged. The second call opens with the
// index stored by the first.
TEST(WebLinkTest, PageNamesAreChosenFromTheListedNames) {
    uint8_t name = 0;
    uint8_t extension = 0;
    WhenFormShown<TWebNameDlg>(
        [](TWebNameDlg& dialog) {
            EXPECT_EQ(dialog.NameCombo->count(), 2);
            EXPECT_EQ(dialog.NameCombo->itemText(1), QStringLiteral("default"));
            EXPECT_EQ(dialog.ExtensionCombo->itemText(1), QStringLiteral("html"));
            EXPECT_FALSE(dialog.NameCombo->isEditable());
            dialog.NameCombo->setCurrentIndex(1);
            dialog.ExtensionCombo->setCurrentIndex(1);
        },
        [](TWebNameDlg& dialog) { dialog.OKBtn->click(); });
    EXPECT_TRUE(EditPageNames(name, extension));
    EXPECT_EQ(name, 1);
    EXPECT_EQ(extension, 1);

    WhenFormShown<TWebNameDlg>(
        [](TWebNameDlg& dialog) {
            // Index 1 was stored by the first call.
            EXPECT_EQ(dialog.NameCombo->currentIndex(), 1);
            dialog.NameCombo->setCurrentIndex(0);
        },
        [](TWebNameDlg& dialog) { dialog.CancelBtn->click(); });
    EXPECT_FALSE(EditPageNames(name, extension));
    EXPECT_EQ(name, 1);
}

} // namespace

} // namespace brevanto
