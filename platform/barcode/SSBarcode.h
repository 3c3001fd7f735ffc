#pragma once

#include "platform/barcode/BarCodeType.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <memory>

#include <QString>

class TCanvas;

// The bar-code component: it holds a symbology, its data, the width of the
// narrowest bar and whether the human-readable text is printed; it computes the
// bars of the symbol (its bar pattern) and of an add-on symbol (its add-on
// pattern) for a resolution, keeps them, and draws them on any canvas. Its size
// follows its content. A setting it refuses raises EBarcodeError and leaves the
// component as it was.
class TSSBarcode {
public:
    virtual ~TSSBarcode() = default;

    // The data to encode. Data the current symbology cannot encode as its standard
    // says (length, characters, check digit) is refused.
    virtual QString Data() const = 0;
    virtual void SetData(const QString& data) = 0;
    // A new symbology keeps the data; data it cannot encode makes the next
    // pattern computation and paint fail until the data is set again.
    virtual TBarCodeType BarCodeType() const = 0;
    virtual void SetBarCodeType(TBarCodeType type) = 0;
    // The width of the narrowest bar in inches (more than 0, at most 1).
    virtual double BarWidth() const = 0;
    virtual void SetBarWidth(double inches) = 0;
    virtual bool PrintHumanReadable() const = 0;
    virtual void SetPrintHumanReadable(bool print) = 0;

    // The component's own paint: lays the symbol out at its own (screen)
    // resolution and takes that size as its client size.
    virtual void Paint() = 0;
    // The bars of the symbol, and of its add-on, for a resolution in pixels per
    // inch, kept for DrawTo.
    virtual void ComputeBarPattern(int32_t pixelsPerInch) = 0;
    virtual void ComputeAddOnPattern(int32_t pixelsPerInch) = 0;
    // Draws the kept patterns on canvas with their top-left at (x, y), in the
    // canvas's units taken as pixels of the given resolution; patterns kept for
    // another resolution are scaled to it.
    virtual void DrawTo(TCanvas& canvas, int32_t x, int32_t y, int32_t pixelsPerInch) const = 0;

    // The size of the last paint, in pixels of the component's own resolution.
    virtual int32_t ClientWidth() const = 0;
    virtual int32_t ClientHeight() const = 0;
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
};

// The platform's bar-code component (over zint); pixelsPerInch is its own
// resolution, the one Paint lays the symbol out at.
std::unique_ptr<TSSBarcode> CreateBarcode(int32_t pixelsPerInch = 96);
