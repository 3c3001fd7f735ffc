/*
 * Each ordinary setter calls BecomeOrdinary, which clears the geometric flag and restores round
 * ends and joins; SetGeometric sets all of these together.
 */
#include "platform/gdi/Pen.h"

void TPen::SetColor(TColor color) {
    FColor = color;
    BecomeOrdinary();
}

void TPen::SetWidth(int32_t width) {
    if (width < 0)
        return;
    FWidth = width;
    BecomeOrdinary();
}

void TPen::SetStyle(TPenStyle style) {
    FStyle = style;
    BecomeOrdinary();
}

void TPen::SetGeometric(int32_t width, TColor color, TPenEndCap endCap, TPenJoin join, TPenStyle style) {
    // Unlike SetWidth, a negative width here becomes 0 instead of being ignored.
    FWidth = width < 0 ? 0 : width;
    FColor = color;
    FStyle = style;
    FGeometric = true;
    FEndCap = endCap;
    FJoin = join;
}

void TPen::BecomeOrdinary() {
    FGeometric = false;
    FEndCap = pecRound;
    FJoin = pjRound;
}
