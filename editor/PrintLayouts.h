#pragma once

#include "carddoc/CardLayout.h"

namespace brevanto {

// Layouts whose page prints once per cell of a sheet: business cards, labels and
// the NCR quarter-folds.
inline bool IsPrintSheetLayout(TCardLayout layout) {
    switch (layout) {
    case TCardLayout::BusinessCardConnected:
    case TCardLayout::BusinessCardSeparated10:
    case TCardLayout::BusinessCardSeparated8:
    case TCardLayout::Label:
    case TCardLayout::NcrQuarterFoldVertical:
    case TCardLayout::NcrQuarterFoldHorizontal:
        return true;
    default:
        return false;
    }
}

// Layouts printed on both sides of the paper: the outside panels, then the inside
// ones.
inline bool IsPrintTwoSidedLayout(TCardLayout layout) {
    switch (layout) {
    case TCardLayout::BifoldVertical:
    case TCardLayout::BifoldHorizontal:
    case TCardLayout::TrifoldVertical:
    case TCardLayout::TrifoldHorizontal:
    case TCardLayout::NcrQuarterFoldVertical:
    case TCardLayout::NcrQuarterFoldHorizontal:
        return true;
    default:
        return false;
    }
}

} // namespace brevanto
