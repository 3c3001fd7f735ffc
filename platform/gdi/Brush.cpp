/*
 * Each setter bumps the change count, even for an unchanged value, so the canvas drops any
 * explicit background mode or colour set before it.
 */
#include "platform/gdi/Brush.h"

void TBrush::SetColor(TColor color) {
    FColor = color;
    ++FChanges;
}

void TBrush::SetStyle(TBrushStyle style) {
    FStyle = style;
    ++FChanges;
}
