#pragma once

#include "carddoc/Alignment.h"
#include "carddoc/objects/GridContent.h"
#include "carddoc/painters/TableLayout.h"
#include "carddoc/painters/TableLook.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontStyles.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

class TCanvas;
class QPainter;
class TInplaceEdit;

// The control a table object is edited with in place while the user edits it: a
// string grid whose cells wrap their text, with one font, one alignment, a cell
// colour, and lines of one colour and width before the first and after every
// column and row. The control always has the size of its whole table. It works
// on a copy of the table's content (Content, SetContent) and tells its owner of
// every change the user makes (OnCellEdited, OnRowColSize), so that the table
// object, which keeps the content, takes it back.
//
// Every size is kept at 100 % (screen pixels at zoom 100) and the control shows
// it at its zoom: the sizes at 100 % change only when the user sizes a column or
// row with the mouse, so zooming in and out, and saving at any zoom, never moves
// them. At most 101 columns and rows.
class TTableGrid : public QWidget {
    Q_OBJECT
public:
    explicit TTableGrid(QWidget* parent = nullptr);
    ~TTableGrid() override;

    static constexpr int32_t MaxCount = TGridContent::MaxCount;
    static constexpr int32_t DefaultColWidth = TGridContent::DefaultColWidth;
    static constexpr int32_t DefaultRowHeight = TGridContent::DefaultRowHeight;

    // The table as the control has it now.
    const TGridContent& Content() const { return FContent; }
    // The control shows content at its zoom; the current cell stays where it can.
    void SetContent(const TGridContent& content);

    int32_t ColCount() const { return FContent.ColCount(); }
    int32_t RowCount() const { return FContent.RowCount(); }
    // Kept within 1..MaxCount; new columns and rows have the default size at 100 %.
    void SetColCount(int32_t count);
    void SetRowCount(int32_t count);

    QString Cell(int32_t col, int32_t row) const;
    void SetCell(int32_t col, int32_t row, const QString& text);

    int32_t ZoomFactor() const { return FZoomFactor; }
    // Kept within 10..2000.
    void SetZoomFactor(int32_t zoom);

    int32_t TrueColWidth(int32_t index) const { return FContent.ColWidth(index); }
    int32_t TrueRowHeight(int32_t index) const { return FContent.RowHeight(index); }
    void SetTrueColWidth(int32_t index, int32_t width);
    void SetTrueRowHeight(int32_t index, int32_t height);
    // The sizes shown at the zoom.
    int32_t ColWidth(int32_t index) const;
    int32_t RowHeight(int32_t index) const;
    int32_t GridLineWidth() const;

    int32_t TrueLineWidth() const { return FContent.LineWidth(); }
    void SetTrueLineWidth(int32_t width);
    int32_t TrueFontSize() const { return FContent.FontSize(); }
    void SetTrueFontSize(int32_t size);
    TAlignment Alignment() const { return FContent.Alignment(); }
    void SetAlignment(TAlignment alignment);
    TColor FontColor() const { return FContent.FontColor(); }
    void SetFontColor(TColor color);
    const QString& FontName() const { return FContent.FontName(); }
    void SetFontName(const QString& name);
    TFontStyles FontStyle() const { return FContent.FontStyle(); }
    void SetFontStyle(TFontStyles style);
    TColor LineColor() const { return FContent.LineColor(); }
    void SetLineColor(TColor color);
    TColor Color() const { return FContent.Color(); }
    void SetColor(TColor color);

    // The table's size at 100 %: lines and cells.
    void GetContentSize(int32_t& width, int32_t& height) const;
    // The size at 100 % a document keeps with the table: what its record or the
    // table it was copied from says, until the table's own size at 100 % changes
    // and replaces it. It never comes from the zoomed control, so a table saved
    // at any zoom gives the same record.
    int32_t TrueWidth() const { return FContent.KeptWidth(); }
    int32_t TrueHeight() const { return FContent.KeptHeight(); }
    void SetTrueWidth(int32_t width) { FContent.SetKeptWidth(width); }
    void SetTrueHeight(int32_t height) { FContent.SetKeptHeight(height); }
    // The layout shown at the zoom.
    TTableLayout ZoomedLayout() const;
    TTableLook Look() const { return FContent.Look(); }

    int32_t Col() const { return FCol; }
    int32_t Row() const { return FRow; }
    // Makes the cell current and the only one selected; the editor follows when
    // it is shown.
    void SetCurrentCell(int32_t col, int32_t row);
    // The selected range of cells (Left, Top: first column and row; Right,
    // Bottom: last, included). Setting it makes its bottom-right cell current.
    TRect Selection() const;
    void SetSelection(const TRect& cells);
    // Moves the current column (row) by delta, its cells and width with it; a
    // move that would leave the table does nothing.
    void MoveCurrentColumn(int32_t delta);
    void MoveCurrentRow(int32_t delta);

    // The cell editor; null until it is first shown.
    TInplaceEdit* InplaceEditor() const { return FEditor; }
    // Shows the editor over the current cell and gives it the focus.
    void ShowEditor();

    // Raised when a sizing drag of a column or row with the mouse ends.
    std::function<void(QObject* sender)> OnRowColSize;
    // Raised when the user changed a cell's text in the editor.
    std::function<void(QObject* sender)> OnCellEdited;

    // The line under p along one axis, -1 for none: the sizing rule of the grid,
    // a band of at least 7 pixels on and beside each line after a cell.
    static int32_t SizingLineAt(const std::vector<int32_t>& sizes, int32_t lineWidth, int32_t p);
    // The cell under p along one axis, -1 for none.
    static int32_t CellAt(const std::vector<int32_t>& sizes, int32_t lineWidth, int32_t p);
    // Where cell index starts along an axis: the line before the first cell and
    // every cell before it with its line.
    static int32_t CellStart(const std::vector<int32_t>& sizes, int32_t lineWidth, int32_t index);

    // The editor's text changed: the current cell takes it.
    void EditorChanged(const QString& text);
    // A key the editor passes on.
    void GridKey(const QKeyEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Whoever places the control, it keeps the size of its table.
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class TSizing { None, Column, Row };

    // The counts changed: the current cell and the other corner stay inside.
    void KeepCurrentInside();
    // Sets the control's size to its table's at the zoom.
    void UpdateSize();
    // The sizes shown follow the sizes at 100 % at the zoom.
    void ZoomSizes();
    QSize ContentSize() const;
    void PlaceEditor();
    // The scroll area whose surface holds the control shows the whole cell editor
    // (its top-left corner first when it is larger than the area).
    void ScrollEditorIntoView();
    void EndSizing(int32_t position);
    // The cell a key moves the current cell to; none for a key that moves nothing.
    std::optional<TPoint> KeyTarget(int key, bool ctrl) const;
    void UpdateHoverCursor(QPoint p);
    // Moves the current cell, keeping the selection's other corner when extend.
    void MoveCurrent(int32_t col, int32_t row, bool extend);
    bool InSelection(int32_t col, int32_t row) const;
    void DrawSizingLine(QPainter& painter) const;

    int32_t FZoomFactor = 100;
    TGridContent FContent;
    // The sizes shown: the sizes at 100 % zoomed, or a size the user dragged at
    // this zoom, kept as dragged until the zoom changes.
    std::vector<int32_t> FColWidths;
    std::vector<int32_t> FRowHeights;
    int32_t FCol = 0;
    int32_t FRow = 0;
    // The other corner of the selection; the current cell is one.
    int32_t FAnchorCol = 0;
    int32_t FAnchorRow = 0;
    // The left button went down on a cell: moving it selects a range.
    bool FSelecting = false;
    TInplaceEdit* FEditor = nullptr;
    TSizing FSizing = TSizing::None;
    int32_t FSizingIndex = -1;
    // Where a sizing drag has the line now, along its axis; shown as a dotted line.
    int32_t FSizingPos = -1;
};
