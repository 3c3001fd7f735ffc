#pragma once

#include "platform/barcode/BarCodeType.h"

#include <QString>

// What each symbology's standard lets it encode, checked before encoding because
// the encoder pads, cuts or changes some data without a word:
// - UPC-A: 11 digits, or 12 with a correct check digit; EAN-13: 12, or 13 with a
//   correct check digit. Either may carry an add-on of 2 or 5 digits after "+".
// - Interleaved 2 of 5: an even number of digits (digits are encoded in pairs).
// - Code 128: characters 0 to 255 (above 127 through FNC4, as ISO/IEC 15417 allows).
// - Code 39: digits, capital letters, space and - . $ / + %.
// - PostNet: a ZIP code of 5, 9 or 11 digits; the check digit is added.
// Raises EBarcodeError with a message that says what is wrong.
void CheckBarcodeData(TBarCodeType type, const QString& data);

// The character 208 that Code 128 data of older documents begins with: the
// symbol's start character, not a letter of the data.
inline constexpr char16_t Code128StartCharacter = 0xD0;

// What the symbology encodes of data: Code 128 data beginning with the start
// character is encoded without it, since the encoder sets the start character
// itself; any other data is encoded as it is.
QString BarcodeEncodedData(TBarCodeType type, const QString& data);

// The check digit of a UPC-A or EAN-13 number (without its check digit).
int UpcEanCheckDigit(const QString& digits);

// The part of UPC-A or EAN-13 data before "+", and the add-on after it (empty
// when there is none).
QString UpcEanMainPart(const QString& data);
QString UpcEanAddOnPart(const QString& data);
