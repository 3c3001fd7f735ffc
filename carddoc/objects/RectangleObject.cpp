/*
 * Builds rectangles from the rectangle kind defaults, which both MakeDefault and CreateDefault
 * use, and draws each one through the shape base's rectangle drawing.
 */
#include "carddoc/objects/RectangleObject.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/KindDefaults.h"

DEFINE_STORED_CLASS(TRectangleObject, TShapeObject)

std::unique_ptr<TRectangleObject> TRectangleObject::MakeDefault() {
    const TShapeDefaults& d = KindDefaults().Rectangle;
    return std::make_unique<TRectangleObject>(d.CenterHorizontally, d.CenterVertically, d.Color, d.Clear,
                                              d.Border());
}

std::unique_ptr<TCardObject> TRectangleObject::CreateDefault() const {
    return MakeDefault();
}

void TRectangleObject::DrawShape(TCanvas& canvas, const TRect& r, TRenderMode) {
    DrawRectangle(canvas, r);
}
