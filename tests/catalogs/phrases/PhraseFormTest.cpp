/*
 * Drives the phrase catalog's main window through the PhraseTest fixture, which supplies the form
 * and the program folder. Each test clicks buttons or triggers menu commands and compares the
 * filter and record of wwTable1, the status label and the data-aware controls with expected
 * values. Dialogs that run their own event loop are answered from a zero-delay timer queued before
 * the command. The help opener, help file and settings file are replaced through setters for a
 * test, and global hooks are reset before the checks that follow.
 */
#include "catalogs/common/DialogTitleFit.h"
#include "catalogs/phrases/PhraseAboutBox.h"
#include "catalogs/phrases/PhraseSettings.h"
#include "platform/db/Session.h"
#include "platform/db/controls/DBEdit.h"
#include "platform/db/controls/DBMemo.h"
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/controls/wwLocateDialog.h"
#include "platform/db/core/Field.h"
#include "platform/db/wwTable.h"
#include "platform/help/Help.h"
#include "tests/catalogs/phrases/PhraseTestSupport.h"
#include "tests/support/FolderState.h"
#include "tests/support/HelpPage.h"
#include "tests/support/WindowChecks.h"

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace orvessa {

namespace {

using PhraseForm = PhraseTest;

// One keyword button: its caption, the filter it must set on wwTable1 and the status line it must
// show.
struct TButtonCase {
    const char* Caption;
    const char* Filter;
    const char* Status;
};

// Some filters match a whole keyword ("apology") and others a prefix with "*". The expected text
// is kept as written, case included, as in "Chris*".
const TButtonCase ButtonCases[] = {
    {"Anniversary", "Keywords ='ann*'", "Active phrase search: Anniversary"},
    {"Apology", "Keywords ='apology'", "Active phrase search: Apology"},
    {"Beauty", "Keywords ='beau*'", "Active phrase search: Beauty"},
    {"Birthday", "Keywords ='birth*'", "Active phrase search: Birthday"},
    {"Business", "Keywords ='busi*'", "Active phrase search: Business"},
    {"Christmas", "Keywords ='Chris*'", "Active phrase search: Christmas"},
    {"Education", "Keywords ='edu*'", "Active phrase search: Education"},
    {"Family", "Keywords ='fam*'", "Active phrase search: Family"},
    {"Friendship", "Keywords ='friend*'", "Active phrase search: Friendship"},
    {"Happiness", "Keywords ='hap*'", "Active phrase search: Happiness"},
    {"Humor", "Keywords ='humor'", "Active phrase search: Humor"},
    {"Life", "Keywords ='life'", "Active phrase search: Life"},
    {"Love", "Keywords ='love'", "Active phrase search: Love"},
    {"Money", "Keywords ='money'", "Active phrase search: Money"},
    {"Patriotic", "Keywords ='patr*'", "Active phrase search: Patriotic"},
    {"Religion", "Keywords ='religion'", "Active phrase search: Religion"},
    {"Sympathy", "Keywords ='symp*'", "Active phrase search: Sympathy"},
};

// Reads a field of wwTable1's current record, the record the form's memo and edit show.
QString FieldText(TPhraseForm& form, const char* field) {
    return form.wwTable1()->FieldByName(QString::fromLatin1(field))->AsString();
}

TEST_F(PhraseForm, MainWindowShowsTheFirstPhraseWithItsControls) {
    TPhraseForm& form = Form();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvessa and Sentiments"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("All phrases selected"));
    EXPECT_TRUE(form.Table1()->Active());
    EXPECT_TRUE(form.wwTable1()->Active());
    EXPECT_EQ(form.DBMemo1->Text(), FieldText(form, "Phrase"));
    EXPECT_EQ(form.DBEdit1->text(), FieldText(form, "Keywords"));
    EXPECT_TRUE(form.DBMemo1->isReadOnly());
    EXPECT_TRUE(form.DBEdit1->isReadOnly());
    EXPECT_EQ(form.DBMemo1->toolTip(), QStringLiteral("Phrase"));
    EXPECT_EQ(TPhraseForm::HelpContext(form.DBMemo1), 201);
    EXPECT_EQ(TPhraseForm::HelpContext(form.DBEdit1), 200);
    EXPECT_EQ(TPhraseForm::HelpContext(form.DBNavigator1), 2200);
    EXPECT_EQ(TPhraseForm::HelpContext(form.KeywordButton[3]), 2000);
    EXPECT_EQ(TPhraseForm::HelpContext(form.AllPhrasesButton), 2100);

    const QStringList hints{"First selected phrase", "Previous selected phrase", "Next selected phrase",
                            "Last selected phrase"};
    const TNavigateBtn shown[] = {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext,
                                  TNavigateBtn::nbLast};
    // The four visible moving buttons, each with its own hint.
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(form.DBNavigator1->Hint(shown[index]), hints[index]);
    // Insert and Delete are hidden, as the phrases are only read.
    EXPECT_FALSE(form.DBNavigator1->VisibleButtons().Contains(TNavigateBtn::nbInsert));
    EXPECT_FALSE(form.DBNavigator1->VisibleButtons().Contains(TNavigateBtn::nbDelete));
}

TEST_F(PhraseForm, MenusHaveTheirCommandsAndHelpContexts) {
    TPhraseForm& form = Form();
    QStringList menus;
    for (QAction* action : form.menuBar()->actions())
        menus.append(action->text());
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Search", "&Help"}));
    // A command that asks in a dialog before it acts ends in "...".
    const std::pair<QAction*, std::pair<const char*, int>> commands[] = {
        {form.Exit1, {"E&xit", 0}},
        {form.CopyPhrase1, {"&Copy phrase to clipboard", 2300}},
        {form.PrintPhrase1, {"&Print phrase...", 2500}},
        {form.Font1, {"&Font...", 2700}},
        {form.Locate1, {"&Locate...", 2800}},
        {form.Contents1, {"&Contents", 2900}},
        {form.About1, {"&About", 0}},
    };
    // Each command's help context is read from its "HelpContext" property. Exit and About are
    // expected to carry 0.
    for (const auto& [action, expected] : commands) {
        EXPECT_EQ(action->text(), QString::fromLatin1(expected.first));
        EXPECT_EQ(action->property("HelpContext").toInt(), expected.second) << expected.first;
    }
    ExpectMnemonics(*form.menuBar());
}

TEST_F(PhraseForm, EachKeywordButtonSetsItsFilterAndStatus) {
    TPhraseForm& form = Form();
    // Buttons are found by caption, not by index, so the checks do not depend on the order of
    // KeywordButton. A caption with no button stops that case.
    for (const TButtonCase& button : ButtonCases) {
        SCOPED_TRACE(button.Caption);
        QPushButton* pushButton = nullptr;
        for (QPushButton* candidate : form.KeywordButton) {
            if (candidate->text() == QString::fromLatin1(button.Caption))
                pushButton = candidate;
        }
        ASSERT_NE(pushButton, nullptr);
        pushButton->click();
        EXPECT_EQ(form.wwTable1()->Filter(), QString::fromLatin1(button.Filter));
        EXPECT_TRUE(form.wwTable1()->Filtered());
        EXPECT_EQ(form.Label1->text(), QString::fromLatin1(button.Status));
        // After filtering, the keywords edit shows the current record's keywords.
        EXPECT_EQ(form.DBEdit1->text(), FieldText(form, "Keywords"));
    }
    // The count under the last filter, "Sympathy", must be smaller than the count once "All
    // phrases" clears the filter.
    const int filtered = form.wwTable1()->RecordCount();
    form.AllPhrasesButton->click();
    EXPECT_FALSE(form.wwTable1()->Filtered());
    EXPECT_GT(form.wwTable1()->RecordCount(), filtered);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("All phrases selected"));
}

TEST_F(PhraseForm, NavigatorMovesThroughTheSelectedPhrases) {
    TPhraseForm& form = Form();
    // The first keyword button's filter must leave at least two phrases, or the Next check cannot
    // see a change.
    form.KeywordButton[0]->click();
    const QString first = form.DBMemo1->Text();
    form.DBNavigator1->BtnClick(TNavigateBtn::nbNext);
    EXPECT_NE(form.DBMemo1->Text(), first);
    form.DBNavigator1->BtnClick(TNavigateBtn::nbLast);
    // After moving to the last record, the table reports Eof.
    EXPECT_TRUE(form.wwTable1()->Eof());
    form.DBNavigator1->BtnClick(TNavigateBtn::nbFirst);
    EXPECT_EQ(form.DBMemo1->Text(), first);
}

TEST_F(PhraseForm, CopyPutsTheWholePhraseOnTheClipboard) {
    TPhraseForm& form = Form();
    // Moving to the second record shows that the copy follows the cursor.
    form.DBNavigator1->BtnClick(TNavigateBtn::nbNext);
    // The clipboard is cleared first so that stale text cannot pass the check.
    QApplication::clipboard()->clear();
    form.CopyPhrase1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), FieldText(form, "Phrase"));
}

TEST_F(PhraseForm, FontGoesToThePhraseAndTheKeywordsKeepTheWindowsFont) {
    TPhraseForm& form = Form();
    QFont chosen(QStringLiteral("Liberation Serif"), 20);
    chosen.setItalic(true);
    // Rejecting runs first and must leave the memo's font as it was. Accepting then must give the
    // memo the chosen family, size and italic.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        const QFont before = form.DBMemo1->font();
        // The keywords edit is given a different font before each command. Whether the dialog is
        // accepted or rejected, it must end with the window's font again.
        form.DBEdit1->setFont(QFont(QStringLiteral("Liberation Mono"), 30));
        // The font dialog runs its own event loop, so the timer answers it from inside that loop.
        QTimer::singleShot(0, form.FontDialog1, [&] {
            form.FontDialog1->setCurrentFont(chosen);
            accept ? form.FontDialog1->accept() : form.FontDialog1->reject();
        });
        form.Font1->trigger();
        const QFont expected = accept ? chosen : before;
        EXPECT_EQ(form.DBMemo1->font().family(), expected.family());
        EXPECT_EQ(form.DBMemo1->font().pointSize(), expected.pointSize());
        EXPECT_EQ(form.DBMemo1->font().italic(), expected.italic());
        EXPECT_EQ(form.DBEdit1->font(), form.font());
    }
}

TEST_F(PhraseForm, LocateDialogFindsPartOfAPhraseInAnyCase) {
    TPhraseForm& form = Form();
    TwwLocateDialog& dialog = *form.wwLocateDialog1;
    EXPECT_EQ(dialog.Caption(), QStringLiteral("Locate Phrase"));
    EXPECT_EQ(dialog.SearchField(), QStringLiteral("Phrase"));
    EXPECT_EQ(dialog.MatchType(), TTextMatch::mtPartialMatchAny);
    EXPECT_FALSE(dialog.CaseSensitive());
    EXPECT_EQ(dialog.DefaultButton(), TwwDefaultButton::dbFindNext);
    EXPECT_EQ(dialog.FieldSelection(), TwwFieldSelection::fsAllFields);
    EXPECT_TRUE(dialog.ShowMessages());
    // The value is in capitals and is only part of the phrase, so finding it shows both the
    // partial match and the ignored case.
    dialog.SetFieldValue(QStringLiteral("SNOWFLAKES, CANDLELIGHT"));
    ASSERT_TRUE(dialog.FindFirst());
    EXPECT_EQ(form.DBMemo1->Text(), QStringLiteral("Snowflakes, candlelight and friends."));
}

TEST_F(PhraseForm, HelpOpensThePhraseHelpPageAtTheContext) {
    TPhraseForm& form = Form();
    const QString helpFile = QDir(ProgramFolder()).filePath(QStringLiteral("Phrase.htm"));
    SetHelpFileName(helpFile);
    QList<QUrl> opened;
    // The opener records each URL instead of opening it and returns true, reporting success.
    SetHelpOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    // Contents must open the help page with no anchor. F1 with the memo focused must open the
    // anchor for the memo's help context, 201.
    form.Contents1->trigger();
    form.show();
    form.DBMemo1->setFocus();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&form, &f1);
    // The opener and help file are reset before the checks, so a failed check cannot leave them
    // set for later tests.
    SetHelpOpener(nullptr);
    SetHelpFileName(QString());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(HelpAnchorOpened(opened[0], helpFile), QString());
    EXPECT_EQ(HelpAnchorOpened(opened[1], helpFile), HelpContextAnchor(201));
}

struct TDialogKeyCase {
    const char* Name;
    std::function<QDialog*(TPhraseForm& form)> Dialog;
    Qt::Key Key;
    QDialog::DialogCode Result;
};

// Escape closes every dialog of the catalog and Enter takes the about box's OK;
// shown, each dialog is at least as wide as its title.
TEST_F(PhraseForm, DialogsCloseWithEscapeAcceptWithEnterAndShowTheirTitles) {
    catalogs::TDialogTitleFit titleFit;
    qApp->installEventFilter(&titleFit);
    std::unique_ptr<QDialog> about;
    // The about box is held outside the lambda so that it outlives the factory call. The next call
    // replaces it, destroying the previous one.
    const auto aboutBox = [&about](TPhraseForm& form) {
        about = std::make_unique<TPhraseAboutBox>(&form);
        return about.get();
    };
    const auto locate = [](TPhraseForm& form) {
        // The locate dialog's controls are filled before it is shown.
        form.wwLocateDialog1->FillControls();
        return static_cast<QDialog*>(form.wwLocateDialog1);
    };
    const auto font = [](TPhraseForm& form) { return static_cast<QDialog*>(form.FontDialog1); };
    const std::vector<TDialogKeyCase> cases{
        {"about, Enter", aboutBox, Qt::Key_Return, QDialog::Accepted},
        {"about, Escape", aboutBox, Qt::Key_Escape, QDialog::Rejected},
        {"locate, Escape", locate, Qt::Key_Escape, QDialog::Rejected},
        {"font, Escape", font, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const TDialogKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QDialog* dialog = c.Dialog(Form());
        ExpectKeyClosesDialog(*dialog, c.Key, c.Result);
        EXPECT_GE(dialog->width(), catalogs::TDialogTitleFit::TitleWidth(*dialog));
    }
    qApp->removeEventFilter(&titleFit);
}

// The program folder may be read-only: using the catalog writes nothing there.
TEST_F(PhraseForm, UsingTheCatalogWritesNothingIntoTheProgramFolder) {
    TempDir programFolder;
    // The catalog's files are copied into a fresh folder, and the session and the settings are
    // pointed at the copy. The snapshot then covers a folder no other test writes to.
    for (const char* name : {"phrase.DB", "phrase.MB", "ORVESSA3.INI", "Aliases.ini"}) {
        ASSERT_TRUE(QFile::copy(QDir(ProgramFolder()).filePath(QString::fromLatin1(name)),
                                programFolder.File(QString::fromLatin1(name))))
            << name;
    }
    Session().SetConfigFile(programFolder.File(QStringLiteral("Aliases.ini")));
    SetPhraseSettingsFileName(programFolder.File(QStringLiteral("ORVESSA3.INI")));
    const QStringList before = FolderState(programFolder.Path());
    {
        TPhraseForm form;
        form.show();
        for (int index = 0; index < KeywordButtonCount; ++index) {
            form.KeywordButtonClick(index);
        }
        form.AllPhrasesClick();
        form.CopyPhraseClick();
        // The font dialog runs its own event loop and is accepted from inside it, so a chosen font
        // is applied too.
        QTimer::singleShot(0, form.FontDialog1, [&form] { form.FontDialog1->accept(); });
        form.FontClick();
        form.wwLocateDialog1->SetFieldValue(QStringLiteral("friends"));
        form.wwLocateDialog1->FindFirst();
        QApplication::processEvents();
    }
    EXPECT_EQ(FolderState(programFolder.Path()), before);
}

TEST_F(PhraseForm, AboutBoxNamesTheProductAndVersion) {
    TPhraseAboutBox about(&Form());
    EXPECT_EQ(about.ProductName->text(), QStringLiteral("Orvessa and Sentiments"));
    EXPECT_EQ(about.Version->text(), QStringLiteral("Version 2.6NS"));
    EXPECT_EQ(about.OKButton->text(), QStringLiteral("OK"));
    EXPECT_FALSE(about.Maker->text().isEmpty());
    // The web link's text holds an HTML link.
    EXPECT_TRUE(about.WebLink->text().contains(QStringLiteral("href=")));
}

} // namespace

} // namespace orvessa
