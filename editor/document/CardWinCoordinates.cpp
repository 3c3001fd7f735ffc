// The document window's coordinates: where each shown panel lies on the page
// view, the conversions between a panel's and the page view's pixels and
// hundredths of an inch, and the panel a point of the page view belongs to.
#include "carddoc/CardPanel.h"
#include "editor/document/CardWin.h"
#include "foundation/winutil/PointRoutines.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <limits>

namespace brevanto {

// Offsets the panel by its screen position plus its fold gap. An axis is zeroed when only one
// panel column (row) is shown. A missing panel gives (0, 0).
TPoint TCardForm::GetPanelOffset(int32_t panel) const {
    const TCardPanel* cardPanel = PanelOf(panel);
    if (!cardPanel)
        return TPoint{0, 0};
    const TPoint position = cardPanel->GetScreenPosition();
    return TPoint{FSinglePanelX ? 0 : position.X + cardPanel->FoldGap().X,
                  FSinglePanelY ? 0 : position.Y + cardPanel->FoldGap().Y};
}

// The panel's (0, 0) lands just past the margin strip and the one-pixel page border. With a margin
// of 48 and offset (100, 0), the origin is (149, 49).
TPoint TCardForm::PanelOrigin(int32_t panel) const {
    const TPoint offset = GetPanelOffset(panel);
    return TPoint{PageMargin() + 1 + offset.X, PageMargin() + 1 + offset.Y};
}

TRect TCardForm::PanelToPageRect(const TRect& r, int32_t panel) const {
    return OffsetRect(r, PanelOrigin(panel));
}

TPoint TCardForm::PanelToPagePoint(TPoint p, int32_t panel) const {
    const TPoint origin = PanelOrigin(panel);
    return TPoint{p.X + origin.X, p.Y + origin.Y};
}

// This is the inverse of PanelToPageRect. A page-view rectangle at the panel origin comes back at
// (0, 0).
TRect TCardForm::PageToPanelRect(const TRect& r, int32_t panel) const {
    const TPoint origin = PanelOrigin(panel);
    return OffsetRect(r, TPoint{-origin.X, -origin.Y});
}

TPoint TCardForm::PageToPanelPoint(TPoint p, int32_t panel) const {
    const TPoint origin = PanelOrigin(panel);
    return TPoint{p.X - origin.X, p.Y - origin.Y};
}

// Hundredths use the panel's Position on the page, not its screen offset, so the single-panel
// flags do not apply here. Without a panel, r is returned unchanged.
TRect TCardForm::PanelToPageHundredths(const TRect& r, int32_t panel) const {
    const TCardPanel* cardPanel = PanelOf(panel);
    return cardPanel ? OffsetRect(r, cardPanel->Position()) : r;
}

TRect TCardForm::PageToPanelHundredths(const TRect& r, int32_t panel) const {
    const TCardPanel* cardPanel = PanelOf(panel);
    return cardPanel ? OffsetRect(r, TPoint{-cardPanel->Position().X, -cardPanel->Position().Y}) : r;
}

int32_t TCardForm::PanelAt(TPoint p) const {
    // The first shown panel whose screen rectangle holds p wins, so overlapping panels resolve to
    // the lower index.
    for (int32_t i = 0; i < ShowablePanels; ++i) {
        if (!IsShown(i))
            continue;
        const TPoint size = PanelOf(i)->GetScreenSize();
        if (PtInRect(PanelToPageRect(TRect{0, 0, size.X, size.Y}, i), p))
            return i;
    }
    // Outside every panel: the one with the nearest corner, then the smallest sum
    // of the corner distances.
    int32_t result = 0;
    int32_t bestCorner = std::numeric_limits<int32_t>::max();
    // The sum is 64-bit, so adding four int32 distances cannot overflow.
    int64_t bestSum = std::numeric_limits<int64_t>::max();
    for (int32_t i = 0; i < ShowablePanels; ++i) {
        if (!IsShown(i))
            continue;
        const TPoint size = PanelOf(i)->GetScreenSize();
        const TRect r = PanelToPageRect(TRect{0, 0, size.X, size.Y}, i);
        const int32_t distances[] = {
            PointDistance(TPoint{r.Left, r.Top}, p), PointDistance(TPoint{r.Right, r.Bottom}, p),
            PointDistance(TPoint{r.Left, r.Bottom}, p), PointDistance(TPoint{r.Right, r.Top}, p)};
        const int32_t corner = *std::min_element(std::begin(distances), std::end(distances));
        int64_t sum = 0;
        for (int32_t d : distances)
            sum += d;
        // Only a strictly better corner, or an equal corner with a smaller sum, replaces the
        // choice, so full ties keep the lower index. For example, corners 10 and 10 with sums 300
        // and 260 pick the second panel.
        if (corner < bestCorner || (corner == bestCorner && sum < bestSum)) {
            result = i;
            bestCorner = corner;
            bestSum = sum;
        }
    }
    // When no panel is shown, this stays 0.
    return result;
}

} // namespace brevanto
