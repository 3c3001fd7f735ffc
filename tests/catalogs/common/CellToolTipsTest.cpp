/*
 * Tests TCellToolTips, which is created as a child of an item view and gives a cell's whole text
 * as its tooltip only when the cell's visible width cuts that text. The first test asks ToolTipAt
 * directly. The second sends a real ToolTip help event to a table's viewport and checks that the
 * tooltip appears with that text. Both views are shown first, so they are laid out and their cells
 * have real widths.
 */
#include "catalogs/common/CellToolTips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListWidget>
#include <QTableWidget>
#include <QToolTip>

namespace catalogs {

namespace {

// Too wide for the 120-pixel list and the 60-pixel column below; the short text fits both.
const QString LongText = QStringLiteral("A font whose name is far too long for the narrow list");
const QString ShortText = QStringLiteral("Font");

TEST(CellToolTips, AListCellThatCutsItsTextShowsItWholeInATooltip) {
    QListWidget list;
    list.addItems({ShortText, LongText});
    list.resize(120, 200);
    list.show();
    // Parented to the list, so the list owns and deletes it; the test never deletes it.
    auto* tips = new TCellToolTips(&list);
    EXPECT_EQ(tips->parent(), &list);
    EXPECT_TRUE(tips->ToolTipAt(list.model()->index(0, 0)).isEmpty());
    EXPECT_EQ(tips->ToolTipAt(list.model()->index(1, 0)), LongText);
    // An invalid index gives an empty tooltip rather than failing.
    EXPECT_TRUE(tips->ToolTipAt(QModelIndex()).isEmpty());

    // Wide enough, the text shows whole and needs no tooltip.
    list.resize(list.fontMetrics().horizontalAdvance(LongText) + 80, 200);
    // The width is the text's advance plus 80 pixels, which leaves room around the text, so the
    // cell no longer cuts it.
    EXPECT_TRUE(tips->ToolTipAt(list.model()->index(1, 0)).isEmpty());
}

TEST(CellToolTips, PointingAtACutCellShowsTheTooltip) {
    QTableWidget table(2, 1);
    table.setItem(0, 0, new QTableWidgetItem(ShortText));
    table.setItem(1, 0, new QTableWidgetItem(LongText));
    // A 60-pixel column cuts the long cell but not the short one.
    table.horizontalHeader()->resizeSection(0, 60);
    table.resize(200, 200);
    table.show();
    new TCellToolTips(&table);
    const QPoint at = table.visualRect(table.model()->index(1, 0)).center();
    // The event carries both the viewport-local point and its global position, as a real ToolTip
    // event does.
    QHelpEvent help(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
    QApplication::sendEvent(table.viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), LongText);
    // Hidden so the tooltip cannot stay visible into later tests.
    QToolTip::hideText();
}

} // namespace

} // namespace catalogs
