/*
 * Tests the main window's change-label-type command. The fixture copies the label stock table
 * files into the test folder and starts the form with one label document marked unmodified, then
 * refreshes the actions. Each test triggers the command and drives the shown wizard through
 * WhenFormShown callbacks. It then checks the card's sheet geometry and modified flag, and that
 * the form holds no wizard afterwards.
 */
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/commands/CommandState.h"
#include "editor/document/CardWin.h"
#include "editor/newdoc/Wizard.h"
#include "editor/newdoc/WizardChoice.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DBDataList.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/WizardTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>

namespace brevanto {

namespace {

// The main window with the label stock table the build makes in its program folder.
class ChangeLabelType : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // The old copy is removed first because QFile::copy does not overwrite an existing file.
        for (const char* name : {"LABLIST.DB", "LABLIST.PX"}) {
            QFile::remove(Dir.File(name));
            ASSERT_TRUE(QFile::copy(QDir(BREVANTO_PROGRAM_DIR).filePath(name), Dir.File(name)));
        }
        Start();
        Window = &AddWindow(TCardLayout::Label);
        Window->Card()->Category = LabelCategory;
        // Cleared so that a test can tell whether the command changed the card.
        Window->Card()->SetModified(false);
        // Recomputes command visibility for the label category.
        Form->ActionManagerUpdate();
    }

    void RunCommand() { Form->Action(TCommand::AChangeLabelType)->trigger(); }

    TCardForm* Window = nullptr;
};

// Chooses a stock on the type page, then ends on the similarity page with Create.
void ChooseStock(TWizardForm& wizard, const QString& catNum) {
    // Index 1 of the type radio group is chosen, and the click handlers are then called directly
    // so the wizard reacts as if clicked. Catalogue numbers are compared after trimming; if none
    // matches, no stock item is chosen.
    wizard.Next->click();
    wizard.RGLabType->SetItemIndex(1);
    wizard.RGLabTypeClick();
    for (int i = 0; i < wizard.StockList->count(); ++i) {
        if (wizard.StockList->item(i)->text().trimmed() == catNum)
            wizard.StockList->SetItemIndex(i);
    }
    wizard.LabelListClick();
    wizard.Next->click();
}

TEST_F(ChangeLabelType, MainWindowMakesTheWizard) {
    // The wizard is parented to the main form, opens on the category passed, and is not in
    // change-label-type mode.
    std::unique_ptr<TNewDocumentWizard> wizard = Form->CreateNewDocumentWizard(2, false);
    auto* form = dynamic_cast<TWizardForm*>(wizard.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SelectedCategory(), 2);
    EXPECT_FALSE(form->ChangeLabelType());
    EXPECT_EQ(form->parentWidget(), Form.get());
}

TEST_F(ChangeLabelType, CommandShowsForLabelDocuments) {
    QAction* command = Form->Action(TCommand::AChangeLabelType);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isVisible());
    EXPECT_TRUE(Form->MFile->actions().contains(command));
    // With category 0 the command is hidden after the update.
    Window->Card()->Category = 0;
    Form->ActionManagerUpdate();
    EXPECT_FALSE(command->isVisible());
}

TEST_F(ChangeLabelType, NewStockMakesTheSheet) {
    const TStockRow row = StockListRow("Avery 5167");
    // The chosen stock must differ from the current sheet so that the change can be seen.
    ASSERT_NE(Window->Card()->Sheet.Down, row.NumDown);
    WhenFormShown<TWizardForm>(
        [](TWizardForm& wizard) {
            EXPECT_TRUE(wizard.ChangeLabelType());
            ChooseStock(wizard, "Avery 5167");
            EXPECT_TRUE(wizard.BCreate->isEnabled());
        },
        [](TWizardForm& wizard) { wizard.BCreate->click(); });
    RunCommand();
    const TCard& card = *Window->Card();
    EXPECT_EQ(card.Sheet.Across, row.NumAcross);
    EXPECT_EQ(card.Sheet.Down, row.NumDown);
    EXPECT_EQ(card.Sheet.LabelWidth, row.LabelWidth);
    EXPECT_EQ(card.Sheet.LabelHeight, row.LabelHeight);
    EXPECT_EQ(card.Sheet.LeftMargin, row.SpacingLeft);
    const TPanelGeometry panel = card.GetPage(0)->GetPanel(0)->Geometry();
    EXPECT_EQ(panel.Size.X, row.LabelWidth);
    EXPECT_EQ(panel.Size.Y, row.LabelHeight);
    EXPECT_TRUE(card.Modified());
    // The form no longer holds the wizard once the command ends.
    EXPECT_EQ(Form->NewDocumentWizard(), nullptr);
}

TEST_F(ChangeLabelType, CancelChangesNothing) {
    const TSheetGeometry before = Window->Card()->Sheet;
    WhenFormShown<TWizardForm>([](TWizardForm& wizard) { ChooseStock(wizard, "Avery 5167"); },
                               [](TWizardForm& wizard) { wizard.Cancel->click(); });
    RunCommand();
    EXPECT_EQ(Window->Card()->Sheet, before);
    EXPECT_FALSE(Window->Card()->Modified());
    EXPECT_EQ(Form->NewDocumentWizard(), nullptr);
}

} // namespace

} // namespace brevanto
