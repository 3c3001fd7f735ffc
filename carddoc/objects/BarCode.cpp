/*
 * Implements a bar code card object holding a symbology, a data string, a flag that makes that
 * string a merge field name, and a show-text flag, stored in that order after the base object.
 * PrepareBarcode loads a barcode component from these, using EncodedData to resolve the field
 * through the card's database. SymbolSize renders a component at a fixed 96 pixels per inch to get
 * the object's size, and AdjustBounds keeps the proposed top-left with that size. Draw builds a
 * component at the canvas's resolution and draws the bars. When the component raises
 * EBarcodeError, it shows a red error box on screen, or raises a new error with the data and
 * reason when printing.
 */
#include "carddoc/objects/BarCode.h"

#include "carddoc/Card.h"
#include "carddoc/Hundredths.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/objects/KindDefaults.h"
#include "foundation/storage/Storage.h"
#include "platform/barcode/SSBarcode.h"
#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Rects.h"

#include <array>

DEFINE_STORED_CLASS(TBarCodeObject, TCardObject)

namespace {

// Indexed by TBarCodeType, so the entries must follow the order of the enumeration.
constexpr std::array<double, BarCodeTypeCount> BarWidths{0.013, 0.013, 0.015, 0.015, 0.010, 0.018};

// A bar code is as large as its symbol laid out in whole pixels at this
// resolution, in hundredths of an inch: the pixels of the screens documents are
// made on, whatever screen shows it, so that its size is the document's own.
constexpr int32_t SizingPixelsPerInch = 96;

// The size of a bar code whose data is refused, in hundredths of an inch: room
// for the error it shows (144 x 48 pixels at the sizing resolution).
constexpr TPoint RefusedSize{150, 50};

TBarCodeType ValidSymbology(uint8_t value) {
    // Any value at or above BarCodeTypeCount falls back to UPC-A, which keeps BarWidths indexing
    // and SampleData in range.
    return value < BarCodeTypeCount ? TBarCodeType(value) : bcUPC_A;
}

} // namespace

TBarCodeObject::TBarCodeObject(bool centerH, bool centerV, TBarCodeType symbology, bool showText)
    : TCardObject(centerH, centerV), FSymbology(ValidSymbology(symbology)), FData(SampleData(FSymbology)),
      FShowText(showText) {}

std::unique_ptr<TBarCodeObject> TBarCodeObject::MakeDefault() {
    const TBarCodeDefaults& d = KindDefaults().BarCode;
    return std::make_unique<TBarCodeObject>(d.CenterHorizontally, d.CenterVertically,
                                            ValidSymbology(d.BarCodeType), d.ShowText);
}

QString TBarCodeObject::SampleData(TBarCodeType symbology) {
    switch (symbology) {
    case bcUPC_A:
        return QStringLiteral("01234567890");
    case bcEAN_13:
        return QStringLiteral("012345678901");
    case bcInt2of5:
        return QStringLiteral("0123456789");
    case bcCode128:
    case bcCode39:
        // Only the data: the encoder adds the start and stop characters.
        return QStringLiteral("012345");
    case bcPostnet:
        return QStringLiteral("012345678");
    }
    // Reached only for a value outside the listed symbologies.
    return QString();
}

double TBarCodeObject::BarWidth(TBarCodeType symbology) {
    return BarWidths[ValidSymbology(symbology)];
}

void TBarCodeObject::SetSymbology(TBarCodeType symbology) {
    FSymbology = ValidSymbology(symbology);
}

std::unique_ptr<TCardObject> TBarCodeObject::CreateDefault() const {
    return MakeDefault();
}

bool TBarCodeObject::EditProperties() {
    return EditObjectProperties(*this);
}

void TBarCodeObject::AssignTo(TStored& dest) const {
    // The base part is copied first. A destination that is not a bar code receives only that part.
    TCardObject::AssignTo(dest);
    auto* target = dynamic_cast<TBarCodeObject*>(&dest);
    if (!target)
        return;
    target->FSymbology = FSymbology;
    target->FData = FData;
    target->FUseDatabaseField = FUseDatabaseField;
    target->FShowText = FShowText;
}

void TBarCodeObject::Load(TStorage& storage) {
    TCardObject::Load(storage);
    const uint8_t symbology = storage.ReadByte();
    // Unlike the constructor, loading refuses an unknown symbology instead of replacing it.
    if (symbology >= BarCodeTypeCount)
        TStorage::RaiseInvalidFormat();
    FSymbology = TBarCodeType(symbology);
    // The reads must follow Store's order: symbology, data, field flag, show-text flag.
    FData = storage.ReadShortString();
    FUseDatabaseField = storage.ReadBoolean();
    FShowText = storage.ReadBoolean();
}

void TBarCodeObject::Store(TStorage& storage) const {
    TCardObject::Store(storage);
    storage.WriteByte(FSymbology);
    storage.WriteShortString(FData);
    storage.WriteBoolean(FUseDatabaseField);
    storage.WriteBoolean(FShowText);
}

QString TBarCodeObject::EncodedData() const {
    const TCard* card = GetCard();
    // Without field use, a card, a database file name or an open database, the stored string is
    // encoded as it is, even when it is a field name.
    if (!FUseDatabaseField || !card || card->DatabaseFile().isEmpty() || !card->Database())
        return FData;
    const TField* field = card->Database()->FindField(FData);
    // A missing field encodes "<name>", which the symbology may refuse, so the error then shows on
    // the object.
    return field ? field->AsString() : Format("<%s>", {FData});
}

void TBarCodeObject::PrepareBarcode(TSSBarcode& barcode) const {
    barcode.SetBarCodeType(FSymbology);
    barcode.SetBarWidth(BarWidth(FSymbology));
    barcode.SetPrintHumanReadable(FShowText);
    barcode.SetData(EncodedData());
}

TPoint TBarCodeObject::SymbolSize() const {
    // The fixed sizing resolution gives every screen the same size in hundredths of an inch.
    const std::unique_ptr<TSSBarcode> barcode = CreateBarcode(SizingPixelsPerInch);
    try {
        PrepareBarcode(*barcode);
        // Painting lays out the symbol so that the client size below is its size. A refusal shows
        // up here as EBarcodeError.
        barcode->Paint();
    } catch (const EBarcodeError&) {
        // Refused data keeps room for the error the object shows.
        return RefusedSize;
    }
    const TPoint pixels{barcode->ClientWidth(), barcode->ClientHeight()};
    return DeviceToHundredthsPoint(TPoint{SizingPixelsPerInch, SizingPixelsPerInch}, pixels);
}

TRect TBarCodeObject::AdjustBounds(const TRect& r) const {
    const TPoint size = SymbolSize();
    // Only the proposed top-left is kept. The width and height come from the symbol, converted to
    // screen units, before the base adjustment.
    return TCardObject::AdjustBounds(
        TRect{r.Left, r.Top, r.Left + HundredthsToScreenX(size.X), r.Top + HundredthsToScreenY(size.Y)});
}

TCursor TBarCodeObject::GetHandleCursor(TPoint, bool&, bool&) const {
    // Locked objects show the default cursor. Otherwise every handle shows the hand, because the
    // object is moved and never resized.
    return Locked() ? crDefault : crHand;
}

void TBarCodeObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    if (!GetCard())
        return;
    const TRect r = OffsetRect(GetDeviceRect(canvas), dx, dy);
    const int32_t resolution = canvas.PixelsPerInchX();
    const std::unique_ptr<TSSBarcode> barcode = CreateBarcode();
    try {
        PrepareBarcode(*barcode);
        barcode->ComputeBarPattern(resolution);
        barcode->ComputeAddOnPattern(resolution);
    } catch (const EBarcodeError& e) {
        // Printed output never shows the error box. The data and the component's reason are raised
        // instead.
        if (DrawsAsPrinted(mode) || canvas.IsPrinterCanvas())
            throw EBarcodeError(Format(SBarCodeNotPrinted, {EncodedData(), e.Message()}));
        DrawRefused(canvas, r, e.Message());
        return;
    }
    // The bars start at the rectangle's top-left, and their extent comes from the computed pattern
    // rather than from r.
    barcode->DrawTo(canvas, r.Left, r.Top, resolution);
}

void TBarCodeObject::DrawRefused(TCanvas& canvas, const TRect& r, const QString& message) const {
    // A red frame and cross with the reason inside, so the user sees what to mend.
    canvas.Pen().SetColor(clRed);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetWidth(0);
    // A clear brush keeps the frame from covering anything under the object.
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(r);
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Right, r.Bottom);
    canvas.MoveTo(r.Right, r.Top);
    canvas.LineTo(r.Left, r.Bottom);
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetSize(8);
    canvas.Font().SetColor(clRed);
    canvas.SetBkMode(TRANSPARENT);
    // The message is inset 2 units on every side and wrapped inside the box.
    TRect text = InflateRect(r, -2);
    canvas.DrawText(message, text, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
}
