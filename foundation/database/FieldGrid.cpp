/*
 * Configures a QTableWidget for read-only, single, whole-row selection. It forwards changes of the
 * current row, and drags of one row onto another, to std::function callbacks, each run through
 * RunEventHandler. A press records the row under the mouse, and the release compares it with the
 * row under the pointer.
 */
#include "foundation/database/FieldGrid.h"

#include "platform/rtl/EventBoundary.h"

#include <QHeaderView>
#include <QMouseEvent>

TFieldGrid::TFieldGrid(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setDefaultSectionSize(100);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->hide();
    // Only the first argument of currentCellChanged, the new row, is taken.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (OnSelectCell)
            RunEventHandler(this, [this, row] { OnSelectCell(this, row); });
    });
}

// Rows out of range are ignored.
void TFieldGrid::SetRow(int row) {
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, 0);
}

void TFieldGrid::mousePressEvent(QMouseEvent* event) {
    QTableWidget::mousePressEvent(event);
    // Only a left press starts a drag. rowAt gives -1 below the last row.
    FDragRow = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint().y()) : -1;
}

void TFieldGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    int from = FDragRow;
    // The row is cleared before the checks, so a later release never reuses a stale press.
    FDragRow = -1;
    int to = rowAt(event->position().toPoint().y());
    // Nothing moves on a release over the same row or outside the rows.
    if (event->button() == Qt::LeftButton && from >= 0 && to >= 0 && to != from && OnRowMoved)
        RunEventHandler(this, [&] { OnRowMoved(this, from, to); });
}
