#pragma once

#include "carddoc/painters/TableLayout.h"
#include "carddoc/painters/TableLook.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <functional>

#include <QString>

class TCanvas;

// Draws a table onto a canvas: the cells filled, the lines, and each cell's text
// wrapped in its cell. The table object draws its cells with it on the page, in
// print and in the web export, and the table grid control while the user edits
// them, so that both look alike. It needs no widget.
class TTablePainter {
public:
    // The text of a cell.
    using TCellText = std::function<QString(int32_t col, int32_t row)>;
    // The cells drawn as selected (none when empty).
    using TCellSelected = std::function<bool(int32_t col, int32_t row)>;

    // Draws over r (the table's logical rectangle on the canvas).
    static void Draw(TCanvas& canvas, const TRect& r, const TTableLayout& layout, const TTableLook& look,
                     const TCellText& cell, const TCellSelected& selected = {});
};
