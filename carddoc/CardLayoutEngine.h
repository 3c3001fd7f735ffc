#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/PanelGeometry.h"
#include "carddoc/SheetGeometry.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <vector>

#include <QString>

// The fold layouts: how many panels each has, its name and orientation, and the
// geometry of its panels on a sheet. A layout byte may come from a file, so every
// routine here answers for any value: one this program does not know has no
// panels, no name and landscape orientation.

// The layout is one of the layouts this program knows.
bool IsKnownLayout(TCardLayout layout);
int32_t PanelsPerLayout(TCardLayout layout);
// "Bifold (Vertical)" ...
QString LayoutName(TCardLayout layout);
// The printed sheet of the layout is in portrait orientation.
bool IsPortraitLayout(TCardLayout layout);

// The panels of the layout in panel order, on paper of the given size with the
// printer's unprintable margins (left, top, right, bottom); labels and banners
// take their item width (and labels their height) from sheet. Empty for a layout
// this program does not know.
std::vector<TPanelGeometry> LayoutPanels(TCardLayout layout, TPoint paper, const TRect& margins,
                                         const TSheetGeometry& sheet);

// The fixed sheet of a business-card layout (9, 10 or 11), in inches or, when
// metric, for metric sheets; all 0 for any other layout.
TSheetGeometry BusinessCardSheet(TCardLayout layout, bool metric);

// The sheets a banner needs side by side: its text with the border and 5 pixels on
// each side, in sheets of printableWidth pixels, rounded up; 0 when the printer
// gives no printable width.
int32_t BannerSheetsAcross(int32_t textWidth, int32_t border, int32_t printableWidth);
