// The editor's help and the pages the build makes: the windows and dialogs have
// their parts there, each with a page of its own; the reminders' Help button opens
// its part's page, or says in an error box that names the page why it cannot.
#include "carddoc/dialogs/TextForm.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/events/EventMsg.h"
#include "editor/events/EventsForm.h"
#include "editor/forms/FieldInputOrderForm.h"
#include "editor/forms/PersonalizeForm.h"
#include "editor/merge/DatabaseCommands.h"
#include "editor/merge/EditDBForm.h"
#include "editor/newdoc/BannerWidthForm.h"
#include "editor/newdoc/BusinessCardTypeForm.h"
#include "editor/newdoc/CardType.h"
#include "editor/newdoc/ConvertCardType.h"
#include "editor/newdoc/OpenTemp.h"
#include "editor/newdoc/SelectFieldsForm.h"
#include "editor/newdoc/Wizard.h"
#include "editor/print/PrintPreview.h"
#include "editor/tools/EditCustomDictionaryForm.h"
#include "editor/tools/ModifyUsersForm.h"
#include "editor/web/WebLink.h"
#include "editor/web/WebName.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/database/ChooseAddressBookForm.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/help/Help.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/editor/EventTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/FakeHelpBrowser.h"
#include "tests/support/HelpPage.h"

#include <gtest/gtest.h>
#include <memory>

#include <QDir>
#include <QTest>
#include <QUrl>

namespace brevanto {

namespace {

// The built help page in the program directory; every anchor checked below must have its own part
// in it.
const QString EditorHelpFile =
    QDir(QStringLiteral(BREVANTO_PROGRAM_DIR)).filePath(QStringLiteral("brevanto.htm"));

class EditorHelp : public testing::Test {
protected:
    // One event table and the reminders due from it on a given day feed the messages form, which
    // is shown so tests can click its Help button and check that it stays visible.
    void SetUp() override {
        FTable = MakeEventTable({{"Birthday", 14, Day(2005, 3, 1)}});
        FReminders = DueReminders(*FTable, Day(2005, 2, 20));
        FForm = std::make_unique<TMessagesForm>(*FTable, FReminders);
        FForm->show();
    }

    // Declared first, so the fake browser is built before the forms and destroyed after them; it
    // records each opened URL and the last anchor asked for.
    TFakeHelpBrowser FBrowser{EditorHelpFile};
    std::unique_ptr<TEventTable> FTable;
    TEventLines FReminders;
    std::unique_ptr<TMessagesForm> FForm;
};

// Each context is turned into its anchor, which must appear as text of a part in the built page;
// the failing context is printed.
TEST_F(EditorHelp, TheWindowsHaveTheirPartsOnTheBuiltPage) {
    const TEventsForm events(*FTable);
    for (int context : {events.HelpContext(), FForm->HelpContext(), MainFormHelpContext, CardFormHelpContext})
        EXPECT_TRUE(HasPartWithText(EditorHelpFile, HelpContextAnchor(context))) << context;
}

TEST_F(EditorHelp, TheMergeAndFormDialogsHaveTheirPartsOnTheBuiltPage) {
    for (int context : {OpenDatabaseHelpContext, CreateDatabaseHelpContext, EditDatabaseHelpContext,
                        EditDBFormHelpContext, FieldInputOrderHelpContext, PersonalizeHelpContext,
                        EditCustomDictionaryHelpContext, ModifyUsersHelpContext, CardTypeHelpContext,
                        OpenTemplateHelpContext, ChooseAddressBookHelpContext, SelectFieldsHelpContext})
        EXPECT_TRUE(HasPartWithText(EditorHelpFile, HelpContextAnchor(context))) << context;
}

TEST_F(EditorHelp, TheDocumentTypeWizardPreviewAndWebDialogsHaveTheirPartsOnTheBuiltPage) {
    for (int context :
         {ConvertCardTypeHelpContext, BannerWidthHelpContext, BusinessCardTypeHelpContext, WizardHelpContext,
          PrintPreviewHelpContext, LinkTypeDlgHelpContext, WebNameDlgHelpContext, TextFormHelpContext})
        EXPECT_TRUE(HasPartWithText(EditorHelpFile, HelpContextAnchor(context))) << context;
}

// One click opens exactly one URL, the local file of the messages form's part, with its anchor,
// and leaves the reminders open.
TEST_F(EditorHelp, TheRemindersHelpButtonOpensTheirPartAndKeepsThemOpen) {
    FForm->Help->click();
    ASSERT_EQ(FBrowser.Opened.size(), 1);
    EXPECT_EQ(FBrowser.Opened[0], QUrl::fromLocalFile(HelpPartFileName(
                                      EditorHelpFile, HelpContextAnchor(MessagesFormHelpContext))));
    EXPECT_EQ(FBrowser.LastAnchor(), HelpContextAnchor(MessagesFormHelpContext));
    EXPECT_TRUE(FForm->isVisible());
}

TEST_F(EditorHelp, TheEventDatabaseHelpButtonOpensItsPart) {
    TEventsForm events(*FTable);
    events.Help->click();
    EXPECT_EQ(FBrowser.LastAnchor(), HelpContextAnchor(EventsFormHelpContext));
}

TEST_F(EditorHelp, WithoutABrowserTheHelpButtonSaysSoNamingThePage) {
    // SetWorks(false) makes the fake browser fail, so the help call must fall back to an error
    // box.
    FBrowser.SetWorks(false);
    TMessageCapture capture;
    FForm->Help->click();
    // The box text is the not-shown message naming the part's file, with a full stop appended,
    // under the error caption.
    EXPECT_EQ(capture.Messages, QStringList{HelpNotShownMessage(HelpPartFileName(
                                                EditorHelpFile, HelpContextAnchor(MessagesFormHelpContext))) +
                                            u'.'});
    EXPECT_EQ(capture.Captions, QStringList{QString::fromUtf8(SMsgDlgError)});
    EXPECT_TRUE(FForm->isVisible());
}

TEST_F(EditorHelp, TheBannerAndBusinessCardHelpButtonsOpenTheirParts) {
    TBannerWidthForm banner(3000, false);
    banner.Help->click();
    EXPECT_EQ(FBrowser.LastAnchor(), HelpContextAnchor(BannerWidthHelpContext));
    TBusinessCardTypeForm business(TCardLayout::BusinessCardConnected);
    business.Help->click();
    EXPECT_EQ(FBrowser.LastAnchor(), HelpContextAnchor(BusinessCardTypeHelpContext));
}

// F1 pressed on the document window's canvas, with a fake host behind the form, must ask for the
// document window's part.
TEST_F(EditorHelp, F1InADocumentWindowOpensItsPart) {
    FakeCardFormHost host;
    TCardForm form(host);
    QTest::keyClick(form.DTPWindow()->Canvas(), Qt::Key_F1);
    EXPECT_EQ(FBrowser.LastAnchor(), HelpContextAnchor(CardFormHelpContext));
}

} // namespace

} // namespace brevanto
