/*
 * Maps each TCardPaper to a portrait size in hundredths of an inch, a Qt page size and a name,
 * through one table indexed by the enum. The landscape size, a layout's default paper and the
 * choosable paper matching a page size all derive from it. SetPrinterPaper changes the printer
 * only while it is not printing.
 */
#include "carddoc/CardPaper.h"

#include "carddoc/Hundredths.h"
#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/printer/Printer.h"

#include <array>

namespace {

struct TPaperInfo {
    // Hundredths of an inch, portrait.
    TPoint Size;
    QPageSize::PageSizeId PageSize;
    const char* Name;
};

int32_t MillimetresToHundredths(int32_t millimetres) {
    return static_cast<int32_t>(RoundHalfAway(millimetres * InchesPerMillimetre * 100));
}

const TPaperInfo& InfoOf(TCardPaper paper) {
    // In the order of TCardPaper. 4 1/8 inches is 412.5 hundredths, rounded as
    // the envelope's panel is.
    static const std::array<TPaperInfo, 3> infos{{
        {{850, 1100}, QPageSize::Letter, "Letter"},
        {{MillimetresToHundredths(210), MillimetresToHundredths(297)}, QPageSize::A4, "A4"},
        {{413, 950}, QPageSize::Comm10E, "Envelope #10"},
    }};
    const auto index = static_cast<size_t>(paper);
    // An out-of-range value falls back to the first entry, Letter.
    return infos[index < infos.size() ? index : 0];
}

} // namespace

TCardPaper MeasurementPaper() {
    return MetricMeasure ? TCardPaper::A4 : TCardPaper::Letter;
}

TPoint PaperSize(TCardPaper paper, bool portrait) {
    const TPoint size = InfoOf(paper).Size;
    // Landscape swaps the axes: Letter becomes {1100, 850}.
    return portrait ? size : TPoint{size.Y, size.X};
}

QPageSize PaperPageSize(TCardPaper paper) {
    return QPageSize(InfoOf(paper).PageSize);
}

QString PaperName(TCardPaper paper) {
    return QString::fromLatin1(InfoOf(paper).Name);
}

bool LayoutTakesChosenPaper(TCardLayout layout) {
    // Relies on TCardLayout's order: every layout up to and including Poster takes the chosen
    // paper.
    return layout <= TCardLayout::Poster;
}

TCardPaper DefaultPaperOfLayout(TCardLayout layout) {
    return layout == TCardLayout::Envelope ? TCardPaper::Envelope10 : MeasurementPaper();
}

std::optional<TCardPaper> ChoosablePaperOf(const QPageSize& size) {
    // Only Letter and A4 are tried, so an envelope page size gives none even though the table
    // holds it.
    for (TCardPaper paper : {TCardPaper::Letter, TCardPaper::A4}) {
        if (size.isEquivalentTo(PaperPageSize(paper)))
            return paper;
    }
    return std::nullopt;
}

void SetPrinterPaper(TPrinter& printer, TCardPaper paper, bool portrait) {
    if (printer.Printing())
        return;
    printer.SetPaperSize(PaperPageSize(paper));
    printer.SetOrientation(portrait ? poPortrait : poLandscape);
}
