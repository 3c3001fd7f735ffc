#include "editor/print/PaperChoice.h"

#include "carddoc/Card.h"
#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardPaper.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/Format.h"

#include <optional>

namespace brevanto {

namespace {

// Letter and A4 by the names the card's messages give them, any other paper by
// the printer's.
QString ChosenPaperName(const QPageSize& size) {
    const std::optional<TCardPaper> paper = ChoosablePaperOf(size);
    return paper ? PaperName(*paper) : size.name();
}

} // namespace

TPaperChoice TakeChosenPaper(TCard& card, TPrinter& printer) {
    const QPageSize chosen = printer.PaperSize();
    const TCardPaper own = card.Paper();
    // A printer that names no paper prints on the card's.
    if (!chosen.isValid() || chosen.isEquivalentTo(PaperPageSize(own))) {
        printer.SetPaperSize(PaperPageSize(own));
        return {};
    }
    const std::optional<TCardPaper> paper = ChoosablePaperOf(chosen);
    if (paper && card.SetPaper(*paper))
        return TPaperChoice{true, QString()};
    printer.SetPaperSize(PaperPageSize(own));
    const char* format = LayoutTakesChosenPaper(card.Layout()) ? SPaperNotForLayout : SLayoutOwnPaper;
    return TPaperChoice{false,
                        Format(format, {LayoutName(card.Layout()), ChosenPaperName(chosen), PaperName(own)})};
}

} // namespace brevanto
