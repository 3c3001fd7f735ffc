#include "platform/barcode/ZintEncoder.h"

#include "platform/barcode/BarcodeData.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SystemLibrary.h"

#include <memory>
#include <zint.h>

namespace {

inline constexpr const char* SBarcodeNotEncoded = "Cannot encode the bar code: %s";

// The main symbols of UPC-A and EAN-13 are 95 modules wide; an add-on follows.
constexpr int UpcEanModules = 95;

// The functions of zint that encode, resolved when a bar code is first encoded.
struct TZintFunctions {
    decltype(&ZBarcode_Create) Create = nullptr;
    decltype(&ZBarcode_Encode) Encode = nullptr;
    decltype(&ZBarcode_Delete) Delete = nullptr;
};

const TZintFunctions& Zint() {
    // Resolved once; a library that could not be loaded is tried again next time.
    // Its failure is the bar code's error, so that a card shows it where the bar
    // code would be.
    static const TZintFunctions functions = [] {
        const QString what = QStringLiteral("bar code library");
        TZintFunctions zint;
        try {
            ResolveSystemFunction(zint.Create, BREVANTO_ZINT_SONAME, "ZBarcode_Create", what);
            ResolveSystemFunction(zint.Encode, BREVANTO_ZINT_SONAME, "ZBarcode_Encode", what);
            ResolveSystemFunction(zint.Delete, BREVANTO_ZINT_SONAME, "ZBarcode_Delete", what);
        } catch (const Exception& e) {
            throw EBarcodeError(e.Message());
        }
        return zint;
    }();
    return functions;
}

struct TZintDeleter {
    void operator()(zint_symbol* symbol) const { Zint().Delete(symbol); }
};
using TZintSymbol = std::unique_ptr<zint_symbol, TZintDeleter>;

int ZintSymbology(TBarCodeType type) {
    switch (type) {
    case bcUPC_A:
        return BARCODE_UPCA;
    case bcEAN_13:
        return BARCODE_EANX;
    case bcInt2of5:
        return BARCODE_C25INTER;
    case bcCode128:
        return BARCODE_CODE128;
    case bcCode39:
        return BARCODE_CODE39;
    case bcPostnet:
        return BARCODE_POSTNET;
    }
    return 0;
}

TZintSymbol Encode(TBarCodeType type, const QString& data) {
    TZintSymbol symbol(Zint().Create());
    if (!symbol)
        throw EOutOfMemory(QString::fromUtf8(SOutOfMemory));
    symbol->symbology = ZintSymbology(type);
    symbol->input_mode = DATA_MODE;
    symbol->output_options |= COMPLIANT_HEIGHT;
    // The data was checked to be Latin-1, which is what Code 128 encodes in
    // data mode; the other symbologies take ASCII only.
    const QByteArray bytes = data.toLatin1();
    const int result = Zint().Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    if (result >= ZINT_ERROR)
        throw EBarcodeError(Format(SBarcodeNotEncoded, {QString::fromLatin1(symbol->errtxt)}));
    return symbol;
}

bool ModuleIsSet(const zint_symbol& symbol, int row, int column) {
    return (symbol.encoded_data[row][column / 8] >> (column % 8)) & 1;
}

std::vector<bool> Row(const zint_symbol& symbol, int row, int from, int to) {
    std::vector<bool> modules;
    modules.reserve(std::max(0, to - from));
    for (int column = from; column < to; ++column)
        modules.push_back(ModuleIsSet(symbol, row, column));
    return modules;
}

// Splits the row of UPC-A and EAN-13 into the main symbol, the gap and the add-on.
void SplitAddOn(const zint_symbol& zint, TBarcodeSymbol& symbol) {
    const int width = std::min(zint.width, UpcEanModules);
    symbol.Modules = Row(zint, 0, 0, width);
    int addOnStart = width;
    while (addOnStart < zint.width && !ModuleIsSet(zint, 0, addOnStart))
        ++addOnStart;
    symbol.AddOnGap = addOnStart - width;
    symbol.AddOnModules = Row(zint, 0, addOnStart, zint.width);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(zint.text));
    symbol.Text = UpcEanMainPart(text);
    symbol.AddOnText = UpcEanAddOnPart(text);
}

// The human-readable text of a linear symbol: what its data says, and nothing
// of the symbol's frame. zint shows Code 39's start and stop characters as "*",
// which are left out; a character that cannot be printed (a control character of
// Code 128 data) shows as a space.
QString HumanReadableText(TBarCodeType type, const zint_symbol& zint) {
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(zint.text));
    if (type == bcCode39 && text.size() >= 2 && text.startsWith(u'*') && text.endsWith(u'*'))
        text = text.mid(1, text.size() - 2);
    for (QChar& c : text) {
        if (!c.isPrint())
            c = u' ';
    }
    return text;
}

} // namespace

TBarcodeSymbol EncodeBarcode(TBarCodeType type, const QString& barcodeData) {
    const QString data = BarcodeEncodedData(type, barcodeData);
    CheckBarcodeData(type, data);
    const TZintSymbol zint = Encode(type, data);
    TBarcodeSymbol symbol;
    symbol.Type = type;
    symbol.HeightModules = zint->height;
    if (type == bcUPC_A || type == bcEAN_13) {
        SplitAddOn(*zint, symbol);
    } else if (type == bcPostnet) {
        // Row 0 holds the tops of the full bars, row 1 every bar.
        symbol.FullBars = Row(*zint, 0, 0, zint->width);
        symbol.Modules = Row(*zint, zint->rows - 1, 0, zint->width);
        symbol.Text = data;
    } else {
        symbol.Modules = Row(*zint, 0, 0, zint->width);
        symbol.Text = HumanReadableText(type, *zint);
    }
    return symbol;
}
