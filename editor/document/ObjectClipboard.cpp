#include "editor/document/ObjectClipboard.h"

#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/ControlObject.h"
#include "editor/document/CardWin.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/winutil/BusyCursor.h"
#include "platform/rtl/Rects.h"

#include <algorithm>

namespace brevanto {

namespace {

// A copy standing in no panel, its control (when the kind hosts one) on no window.
std::unique_ptr<TCardObject> CopyOf(const TCardObject& obj) {
    std::unique_ptr<TCardObject> copy = CloneObjectAs<TCardObject>(&obj);
    if (auto* hosted = dynamic_cast<TControlObject*>(copy.get())) {
        if (QWidget* control = hosted->Control())
            control->setParent(nullptr);
    }
    return copy;
}

} // namespace

TObjectClipboard::TObjectClipboard() : FObjects(std::make_unique<TCardObjectTable>()) {}

TObjectClipboard::~TObjectClipboard() = default;

bool TObjectClipboard::IsEmpty() const {
    return FObjects->Count() == 0;
}

int32_t TObjectClipboard::Count() const {
    return FObjects->Count();
}

void TObjectClipboard::Clear() {
    FObjects->Clear();
}

// The copies go to the page view as from panel 0 of a window showing one panel:
// only the page's corner (PageMargin() + 1 each way) is added, whatever panels
// the window shows, and the window itself is left as it is.
void TObjectClipboard::Copy(const TCardForm& form) {
    Clear();
    const int32_t corner = PageMargin() + 1;
    TPoint minimum{0, 0};
    for (int32_t k = 0; k < form.Selection().Count(); ++k) {
        std::unique_ptr<TCardObject> copy = CopyOf(*form.Selection().GetItem(k));
        const TRect r = copy->GetScreenRect();
        const TPoint topLeft{r.Left + corner, r.Top + corner};
        copy->SetScreenRect(OffsetRect(r, corner, corner));
        FObjects->Add(std::move(copy));
        minimum = k == 0 ? topLeft : TPoint{std::min(minimum.X, topLeft.X), std::min(minimum.Y, topLeft.Y)};
    }
    for (int32_t k = 0; k < FObjects->Count(); ++k) {
        TCardObject* copy = FObjects->GetItem(k);
        copy->SetScreenRect(OffsetRect(copy->GetScreenRect(), -minimum.X, -minimum.Y));
    }
}

void TObjectClipboard::Paste(TCardForm& form) const {
    TCardPage* page = form.CurrentCardPage();
    if (!page || IsEmpty())
        return;
    form.ClearSelection();
    const int zoom = form.DTPWindow()->ZoomFactor();
    for (int32_t k = 0; k < FObjects->Count(); ++k) {
        std::unique_ptr<TCardObject> copy = CopyOf(*FObjects->GetItem(k));
        copy->SetZoom(zoom);
        const TRect r = copy->GetScreenRect();
        const int32_t panelIndex = form.PanelAt(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        if (panelIndex < 0 || panelIndex >= page->Count())
            continue;
        TCardObject* pasted = copy.get();
        page->GetPanel(panelIndex)->AddObject(std::move(copy));
        pasted->Realign();
        form.Select(pasted);
    }
    if (TCard* card = form.Card())
        card->SetModified(true);
    RefreshCursor(&form);
}

} // namespace brevanto
