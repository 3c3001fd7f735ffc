/*
 * Implements the form commands over a card: a page-by-page walk asking for each plain field's
 * value, clearing the fields, personalizing every object, and opening the input order dialog.
 * FillInForm drives FillInPage, which drives AskFieldValue. A false result from Cancel stops the
 * walk once its page has been finished. Values, the card's modified flag and repaint requests go
 * through TCardObject, TCard and the card form services. Both the fill-in and personalize walks
 * end with StopDictationWithoutSink after their dialogs are gone.
 */
#include "editor/forms/FormCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/MainFormServices.h"
#include "editor/forms/FieldInputOrderForm.h"
#include "editor/forms/FillInForm.h"
#include "editor/tools/SpeechTextSink.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/Format.h"

#include <memory>

#include <QLabel>

namespace brevanto {

namespace {

// A null form is allowed: values still change and only the repaint request is skipped.
void Invalidate(TCardFormServices* form, TCardObject& obj) {
    if (form)
        form->InvalidateObject(&obj);
}

// Shows the field where it stands and asks for its value; false on Cancel.
bool AskFieldValue(TMainFormServices& main, int pageIndex, TCardObject& field) {
    // The dialog belongs to no window, so that it outlives whatever the walk shows.
    auto dialog = std::make_unique<TFillInForm>();
    // The field's page is shown first; then only the field's panel is made visible.
    main.GoToPage(pageIndex);
    const int32_t panel = field.GetPanelIndex();
    TCardFormServices* form = main.ActiveCardForm();
    // Panels form a 32-bit mask, so an index outside 0..31 leaves the shown panels unchanged.
    // Example: panel 3 gives mask 8.
    if (form && panel >= 0 && panel < 32)
        form->SetShownPanels(1u << panel);
    // A required field may not be left empty; an optional one may.
    dialog->SetAllowEmpty(!field.FieldRequired());
    dialog->Prompt->setText(Format(QString::fromLatin1(SFillInPrompt), {field.FieldName()}));
    // The field's current value pre-fills the entry.
    dialog->Edit->setText(field.FieldValue());
    if (dialog->ShowModal() != mrOk)
        return false;
    // Only OK writes the value and marks the card modified. Cancel leaves the field as it was.
    field.SetFieldValue(dialog->Edit->text());
    if (TCard* card = field.GetCard())
        card->SetModified(true);
    return true;
}

// False when the user cancelled on the page.
bool FillInPage(TMainFormServices& main, int pageIndex, TCardPage& page) {
    const TFieldObjectTable& fields = page.FieldObjects();
    bool completed = true;
    // Only fields without a formula are asked, and the loop stops at the first Cancel.
    for (int32_t i = 0; i < fields.Count() && completed; ++i) {
        TCardObject* field = fields.GetItem(i);
        if (field && field->Formula().isEmpty())
            completed = AskFieldValue(main, pageIndex, *field);
    }
    // This pass runs even after a Cancel, so entries already given on this page reach its computed
    // fields.
    TCardFormServices* form = main.ActiveCardForm();
    for (int32_t i = 0; i < fields.Count(); ++i) {
        TCardObject* field = fields.GetItem(i);
        if (!field)
            continue;
        // A computed field works its value out again from the new entries.
        if (!field->Formula().isEmpty())
            field->SetFieldValue(QString());
        Invalidate(form, *field);
    }
    return completed;
}

} // namespace

void FillInForm(TMainFormServices& main) {
    TCard* card = main.ActiveCard();
    if (!card)
        return;
    // Null pages are skipped. A cancelled page ends the loop, so later pages are not asked.
    for (int32_t page = 0; page < card->Count(); ++page) {
        if (TCardPage* cardPage = card->GetPage(page); cardPage && !FillInPage(main, page, *cardPage))
            break;
    }
    // Reached whether the walk finished or was cancelled.
    StopDictationWithoutSink();
}

void ClearForm(TCard& card, TCardFormServices* form) {
    card.ForEachCardObject([&card, form](TCardObject& obj) {
        // Every object of the card is visited, but only field objects are touched.
        if (!obj.IsFieldObject())
            return;
        // A computed field is emptied too, so that it is worked out again from
        // the cleared entries instead of showing its old result.
        obj.SetFieldValue(QString());
        // The card is marked per field, so a card with no field objects stays unmodified.
        card.SetModified(true);
        Invalidate(form, obj);
    });
}

void PersonalizeCard(TCard& card, TCardFormServices& form, uint32_t shownPanels) {
    bool repaint = false;
    bool cancelled = false;
    // The three nested loops share the cancelled flag, so one Cancel ends all of them at once.
    for (int32_t page = 0; page < card.Count() && !cancelled; ++page) {
        const TCardPage* cardPage = card.GetPage(page);
        for (int32_t panel = 0; cardPage && panel < cardPage->Count() && !cancelled; ++panel) {
            const TCardPanel* cardPanel = cardPage->GetPanel(panel);
            for (int32_t i = 0; cardPanel && i < cardPanel->Count() && !cancelled; ++i) {
                TCardObject* obj = cardPanel->GetItem(i);
                if (!obj)
                    continue;
                // A false result from Personalize counts as the user's Cancel.
                cancelled = !obj->Personalize();
                // Only panels 0..31 can be in the mask. Example: shownPanels 0b101 repaints for
                // objects of panels 0 and 2.
                if (!cancelled && panel < 32 && (shownPanels & (1u << panel)) != 0)
                    repaint = true;
            }
        }
    }
    // The card is marked modified even after a Cancel or when no object was asked.
    card.SetModified(true);
    if (repaint)
        form.RepaintPageView();
    StopDictationWithoutSink();
}

void EditFieldInputOrder(TMainFormServices& main, int pageIndex) {
    TCard* card = main.ActiveCard();
    TCardPage* page = card ? card->GetPage(pageIndex) : nullptr;
    // With no active card, or no page at that index, no dialog opens.
    if (!page)
        return;
    // The dialog lives on the stack; its OK handling updates the page before the dialog is
    // destroyed.
    TFieldInputOrderForm dialog(*page);
    dialog.ShowModal();
}

} // namespace brevanto
