// A table's cell edited on a document window: the main window's Cut, Copy and
// Paste work on the cell's text while it is edited, and the cell being edited
// is scrolled into view.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/controls/InplaceEdit.h"
#include "carddoc/controls/TableGrid.h"
#include "carddoc/objects/GridObject.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "platform/rtl/EventBoundary.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>

namespace brevanto {
namespace {

using enum TCommand;

// A point inside a cell of the table as its control shows it.
QPoint CellPoint(const TTableGrid& table, int col, int row) {
    const TTableLayout layout = table.ZoomedLayout();
    return QPoint(TTableGrid::CellStart(layout.ColWidths, layout.LineWidth, col) + 5,
                  TTableGrid::CellStart(layout.RowHeights, layout.LineWidth, row) + 5);
}

// A new table from the defaults on the first panel of the window's page.
TGridObject& PutTable(TCardForm& window) {
    auto owned = TGridObject::NewDefault();
    auto& grid = static_cast<TGridObject&>(*owned);
    window.Card()->GetPage(window.CurrentPage())->GetPanel(0)->AddObject(std::move(owned));
    return grid;
}

class TableCellCommandsTest : public MainFormTest {
protected:
    void TearDown() override {
        SetEventExceptionHandler({});
        MainFormTest::TearDown();
    }

    // The main window shown with a document window whose new table is selected
    // and its cell (col, row) clicked: the cell's editor has the focus.
    TTableGrid& EditCell(int col, int row) {
        Start().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        TCardForm& window = AddWindow();
        TGridObject& grid = PutTable(window);
        window.SelectSingle(&grid);
        EXPECT_NE(grid.EditingGrid(), nullptr);
        TTableGrid& table = *grid.EditingGrid();
        EXPECT_TRUE(table.isVisible());
        QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, CellPoint(table, col, row));
        EXPECT_NE(table.InplaceEditor(), nullptr);
        EXPECT_EQ(window.focusWidget(), table.InplaceEditor());
        return table;
    }
};

TEST_F(TableCellCommandsTest, CutCopyAndPasteMoveTheCellsTextThroughTheClipboard) {
    TTableGrid& table = EditCell(1, 0);
    TMainForm& form = *Form;
    TCardForm& window = *form.CardFormList().front();
    TInplaceEdit* editor = table.InplaceEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Hello");
    QApplication::clipboard()->clear();
    window.Card()->SetModified(false);

    // Nothing selected in the cell: nothing to cut or copy, but text to paste
    // may come, though no object was ever copied.
    form.ActionManagerUpdate();
    EXPECT_FALSE(form.Action(ACut)->isEnabled());
    EXPECT_FALSE(form.Action(ACopy)->isEnabled());
    EXPECT_TRUE(form.Action(APaste)->isEnabled());

    editor->selectAll();
    form.ActionManagerUpdate();
    ASSERT_TRUE(form.Action(ACopy)->isEnabled());
    form.Action(ACopy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Hello"));
    EXPECT_EQ(table.Cell(1, 0), QStringLiteral("Hello"));
    EXPECT_FALSE(window.Card()->Modified());

    ASSERT_TRUE(form.Action(ACut)->isEnabled());
    form.Action(ACut)->trigger();
    // The table itself is neither cut nor copied.
    const TCardPanel& panel = *window.Card()->GetPage(0)->GetPanel(0);
    ASSERT_EQ(panel.Count(), 1);
    EXPECT_EQ(table.Cell(1, 0), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Hello"));
    EXPECT_TRUE(window.Card()->Modified());

    window.Card()->SetModified(false);
    QTest::keyClick(editor, Qt::Key_Tab);
    ASSERT_EQ(table.Col(), 2);
    form.ActionManagerUpdate();
    ASSERT_TRUE(form.Action(APaste)->isEnabled());
    form.Action(APaste)->trigger();
    EXPECT_EQ(table.Cell(2, 0), QStringLiteral("Hello"));
    EXPECT_TRUE(window.Card()->Modified());

    EXPECT_EQ(panel.Count(), 1);
    window.ClearSelection();
    form.ActionManagerUpdate();
    EXPECT_FALSE(form.Action(APaste)->isEnabled());
}

// Delete from the menu takes the cell's selected text, never the table.
TEST_F(TableCellCommandsTest, DeleteRemovesTheSelectedTextOfTheCellAndKeepsTheTable) {
    TTableGrid& table = EditCell(0, 0);
    TMainForm& form = *Form;
    TCardForm& window = *form.CardFormList().front();
    TInplaceEdit* editor = table.InplaceEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Smith & Sons");
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    form.ActionManagerUpdate();
    EXPECT_FALSE(form.Action(ADelete)->isEnabled());

    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(5);
    cursor.setPosition(12, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    window.Card()->SetModified(false);
    form.ActionManagerUpdate();
    ASSERT_TRUE(form.Action(ADelete)->isEnabled());
    form.Action(ADelete)->trigger();
    EXPECT_EQ(table.Cell(0, 0), QStringLiteral("Smith"));
    EXPECT_EQ(window.Card()->GetPage(0)->GetPanel(0)->Count(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("on the clipboard"));
    EXPECT_TRUE(window.Card()->Modified());
}

TEST_F(TableCellCommandsTest, PastedTextACellCannotKeepIsRefusedWithTheMessage) {
    TTableGrid& table = EditCell(0, 0);
    TMainForm& form = *Form;
    TCardForm& window = *form.CardFormList().front();
    ASSERT_NE(table.InplaceEditor(), nullptr);
    QTest::keyClicks(table.InplaceEditor(), "kept");
    window.Card()->SetModified(false);
    QStringList errors;
    SetEventExceptionHandler(
        [&](QObject*, const std::exception& e) { errors.append(QString::fromUtf8(e.what())); });
    QApplication::clipboard()->setText(QString(300, u'x'));
    form.ActionManagerUpdate();
    form.Action(APaste)->trigger();
    EXPECT_EQ(table.Cell(0, 0), QStringLiteral("kept"));
    EXPECT_EQ(table.InplaceEditor()->Text(), QStringLiteral("kept"));
    EXPECT_FALSE(window.Card()->Modified());
    EXPECT_EQ(errors, QStringList{QStringLiteral("A cell of a table holds at most 255 characters")});
}

class TableCellScrollTest : public CardFormTest {};

// The window shows a few rows of a long table; moving down from cell to cell
// scrolls the page so that the cell being edited is seen whole.
TEST_F(TableCellScrollTest, ACellBelowTheVisibleRowsIsScrolledIntoViewWhenEdited) {
    TCardForm& form = NewWindow(TCardLayout::CertificateLandscape, 0, 500, 400);
    TGridObject& grid = PutTable(form);
    TGridObject::TSettings settings = grid.Settings();
    settings.Rows = 20;
    grid.ApplySettings(settings);
    grid.Realign();
    form.DTPWindow()->SetZoomFactor(200);
    form.Card()->SetZoom(200);
    TCustomZoomableCanvas& canvas = *form.DTPWindow()->Canvas();
    canvas.SetHorzPosition(0);
    canvas.SetVertPosition(0);
    form.SelectSingle(&grid);
    ASSERT_NE(grid.EditingGrid(), nullptr);
    TTableGrid& table = *grid.EditingGrid();
    ASSERT_TRUE(table.isVisible());
    QWidget* surface = canvas.Surface();
    const auto shownWhole = [&] {
        const QRect cell(table.InplaceEditor()->mapTo(surface, QPoint(0, 0)), table.InplaceEditor()->size());
        return surface->rect().contains(cell);
    };
    // The last row lies far below what the window shows.
    ASSERT_GT(table.mapTo(surface, CellPoint(table, 0, 19)).y(), surface->height());

    QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, CellPoint(table, 0, 0));
    ASSERT_NE(table.InplaceEditor(), nullptr);
    EXPECT_EQ(canvas.VertPosition(), 0);
    EXPECT_TRUE(shownWhole());
    for (int row = 1; row < 20; ++row) {
        QTest::keyClick(table.InplaceEditor(), Qt::Key_Down);
        ASSERT_EQ(table.Row(), row);
        EXPECT_TRUE(shownWhole()) << row;
    }
    EXPECT_GT(canvas.VertPosition(), 0);
    // The control moved with the page: the editor still sits on its cell.
    EXPECT_EQ(table.InplaceEditor()->pos(), CellPoint(table, 0, 19) - QPoint(5, 5));
    QTest::keyClicks(table.InplaceEditor(), "last");
    EXPECT_EQ(table.Cell(0, 19), QStringLiteral("last"));

    // Back up at the first row, the page scrolls back up.
    QTest::keyClick(table.InplaceEditor(), Qt::Key_PageUp);
    EXPECT_TRUE(shownWhole());
}

} // namespace
} // namespace brevanto
