/*
 * Inserts, deletes and steps through the pages of a form's card. Each command clears the selection
 * before the current page changes. Insertion and deletion first set the current page to -1, so the
 * form leaves the old page before the card's page list changes, and then set the new index.
 * Deleting passes every object of the page through ReleaseObject before the page or its objects
 * are freed.
 */
#include "editor/document/PageCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectCommands.h"
#include "foundation/winutil/BusyCursor.h"

#include <algorithm>
#include <memory>

namespace brevanto {

namespace {

// Every object of the page forgets the editor and its frame chains, which may
// run on to other pages.
void ReleasePageObjects(TCardForm& form, TCardFormHost& host, TCardPage& page) {
    for (int32_t i = 0; i < page.Count(); ++i) {
        TCardPanel* panel = page.GetPanel(i);
        for (int32_t k = 0; k < panel->Count(); ++k)
            ReleaseObject(form, host, *panel->GetItem(k));
    }
}

void EmptyPanels(TCardPage& page) {
    for (int32_t i = 0; i < page.Count(); ++i) {
        TCardPanel* panel = page.GetPanel(i);
        // Deleting from the last object back means no remaining object's index shifts during the
        // loop.
        while (panel->Count() > 0)
            panel->DeleteObject(panel->Count() - 1);
    }
}

} // namespace

void InsertNewPage(TCardForm& form, bool append) {
    TCard* card = form.Card();
    if (!card)
        return;
    form.ClearSelection();
    auto page = std::make_unique<TCardPage>(card->Layout());
    card->LayoutPage(*page);
    // The clamp keeps an out-of-range current page, such as -1, within 0..Count. For example, with
    // 3 pages and current 2, append inserts at 3 (the end), and without append it inserts at 2,
    // before the current page.
    const int32_t current = std::clamp(form.CurrentPage(), 0, card->Count());
    const int32_t at = append ? std::min(current + 1, card->Count()) : current;
    form.SetCurrentPage(-1);
    form.SetCurrentPage(card->Insert(at, std::move(page)));
    card->SetModified(true);
    form.RepaintPageView();
}

void DeleteCurrentPage(TCardForm& form, TCardFormHost& host) {
    TCard* card = form.Card();
    TCardPage* page = form.CurrentCardPage();
    if (!card || !page)
        return;
    form.CancelDrag();
    form.ClearSelection();
    ReleasePageObjects(form, host, *page);
    // The only page of the card is kept and emptied instead of deleted.
    if (card->Count() == 1) {
        EmptyPanels(*page);
    } else {
        const int32_t index = form.CurrentPage();
        form.SetCurrentPage(-1);
        card->Delete(index);
        // For example, deleting page 2 of 3 leaves 2 pages, so page 1, the new last page, becomes
        // current. Deleting page 0 makes the former page 1 current at index 0.
        form.SetCurrentPage(std::min(index, card->Count() - 1));
    }
    card->SetModified(true);
    form.RepaintPageView();
    RefreshCursor(&form);
}

void StepPage(TCardForm& form, int step) {
    const TCard* card = form.Card();
    const int32_t target = form.CurrentPage() + step;
    // A step past either end does nothing, and the selection is kept.
    if (!card || target < 0 || target >= card->Count())
        return;
    form.ClearSelection();
    form.SetCurrentPage(target);
    form.RepaintPageView();
}

} // namespace brevanto
