/*
 * Keeps the program's single installed printer: its list of queues (or only the PDF printer), the
 * selected entry, a QPrinter for it made on first use, and the settings that are reapplied
 * whenever that device is made. A job runs BeginDoc, then NewPage and Canvas, then EndDoc or
 * Abort. BeginDoc draws into either a TPdfOutput temporary file or a spool file in the temp
 * folder. EndDoc either gives the PDF its name or hands the spool file to the print system's
 * Submit. Settings change only while no job runs, which CheckPrinting enforces.
 */
#include "platform/printer/Printer.h"

#include "platform/gdi/Canvas.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryFile>

namespace {

// The PDF printer's unprintable margin: a quarter inch, as on common printers.
constexpr qreal PdfMarginPoints = 18;

// Metric locales get A4, and all others get Letter.
QPageSize PaperOfMeasurementSystem() {
    return QPageSize(QLocale().measurementSystem() == QLocale::MetricSystem ? QPageSize::A4
                                                                            : QPageSize::Letter);
}

QPageLayout::Orientation QtOrientation(TPrinterOrientation orientation) {
    return orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Null until Printer() or SetPrinter installs a printer; ReleasePrinter empties it again when the
// application goes.
std::unique_ptr<TPrinter>& InstalledPrinter() {
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

// The printer goes with the application, whose print support it uses.
void ReleasePrinter() {
    InstalledPrinter().reset();
}

} // namespace

const QString TPrinter::PdfPrinterName = QStringLiteral("PDF file");

TPrinter::TPrinter(TPrintSystem system) : FSystem(std::move(system)) {
    Refresh();
}

// A job still running when the printer goes is dropped: its canvas ends first, and then its output
// file is removed, so nothing is submitted or named.
TPrinter::~TPrinter() {
    if (FPrinting) {
        EndJob();
        DiscardOutput();
    }
}

// Passing true demands a running job, else SNotPrinting is raised; passing false demands that none
// runs, else SPrinting is raised.
void TPrinter::CheckPrinting(bool printing) const {
    if (printing && !FPrinting)
        throw EPrinter(SNotPrinting);
    if (!printing && FPrinting)
        throw EPrinter(SPrinting);
}

int32_t TPrinter::DefaultIndex() const {
    // indexOf gives -1 when the default queue is not listed or there is none, so index 0 is used
    // then.
    return std::max<int32_t>(0, int32_t(FPrinters.indexOf(FQueues.DefaultName)));
}

void TPrinter::Select(int32_t index) {
    FPrinterIndex = index;
    // Dropping the device makes the next Handle() build one for the new entry, and a file offered
    // for the old entry no longer applies.
    FHandle.reset();
    FPrintToFile = false;
    FOfferedFileName.clear();
}

void TPrinter::Refresh() {
    CheckPrinting(false);
    // value() gives an empty string for an invalid index, which counts below as nothing selected.
    const QString selected = FPrinters.value(FPrinterIndex);
    FQueues = FSystem.Queues();
    // Example: the selected queue "B" moves from index 2 to index 0 in the new list, so the index
    // becomes 0 and the device is kept; if "B" is gone, Select falls back to the default and drops
    // the device.
    FPrinters = IsPdfPrinter() ? QStringList{PdfPrinterName} : FQueues.Names;
    const int32_t index = int32_t(FPrinters.indexOf(selected));
    if (index < 0 || selected.isEmpty())
        Select(DefaultIndex());
    else
        FPrinterIndex = index;
}

void TPrinter::SetPrinterIndex(int32_t index) {
    CheckPrinting(false);
    // -1 selects the default entry, and any other index out of range raises SInvalidPrinter;
    // choosing the current entry again keeps its device.
    if (index == -1)
        index = DefaultIndex();
    if (index < 0 || index >= FPrinters.size())
        throw EPrinter(SInvalidPrinter);
    if (index != FPrinterIndex)
        Select(index);
}

QPrinter& TPrinter::Handle() {
    if (!FHandle) {
        // The device is built on first use, and the settings stored while none existed are applied
        // to it here.
        FHandle = IsPdfPrinter() ? MakePdfDevice() : FSystem.Device(FPrinters[FPrinterIndex]);
        if (!FHandle)
            throw EPrinter(SInvalidPrinter);
        ApplySettings();
    }
    return *FHandle;
}

std::unique_ptr<QPrinter> TPrinter::MakePdfDevice() const {
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    device->setOutputFormat(QPrinter::PdfFormat);
    device->setResolution(PdfPixelsPerInch);
    const QMarginsF margins(PdfMarginPoints, PdfMarginPoints, PdfMarginPoints, PdfMarginPoints);
    device->setPageLayout(
        QPageLayout(PaperOfMeasurementSystem(), QPageLayout::Portrait, margins, QPageLayout::Point));
    return device;
}

void TPrinter::ApplySettings() {
    FHandle->setDocName(FTitle);
    if (FPaperSize.isValid())
        FHandle->setPageSize(FPaperSize);
    FHandle->setPageOrientation(QtOrientation(FOrientation));
    FHandle->setCopyCount(FCopies);
    FHandle->setCollateCopies(FCollate);
}

void TPrinter::PrepareHandle() {
    CheckPrinting(false);
    QPrinter& handle = Handle();
    // The settings are reapplied even when the device already existed, so the dialog starts from
    // the stored settings and the current title.
    ApplySettings();
    if (PrintsToFile()) {
        // The offered name is kept so that UpdateFromHandle can tell a name the user typed from
        // the one that was proposed.
        FOfferedFileName = FPdfOutput.NextFileName(FTitle);
        handle.setOutputFileName(FOfferedFileName);
    } else {
        handle.setOutputFileName(QString());
    }
}

void TPrinter::UpdateFromHandle() {
    // Nothing happens while a job runs or before any device exists; otherwise the device's state
    // becomes the stored settings.
    if (!FHandle || FPrinting)
        return;
    FOrientation = FHandle->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    FPaperSize = FHandle->pageLayout().pageSize();
    // A copy count below 1 is stored as 1.
    FCopies = std::max(1, FHandle->copyCount());
    FCollate = FHandle->collateCopies();
    const QString chosen = FHandle->outputFileName();
    if (!IsPdfPrinter()) {
        // The dialog may have switched the device to another queue, or to a file.
        const int32_t index = int32_t(FPrinters.indexOf(FHandle->printerName()));
        if (index >= 0)
            FPrinterIndex = index;
        FPrintToFile = !chosen.isEmpty();
    }
    // Only a name that differs from the offered one counts as the user's choice; accepting the
    // suggestion leaves the naming as it was, so numbering still applies.
    if (PrintsToFile() && !chosen.isEmpty() && chosen != FOfferedFileName)
        FPdfOutput.SetChosenFileName(chosen);
    FOfferedFileName.clear();
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    CheckPrinting(false);
    FOrientation = orientation;
    if (FHandle)
        FHandle->setPageOrientation(QtOrientation(orientation));
}

QPageSize TPrinter::PaperSize() {
    return Handle().pageLayout().pageSize();
}

void TPrinter::SetPaperSize(const QPageSize& size) {
    CheckPrinting(false);
    FPaperSize = size;
    if (FHandle && size.isValid())
        FHandle->setPageSize(size);
}

void TPrinter::SetCopies(int32_t copies) {
    CheckPrinting(false);
    FCopies = std::max(1, copies);
    if (FHandle)
        FHandle->setCopyCount(FCopies);
}

void TPrinter::SetCollate(bool collate) {
    CheckPrinting(false);
    FCollate = collate;
    if (FHandle)
        FHandle->setCollateCopies(collate);
}

int32_t TPrinter::PageWidth() {
    return Handle().width();
}

int32_t TPrinter::PageHeight() {
    return Handle().height();
}

int32_t TPrinter::PixelsPerInchX() {
    return Handle().logicalDpiX();
}

int32_t TPrinter::PixelsPerInchY() {
    return Handle().logicalDpiY();
}

TPoint TPrinter::PrintingOffset() {
    const QRect printable = Handle().pageLayout().paintRectPixels(Handle().resolution());
    return TPoint{printable.left(), printable.top()};
}

TPoint TPrinter::PhysicalSize() {
    const QRect paper = Handle().pageLayout().fullRectPixels(Handle().resolution());
    return TPoint{paper.width(), paper.height()};
}

TPrinterPageMetrics TPrinter::CurrentPageMetrics() {
    return TPrinterPageMetrics{TPoint{PageWidth(), PageHeight()}, PrintingOffset(),
                               TPoint{PixelsPerInchX(), PixelsPerInchY()}};
}

TPrinterPageMetrics TPrinter::MeasurePage(const QPageSize& paper, TPrinterOrientation orientation) {
    QPrinter& handle = Handle();
    // During a job the page cannot be changed, so the current page's metrics are returned whatever
    // is asked.
    if (FPrinting)
        return CurrentPageMetrics();
    // The layout is restored afterwards, so measuring leaves the device as it was.
    const QPageLayout kept = handle.pageLayout();
    handle.setPageSize(paper);
    handle.setPageOrientation(QtOrientation(orientation));
    const TPrinterPageMetrics metrics = CurrentPageMetrics();
    handle.setPageLayout(kept);
    return metrics;
}

QStringList TPrinter::Fonts() const {
    // The families are sorted case-insensitively before removeDuplicates, which drops only exact
    // repeats.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    families.removeDuplicates();
    return families;
}

void TPrinter::BeginDoc() {
    CheckPrinting(false);
    QPrinter& handle = Handle();
    ApplySettings();
    // The output file is named before the canvas opens the device on it.
    handle.setOutputFileName(StartOutput());
    try {
        FCanvas = std::make_unique<TCanvas>(handle);
    } catch (const ECanvasError&) {
        // FailOutput ends the job, removes the output and raises EPrinter, so the lines below run
        // only when the canvas was made.
        FailOutput();
    }
    FPrinting = true;
    FAborted = false;
    FPageNumber = 1;
    FOfferedFileName.clear();
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    EndJob();
    // EndJob comes first, so the canvas is gone and FPrinting is false before the output is
    // checked; if FinishOutput raises, the printer is already idle.
    FinishOutput();
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    // When newPage() answers false the device cannot go on, so the job is ended and its output
    // removed.
    if (!FHandle->newPage())
        FailOutput();
    ++FPageNumber;
}

void TPrinter::Abort() {
    CheckPrinting(true);
    EndJob();
    // FAborted stays set for callers until the next BeginDoc clears it.
    DiscardOutput();
    FAborted = true;
}

TCanvas& TPrinter::Canvas() {
    CheckPrinting(true);
    return *FCanvas;
}

void TPrinter::EndJob() {
    FCanvas.reset();
    FPrinting = false;
    FPageNumber = 0;
}

QString TPrinter::StartOutput() {
    if (PrintsToFile())
        return FPdfOutput.Start(FTitle);
    // No ".pdf" at the end: such a name would turn the queue's device into Qt's
    // plain PDF printer.
    FSpoolFile = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("print-job-XXXXXX")));
    if (!FSpoolFile->open())
        FailOutput();
    return FSpoolFile->fileName();
}

void TPrinter::FinishOutput() {
    if (PrintsToFile()) {
        FLastFileName = FPdfOutput.Finish();
        return;
    }
    // The spool file goes when this ends, whether the queue took the job or not.
    const std::unique_ptr<QTemporaryFile> spool = std::move(FSpoolFile);
    if (!TPdfOutput::IsComplete(spool->fileName()))
        throw EPrinter(Format(SFCreateError, {spool->fileName()}));
    TPrintJob job;
    job.Queue = FPrinters[FPrinterIndex];
    job.FileName = spool->fileName();
    job.Title = FTitle;
    job.Copies = FCopies;
    job.Collate = FCollate;
    job.Landscape = FOrientation == poLandscape;
    // The page size's key is passed as the queue's media option.
    job.Media = FHandle->pageLayout().pageSize().key();
    FSystem.Submit(job);
}

void TPrinter::DiscardOutput() {
    FPdfOutput.Discard();
    FSpoolFile.reset();
}

void TPrinter::FailOutput() {
    EndJob();
    // Fail never returns: it removes its temporary file and raises with the target's name.
    if (PrintsToFile())
        FPdfOutput.Fail();
    // For a spool file, the message names the template, because the file may never have been
    // opened.
    const QString name = FSpoolFile ? FSpoolFile->fileTemplate() : QString();
    FSpoolFile.reset();
    throw EPrinter(Format(SFCreateError, {name}));
}

TPrinter& Printer() {
    // The first call installs a printer made by TPrinter's default constructor.
    if (!InstalledPrinter())
        SetPrinter(std::make_unique<TPrinter>());
    return *InstalledPrinter();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer) {
    // The static's initializer registers ReleasePrinter with Qt's post routines only once, on the
    // first call, so the printer is destroyed along with the application.
    static const bool releasedWithApplication = (qAddPostRoutine(ReleasePrinter), true);
    Q_UNUSED(releasedWithApplication);
    // The printer installed before is handed back to the caller.
    return std::exchange(InstalledPrinter(), std::move(printer));
}
