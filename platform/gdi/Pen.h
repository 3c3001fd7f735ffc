#pragma once

#include "platform/gdi/Colors.h"
#include "platform/rtl/Types.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// How the pen combines with what is already drawn (the platform's raster
// operations, named after the pen P and the screen S).
enum TPenMode {
    pmBlack,       // 0
    pmWhite,       // 1
    pmNop,         // S
    pmNot,         // not S
    pmCopy,        // P
    pmNotCopy,     // not P
    pmMergePenNot, // P or not S
    pmMaskPenNot,  // P and not S
    pmMergeNotPen, // not P or S
    pmMaskNotPen,  // not P and S
    pmMerge,       // P or S
    pmNotMerge,    // not (P or S)
    pmMask,        // P and S
    pmNotMask,     // not (P and S)
    pmXor,         // P xor S
    pmNotXor       // not (P xor S)
};

enum TPenEndCap { pecRound, pecSquare, pecFlat };
enum TPenJoin { pjRound, pjBevel, pjMiter };

// The canvas's pen. Width is in logical units and follows the canvas's mapping;
// width 0 is one device pixel whatever the mapping.
//
// An ordinary pen (the platform's CreatePen) draws wide lines with round ends and
// round joins. Its dashed and dotted styles keep their pattern at every width and
// resolution (not drawn solid when wider than a pixel, as the platform's pens
// are): the pattern is measured on the paper, so a line looks the same on the
// screen, in the print preview and on paper (see TCanvas), and dashes have flat
// ends. A geometric pen (the platform's ExtCreatePen with the geometric flag, e.g.
// the style value $12200 for solid, flat ends, mitred joins) keeps its style, ends
// and joins at any width, its pattern measured in its widths. As with the
// platform's pen, changing the colour, width or style makes the pen an ordinary
// one again.
class TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int32_t Width() const { return FWidth; }
    // Negative widths are ignored, as the platform does.
    void SetWidth(int32_t width);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode mode) { FMode = mode; }

    bool Geometric() const { return FGeometric; }
    TPenEndCap EndCap() const { return FEndCap; }
    TPenJoin Join() const { return FJoin; }
    // Makes the pen a geometric pen with these settings.
    void SetGeometric(int32_t width, TColor color, TPenEndCap endCap, TPenJoin join,
                      TPenStyle style = psSolid);

private:
    void BecomeOrdinary();

    TColor FColor = clBlack;
    int32_t FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    bool FGeometric = false;
    TPenEndCap FEndCap = pecRound;
    TPenJoin FJoin = pjRound;
};
