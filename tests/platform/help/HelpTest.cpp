/*
 * Checks how help requests become files: the default help file name, the page of each part beside
 * the help file, which page each call opens, and the errors raised when a page, the help file or
 * the browser fails. SetHelpFileName and SetHelpOpener set state shared by every help call, so
 * SetUp sets both for each test and TearDown clears them.
 */
#include "platform/help/Help.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/HelpPage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QUrl>

namespace {

// Every help call of a test goes to a help file of its own, with pages for a few
// parts beside it, and to a fake browser that records the addresses it is given.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        FHelpFile = WriteHelpPages(
            FDir, QStringLiteral("program.htm"),
            {QStringLiteral("context-10009"), QStringLiteral("context-1"), QStringLiteral("using-help")});
        SetHelpFileName(FHelpFile);
        // The opener stands in for the desktop's browser: it records each address and reports
        // success or failure as FBrowserWorks says.
        SetHelpOpener([this](const QUrl& url) {
            FOpened.append(url);
            return FBrowserWorks;
        });
    }
    // Clearing both keeps one test's help file and opener from reaching the next.
    void TearDown() override {
        SetHelpOpener({});
        SetHelpFileName(QString());
    }

    TempDir FDir;
    QString FHelpFile;
    QList<QUrl> FOpened;
    bool FBrowserWorks = true;
};

TEST_F(HelpTest, DefaultHelpFileIsNamedAfterTheProgramInItsFolder) {
    // An empty name brings back the default, expected in the application's folder.
    SetHelpFileName(QString());
    QString expected =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("test_platform_help.htm"));
    EXPECT_EQ(HelpFileName(), expected);
}

// A desktop's opener may drop the "#anchor" of an address: each part is a page of
// its own, opened by an address without one.
TEST_F(HelpTest, EachCallOpensThePageOfItsPartWithoutAnAnchor) {
    struct Case {
        std::function<void()> call;
        QString page;
    };
    // A part's page takes the help file's base name, a dash, the part and .htm: context 10009
    // opens program-context-10009.htm beside program.htm.
    const std::vector<Case> cases = {
        {[] { OpenHelpContext(10009); }, FDir.File(QStringLiteral("program-context-10009.htm"))},
        {[] { OpenHelpContext(1); }, FDir.File(QStringLiteral("program-context-1.htm"))},
        {[] { OpenHelpContents(); }, FHelpFile},
        // No context: the contents.
        {[] { OpenHelpContext(0); }, FHelpFile},
        {[] { OpenHelpOnHelp(); }, FDir.File(QStringLiteral("program-using-help.htm"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        FOpened.clear();
        c.call();
        ASSERT_EQ(FOpened.size(), 1);
        EXPECT_EQ(FOpened[0].toLocalFile(), c.page);
        EXPECT_FALSE(FOpened[0].hasFragment());
        EXPECT_EQ(FOpened[0], QUrl::fromLocalFile(c.page));
    }
}

TEST_F(HelpTest, ThePageOfAPartLiesBesideTheHelpPage) {
    EXPECT_EQ(HelpPartFileName(QStringLiteral("/opt/brevanto/lib/fontl.htm"), QStringLiteral("context-1000")),
              QStringLiteral("/opt/brevanto/lib/fontl-context-1000.htm"));
    EXPECT_EQ(HelpPartFileName(QStringLiteral("/a b/Phrase.htm"), QStringLiteral("using-help")),
              QStringLiteral("/a b/Phrase-using-help.htm"));
    // HelpUrl uses the help file set in SetUp; comparing fully encoded strings checks the escaping
    // of the path as well.
    EXPECT_EQ(
        HelpUrl(QStringLiteral("context-1")).toString(QUrl::FullyEncoded),
        QUrl::fromLocalFile(FDir.File(QStringLiteral("program-context-1.htm"))).toString(QUrl::FullyEncoded));
}

TEST_F(HelpTest, AContextWithoutAPageRaisesAnErrorNamingThePage) {
    try {
        // No page was written for context 77; the error names that page and the opener is never
        // called.
        OpenHelpContext(77);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot find the help file ") +
                                   FDir.File(QStringLiteral("program-context-77.htm")));
    }
    EXPECT_TRUE(FOpened.isEmpty());
}

TEST_F(HelpTest, MissingHelpFileRaisesAnErrorNamingTheFileAndOpensNothing) {
    QString missing = FDir.File(QStringLiteral("missing.htm"));
    // The help file is checked before any part page: context 5 has no page either, yet the message
    // names the help file itself.
    SetHelpFileName(missing);
    try {
        OpenHelpContext(5);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot find the help file ") + missing);
    }
    EXPECT_TRUE(FOpened.isEmpty());
}

TEST_F(HelpTest, BrowserThatCannotStartRaisesAnErrorNamingThePage) {
    // A failing opener raises "Cannot show" with the path it was given: the help file for the
    // contents, the page of using-help for help on help.
    FBrowserWorks = false;
    try {
        OpenHelpContents();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot show the help file ") + FHelpFile);
    }
    try {
        OpenHelpOnHelp();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot show the help file ") +
                                   FDir.File(QStringLiteral("program-using-help.htm")));
    }
}

TEST_F(HelpTest, FolderNamedLikeTheHelpFileIsNoHelpFile) {
    // A folder at the help file's path is refused before anything opens.
    SetHelpFileName(FDir.Path());
    EXPECT_THROW(OpenHelpContents(), Exception);
    EXPECT_TRUE(FOpened.isEmpty());
}

} // namespace
