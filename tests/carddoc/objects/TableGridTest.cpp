// The table grid control: sizes kept at 100 % through any zoom, sizing with the
// mouse, the cell editor and the painting of cells and lines.
#include "carddoc/controls/TableGrid.h"

#include "carddoc/controls/InplaceEdit.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/EventBoundary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QTextCursor>

namespace {

// The sizes that zooming must give back exactly.
struct TGridSizes {
    // All values are at the current zoom, so equal sets mean the zoomed layout came back exactly.
    std::vector<int32_t> Cols, Rows;
    int32_t FontSize = 0, LineWidth = 0;
    QSize Control;
    // The defaulted equality lets a whole set be compared in one expectation.
    friend bool operator==(const TGridSizes&, const TGridSizes&) = default;
};

TGridSizes SizesOf(const TTableGrid& grid) {
    TGridSizes s;
    for (int32_t i = 0; i < grid.ColCount(); ++i)
        s.Cols.push_back(grid.ColWidth(i));
    for (int32_t j = 0; j < grid.RowCount(); ++j)
        s.Rows.push_back(grid.RowHeight(j));
    // Computes the zoomed font size as the true size times the zoom percent, integer-divided by
    // 100, with a floor of 1. For example, 11 at 37 % gives 407 / 100 = 4.
    s.FontSize = std::max(1, grid.TrueFontSize() * grid.ZoomFactor() / 100);
    s.LineWidth = grid.GridLineWidth();
    s.Control = grid.size();
    return s;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos) {
    // Press and move report the left button held and the release reports none, as a real drag
    // does. The global position is mapped from the local one so both agree.
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the grid's state is already updated when this returns.
    QApplication::sendEvent(widget, &event);
}

// A sizing drag from one point to another.
void Drag(QWidget* widget, QPoint from, QPoint to) {
    // One press, one move and one release. The tests below read the new size from where the
    // release happens.
    SendMouse(widget, QEvent::MouseButtonPress, from);
    SendMouse(widget, QEvent::MouseMove, to);
    SendMouse(widget, QEvent::MouseButtonRelease, to);
}

// Catches what the event boundary hands on while it lives.
class TEventErrors {
public:
    // Collects each exception message handed to the handler while this object lives.
    TEventErrors() {
        SetEventExceptionHandler([this](QObject*, const std::exception& e) { Messages.append(e.what()); });
    }
    // The handler captures this, so it is cleared on destruction and never outlives the object.
    ~TEventErrors() { SetEventExceptionHandler(nullptr); }
    QStringList Messages;
};

QImage Rendered(TTableGrid& grid) {
    // The magenta fill makes any pixel the grid leaves unpainted stand out.
    QImage image(grid.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    grid.render(&image);
    return image;
}

TEST(TableGridTest, ANewTableIsFourByFourOfDefaultCells) {
    TTableGrid grid;
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 4);
    int32_t w = 0, h = 0;
    grid.GetContentSize(w, h);
    // Five 1-pixel lines plus four 64-pixel columns give 261, and five lines plus four 24-pixel
    // rows give 101.
    EXPECT_EQ(w, 5 + 4 * 64);
    EXPECT_EQ(h, 5 + 4 * 24);
    EXPECT_EQ(grid.size(), QSize(261, 101));
    EXPECT_EQ(grid.Alignment(), taCenter);
}

// Zoomed sizes are derived from the kept 100 % sizes, so a trip through rounding-heavy zooms back
// to 100 % must give identical values.
TEST(TableGridTest, AZoomRoundTripRestoresEverySize) {
    TTableGrid grid;
    grid.SetTrueFontSize(11);
    grid.SetTrueLineWidth(3);
    grid.SetTrueColWidth(1, 77);
    grid.SetTrueRowHeight(2, 33);
    const TGridSizes before = SizesOf(grid);
    // 10 and 2000 are the zoom limits, and 37 and 250 force rounding.
    for (int zoom : {37, 250, 100, 10, 2000, 100})
        grid.SetZoomFactor(zoom);
    EXPECT_EQ(SizesOf(grid), before);
    EXPECT_EQ(grid.TrueColWidth(1), 77);
    EXPECT_EQ(grid.TrueRowHeight(2), 33);
}

TEST(TableGridTest, TheZoomAndWhatFollowsItStayInTheirBounds) {
    TTableGrid grid;
    // 5 is clamped up to 10. At that zoom the control stays at least 10 pixels each way and the
    // line width stays at least 1.
    grid.SetZoomFactor(5);
    EXPECT_EQ(grid.ZoomFactor(), 10);
    EXPECT_GE(grid.width(), 10);
    EXPECT_GE(grid.height(), 10);
    EXPECT_EQ(grid.GridLineWidth(), 1);
    grid.SetZoomFactor(2500);
    EXPECT_EQ(grid.ZoomFactor(), 2000);
}

TEST(TableGridTest, NewColumnsAreSixtyFourPixelsAtOneHundredPercentAtAnyZoom) {
    TTableGrid grid;
    grid.SetZoomFactor(37);
    // Columns and rows added while zoomed get the default 64 x 24 as their true size, not a size
    // scaled by 37 %.
    grid.SetColCount(6);
    grid.SetRowCount(5);
    EXPECT_EQ(grid.TrueColWidth(5), 64);
    EXPECT_EQ(grid.TrueRowHeight(4), 24);
    grid.SetZoomFactor(100);
    EXPECT_EQ(grid.ColWidth(5), 64);
}

// The size kept for a document is the table's own at 100 %, or the size a
// record gave, until the table changes: zooming never touches it.
TEST(TableGridTest, TheSizeKeptFollowsTheTableAndNeverTheZoom) {
    TTableGrid grid;
    EXPECT_EQ(grid.TrueWidth(), 261);
    EXPECT_EQ(grid.TrueHeight(), 101);
    grid.SetTrueWidth(300);
    grid.SetTrueHeight(120);
    for (int zoom : {37, 400, 250, 100}) {
        grid.SetZoomFactor(zoom);
        EXPECT_EQ(grid.TrueWidth(), 300) << zoom;
        EXPECT_EQ(grid.TrueHeight(), 120) << zoom;
    }
    // A change that leaves the table's size as it is keeps it too.
    grid.SetCurrentCell(1, 0);
    grid.MoveCurrentColumn(1);
    grid.SetColCount(4);
    EXPECT_EQ(grid.TrueWidth(), 300);
    grid.SetZoomFactor(37);
    // A fifth column adds 64 pixels plus one 1-pixel line. The kept width is recomputed from the
    // table as 261 + 65 = 326 and no longer uses the 300 set earlier.
    grid.SetColCount(5);
    EXPECT_EQ(grid.TrueWidth(), 261 + 65);
    EXPECT_EQ(grid.TrueHeight(), 101);
    grid.SetZoomFactor(250);
    EXPECT_EQ(grid.TrueWidth(), 261 + 65);
}

TEST(TableGridTest, CountsStayWithinOneAndTheLimit) {
    TTableGrid grid;
    // Counts below 1, including 0 and -4, clamp to 1, and 500 clamps to MaxCount.
    grid.SetColCount(0);
    grid.SetRowCount(-4);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
    grid.SetColCount(500);
    EXPECT_EQ(grid.ColCount(), TTableGrid::MaxCount);
}

TEST(TableGridTest, FewerColumnsKeepTheTextsOfTheRest) {
    TTableGrid grid;
    // Shrinking to two columns drops column 3's text. Growing back gives it an empty cell, while
    // column 0 keeps its text.
    grid.SetCell(0, 1, "a");
    grid.SetCell(3, 1, "b");
    grid.SetColCount(2);
    grid.SetColCount(4);
    EXPECT_EQ(grid.Cell(0, 1), "a");
    EXPECT_EQ(grid.Cell(3, 1), "");
}

TEST(TableGridTest, AColumnSizedAtTwoHundredPercentIsHalfAtOneHundred) {
    TTableGrid grid;
    grid.SetZoomFactor(200);
    int events = 0;
    grid.OnRowColSize = [&](QObject* sender) {
        EXPECT_EQ(sender, &grid);
        ++events;
    };
    // The line after column 0 starts at 2 + 128 at 200 %.
    Drag(&grid, QPoint(130, 30), QPoint(153, 30));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(grid.ColWidth(0), 151);
    grid.SetZoomFactor(100);
    EXPECT_EQ(grid.ColWidth(0), 76);
}

TEST(TableGridTest, ASizeOfOnePixelIsNotTakenButTheEventComes) {
    TTableGrid grid;
    int events = 0;
    grid.OnRowColSize = [&](QObject*) { ++events; };
    // Releasing at 2 would leave column 0 one pixel wide after the leading line. The width stays
    // 64, yet the sizing event is still raised.
    Drag(&grid, QPoint(65, 10), QPoint(2, 10));
    EXPECT_EQ(grid.ColWidth(0), 64);
    EXPECT_EQ(events, 1);
}

TEST(TableGridTest, SizingLinesAreFoundWithinTheirBand) {
    const std::vector<int32_t> sizes{64, 64};
    struct TCase {
        int32_t LineWidth, Pos, Expected;
    };
    // Width 1: the line after column 0 starts at 65; the band is 62..69.
    for (const TCase& c : std::vector<TCase>{{1, 62, 0},
                                             {1, 61, -1},
                                             {1, 69, 0},
                                             {1, 70, -1},
                                             {1, 130, 1},
                                             {3, 67, 0},
                                             {3, 65, 0},
                                             {3, 64, -1},
                                             {8, 72, 0},
                                             {8, 80, 0},
                                             {8, 81, -1}}) {
        SCOPED_TRACE(testing::Message() << c.LineWidth << " at " << c.Pos);
        // At line width 1 the line after column 0 starts at 1 + 64 = 65, and the line after column
        // 1 starts at 65 + 1 + 64 = 130. At line width 3 the first starts at 67, and at width 8 at
        // 72.
        EXPECT_EQ(TTableGrid::SizingLineAt(sizes, c.LineWidth, c.Pos), c.Expected);
    }
}

TEST(TableGridTest, APressOnACrossingSizesTheRow) {
    TTableGrid grid;
    int events = 0;
    grid.OnRowColSize = [&](QObject*) { ++events; };
    // (65, 25) lies on the line after column 0 and on the line after row 0 (1 + 24), and the row
    // is the one sized. Releasing at y 40 gives 40 - 1 = 39.
    Drag(&grid, QPoint(65, 25), QPoint(65, 40));
    EXPECT_EQ(grid.RowHeight(0), 39);
    EXPECT_EQ(grid.ColWidth(0), 64);
    EXPECT_EQ(events, 1);
}

TEST(TableGridTest, OneCellWithLinesOfTwoSizesItsControlToTheCellAndTwoLines) {
    TTableGrid grid;
    grid.SetColCount(1);
    grid.SetRowCount(1);
    grid.SetTrueLineWidth(2);
    // With 2-pixel lines the line after the only column starts at 66. Releasing at 52 gives 52 - 2
    // = 50, and the control shrinks to fit the cell and its two lines.
    Drag(&grid, QPoint(66, 10), QPoint(52, 10));
    EXPECT_EQ(grid.ColWidth(0), 50);
    EXPECT_EQ(grid.width(), 2 + 50 + 2);
}

TEST(TableGridTest, MovesThatWouldLeaveTheTableDoNothing) {
    TTableGrid grid;
    grid.SetCell(0, 0, "first");
    // Row 0 cannot move up and the last column cannot move right, so both calls leave cells and
    // the current cell as they were.
    grid.MoveCurrentRow(-1);
    grid.SetCurrentCell(3, 0);
    grid.MoveCurrentColumn(1);
    EXPECT_EQ(grid.Cell(0, 0), "first");
    EXPECT_EQ(grid.Col(), 3);
}

TEST(TableGridTest, MovesCarryCellsAndSizes) {
    TTableGrid grid;
    grid.SetCell(1, 0, "b");
    grid.SetCell(1, 2, "x");
    grid.SetTrueColWidth(1, 90);
    grid.SetCurrentCell(1, 0);
    // Moving column 1 by two places it at index 3. Its texts and true width go with it and the
    // current column follows.
    grid.MoveCurrentColumn(2);
    EXPECT_EQ(grid.Cell(3, 0), "b");
    EXPECT_EQ(grid.Cell(1, 0), "");
    EXPECT_EQ(grid.TrueColWidth(3), 90);
    EXPECT_EQ(grid.Col(), 3);
    grid.SetCurrentCell(3, 0);
    grid.MoveCurrentRow(2);
    EXPECT_EQ(grid.Cell(3, 2), "b");
    EXPECT_EQ(grid.Row(), 2);
}

class TableGridEditTest : public testing::Test {
protected:
    void SetUp() override {
        Grid.show();
        // The grid must be shown and exposed so simulated clicks and keys reach it and its
        // in-place editor.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    }
    void ClickCell(int col, int row) {
        // Clicks 10 pixels into the cell, working from the zoomed layout so the point stays inside
        // whatever line width a test has set.
        const TTableLayout layout = Grid.ZoomedLayout();
        const QPoint p(TTableGrid::CellStart(layout.ColWidths, layout.LineWidth, col) + 10,
                       TTableGrid::CellStart(layout.RowHeights, layout.LineWidth, row) + 10);
        QTest::mouseClick(&Grid, Qt::LeftButton, Qt::NoModifier, p);
    }
    TTableGrid Grid;
};

TEST_F(TableGridEditTest, TypingIntoACellEditsItAndEnterBreaksTheLine) {
    ClickCell(1, 2);
    ASSERT_NE(Grid.InplaceEditor(), nullptr);
    EXPECT_EQ(Grid.Col(), 1);
    EXPECT_EQ(Grid.Row(), 2);
    QTest::keyClicks(Grid.InplaceEditor(), "Dear");
    // Return inserts a line break into the cell's text instead of leaving the cell.
    QTest::keyClick(Grid.InplaceEditor(), Qt::Key_Return);
    QTest::keyClicks(Grid.InplaceEditor(), "Sir");
    EXPECT_EQ(Grid.Cell(1, 2), "Dear\nSir");
    // Tab goes on to the next cell, whose text the editor shows.
    Grid.SetCell(2, 2, "next");
    QTest::keyClick(Grid.InplaceEditor(), Qt::Key_Tab);
    EXPECT_EQ(Grid.Col(), 2);
    EXPECT_EQ(Grid.InplaceEditor()->Text(), "next");
    // Up without Ctrl moves from row 2 to row 1.
    QTest::keyClick(Grid.InplaceEditor(), Qt::Key_Up);
    EXPECT_EQ(Grid.Row(), 1);
}

TEST_F(TableGridEditTest, ShiftClickAndDraggingSelectARange) {
    ClickCell(1, 1);
    const TTableLayout layout = Grid.ZoomedLayout();
    const QPoint far(TTableGrid::CellStart(layout.ColWidths, 1, 3) + 5,
                     TTableGrid::CellStart(layout.RowHeights, 1, 2) + 5);
    QTest::mouseClick(&Grid, Qt::LeftButton, Qt::ShiftModifier, far);
    // The selection is given as left, top, right, bottom in cells: the click at (1, 1) and the
    // shift-click at (3, 2). The current column moves to the shift-clicked cell.
    EXPECT_EQ(Grid.Selection(), (TRect{1, 1, 3, 2}));
    EXPECT_EQ(Grid.Col(), 3);
    // The range's other cells show highlighted; the current one does not.
    const QImage image = Rendered(Grid);
    EXPECT_NE(image.pixel(TTableGrid::CellStart(layout.ColWidths, 1, 2) + 30,
                          TTableGrid::CellStart(layout.RowHeights, 1, 1) + 20),
              qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(TTableGrid::CellStart(layout.ColWidths, 1, 0) + 30,
                          TTableGrid::CellStart(layout.RowHeights, 1, 1) + 20),
              qRgb(255, 255, 255));

    // SetSelection makes the bottom-right cell, here (1, 3), current. SetCurrentCell then
    // collapses the selection to the single new cell.
    Grid.SetSelection(TRect{0, 0, 1, 3});
    EXPECT_EQ(Grid.Col(), 1);
    EXPECT_EQ(Grid.Row(), 3);
    Grid.SetCurrentCell(2, 2);
    EXPECT_EQ(Grid.Selection(), (TRect{2, 2, 2, 2}));
}

// Insert alone belongs to the grid and changes nothing of the cell; Shift+Insert
// pastes into it, Ctrl+Insert copies from it.
TEST_F(TableGridEditTest, InsertAloneGoesToTheGridShiftInsertPastesCtrlInsertCopies) {
    QStringList edits;
    // Records the current cell's text at each edit event, so the list shows exactly which keys
    // changed the cell.
    Grid.OnCellEdited = [&](QObject*) { edits << Grid.Cell(Grid.Col(), Grid.Row()); };
    Grid.SetCell(0, 0, QStringLiteral("ab"));
    ClickCell(0, 0);
    TInplaceEdit& editor = *Grid.InplaceEditor();
    QTest::keyClick(&editor, Qt::Key_Insert);
    // Insert does not switch to overwrite mode, so typing X after the a inserts it, turning "ab"
    // into "aXb".
    EXPECT_FALSE(editor.overwriteMode());
    EXPECT_EQ(Grid.Col(), 0);
    EXPECT_EQ(Grid.Row(), 0);
    EXPECT_TRUE(edits.isEmpty());
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(1);
    editor.setTextCursor(cursor);
    QTest::keyClicks(&editor, "X");
    EXPECT_EQ(Grid.Cell(0, 0), QStringLiteral("aXb"));

    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
    // The paste lands at the caret, right after the X.
    EXPECT_EQ(Grid.Cell(0, 0), QStringLiteral("aXpastedb"));
    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("aXpastedb"));
    // Only typing and pasting raise edit events: Insert alone and the Ctrl+Insert copy add none.
    EXPECT_EQ(edits, (QStringList{QStringLiteral("aXb"), QStringLiteral("aXpastedb")}));
}

// With Ctrl the keys jump across the table, whatever the caret's place in the
// cell's text; Ctrl+Up and Ctrl+Down leave the current cell.
TEST_F(TableGridEditTest, KeysWithCtrlJumpAcrossTheTable) {
    struct TCase {
        Qt::Key Key;
        int Col, Row;
    };
    // From cell (1, 2) of the 4 x 4 table, Home goes to (0, 0) and End to (3, 3). Left and Right
    // go to the first or last column of the row, and PageUp and PageDown to the first or last row
    // of the column. Up and Down with Ctrl stay at (1, 2). The caret sits inside "abc" to show it
    // has no effect.
    for (const TCase& c :
         {TCase{Qt::Key_Home, 0, 0}, TCase{Qt::Key_End, 3, 3}, TCase{Qt::Key_Left, 0, 2},
          TCase{Qt::Key_Right, 3, 2}, TCase{Qt::Key_PageUp, 1, 0}, TCase{Qt::Key_PageDown, 1, 3},
          TCase{Qt::Key_Up, 1, 2}, TCase{Qt::Key_Down, 1, 2}}) {
        SCOPED_TRACE(int(c.Key));
        Grid.SetCell(1, 2, QStringLiteral("abc"));
        ClickCell(1, 2);
        QTextCursor cursor = Grid.InplaceEditor()->textCursor();
        cursor.setPosition(1);
        Grid.InplaceEditor()->setTextCursor(cursor);
        QTest::keyClick(Grid.InplaceEditor(), c.Key, Qt::ControlModifier);
        EXPECT_EQ(Grid.Col(), c.Col);
        EXPECT_EQ(Grid.Row(), c.Row);
        EXPECT_EQ(Grid.Cell(1, 2), QStringLiteral("abc"));
    }
}

TEST_F(TableGridEditTest, FTwoPutsTheCaretAtTheEnd) {
    Grid.SetCell(0, 0, QStringLiteral("abc"));
    ClickCell(0, 0);
    QTextCursor cursor = Grid.InplaceEditor()->textCursor();
    cursor.setPosition(1);
    Grid.InplaceEditor()->setTextCursor(cursor);
    QTest::keyClick(Grid.InplaceEditor(), Qt::Key_F2);
    EXPECT_EQ(Grid.InplaceEditor()->textCursor().position(), 3);
    EXPECT_EQ(Grid.Cell(0, 0), QStringLiteral("abc"));
}

TEST(TableGridPaintTest, ASizingDragShowsItsLine) {
    TTableGrid grid;
    // Pressing on the line after column 0 and moving to x 100 without releasing leaves the drag in
    // progress while the grid is rendered.
    SendMouse(&grid, QEvent::MouseButtonPress, QPoint(65, 10));
    SendMouse(&grid, QEvent::MouseMove, QPoint(100, 10));
    const QImage image = Rendered(grid);
    // A dotted line down the middle of the first column, away from the cell lines.
    int dots = 0;
    // Rows 2 to 23 lie inside row 0, away from the horizontal lines at 0 and 25.
    for (int y = 2; y < 24; ++y)
        dots += image.pixel(100, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GE(dots, 5);
    // The release sets the width to 100 - 1 = 99.
    SendMouse(&grid, QEvent::MouseButtonRelease, QPoint(100, 10));
    EXPECT_EQ(grid.ColWidth(0), 99);
}

TEST_F(TableGridEditTest, TheEditorSitsOnTheCellAfterTheLeadingLine) {
    Grid.SetTrueLineWidth(3);
    ClickCell(1, 1);
    // With 3-pixel lines, cell (1, 1) starts at 3 + 64 + 3 = 70 across and 3 + 24 + 3 = 30 down.
    // The editor takes the cell's 64 x 24 size.
    EXPECT_EQ(Grid.InplaceEditor()->geometry(), QRect(3 + 64 + 3, 3 + 24 + 3, 64, 24));
}

TEST_F(TableGridEditTest, ACellLongerThanAShortStringIsRefusedWithAMessage) {
    TEventErrors errors;
    ClickCell(0, 0);
    // 255 characters are accepted. The next keystroke is refused, and the cell and the editor both
    // keep the 255 while the handler receives one message.
    const QString full(255, u'x');
    Grid.InplaceEditor()->insertPlainText(full);
    EXPECT_EQ(Grid.Cell(0, 0), full);
    QTest::keyClicks(Grid.InplaceEditor(), "y");
    EXPECT_EQ(Grid.Cell(0, 0), full);
    EXPECT_EQ(Grid.InplaceEditor()->Text(), full);
    EXPECT_EQ(errors.Messages, QStringList{"A cell of a table holds at most 255 characters"});
}

TEST_F(TableGridEditTest, LettersADocumentCannotKeepAreRefused) {
    TEventErrors errors;
    ClickCell(0, 0);
    QTest::keyClicks(Grid.InplaceEditor(), "a");
    // The character is refused, so the cell keeps "a" and the single message names the refused
    // character.
    Grid.InplaceEditor()->insertPlainText(QStringLiteral("\u0416"));
    EXPECT_EQ(Grid.Cell(0, 0), "a");
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains(QStringLiteral("\u0416")));
    // The handler that shows it adds the full stop.
    EXPECT_FALSE(errors.Messages[0].endsWith(u'.'));
}

TEST_F(TableGridEditTest, TheEditorTakesTheTableAlignment) {
    // An alignment set after the editor is open reaches it as well.
    Grid.SetAlignment(taLeftJustify);
    ClickCell(0, 0);
    EXPECT_EQ(Grid.InplaceEditor()->Alignment(), taLeftJustify);
    Grid.SetAlignment(taRightJustify);
    EXPECT_EQ(Grid.InplaceEditor()->Alignment(), taRightJustify);
}

TEST(TableGridPaintTest, LinesOfTheCellColourAreShownGreyAndTheColourIsKept) {
    TTableGrid grid;
    // With lines in the cell colour, lines are drawn grey. Column x 0 is the leading line and x 65
    // the line after column 0. Row y 50 is the line after row 1 (1 + 24 + 1 + 24). (30, 40) is
    // inside a cell and stays white.
    grid.SetColor(clWhite);
    grid.SetLineColor(clWhite);
    const QImage image = Rendered(grid);
    EXPECT_EQ(image.pixel(0, 40), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(65, 40), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(30, 50), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(30, 40), qRgb(255, 255, 255));
    // Only the drawing changes: nothing of the document does.
    EXPECT_EQ(grid.LineColor(), clWhite);
}

// The leftmost column of dark pixels in a band of the picture; -1 for none.
int LeftmostDark(const QImage& image, int top, int bottom, int fromX, int toX) {
    // Scans column by column from the left and returns the first x holding a pixel with grey below
    // 100.
    for (int x = fromX; x < toX; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (qGray(image.pixel(x, y)) < 100)
                return x;
        }
    }
    return -1;
}

TEST(TableGridPaintTest, LeftAlignedTextStartsTwoPixelsAfterTheLine) {
    TTableGrid grid;
    grid.SetTrueLineWidth(3);
    grid.SetAlignment(taLeftJustify);
    grid.SetCell(0, 0, QStringLiteral("HHHH"));
    const QImage image = Rendered(grid);
    const int x = LeftmostDark(image, 4, 24, 3, 60);
    // The cell starts after the 3-pixel line, and the first ink must fall 2 to 4 pixels later,
    // leaving room for the glyph's own side bearing.
    EXPECT_GE(x, 3 + 2);
    EXPECT_LE(x, 3 + 2 + 2);
}

TEST(TableGridPaintTest, CellTextIsDrawnAsItStandsAmpersandsIncluded) {
    TTableGrid grid;
    grid.SetTrueFontSize(20);
    grid.SetTrueColWidth(0, 200);
    grid.SetTrueRowHeight(0, 60);
    grid.SetAlignment(taLeftJustify);
    // With prefix processing a lone ampersand would mark nothing and show nothing.
    grid.SetCell(0, 0, QStringLiteral("&"));
    const QImage image = Rendered(grid);
    // Any ink in the cell shows the ampersand was drawn as a character.
    EXPECT_NE(LeftmostDark(image, 3, 55, 2, 190), -1);
}

TEST(TableGridPaintTest, TextWrapsAtWordsInsideItsCell) {
    TTableGrid grid;
    grid.SetAlignment(taLeftJustify);
    grid.SetTrueRowHeight(0, 60);
    grid.SetCell(0, 0, QStringLiteral("WWW WWW WWW"));
    const QImage image = Rendered(grid);
    // The second line has ink; nothing spills into the next column.
    bool secondLine = false;
    // Samples row 24, inside the cell but below the first line of text.
    for (int x = 2; x < 64; ++x)
        secondLine = secondLine || qGray(image.pixel(x, 2 + 2 + 20)) < 100;
    EXPECT_TRUE(secondLine);
    // Columns 66 to 69 lie just past the line after column 0 at 65, so ink there would mean text
    // ran into column 1.
    EXPECT_EQ(LeftmostDark(image, 2, 60, 66, 70), -1);
}

} // namespace
