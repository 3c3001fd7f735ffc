#pragma once

#include "platform/rtl/Exceptions.h"

#include <cstdint>

#include <QString>

// The symbologies of the bar-code component, in the order of their stored values.
enum TBarCodeType : uint8_t { bcUPC_A, bcEAN_13, bcInt2of5, bcCode128, bcCode39, bcPostnet };

inline constexpr int BarCodeTypeCount = 6;

// Raised for a setting the bar-code component refuses; the component is left as
// it was.
BREVANTO_EXCEPTION(EBarcodeError, Exception);

// The symbology's name as messages show it ("UPC-A", "Interleaved 2 of 5" ...).
QString BarCodeTypeName(TBarCodeType type);
// Raises EBarcodeError unless type is one of the six symbologies.
void CheckBarCodeType(TBarCodeType type);
