#pragma once

#include "carddoc/Alignment.h"
#include "carddoc/painters/TableLayout.h"
#include "carddoc/painters/TableLook.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontStyles.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <vector>

#include <QString>

// What a table holds and how it looks, as a document keeps it: its cells, the
// sizes of its columns and rows, its line width, colours, font and alignment.
// Every size is kept at 100 % (screen pixels at zoom 100), so zooming never
// changes it. At least 1 and at most MaxCount columns and rows.
//
// The table object keeps it, draws and saves it; the table grid control works on
// a copy while the user edits the table and hands it back.
class TGridContent {
public:
    TGridContent();

    static constexpr int32_t MaxCount = 101;
    static constexpr int32_t DefaultColWidth = 64;
    static constexpr int32_t DefaultRowHeight = 24;

    int32_t ColCount() const { return int32_t(FColWidths.size()); }
    int32_t RowCount() const { return int32_t(FRowHeights.size()); }
    // Kept within 1..MaxCount; new columns and rows have the default size and
    // empty cells, the cells that stay keep their text.
    void SetColCount(int32_t count);
    void SetRowCount(int32_t count);

    // Empty outside the table.
    QString Cell(int32_t col, int32_t row) const;
    // Nothing outside the table.
    void SetCell(int32_t col, int32_t row, const QString& text);

    const std::vector<int32_t>& ColWidths() const { return FColWidths; }
    const std::vector<int32_t>& RowHeights() const { return FRowHeights; }
    int32_t ColWidth(int32_t index) const { return FColWidths.at(size_t(index)); }
    int32_t RowHeight(int32_t index) const { return FRowHeights.at(size_t(index)); }
    void SetColWidth(int32_t index, int32_t width);
    void SetRowHeight(int32_t index, int32_t height);

    int32_t LineWidth() const { return FLineWidth; }
    void SetLineWidth(int32_t width);
    int32_t FontSize() const { return FFontSize; }
    void SetFontSize(int32_t size) { FFontSize = size; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment) { FAlignment = alignment; }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor color) { FFontColor = color; }
    const QString& FontName() const { return FFontName; }
    void SetFontName(const QString& name) { FFontName = name; }
    TFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(TFontStyles style) { FFontStyle = style; }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor color) { FLineColor = color; }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }

    // The column (row) at from moves to to, its cells and size with it.
    void MoveColumn(int32_t from, int32_t to);
    void MoveRow(int32_t from, int32_t to);

    // The table's size: lines and cells.
    void GetContentSize(int32_t& width, int32_t& height) const;
    // The size a document keeps with the table: what its record or the table it
    // was copied from says, until the table's own size changes and replaces it.
    int32_t KeptWidth() const { return FKeptWidth; }
    int32_t KeptHeight() const { return FKeptHeight; }
    void SetKeptWidth(int32_t width) { FKeptWidth = width; }
    void SetKeptHeight(int32_t height) { FKeptHeight = height; }

    // The layout scaled to a device of dpi pixels per inch (each axis with its
    // own) from the screen's screenDpi.
    TTableLayout ScaledLayout(TPoint dpi, int32_t screenDpi) const;
    // The look with the font size as kept.
    TTableLook Look() const;

    bool operator==(const TGridContent& other) const = default;

private:
    size_t CellIndex(int32_t col, int32_t row) const { return size_t(row) * FColWidths.size() + size_t(col); }
    void ResizeCells(int32_t cols, int32_t rows);
    // The size kept follows a change of the table's own size.
    void FollowContentSize();

    std::vector<int32_t> FColWidths;
    std::vector<int32_t> FRowHeights;
    std::vector<QString> FCells;
    int32_t FLineWidth = 1;
    int32_t FFontSize = 10;
    TAlignment FAlignment = taCenter;
    TColor FFontColor = clBlack;
    QString FFontName = QStringLiteral("Arial");
    TFontStyles FFontStyle;
    TColor FLineColor = clBlack;
    TColor FColor = clWhite;
    int32_t FKeptWidth = 0;
    int32_t FKeptHeight = 0;
    // The table's size when the size kept last followed it.
    int32_t FContentWidth = -1;
    int32_t FContentHeight = -1;
};
