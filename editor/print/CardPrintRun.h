#pragma once

#include "platform/db/core/DataSet.h"
#include "platform/rtl/Types.h"

#include <cstdint>

#include <QString>

class TCanvas;
class TCard;
class TCardPage;
class TCardPanel;
class TPrintDialog;
class TPrinter;
class TTable;

namespace brevanto {

class TPrintQuestions;

// A sheet layout whose sheet holds no item cannot be printed.
inline constexpr const char* SNoSheetItems =
    "The sheet of this document holds no items to print (%d across, %d down).";

// One printing of a card: every page in the print dialog's range, each printed
// side of a page as a print job of its own titled with the window's caption,
// folded layouts with their turned panels, posters and banners tiled over
// several sheets, label and business-card sheets one item per cell, one document
// per merge record and crop marks on business-card sheets. Objects are drawn
// straight onto the printer's canvas at its resolution.
//
// A printer that prints to a PDF file gets the whole run as one job instead: one
// file whose pages are the printed sides in the order of the sheets (outside,
// then inside of each; tiles in order), with no paper to turn.
//
// The run prints on the printer it is handed, turned to the card's orientation,
// and takes the page range from the print dialog. It asks its questions (merge,
// crop marks, the other side) through questions. Cancelling the second side
// raises EAbort; any other error ends the run too, after the job under way has
// been abandoned (for a file, the whole file). However the run ends, the merge
// table is back on the record it stood on.
class TCardPrintRun {
public:
    TCardPrintRun(TCard& card, const QString& title, TPrinter& printer, TPrintQuestions& questions,
                  const TPrintDialog& range);
    TCardPrintRun(const TCardPrintRun&) = delete;
    TCardPrintRun& operator=(const TCardPrintRun&) = delete;

    void Execute();

    // The state of the run, as it stands during and after Execute.
    bool MergePrint() const { return FMergePrint; }
    bool CropMarks() const { return FCropMarks; }
    // The printer prints to a file: the run is one job.
    bool OneFile() const { return FOneFile; }
    // The printable page and the paper, in hundredths of an inch.
    TPoint PrintableSize() const { return FPrintableSize; }
    TPoint PaperSize() const { return FPaperSize; }
    // The printer's pixels per inch and printable page in pixels.
    TPoint DPI() const { return FDPI; }
    TPoint DeviceSize() const { return FDeviceSize; }
    // The copy or tile (from 0), the page (from 1), the side (0 outside, 1
    // inside) and the cell of a sheet being printed.
    int32_t Copy() const { return FCopy; }
    int32_t PageNo() const { return FPageNo; }
    int32_t Pass() const { return FPass; }
    int32_t Row() const { return FRow; }
    int32_t Col() const { return FCol; }

private:
    void CheckSheet() const;
    bool HasMergeTable() const;
    void ReadPrinter();
    void PrintDocuments();
    // Ends a failed run: the job under way is dropped, the merge table goes back.
    void Abandon();
    // How many copies, tiles or sheets the run prints for count documents.
    int32_t CopyCount(int32_t count) const;
    void PrintCopies(int32_t count);
    void PrintPage();
    bool InPageRange() const;
    // The table moves on after the last page (or tile) of a document, except on
    // sheet layouts, whose cells move it.
    bool DocumentEnds() const;
    void NextRecord();
    // The merge table has run out: nothing more can be printed.
    bool MergeExhausted() const;

    // The current page and pass: a print job, or a page of the run's one job.
    void PrintSheet(int32_t pass);
    void PrintSheetContent();
    void PrintPanels();
    // Draws one panel's objects (and the crop marks) on the printer canvas.
    void PrintPanel(TCardPanel& panel);
    TPoint PanelOrigin(const TCardPanel& panel, TCanvas& canvas) const;
    TPoint TileShift() const;
    TPoint CellOffset() const;
    void DrawCropMarks(TCanvas& canvas) const;
    void DrawColumnMarks(TCanvas& canvas, int32_t x) const;
    void DrawRowMarks(TCanvas& canvas, int32_t y) const;
    void DrawMark(TCanvas& canvas, TPoint from, TPoint to) const;

    // Merge position: kept before the run, restored after it.
    void BeginMerge();
    void EndMerge();
    // The data controls follow the table again and the bookmarks are dropped.
    void ReleaseMerge();

    TCard& FCard;
    QString FTitle;
    TPrinter& FPrinter;
    TPrintQuestions& FQuestions;
    const TPrintDialog& FRange;
    TTable* FTable = nullptr;

    bool FMergePrint = false;
    bool FCropMarks = false;
    bool FOneFile = false;
    TPoint FPrintableSize;
    TPoint FPaperSize;
    TPoint FDPI;
    TPoint FDeviceSize;
    int32_t FCopy = 0;
    int32_t FPageNo = 0;
    int32_t FPass = 0;
    int32_t FRow = 0;
    int32_t FCol = 0;

    // The record the table stood on before the run.
    TBookmark FMergeStart;
    bool FControlsDisabled = false;
    // The first record of the sheet being printed: its second side prints the
    // same records.
    TBookmark FSheetStart;
};

} // namespace brevanto
