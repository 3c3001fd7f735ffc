// The phrase catalog and the help page the build makes: every help context of its
// window has its part there; when no browser starts, the error that reaches the
// program's exception handler (which shows it in a message box) names the page,
// whether the help was asked for by menu, by F1 or by the about box's link.
#include "catalogs/phrases/PhraseAboutBox.h"
#include "platform/db/controls/DBMemo.h"
#include "platform/help/Help.h"
#include "tests/catalogs/phrases/PhraseTestSupport.h"
#include "tests/support/FakeHelpBrowser.h"
#include "tests/support/HelpContexts.h"
#include "tests/support/HelpPage.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace orvessa {

namespace {

// The help context of the phrase text (catalogs/phrases/PhraseForm.cpp).
constexpr int PhraseHelpContext = 201;

class PhraseHelp : public PhraseTest {
protected:
    const QString FHelpFile = QDir(ProgramFolder()).filePath(QStringLiteral("Phrase.htm"));
    TFakeHelpBrowser FBrowser{FHelpFile};
};

TEST_F(PhraseHelp, EveryHelpContextOfTheWindowHasItsPartOnTheBuiltPage) {
    const QSet<int> contexts = HelpContextsOf(Form());
    EXPECT_FALSE(contexts.isEmpty());
    for (int context : contexts)
        EXPECT_TRUE(HasPartWithText(FHelpFile, HelpContextAnchor(context))) << context;
}

TEST_F(PhraseHelp, TheAboutBoxLinkOpensThePage) {
    TPhraseAboutBox about(&Form());
    Q_EMIT about.WebLink->linkActivated(HelpUrl(QString()).toString());
    ASSERT_EQ(FBrowser.Opened.size(), 1);
    EXPECT_EQ(FBrowser.Opened[0].toLocalFile(), FHelpFile);
    EXPECT_FALSE(FBrowser.Opened[0].hasFragment());
}

TEST_F(PhraseHelp, WithoutABrowserTheErrorNamesThePage) {
    FBrowser.SetWorks(false);
    TPhraseForm& form = Form();
    form.Contents1->trigger();
    form.show();
    form.DBMemo1->setFocus();
    PressF1(form);
    TPhraseAboutBox about(&form);
    Q_EMIT about.WebLink->linkActivated(HelpUrl(QString()).toString());
    EXPECT_EQ(FBrowser.Opened.size(), 3);
    const QString phrasePart = HelpPartFileName(FHelpFile, HelpContextAnchor(PhraseHelpContext));
    EXPECT_EQ(FBrowser.HandledErrors,
              QStringList({HelpNotShownMessage(FHelpFile), HelpNotShownMessage(phrasePart),
                           HelpNotShownMessage(FHelpFile)}));
}

} // namespace

} // namespace orvessa
