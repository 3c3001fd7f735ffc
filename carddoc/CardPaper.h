#pragma once

#include "carddoc/CardLayout.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <optional>

#include <QPageSize>
#include <QString>

class TPrinter;

// The papers a card is laid out and printed on.
enum class TCardPaper : uint8_t {
    Letter,
    A4,
    // A #10 envelope, 9 1/2 x 4 1/8 inches: the envelope layout's panel.
    Envelope10,
};

// The paper of the user's measurement system: A4 when metric, else Letter.
TCardPaper MeasurementPaper();
// The paper's size in hundredths of an inch, in the orientation asked.
TPoint PaperSize(TCardPaper paper, bool portrait);
// The paper as the printer names it.
QPageSize PaperPageSize(TCardPaper paper);
// "Letter", "A4", "Envelope #10": the paper named in messages.
QString PaperName(TCardPaper paper);

// Folded cards, certificates and posters are laid out for the paper chosen for
// them, Letter or A4, which their panels follow. The other layouts print on a
// paper of their own: the envelope on its envelope, the sheets of business
// cards, labels and NCR forms, whose items sit at fixed places, and the banner,
// whose sheets were counted on its paper, on the paper of the measurement system.
bool LayoutTakesChosenPaper(TCardLayout layout);
// The paper a layout prints on when none was chosen for it.
TCardPaper DefaultPaperOfLayout(TCardLayout layout);
// The paper a page size is, of those a layout can be laid out for (Letter or
// A4); none for any other size.
std::optional<TCardPaper> ChoosablePaperOf(const QPageSize& size);

// Gives printer the paper in the orientation, unless it is printing.
void SetPrinterPaper(TPrinter& printer, TCardPaper paper, bool portrait);
