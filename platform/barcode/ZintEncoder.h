#pragma once

#include "platform/barcode/BarcodeSymbol.h"

// Encodes data in a symbology with zint, after CheckBarcodeData has accepted it.
// Raises EBarcodeError for data either refuses.
TBarcodeSymbol EncodeBarcode(TBarCodeType type, const QString& data);
