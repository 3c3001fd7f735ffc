/*
 * Extends TDBGrid with column widths counted in the font's average characters, a row height scaled
 * by a percentage and reapplied on font changes, and a PaintCell override that draws graphic
 * fields as pictures decoded by TDBImage::PictureOf.
 */
#include "platform/db/controls/wwDBGrid.h"

#include "platform/db/controls/DBImage.h"
#include "platform/db/core/Field.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>

TwwDBGrid::TwwDBGrid(QWidget* parent) : TDBGrid(parent) {}

void TwwDBGrid::AddColumn(const QString& fieldName, int widthInCharacters, const QString& title) {
    TDBGridColumn column;
    column.FieldName = fieldName;
    column.Title = title;
    // Example: 10 characters at an average width of 7 pixels give 70; zero or negative counts give
    // 1.
    column.Width = std::max(1, widthInCharacters * fontMetrics().averageCharWidth());
    TDBGrid::AddColumn(column);
}

void TwwDBGrid::SetRowHeightPercent(int percent) {
    FRowHeightPercent = std::max(1, percent);
    ApplyRowHeightPercent();
}

void TwwDBGrid::ApplyRowHeightPercent() {
    // Integer arithmetic truncates: a standard height of 21 at 150 per cent gives 31.
    SetDefaultRowHeight(StandardRowHeight() * FRowHeightPercent / 100);
}

bool TwwDBGrid::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
    const TField* field = ColumnField(index.column());
    // Answering False leaves the cell to the base grid's painting.
    if (field == nullptr || field->DataType() != TFieldType::ftGraphic) {
        return false;
    }
    const QPalette::ColorRole background =
        option.state.testFlag(QStyle::State_Selected) ? QPalette::Highlight : QPalette::Base;
    // The background is filled first, since the picture may not cover the cell or may be null.
    painter->fillRect(option.rect, option.palette.brush(background));
    const QImage picture = TDBImage::PictureOf(GridModel()->Value(index).AsBytes());
    if (!picture.isNull()) {
        painter->save();
        painter->setClipRect(option.rect);
        painter->drawImage(option.rect.topLeft(), picture);
        painter->restore();
    }
    return true;
}

void TwwDBGrid::changeEvent(QEvent* event) {
    TDBGrid::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Reapplied so that the rows follow StandardRowHeight as it stands after the font change.
        ApplyRowHeightPercent();
    }
}
