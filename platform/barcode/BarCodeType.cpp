/*
 * Names each symbology for messages, and refuses with EBarcodeError any stored value from
 * BarCodeTypeCount up, showing that value in the message.
 */
#include "platform/barcode/BarCodeType.h"

#include "platform/rtl/Format.h"

namespace {

inline constexpr const char* SInvalidBarCodeType = "Invalid bar code type %d";

} // namespace

QString BarCodeTypeName(TBarCodeType type) {
    switch (type) {
    case bcUPC_A:
        return QStringLiteral("UPC-A");
    case bcEAN_13:
        return QStringLiteral("EAN-13");
    case bcInt2of5:
        return QStringLiteral("Interleaved 2 of 5");
    case bcCode128:
        return QStringLiteral("Code 128");
    case bcCode39:
        return QStringLiteral("Code 39");
    case bcPostnet:
        return QStringLiteral("PostNet");
    }
    // A value outside the six symbologies falls out of the switch and is named by its number.
    return QString::number(int(type));
}

void CheckBarCodeType(TBarCodeType type) {
    if (int(type) >= BarCodeTypeCount)
        throw EBarcodeError(Format(SInvalidBarCodeType, {int(type)}));
}
