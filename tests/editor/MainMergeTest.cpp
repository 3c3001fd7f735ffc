/*
 * Exercises the main window's database and form commands: where the Database menu, the record
 * navigator and the form actions sit in the menu bar, menus and tool bar, and when they turn on.
 * Each test gets a fresh main window from Start(). Enabled states are only recomputed by
 * ActionManagerUpdate, so every change to the open documents is followed by that call before its
 * checks.
 */
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/forms/FormActions.h"
#include "editor/merge/DatabaseCommands.h"
#include "editor/merge/RecordNavigator.h"
#include "platform/db/controls/DBNavigator.h"
#include "tests/editor/MainFormTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace brevanto {

namespace {

// Adds nothing to MainFormTest; the tests only run under a suite name of their own.
class MainMergeTest : public MainFormTest {};

// Collects the texts of the menu bar's top-level actions in bar order, with their & markers as
// set, so tests can compare positions and exact titles such as "&Help".
QStringList MenuTitles(const TMainForm& form) {
    QStringList titles;
    for (QAction* item : form.menuBar()->actions())
        titles.append(item->text());
    return titles;
}

TEST_F(MainMergeTest, TheDatabaseMenuAndTheNavigatorFollowTheActiveDocument) {
    TMainForm& main = Start();
    ASSERT_NE(main.DatabaseCommands, nullptr);
    const QStringList titles = MenuTitles(main);
    // Database must stand left of Tools, Personalize must be present, and Help must be the very
    // last title.
    EXPECT_LT(titles.indexOf("&Database"), titles.indexOf("&Tools"));
    EXPECT_GE(titles.indexOf("Per&sonalize"), 0);
    EXPECT_EQ(titles.last(), "&Help");
    auto* viewPanel = main.findChild<QToolBar*>(QStringLiteral("ViewPanel"));
    ASSERT_NE(viewPanel, nullptr);
    TDBNavigator* navigator = main.DatabaseCommands->Navigator()->Navigator();
    EXPECT_EQ(navigator->parentWidget(), viewPanel);
    EXPECT_EQ(navigator->Hint(TNavigateBtn::nbFirst), "First record");
    EXPECT_EQ(navigator->Hint(TNavigateBtn::nbLast), "Last record");
    // The Next button only has to be visible when the tool bar itself is shown; in a window that
    // was never shown, children report not visible, so the check accepts that case.
    EXPECT_TRUE(navigator->Button(TNavigateBtn::nbNext)->isVisible() || !viewPanel->isVisible());
    // isVisibleTo(navigator) tests the Insert button's own hidden state relative to the navigator,
    // so it holds whether or not the main window is on screen.
    EXPECT_FALSE(navigator->Button(TNavigateBtn::nbInsert)->isVisibleTo(navigator));
    // With no document and before any update, Connect already reads disabled.
    EXPECT_FALSE(main.DatabaseCommands->ADatabaseConnect->isEnabled());
    main.ActionManagerUpdate();
    EXPECT_FALSE(main.FormActions->APersonalize->isEnabled());
    // Action(TCommand) returns the QAction registered for a command; here it is the menu-bar entry
    // of the Database menu, whose enabled state follows the document.
    QAction* databaseMenu = main.Action(TCommand::ADatabase);
    ASSERT_NE(databaseMenu, nullptr);
    EXPECT_EQ(databaseMenu->text(), "&Database");
    EXPECT_FALSE(databaseMenu->isEnabled());

    // With one document window, the update enables the Database menu, Connect and Personalize,
    // while Disconnect stays off and Fill In Form stays off on the fresh card.
    TCardForm& window = AddWindow();
    main.ActionManagerUpdate();
    EXPECT_TRUE(databaseMenu->isEnabled());
    EXPECT_TRUE(main.DatabaseCommands->ADatabaseConnect->isEnabled());
    EXPECT_FALSE(main.DatabaseCommands->ADatabaseDisconnect->isEnabled());
    EXPECT_TRUE(main.FormActions->APersonalize->isEnabled());
    EXPECT_FALSE(main.FormActions->AFillInForm->isEnabled());

    // The raw pointer is handed straight to a unique_ptr, so the panel owns the object; the second
    // argument makes it a computed field.
    auto* computed = new TTestFieldObject(QStringLiteral("Total"), QStringLiteral("1+1"));
    window.Card()->GetPage(0)->GetPanel(0)->AddObject(std::unique_ptr<TCardObject>(computed));
    main.ActionManagerUpdate();
    // A page whose only field is computed has nothing to fill in.
    EXPECT_TRUE(main.FormActions->AFieldObjectInputOrder->isEnabled());
    EXPECT_FALSE(main.FormActions->AFillInForm->isEnabled());
    EXPECT_FALSE(main.FormActions->AClearForm->isEnabled());
    // A second field without a formula gives the page something to fill in, so after the next
    // update Fill In Form and Clear Form both turn on.
    window.Card()->GetPage(0)->GetPanel(0)->AddObject(
        std::make_unique<TTestFieldObject>(QStringLiteral("Name")));
    main.ActionManagerUpdate();
    EXPECT_TRUE(main.FormActions->AFillInForm->isEnabled());
    EXPECT_TRUE(main.FormActions->AClearForm->isEnabled());
    EXPECT_EQ(main.FormActions->AFillInForm->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(main.FormActions->AClearForm->shortcut(), QKeySequence(Qt::Key_F2));
}

// The form commands stand in the Edit and Object menus and are the commands the
// window's command state knows by name; About ends the Help menu after its
// separator.
TEST_F(MainMergeTest, TheFormCommandsAndAboutStandInTheirMenus) {
    TMainForm& main = Start();
    // Finds a top-level menu by its exact title, mnemonic included; a missing title gives nullptr,
    // which the assertion below stops on.
    const auto menuOf = [&main](const char* title) -> QMenu* {
        for (QAction* item : main.menuBar()->actions()) {
            if (item->text() == QLatin1String(title))
                return item->menu();
        }
        return nullptr;
    };
    QMenu* edit = menuOf("&Edit");
    QMenu* object = menuOf("&Object");
    QMenu* help = menuOf("&Help");
    ASSERT_TRUE(edit && object && help);
    const QList<QAction*> editItems = edit->actions();
    ASSERT_GE(editItems.size(), 2);
    // Clear Form must be the second-to-last item of Edit and Fill In Form the last.
    EXPECT_EQ(editItems[editItems.size() - 2], main.FormActions->AClearForm);
    EXPECT_EQ(editItems.last(), main.FormActions->AFillInForm);
    const QList<QAction*> objectItems = object->actions();
    const qsizetype order = objectItems.indexOf(main.FormActions->AFieldObjectInputOrder);
    // ASSERT_GT rules out both "not found" (-1) and first place, so order - 1 indexes a real item.
    ASSERT_GT(order, 0);
    EXPECT_EQ(objectItems[order - 1], main.Action(TCommand::ALocked));
    EXPECT_EQ(objectItems[order + 1], main.Action(TCommand::ACenterHorizontally));
    // The command lookup must return the very QAction objects FormActions holds, so enabling or
    // triggering either reaches the same action.
    EXPECT_EQ(main.Action(TCommand::AFillInForm), main.FormActions->AFillInForm);
    EXPECT_EQ(main.Action(TCommand::AClearForm), main.FormActions->AClearForm);
    EXPECT_EQ(main.Action(TCommand::AFieldObjectInputOrder), main.FormActions->AFieldObjectInputOrder);
    EXPECT_EQ(main.Action(TCommand::APersonalize), main.FormActions->APersonalize);
    const QList<QAction*> helpItems = help->actions();
    ASSERT_GE(helpItems.size(), 2);
    EXPECT_EQ(helpItems.last(), main.Action(TCommand::AAbout));
    // The separator is recognised by its object name, as separators have no text to compare.
    EXPECT_EQ(helpItems[helpItems.size() - 2]->objectName(), "MAboutSeparator");
    // One Help menu.
    EXPECT_EQ(MenuTitles(main).count(QStringLiteral("&Help")), 1);
}

} // namespace

} // namespace brevanto
