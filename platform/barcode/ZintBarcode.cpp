/*
 * Holds a bar code's settings and lays them out on demand. SetData, SetBarCodeType and SetBarWidth
 * check a value before they store it, so a refused value raises and changes nothing. Paint,
 * ComputeBarPattern and ComputeAddOnPattern each encode the current data anew through LayOut, and
 * DrawTo draws whatever the last two kept.
 */
#include "platform/barcode/ZintBarcode.h"

#include "platform/barcode/ZintEncoder.h"
#include "platform/rtl/Format.h"

#include <cmath>

namespace {

inline constexpr const char* SInvalidBarWidth = "Invalid bar width %g";
inline constexpr const char* SInvalidBarcodeResolution = "Invalid resolution %d for a bar code";

// Beyond these the pixel sizes of a symbol would not fit in the canvas's integers.
constexpr double MaxBarWidth = 1;
constexpr int32_t MaxPixelsPerInch = 20000;

} // namespace

TZintBarcode::TZintBarcode(int32_t screenPixelsPerInch) : FScreenPixelsPerInch(screenPixelsPerInch) {}

void TZintBarcode::SetData(const QString& data) {
    // Encoding first lets refused data raise before FData changes; the encoded symbol is dropped,
    // as LayOut encodes again.
    EncodeBarcode(FBarCodeType, data);
    FData = data;
}

void TZintBarcode::SetBarCodeType(TBarCodeType type) {
    CheckBarCodeType(type);
    FBarCodeType = type;
}

void TZintBarcode::SetBarWidth(double inches) {
    // isfinite comes first because NaN fails both comparisons and would otherwise pass.
    if (!std::isfinite(inches) || inches <= 0 || inches > MaxBarWidth)
        throw EBarcodeError(Format(SInvalidBarWidth, {inches}));
    FBarWidth = inches;
}

TBarcodeLayout TZintBarcode::LayOut(int32_t pixelsPerInch) const {
    if (pixelsPerInch <= 0 || pixelsPerInch > MaxPixelsPerInch)
        throw EBarcodeError(Format(SInvalidBarcodeResolution, {pixelsPerInch}));
    // Data that a later SetBarCodeType cannot encode raises here, not earlier.
    return LayOutBarcode(EncodeBarcode(FBarCodeType, FData), FBarWidth, FPrintHumanReadable, pixelsPerInch);
}

void TZintBarcode::Paint() {
    const TRect bounds = LayOut(FScreenPixelsPerInch).Bounds();
    FClientWidth = bounds.Width();
    FClientHeight = bounds.Height();
}

void TZintBarcode::ComputeBarPattern(int32_t pixelsPerInch) {
    FBarPattern = LayOut(pixelsPerInch).Bars;
}

void TZintBarcode::ComputeAddOnPattern(int32_t pixelsPerInch) {
    // The whole symbol is laid out again, but only the add-on is kept.
    FAddOnPattern = LayOut(pixelsPerInch).AddOn;
}

void TZintBarcode::DrawTo(TCanvas& canvas, int32_t x, int32_t y, int32_t pixelsPerInch) const {
    DrawBarcodePattern(canvas, FBarPattern, x, y, pixelsPerInch);
    DrawBarcodePattern(canvas, FAddOnPattern, x, y, pixelsPerInch);
}

std::unique_ptr<TSSBarcode> CreateBarcode(int32_t pixelsPerInch) {
    return std::make_unique<TZintBarcode>(pixelsPerInch);
}
