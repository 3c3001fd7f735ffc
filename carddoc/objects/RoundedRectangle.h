#pragma once

#include "carddoc/objects/ShapeObject.h"

// A rectangle with rounded corners, whose corner ellipse is half the object's
// width by half its height.
class TRRectangleObject : public TShapeObject {
    STORED_CLASS(TRRectangleObject)
public:
    TRRectangleObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border)
        : TShapeObject(centerH, centerV, fillColor, clear, border) {}

    // A rounded rectangle with the rounded-rectangle defaults.
    static std::unique_ptr<TRRectangleObject> MakeDefault();

    std::unique_ptr<TCardObject> CreateDefault() const override;
    QString GetTypeName() const override { return QStringLiteral("Rounded Rectangle"); }
    void DrawShape(TCanvas& canvas, const TRect& r, TRenderMode mode) override;
    void DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) override;
};
