#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/SheetGeometry.h"

#include <optional>

class TNewDocumentWizardServices;
class TPrinter;

namespace brevanto {

// The sheet a document of the layout takes from the new-document wizard: for a
// label, the sheet of the label stock chosen there; for a banner, as many sheets
// across as its text needs (measured on the wizard's test canvas) on the page
// printer gives the banner's paper, measured without changing the printer. None
// for any other layout, or for a banner when the printer gives no printable
// width: the document's sheet then stays as it is.
std::optional<TSheetGeometry> WizardSheet(TNewDocumentWizardServices& wizard, TCardLayout layout,
                                          TPrinter& printer);

} // namespace brevanto
