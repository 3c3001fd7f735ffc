// The viewer's Help menu and the pages the build makes: each command opens the
// page of a part of the viewer's help, and a browser that cannot be started is reported in an error box
// that names the page.
#include "foundation/winutil/MessageBoxes.h"
#include "platform/help/Help.h"
#include "tests/support/FakeHelpBrowser.h"
#include "tests/support/HelpPage.h"
#include "tests/support/TempDir.h"
#include "viewer/ThumbnailForm.h"

#include <gtest/gtest.h>
#include <memory>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ombrix {

namespace {

// The page path comes from the program folder the build passes in as BREVANTO_PROGRAM_DIR.
const QString HelpFile = QDir(QStringLiteral(BREVANTO_PROGRAM_DIR)).filePath(QStringLiteral("Ombrix32.htm"));

class ViewerHelp : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own form, opened on a fresh temporary folder.
        FForm = std::make_unique<TThumbnailForm>(FDir.Path());
        // Read after the form exists; the first test checks only that its file name matches
        // HelpFile's.
        FOwnHelpFile = HelpFileName();
        FBrowser = std::make_unique<TFakeHelpBrowser>(HelpFile);
        // The hook stands in for message boxes: it records each text and whether it was an error
        // box, and answers mrOk at once so no dialog waits.
        SetMessageDialogHook([this](const TMessageDialogRequest& request) {
            FMessages.append(request.Msg);
            FErrors.append(request.Type == TMsgDlgType::mtError);
            return int(mrOk);
        });
    }

    void TearDown() override {
        // The hook captures this, so it is removed before the fixture's members go.
        SetMessageDialogHook({});
        FBrowser.reset();
        FForm.reset();
    }

    TempDir FDir;
    std::unique_ptr<TThumbnailForm> FForm;
    QString FOwnHelpFile;
    std::unique_ptr<TFakeHelpBrowser> FBrowser;
    QStringList FMessages;
    QList<bool> FErrors;
};

TEST_F(ViewerHelp, HelpCommandsOpenTheirPartsOfTheBuiltPage) {
    EXPECT_EQ(QFileInfo(FOwnHelpFile).fileName(), QFileInfo(HelpFile).fileName());
    for (QAction* command : {FForm->MContents(), FForm->MHelpOnHelp()}) {
        SCOPED_TRACE(command->text().toStdString());
        // Cleared for each command, so the size check counts only what this command opened.
        FBrowser->Opened.clear();
        command->trigger();
        ASSERT_EQ(FBrowser->Opened.size(), 1);
        const QString anchor = FBrowser->LastAnchor();
        EXPECT_EQ(FBrowser->Opened[0], QUrl::fromLocalFile(HelpPartFileName(HelpFile, anchor)));
        EXPECT_TRUE(HasPartWithText(HelpFile, anchor)) << anchor.toStdString();
    }
    // After the loop the last anchor belongs to the last command, Help on Help.
    EXPECT_EQ(FBrowser->LastAnchor(), QStringLiteral("using-help"));
    EXPECT_EQ(FMessages, QStringList());
}

TEST_F(ViewerHelp, ABrowserThatCannotStartIsReportedInAnErrorBoxNamingThePage) {
    FBrowser->SetWorks(false);
    FForm->MContents()->trigger();
    FForm->MHelpOnHelp()->trigger();
    // Contents asks for context 1's anchor; each message gets a closing full stop.
    EXPECT_EQ(
        FMessages,
        QStringList({HelpNotShownMessage(HelpPartFileName(HelpFile, HelpContextAnchor(1))) + u'.',
                     HelpNotShownMessage(HelpPartFileName(HelpFile, QStringLiteral("using-help"))) + u'.'}));
    EXPECT_EQ(FErrors, QList<bool>({true, true}));
}

} // namespace

} // namespace ombrix
