/*
 * Holds the fill and border state shared by filled page objects and turns it into canvas pen and
 * brush settings before each kind draws its own outline. The border can travel as one 16-bit value
 * that packs colour and size. It is stored as separate fields after the base object's data. When
 * drawn, its width is scaled from screen pixels to the target canvas's resolution. Load must read
 * fields in the same order that Store writes them.
 */
#include "carddoc/objects/ShapeObject.h"

#include "carddoc/PropertiesEditors.h"
#include "foundation/storage/Storage.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Rects.h"

TShapeObject::TShapeObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border)
    : TCardObject(centerH, centerV), FFillColor(ValidPaletteIndex(fillColor)), FClear(clear) {
    SetBorder(border);
}

void TShapeObject::SetBorder(uint16_t border) {
    // For border 0x0305 the colour index is 5 and the size 3; the colour is validated like the
    // fill colour.
    FBorderColor = ValidPaletteIndex(border & 0xFF);
    FBorderSize = uint8_t(border >> 8);
}

void TShapeObject::AssignTo(TStored& dest) const {
    TCardObject::AssignTo(dest);
    // A destination of another kind gets only the base object's fields.
    auto* target = dynamic_cast<TShapeObject*>(&dest);
    if (!target)
        return;
    target->FFillColor = FFillColor;
    target->FClear = FClear;
    target->FBorderColor = FBorderColor;
    target->FBorderSize = FBorderSize;
}

void TShapeObject::Load(TStorage& storage) {
    TCardObject::Load(storage);
    // Reads in exactly the order Store writes: fill, clear flag, border colour, border size.
    FFillColor = ReadPaletteIndex(storage);
    FClear = storage.ReadBoolean();
    FBorderColor = ReadPaletteIndex(storage);
    FBorderSize = storage.ReadByte();
}

void TShapeObject::Store(TStorage& storage) const {
    TCardObject::Store(storage);
    // Palette indices are written as single bytes.
    storage.WriteByte(FFillColor);
    storage.WriteBoolean(FClear);
    storage.WriteByte(FBorderColor);
    storage.WriteByte(FBorderSize);
}

bool TShapeObject::EditProperties() {
    return EditObjectProperties(*this);
}

int32_t TShapeObject::DeviceBorderWidth(const TCanvas& canvas) const {
    // On a 144 dpi canvas with a 96 dpi screen, a border of 2 becomes MulDiv(2, 144, 96) = 3
    // device pixels.
    return MulDiv(FBorderSize, canvas.PixelsPerInchX(), ScreenPixelsPerInch());
}

void TShapeObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    const TRect r = OffsetRect(GetDeviceRect(canvas), dx, dy);
    TPen& pen = canvas.Pen();
    if (FBorderSize > 0) {
        // psInsideFrame keeps a wide border inside the object's rectangle instead of centring it
        // on the edge.
        pen.SetStyle(psInsideFrame);
        pen.SetMode(pmCopy);
        pen.SetColor(PaletteColor(FBorderColor));
        pen.SetWidth(DeviceBorderWidth(canvas));
    } else {
        pen.SetStyle(psClear);
    }
    canvas.Brush().SetColor(PaletteColor(FFillColor));
    // A clear object keeps its fill colour set but paints no fill.
    canvas.Brush().SetStyle(FClear ? bsClear : bsSolid);
    DrawShape(canvas, r, mode);
}

void TShapeObject::DrawRectangle(TCanvas& canvas, const TRect& r) const {
    if (FBorderSize > 0)
        canvas.Rectangle(r);
    else
        canvas.FillRect(r);
}
