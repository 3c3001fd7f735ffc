/*
 * Tests TDragListBox by sending it synthetic mouse, leave and help events and by calling its
 * setters, then checking its height, scroll bar, cursor, selection, scrolling, tool tips and
 * handler calls. The fixture places a line edit above the list so that focus has somewhere else to
 * go. It replaces the list's TickCount with a lambda that returns Now, so a test sets the time the
 * list sees before each move. Points from Center and Below come from the laid-out viewport, so
 * tests that use them call ShowWith first. Tests that only read state skip showing the window.
 */
#include "foundation/dialogs/DragListBox.h"

#include "platform/rtl/Exceptions.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Builds "Item0" up to "Item{count-1}"; for example, Numbered(3) gives Item0, Item1, Item2, and a
// count of 0 gives an empty list.
QStringList Numbered(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("Item%1").arg(i);
    return items;
}

// A window with an edit and a drag list below it.
class DragListBoxTest : public testing::Test {
protected:
    // The layout, edit and list are all children of Window, so they are destroyed with it. The
    // stretch below the list takes up any spare height, so the list keeps the height that its
    // Lines setting asks for.
    DragListBoxTest() {
        auto* layout = new QVBoxLayout(&Window);
        Edit = new QLineEdit(&Window);
        List = new TDragListBox(&Window);
        layout->addWidget(Edit);
        layout->addWidget(List);
        layout->addStretch();
        Window.resize(200, 600);
        // From here on, scroll timing depends only on Now, which the tests write directly.
        List->TickCount = [this] { return Now; };
    }

    // Items are set before lines. An ASSERT failure here returns only from this helper, so the
    // calling test goes on and reports its own failures.
    void ShowWith(const QStringList& items, int lines) {
        List->SetItems(items);
        List->SetLines(lines);
        ASSERT_TRUE(ShowActive(&Window));
    }

    QWidget* Viewport() const { return List->viewport(); }
    // The rectangle is in viewport coordinates, which is what the mouse helpers expect, because
    // they send events to the viewport.
    QPoint Center(int row) const { return List->visualItemRect(List->item(row)).center(); }
    // A point below the list, distance pixels past its last visible row.
    QPoint Below(int distance) const { return QPoint(10, Viewport()->height() - 1 + distance); }

    QWidget Window;
    QLineEdit* Edit = nullptr;
    TDragListBox* List = nullptr;
    // The fake tick count in milliseconds that TickCount returns.
    uint32_t Now = 1000;
};

// The scroll bar shows only when there are more items than lines. For example, 15 lines with 20
// items shows it, while 15 lines with 15 items does not.
TEST_F(DragListBoxTest, LinesMakeTheViewExactlyThatHighAndTheBarShowsOnlyForMoreItems) {
    struct Case {
        int lines;
        int items;
        bool barShown;
    };
    const std::vector<Case> cases = {
        {15, 10, false}, {15, 15, false}, {15, 20, true}, {5, 6, true}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.items << " items");
        ShowWith(Numbered(c.items), c.lines);
        // Lets the list apply its new height and scroll bar state before the assertions measure
        // them.
        QApplication::processEvents();
        EXPECT_EQ(Viewport()->height(), c.lines * List->ItemHeight());
        EXPECT_EQ(List->verticalScrollBar()->isVisible(), c.barShown);
        EXPECT_EQ(List->visualItemRect(List->item(0)).height(), List->ItemHeight());
    }
}

// With 4 lines, the minimum and maximum heights are equal, which fixes the height. Any value below
// -1 is stored as -1, and -1 lifts both limits.
TEST_F(DragListBoxTest, LinesBelowMinusOneCountAsMinusOneAndFreeTheHeight) {
    ShowWith(Numbered(3), 4);
    EXPECT_EQ(List->maximumHeight(), List->minimumHeight());
    List->SetLines(-7);
    EXPECT_EQ(List->Lines(), -1);
    EXPECT_EQ(List->minimumHeight(), 0);
    EXPECT_EQ(List->maximumHeight(), QWIDGETSIZE_MAX);
}

// Row 2 is released over row 5. Item2 is taken out and put back at index 5, so Item3 to Item5 each
// move up one place. The selection follows the moved item.
TEST_F(DragListBoxTest, DraggingOneItemOntoAnotherMovesAndSelectsIt) {
    ShowWith(Numbered(8), 8);
    List->SetItemDragEnabled(true);
    std::vector<std::pair<int, int>> moves;
    // The list passes itself as the sender.
    List->OnItemMove = [&](QObject* sender, int source, int dest) {
        EXPECT_EQ(sender, List);
        moves.emplace_back(source, dest);
    };

    MousePress(Viewport(), Center(2));
    EXPECT_TRUE(List->Dragging());
    MouseMove(Viewport(), Center(3));
    EXPECT_EQ(List->DropTarget(), 3);
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::DragMoveCursor);
    MouseMove(Viewport(), Center(5));
    MouseRelease(Viewport(), Center(5));

    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(2, 5));
    EXPECT_EQ(List->Items(),
              (QStringList{"Item0", "Item1", "Item3", "Item4", "Item5", "Item2", "Item6", "Item7"}));
    EXPECT_EQ(List->ItemIndex(), 5);
    EXPECT_FALSE(List->Dragging());
    EXPECT_NE(Viewport()->cursor().shape(), Qt::DragMoveCursor);
}

TEST_F(DragListBoxTest, ReleasingOverTheDraggedItemOrOverNoItemMovesNothing) {
    // There are 10 lines for 6 items, so the viewport has empty space below the last row to
    // release over.
    ShowWith(Numbered(6), 10);
    List->SetItemDragEnabled(true);
    const QStringList before = List->Items();
    int moves = 0;
    List->OnItemMove = [&](QObject*, int, int) { ++moves; };
    // The release points are: the middle of the dragged row, a point a few pixels inside that row,
    // empty space three rows below row 5, and a point below the viewport.
    const QPoint releases[] = {Center(2), Center(2) + QPoint(3, 2),
                               QPoint(10, Center(5).y() + 3 * List->ItemHeight()),
                               QPoint(10, Viewport()->height() + 30)};
    for (QPoint release : releases) {
        SCOPED_TRACE(testing::Message() << release.x() << "," << release.y());
        MousePress(Viewport(), Center(2));
        // The pointer first passes over a valid target, so the ForbiddenCursor check shows that
        // the cursor changes back when the pointer leaves it.
        MouseMove(Viewport(), Center(4));
        MouseMove(Viewport(), release);
        EXPECT_EQ(Viewport()->cursor().shape(), Qt::ForbiddenCursor);
        MouseRelease(Viewport(), release);
        EXPECT_FALSE(List->Dragging());
    }
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(List->Items(), before);
}

// OnItemCanDrag refuses row 1, so no drag starts there. OnItemDragCheck refuses row 4, so the
// cursor is forbidden and the release does nothing. Row 3 is accepted and gives exactly one move.
TEST_F(DragListBoxTest, HandlersMayRefuseTheDragOrTheDropPlace) {
    ShowWith(Numbered(6), 6);
    List->SetItemDragEnabled(true);
    int moves = 0;
    List->OnItemMove = [&](QObject*, int, int) { ++moves; };
    List->OnItemCanDrag = [](QObject*, int source, bool& canDrag) { canDrag = source != 1; };
    List->OnItemDragCheck = [](QObject*, int dest, bool& accept) { accept = dest != 4; };

    MousePress(Viewport(), Center(1));
    EXPECT_FALSE(List->Dragging());
    // Ends the refused press so that the next press starts fresh.
    MouseRelease(Viewport(), Center(1));

    MousePress(Viewport(), Center(2));
    MouseMove(Viewport(), Center(4));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ForbiddenCursor);
    MouseRelease(Viewport(), Center(4));
    EXPECT_EQ(moves, 0);

    MousePress(Viewport(), Center(2));
    MouseMove(Viewport(), Center(3));
    MouseRelease(Viewport(), Center(3));
    EXPECT_EQ(moves, 1);
}

// Without item drag, a press is an ordinary click that selects the row.
TEST_F(DragListBoxTest, WithoutItemDragEnabledAPressStartsNoDrag) {
    ShowWith(Numbered(6), 6);
    MousePress(Viewport(), Center(2));
    EXPECT_FALSE(List->Dragging());
    MouseRelease(Viewport(), Center(2));
    EXPECT_EQ(List->ItemIndex(), 2);
}

// There are 30 items and 5 lines, so the list can scroll.
TEST_F(DragListBoxTest, ThePointerTenPixelsBelowScrollsOneLineEveryNinetyMilliseconds) {
    ShowWith(Numbered(30), 5);
    List->SetItemDragEnabled(true);
    MousePress(Viewport(), Center(1));
    struct Step {
        uint32_t now;
        int top;
    };
    // The first step scrolls at once: the last scroll time starts at 0.
    const std::vector<Step> steps = {{1000, 1}, {1050, 1}, {1089, 1}, {1090, 2}, {1179, 2}, {1180, 3}};
    // Tracing the steps: at 1000 the list scrolls, because the last scroll time is 0. At 1050 and
    // 1089, less than 90 ms has passed, so nothing happens. At 1090 the gap reaches 90 and the top
    // becomes 2. At 1179 the gap is 89, so nothing happens; at 1180 the top becomes 3.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        // Now is set before the move because the list reads the time while it handles that move.
        Now = step.now;
        MouseMove(Viewport(), Below(10));
        EXPECT_EQ(List->TopIndex(), step.top);
    }
    MouseRelease(Viewport(), Below(10));
}

TEST_F(DragListBoxTest, ThePointerAHundredPixelsOutsideScrollsOnEveryMove) {
    ShowWith(Numbered(30), 5);
    List->SetItemDragEnabled(true);
    MousePress(Viewport(), Center(1));
    // Now stays fixed, so the scroll on every move comes from the distance alone and not from time
    // passing.
    Now = 5000;
    for (int top = 1; top <= 4; ++top) {
        MouseMove(Viewport(), Below(100));
        EXPECT_EQ(List->TopIndex(), top);
    }
    // Above the list it scrolls back, again on every move.
    for (int top = 3; top >= 0; --top) {
        MouseMove(Viewport(), QPoint(10, -120));
        EXPECT_EQ(List->TopIndex(), top);
    }
    // A move above the list when the top is already 0 stays at 0.
    MouseMove(Viewport(), QPoint(10, -120));
    EXPECT_EQ(List->TopIndex(), 0);
    MouseRelease(Viewport(), QPoint(10, -120));
}

// While the list is read-only, TabStop reads false and SetTabStop(true) does not change that.
// Clicks and SetItemIndex leave no selection.
TEST_F(DragListBoxTest, AReadOnlyListNeverShowsASelectionNorKeepsTheFocus) {
    ShowWith(Numbered(5), 5);
    List->SetReadOnly(true);
    EXPECT_FALSE(List->TabStop());
    List->SetTabStop(true);
    EXPECT_FALSE(List->TabStop());

    MousePress(Viewport(), Center(2));
    MouseRelease(Viewport(), Center(2));
    List->SetItemIndex(3);
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(List->SelCount(), 0);

    // The edit takes focus first, so the check shows that the list refused focus and did not just
    // lose it.
    Edit->setFocus();
    List->setFocus();
    EXPECT_FALSE(List->hasFocus());
    EXPECT_TRUE(Edit->hasFocus());

    // Clearing ReadOnly makes TabStop read true again and lets the list take focus.
    List->SetReadOnly(false);
    EXPECT_TRUE(List->TabStop());
    List->setFocus();
    EXPECT_TRUE(List->hasFocus());
}

// Turning on ExtendedSelect, MultiSelect or Sorted clears ItemDragEnabled. Because ExtendedSelect
// starts true on a new list, the false checks after SetItemDragEnabled(true) show that enabling
// drag turns it off.
TEST_F(DragListBoxTest, DraggingAndTheSelectionModesExcludeEachOther) {
    using Setter = void (TCustomDragListBox::*)(bool);
    const std::vector<std::pair<const char*, Setter>> modes = {
        {"ExtendedSelect", &TCustomDragListBox::SetExtendedSelect},
        {"MultiSelect", &TCustomDragListBox::SetMultiSelect},
        {"Sorted", &TCustomDragListBox::SetSorted},
    };
    for (const auto& [name, set] : modes) {
        SCOPED_TRACE(name);
        // Each mode gets a fresh, unshown list, so one mode's setting cannot carry over to the
        // next.
        TDragListBox list;
        list.SetItemDragEnabled(true);
        EXPECT_FALSE(list.ExtendedSelect());
        EXPECT_FALSE(list.MultiSelect());
        EXPECT_FALSE(list.Sorted());
        (list.*set)(true);
        EXPECT_FALSE(list.ItemDragEnabled());
        (list.*set)(false);
        list.SetItemDragEnabled(true);
        EXPECT_TRUE(list.ItemDragEnabled());
    }
}

// Checks the defaults of a new list that has never been shown.
TEST_F(DragListBoxTest, DefaultsAreThoseOfTheComponent) {
    TDragListBox list;
    EXPECT_TRUE(list.ItemAlwaysVisible());
    EXPECT_FALSE(list.ItemDragEnabled());
    EXPECT_TRUE(list.ExtendedSelect());
    EXPECT_EQ(list.Lines(), -1);
    EXPECT_EQ(list.HoverIndex(), -1);
    EXPECT_FALSE(list.ReadOnly());
    EXPECT_TRUE(list.TabStop());
    EXPECT_EQ(list.ItemIndex(), -1);
}

// There are 6 lines for 4 items. The slight move inside row 1 reports nothing. The point near the
// bottom is empty space and reports -1, and so does the Leave event. NoButton moves start no drag.
TEST_F(DragListBoxTest, TheItemUnderTheMouseIsReportedOnceEachTimeItChanges) {
    ShowWith(Numbered(4), 6);
    std::vector<int> reported;
    List->OnMoveOverItem = [&](QObject*, int index) { reported.push_back(index); };
    MouseMove(Viewport(), Center(1), Qt::NoButton);
    MouseMove(Viewport(), Center(1) + QPoint(2, 1), Qt::NoButton);
    MouseMove(Viewport(), Center(3), Qt::NoButton);
    MouseMove(Viewport(), QPoint(5, Viewport()->height() - 2), Qt::NoButton);
    MouseMove(Viewport(), Center(0), Qt::NoButton);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Viewport(), &leave);
    EXPECT_EQ(reported, (std::vector<int>{1, 3, -1, 0, -1}));
    EXPECT_EQ(List->HoverIndex(), -1);
}

// With ItemAlwaysVisible, selecting a row below the view makes it the last visible row: index 20
// gives top 16. Selecting a row above the view makes it the top row. Rows already in view, such as
// 18 and 6, do not scroll. Turning the option back on scrolls right away: index 30 gives top 26.
TEST_F(DragListBoxTest, TheSelectedItemIsScrolledIntoViewOnlyWhenItemAlwaysVisible) {
    ShowWith(Numbered(40), 5);
    struct Step {
        int index;
        int top;
    };
    for (const Step& step : std::vector<Step>{{20, 16}, {18, 16}, {2, 2}, {6, 2}, {7, 3}}) {
        SCOPED_TRACE(step.index);
        List->SetItemIndex(step.index);
        EXPECT_EQ(List->ItemIndex(), step.index);
        EXPECT_EQ(List->TopIndex(), step.top);
    }
    List->SetItemAlwaysVisible(false);
    List->SetItemIndex(30);
    EXPECT_EQ(List->TopIndex(), 3);
    List->SetItemAlwaysVisible(true);
    EXPECT_EQ(List->TopIndex(), 26);
}

// The search is by prefix and returns the first match. "ap" finds "apple" at index 1 before
// "Apricot". An empty text matches the first item, and a text longer than any item matches
// nothing.
TEST_F(DragListBoxTest, FindStringFindsTheFirstItemBeginningWithTheTextCaseBlind) {
    List->SetItems({"Banner", "apple", "Apricot", "cherry"});
    const std::vector<std::pair<QString, int>> cases = {{"ap", 1}, {"APR", 2},         {"b", 0},
                                                        {"", 0},   {"cherry pie", -1}, {"z", -1}};
    for (const auto& [text, index] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(List->FindString(text), index);
    }
}

// With no selection, the text is empty and the object is an invalid QVariant. SetItemIndex(-1)
// clears the selection.
TEST_F(DragListBoxTest, SelectedTextAndObjectAreThoseOfTheSelectedItem) {
    List->AddItem("one", 11);
    List->AddItem("two", 22);
    EXPECT_EQ(List->GetSelectedText(), "");
    EXPECT_FALSE(List->GetSelectedObject().isValid());
    List->SetItemIndex(1);
    EXPECT_EQ(List->GetSelectedText(), "two");
    EXPECT_EQ(List->GetSelectedObject().toInt(), 22);
    List->SetItemIndex(-1);
    EXPECT_EQ(List->ItemIndex(), -1);
}

// Turning Sorted on reorders the existing items. AddItem then returns the index where the item was
// inserted: "Cherry" goes between banana and pear at index 2.
TEST_F(DragListBoxTest, ASortedListKeepsItsItemsInOrderCaseBlind) {
    List->SetItems({"pear", "Apple", "banana"});
    List->SetSorted(true);
    EXPECT_EQ(List->Items(), (QStringList{"Apple", "banana", "pear"}));
    EXPECT_EQ(List->AddItem("Cherry"), 2);
    EXPECT_EQ(List->AddItem("aardvark"), 0);
    EXPECT_EQ(List->Items(), (QStringList{"aardvark", "Apple", "banana", "Cherry", "pear"}));
}

// ExtendedSelect is on by default, yet selectAll selects nothing until MultiSelect is turned on.
TEST_F(DragListBoxTest, SelectAllWorksInMultiSelectModeOnly) {
    List->SetItems(Numbered(4));
    List->selectAll();
    EXPECT_EQ(List->SelCount(), 0);
    List->SetMultiSelect(true);
    List->selectAll();
    EXPECT_EQ(List->SelCount(), 4);
    EXPECT_TRUE(List->Selected(3));
}

// An index equal to the item count is out of range, and the message includes the index. A negative
// index throws as well.
TEST_F(DragListBoxTest, SelectedOutsideTheItemsRaisesTheListError) {
    List->SetItems(Numbered(5));
    try {
        [[maybe_unused]] bool selected = List->Selected(5);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    EXPECT_THROW(List->SetSelected(-1, true), EListError);
}

// A change made by the program through SetItemIndex does not call OnClick. A mouse click calls it
// once.
TEST_F(DragListBoxTest, AUserClickIsReportedButAProgramChangeIsNot) {
    ShowWith(Numbered(4), 4);
    int clicks = 0;
    List->OnClick = [&](QObject*) { ++clicks; };
    List->SetItemIndex(1);
    EXPECT_EQ(clicks, 0);
    MousePress(Viewport(), Center(2));
    MouseRelease(Viewport(), Center(2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(List->ItemIndex(), 2);
}

// A line too long for the list is cut off ("..."); resting the pointer on it
// shows it whole. A line that fits, and a line with a tool tip of its own, keep
// Qt's behaviour.
TEST_F(DragListBoxTest, ALineCutOffShowsWholeInItsToolTip) {
    // The window is 200 pixels wide, and the ASSERT_LT below checks that this line is wider than
    // the viewport.
    const QString longLine = QStringLiteral("December 25, 2026 / A very long description of a family dinner");
    ShowWith({QStringLiteral("Short"), longLine, longLine + QStringLiteral(" again")}, 3);
    List->item(2)->setToolTip(QStringLiteral("Own tip"));
    ASSERT_LT(Viewport()->width(), List->fontMetrics().horizontalAdvance(longLine));
    struct Case {
        int Row;
        bool Cut;
        QString Tip;
    };
    // Row 2 is cut as well, but its own tool tip wins over the whole text. Row 0 fits, so no tip
    // is shown.
    for (const Case& c : {Case{0, false, QString()}, Case{1, true, longLine}, Case{2, true, "Own tip"}}) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(List->ItemTextCut(c.Row), c.Cut);
        // The tip is hidden before each row, so isVisible reflects only this row's help event.
        QToolTip::hideText();
        const QPoint pos(10, Center(c.Row).y());
        QHelpEvent help(QEvent::ToolTip, pos, Viewport()->mapToGlobal(pos));
        QApplication::sendEvent(Viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.Tip);
    }
    QToolTip::hideText();
    // Row 3 does not exist (there are 3 items), and it is reported as not cut instead of causing
    // an error.
    EXPECT_FALSE(List->ItemTextCut(3));
    // Wide enough, the long line is whole.
    Window.resize(900, 600);
    // Lets the layout give the list its new width before the check.
    QApplication::processEvents();
    EXPECT_FALSE(List->ItemTextCut(1));
}

} // namespace
