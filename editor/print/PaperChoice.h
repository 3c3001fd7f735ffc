#pragma once

#include <QString>

class TCard;
class TPrinter;

namespace brevanto {

// Why another paper chosen in a printer dialog is not taken for a document.
inline constexpr const char* SPaperNotForLayout =
    "This %s document can be laid out for Letter or A4 paper, not for %s. It prints on its own paper, %s.";
inline constexpr const char* SLayoutOwnPaper =
    "This %s document cannot be laid out for %s. It prints on its own paper, %s.";

// What became of the paper chosen for a document.
struct TPaperChoice {
    // The document is laid out anew for the paper.
    bool LaidOut = false;
    // Why the paper was not taken; empty when it was, or was the document's.
    QString Message;
};

// Takes the paper the printer has after a printer dialog for card: the card is
// laid out for it when its layout can be (TCard::SetPaper); otherwise the
// printer goes back to the card's own paper, which the message names.
TPaperChoice TakeChosenPaper(TCard& card, TPrinter& printer);

} // namespace brevanto
