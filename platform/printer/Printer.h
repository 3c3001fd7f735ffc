#pragma once

#include "platform/printer/PdfOutput.h"
#include "platform/printer/PrintSystem.h"
#include "platform/printer/PrinterErrors.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <memory>

#include <QPageSize>
#include <QString>
#include <QStringList>

class QPrinter;
class QTemporaryFile;
class TCanvas;

enum TPrinterOrientation { poPortrait, poLandscape };

// What a printer gives a job on a paper, in device pixels: the printable area,
// its top-left corner on the paper, and the resolution.
struct TPrinterPageMetrics {
    TPoint PageSize;
    TPoint Offset;
    TPoint PixelsPerInch;
};

// The printer of the programs, in the platform's terms, over QPrinter.
//
// The printers are the print system's queues (CUPS); when it has none, the PDF
// printer is the installed printer: it writes each job as a PDF file (see
// TPdfOutput for where). A job on a queue is drawn into a temporary PDF file with
// the queue's paper, printable area and resolution, and handed to the queue at
// EndDoc; so Abort withdraws it completely and a queue's refusal raises EPrinter.
// When the user chose to print to a file in the print dialog, a queue's jobs are
// PDF files too, on its paper, until a dialog chooses the queue again.
//
// Sizes are device pixels. Without a job the printer answers from its settings
// (the platform's information context); during a job, from the job's device, which
// agrees with them. Paper, printable area and resolution belong to the selected
// printer: a queue's own, and for the PDF printer the paper of the user's
// measurement system (A4 when metric, else Letter) with a quarter-inch unprintable
// margin on each edge, at 600 pixels per inch. A paper set for the following jobs
// (SetPaperSize) replaces the printer's own on every printer selected.
//
// Errors are EPrinter: SPrinting for changes during a job, SNotPrinting for job
// calls outside one, SInvalidPrinter for a printer that is not there, and the
// reason when the output cannot be made or the queue refuses the job. A failed
// BeginDoc or EndDoc leaves the printer idle, with no file behind.
class TPrinter {
public:
    static constexpr int32_t PdfPixelsPerInch = 600;
    // The PDF printer's name in Printers.
    static const QString PdfPrinterName;

    explicit TPrinter(TPrintSystem system = CupsPrintSystem());
    // Abandons a job still running.
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The printers: the queues, or the PDF printer alone.
    const QStringList& Printers() const { return FPrinters; }
    int32_t PrinterIndex() const { return FPrinterIndex; }
    // -1 selects the default printer.
    void SetPrinterIndex(int32_t index);
    bool IsPdfPrinter() const { return FQueues.Names.isEmpty(); }
    // The jobs are PDF files: the PDF printer's, or a queue's printed to a file.
    bool PrintsToFile() const { return IsPdfPrinter() || FPrintToFile; }
    // Reads the queues again; the selected printer stays selected while it is
    // there, otherwise the default one is.
    void Refresh();

    // The selected printer's QPrinter, made on first use (the platform's printer
    // handle): raises SInvalidPrinter when its queue is gone.
    QPrinter& Handle();
    // Readies Handle for a dialog: the job settings, and for the PDF printer the
    // file the next job would write.
    void PrepareHandle();
    // Takes back what a dialog changed on Handle: the printer, paper,
    // orientation, copies, collation, printing to a file and another file chosen.
    void UpdateFromHandle();

    // Settings of the following jobs.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation orientation);
    // The paper: the one set, or the selected printer's own while none is.
    QPageSize PaperSize();
    void SetPaperSize(const QPageSize& size);
    int32_t Copies() const { return FCopies; }
    // Values below 1 count as 1. The PDF printer writes one copy: the file.
    void SetCopies(int32_t copies);
    bool Collate() const { return FCollate; }
    void SetCollate(bool collate);
    TPdfOutput& PdfOutput() { return FPdfOutput; }
    // The file the last finished job printed to a file wrote.
    const QString& LastFileName() const { return FLastFileName; }

    // The device. PageWidth and PageHeight are the printable area; the printing
    // offset is the printable area's top-left corner on the paper, and the
    // physical size the whole paper.
    int32_t PageWidth();
    int32_t PageHeight();
    int32_t PixelsPerInchX();
    int32_t PixelsPerInchY();
    TPoint PrintingOffset();
    TPoint PhysicalSize();
    // The page the selected printer would give a job on paper in orientation,
    // measured on its device, which is set back as it was: the settings of the
    // following jobs do not change. During a job, the job's page.
    TPrinterPageMetrics MeasurePage(const QPageSize& paper, TPrinterOrientation orientation);
    // The font families the printer prints (all installed fonts).
    QStringList Fonts() const;

    // The job.
    void BeginDoc();
    void EndDoc();
    void NewPage();
    // Abandons the job: nothing is printed or written.
    void Abort();
    bool Printing() const { return FPrinting; }
    // The last job was abandoned with Abort (until the next BeginDoc).
    bool Aborted() const { return FAborted; }
    // The page being drawn, from 1; 0 outside a job.
    int32_t PageNumber() const { return FPageNumber; }
    // The job's canvas, over the job's device; it exists during a job only.
    TCanvas& Canvas();

private:
    void CheckPrinting(bool printing) const;
    TPrinterPageMetrics CurrentPageMetrics();
    int32_t DefaultIndex() const;
    // Selects the printer at index (valid) and drops the old device.
    void Select(int32_t index);
    std::unique_ptr<QPrinter> MakePdfDevice() const;
    void ApplySettings();
    // Ends the painting of a job and leaves the printer idle.
    void EndJob();
    // The job's output: the PDF printer's file or a queue's spool file. Start
    // gives the file the device is to write.
    QString StartOutput();
    void FinishOutput();
    void DiscardOutput();
    // Ends the job, drops its output and raises EPrinter: the output cannot be made.
    [[noreturn]] void FailOutput();

    TPrintSystem FSystem;
    TPrinterQueues FQueues;
    QStringList FPrinters;
    int32_t FPrinterIndex = 0;
    std::unique_ptr<QPrinter> FHandle;
    // A queue's jobs go to a PDF file instead.
    bool FPrintToFile = false;

    QString FTitle;
    TPrinterOrientation FOrientation = poPortrait;
    // Invalid while the printer's own paper is used.
    QPageSize FPaperSize;
    int32_t FCopies = 1;
    bool FCollate = false;
    TPdfOutput FPdfOutput;
    // The PDF file PrepareHandle offered to a dialog.
    QString FOfferedFileName;
    QString FLastFileName;

    bool FPrinting = false;
    bool FAborted = false;
    int32_t FPageNumber = 0;
    std::unique_ptr<TCanvas> FCanvas;
    // A queue's job until it is submitted.
    std::unique_ptr<QTemporaryFile> FSpoolFile;
};

// The printer of the program, made on first use with the CUPS print system.
TPrinter& Printer();
// Installs another printer (null: a new one is made on next use) and gives back
// the one it replaces.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);
