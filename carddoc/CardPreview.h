#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Types.h"

#include <cstdint>

class TCard;

// The preview picture a saved document carries: the outside panels of its first
// page, 160 pixels on the longer side.

struct TCardPreviewSize {
    int32_t Width = 0;
    int32_t Height = 0;
    // The canvas's zoom in percent, so that the sheet fills the picture.
    int32_t Zoom = 0;
    friend bool operator==(const TCardPreviewSize&, const TCardPreviewSize&) = default;
};

// The picture and zoom for a sheet of the given size in device pixels. A sheet
// without extent (a card whose panels have no size) still gives a picture of at
// least one pixel and a zoom of at least one percent.
TCardPreviewSize CardPreviewSize(TPoint sheet);

// Draws the preview of the card on a white picture at the screen's resolution; an
// empty bitmap for a card without pages.
TBitmap MakeCardPreview(const TCard& card);
