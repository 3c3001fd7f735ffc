/*
 * Implements the main window's selection commands on a TCardForm. The stacking commands work on
 * the first selected object through RestackFirstSelected, which takes a lambda mapping the
 * object's current index and the panel's count to a target index. Centring and deletion work on a
 * copy of the selection taken before they change it. Each command that changes the document marks
 * the card modified. Deletion first passes each object through ReleaseObject, so no drag,
 * selection, link source or frame chain still names it when its panel frees it.
 */
#include "editor/document/ObjectCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/LinkedFrame.h"
#include "editor/document/CardFormHost.h"
#include "editor/document/CardWin.h"
#include "editor/document/ToolMode.h"
#include "foundation/winutil/BusyCursor.h"

#include <vector>

namespace brevanto {

namespace {

TCardObject* FirstSelected(const TCardForm& form) {
    return form.Selection().Count() > 0 ? form.Selection().GetItem(0) : nullptr;
}

// The selected objects as they are now: the commands change the selection.
std::vector<TCardObject*> SelectedObjects(const TCardForm& form) {
    std::vector<TCardObject*> objects;
    for (int32_t i = 0; i < form.Selection().Count(); ++i)
        objects.push_back(form.Selection().GetItem(i));
    return objects;
}

void MarkModified(TCardForm& form) {
    if (TCard* card = form.Card())
        card->SetModified(true);
}

// Moves the first selected object to the place newIndex gives it within its panel.
template <typename TNewIndex>
void RestackFirstSelected(TCardForm& form, TNewIndex newIndex) {
    TCardObject* obj = FirstSelected(form);
    TCardPanel* panel = obj ? obj->GetPanel() : nullptr;
    if (!panel)
        return;
    const int32_t index = panel->IndexOf(obj);
    const int32_t target = newIndex(index, panel->Count());
    // A target outside the panel or equal to the current place does nothing, and the card is not
    // marked modified. For example, UpOneLevel on index 3 of a panel of 4 gives 4, which is out of
    // range.
    if (target < 0 || target >= panel->Count() || target == index)
        return;
    panel->Move(index, target);
    form.InvalidateObject(obj);
    MarkModified(form);
}

// The panel's extent across (down), in screen pixels.
int32_t PanelScreenExtent(const TCardPanel& panel, bool horizontally) {
    const TPoint size = panel.GetScreenSize();
    return horizontally ? size.X : size.Y;
}

void CenterObject(TCardForm& form, TCardObject& obj, bool horizontally) {
    const TCardPanel* panel = obj.GetPanel();
    if (!panel)
        return;
    const TRect r = obj.GetScreenRect();
    // Invalidating both before and after the move repaints both the area the object leaves and the
    // area it takes.
    form.InvalidateObject(&obj);
    const int32_t extent = PanelScreenExtent(*panel, horizontally);
    if (horizontally) {
        // For example, a panel 400 pixels across and an object 100 wide give left 150. The
        // vertical position and the size stay as they were, and an odd difference rounds down.
        const int32_t left = (extent - r.Width()) / 2;
        obj.SetScreenRect(TRect{left, r.Top, left + r.Width(), r.Bottom});
    } else {
        const int32_t top = (extent - r.Height()) / 2;
        obj.SetScreenRect(TRect{r.Left, top, r.Right, top + r.Height()});
    }
    form.InvalidateObject(&obj);
}

} // namespace

void BringToFront(TCardForm& form) {
    RestackFirstSelected(form, [](int32_t, int32_t count) { return count - 1; });
}

void SendToBack(TCardForm& form) {
    RestackFirstSelected(form, [](int32_t, int32_t) { return 0; });
}

void UpOneLevel(TCardForm& form) {
    RestackFirstSelected(form, [](int32_t index, int32_t) { return index + 1; });
}

void DownOneLevel(TCardForm& form) {
    RestackFirstSelected(form, [](int32_t index, int32_t) { return index - 1; });
}

void CenterSelection(TCardForm& form, bool horizontally) {
    if (form.Selection().Count() == 0)
        return;
    for (TCardObject* obj : SelectedObjects(form))
        CenterObject(form, *obj, horizontally);
    MarkModified(form);
}

void CloseFrameChain(TLinkedFrame& frame) {
    TLinkedFrame* prev = frame.PrevFrame();
    TLinkedFrame* next = frame.NextFrame();
    // A frame with no neighbours is left untouched.
    if (!prev && !next)
        return;
    frame.SetPrevFrame(nullptr);
    frame.SetNextFrame(nullptr);
    // The frame's own links are cleared first, then its neighbours are joined, so a chain A-B-C
    // becomes A-C. When only one neighbour exists, that neighbour's link becomes null.
    if (prev)
        prev->SetNextFrame(next);
    if (next)
        next->SetPrevFrame(prev);
}

void ReleaseObject(TCardForm& form, TCardFormHost& host, TCardObject& obj) {
    // Only the drag the host holds on this very object is cancelled.
    if (host.DragObject() == &obj)
        form.CancelDrag();
    form.Deselect(&obj);
    if (auto* frame = dynamic_cast<TLinkedFrame*>(&obj)) {
        // A frame picked as the pending link source is dropped and the tool goes back to the
        // pointer, so a later target pick cannot reach a freed frame.
        if (host.LinkSource() == frame) {
            host.SetLinkSource(nullptr);
            host.SetToolMode(tmEdit);
        }
        CloseFrameChain(*frame);
    }
}

void DeleteSelection(TCardForm& form, TCardFormHost& host) {
    const std::vector<TCardObject*> objects = SelectedObjects(form);
    if (objects.empty())
        return;
    // A move or resize under way holds on to the objects it drags; the selection
    // lets go of them (repainting where they were) before they are freed.
    form.CancelDrag();
    form.ClearSelection();
    // Each object is released before its panel frees it. The index is looked up again for each
    // object, since earlier deletions shift the others. An object without a panel is only
    // released.
    for (TCardObject* obj : objects) {
        ReleaseObject(form, host, *obj);
        if (TCardPanel* panel = obj->GetPanel())
            panel->DeleteObject(panel->IndexOf(obj));
    }
    MarkModified(form);
    RefreshCursor(&form);
}

bool ToggleLocked(TCardForm& form) {
    TCardObject* obj = FirstSelected(form);
    if (!obj)
        return false;
    obj->SetLocked(!obj->Locked());
    MarkModified(form);
    // The result is the lock read back after it is set.
    return obj->Locked();
}

void SelectAll(TCardForm& form) {
    const TCardPage* page = form.CurrentCardPage();
    if (!page)
        return;
    for (int32_t i = 0; i < page->Count(); ++i) {
        const TCardPanel* panel = page->GetPanel(i);
        // Objects of panels that are not shown are left unselected.
        if (!panel->Shown)
            continue;
        for (int32_t k = 0; k < panel->Count(); ++k)
            form.Select(panel->GetItem(k));
    }
}

void SelectNextObject(TCardForm& form, bool forward) {
    // With no such object, the current selection stays as it is.
    TCardObject* obj = forward ? form.NextObject() : form.PreviousObject();
    if (!obj)
        return;
    form.ClearSelection();
    form.Select(obj);
    RefreshCursor(&form);
}

} // namespace brevanto
