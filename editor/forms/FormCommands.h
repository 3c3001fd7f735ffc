#pragma once

#include <cstdint>

class TCard;
class TCardFormServices;
class TMainFormServices;

namespace brevanto {

// The form commands of the main window over the active document: filling in its
// form fields, clearing them, and personalizing its texts. They reach the fields
// through the page object's form-field hooks (IsFieldObject, Formula,
// FieldRequired, FieldValue, SetFieldValue), so every kind of field takes part.

// Asks for each fill-in field of every page in its page's fill-in order
// (TFillInForm), showing the field's page and panel first. Cancel ends the whole
// walk after its page; each page's computed fields are emptied (worked out again
// when drawn) and its fields repainted, cancelled or not.
void FillInForm(TMainFormServices& main);

// Empties every fill-in field of every page; computed fields keep their values.
void ClearForm(TCard& card, TCardFormServices* form);

// Each object of the card, page by page and panel by panel, asks for its
// personalized texts (TCardObject::Personalize) until the user cancels one; the
// card is then marked modified (also after a cancel) and the page view
// repainted when an object of a shown panel (shownPanels, a bit per panel
// index) was asked. Dictation left on without a place to go is stopped, as
// after filling in.
void PersonalizeCard(TCard& card, TCardFormServices& form, uint32_t shownPanels);

// The field input order dialog on the active card's current page (pageIndex).
void EditFieldInputOrder(TMainFormServices& main, int pageIndex);

} // namespace brevanto
