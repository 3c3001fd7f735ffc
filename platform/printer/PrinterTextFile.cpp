/*
 * Prints text line by line as one printer job, with FLineTop as the next line's top in device
 * pixels. Rewrite starts the job before any Writeln, and CloseFile ends it once.
 */
#include "platform/printer/PrinterTextFile.h"

#include "platform/gdi/Canvas.h"
#include "platform/printer/Printer.h"

TPrinterTextFile::~TPrinterTextFile() {
    if (FOpen && FPrinter.Printing())
        FPrinter.Abort();
}

void TPrinterTextFile::Rewrite() {
    FPrinter.BeginDoc();
    FOpen = true;
    FLineTop = 0;
}

void TPrinterTextFile::Writeln(const QString& line) {
    if (!FOpen)
        throw EPrinter(SNotPrinting);
    TCanvas& canvas = FPrinter.Canvas();
    const TTextMetric metric = canvas.GetTextMetrics();
    const int32_t lineHeight = metric.Height + metric.ExternalLeading;
    if (FLineTop > 0 && FLineTop + lineHeight > FPrinter.PageHeight()) {
        FPrinter.NewPage();
        FLineTop = 0;
    }
    canvas.TextOut(0, FLineTop, line);
    FLineTop += lineHeight;
}

void TPrinterTextFile::CloseFile() {
    if (!FOpen)
        return;
    FOpen = false;
    FPrinter.EndDoc();
}
