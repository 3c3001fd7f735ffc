/*
 * Grows the shape's screen bounds on each side by BorderSize() scaled by 96/144; a border of 6
 * adds 4.
 */
#include "carddoc/objects/CombGrid.h"

#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Rects.h"

TRect TCombGridObject::GetScreenBounds() const {
    return InflateRect(TShapeObject::GetScreenBounds(), MulDiv(BorderSize(), 96, 144));
}
