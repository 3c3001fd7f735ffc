#pragma once

#include "platform/rtl/Types.h"

// Where one panel of a page lies and how it prints, in hundredths of an inch.
struct TPanelGeometry {
    TPoint Size;
    // On the second printed side (the inside of a folded card).
    bool Inside = false;
    // Top-left in the document window's page view; also on the printed sheet
    // when the panel is not turned.
    TPoint Position;
    // Top-left on the printed sheet from the opposite corner, for a turned panel.
    TPoint FlippedPosition;
    // Fold lines left of and above the panel.
    TPoint FoldGap;
    // The unprintable strips of the panel (0 on a fold edge).
    TRect Margins;
    // Printed turned by 180 degrees: mirrored on both axes.
    bool Turned = false;
    friend bool operator==(const TPanelGeometry&, const TPanelGeometry&) = default;
};
