/*
 * Draws the rounded-rectangle shape kind. The shape base prepares the pen and brush. Both the
 * filled drawing and the dragged outline go through one helper that derives the corner ellipse
 * from the rectangle's own size. New objects take their values from the rounded-rectangle entry of
 * the kind defaults.
 */
#include "carddoc/objects/RoundedRectangle.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/KindDefaults.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/Rects.h"

DEFINE_STORED_CLASS(TRRectangleObject, TShapeObject)

namespace {

// For a 100 by 40 rectangle the corner ellipse is 50 by 20; integer division drops an odd
// remainder, so a width of 101 also gives 50.
void RoundRectIn(TCanvas& canvas, const TRect& r) {
    canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, (r.Right - r.Left) / 2, (r.Bottom - r.Top) / 2);
}

} // namespace

std::unique_ptr<TRRectangleObject> TRRectangleObject::MakeDefault() {
    const TShapeDefaults& d = KindDefaults().RoundedRectangle;
    return std::make_unique<TRRectangleObject>(d.CenterHorizontally, d.CenterVertically, d.Color, d.Clear,
                                               d.Border());
}

// Returns through the base-pointer type, so a caller holding any card object gets a fresh default
// of the same kind.
std::unique_ptr<TCardObject> TRRectangleObject::CreateDefault() const {
    return MakeDefault();
}

void TRRectangleObject::DrawShape(TCanvas& canvas, const TRect& r, TRenderMode) {
    // With no border the pen draws nothing, so only the brush fill shows.
    if (BorderSize() == 0)
        canvas.Pen().SetStyle(psClear);
    RoundRectIn(canvas, r);
}

void TRRectangleObject::DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) {
    // Uses the screen rectangle shifted by dx, dy rather than the device rectangle, and keeps
    // whatever pen and brush the canvas already has.
    RoundRectIn(canvas, OffsetRect(GetScreenRect(), dx, dy));
}
