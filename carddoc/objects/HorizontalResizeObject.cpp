/*
 * Places and hit-tests the two resize handles of a rectangle that is resized along one axis only.
 * HandleCentres supplies the pair of points that both GetHandleCursor and DrawHandles use.
 */
#include "carddoc/objects/HorizontalResizeObject.h"

std::pair<TPoint, TPoint> THorizontalResizeObject::HandleCentres() const {
    const TRect r = GetScreenBounds();
    if (ResizesVertically()) {
        // Integer division: Left 10 and Right 15 give a midX of 12.
        const int32_t midX = (r.Left + r.Right) / 2;
        return {TPoint{midX, r.Top}, TPoint{midX, r.Bottom}};
    }
    const int32_t midY = (r.Top + r.Bottom) / 2;
    return {TPoint{r.Left, midY}, TPoint{r.Right, midY}};
}

TCursor THorizontalResizeObject::GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const {
    if (Locked())
        return crDefault;
    movesLeft = false;
    movesTop = false;
    const auto [first, second] = HandleCentres();
    const TCursor cursor = ResizesVertically() ? crSizeNS : crSizeWE;
    // The first handle moves the top edge or the left edge, depending on the axis.
    if (HandleHit(first, p)) {
        (ResizesVertically() ? movesTop : movesLeft) = true;
        return cursor;
    }
    // The second handle leaves both flags false, so the opposite edge moves.
    if (HandleHit(second, p))
        return cursor;
    return crHand;
}

void THorizontalResizeObject::DrawHandles(TCanvas& canvas, int32_t dx, int32_t dy) {
    const auto [first, second] = HandleCentres();
    DrawHandle(canvas, dx, dy, first);
    DrawHandle(canvas, dx, dy, second);
}
