#pragma once

#include "carddoc/CardLayout.h"

class TBitmap;

// Every layout thumbnail is this many pixels wide and high. The type picker and
// the new-document wizard show them as large list icons, for which 48 pixels is
// the usual size on a screen of 96 pixels per inch; it is also the smallest size
// at which the finest picture, a sheet of two by five business cards, still gives
// every card a few pixels of its own with visible gaps between them.
inline constexpr int LayoutThumbnailSize = 48;

// The thumbnail of a layout, drawn once on first use and kept for the life of the
// program. The two NCR quarter-fold layouts show the bifold pictures of the same
// direction. A value that is no layout gives an empty bitmap.
const TBitmap& LayoutBitmap(TCardLayout layout);
