#pragma once

namespace brevanto {

class TCardForm;
class TCardFormHost;

// The page commands on a document window's card. The question before a page is
// deleted is the caller's (the main window's command).

inline constexpr const char* SDeleteCurrentPage = "Are you sure that you want to delete the current page?";

// A new page of the card's layout before the current page (after it with
// append), which becomes the current page.
void InsertNewPage(TCardForm& form, bool append);
// The current page goes, its objects with it; the page after it (or the new last
// page) becomes current. The only page of a card stays, emptied.
void DeleteCurrentPage(TCardForm& form, TCardFormHost& host);
// The page after (before) the current one becomes current.
void StepPage(TCardForm& form, int step);

} // namespace brevanto
