/*
 * Tests TPrinterTextFile writing lines onto the PDF printer. Rewrite starts the job, Writeln moves
 * to a new page when a line would not fit, and CloseFile ends the job. A file destroyed while open
 * leaves nothing written.
 */
#include "platform/printer/PrinterTextFile.h"

#include "platform/gdi/Canvas.h"
#include "tests/platform/printer/PrinterTestSupport.h"
#include "tests/support/QtPrinters.h"

namespace {

using PrinterTextFileTest = PrinterTest;

TEST_F(PrinterTextFileTest, LinesFillAPageAndGoOnToTheNext) {
    TPrinter& printer = InstallPdfPrinter();
    TPrinterTextFile file(printer);
    file.Rewrite();
    // The font is set after Rewrite, since the canvas is only there during a job.
    printer.Canvas().Font().SetName(QStringLiteral("Times New Roman"));
    printer.Canvas().Font().SetSize(48);
    const TTextMetric metric = printer.Canvas().GetTextMetrics();
    // A line takes Height plus ExternalLeading, so this many lines fill page 1 and one more opens
    // page 2.
    const int32_t linesPerPage = printer.PageHeight() / (metric.Height + metric.ExternalLeading);
    ASSERT_GT(linesPerPage, 1);
    for (int line = 0; line < linesPerPage; ++line)
        file.Writeln(QStringLiteral("Line %1").arg(line));
    EXPECT_EQ(printer.PageNumber(), 1);
    file.Writeln(QStringLiteral("First line of page 2"));
    EXPECT_EQ(printer.PageNumber(), 2);
    file.CloseFile();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(ReadPdfFacts(printer.LastFileName()).PageCount, 2);
}

TEST_F(PrinterTextFileTest, WritingToAFileThatIsNotOpenRaises) {
    TPrinterTextFile file(InstallPdfPrinter());
    // Without Rewrite there is no job to write into.
    EXPECT_THROW(file.Writeln(QStringLiteral("lost")), EPrinter);
}

TEST_F(PrinterTextFileTest, AFileDestroyedWhileOpenLeavesNothing) {
    TPrinter& printer = InstallPdfPrinter();
    {
        TPrinterTextFile file(printer);
        file.Rewrite();
        file.Writeln(QStringLiteral("unfinished"));
    }
    // The destructor abandons the open job instead of finishing it.
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(FolderEntries(FDir.Path()).isEmpty());
}

} // namespace
