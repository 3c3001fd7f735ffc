/*
 * Converts the printer's page metrics from device pixels to hundredths of an inch and derives the
 * unprintable strips from the paper size.
 */
#include "carddoc/PrinterPage.h"

#include "carddoc/Hundredths.h"

#include <algorithm>

TPoint TPrinterPage::PrintableSize() const {
    return DeviceToHundredthsPoint(Device.PixelsPerInch, Device.PageSize);
}

TPoint TPrinterPage::Offset() const {
    return DeviceToHundredthsPoint(Device.PixelsPerInch, Device.Offset);
}

TRect TPrinterPage::Margins() const {
    const TPoint page = PrintableSize();
    const TPoint offset = Offset();
    // Right strip is paper width minus printable width minus left offset: paper 850, printable
    // 800, offset 25 gives 25; a negative result clamps to 0.
    return TRect{std::max(0, offset.X), std::max(0, offset.Y), std::max(0, Paper.X - page.X - offset.X),
                 std::max(0, Paper.Y - page.Y - offset.Y)};
}

TPrinterPage MeasurePrinterPage(TPrinter& printer, TCardPaper paper, bool portrait) {
    return TPrinterPage{PaperSize(paper, portrait),
                        printer.MeasurePage(PaperPageSize(paper), portrait ? poPortrait : poLandscape)};
}
