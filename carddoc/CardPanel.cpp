/*
 * Keeps a panel's objects in step with its page. As AddObject and DeleteObject add or delete form
 * fields, those fields join or leave the page's fill-in order. ObjectEntered and ObjectLeaving set
 * or clear each object's FPanel link and attach the object to a window again. The screen and
 * device accessors convert the hundredths in the geometry set at layout.
 */
#include "carddoc/CardPanel.h"

#include "carddoc/CardErrors.h"
#include "carddoc/CardPage.h"
#include "carddoc/Hundredths.h"
#include "carddoc/OwnerLink.h"

DEFINE_STORED_CLASS(TCardPanel, TCardObjectTable)

namespace {

// An object that came into or left a panel may now stand on a card another
// window shows, or on none.
void AttachPanelObjectToWindow(TStored& obj) {
    if (auto* cardObject = dynamic_cast<TCardObject*>(&obj))
        cardObject->AttachToWindow();
}

} // namespace

TCardPanel::TCardPanel() = default;

int32_t TCardPanel::AddObject(std::unique_ptr<TCardObject> obj) {
    TCardObject* added = obj.get();
    // Read before Add takes ownership of obj; a null obj counts as no field.
    const bool isField = added && added->IsFieldObject();
    const int32_t index = Add(std::move(obj));
    if (!isField)
        return index;
    try {
        TCardPage* page = Page();
        if (!page)
            throw ECardError(QString::fromUtf8(SFieldWithoutPage));
        // A field moved from another panel of the page keeps its place in the fill-in order.
        if (page->FieldObjects().IndexOf(added) < 0)
            page->FieldObjects().Add(added);
    } catch (...) {
        // The panel refuses the field: it is freed, as any object a table refuses.
        Extract(index);
        throw;
    }
    return index;
}

void TCardPanel::DeleteObject(int32_t index) {
    const TCardObject* obj = GetItem(index);
    // The field is removed from the order before Delete frees it, so the order never points at a
    // freed object.
    if (obj && obj->IsFieldObject()) {
        if (TCardPage* page = Page())
            page->FieldObjects().Remove(obj);
    }
    Delete(index);
}

void TCardPanel::ObjectEntered(TStored& obj) {
    LinkToOwner(obj, this, &TCardObject::FPanel);
    AttachPanelObjectToWindow(obj);
}

void TCardPanel::ObjectLeaving(TStored& obj) {
    UnlinkFromOwner(obj, this, &TCardObject::FPanel);
    AttachPanelObjectToWindow(obj);
}

TPoint TCardPanel::GetScreenSize() const {
    return HundredthsToScreenPoint(FGeometry.Size);
}

TPoint TCardPanel::GetScreenPosition() const {
    return HundredthsToScreenPoint(FGeometry.Position);
}

TRect TCardPanel::GetScreenMargins() const {
    return HundredthsToScreenRect(FGeometry.Margins);
}

TPoint TCardPanel::GetDevicePosition(const TCanvas& canvas) const {
    return HundredthsToDevicePoint(canvas, FGeometry.Position);
}
