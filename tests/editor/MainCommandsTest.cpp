// The main window's object, page and view commands: copy and paste between
// documents, saved and read back; commands that ask a question or open a dialog
// while their window closes; the grid menu, the lock's check mark and Go To Page.
#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/document/PageCommands.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/NumberDlg.h"
#include "foundation/dialogs/PromptDlg.h"
#include "foundation/storage/StorageClasses.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Colors.h"
#include "platform/richtext/TXTextControl.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace brevanto {

namespace {

using enum TCommand;

// An object whose properties dialog runs OnEdit and is confirmed.
class TEditedObject : public TTestCardObject {
public:
    std::function<void()> OnEdit;
    bool EditProperties() override {
        ++PropertiesEdits;
        if (OnEdit)
            OnEdit();
        return true;
    }
};

class MainCommandsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        RegisterClass(TTestCardObject::Class());
    }

    TTestCardObject& Put(TCardForm& window, int panel, const TRect& bounds) {
        auto obj = std::make_unique<TTestCardObject>();
        obj->SetBounds(bounds);
        TTestCardObject& added = *obj;
        window.CurrentCardPage()->GetPanel(panel)->AddObject(std::move(obj));
        return added;
    }

    static void Close(TCardForm& window) {
        window.Card()->SetModified(false);
        auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void AddPage(TCardForm& window) {
        auto page = std::make_unique<TCardPage>(window.Card()->Layout());
        window.Card()->LayoutPage(*page);
        window.Card()->Add(std::move(page));
    }
};

// Objects copied from one document and pasted into another are there, with
// their places relative to each other, when that document is saved and read back.
TEST_F(MainCommandsTest, CopyAndPasteBetweenDocumentsSurviveSavingAndReading) {
    TMainForm& form = Start();
    TCardForm& source = AddWindow();
    TCardObject& a = Put(source, 0, TRect{75, 25, 125, 75});
    TCardObject& b = Put(source, 0, TRect{150, 0, 200, 50});
    b.SetLocked(true);
    source.Select(&a);
    source.Select(&b);
    form.ActionManagerUpdate();
    form.Action(ACut)->trigger();
    EXPECT_EQ(source.CurrentCardPage()->GetPanel(0)->Count(), 0);
    EXPECT_TRUE(source.Card()->Modified());

    TCardForm& target = AddWindow(TCardLayout::QuadfoldVertical);
    form.ActionManagerUpdate();
    ASSERT_TRUE(form.Action(APaste)->isEnabled());
    form.Action(APaste)->trigger();
    const QString path = Dir.File(QStringLiteral("pasted.DTP"));
    form.SaveDocument(path, false);
    target.Card()->SetModified(false);
    std::unique_ptr<TCard> read = form.OpenDocumentWindowless(path);
    ASSERT_NE(read, nullptr);
    const TCardPanel& panel = *read->GetPage(0)->GetPanel(0);
    ASSERT_EQ(panel.Count(), 2);
    EXPECT_EQ(panel.GetItem(0)->Bounds(), (TRect{0, 25, 50, 75}));
    EXPECT_EQ(panel.GetItem(1)->Bounds(), (TRect{75, 0, 125, 50}));
    EXPECT_EQ(panel.GetItem(0)->ClassName(), TTestCardObject::Class().Name);
    EXPECT_EQ(panel.GetItem(1)->ClassName(), TTestCardObject::Class().Name);
    // A copy is not locked: the lock stays with the object it was copied from.
    EXPECT_FALSE(panel.GetItem(1)->Locked());
}

// The question is about the window active when the command ran: when that window
// closes while the question is open, Yes deletes no page, in no other window.
TEST_F(MainCommandsTest, DeleteCurrentPageDoesNothingWhenItsWindowClosedMeanwhile) {
    TMainForm& form = Start();
    TCardForm& other = AddWindow();
    AddPage(other);
    QPointer<TCardForm> asked = &AddWindow();
    AddPage(*asked);
    QStringList questions;
    SetMessageDialogHook([&](const TMessageDialogRequest& request) {
        questions.append(request.Msg);
        Close(*asked);
        return int(mrYes);
    });
    form.Action(ADeleteCurrentPage)->trigger();
    SetMessageDialogHook(nullptr);
    EXPECT_EQ(questions, QStringList{QString::fromUtf8(SDeleteCurrentPage)});
    EXPECT_TRUE(asked.isNull());
    EXPECT_EQ(other.Card()->Count(), 2);
    EXPECT_EQ(form.ActiveCardFormWindow(), &other);
}

TEST_F(MainCommandsTest, DeleteCurrentPageAsksFirst) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    AddPage(window);
    form.ActionManagerUpdate();
    int answer = mrNo;
    SetMessageDialogHook([&](const TMessageDialogRequest&) { return answer; });
    form.Action(ADeleteCurrentPage)->trigger();
    EXPECT_EQ(window.Card()->Count(), 2);
    answer = mrYes;
    form.Action(ADeleteCurrentPage)->trigger();
    SetMessageDialogHook(nullptr);
    EXPECT_EQ(window.Card()->Count(), 1);
}

// A properties dialog during which its window closes: the freed object is not
// touched afterwards.
TEST_F(MainCommandsTest, PropertiesTouchNoObjectOfAWindowClosedMeanwhile) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    auto obj = std::make_unique<TEditedObject>();
    TEditedObject& edited = *obj;
    window.CurrentCardPage()->GetPanel(0)->AddObject(std::move(obj));
    window.Select(&edited);
    form.APropertiesExecute();
    EXPECT_EQ(edited.PropertiesEdits, 1);
    EXPECT_EQ(edited.EditsBegun, 2) << "selected, then after OK";

    QPointer<TCardForm> closing = &window;
    edited.OnEdit = [&] { Close(*closing); };
    form.APropertiesExecute();
    EXPECT_TRUE(closing.isNull());
}

// The lock's check mark follows the selected object, at the command and at the update.
TEST_F(MainCommandsTest, TheLockedCheckMarkFollowsTheObject) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    TCardObject& obj = Put(window, 0, TRect{0, 0, 100, 100});
    window.Select(&obj);
    form.ActionManagerUpdate();
    EXPECT_FALSE(form.Action(ALocked)->isChecked());
    form.Action(ALocked)->trigger();
    EXPECT_TRUE(obj.Locked());
    EXPECT_TRUE(form.Action(ALocked)->isChecked());
    form.ActionManagerUpdate();
    EXPECT_TRUE(form.Action(ALocked)->isChecked());
    EXPECT_TRUE(window.Card()->Modified());
}

TEST_F(MainCommandsTest, GoToPageOffersThePagesWithTheCurrentOnePreselected) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    AddPage(window);
    AddPage(window);
    window.SetCurrentPage(1);
    form.ActionManagerUpdate();
    QString start, range;
    WhenFormShown<TPromptDlg>(
        [&](TPromptDlg& dialog) {
            auto& number = static_cast<TNumberDlg&>(dialog);
            start = number.Edit->text();
            range = number.Range->text();
            number.Edit->selectAll();
            QTest::keyClicks(number.Edit, QStringLiteral("3"));
        },
        PressOK);
    form.Action(AGoToPage)->trigger();
    EXPECT_EQ(start, QStringLiteral("2"));
    EXPECT_EQ(range, QStringLiteral("Range: 1..3"));
    EXPECT_EQ(window.CurrentPage(), 2);
}

// The grid menu checks its size and shows it after its caption.
TEST_F(MainCommandsTest, TheGridMenuShowsItsSize) {
    for (const bool metric : {false, true}) {
        SCOPED_TRACE(metric);
        MetricMeasure = metric;
        TMainForm& form = Start();
        EXPECT_EQ(form.MGridSize->title(),
                  metric ? QStringLiteral("Grid Si&ze\t15 mm") : QStringLiteral("Grid Si&ze\t1/4 inch"));
        EXPECT_TRUE(form.Action(AGrid4)->isChecked());
        form.Action(AGrid32)->trigger();
        EXPECT_EQ(form.GridSpacing(), metric ? 8 : 3);
        EXPECT_TRUE(form.Action(AGrid32)->isChecked());
        EXPECT_FALSE(form.Action(AGrid4)->isChecked());
        Form.reset();
        // The next start begins with the default grid again.
        QFile::remove(UserConfigFile(QStringLiteral("brevanto.INI")));
    }
    MetricMeasure = false;
}

// The colour buttons serve the text control that has the window's focus: the
// dialog offers the selection's colour, and the colour chosen is the text's.
TEST_F(MainCommandsTest, TheColourButtonsColourTheEditedText) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    form.ActionManagerUpdate();
    EXPECT_FALSE(form.BTextColor->isEnabled());
    auto* control = new TTXTextControl(window.DTPWindow()->Canvas()->Surface());
    control->SetText(QStringLiteral("Greetings"));
    control->SetForeColor(clBlue);
    control->setFocus();
    form.ActionManagerUpdate();
    ASSERT_TRUE(form.BTextColor->isEnabled());
    QColor offered;
    WhenModalShown([&](QWidget* dialog) {
        auto* colors = qobject_cast<QColorDialog*>(dialog);
        ASSERT_NE(colors, nullptr);
        offered = colors->currentColor();
        colors->setCurrentColor(Qt::red);
        colors->accept();
    });
    form.BTextColor->trigger();
    EXPECT_EQ(offered, QColor(Qt::blue));
    EXPECT_EQ(control->ForeColor(), clRed);
    EXPECT_FALSE(control->isHidden());
}

// The tool's link command, and the pointer's, change the tool.
TEST_F(MainCommandsTest, LinkTextObjectsPicksTheLinkSourceTool) {
    TMainForm& form = Start();
    AddWindow();
    form.Action(ALinkTextObjects)->trigger();
    EXPECT_EQ(form.ToolMode(), 13);
}

} // namespace

} // namespace brevanto
