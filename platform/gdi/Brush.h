#pragma once

#include "platform/gdi/Colors.h"
#include "platform/rtl/Types.h"

enum TBrushStyle { bsSolid, bsClear };

// The canvas's brush: fills shapes, FillRect and, while solid, the background of
// text (the canvas's background mode follows the brush, see TCanvas::SetBkMode).
class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);

    // Counts the changes, so that the canvas can tell whether the brush changed
    // since the background mode was set.
    uint32_t Changes() const { return FChanges; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    uint32_t FChanges = 0;
};
