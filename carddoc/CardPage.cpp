/*
 * Builds a page with its layout's panels, links each panel back to the page while the table holds
 * it, and measures the sheet that the outside panels form. The page owns the fill-in order table,
 * but that table only points at objects the panels own.
 */
#include "carddoc/CardPage.h"

#include "carddoc/CardLayoutEngine.h"
#include "carddoc/Hundredths.h"
#include "carddoc/OwnerLink.h"

#include <utility>

DEFINE_STORED_CLASS(TCardPage, TObjectTableOf<TCardPanel>)

TCardPage::TCardPage(TCardLayout layout)
    : TObjectTableOf<TCardPanel>(&TCardPanel::Class()), Layout(layout),
      FFieldObjects(std::make_unique<TFieldObjectTable>()) {
    // A layout this program does not know has no panels, so its page starts empty.
    for (int32_t i = 0; i < PanelsPerLayout(layout); ++i)
        Add(std::make_unique<TCardPanel>());
}

// The fill-in order holds no object of its own; it goes before the panels that do.
TCardPage::~TCardPage() {
    FFieldObjects.reset();
}

void TCardPage::SetFieldObjects(std::unique_ptr<TFieldObjectTable> table) {
    // A table the page already holds is left as it is.
    if (table.get() != FFieldObjects.get())
        FFieldObjects = std::move(table);
}

void TCardPage::ObjectEntered(TStored& obj) {
    // Sets the panel's FPage to this page for as long as the page holds it.
    LinkToOwner(obj, this, &TCardPanel::FPage);
}

void TCardPage::ObjectLeaving(TStored& obj) {
    UnlinkFromOwner(obj, this, &TCardPanel::FPage);
}

TPoint TCardPage::GetSheetSize() const {
    TPoint size;
    // Widths add along the top row and heights down the left column, and each panel off the top or
    // left edge adds one hundredth for its fold. Panels 425 wide at X 0 and X 425, both at Y 0,
    // give a width of 425 + 425 + 1 = 851. Inside panels add nothing.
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
