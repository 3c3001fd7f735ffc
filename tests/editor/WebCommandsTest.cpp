// The main window's print preview and web commands.
#include "editor/web/WebCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/common/Shell.h"
#include "editor/document/CardWin.h"
#include "editor/print/PrintPreview.h"
#include "editor/tools/ToolsCommands.h"
#include "editor/web/WebAddress.h"
#include "editor/web/WebLink.h"
#include "editor/web/WebName.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>

namespace brevanto {

namespace {

class WebCommandsTest : public MainFormTest {
protected:
    // Both hooks are cleared before the base teardown, so no later call reaches the lambdas that
    // tests installed, which capture test locals such as opened and errors by reference.
    void TearDown() override {
        SetShellLauncher({});
        SetEventExceptionHandler({});
        MainFormTest::TearDown();
    }

    // The pointer is dereferenced without a check; the first test asserts that Start() made the
    // commands, and the other tests rely on that.
    TWebCommands& Commands() { return *Form->WebCommands(); }

    // A linked object on the first panel of the window's card.
    TTestCardObject& AddObject(TCardForm& window, TLinkType type = ltNone, const QString& target = {}) {
        // The object gets fixed bounds of 100 to 200 and the given link, with no link and an empty
        // target by default.
        auto obj = std::make_unique<TTestCardObject>();
        obj->SetBounds(TRect{100, 100, 200, 200});
        obj->LinkType = type;
        obj->LinkTarget = target;
        // The reference is taken before the move, because the move empties obj and the panel owns
        // the object afterwards.
        TTestCardObject& added = *obj;
        window.Card()->GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
        return added;
    }
};

// Print Preview follows Print; the web commands have the Web menu, between the
// Object and Personalize menus.
TEST_F(WebCommandsTest, TheCommandsStandInTheMenus) {
    TMainForm& form = Start();
    ASSERT_NE(form.WebCommands(), nullptr);
    const QList<QAction*> file = form.MFile->actions();
    // Print Preview must sit directly after Print in the File menu, one index later.
    EXPECT_EQ(file.indexOf(Commands().APrintPreview), file.indexOf(form.APrint) + 1);
    QStringList bar;
    for (const QAction* item : form.menuBar()->actions())
        bar.append(item->text());
    // Menu titles are compared with their & mnemonic markers, exactly as the actions report them.
    const qsizetype web = bar.indexOf(QStringLiteral("We&b"));
    // A result above zero proves the Web menu was found and that bar[web - 1] exists.
    ASSERT_GT(web, 0);
    EXPECT_EQ(bar[web - 1], QStringLiteral("&Object"));
    EXPECT_EQ(bar[web + 1], QStringLiteral("Per&sonalize"));
    ASSERT_NE(Commands().MWeb, nullptr);
    EXPECT_EQ(form.menuBar()->actions()[web], Commands().MWeb->menuAction());
    EXPECT_EQ(form.Action(TCommand::MWeb), Commands().MWeb->menuAction());
    QList<QAction*> items;
    // Separators are skipped, so only the four commands are compared, in their order.
    for (QAction* item : Commands().MWeb->actions()) {
        if (!item->isSeparator())
            items.append(item);
    }
    EXPECT_EQ(items, (QList<QAction*>{Commands().APreviewWebSite, Commands().APublishToFolder,
                                      Commands().APageNameProperties, form.Tools()->AWebLinkProps}));
    // None of the Web menu's items may also appear in the Tools menu, including the link
    // properties action that Tools() owns.
    for (QAction* item : items)
        EXPECT_FALSE(form.MTools->actions().contains(item)) << item->text().toStdString();
}

// A page whose picture cannot be made is left out with a message that names
// its picture; the rest of the site is written and shown.
TEST_F(WebCommandsTest, APageLeftOutOfTheSiteIsNamedAndTheRestIsShown) {
    Start();
    TCardForm& window = AddWindow(TCardLayout::CertificatePortrait);
    window.Card()->Add(std::make_unique<TCardPage>(TCardLayout::CertificatePortrait));
    window.Card()->LayoutPages();
    TCardPanel& second = *window.Card()->GetPage(1)->GetPanel(0);
    TPanelGeometry geometry = second.Geometry();
    // A panel of 32767 by 32767 is too large for its picture to be made; the expected message
    // below quotes these same two numbers through SPanelTooLarge.
    geometry.Size = TPoint{32767, 32767};
    second.SetGeometry(geometry);
    QStringList opened;
    // The launcher records the file it is asked to open and reports success, so no browser starts.
    SetShellLauncher([&](const QString& fileName) {
        opened.append(fileName);
        return true;
    });

    Commands().APreviewWebSiteExecute();

    const QString temp = TWebCommands::TempWebFolder();
    ASSERT_EQ(Messages.size(), 1);
    // The message names the picture Image2.jpg, its page number 2, and the too-large reason.
    EXPECT_EQ(Messages.front(), Format(SWebPageLeftOut, {QStringLiteral("Image2.jpg"), 2,
                                                         Format(SPanelTooLarge, {32767, 32767})}));
    EXPECT_EQ(opened, QStringList{QDir(temp).filePath(QStringLiteral("index.htm"))});
    EXPECT_TRUE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("Image1.jpg"))));
    // The first page's picture is written, but the left-out second page gets no HTML file.
    EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("Page2.htm"))));

    // With no page to show, nothing is opened.
    TCardPanel& first = *window.Card()->GetPage(0)->GetPanel(0);
    // With both panels oversized, one message names both pictures and nothing is opened.
    first.SetGeometry(geometry);
    Messages.clear();
    opened.clear();
    Commands().APreviewWebSiteExecute();
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("Image1.jpg")));
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("Image2.jpg")));
    EXPECT_TRUE(opened.isEmpty());
    window.Card()->SetModified(false);
}

TEST_F(WebCommandsTest, PublishToFolderWritesTheSiteOfTheActiveDocument) {
    Start();
    TCardForm& window = AddWindow(TCardLayout::CertificatePortrait);
    AddObject(window, ltWebAddress, QStringLiteral("https://example.com/"));
    const QString folder = Dir.File(QStringLiteral("published/site"));
    // ChooseFolder stands in for the folder dialog; the nested folder does not exist yet, and the
    // export creates it.
    Commands().ChooseFolder = [&] { return folder; };

    Commands().APublishToFolder->trigger();

    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Image1.jpg")));
    QFile home(folder + QStringLiteral("/index.htm"));
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    // The object's web address link must appear as an href in the home page.
    EXPECT_TRUE(home.readAll().contains("href=\"https://example.com/\""));

    // Cancelling the folder dialog writes nothing.
    QDir(folder).removeRecursively();
    // An empty folder name counts as a cancel; the folder was removed just before, so its absence
    // afterwards shows that nothing was written.
    Commands().ChooseFolder = [] { return QString(); };
    Commands().APublishToFolder->trigger();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Publishing over an earlier, longer export asks once, naming the folder: No
// leaves every file as it was; Yes writes the site, removes the earlier
// export's other pages and pictures and keeps the user's own files.
TEST_F(WebCommandsTest, PublishingOverAnEarlierLongerExportAsksAndRemovesItsPages) {
    Start();
    TCardForm& window = AddWindow(TCardLayout::CertificatePortrait);
    // Two added pages give the card three pages, so the first export writes Page3.htm.
    for (int i = 0; i < 2; ++i)
        window.Card()->Add(std::make_unique<TCardPage>(TCardLayout::CertificatePortrait));
    window.Card()->LayoutPages();
    const QString folder = Dir.File(QStringLiteral("site"));
    Commands().ChooseFolder = [&] { return folder; };
    Commands().APublishToFolder->trigger();
    ASSERT_TRUE(Messages.isEmpty()) << "an empty folder is not asked about";
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Page3.htm")));
    // notes.txt stands for the user's own file, which no publish may remove.
    Dir.WriteFile(QStringLiteral("site/notes.txt"), QByteArray("mine"));
    window.Card()->SetModified(false);
    // The new window must be the active one, so the next publish exports this one-page card.
    TCardForm& shorter = AddWindow(TCardLayout::CertificatePortrait);
    ASSERT_EQ(Form->ActiveCardFormWindow(), &shorter);
    AddObject(shorter, ltWebAddress, QStringLiteral("https://example.com/"));
    // Each file is listed with a hash of its bytes, so the before and after comparison catches
    // changed contents, not only changed names.
    const auto contents = [&] {
        QStringList files;
        for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
            QFile file(QDir(folder).filePath(name));
            files.append(name + QLatin1Char(' ') +
                         QString::number(qHash(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray())));
        }
        return files;
    };
    const QStringList before = contents();
    QStringList asked;
    // The hook records each question and returns answer, which starts as No and is later switched
    // to Yes.
    int answer = mrNo;
    SetMessageDialogHook([&](const TMessageDialogRequest& request) {
        asked.append(request.Msg);
        return answer;
    });

    Commands().APublishToFolder->trigger();

    // Exactly one question, naming the folder, is asked on each publish over the longer export.
    EXPECT_EQ(asked, QStringList{Format(SReplaceWebSite, {folder})});
    EXPECT_EQ(contents(), before) << "No leaves every file as it was";

    asked.clear();
    answer = mrYes;
    Commands().APublishToFolder->trigger();

    EXPECT_EQ(asked, QStringList{Format(SReplaceWebSite, {folder})});
    // After Yes, the earlier export's Page2.htm, Page3.htm and their pictures are gone, while the
    // new site's files and notes.txt remain.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Image1.jpg", "index.htm", "notes.txt"}));
    QFile home(folder + QStringLiteral("/index.htm"));
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    EXPECT_TRUE(home.readAll().contains("href=\"https://example.com/\""));
    shorter.Card()->SetModified(false);
}

// The links left out of the site are named, each with its page and reason.
TEST_F(WebCommandsTest, ALinkLeftOutOfTheSiteIsNamed) {
    Start();
    TCardForm& window = AddWindow(TCardLayout::CertificatePortrait);
    // A javascript: link is refused for its scheme, and a bare file name is refused for lacking a
    // full path; both sit on page 1.
    AddObject(window, ltWebAddress, QStringLiteral("javascript:alert(1)"));
    AddObject(window, ltFile, QStringLiteral("notes.txt"));
    const QString folder = Dir.File(QStringLiteral("site"));
    Commands().ChooseFolder = [&] { return folder; };

    Commands().APublishToFolder->trigger();

    ASSERT_EQ(Messages.size(), 1);
    // Both refusals arrive in a single message, one line each, in the order the objects were
    // added.
    EXPECT_EQ(Messages.front(),
              Format(SWebLinkLeftOut, {QStringLiteral("javascript:alert(1)"), 1,
                                       Format(SLinkSchemeNotPublished, {QStringLiteral("javascript")})}) +
                  QLatin1Char('\n') +
                  Format(SWebLinkLeftOut, {QStringLiteral("notes.txt"), 1, QString::fromUtf8(SLinkNeedsFullPath)}));
    // Left-out links do not stop the export; the home page is still written.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/index.htm")));
    window.Card()->SetModified(false);
}

TEST_F(WebCommandsTest, PreviewWebSiteWritesAFreshSiteAndOpensItsHomePage) {
    Start();
    AddWindow(TCardLayout::CertificatePortrait);
    const QString temp = TWebCommands::TempWebFolder();
    // The preview folder lies under the test's temporary directory, which stands in for the user's
    // cache folder.
    EXPECT_TRUE(temp.startsWith(Dir.Path())) << "in the user's cache folder";
    QDir().mkpath(temp);
    // A stale page left from an earlier preview must be deleted, showing that the preview rebuilds
    // the folder rather than adding to it.
    QFile stale(temp + QStringLiteral("/Page7.htm"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QStringList opened;
    SetShellLauncher([&](const QString& fileName) {
        opened.append(fileName);
        return true;
    });

    Commands().APreviewWebSiteExecute();

    EXPECT_EQ(opened, QStringList{QDir(temp).filePath(QStringLiteral("index.htm"))});
    EXPECT_FALSE(QFileInfo::exists(stale.fileName()));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(WebCommandsTest, WithoutABrowserThePreviewSaysSo) {
    Start();
    AddWindow(TCardLayout::CertificatePortrait);
    // The launcher reports failure, as when no browser can open the page.
    SetShellLauncher([](const QString&) { return false; });

    Commands().APreviewWebSiteExecute();

    EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SNoWebBrowser)});
}

TEST_F(WebCommandsTest, AnExportThatCannotBeWrittenIsShownToTheUser) {
    Start();
    AddWindow(TCardLayout::CertificatePortrait);
    const QString blocked = Dir.File(QStringLiteral("blocked"));
    // A plain file already holds the chosen path, so the export folder cannot be made there.
    Dir.WriteFile(QStringLiteral("blocked"), QByteArray("a file"));
    Commands().ChooseFolder = [&] { return blocked; };
    QStringList errors;
    // The failure reaches the event exception handler as an exception whose text must name the
    // path.
    SetEventExceptionHandler(
        [&](QObject*, const std::exception& e) { errors.append(QString::fromUtf8(e.what())); });

    Commands().APublishToFolder->trigger();

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("blocked"))) << errors.front().toStdString();
}

TEST_F(WebCommandsTest, PageNamePropertiesChangeTheNamesOfTheNextExport) {
    Start();
    AddWindow(TCardLayout::CertificatePortrait);
    WhenFormShown<TWebNameDlg>(
        [](TWebNameDlg& dialog) {
            // Picking the second entry in both combos yields the home page name default.html,
            // which the next check expects.
            dialog.NameCombo->setCurrentIndex(1);
            dialog.ExtensionCombo->setCurrentIndex(1);
        },
        [](TWebNameDlg& dialog) { dialog.OKBtn->click(); });
    Commands().APageNameProperties->trigger();
    EXPECT_EQ(Commands().Generator().HomePageName(), QStringLiteral("default.html"));

    const QString folder = Dir.File(QStringLiteral("named"));
    Commands().ChooseFolder = [&] { return folder; };
    // The names chosen in the dialog must carry over to the next export.
    Commands().APublishToFolder->trigger();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/default.html")));
}

TEST_F(WebCommandsTest, LinkPropertiesSetTheLinkOfTheSelectedObject) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow(TCardLayout::BifoldVertical);
    TTestCardObject& obj = AddObject(window);
    window.Select(&obj);
    window.Card()->SetModified(false);
    // The value -1 marks that the dialog was never shown.
    int32_t maximum = -1;
    WhenFormShown<TLinkTypeDlg>(
        [&](TLinkTypeDlg& dialog) {
            // The spin box's maximum is read before any change, to check the page range the dialog
            // offers.
            maximum = dialog.PageUpDn->maximum();
            dialog.ProjectRadio->click();
            // Choosing a project link to page 3 should store the type ltPage and the target as the
            // text "3".
            dialog.PageUpDn->setValue(3);
        },
        [](TLinkTypeDlg& dialog) { dialog.OKBtn->click(); });

    // The window actions are refreshed after the selection, before the link properties action is
    // triggered.
    form.UpdateWindowActions();
    form.Tools()->AWebLinkProps->trigger();

    // On a folded card the range equals the number of panels on the first page.
    EXPECT_EQ(maximum, window.Card()->GetPage(0)->Count()) << "a folded card links its page's panels";
    EXPECT_EQ(obj.LinkType, ltPage);
    EXPECT_EQ(obj.LinkTarget, QStringLiteral("3"));
    // The modified flag was cleared before the dialog, so being set now shows that the link change
    // marked the card.
    EXPECT_TRUE(window.Card()->Modified());
}

TEST_F(WebCommandsTest, PrintPreviewShowsTheActiveDocumentFromItsFirstPage) {
    Start();
    TCardForm& window = AddWindow(TCardLayout::CertificatePortrait);
    window.Card()->Add(std::make_unique<TCardPage>(TCardLayout::CertificatePortrait));
    window.Card()->LayoutPages();
    // The window shows its second page, yet the preview must open at index 0.
    window.SetCurrentPage(1);
    int32_t shownPage = -1;
    // The first lambda records the page shown when the preview opens; the second closes the
    // preview.
    WhenFormShown<TPrintPreviewForm>([&](TPrintPreviewForm& preview) { shownPage = preview.PreviewPage(); },
                                     [](TPrintPreviewForm& preview) { preview.Close->click(); });

    Commands().APrintPreview->trigger();

    EXPECT_EQ(shownPage, 0);
}

} // namespace

} // namespace brevanto
