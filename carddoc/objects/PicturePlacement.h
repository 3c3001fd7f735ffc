#pragma once

#include "platform/rtl/Types.h"

#include <memory>

class TBitmap;
class TGraphic;

// The finest resolution a placed bitmap is kept at: what a printer needs for a
// photograph at its printed size.
inline constexpr int32_t PlacedPicturePixelsPerInch = 300;

// A picture's own size in hundredths of an inch. A metafile's is the size its
// header gives. A bitmap's is its pixels at the resolution its header gives
// when that is finer than 100 pixels an inch, else its pixels counted as
// hundredths of an inch, as documents have always measured them (pictures of
// older documents carry no resolution, or the screen's).
TPoint PictureOwnSize(const TGraphic& graphic);

// Where a picture of its own size goes in area: that size, made smaller to fit
// the area with its proportions kept, at the area's top-left.
TRect FitPictureInto(const TPoint& ownSize, const TRect& area);

// The picture as it is kept when drawn at size (hundredths of an inch): a
// bitmap of more than PlacedPicturePixelsPerInch there is scaled down to that
// resolution, which its header then gives (so that its own size is that size);
// any other picture is kept as it is.
std::unique_ptr<TGraphic> PictureForPlacedSize(std::unique_ptr<TGraphic> graphic, const TPoint& size);
// The same for a bitmap.
TBitmap BitmapForPlacedSize(TBitmap bitmap, const TPoint& size);

// The part of a panel inside its margins, in the panel's hundredths of an inch.
TRect PanelAreaInsideMargins(const TPoint& panelSize, const TRect& margins);
