/*
 * Exercises TListDialog end to end: each test sets properties, calls Execute, and lets
 * WhenListShown act on the shown TListDlg with a first callable before a second one, such as
 * PressOK or PressCancel, ends it. The callables run while Execute is still blocked, so they pass
 * what they read back through captured locals, which the test body checks only after Execute
 * returns. Table-driven tests build a fresh dialog per case so no setting carries over. The last
 * test drives a non-modal form from a QTimer instead.
 */
#include "foundation/dialogs/ListDialog.h"

#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/ListDlg.h"
#include "foundation/dialogs/StdBtns.h"
#include "platform/rtl/Exceptions.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace {

// Unsorted and mixed in case, so row numbers differ from the sorted order and case-blind matching
// can be seen: unsorted, row 1 is apple, 2 Banana and 3 date.
const QStringList Fruit = {"cherry", "apple", "Banana", "date"};

// Every use below passes it two callables of TListDlg&: one that inspects or drives the shown form
// and one that ends it.
const auto WhenListShown = WhenFormShown<TListDlg>;

// Clicks the item as the user would.
void ClickItem(TDragListBox* list, int row) {
    // visualItemRect is in viewport coordinates, so press and release both go to the viewport at
    // the centre of the row rather than to the list widget itself.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    MousePress(list->viewport(), at);
    MouseRelease(list->viewport(), at);
}

TEST(ListDialogTest, AutoSelectWithOneItemPicksItWithoutShowingTheForm) {
    TListDialog dialog;
    dialog.SetItems({"only"});
    dialog.SetAutoSelect(true);
    // Should the form show after all, this ends it, so that the test fails instead of waiting.
    QTimer guard;
    guard.setSingleShot(true);
    // Set only by the guard, which closes any modal widget it finds after 2000 ms; false
    // afterwards means no form was shown and Execute returned by itself.
    bool shown = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    guard.start(2000);
    // With a single item and AutoSelect, Execute answers true at once and picks row 0.
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialog.ItemIndex(), 0);
    EXPECT_EQ(dialog.Text(), "only");
}

TEST(ListDialogTest, ATextNotInTheListSelectsNothingAndDisablesOKUntilAnItemIsSelected) {
    TListDialog dialog;
    dialog.SetItems(Fruit);
    dialog.SetUseDefault(true);
    // "fig" is not among Fruit, so with UseDefault the list starts with nothing selected.
    dialog.SetText("fig");
    // OK's enabled state after each step, in order: at start, after clicking Banana, after
    // clearing, after clicking date.
    std::vector<bool> okEnabled;
    int selectedAtStart = 0;
    WhenListShown(
        [&](TListDlg& form) {
            selectedAtStart = form.ListBox->SelCount();
            okEnabled.push_back(form.OK->isEnabled());
            ClickItem(form.ListBox, 2);
            okEnabled.push_back(form.OK->isEnabled());
            // clearSelection is not a click, so the change back to disabled shows that OK follows
            // the selection itself.
            form.ListBox->clearSelection();
            okEnabled.push_back(form.OK->isEnabled());
            ClickItem(form.ListBox, 3);
            okEnabled.push_back(form.OK->isEnabled());
        },
        PressOK);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(selectedAtStart, 0);
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(dialog.Text(), "date");
    EXPECT_EQ(dialog.ItemIndex(), 3);
}

TEST(ListDialogTest, WithoutCancelOKStaysEnabledWithNothingSelected) {
    TListDialog dialog;
    dialog.SetItems(Fruit);
    dialog.SetUseDefault(true);
    dialog.SetText("fig");
    // With NoCancel set, OK is enabled from the start even though "fig" selects nothing, and
    // pressing it returns true with an empty Text.
    dialog.SetNoCancel(true);
    bool okEnabled = false;
    WhenListShown([&](TListDlg& form) { okEnabled = form.OK->isEnabled(); }, PressOK);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(dialog.Text(), "") << "nothing was selected";
}

TEST(ListDialogTest, TheStartItemIsFoundByTextOrTakenFromItemIndex) {
    struct Case {
        bool sorted;
        bool useDefault;
        QString text;
        int itemIndex;
        QString selected;
    };
    // Sorted: apple, Banana, cherry, date.
    const std::vector<Case> cases = {
        {false, true, "Banana", 0, "Banana"}, {false, true, "banana", 0, ""},
        {true, true, "BANANA", 0, "Banana"},  {true, true, "fig", 2, ""},
        {false, false, "Banana", 3, "date"},  {false, true, "", 1, "apple"},
        {true, false, "", 9, "date"},
    };
    // Traced by row: unsorted text matching is case-exact ("Banana" found, "banana" selects
    // nothing); sorted matching is case-blind ("BANANA" finds Banana); a text not found selects
    // nothing even with ItemIndex 2; without UseDefault ItemIndex wins (3 gives date); an empty
    // text falls back to ItemIndex (1 gives apple unsorted); ItemIndex 9 ends on the last sorted
    // row, date.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sorted << " " << c.useDefault << " " << c.text.toStdString());
        TListDialog dialog;
        // SetSorted comes before SetItems here, so the items are sorted as they arrive.
        dialog.SetSorted(c.sorted);
        dialog.SetItems(Fruit);
        dialog.SetUseDefault(c.useDefault);
        dialog.SetText(c.text);
        dialog.SetItemIndex(c.itemIndex);
        // "?" is no row, so a callback that never ran fails the comparison even in the rows where
        // nothing should be selected.
        QString selected = "?";
        WhenListShown([&](TListDlg& form) { selected = form.ListBox->GetSelectedText(); }, PressCancel);
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(selected, c.selected);
    }
}

TEST(ListDialogTest, ItemsSetTheItemIndexAndClearTheSelection) {
    TListDialog dialog;
    // An empty list has no start row, so ItemIndex is -1; the first SetItems with rows sets it to
    // 0.
    dialog.SetItems({});
    EXPECT_EQ(dialog.ItemIndex(), -1);
    dialog.SetItems({"a", "b"});
    EXPECT_EQ(dialog.ItemIndex(), 0);
    // An index past the end is clamped to the last row: 5 with two items gives 1.
    dialog.SetItemIndex(5);
    EXPECT_EQ(dialog.ItemIndex(), 1);
    dialog.SetSelected(1, true);
    // Adding an item drops the earlier selection of row 1.
    dialog.AddItem("c");
    EXPECT_FALSE(dialog.Selected(1));
    try {
        // With three items, 3 is one past the end; the message carries the bad index in brackets,
        // and a negative index throws the same type.
        dialog.SetSelected(3, true);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (3)");
    }
    EXPECT_THROW((void)dialog.Selected(-1), EListError);
}

TEST(ListDialogTest, SortedSortsTheItemsCaseBlind) {
    TListDialog dialog;
    dialog.SetItems(Fruit);
    // Sorting after SetItems reorders the items already there; comparison ignores case, so
    // "Banana" lands between "apple" and "cherry".
    dialog.SetSorted(true);
    EXPECT_EQ(dialog.Items(), (QStringList{"apple", "Banana", "cherry", "date"}));
    // AddItem on a sorted list inserts in place: case-blind, "apple" comes before "Avocado"
    // because "p" precedes "v".
    dialog.AddItem("Avocado");
    EXPECT_EQ(dialog.Items(), (QStringList{"apple", "Avocado", "Banana", "cherry", "date"}));
}

TEST(ListDialogTest, MultiSelectTakesAndGivesBackTheSelection) {
    TListDialog dialog;
    dialog.SetItems(Fruit);
    dialog.SetMultiSelect(true);
    // Text "x" is set, yet ends as "" in a multi-select list.
    dialog.SetText("x");
    dialog.SetSelected(1, true);
    dialog.SetSelected(3, true);
    int selectedAtStart = 0;
    WhenListShown(
        [&](TListDlg& form) {
            // The two rows selected on the dialog reach the form, and the changes made here come
            // back to the dialog though Cancel ends it.
            selectedAtStart = form.ListBox->SelCount();
            form.ListBox->SetSelected(3, false);
            form.ListBox->SetSelected(0, true);
        },
        PressCancel);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(selectedAtStart, 2);
    EXPECT_TRUE(dialog.Selected(0));
    EXPECT_TRUE(dialog.Selected(1));
    EXPECT_FALSE(dialog.Selected(3));
    EXPECT_EQ(dialog.Text(), "");
}

TEST(ListDialogTest, ADoubleClickEndsWithOKOnlyWithDblClickOK) {
    for (bool dblClickOK : {true, false}) {
        SCOPED_TRACE(dblClickOK);
        TListDialog dialog;
        dialog.SetItems(Fruit);
        dialog.SetUseDefault(true);
        dialog.SetText("none");
        dialog.SetDblClickOK(dblClickOK);
        bool stayedOpen = false;
        WhenListShown(
            [&](TListDlg& form) {
                // Row 1 is apple; the double click is sent straight to the viewport with the left
                // button held.
                const QPoint at = form.ListBox->visualItemRect(form.ListBox->item(1)).center();
                SendMouse(form.ListBox->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton,
                          Qt::LeftButton);
                // Lets the double click take effect before checking whether the form closed.
                QApplication::processEvents();
                stayedOpen = form.isVisible();
            },
            [](TListDlg& form) {
                if (form.isVisible())
                    form.Cancel->click();
            });
        EXPECT_EQ(dialog.Execute(), dblClickOK);
        EXPECT_EQ(stayedOpen, !dblClickOK);
    }
}

TEST(ListDialogTest, ButtonsArePlacedAcrossTheFormWidth) {
    struct Case {
        int helpContext;
        bool noCancel;
        std::array<int, 3> lefts;
    };
    // The form is 320 wide and each button 75.
    const std::vector<Case> cases = {
        {5, false, {8, 122, 237}},
        {5, true, {69, -1, 176}},
        {0, false, {69, 176, -1}},
        {0, true, {122, -1, -1}},
    };
    // Three buttons span from an 8-pixel margin to 312 (237 + 75); two sit on the first and second
    // thirds (320 / 3 − 75 / 2 gives 69); a lone OK is centred at 122; help context 0 hides Help,
    // and with NoCancel Help takes the second place.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.helpContext << " " << c.noCancel);
        TListDialog dialog;
        dialog.SetItems(Fruit);
        dialog.SetHelpContext(c.helpContext);
        dialog.SetNoCancel(c.noCancel);
        // -1 marks a button not visible in the form; mapTo gives each left edge in form
        // coordinates even if a button sits in a nested widget.
        std::array<int, 3> lefts{};
        int width = 0;
        WhenListShown(
            [&](TListDlg& form) {
                width = form.width();
                const QWidget* buttons[] = {form.OK, form.Cancel, form.Help};
                for (size_t i = 0; i < lefts.size(); ++i)
                    lefts[i] = buttons[i]->isVisibleTo(&form) ? buttons[i]->mapTo(&form, QPoint()).x() : -1;
            },
            PressOK);
        EXPECT_TRUE(dialog.Execute());
        EXPECT_EQ(width, 320);
        EXPECT_EQ(lefts, c.lefts);
    }
}

TEST(ListDialogTest, AutoSizeWidensTheListToTheWidestItem) {
    const QString wide = QString("W").repeated(80);
    for (const QStringList& items : {Fruit, QStringList{"a", wide}}) {
        TListDialog dialog;
        dialog.SetItems(items);
        dialog.SetAutoSize(true);
        int clientWidth = 0;
        int listWidth = 0;
        int formWidth = 0;
        int expected = 0;
        int okLeft = 0;
        WhenListShown(
            [&](TListDlg& form) {
                // The frame counts on both sides of the list.
                const int frame = 2 * form.ListBox->frameWidth();
                const QFontMetrics metrics(form.ListBox->font());
                // Expected client width is max(300, widest text advance + frame + 18), so a list
                // of short items stays at the 300 floor.
                expected = 300;
                for (const QString& item : items)
                    expected = std::max(expected, metrics.horizontalAdvance(item) + frame + 18);
                listWidth = form.ListBox->width();
                // Client width leaves out the frame, matching how expected is built.
                clientWidth = listWidth - frame;
                formWidth = form.width();
                okLeft = form.OK->mapTo(&form, QPoint()).x();
            },
            PressOK);
        EXPECT_TRUE(dialog.Execute());
        EXPECT_EQ(clientWidth, expected);
        // The form is 24 wider than the list, and OK stays on the first third of whatever width
        // results.
        EXPECT_EQ(formWidth, listWidth + 24);
        EXPECT_EQ(okLeft, formWidth / 3 - 75 / 2);
    }
}

TEST(ListDialogTest, TheFormShowsFifteenLinesAndTheReadOnlySetting) {
    TListDialog dialog;
    dialog.SetItems(Fruit);
    dialog.SetReadOnly(true);
    int lines = 0;
    bool readOnly = false;
    QWidget* buddy = nullptr;
    WhenListShown(
        [&](TListDlg& form) {
            // 15 lines comes from the form, as nothing here sets it.
            lines = form.ListBox->Lines();
            readOnly = form.ListBox->ReadOnly();
            buddy = form.Prompt->buddy();
        },
        PressCancel);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(lines, 15);
    EXPECT_TRUE(readOnly);
    EXPECT_NE(buddy, nullptr);
    EXPECT_EQ(dialog.ItemIndex(), -1) << "a read-only list selects nothing";
    // Form() reports no form once Execute has returned.
    EXPECT_EQ(dialog.Form(), nullptr);
}

TEST(ListDialogTest, ANonModalListWaitsForItsResult) {
    TListDialog dialog;
    dialog.SetItems(Fruit);
    dialog.SetItemIndex(2);
    dialog.SetShowNonModal(true);
    bool modal = true;
    bool onTop = false;
    // A zero-delay timer fires once Execute's wait is running and the non-modal form exists, so
    // Form() can be read and OK clicked from there.
    QTimer::singleShot(0, [&] {
        TListDlg* form = dialog.Form();
        ASSERT_NE(form, nullptr);
        modal = form->isModal();
        // The flag test is nonzero only when the stay-on-top hint is set.
        onTop = form->windowFlags() & Qt::WindowStaysOnTopHint;
        form->OK->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(modal);
    EXPECT_TRUE(onTop);
    // ItemIndex 2 in the unsorted Fruit is Banana.
    EXPECT_EQ(dialog.Text(), "Banana");

    // The same dialog runs again with a new form, this time ended by closing the window rather
    // than by a button.
    QTimer::singleShot(0, [&] { dialog.Form()->close(); });
    EXPECT_FALSE(dialog.Execute()) << "the close box ends the wait with Cancel";
}

} // namespace
