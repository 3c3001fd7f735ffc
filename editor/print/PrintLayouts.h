#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/CardPanel.h"
#include "platform/rtl/Types.h"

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

// The offset of a sheet's cell as the panel is drawn: a turned panel is drawn
// through a mapping that runs back from the page's far corner, so its cell lies
// as far the other way.
inline TPoint TurnedCellOffset(const TCardPanel& panel, TPoint cell) {
    return panel.Turned() ? TPoint{-cell.X, -cell.Y} : cell;
}

} // namespace brevanto
