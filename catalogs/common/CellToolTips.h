#pragma once

#include <QObject>
#include <QString>

class QAbstractItemView;
class QModelIndex;

namespace catalogs {

// Shows the whole text of a list's or grid's cell in a tooltip when the cell, or
// the part of it inside the view, is too narrow to show all of it. It watches
// the view's viewport and belongs to the view.
class TCellToolTips : public QObject {
    Q_OBJECT
public:
    explicit TCellToolTips(QAbstractItemView* view);

    // What a tooltip over index shows: the cell's text when the cell cuts it,
    // else nothing.
    QString ToolTipAt(const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* FView;
    QObject* FViewport;
};

} // namespace catalogs
