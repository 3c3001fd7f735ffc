#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>

class TCanvas;
class TCard;
class TCardPanel;

namespace brevanto {

// While it lives, what is drawn of a label's or business card's panel stays on
// its own item of the sheet: an object larger than its label is cut at the
// label's edges, so nothing of one record lands on the next one's label. The
// item is the panel, and never reaches into the next item's pitch. Other layouts
// (folded cards, the NCR sheets whose panels meet at folds) are not clipped.
//
// origin: the panel's top-left on the canvas, in logical units as the panel's
// objects are drawn (their DrawTo offsets), the canvas's mapping already set.
class TSheetItemClip {
public:
    TSheetItemClip(TCanvas& canvas, const TCard& card, const TCardPanel& panel, TPoint origin);
    ~TSheetItemClip();
    TSheetItemClip(const TSheetItemClip&) = delete;
    TSheetItemClip& operator=(const TSheetItemClip&) = delete;

private:
    TCanvas& FCanvas;
    int32_t FSavedDC = 0;
};

} // namespace brevanto
