#include "editor/print/SheetItemClip.h"

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "platform/gdi/Canvas.h"

#include <algorithm>

namespace brevanto {

namespace {

bool ClipsEachItem(TCardLayout layout) {
    return IsBusinessCardLayout(layout) || layout == TCardLayout::Label;
}

// The item's extent along one axis: the panel's, but no more than the distance
// to the next item where the sheet has one.
int32_t ItemExtent(int32_t panel, int32_t pitch, int32_t items) {
    return items > 1 && pitch > 0 ? std::min(panel, pitch) : panel;
}

} // namespace

TSheetItemClip::TSheetItemClip(TCanvas& canvas, const TCard& card, const TCardPanel& panel, TPoint origin)
    : FCanvas(canvas) {
    if (!ClipsEachItem(card.Layout()))
        return;
    const TSheetGeometry& s = card.Sheet;
    const int32_t width = ItemExtent(panel.Size().X, s.HorizontalPitch, s.Across);
    const int32_t height = ItemExtent(panel.Size().Y, s.VerticalPitch, s.Down);
    FSavedDC = canvas.SaveDC();
    canvas.IntersectClipRect(TRect{origin.X, origin.Y, origin.X + HundredthsToDeviceX(canvas, width),
                                   origin.Y + HundredthsToDeviceY(canvas, height)});
}

TSheetItemClip::~TSheetItemClip() {
    if (FSavedDC > 0)
        FCanvas.RestoreDC(FSavedDC);
}

} // namespace brevanto
