#pragma once

#include "platform/rtl/Types.h"

class TCanvas;

// A picture that a canvas can draw stretched into a rectangle (StretchDraw and
// Draw): bitmaps here, metafiles through their player.
class TGraphic {
public:
    virtual ~TGraphic() = default;

    virtual bool Empty() const = 0;
    // The picture's own size in pixels; 0 when it has none.
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    // Draws the picture stretched over rect, in the canvas's logical units.
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;

protected:
    TGraphic() = default;
    TGraphic(const TGraphic&) = default;
    TGraphic& operator=(const TGraphic&) = default;
};
