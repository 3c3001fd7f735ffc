// The main window's editing tools and the pop-up menu the document windows show
// on a right click.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/CardWin.h"
#include "editor/Main.h"
#include "editor/ObjectClasses.h"
#include "editor/ToolMode.h"
#include "foundation/canvas/DTPWin.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

namespace brevanto {

namespace {

class MainToolsTest : public MainFormTest {
protected:
    void TearDown() override {
        UnregisterObjectClass(tmRectangle);
        MainFormTest::TearDown();
    }
};

TEST_F(MainToolsTest, OnlyTheToolsOfRegisteredKindsAreOffered) {
    TMainForm& bare = Start();
    for (int tool = tmHeadline; tool <= tmField; ++tool)
        EXPECT_EQ(bare.ToolAction(tool), nullptr) << tool;
    // With nothing to add, the pointer has no button either.
    EXPECT_FALSE(bare.SpeedBar->actions().contains(bare.AEditObjects));
    Form.reset();

    RegisterObjectClass(tmRectangle, TObjectClass{QStringLiteral("Add &Rectangles"),
                                                  [] { return std::make_unique<TTestCardObject>(); }});
    TMainForm& form = Start();
    AddWindow();
    QAction* rectangles = form.ToolAction(tmRectangle);
    ASSERT_NE(rectangles, nullptr);
    EXPECT_EQ(form.ToolAction(tmEllipse), nullptr);
    EXPECT_TRUE(form.SpeedBar->actions().contains(form.AEditObjects));
    EXPECT_TRUE(form.SpeedBar->actions().contains(rectangles));
    EXPECT_TRUE(form.AEditObjects->isChecked());

    rectangles->trigger();
    EXPECT_EQ(form.ToolMode(), tmRectangle);
    EXPECT_TRUE(rectangles->isChecked());
    EXPECT_EQ(form.CardFormList().front()->CanvasCursor(), ToolCursors[tmRectangle]);
    form.AEditObjects->trigger();
    EXPECT_EQ(form.ToolMode(), tmEdit);
    EXPECT_FALSE(form.StickyTool());
    EXPECT_TRUE(form.AEditObjects->isChecked());
    // The link tools keep the pointer's button down.
    rectangles->trigger();
    form.SetToolMode(tmLinkSource);
    EXPECT_TRUE(form.AEditObjects->isChecked());
    form.CardFormList().front()->Card()->SetModified(false);
}

TEST_F(MainToolsTest, ARightClickOnAnObjectPopsUpTheMenuUnlessItIsEmpty) {
    TMainForm& form = Start();
    form.show();
    TCardForm& window = AddWindow();
    window.SetZoomIndex(5);
    auto obj = std::make_unique<TTestCardObject>();
    obj->SetBounds(TRect{100, 100, 200, 200});
    TTestCardObject& added = *obj;
    window.Card()->GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
    QWidget* surface = window.DTPWindow()->Canvas()->Surface();
    const QPointF at(49 + 144, 49 + 144);
    const auto rightClick = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &press);
    };
    // The menu holds the object commands: it pops up over the selected object.
    EXPECT_TRUE(form.PopupMenu->actions().contains(form.Action(TCommand::AProperties)));
    EXPECT_TRUE(form.PopupMenu->actions().contains(form.Action(TCommand::ADelete)));
    rightClick();
    EXPECT_TRUE(form.PopupMenu->isVisible());
    EXPECT_EQ(window.Selection().Count(), 1);
    EXPECT_EQ(window.Selection().GetItem(0), &added);
    form.PopupMenu->hide();

    // An empty menu does not pop up; the object is selected all the same.
    form.PopupMenu->clear();
    window.ClearSelection();
    rightClick();
    EXPECT_FALSE(form.PopupMenu->isVisible());
    EXPECT_EQ(window.Selection().Count(), 1);
    EXPECT_EQ(window.Selection().GetItem(0), &added);
    window.Card()->SetModified(false);
}

// Released with Shift held, a tool button keeps its tool after the first object.
TEST_F(MainToolsTest, ReleasingAToolButtonWithShiftKeepsTheTool) {
    RegisterObjectClass(tmRectangle, TObjectClass{QStringLiteral("Add &Rectangles"),
                                                  [] { return std::make_unique<TTestCardObject>(); }});
    TMainForm& form = Start();
    form.show();
    QWidget* button = form.SpeedBar->widgetForAction(form.ToolAction(tmRectangle));
    ASSERT_NE(button, nullptr);
    const auto release = [&](Qt::KeyboardModifiers keys) {
        const QPointF at(button->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, keys);
        QApplication::sendEvent(button, &press);
        QMouseEvent up(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       keys);
        QApplication::sendEvent(button, &up);
    };
    release(Qt::ShiftModifier);
    EXPECT_EQ(form.ToolMode(), tmRectangle);
    EXPECT_TRUE(form.StickyTool());
    release(Qt::NoModifier);
    EXPECT_EQ(form.ToolMode(), tmRectangle);
    EXPECT_FALSE(form.StickyTool());
}

} // namespace

} // namespace brevanto
