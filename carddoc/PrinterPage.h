#pragma once

#include "carddoc/CardPaper.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/Types.h"

// The page a printer gives a card on its paper in its orientation: what the
// panels are laid out on. Measuring leaves the printer as it is; the print run
// alone gives the printer the paper and orientation of the document it prints.
struct TPrinterPage {
    // The whole paper, in hundredths of an inch.
    TPoint Paper;
    // The printer's page on that paper, in its device pixels.
    TPrinterPageMetrics Device;

    // The printable area and its top-left corner on the paper, in hundredths.
    TPoint PrintableSize() const;
    TPoint Offset() const;
    // The unprintable strips left, top, right and bottom, in hundredths; none is
    // less than 0, also where the printable area is said to reach past the paper.
    TRect Margins() const;
};

TPrinterPage MeasurePrinterPage(TPrinter& printer, TCardPaper paper, bool portrait);
