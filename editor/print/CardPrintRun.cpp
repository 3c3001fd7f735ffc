#include "editor/print/CardPrintRun.h"

#include "carddoc/Card.h"
#include "carddoc/CardErrors.h"
#include "carddoc/CardObject.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "carddoc/objects/FieldEvaluationScope.h"
#include "editor/print/PrintLayouts.h"
#include "editor/print/PrintQuestions.h"
#include "editor/print/SheetItemClip.h"
#include "foundation/winutil/BusyCursor.h"
#include "platform/db/Table.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/MulDiv.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/Format.h"

namespace brevanto {

namespace {

constexpr int32_t PosterTiles = 4;

} // namespace

TCardPrintRun::TCardPrintRun(TCard& card, const QString& title, TPrinter& printer, TPrintQuestions& questions,
                             const TPrintDialog& range)
    : FCard(card), FTitle(title), FPrinter(printer), FQuestions(questions), FRange(range),
      FTable(card.Database()) {}

void TCardPrintRun::Execute() {
    CheckSheet();
    FMergePrint = HasMergeTable() && FQuestions.MergePrint();
    FCropMarks = IsBusinessCardLayout(FCard.Layout()) && FQuestions.CropMarks();
    // Measuring turns the printer, which fails while it prints: any job the
    // printer runs from here on is the run's own.
    ReadPrinter();
    try {
        PrintDocuments();
    } catch (...) {
        Abandon();
        throw;
    }
    if (FMergePrint)
        EndMerge();
}

void TCardPrintRun::PrintDocuments() {
    if (FMergePrint) {
        BeginMerge();
        PrintCopies(CopyCount(FTable->RecordCount()));
    } else {
        PrintCopies(CopyCount(1));
    }
    // The one job of a file ends with the run.
    if (FPrinter.Printing()) {
        TBusyGuard busy;
        FPrinter.EndDoc();
    }
}

// A job that fails part way is abandoned: what it drew is not handed to the
// printer as if it were complete. The error that ended the run is the one to
// report; a failure to go back to the old record must not hide it.
void TCardPrintRun::Abandon() {
    if (FPrinter.Printing())
        FPrinter.Abort();
    if (!FMergePrint)
        return;
    try {
        EndMerge();
    } catch (...) {
    }
}

// A sheet without cells would divide the records by zero.
void TCardPrintRun::CheckSheet() const {
    if (!IsPrintSheetLayout(FCard.Layout()))
        return;
    if (FCard.Sheet.Across <= 0 || FCard.Sheet.Down <= 0)
        throw ECardError(Format(SNoSheetItems, {FCard.Sheet.Across, FCard.Sheet.Down}));
}

bool TCardPrintRun::HasMergeTable() const {
    return FTable && !FTable->TableName().isEmpty();
}

// The printer takes the card's paper and orientation before it is measured: the
// sheets are the paper the card is laid out for.
void TCardPrintRun::ReadPrinter() {
    FPrinter.SetTitle(FTitle);
    FPrinter.SetPaperSize(PaperPageSize(FCard.Paper()));
    FPrinter.SetOrientation(FCard.Portrait ? poPortrait : poLandscape);
    FOneFile = FPrinter.PrintsToFile();
    FDPI = TPoint{FPrinter.PixelsPerInchX(), FPrinter.PixelsPerInchY()};
    FDeviceSize = TPoint{FPrinter.PageWidth(), FPrinter.PageHeight()};
    FPrintableSize = DeviceToHundredthsPoint(FDPI, FDeviceSize);
    FPaperSize = DeviceToHundredthsPoint(FDPI, FPrinter.PhysicalSize());
}

int32_t TCardPrintRun::CopyCount(int32_t count) const {
    if (FCard.Layout() == TCardLayout::Poster)
        count *= PosterTiles;
    else if (FCard.Layout() == TCardLayout::Banner)
        count *= FCard.Sheet.Across;
    if (IsPrintSheetLayout(FCard.Layout())) {
        const int32_t cells = FCard.Sheet.Across * FCard.Sheet.Down;
        count = (count + cells - 1) / cells;
    }
    return count;
}

void TCardPrintRun::PrintCopies(int32_t count) {
    for (FCopy = 0; FCopy < count && !MergeExhausted(); ++FCopy) {
        for (FPageNo = 1; FPageNo <= FCard.Count(); ++FPageNo) {
            if (InPageRange())
                PrintPage();
        }
        if (FMergePrint && !IsPrintSheetLayout(FCard.Layout()) && DocumentEnds())
            NextRecord();
    }
}

// Both sides of a sheet show the same records: the second side starts again where
// the first one's records began. Once the records have run out, no job is sent.
void TCardPrintRun::PrintPage() {
    if (MergeExhausted())
        return;
    const bool sheetRecords = FMergePrint && IsPrintSheetLayout(FCard.Layout());
    if (sheetRecords)
        FSheetStart = FTable->GetBookmark();
    PrintSheet(0);
    if (!IsPrintTwoSidedLayout(FCard.Layout()))
        return;
    if (sheetRecords && FTable->BookmarkValid(FSheetStart)) {
        FTable->GotoBookmark(FSheetStart);
        FCard.RefreshMergeFields();
    }
    PrintSheet(1);
}

bool TCardPrintRun::InPageRange() const {
    return FRange.PrintRange() != prPageNums || (FPageNo >= FRange.FromPage() && FPageNo <= FRange.ToPage());
}

bool TCardPrintRun::DocumentEnds() const {
    if (FCard.Layout() == TCardLayout::Poster)
        return FCopy % PosterTiles == PosterTiles - 1;
    if (FCard.Layout() == TCardLayout::Banner)
        return FCard.Sheet.Across > 0 && FCopy % FCard.Sheet.Across == FCard.Sheet.Across - 1;
    return true;
}

void TCardPrintRun::NextRecord() {
    FTable->Next();
    FCard.RefreshMergeFields();
}

bool TCardPrintRun::MergeExhausted() const {
    return FMergePrint && FTable->Eof();
}

// Each printed side is a print job of its own, the second one once the user has
// turned the paper over. Into a file every side is the next page of the run's
// one job, in the order of the sheets, and no paper is turned.
void TCardPrintRun::PrintSheet(int32_t pass) {
    FPass = pass;
    if (pass == 1 && !FOneFile && !FQuestions.OtherSideReady())
        Abort();
    TBusyGuard busy;
    if (FPrinter.Printing())
        FPrinter.NewPage();
    else
        FPrinter.BeginDoc();
    PrintSheetContent();
    if (!FOneFile)
        FPrinter.EndDoc();
}

// On a merged sheet the cells after the last record stay empty.
void TCardPrintRun::PrintSheetContent() {
    FRow = 0;
    FCol = 0;
    if (!IsPrintSheetLayout(FCard.Layout())) {
        PrintPanels();
        return;
    }
    for (FRow = 0; FRow < FCard.Sheet.Down; ++FRow) {
        for (FCol = 0; FCol < FCard.Sheet.Across; ++FCol) {
            if (MergeExhausted())
                return;
            PrintPanels();
            if (FMergePrint)
                NextRecord();
        }
    }
}

void TCardPrintRun::PrintPanels() {
    const TCardPage* page = FCard.GetPage(FPageNo - 1);
    for (int32_t i = 0; page && i < page->Count(); ++i) {
        if (TCardPanel* panel = page->GetPanel(i))
            PrintPanel(*panel);
    }
}

void TCardPrintRun::PrintPanel(TCardPanel& panel) {
    if (panel.Inside() != (FPass == 1))
        return;
    TCanvas& canvas = FPrinter.Canvas();
    const TPoint origin = PanelOrigin(panel, canvas);
    const TPoint cell = TurnedCellOffset(panel, CellOffset());
    const int32_t dx = origin.X + MulDiv(cell.X, FDPI.X, 100);
    const int32_t dy = origin.Y + MulDiv(cell.Y, FDPI.Y, 100);
    {
        const TSheetItemClip clip(canvas, FCard, panel, TPoint{dx, dy});
        const TFieldEvaluationScope fields;
        for (int32_t i = 0; i < panel.Count(); ++i) {
            if (TCardObject* obj = panel.GetItem(i))
                obj->DrawTo(canvas, dx, dy, TRenderMode::Print);
        }
    }
    if (FCropMarks)
        DrawCropMarks(canvas);
}

// Sets the canvas's mapping for the panel and gives the panel's top-left in it,
// in device pixels. A turned panel is drawn through a mapping that runs both axes
// back from the printable page's far corner, so it comes out turned by 180
// degrees.
TPoint TCardPrintRun::PanelOrigin(const TCardPanel& panel, TCanvas& canvas) const {
    const TPoint po = FCard.GetPage(0)->PrinterOffset;
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetWindowExt(1, 1);
    if (panel.Turned()) {
        canvas.SetViewportOrg(FDeviceSize.X, FDeviceSize.Y);
        canvas.SetViewportExt(-1, -1);
        return TPoint{MulDiv(panel.FlippedPosition().X - po.X, FDPI.X, 100),
                      MulDiv(panel.FlippedPosition().Y - po.Y, FDPI.Y, 100)};
    }
    canvas.SetViewportOrg(0, 0);
    canvas.SetViewportExt(1, 1);
    const TPoint t = TileShift();
    return TPoint{MulDiv(panel.Position().X - po.X - t.X, FDPI.X, 100),
                  MulDiv(panel.Position().Y - po.Y - t.Y, FDPI.Y, 100)};
}

// The part of a poster or banner that the current sheet shows. The cells of an
// NCR sheet already place each record, so every NCR sheet prints as the first
// one does.
TPoint TCardPrintRun::TileShift() const {
    if (FCard.Layout() == TCardLayout::Poster) {
        const int32_t tile = FCopy % PosterTiles;
        return TPoint{FPrintableSize.X * (tile % 2), FPrintableSize.Y * (tile / 2)};
    }
    if (FCard.Layout() == TCardLayout::Banner && FCard.Sheet.Across > 0)
        return TPoint{FPrintableSize.X * (FCopy % FCard.Sheet.Across), 0};
    return TPoint{0, 0};
}

TPoint TCardPrintRun::CellOffset() const {
    const TSheetGeometry& s = FCard.Sheet;
    if (!IsPrintSheetLayout(FCard.Layout()))
        return TPoint{s.LeftMargin, s.TopMargin};
    return TPoint{s.LeftMargin + FCol * s.HorizontalPitch, s.TopMargin + FRow * s.VerticalPitch};
}

// Marks in the paper's margins at every column edge (only the left edges where the
// cards touch) and at every row line, the one under the last row included.
void TCardPrintRun::DrawCropMarks(TCanvas& canvas) const {
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetStyle(psSolid);
    const TSheetGeometry& s = FCard.Sheet;
    for (int32_t c = 0; c < s.Across; ++c) {
        const int32_t x = s.LeftMargin + c * s.HorizontalPitch;
        DrawColumnMarks(canvas, x);
        if (FCard.Layout() != TCardLayout::BusinessCardConnected)
            DrawColumnMarks(canvas, x + s.LabelWidth);
    }
    for (int32_t r = 0; r <= s.Down; ++r) {
        const int32_t y = s.TopMargin + r * s.VerticalPitch;
        DrawRowMarks(canvas, y);
        if (FCard.Layout() == TCardLayout::BusinessCardSeparated8)
            DrawRowMarks(canvas, y + s.LabelHeight);
    }
}

// Above the sheet's first row and at the paper's bottom edge.
void TCardPrintRun::DrawColumnMarks(TCanvas& canvas, int32_t x) const {
    DrawMark(canvas, TPoint{x, FCard.Sheet.TopMargin}, TPoint{x, 0});
    DrawMark(canvas, TPoint{x, FPaperSize.Y - 50}, TPoint{x, FPaperSize.Y});
}

// Left of the sheet's first column and near the paper's right edge.
void TCardPrintRun::DrawRowMarks(TCanvas& canvas, int32_t y) const {
    DrawMark(canvas, TPoint{FCard.Sheet.LeftMargin, y}, TPoint{FCard.Sheet.LeftMargin - 25, y});
    DrawMark(canvas, TPoint{FPaperSize.X - 75, y}, TPoint{FPaperSize.X - 25, y});
}

// A mark between two points of the paper, in hundredths.
void TCardPrintRun::DrawMark(TCanvas& canvas, TPoint from, TPoint to) const {
    const TPoint po = FCard.GetPage(0)->PrinterOffset;
    canvas.MoveTo(MulDiv(from.X - po.X, FDPI.X, 100), MulDiv(from.Y - po.Y, FDPI.Y, 100));
    canvas.LineTo(MulDiv(to.X - po.X, FDPI.X, 100), MulDiv(to.Y - po.Y, FDPI.Y, 100));
}

// The data controls stay still while the run moves through the records.
void TCardPrintRun::BeginMerge() {
    FMergeStart = FTable->GetBookmark();
    FTable->DisableControls();
    FControlsDisabled = true;
    FTable->First();
    FCard.RefreshMergeFields();
}

void TCardPrintRun::EndMerge() {
    try {
        if (FTable->BookmarkValid(FMergeStart))
            FTable->GotoBookmark(FMergeStart);
        FCard.RefreshMergeFields();
    } catch (...) {
        ReleaseMerge();
        throw;
    }
    ReleaseMerge();
}

void TCardPrintRun::ReleaseMerge() {
    if (FControlsDisabled) {
        FControlsDisabled = false;
        FTable->EnableControls();
    }
    FTable->FreeBookmark(FMergeStart);
    FTable->FreeBookmark(FSheetStart);
}

} // namespace brevanto
