/*
 * Checks data against what each symbology may encode, raising EBarcodeError with a message that
 * names the symbology and the fault, and gives the helpers for UPC-A and EAN-13 numbers.
 * CheckBarcodeData refuses an unknown type and empty data, then dispatches by type. CheckUpcEan
 * splits the data at "+", checks the main number and its check digit, then checks the add-on.
 */
#include "platform/barcode/BarcodeData.h"

#include "platform/rtl/Format.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

inline constexpr const char* SBarcodeNoData = "The bar code has no data";
inline constexpr const char* SBarcodeDigitsOnly = "%s bar codes encode digits only";
inline constexpr const char* SBarcodeDigitCount = "%s bar codes encode %s digits";
inline constexpr const char* SBarcodeCheckDigit = "The check digit of %s should be %d";
inline constexpr const char* SBarcodeCharacter = "%s bar codes cannot encode the character \"%s\"";
inline constexpr const char* SBarcodeAddOn = "The add-on of %s bar codes has 2 or 5 digits";

const QString Code39Characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void CheckDigitsOnly(TBarCodeType type, const QString& digits) {
    if (!AllDigits(digits))
        throw EBarcodeError(Format(SBarcodeDigitsOnly, {BarCodeTypeName(type)}));
}

void CheckDigitCount(TBarCodeType type, const QString& digits, std::initializer_list<int> counts,
                     const char* countsText) {
    // Compares the length with each allowed count; countsText only words the message, so it must
    // list the same counts.
    if (std::find(counts.begin(), counts.end(), digits.size()) == counts.end())
        throw EBarcodeError(
            Format(SBarcodeDigitCount, {BarCodeTypeName(type), QString::fromUtf8(countsText)}));
}

void CheckUpcEan(TBarCodeType type, const QString& data) {
    const QString number = UpcEanMainPart(data);
    // length counts the digits without a check digit: 11 for UPC-A, 12 for EAN-13. A number one
    // digit longer carries a check digit, and that digit must match.
    const int length = type == bcUPC_A ? 11 : 12;
    CheckDigitsOnly(type, number);
    CheckDigitCount(type, number, {length, length + 1}, type == bcUPC_A ? "11 or 12" : "12 or 13");
    if (number.size() > length) {
        const int expected = UpcEanCheckDigit(number.left(length));
        if (number.back().digitValue() != expected)
            throw EBarcodeError(Format(SBarcodeCheckDigit, {number, expected}));
    }
    // Equal lengths mean there is no "+", so there is no add-on to check.
    if (data.size() == number.size())
        return;
    const QString addOn = UpcEanAddOnPart(data);
    // Everything after the first "+" is the add-on, so a second "+" fails the digit test and a
    // bare trailing "+" fails the length test.
    if (!AllDigits(addOn) || (addOn.size() != 2 && addOn.size() != 5))
        throw EBarcodeError(Format(SBarcodeAddOn, {BarCodeTypeName(type)}));
}

void CheckInterleaved2of5(const QString& data) {
    CheckDigitsOnly(bcInt2of5, data);
    if (data.size() % 2 != 0)
        throw EBarcodeError(Format(SBarcodeDigitCount, {BarCodeTypeName(bcInt2of5), "an even number of"}));
}

void CheckCharacters(TBarCodeType type, const QString& data, const std::function<bool(QChar)>& allowed) {
    const auto refused = std::find_if_not(data.begin(), data.end(), allowed);
    if (refused != data.end())
        throw EBarcodeError(Format(SBarcodeCharacter, {BarCodeTypeName(type), QString(*refused)}));
}

void CheckPostnet(const QString& data) {
    CheckDigitsOnly(bcPostnet, data);
    CheckDigitCount(bcPostnet, data, {5, 9, 11}, "5, 9 or 11");
}

} // namespace

void CheckBarcodeData(TBarCodeType type, const QString& data) {
    // An unknown type is refused first, so the switch below only ever sees the six symbologies.
    CheckBarCodeType(type);
    if (data.isEmpty())
        throw EBarcodeError(QString::fromUtf8(SBarcodeNoData));
    switch (type) {
    case bcUPC_A:
    case bcEAN_13:
        CheckUpcEan(type, data);
        break;
    case bcInt2of5:
        CheckInterleaved2of5(data);
        break;
    case bcCode128:
        // Code 128 accepts any character with a code up to 255.
        CheckCharacters(type, data, [](QChar c) { return c.unicode() <= 0xFF; });
        break;
    case bcCode39:
        CheckCharacters(type, data, [](QChar c) { return Code39Characters.contains(c); });
        break;
    case bcPostnet:
        CheckPostnet(data);
        break;
    }
}

QString BarcodeEncodedData(TBarCodeType type, const QString& data) {
    if (type == bcCode128 && data.startsWith(QChar(Code128StartCharacter)))
        return data.mid(1);
    return data;
}

int UpcEanCheckDigit(const QString& digits) {
    // Weights 3 and 1 alternate from the rightmost digit, which weighs 3.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // For 03600029145, the digits at indices 0, 2, ... 10 weigh 3, giving (0+6+0+2+1+5)*3 =
        // 42. The others give 3+0+0+9+4 = 16, so the sum is 58 and the check digit is (10-8)%10 =
        // 2.
        const int weight = (digits.size() - i) % 2 == 1 ? 3 : 1;
        sum += weight * digits.at(i).digitValue();
    }
    // The outer % 10 makes a sum that is a multiple of ten give 0, not 10.
    return (10 - sum % 10) % 10;
}

QString UpcEanMainPart(const QString& data) {
    return data.section(u'+', 0, 0);
}

QString UpcEanAddOnPart(const QString& data) {
    const qsizetype plus = data.indexOf(u'+');
    return plus < 0 ? QString() : data.mid(plus + 1);
}
