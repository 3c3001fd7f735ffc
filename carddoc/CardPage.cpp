#include "carddoc/CardPage.h"

#include "carddoc/CardLayoutEngine.h"
#include "carddoc/Hundredths.h"
#include "carddoc/OwnerLink.h"
#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/printer/Printer.h"

#include <utility>

DEFINE_STORED_CLASS(TCardPage, TObjectTableOf<TCardPanel>)

namespace {

constexpr TPoint LetterSize{850, 1100};

TPoint A4Size() {
    return TPoint{static_cast<int32_t>(RoundHalfAway(210 * InchesPerMillimetre * 100)),
                  static_cast<int32_t>(RoundHalfAway(297 * InchesPerMillimetre * 100))};
}

TPoint PrinterToHundredths(TPrinter& printer, TPoint p) {
    return DeviceToHundredthsPoint(TPoint{printer.PixelsPerInchX(), printer.PixelsPerInchY()}, p);
}

} // namespace

TCardPage::TCardPage(TCardLayout layout)
    : TObjectTableOf<TCardPanel>(&TCardPanel::Class()), Layout(layout),
      FFieldObjects(std::make_unique<TFieldObjectTable>()) {
    for (int32_t i = 0; i < PanelsPerLayout(layout); ++i)
        Add(std::make_unique<TCardPanel>());
}

// The fill-in order holds no object of its own; it goes before the panels that do.
TCardPage::~TCardPage() {
    FFieldObjects.reset();
}

void TCardPage::SetFieldObjects(std::unique_ptr<TFieldObjectTable> table) {
    if (table.get() != FFieldObjects.get())
        FFieldObjects = std::move(table);
}

void TCardPage::ObjectEntered(TStored& obj) {
    LinkToOwner(obj, this, &TCardPanel::FPage);
}

void TCardPage::ObjectLeaving(TStored& obj) {
    UnlinkFromOwner(obj, this, &TCardPanel::FPage);
}

TPoint TCardPage::GetSheetSize() const {
    TPoint size;
    for (int32_t i = 0; i < Count(); ++i) {
        const TCardPanel* panel = GetPanel(i);
        if (!panel || panel->Inside())
            continue;
        // A panel beside another adds its fold line.
        const TPoint position = panel->Position();
        if (position.Y == 0)
            size.X += panel->Size().X;
        if (position.X == 0)
            size.Y += panel->Size().Y;
        if (position.X != 0)
            size.X += 1;
        if (position.Y != 0)
            size.Y += 1;
    }
    return size;
}

TPoint TCardPage::GetDeviceSheetSize(const TCanvas& canvas) const {
    return HundredthsToDevicePoint(canvas, GetSheetSize());
}

TPoint TCardPage::GetPaperSize(bool portrait) {
    const TPoint size = MetricMeasure ? A4Size() : LetterSize;
    return portrait ? size : TPoint{size.Y, size.X};
}

void TCardPage::SetPrinterOrientation(bool portrait) {
    Printer().SetOrientation(portrait ? poPortrait : poLandscape);
}

TPoint TCardPage::GetPrinterPageSize(bool portrait) {
    TPrinter& printer = Printer();
    if (!printer.Printing())
        SetPrinterOrientation(portrait);
    return PrinterToHundredths(printer, TPoint{printer.PageWidth(), printer.PageHeight()});
}

TPoint TCardPage::GetPrinterOffset() {
    TPrinter& printer = Printer();
    return PrinterToHundredths(printer, printer.PrintingOffset());
}

TRect TCardPage::GetPrinterMargins(bool portrait) {
    const TPoint paper = GetPaperSize(portrait);
    const TPoint page = GetPrinterPageSize(portrait);
    const TPoint offset = GetPrinterOffset();
    return TRect{offset.X, offset.Y, paper.X - page.X - offset.X, paper.Y - page.Y - offset.Y};
}
