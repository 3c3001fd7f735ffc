#pragma once

#include "carddoc/objects/ShapeObject.h"

// The base of the comb: its lines are centred on the rectangle's edges, so its
// screen bounds reach beyond the rectangle by half the line width.
class TCombGridObject : public TShapeObject {
public:
    TRect GetScreenBounds() const override;

protected:
    using TShapeObject::TShapeObject;
};
