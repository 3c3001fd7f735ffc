/*
 * Declares the ellipse kind of shape. Fill colour, clearness and border go to the shape base, and
 * this kind adds only its drawing, its outline, its type name and its construction from the
 * ellipse defaults.
 */
#pragma once

#include "carddoc/objects/ShapeObject.h"

// An ellipse filling the object's rectangle.
class TEllipseObject : public TShapeObject {
    STORED_CLASS(TEllipseObject)
public:
    TEllipseObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border)
        : TShapeObject(centerH, centerV, fillColor, clear, border) {}

    // An ellipse with the ellipse defaults.
    static std::unique_ptr<TEllipseObject> MakeDefault();

    std::unique_ptr<TCardObject> CreateDefault() const override;
    QString GetTypeName() const override { return QStringLiteral("Ellipse"); }
    void DrawShape(TCanvas& canvas, const TRect& r, TRenderMode mode) override;
    // Draws at the screen rectangle offset by dx, dy.
    void DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) override;
};
