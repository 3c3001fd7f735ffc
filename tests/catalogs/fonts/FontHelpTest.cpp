// The font catalog and the help pages the build makes: every help context of its
// windows has its part there, with a page of its own; Help > Contents opens the
// help page and F1 the page of the focused control's part, and when no browser
// starts, the error that reaches the program's exception handler (which shows it
// in a message box) names the page.
#include "catalogs/fonts/FontSearchForm.h"
#include "catalogs/fonts/InstalledFontsForm.h"
#include "catalogs/fonts/SampleGridForm.h"
#include "platform/help/Help.h"
#include "tests/catalogs/fonts/FontTestSupport.h"
#include "tests/support/FakeHelpBrowser.h"
#include "tests/support/HelpContexts.h"
#include "tests/support/HelpPage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QUrl>

namespace qlafont {

namespace {

const QString FontHelpFile = QDir(QStringLiteral(QLAFONT_PROGRAM_DIR)).filePath(QStringLiteral("fontl.htm"));

class FontHelp : public ::testing::Test {
protected:
    FontCatalogFolder FFolder{{QStringLiteral("Handwriting")}};
    TFakeHelpBrowser FBrowser{FontHelpFile};
};

TEST_F(FontHelp, EveryHelpContextOfTheWindowsHasItsPartOnTheBuiltPage) {
    TFontSearchForm search(FFolder.SettingsFile());
    TInstalledFontsForm installed;
    TSampleGridForm grid(FFolder.SettingsFile());
    QSet<int> contexts;
    for (const QObject* window : std::initializer_list<const QObject*>{&search, &installed, &grid})
        contexts.unite(HelpContextsOf(*window));
    EXPECT_FALSE(contexts.isEmpty());
    for (int context : contexts)
        EXPECT_TRUE(HasPartWithText(FontHelpFile, HelpContextAnchor(context))) << context;
}

TEST_F(FontHelp, ContentsOpensThePageAndF1ThePartOfTheFocusedControl) {
    TFontSearchForm search(FFolder.SettingsFile());
    search.Contents1()->trigger();
    TInstalledFontsForm installed;
    installed.show();
    installed.RadioGroup1()->findChild<QRadioButton*>()->setFocus();
    PressF1(installed);
    ASSERT_EQ(FBrowser.Opened.size(), 2);
    EXPECT_EQ(FBrowser.Opened[0], QUrl::fromLocalFile(FontHelpFile));
    EXPECT_EQ(FBrowser.Opened[1],
              QUrl::fromLocalFile(HelpPartFileName(FontHelpFile, HelpContextAnchor(1600))));
    EXPECT_EQ(FBrowser.LastAnchor(), HelpContextAnchor(1600));
    EXPECT_EQ(FBrowser.HandledErrors, QStringList());
}

TEST_F(FontHelp, WithoutABrowserTheErrorNamesThePage) {
    FBrowser.SetWorks(false);
    TFontSearchForm search(FFolder.SettingsFile());
    search.Contents1()->trigger();
    TSampleGridForm grid(FFolder.SettingsFile());
    grid.show();
    PressF1(grid);
    // The page F1 opened: the grid's part, or the contents when the grid has no focus.
    ASSERT_EQ(FBrowser.Opened.size(), 2);
    const QString f1Page = FBrowser.Opened[1].toLocalFile();
    EXPECT_TRUE(f1Page == FontHelpFile || f1Page == HelpPartFileName(FontHelpFile, HelpContextAnchor(1700)))
        << f1Page.toStdString();
    EXPECT_EQ(FBrowser.HandledErrors,
              QStringList({HelpNotShownMessage(FontHelpFile), HelpNotShownMessage(f1Page)}));
}

} // namespace

} // namespace qlafont
