#pragma once

#include "carddoc/objects/RectangleObject.h"

// A rectangle resized by two handles only: at the left and right midpoints, or,
// for a kind that resizes vertically, at the top and bottom midpoints.
class THorizontalResizeObject : public TRectangleObject {
public:
    virtual bool ResizesVertically() const { return false; }

    TCursor GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const override;
    void DrawHandles(TCanvas& canvas, int32_t dx, int32_t dy) override;

protected:
    using TRectangleObject::TRectangleObject;

private:
    // The centres of the two handles: the one that moves the left (top) edge first.
    std::pair<TPoint, TPoint> HandleCentres() const;
};
