#include "carddoc/CardPage.h"

#include "carddoc/CardLayoutEngine.h"
#include "carddoc/Hundredths.h"
#include "carddoc/OwnerLink.h"
#include "platform/printer/Printer.h"

#include <algorithm>
#include <utility>

DEFINE_STORED_CLASS(TCardPage, TObjectTableOf<TCardPanel>)

namespace {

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

TPoint TCardPage::GetPaperSize(TCardPaper paper, bool portrait) {
    return PaperSize(paper, portrait);
}

void TCardPage::SetPrinterPaper(TCardPaper paper, bool portrait) {
    ::SetPrinterPaper(Printer(), paper, portrait);
}

TPoint TCardPage::GetPrinterPageSize(TCardPaper paper, bool portrait) {
    SetPrinterPaper(paper, portrait);
    TPrinter& printer = Printer();
    return PrinterToHundredths(printer, TPoint{printer.PageWidth(), printer.PageHeight()});
}

TPoint TCardPage::GetPrinterOffset() {
    TPrinter& printer = Printer();
    return PrinterToHundredths(printer, printer.PrintingOffset());
}

// A printable page said to reach past the paper has no unprintable strip there.
TRect TCardPage::GetPrinterMargins(TCardPaper paper, bool portrait) {
    const TPoint size = GetPaperSize(paper, portrait);
    const TPoint page = GetPrinterPageSize(paper, portrait);
    const TPoint offset = GetPrinterOffset();
    return TRect{std::max(0, offset.X), std::max(0, offset.Y), std::max(0, size.X - page.X - offset.X),
                 std::max(0, size.Y - page.Y - offset.Y)};
}
