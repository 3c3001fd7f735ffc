#pragma once

#include "platform/barcode/BarcodePattern.h"
#include "platform/barcode/SSBarcode.h"

// The bar-code component over zint: zint encodes, the patterns are laid out in
// whole pixels of the resolution asked for, and TCanvas draws them.
class TZintBarcode : public TSSBarcode {
public:
    // screenPixelsPerInch is the component's own resolution, used by Paint.
    explicit TZintBarcode(int32_t screenPixelsPerInch = 96);

    QString Data() const override { return FData; }
    void SetData(const QString& data) override;
    TBarCodeType BarCodeType() const override { return FBarCodeType; }
    void SetBarCodeType(TBarCodeType type) override;
    double BarWidth() const override { return FBarWidth; }
    void SetBarWidth(double inches) override;
    bool PrintHumanReadable() const override { return FPrintHumanReadable; }
    void SetPrintHumanReadable(bool print) override { FPrintHumanReadable = print; }

    void Paint() override;
    void ComputeBarPattern(int32_t pixelsPerInch) override;
    void ComputeAddOnPattern(int32_t pixelsPerInch) override;
    void DrawTo(TCanvas& canvas, int32_t x, int32_t y, int32_t pixelsPerInch) const override;

    int32_t ClientWidth() const override { return FClientWidth; }
    int32_t ClientHeight() const override { return FClientHeight; }

    // The kept patterns (for tests and diagnostics).
    const TBarcodePattern& BarPattern() const { return FBarPattern; }
    const TBarcodePattern& AddOnPattern() const { return FAddOnPattern; }

private:
    // The current settings laid out at a resolution; raises for data the
    // symbology cannot encode and for a resolution out of range.
    TBarcodeLayout LayOut(int32_t pixelsPerInch) const;

    QString FData;
    TBarCodeType FBarCodeType = bcUPC_A;
    double FBarWidth = 0.013;
    bool FPrintHumanReadable = true;
    int32_t FScreenPixelsPerInch;
    TBarcodePattern FBarPattern;
    TBarcodePattern FAddOnPattern;
    int32_t FClientWidth = 0;
    int32_t FClientHeight = 0;
};
