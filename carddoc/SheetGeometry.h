#pragma once

#include <cstdint>

// The label and business-card sheet: where the items sit and how many there are.
// Lengths in hundredths of an inch, counts for Across and Down; the fields are
// stored in this order as 16-bit values.
struct TSheetGeometry {
    int16_t LeftMargin = 0;
    int16_t TopMargin = 0;
    int16_t LabelWidth = 0;
    int16_t LabelHeight = 0;
    int16_t HorizontalPitch = 0;
    int16_t VerticalPitch = 0;
    int16_t Across = 0;
    int16_t Down = 0;
    friend bool operator==(const TSheetGeometry&, const TSheetGeometry&) = default;
};
