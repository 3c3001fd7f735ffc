#pragma once

#include "platform/barcode/BarcodeSymbol.h"

// Encodes data in a symbology with zint, after CheckBarcodeData has accepted what
// the symbology encodes of it (BarcodeEncodedData). The human-readable text holds
// printable characters only, without start or stop characters. Raises
// EBarcodeError for data either refuses.
TBarcodeSymbol EncodeBarcode(TBarCodeType type, const QString& data);
