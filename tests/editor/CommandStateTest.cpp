// The state of the main window's commands, as the update derives it from the
// active document window: a table of situations through the real main window,
// the rules that need no window, and the panel selector.
#include "editor/commands/CommandState.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "tests/carddoc/objects/ControlTestSupport.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <set>
#include <string>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTimer>

namespace brevanto {

namespace {

using enum TCommand;

// The commands the table looks at, in menu order.
constexpr TCommand ObservedCommands[] = {AOpen,
                                         AClose,
                                         ASave,
                                         AEdit,
                                         ACut,
                                         ACopy,
                                         APaste,
                                         ADelete,
                                         ASelectAll,
                                         AZoomOut,
                                         AZoomIn,
                                         APreviousObject,
                                         ANextObject,
                                         APreviousPage,
                                         ANextPage,
                                         APage,
                                         AInsertNewPage,
                                         AGoToPage,
                                         AObject,
                                         ABringToFront,
                                         ASendToBack,
                                         AUpOneLevel,
                                         ADownOneLevel,
                                         ALocked,
                                         ACenterHorizontally,
                                         ACenterVertically,
                                         AProperties,
                                         AWindow,
                                         ACascade};

// The names of the observed commands that are enabled, in order.
std::string EnabledCommands(const TMainForm& form) {
    std::string names;
    for (TCommand command : ObservedCommands) {
        const QAction* item = form.Action(command);
        if (!item || !item->isEnabled())
            continue;
        names += (names.empty() ? "" : " ") + std::string(CommandName(command));
    }
    return names;
}

// The application becomes idle once, as it does when the user stops: the
// events waiting are handled, then the event loop is about to wait.
void LetIdleUpdateRun() {
    QApplication::processEvents();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

class CommandStateTest : public MainFormTest {
protected:
    // An object of a kind on a panel of the window's current page.
    template <typename TKind, typename... TArgs>
    TKind& Put(TCardForm& window, int panel, TArgs&&... args) {
        auto obj = std::make_unique<TKind>(std::forward<TArgs>(args)...);
        obj->SetBounds(TRect{100, 100, 200, 200});
        TKind& added = *obj;
        window.CurrentCardPage()->GetPanel(panel)->AddObject(std::move(obj));
        return added;
    }

    TControlLog Log;
};

// Each situation of the document, and the commands it leaves enabled.
struct TStateCase {
    const char* Name;
    std::function<void()> Arrange;
    bool LockedChecked = false;
};

constexpr const char* Base =
    "AOpen AClose ASave AEdit ASelectAll AZoomOut AZoomIn APage AInsertNewPage AObject";

std::string With(const char* extra) {
    return std::string(Base) + extra;
}

TEST_F(CommandStateTest, EachSituationEnablesItsCommands) {
    // The window is active (which clears its selection) before anything is selected.
    const auto window = [this]() -> TCardForm& {
        TCardForm& w = AddWindow();
        QApplication::processEvents();
        return w;
    };
    const auto selectOne = [window](auto put) {
        return [window, put] {
            TCardForm& w = window();
            w.Select(put(w));
        };
    };
    const auto pages = [window](int count, int current) {
        TCardForm& w = window();
        for (int i = 1; i < count; ++i) {
            auto page = std::make_unique<TCardPage>(w.Card()->Layout());
            w.Card()->LayoutPage(*page);
            w.Card()->Add(std::move(page));
        }
        w.SetCurrentPage(current);
    };
    const std::string single = " ACut ACopy ADelete ANextObject APreviousObject ALocked ACenterHorizontally "
                               "ACenterVertically AProperties";
    const std::vector<std::pair<TStateCase, std::string>> cases = {
        {{"no window", [] {}}, "AOpen AInsertNewPage"},
        {{"an empty card", [window] { window(); }}, With(" AWindow ACascade")},
        {{
             "a plain object",
             selectOne([this](TCardForm& w) { return &Put<TTestCardObject>(w, 0); }),
         },
         ""},
        {{
             "a form field",
             selectOne([this](TCardForm& w) { return &Put<TTestFieldObject>(w, 0); }),
         },
         ""},
        {{
             "a text frame",
             selectOne([this](TCardForm& w) { return &Put<TTestFrameObject>(w, 0); }),
         },
         ""},
        {{"a line", selectOne([this](TCardForm& w) { return &Put<TTestLineObject>(w, 0); })}, ""},
        {{
             "a hosted control",
             selectOne([this](TCardForm& w) {
                 return &Put<TTestControlObject>(w, 0, Log, TRect{100, 100, 200, 200});
             }),
         },
         ""},
        {{
             "a text control",
             selectOne([this](TCardForm& w) {
                 return &Put<TTestTextControlObject>(w, 0, TRect{100, 100, 200, 200});
             }),
         },
         ""},
        {{
             "the lower of two objects",
             [this, window] {
                 TCardForm& w = window();
                 TCardObject& lower = Put<TTestCardObject>(w, 0);
                 Put<TTestCardObject>(w, 0);
                 w.Select(&lower);
             },
         },
         With(" AWindow ACascade ACut ACopy ADelete APreviousObject ANextObject ABringToFront AUpOneLevel "
              "ALocked "
              "ACenterHorizontally ACenterVertically AProperties")},
        {{
             "the upper of two objects",
             [this, window] {
                 TCardForm& w = window();
                 Put<TTestCardObject>(w, 0);
                 w.Select(&Put<TTestCardObject>(w, 0));
             },
         },
         With(" AWindow ACascade ACut ACopy ADelete APreviousObject ANextObject ASendToBack ADownOneLevel "
              "ALocked "
              "ACenterHorizontally ACenterVertically AProperties")},
        {{
             "two selected",
             [this, window] {
                 TCardForm& w = window();
                 w.Select(&Put<TTestCardObject>(w, 0));
                 w.Select(&Put<TTestCardObject>(w, 0));
             },
         },
         With(" AWindow ACascade ACut ACopy ADelete APreviousObject ANextObject ACenterHorizontally "
              "ACenterVertically")},
        {{"a locked object", selectOne([this](TCardForm& w) {
              TCardObject* obj = &Put<TTestCardObject>(w, 0);
              obj->SetLocked(true);
              return obj;
          }),
          true},
         ""},
        {{"the first of three pages", [pages] { pages(3, 0); }},
         With(" AWindow ACascade ANextPage AGoToPage")},
        {{"the last of three pages", [pages] { pages(3, 2); }},
         With(" AWindow ACascade APreviousPage AGoToPage")},
        {{
             "a minimized window",
             [this, window] {
                 TCardForm& w = window();
                 w.Select(&Put<TTestCardObject>(w, 0));
                 qobject_cast<QMdiSubWindow*>(w.parentWidget())->showMinimized();
             },
         },
         "AOpen AClose ASave ASelectAll AInsertNewPage AObject AWindow ACascade"},
    };
    for (const auto& [stateCase, enabled] : cases) {
        SCOPED_TRACE(stateCase.Name);
        TMainForm& form = Start();
        stateCase.Arrange();
        LetIdleUpdateRun();
        // A single selected object of any kind: the same commands.
        const std::string expected = enabled.empty() ? With(" AWindow ACascade") + single : enabled;
        const std::set<std::string> want = [&] {
            std::set<std::string> names;
            for (const QString& name : QString::fromStdString(expected).split(u' ', Qt::SkipEmptyParts))
                names.insert(name.toStdString());
            return names;
        }();
        std::set<std::string> got;
        for (const QString& name :
             QString::fromStdString(EnabledCommands(form)).split(u' ', Qt::SkipEmptyParts))
            got.insert(name.toStdString());
        EXPECT_EQ(got, want);
        EXPECT_EQ(form.Action(ALocked)->isChecked(), stateCase.LockedChecked);
        for (TCardForm* w : form.CardFormList())
            w->Card()->SetModified(false);
        Form.reset();
    }
}

// Copying fills the object clipboard, which enables Paste in every window.
TEST_F(CommandStateTest, PasteFollowsTheObjectClipboard) {
    TMainForm& form = Start();
    TCardForm& first = AddWindow();
    first.Select(&Put<TTestCardObject>(first, 0));
    form.ActionManagerUpdate();
    EXPECT_FALSE(form.Action(APaste)->isEnabled());
    form.Action(ACopy)->trigger();
    AddWindow();
    form.ActionManagerUpdate();
    EXPECT_TRUE(form.Action(APaste)->isEnabled());
}

// The labels follow the shown window: the page and the zoom, emptied with it.
TEST_F(CommandStateTest, ThePageAndZoomLabelsFollowTheWindow) {
    TMainForm& form = Start();
    form.ActionManagerUpdate();
    EXPECT_EQ(form.LPage->text(), QString());
    TCardForm& window = AddWindow();
    form.Action(AAppendNewPage)->trigger();
    form.ActionManagerUpdate();
    EXPECT_EQ(form.LPage->text(), QStringLiteral("Page 2 of 2"));
    EXPECT_EQ(form.Pct->text(), QStringLiteral("50%"));
    qobject_cast<QMdiSubWindow*>(window.parentWidget())->showMinimized();
    form.ActionManagerUpdate();
    EXPECT_EQ(form.LPage->text(), QString());
    EXPECT_EQ(form.Pct->text(), QString());
}

// The rules that need no window: which of the type commands show, the merge
// table's commands, the zoom limits and the form commands.
TEST(CommandStateRules, DocumentTypesMergeTablesZoomAndForms) {
    const auto derive = [](const std::function<void(TCommandInputs&)>& change) {
        TCommandInputs in;
        in.WindowCount = 1;
        in.Window = in.Shown = in.HasCard = true;
        in.PageCount = 1;
        in.ZoomIndex = 2;
        change(in);
        return DeriveCommandStates(in);
    };
    const auto visible = [](const TCommandStates& s, TCommand c) {
        return s.Visible[size_t(c)] == TFlag::On;
    };
    struct TTypeCase {
        TCardLayout Layout;
        TCardCategory Category;
        bool Label, Banner, Business;
    };
    for (const TTypeCase& c : {TTypeCase{TCardLayout::Label, LabelCategory, true, false, false},
                               TTypeCase{TCardLayout::Banner, 11, false, true, false},
                               TTypeCase{TCardLayout::BusinessCardSeparated8, 9, false, false, true},
                               TTypeCase{TCardLayout::TrifoldVertical, 2, false, false, false}}) {
        SCOPED_TRACE(int(c.Layout));
        const TCommandStates s = derive([&](TCommandInputs& in) {
            in.Layout = c.Layout;
            in.Category = c.Category;
        });
        EXPECT_EQ(visible(s, AChangeLabelType), c.Label);
        EXPECT_EQ(visible(s, AChangeBannerWidth), c.Banner);
        EXPECT_EQ(visible(s, AChangeBusinessCardType), c.Business);
        EXPECT_EQ(s.ChangeSeparatorVisible, c.Label || c.Banner || c.Business);
        EXPECT_TRUE(visible(s, AChangeCardType));
        EXPECT_EQ(s.PanelPagesVisible, c.Layout != TCardLayout::Label && c.Layout != TCardLayout::Banner);
    }

    const TCommandStates connected = derive([](TCommandInputs& in) { in.HasDatabaseFile = true; });
    for (TCommand c : {ADatabaseDisconnect, ADatabaseEdit, ADatabaseFirst, ADatabaseLast})
        EXPECT_TRUE(connected.IsEnabled(c)) << CommandName(c);
    for (TCommand c : {ADatabaseConnect, ADatabaseConnectAddressBook, ADatabaseCreate})
        EXPECT_FALSE(connected.IsEnabled(c)) << CommandName(c);
    TCommandInputs none;
    EXPECT_EQ(DeriveCommandStates(none).EnabledOf(ADatabaseFirst), TFlag::Unchanged);
    EXPECT_TRUE(DeriveCommandStates(none).ClearPanelStatus);

    EXPECT_FALSE(derive([](TCommandInputs& in) {
                     in.Layout = TCardLayout::Banner;
                     in.ZoomIndex = 6;
                 }).IsEnabled(AZoomIn));
    EXPECT_TRUE(derive([](TCommandInputs& in) { in.ZoomIndex = 7; }).IsEnabled(AZoomIn));
    EXPECT_FALSE(derive([](TCommandInputs& in) { in.ZoomIndex = 8; }).IsEnabled(AZoomIn));
    EXPECT_FALSE(derive([](TCommandInputs& in) { in.ZoomIndex = 0; }).IsEnabled(AZoomOut));
    EXPECT_FALSE(derive([](TCommandInputs& in) { in.WindowCount = MaxDocumentWindows; }).IsEnabled(ANew));
    EXPECT_TRUE(derive([](TCommandInputs& in) { in.WindowCount = MaxDocumentWindows - 1; }).IsEnabled(AOpen));

    // Fields that all carry formulas leave nothing to fill in.
    const TCommandStates formulas =
        derive([](TCommandInputs& in) { in.HasCurrentPage = in.HasFieldObjects = true; });
    EXPECT_TRUE(formulas.IsEnabled(AFieldObjectInputOrder));
    EXPECT_FALSE(formulas.IsEnabled(AClearForm));
    EXPECT_FALSE(formulas.IsEnabled(AFillInForm));
    EXPECT_TRUE(derive([](TCommandInputs& in) {
                    in.HasCurrentPage = in.HasFieldObjects = in.HasFieldWithoutFormula = true;
                }).IsEnabled(AFillInForm));
    EXPECT_TRUE(derive([](TCommandInputs& in) {
                    in.SelectionCount = 1;
                    in.SelectedIsTextFrame = true;
                }).IsEnabled(BSpeechStartStop));
}

// One window with a one-page card, one object selected, shown or minimized.
TCommandInputs OneObjectSelected(bool shown) {
    TCommandInputs in;
    in.WindowCount = 1;
    in.Window = in.HasCard = true;
    in.Shown = shown;
    in.PageCount = 1;
    in.SelectionCount = 1;
    return in;
}

// Dictation that is on can be stopped whatever is selected, and a dialog that
// takes dictation offers the command on its own button; the main window's
// dictation button follows the selection alone.
TEST(CommandStateRules, TheStartStopCommandServesRunningDictationAndDialogs) {
    struct TCase {
        bool Shown, Frame, On, Dialog;
        bool Button, Command;
    };
    for (const TCase& c :
         {TCase{true, true, false, false, true, true}, TCase{true, false, false, false, false, false},
          TCase{true, false, true, false, false, true}, TCase{false, true, true, false, false, true},
          TCase{true, false, false, true, false, true}, TCase{false, false, false, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.Shown << c.Frame << c.On << c.Dialog);
        TCommandInputs in = OneObjectSelected(c.Shown);
        in.SelectedIsTextFrame = c.Frame;
        in.DictationOn = c.On;
        in.DialogTakesDictation = c.Dialog;
        const TCommandStates s = DeriveCommandStates(in);
        EXPECT_EQ(s.IsEnabled(BSpeechStartStop), c.Button);
        EXPECT_EQ(s.IsEnabled(ASpeechStartStop), c.Command);
    }
}

// While a cell is edited, Cut and Copy follow the text selected in it and Paste
// is offered whatever the object clipboard holds; a minimized window offers none.
TEST(CommandStateRules, WhileACellIsEditedTheClipboardAndDeleteCommandsServeItsEditor) {
    struct TCase {
        bool Shown, Editing, Selected, ClipboardEmpty;
        bool Cut, Paste, Delete;
    };
    for (const TCase& c :
         {TCase{true, false, false, true, true, false, true},
          TCase{true, false, false, false, true, true, true},
          TCase{true, true, false, true, false, true, false}, TCase{true, true, true, true, true, true, true},
          TCase{false, true, true, false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.Shown << c.Editing << c.Selected << c.ClipboardEmpty);
        TCommandInputs in = OneObjectSelected(c.Shown);
        in.EditingCell = c.Editing;
        in.CellHasSelection = c.Selected;
        in.ClipboardEmpty = c.ClipboardEmpty;
        const TCommandStates s = DeriveCommandStates(in);
        EXPECT_EQ(s.IsEnabled(ACut), c.Cut);
        EXPECT_EQ(s.IsEnabled(ACopy), c.Cut);
        EXPECT_EQ(s.IsEnabled(APaste), c.Paste);
        EXPECT_EQ(s.IsEnabled(ADelete), c.Delete);
    }
}

TEST(CommandStateRules, PanelButtonNumbers) {
    const std::pair<uint32_t, int> table[] = {{1, 0}, {2, 1},  {4, 2},  {8, 3},  {9, 4},  {16, 4},
                                              {6, 5}, {32, 5}, {15, 6}, {49, 6}, {14, 7}, {7, 0}};
    for (const auto& [set, number] : table)
        EXPECT_EQ(PanelButtonNumber(set), number) << set;
    for (int i = 0; i < CommandCount; ++i)
        EXPECT_EQ(CommandNamed(QString::fromLatin1(CommandName(TCommand(i)))), TCommand(i));
}

// The panel selector follows the window at each update without clicking: a set
// shown from elsewhere presses its button and names it, and a set no button
// shows leaves the window, its panels and its selection alone.
// The panel selector shows with a folded document only: not without a window,
// not for labels.
TEST_F(CommandStateTest, ThePanelSelectorShowsWithAFoldedDocumentOnly) {
    TMainForm& form = Start();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The tool bar lays its widgets out, and shows or hides them, when it next
    // gets to it.
    const auto shown = [&](bool visible) {
        // The update runs whenever the program is idle.
        const bool reached = QTest::qWaitFor([&] {
            form.ActionManagerUpdate();
            return form.PanelPages->isVisible() == visible;
        });
        // ... and keeps it once its pending layout has run.
        QCoreApplication::sendPostedEvents();
        return reached && form.PanelPages->isVisible() == visible;
    };
    EXPECT_TRUE(shown(false));
    TCardForm& folded = AddWindow(TCardLayout::TrifoldVertical);
    EXPECT_TRUE(shown(true));
    AddWindow(TCardLayout::Label);
    EXPECT_TRUE(shown(false));
    form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(folded.parentWidget()));
    EXPECT_TRUE(shown(true));
}

TEST_F(CommandStateTest, ThePanelSelectorFollowsTheWindowWithoutClicking) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow(TCardLayout::TrifoldVertical);
    window.SetShownPanels(14);
    form.ActionManagerUpdate();
    EXPECT_EQ(form.PanelPages->currentIndex(), int(TCardLayout::TrifoldVertical));
    ASSERT_NE(form.PanelButton(QStringLiteral("TVert7")), nullptr);
    EXPECT_TRUE(form.PanelButton(QStringLiteral("TVert7"))->isChecked());
    EXPECT_EQ(form.StatusPanel(0)->text(), QStringLiteral("Inside"));

    // A set no button shows: no button is down, and the status names the panels.
    window.SetShownPanels(7);
    TCardObject& obj = Put<TTestCardObject>(window, 1);
    window.Select(&obj);
    form.ActionManagerUpdate();
    EXPECT_EQ(window.ShownPanels(), 7u);
    EXPECT_EQ(window.Selection().Count(), 1);
    EXPECT_FALSE(form.PanelButton(QStringLiteral("TVert0"))->isChecked());
    EXPECT_EQ(form.StatusPanel(0)->text(), QStringLiteral("Front cover, Inside left, Inside middle"));

    // A click shows the button's panels and names them.
    form.PanelButton(QStringLiteral("TVert1"))->click();
    EXPECT_EQ(window.ShownPanels(), 2u);
    EXPECT_EQ(form.StatusPanel(0)->text(), QStringLiteral("Inside left"));
    EXPECT_EQ(window.Selection().Count(), 0);
}

// On each layout with a panel selector, every set of panels a button shows
// presses that button and names it, without touching the window.
TEST_F(CommandStateTest, ThePanelSelectorPressesTheButtonOfTheShownPanelsOnEachLayout) {
    TMainForm& form = Start();
    for (int layout = 0; layout < CardLayoutCount; ++layout) {
        if (layout == int(TCardLayout::Label) || layout == int(TCardLayout::Banner))
            continue;
        SCOPED_TRACE(layout);
        TCardForm& window = AddWindow(TCardLayout(layout));
        TCardObject& front = Put<TTestCardObject>(window, 0);
        int buttons = 0;
        for (int number = 0; number < PanelButtonsPerPage; ++number) {
            const QString name =
                QString::fromLatin1(LayoutButtonName(TCardLayout(layout))) + QString::number(number);
            QAbstractButton* button = form.PanelButton(name);
            if (!button)
                continue;
            SCOPED_TRACE(name.toStdString());
            ++buttons;
            const uint32_t panels = button->property("Tag").toUInt();
            window.SetShownPanels(panels);
            if (panels & 1u)
                window.Select(&front);
            form.ActionManagerUpdate();
            EXPECT_TRUE(button->isChecked());
            EXPECT_EQ(form.StatusPanel(0)->text(), button->toolTip());
            EXPECT_EQ(window.ShownPanels(), panels);
            EXPECT_EQ(window.Selection().Count(), panels & 1u ? 1 : 0);
        }
        EXPECT_GT(buttons, 0);
        window.Card()->SetModified(false);
    }
}

// Where the button the numbers give for a set shows other panels, or the
// layout has no such button, the update leaves the window as it is and the
// selector shows what the window shows: the button of the panels there are
// (a panel the page lacks shows nothing), else no button, with the shown
// panels named one by one.
TEST_F(CommandStateTest, ThePanelSelectorShowsWhatTheWindowShowsWhereTheNumbersNameAnotherSet) {
    struct TCase {
        TCardLayout Layout;
        uint32_t Panels;
        const char* Pressed;
        const char* Status;
    };
    const TCase cases[] = {
        {TCardLayout::TrifoldVertical, 6, "", "Inside left, Inside middle"},
        {TCardLayout::TrifoldVertical, 15, "", "Front cover, Inside left, Inside middle, Inside right"},
        {TCardLayout::TrifoldHorizontal, 9, "", "Front cover, Inside bottom"},
        {TCardLayout::BifoldVertical, 7, "", "Front cover, Inside left, Inside right"},
        {TCardLayout::BifoldHorizontal, 14, "", "Inside top, Inside bottom, Back cover"},
        {TCardLayout::QuadfoldVertical, 16, "", ""},
        {TCardLayout::BifoldVertical, 17, "Vert0", "Front cover"},
        {TCardLayout::Poster, 3, "Poster0", "Full page"},
    };
    TMainForm& form = Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Layout) << " " << c.Panels);
        TCardForm& window = AddWindow(c.Layout);
        TCardObject& front = Put<TTestCardObject>(window, 0);
        window.SetShownPanels(c.Panels);
        window.Select(&front);
        form.ActionManagerUpdate();
        for (QAbstractButton* button : form.PanelPages->findChildren<QAbstractButton*>())
            EXPECT_EQ(button->isChecked(), button->objectName() == QLatin1String(c.Pressed))
                << button->objectName().toStdString();
        EXPECT_EQ(form.StatusPanel(0)->text(), QString::fromUtf8(c.Status));
        EXPECT_EQ(window.ShownPanels(), c.Panels);
        EXPECT_EQ(window.Selection().Count(), 1);
        // Shown again from elsewhere, a button's set presses it once more.
        window.SetShownPanels(1);
        form.ActionManagerUpdate();
        const QString first = QString::fromLatin1(LayoutButtonName(c.Layout)) + u'0';
        EXPECT_TRUE(form.PanelButton(first)->isChecked());
        EXPECT_EQ(form.StatusPanel(0)->text(), form.PanelButton(first)->toolTip());
        window.Card()->SetModified(false);
    }
}

// A label sheet or a banner has no panel selector, and no panel name shows.
TEST_F(CommandStateTest, ADocumentWithoutAPanelSelectorShowsNoPanelName) {
    TMainForm& form = Start();
    AddWindow(TCardLayout::TrifoldVertical).SetShownPanels(14);
    form.ActionManagerUpdate();
    EXPECT_EQ(form.StatusPanel(0)->text(), QStringLiteral("Inside"));
    for (TCardLayout layout : {TCardLayout::Label, TCardLayout::Banner}) {
        AddWindow(layout);
        form.ActionManagerUpdate();
        EXPECT_EQ(form.StatusPanel(0)->text(), QString()) << int(layout);
    }
}

// The Web menu, Print Preview and dictation for each window and selection:
// the Web menu needs a shown window, Print Preview any window, the dictation
// button a shown window whose only selected object is a text frame.
TEST_F(CommandStateTest, TheWebMenuPrintPreviewAndDictationFollowTheWindowAndSelection) {
    enum TWindow { NoWindow, Shown, Minimized };
    enum TSelected { Nothing, OneFrame, OneOther, Two };
    struct TCase {
        TWindow Window;
        TSelected Selected;
        bool Web, Preview, Dictation;
    };
    const TCase cases[] = {
        {NoWindow, Nothing, false, false, false},  {Shown, Nothing, true, true, false},
        {Shown, OneFrame, true, true, true},       {Shown, OneOther, true, true, false},
        {Shown, Two, true, true, false},           {Minimized, Nothing, false, true, false},
        {Minimized, OneFrame, false, true, false}, {Minimized, OneOther, false, true, false},
        {Minimized, Two, false, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.Window << ", selected " << c.Selected);
        TMainForm& form = Start();
        if (c.Window != NoWindow) {
            TCardForm& window = AddWindow();
            QApplication::processEvents();
            if (c.Selected == OneFrame || c.Selected == Two)
                window.Select(&Put<TTestFrameObject>(window, 0));
            if (c.Selected == OneOther || c.Selected == Two)
                window.Select(&Put<TTestCardObject>(window, 0));
            if (c.Window == Minimized)
                qobject_cast<QMdiSubWindow*>(window.parentWidget())->showMinimized();
        }
        LetIdleUpdateRun();
        ASSERT_NE(form.Action(MWeb), nullptr);
        EXPECT_EQ(form.Action(MWeb)->isEnabled(), c.Web);
        EXPECT_EQ(form.Action(APrintPreview)->isEnabled(), c.Preview);
        EXPECT_EQ(form.Action(BSpeechStartStop)->isEnabled(), c.Dictation);
        EXPECT_EQ(form.Action(ASpeechStartStop)->isEnabled(), c.Dictation);
        for (TCardForm* w : form.CardFormList())
            w->Card()->SetModified(false);
        Form.reset();
    }
}

TEST_F(CommandStateTest, ButtonHintsNameTheDocument) {
    TMainForm& form = Start();
    EXPECT_EQ(form.PanelButton(QStringLiteral("QVert6"))->toolTip(), QStringLiteral("Entire document"));
    EXPECT_EQ(form.PanelButton(QStringLiteral("BusS80"))->toolTip(), QStringLiteral("Front of document"));
    EXPECT_EQ(form.PanelButton(QStringLiteral("Bus0"))->toolTip(), QStringLiteral("Front of card"));
    EXPECT_EQ(form.PanelButton(QStringLiteral("THorz3"))->toolTip(), QStringLiteral("Inside bottom"));
}

} // namespace

} // namespace brevanto
