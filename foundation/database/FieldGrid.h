#pragma once

#include <functional>

#include <QTableWidget>

// The structure dialog's grid of fields: titles in the header, one row per
// field, whole rows selected, no editing in place. A row can be dragged onto
// another one to move it there.
class TFieldGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TFieldGrid(QWidget* parent = nullptr);

    // A row was dragged from row from onto row to (rows from 0).
    std::function<void(QObject* sender, int from, int to)> OnRowMoved;
    // The selected row changed.
    std::function<void(QObject* sender, int row)> OnSelectCell;

    // The selected row, -1 when there is none.
    int Row() const { return currentRow(); }
    void SetRow(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int FDragRow = -1;
};
