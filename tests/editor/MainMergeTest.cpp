#include "carddoc/CardPanel.h"
#include "editor/CardWin.h"
#include "editor/DatabaseCommands.h"
#include "editor/FormActions.h"
#include "editor/Main.h"
#include "editor/RecordNavigator.h"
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

class MainMergeTest : public MainFormTest {};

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
    EXPECT_LT(titles.indexOf("&Database"), titles.indexOf("&Tools"));
    EXPECT_GE(titles.indexOf("&Personalize"), 0);
    EXPECT_EQ(titles.last(), "&Help");
    auto* viewPanel = main.findChild<QToolBar*>(QStringLiteral("ViewPanel"));
    ASSERT_NE(viewPanel, nullptr);
    TDBNavigator* navigator = main.DatabaseCommands->Navigator()->Navigator();
    EXPECT_EQ(navigator->parentWidget(), viewPanel);
    EXPECT_EQ(navigator->Hint(TNavigateBtn::nbFirst), "First record");
    EXPECT_EQ(navigator->Hint(TNavigateBtn::nbLast), "Last record");
    EXPECT_TRUE(navigator->Button(TNavigateBtn::nbNext)->isVisible() || !viewPanel->isVisible());
    EXPECT_FALSE(navigator->Button(TNavigateBtn::nbInsert)->isVisibleTo(navigator));
    EXPECT_FALSE(main.DatabaseCommands->ADatabaseConnect->isEnabled());
    EXPECT_FALSE(main.FormActions->APersonalize->isEnabled());

    TCardForm& window = AddWindow();
    EXPECT_TRUE(main.DatabaseCommands->ADatabaseConnect->isEnabled());
    EXPECT_FALSE(main.DatabaseCommands->ADatabaseDisconnect->isEnabled());
    EXPECT_TRUE(main.FormActions->APersonalize->isEnabled());
    EXPECT_FALSE(main.FormActions->AFillInForm->isEnabled());

    auto* computed = new TTestFieldObject(QStringLiteral("Total"), QStringLiteral("1+1"));
    window.Card()->GetPage(0)->GetPanel(0)->AddObject(std::unique_ptr<TCardObject>(computed));
    main.FormActions->UpdateActions();
    // A page whose only field is computed has nothing to fill in.
    EXPECT_TRUE(main.FormActions->AFieldObjectInputOrder->isEnabled());
    EXPECT_FALSE(main.FormActions->AFillInForm->isEnabled());
    EXPECT_FALSE(main.FormActions->AClearForm->isEnabled());
    window.Card()->GetPage(0)->GetPanel(0)->AddObject(
        std::make_unique<TTestFieldObject>(QStringLiteral("Name")));
    main.FormActions->UpdateActions();
    EXPECT_TRUE(main.FormActions->AFillInForm->isEnabled());
    EXPECT_TRUE(main.FormActions->AClearForm->isEnabled());
    EXPECT_EQ(main.FormActions->AFillInForm->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(main.FormActions->AClearForm->shortcut(), QKeySequence(Qt::Key_F2));
}

} // namespace

} // namespace brevanto
