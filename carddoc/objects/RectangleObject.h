#pragma once

#include "carddoc/objects/ShapeObject.h"

// A rectangle: outline and fill, or the fill alone without a border.
class TRectangleObject : public TShapeObject {
    STORED_CLASS(TRectangleObject)
public:
    TRectangleObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border)
        : TShapeObject(centerH, centerV, fillColor, clear, border) {}

    // A rectangle with the rectangle defaults.
    static std::unique_ptr<TRectangleObject> MakeDefault();

    std::unique_ptr<TCardObject> CreateDefault() const override;
    QString GetTypeName() const override { return QStringLiteral("Rectangle"); }
    void DrawShape(TCanvas& canvas, const TRect& r, TRenderMode mode) override;
};
