// The main window's editing tools and the pop-up menu the document windows show
// on a right click.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "foundation/canvas/DTPWin.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>

namespace brevanto {

namespace {

// The kinds registered by tests that ran before in the same process are taken
// away first: each test chooses the kinds it offers.
class MainToolsTest : public MainFormTest {
protected:
    void SetUp() override {
        UnregisterAllTools();
        MainFormTest::SetUp();
    }
    void TearDown() override {
        UnregisterAllTools();
        MainFormTest::TearDown();
    }
    static void UnregisterAllTools() {
        for (int tool = tmHeadline; tool <= tmField; ++tool)
            UnregisterObjectClass(tool);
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

// A command chosen in the pop-up menu works on the window the menu was opened
// for, whichever window is active by then; on nothing once that window closed.
TEST_F(MainToolsTest, APopUpCommandWorksOnTheWindowTheMenuWasOpenedFor) {
    TMainForm& form = Start();
    form.show();
    const auto addObject = [](TCardForm& window) {
        auto obj = std::make_unique<TTestCardObject>();
        obj->SetBounds(TRect{100, 100, 200, 200});
        TCardPanel* panel = window.Card()->GetPage(0)->GetPanel(0);
        panel->AddObject(std::move(obj));
        return panel;
    };
    const auto subWindow = [](TCardForm& window) {
        return qobject_cast<QMdiSubWindow*>(window.parentWidget());
    };
    const auto chooseDelete = [&] {
        form.ActionManagerUpdate();
        QAction* del = form.Action(TCommand::ADelete);
        ASSERT_TRUE(del->isEnabled());
        form.PopupMenu->setActiveAction(del);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(form.PopupMenu, &key);
    };
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        TCardForm& first = AddWindow();
        first.SetZoomIndex(5);
        TCardPanel* firstPanel = addObject(first);
        QPointer<TCardForm> second = &AddWindow();
        TCardPanel* secondPanel = addObject(*second);
        form.MdiArea()->setActiveSubWindow(subWindow(first));
        QWidget* surface = first.DTPWindow()->Canvas()->Surface();
        const QPointF at(49 + 144, 49 + 144);
        QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &press);
        ASSERT_TRUE(form.PopupMenu->isVisible());

        // Meanwhile the other window, with a selected object, becomes active.
        form.MdiArea()->setActiveSubWindow(subWindow(*second));
        second->SelectSingle(secondPanel->GetItem(0));
        ASSERT_EQ(form.ActiveCardFormWindow(), second);
        if (closeFirst) {
            first.Card()->SetModified(false);
            subWindow(first)->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(form.CardFormList().size(), 1u);
        }
        chooseDelete();
        EXPECT_EQ(secondPanel->Count(), 1);
        if (!closeFirst) {
            EXPECT_EQ(firstPanel->Count(), 0);
        }
        form.PopupMenu->hide();
        for (QMdiSubWindow* window : form.MdiArea()->subWindowList()) {
            qobject_cast<TCardForm*>(window->widget())->Card()->SetModified(false);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each editing tool of the speed bar is in the Object menu as well, where the
// keyboard reaches it by its mnemonic; chosen there, a tool makes one object.
TEST_F(MainToolsTest, TheToolsAreInTheObjectMenuForTheKeyboard) {
    for (const auto& [tool, caption] :
         {std::pair{tmRectangle, "Add &Rectangles"}, std::pair{tmEllipse, "Add &Ellipses"}})
        RegisterObjectClass(tool, TObjectClass{QString::fromUtf8(caption),
                                               [] { return std::make_unique<TTestCardObject>(); }});
    TMainForm& form = Start();
    form.show();
    TCardForm& window = AddWindow();
    form.ActionManagerUpdate();
    QMenu* tools = nullptr;
    for (QAction* item : form.MObject->actions()) {
        if (item->menu())
            tools = item->menu();
    }
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->title(), QStringLiteral("&Add Objects"));
    EXPECT_EQ(tools->actions(),
              (QList<QAction*>{form.AEditObjects, form.ToolAction(tmRectangle), form.ToolAction(tmEllipse)}));
    EXPECT_EQ(form.AEditObjects->text(), QStringLiteral("&Stop Adding Objects"));

    // A tool kept with Shift on its button gives way to the one chosen here.
    form.BObjectMouseUp(tmRectangle, true);
    ASSERT_TRUE(form.StickyTool());
    tools->popup(form.mapToGlobal(QPoint(0, 0)));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    QApplication::sendEvent(tools, &key);
    EXPECT_EQ(form.ToolMode(), tmEllipse);
    EXPECT_TRUE(form.ToolAction(tmEllipse)->isChecked());
    EXPECT_FALSE(form.StickyTool());
    EXPECT_FALSE(tools->isVisible());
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
