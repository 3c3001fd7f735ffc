#include "platform/help/Help.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QUrl>

namespace {

// Every help call of a test goes to a help file of its own and to a fake browser
// that records the addresses it is given.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        FHelpFile = FDir.WriteFile(QStringLiteral("program.htm"), "<html></html>");
        SetHelpFileName(FHelpFile);
        SetHelpOpener([this](const QUrl& url) {
            FOpened.append(url);
            return FBrowserWorks;
        });
    }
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
    SetHelpFileName(QString());
    QString expected =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("test_platform_help.htm"));
    EXPECT_EQ(HelpFileName(), expected);
}

TEST_F(HelpTest, EachCallOpensTheHelpFileAtItsAnchor) {
    struct Case {
        std::function<void()> call;
        QString fragment;
    };
    const std::vector<Case> cases = {
        {[] { OpenHelpContext(10009); }, QStringLiteral("context-10009")},
        {[] { OpenHelpContext(1); }, QStringLiteral("context-1")},
        {[] { OpenHelpContents(); }, QString()},
        {[] { OpenHelpOnHelp(); }, QStringLiteral("using-help")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment.toStdString());
        FOpened.clear();
        c.call();
        ASSERT_EQ(FOpened.size(), 1);
        EXPECT_EQ(FOpened[0].toLocalFile(), FHelpFile);
        EXPECT_EQ(FOpened[0].fragment(), c.fragment);
        EXPECT_EQ(FOpened[0].hasFragment(), !c.fragment.isEmpty());
    }
}

TEST_F(HelpTest, MissingHelpFileRaisesAnErrorNamingTheFileAndOpensNothing) {
    QString missing = FDir.File(QStringLiteral("missing.htm"));
    SetHelpFileName(missing);
    try {
        OpenHelpContext(5);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot find the help file ") + missing);
    }
    EXPECT_TRUE(FOpened.isEmpty());
}

TEST_F(HelpTest, BrowserThatCannotStartRaisesAnError) {
    FBrowserWorks = false;
    try {
        OpenHelpContents();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot show the help file ") + FHelpFile);
    }
}

TEST_F(HelpTest, FolderNamedLikeTheHelpFileIsNoHelpFile) {
    SetHelpFileName(FDir.Path());
    EXPECT_THROW(OpenHelpContents(), Exception);
    EXPECT_TRUE(FOpened.isEmpty());
}

} // namespace
