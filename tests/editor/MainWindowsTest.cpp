// The main window and its document windows on the screen: where they start,
// the places Cascade and the MDI area give them, the title and the zoom label.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/rtl/Exceptions.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

// A page object that cannot take the zoom of the window showing it.
class TZoomFailingObject : public TTestCardObject {
    STORED_CLASS(TZoomFailingObject)
public:
    TZoomFailingObject() = default;
    std::unique_ptr<TCardObject> CreateDefault() const override {
        return std::make_unique<TZoomFailingObject>();
    }
    void SetZoom(int) override { throw Exception(QStringLiteral("Cannot zoom.")); }
};

DEFINE_STORED_CLASS(TZoomFailingObject, TTestCardObject)

namespace brevanto {

namespace {

class MainWindowsTest : public MainFormTest {
protected:
    // The main window started and shown, its first activation's work done.
    TMainForm& StartShown() {
        TMainForm& form = Start();
        form.show();
        QApplication::processEvents();
        return form;
    }

    // A document window titled title, of a new card.
    QMdiSubWindow* AddTitledWindow(const QString& title) {
        TCardForm& window = AddWindow();
        window.setWindowTitle(title);
        return FrameOf(window);
    }

    // A document in the program folder; with failingObject its window cannot bind it.
    QString WriteDocument(const QString& name, bool failingObject = false) {
        TCard card(TCardLayout::BifoldVertical, 3);
        card.LayoutPages();
        RegisterClass(TZoomFailingObject::Class());
        if (failingObject)
            card.GetPage(0)->GetPanel(0)->AddObject(std::make_unique<TZoomFailingObject>());
        const QString path = Dir.File(name);
        SaveObjectFile(path, &card);
        return path;
    }

    QRect Area() const { return Form->MdiArea()->viewport()->rect(); }

    static QMdiSubWindow* FrameOf(TCardForm& form) {
        return qobject_cast<QMdiSubWindow*>(form.parentWidget());
    }

    // A place a document can be worked in: inside the area, two thirds of it at least.
    void ExpectUsable(const QMdiSubWindow* window) const {
        const QRect area = Area();
        EXPECT_TRUE(area.contains(window->geometry())) << window->windowTitle().toStdString();
        EXPECT_GE(window->width(), area.width() * 2 / 3) << window->windowTitle().toStdString();
        EXPECT_GE(window->height(), area.height() * 2 / 3) << window->windowTitle().toStdString();
    }

    static void RunPostedEvents() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// The window starts maximized; restored, it lies in the middle of the screen's
// available area and never beyond it.
TEST_F(MainWindowsTest, TheMainWindowStartsMaximizedWithinTheScreen) {
    TMainForm& form = StartShown();
    const QRect available = form.screen()->availableGeometry();
    EXPECT_TRUE(form.isMaximized());
    EXPECT_TRUE(available.contains(form.frameGeometry()))
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    const QRect normal = form.normalGeometry();
    EXPECT_TRUE(available.contains(normal));
    EXPECT_LE((normal.center() - available.center()).manhattanLength(), 2);

    form.showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(form.frameGeometry()));
}

// Cascade restores the windows and gives each two thirds of the area, a title
// bar below and beside the one before; the active window stays active, on top.
TEST_F(MainWindowsTest, CascadeGivesEveryWindowAUsableSize) {
    TMainForm& form = StartShown();
    QMdiSubWindow* first = AddTitledWindow(QStringLiteral("First"));
    QMdiSubWindow* second = AddTitledWindow(QStringLiteral("Second"));
    QMdiSubWindow* third = AddTitledWindow(QStringLiteral("Third"));
    form.MdiArea()->setActiveSubWindow(second);
    form.ACascade->trigger();

    const QList<QMdiSubWindow*> stacked = form.MdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stacked.size(), 3);
    EXPECT_EQ(stacked.last(), second);
    EXPECT_EQ(form.MdiArea()->activeSubWindow(), second);
    QPoint previous(-1, -1);
    for (QMdiSubWindow* window : stacked) {
        EXPECT_FALSE(window->isMaximized());
        ExpectUsable(window);
        EXPECT_GT(window->x(), previous.x());
        EXPECT_GT(window->y(), previous.y());
        previous = window->pos();
    }
    for (QMdiSubWindow* window : {first, third})
        EXPECT_NE(window->geometry(), second->geometry());
}

// A window opens maximized; the area restores the one before it to the size it
// had, which is a usable one, as is the size of a window the user restores.
TEST_F(MainWindowsTest, RestoredWindowsKeepAUsableSize) {
    StartShown();
    QMdiSubWindow* first = AddTitledWindow(QStringLiteral("First"));
    QMdiSubWindow* second = AddTitledWindow(QStringLiteral("Second"));
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(second->geometry(), Area());
    EXPECT_FALSE(first->isMaximized());
    ExpectUsable(first);

    second->showNormal();
    EXPECT_FALSE(second->isMaximized());
    ExpectUsable(second);
}

// A document that cannot be read, and one whose window cannot show it, leave no
// window behind and the open windows as they were.
TEST_F(MainWindowsTest, AFailedOpenLeavesTheOtherWindowsAsTheyWere) {
    TMainForm& form = StartShown();
    ASSERT_NE(form.OpenDocument(WriteDocument(QStringLiteral("First.DTP"))), nullptr);
    ASSERT_NE(form.OpenDocument(WriteDocument(QStringLiteral("Second.DTP"))), nullptr);
    const QList<QMdiSubWindow*> windows = form.MdiArea()->subWindowList(QMdiArea::CreationOrder);
    QMdiSubWindow* active = form.MdiArea()->activeSubWindow();
    const auto places = [&] {
        QStringList shown;
        for (QMdiSubWindow* window : windows) {
            const QRect r = window->geometry();
            shown.append(QStringLiteral("%1 %2,%3 %4x%5 %6")
                             .arg(window->windowTitle())
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(window->isMaximized() ? "maximized" : "normal"));
        }
        return shown;
    };
    const QStringList before = places();
    ASSERT_EQ(before.size(), 2);
    EXPECT_TRUE(before[1].endsWith(QStringLiteral("maximized"))) << before[1].toStdString();

    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"unreadable",
         [&] {
             EXPECT_EQ(form.OpenDocument(Dir.WriteFile(QStringLiteral("Bad.DTP"), "Dear friends")), nullptr);
         }},
        {"cannot be shown",
         [&] { EXPECT_THROW(form.OpenDocument(WriteDocument(QStringLiteral("Odd.DTP"), true)), Exception); }},
    };
    for (const auto& [name, open] : failures) {
        SCOPED_TRACE(name);
        open();
        RunPostedEvents();
        EXPECT_EQ(form.MdiArea()->subWindowList(QMdiArea::CreationOrder), windows);
        EXPECT_EQ(form.MdiArea()->activeSubWindow(), active);
        EXPECT_EQ(places(), before);
    }
}

// The platform adds nothing to the title, and the area adds the maximized
// document's caption to the program's name once.
TEST_F(MainWindowsTest, TheTitleNamesTheProgramOnce) {
    TMainForm& form = StartShown();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brevanto"));
    ASSERT_NE(form.OpenDocument(WriteDocument(QStringLiteral("a.DTP"))), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brevanto - [a]"));
    ASSERT_NE(form.OpenDocument(WriteDocument(QStringLiteral("b.DTP"))), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brevanto - [b]"));
}

// A minimized window shows no zoom: the label empties and the zoom commands are
// disabled until it is shown again, while the document commands stay.
TEST_F(MainWindowsTest, AMinimizedWindowShowsNoZoom) {
    TMainForm& form = StartShown();
    QMdiSubWindow* window = AddTitledWindow(QStringLiteral("Only"));
    window->showMinimized();
    EXPECT_EQ(form.Pct->text(), QString());
    EXPECT_FALSE(form.AZoomIn->isEnabled());
    EXPECT_FALSE(form.AZoomOut->isEnabled());
    EXPECT_TRUE(form.AClose->isEnabled());
    EXPECT_TRUE(form.ASave->isEnabled());
    window->showNormal();
    EXPECT_EQ(form.Pct->text(), QStringLiteral("50%"));
    EXPECT_TRUE(form.AZoomIn->isEnabled());
}

// However the last document window goes, the zoom label empties and the zoom
// commands end with it.
TEST_F(MainWindowsTest, TheZoomLabelClearsWhenTheLastWindowCloses) {
    TMainForm& form = StartShown();
    QWidget other;
    const std::vector<std::pair<const char*, std::function<void(QMdiSubWindow*)>>> ways = {
        {"Close command", [&](QMdiSubWindow*) { form.AClose->trigger(); }},
        {"close box", [](QMdiSubWindow* window) { window->close(); }},
        {"minimized",
         [](QMdiSubWindow* window) {
             window->showMinimized();
             window->close();
         }},
        {"another window active",
         [&](QMdiSubWindow* window) {
             ASSERT_TRUE(ShowActive(&other));
             window->close();
         }},
        {"freed", [](QMdiSubWindow* window) { delete window; }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ShowActive(&form));
        QMdiSubWindow* window = AddTitledWindow(QStringLiteral("Only"));
        EXPECT_EQ(form.Pct->text(), QStringLiteral("50%"));
        EXPECT_TRUE(form.AZoomIn->isEnabled());
        qobject_cast<TCardForm*>(window->widget())->Card()->SetModified(false);
        close(window);
        RunPostedEvents();
        ASSERT_TRUE(form.CardFormList().isEmpty());
        EXPECT_EQ(form.Pct->text(), QString());
        EXPECT_FALSE(form.AZoomIn->isEnabled());
        EXPECT_FALSE(form.AZoomOut->isEnabled());
        EXPECT_FALSE(form.AClose->isEnabled());
    }
}

} // namespace

} // namespace brevanto
