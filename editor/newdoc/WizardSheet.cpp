/*
 * Picks the sheet for a new document by its layout. A label reads its stock sheet from the
 * wizard's label stock values. A banner sizes its sheet from its text's width and its border on
 * the measured printer page. Any other layout gets none.
 */
#include "editor/newdoc/WizardSheet.h"

#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardLayoutSheets.h"
#include "carddoc/CardPaper.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/PrinterPage.h"

#include <QVariant>

namespace brevanto {

std::optional<TSheetGeometry> WizardSheet(TNewDocumentWizardServices& wizard, TCardLayout layout,
                                          TPrinter& printer) {
    switch (layout) {
    case TCardLayout::Label:
        // Each column name reaches the wizard as Latin-1 text.
        return LabelStockSheet(
            [&wizard](const char* column) { return wizard.LabelStockValue(QString::fromLatin1(column)); });
    case TCardLayout::Banner: {
        // A banner prints on the paper of its layout, in the layout's orientation.
        const TPrinterPage page =
            MeasurePrinterPage(printer, DefaultPaperOfLayout(layout), IsPortraitLayout(layout));
        return BannerSheet(BannerTextWidth(wizard.TestImageCanvas(), wizard.BannerText()),
                           wizard.BorderSize(), page);
    }
    default:
        return std::nullopt;
    }
}

} // namespace brevanto
