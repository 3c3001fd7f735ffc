/*
 * Draws an ellipse that fills the given rectangle, and makes new ellipses from the ellipse kind's
 * defaults.
 */
#include "carddoc/objects/Ellipse.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/KindDefaults.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/Rects.h"

DEFINE_STORED_CLASS(TEllipseObject, TShapeObject)

std::unique_ptr<TEllipseObject> TEllipseObject::MakeDefault() {
    const TShapeDefaults& d = KindDefaults().Ellipse;
    return std::make_unique<TEllipseObject>(d.CenterHorizontally, d.CenterVertically, d.Color, d.Clear,
                                            d.Border());
}

std::unique_ptr<TCardObject> TEllipseObject::CreateDefault() const {
    // Takes nothing from this object: the new ellipse carries the current ellipse defaults.
    return MakeDefault();
}

void TEllipseObject::DrawShape(TCanvas& canvas, const TRect& r, TRenderMode) {
    canvas.Ellipse(r);
}

// Works from the object's screen rectangle shifted by dx and dy, not from a passed rectangle.
void TEllipseObject::DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) {
    canvas.Ellipse(OffsetRect(GetScreenRect(), dx, dy));
}
