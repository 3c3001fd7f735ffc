/*
 * Checks a data-aware grid over the people fixture: column widths given in characters, column
 * titles, row height as a percentage, and how picture fields are drawn. The fixture parents the
 * grid to the fixture window, sizes it, turns on titles only and binds the source. CellRect turns
 * a model index into grid coordinates, so the tests can check pixels from a grab of the whole
 * grid.
 */
#include "platform/db/controls/wwDBGrid.h"
#include "tests/platform/db/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>

namespace {

class wwGridTest : public testing::Test {
protected:
    wwGridTest() : Grid(new TwwDBGrid(People.Window.get())) {
        Grid->resize(400, 300);
        Grid->SetOptions(TDBGridOption::dgTitles);
        Grid->SetDataSource(People.Source.get());
    }

    // Where cell (row, column) is in the grid's own coordinates.
    QRect CellRect(int row, int column) const {
        const QRect rect = Grid->visualRect(Grid->GridModel()->index(row, column));
        // visualRect is relative to the viewport. Moving it by the viewport's position accounts
        // for the header and the frame, so it lines up with grab().
        return rect.translated(Grid->viewport()->pos());
    }

    TPeopleFixture People;
    TwwDBGrid* Grid;
};

TEST_F(wwGridTest, ColumnWidthsCountCharactersAndTitlesAreGiven) {
    Grid->AddColumn(QStringLiteral("Name"), 20, QStringLiteral("Font Name"));
    Grid->AddColumn(QStringLiteral("Picture"), 12, QStringLiteral("Sample"));
    const int average = Grid->fontMetrics().averageCharWidth();
    ASSERT_EQ(Grid->ShownColumnCount(), 2);
    // Width is characters times the font's average character width, for example 20 characters at 7
    // pixels gives 140.
    EXPECT_EQ(Grid->ColumnWidth(0), 20 * average);
    EXPECT_EQ(Grid->ColumnWidth(1), 12 * average);
    EXPECT_EQ(Grid->GridModel()->headerData(0, Qt::Horizontal).toString(), "Font Name");
    EXPECT_EQ(Grid->GridModel()->headerData(1, Qt::Horizontal).toString(), "Sample");
}

TEST_F(wwGridTest, RowHeightIsAPercentOfTheNormalHeight) {
    const int normal = Grid->StandardRowHeight();
    EXPECT_EQ(Grid->rowHeight(0), normal);
    Grid->SetRowHeightPercent(643);
    EXPECT_EQ(Grid->RowHeightPercent(), 643);
    // Integer arithmetic: a normal height of 20 gives 20 * 643 / 100 = 128. Every row takes that
    // height.
    EXPECT_EQ(Grid->DefaultRowHeight(), normal * 643 / 100);
    EXPECT_EQ(Grid->rowHeight(0), normal * 643 / 100);
    EXPECT_EQ(Grid->rowHeight(3), normal * 643 / 100);
}

TEST_F(wwGridTest, PictureCellsShowTheBitmapAtItsOwnSizeClippedToTheCell) {
    // Record 1 gets a 300 by 100 red bitmap, wider than its 10-character cell.
    People.DataSet->Edit();
    People.DataSet->FieldByName(QStringLiteral("Picture"))
        ->SetData(GraphicValue(SolidBmp(300, 100, Qt::red)));
    People.DataSet->Post();
    Grid->AddColumn(QStringLiteral("Name"), 10, QStringLiteral("Name"));
    Grid->AddColumn(QStringLiteral("Picture"), 10, QStringLiteral("Sample"));
    // Taller rows leave room to sample pixels well inside each picture cell.
    Grid->SetRowHeightPercent(300);
    ASSERT_TRUE(People.Show());
    const QImage shown = Grid->grab().toImage();

    const QRect first = CellRect(0, 1);
    ASSERT_LT(first.width(), 300) << "the picture is wider than its cell";
    EXPECT_EQ(shown.pixelColor(first.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(first.bottomRight() - QPoint(2, 2)), QColor(Qt::red));
    const QPoint pastCell(first.right() + 4, first.top() + 4);
    // Red just right of the cell would mean the bitmap was drawn past its cell edge.
    EXPECT_NE(shown.pixelColor(pastCell), QColor(Qt::red)) << "clipped to the cell";

    const QRect third = CellRect(2, 1);
    // The third record's picture is blue at 4,4 but not at 12,12, so it is drawn at its own size,
    // not stretched to the cell.
    EXPECT_EQ(shown.pixelColor(third.topLeft() + QPoint(4, 4)), QColor(Qt::blue));
    EXPECT_NE(shown.pixelColor(third.topLeft() + QPoint(12, 12)), QColor(Qt::blue))
        << "8 pixels, not stretched";
    const QRect second = CellRect(1, 1);
    // The second record has no picture, so its cell keeps a white background.
    EXPECT_EQ(shown.pixelColor(second.topLeft() + QPoint(4, 4)), QColor(Qt::white)) << "no picture";
}

} // namespace
