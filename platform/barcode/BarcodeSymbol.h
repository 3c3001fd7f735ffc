#pragma once

#include "platform/barcode/BarCodeType.h"

#include <vector>

#include <QString>

// An encoded symbol in modules (multiples of the narrowest bar), before it is
// laid out for a resolution.
struct TBarcodeSymbol {
    TBarCodeType Type = bcUPC_A;
    // One entry per module of the main symbol, true where a bar covers it.
    std::vector<bool> Modules;
    // PostNet only: per module, true where the bar is a full bar (else a half bar).
    std::vector<bool> FullBars;
    // The add-on symbol of UPC-A and EAN-13 (empty without one) and the gap of
    // white modules between the main symbol and it.
    std::vector<bool> AddOnModules;
    int AddOnGap = 0;
    // The height of the bars of linear symbols, in modules, as the standard asks.
    double HeightModules = 0;
    // The human-readable texts of the main symbol and of the add-on.
    QString Text;
    QString AddOnText;
};
