#pragma once

#include "carddoc/CardObject.h"
#include "carddoc/objects/PaletteIndex.h"

#include <cstdint>

// The filled and bordered page objects (rectangle, rounded rectangle, ellipse,
// comb, form field): a fill colour or none, a border colour and a border width in
// screen pixels at 100 percent (0: no border). The shape prepares the canvas's
// pen and brush; each kind draws its own outline (DrawShape).
class TShapeObject : public TCardObject {
public:
    TPaletteIndex FillColor() const { return FFillColor; }
    void SetFillColor(TPaletteIndex color) { FFillColor = ValidPaletteIndex(color); }
    bool Clear() const { return FClear; }
    void SetClear(bool clear) { FClear = clear; }
    TPaletteIndex BorderColor() const { return FBorderColor; }
    void SetBorderColor(TPaletteIndex color) { FBorderColor = ValidPaletteIndex(color); }
    uint8_t BorderSize() const { return FBorderSize; }
    void SetBorderSize(uint8_t size) { FBorderSize = size; }
    // The border colour in the low byte, its size in the high byte.
    uint16_t Border() const { return uint16_t(FBorderSize << 8 | FBorderColor); }
    void SetBorder(uint16_t border);

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
    bool EditProperties() override;
    // Prepares the pen and brush and draws the kind's outline in the object's
    // device rectangle.
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;

    // The kind's outline in the device rectangle r, with the prepared pen and brush.
    virtual void DrawShape(TCanvas& canvas, const TRect& r, TRenderMode mode) = 0;

protected:
    TShapeObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border);
    explicit TShapeObject(TStored::EmptyInstance empty) : TCardObject(empty) {}

    // The border width on the canvas: the screen width at the canvas's resolution,
    // so that a border keeps its physical width on paper.
    int32_t DeviceBorderWidth(const TCanvas& canvas) const;
    // Outline and fill of the rectangle r, or only the fill without a border.
    void DrawRectangle(TCanvas& canvas, const TRect& r) const;

private:
    TPaletteIndex FFillColor = 0;
    bool FClear = false;
    TPaletteIndex FBorderColor = 0;
    uint8_t FBorderSize = 0;
};
