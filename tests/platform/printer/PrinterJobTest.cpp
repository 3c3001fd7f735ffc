/*
 * Drives the PDF printer through whole jobs and checks what reaches the disk. Each test installs a
 * fresh printer through the PrinterTest fixture, whose PDF output folder is the temporary folder
 * FDir. A job runs as BeginDoc, drawing on Canvas, NewPage between pages, and then EndDoc or
 * Abort. The written file is read back with ReadPdfFacts to count its pages and measure them in
 * points. Other tests cover paper and margins per locale, orientation, calls made in the wrong
 * state, file names made from the title, and failures while creating or writing the file.
 */
#include "platform/gdi/Canvas.h"
#include "tests/platform/printer/PrinterTestSupport.h"
#include "tests/support/DiskFull.h"
#include "tests/support/QtPrinters.h"

#include <cmath>
#include <functional>
#include <ostream>

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

using PrinterJobTest = PrinterTest;

// PDF page sizes are in points, 72 to the inch.
constexpr double PointsPerInch = 72;

// Paper size in points from device pixels.
QSizeF Points(TPoint pixels, int pixelsPerInch) {
    // Example: 2550 by 3300 pixels at 300 pixels per inch gives 2550 × 72 / 300 = 612 by 792
    // points.
    return QSizeF(pixels.X * PointsPerInch / pixelsPerInch, pixels.Y * PointsPerInch / pixelsPerInch);
}

// Allows one point either way, since the pixel sizes are whole numbers while a paper size in
// points need not be.
void ExpectSameSize(const QSizeF& actual, const QSizeF& expected) {
    EXPECT_NEAR(actual.width(), expected.width(), 1.0);
    EXPECT_NEAR(actual.height(), expected.height(), 1.0);
}

// Sets the default locale for the life of a test.
class DefaultLocale {
public:
    // FSaved is built before this body runs, and a default-constructed QLocale is the current
    // default, so the locale in force before the test is kept for the destructor to restore.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

// Page numbers count from 1 during a job and fall back to 0 after EndDoc; the canvas matches the
// printer's resolution and printable page.
TEST_F(PrinterJobTest, TwoPageJobWritesAPdfOfThePrintersPaper) {
    TPrinter& printer = InstallPdfPrinter();
    printer.SetTitle(QStringLiteral("Greeting"));
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 1);
    TCanvas& canvas = printer.Canvas();
    EXPECT_TRUE(canvas.IsPrinterCanvas());
    EXPECT_EQ(canvas.PixelsPerInchX(), printer.PixelsPerInchX());
    EXPECT_EQ(canvas.DeviceWidth(), printer.PageWidth());
    EXPECT_EQ(canvas.DeviceHeight(), printer.PageHeight());
    canvas.Rectangle(100, 100, 1200, 800);
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.TextOut(200, 200, QStringLiteral("Front"));
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.Canvas().TextOut(200, 200, QStringLiteral("Back"));
    printer.EndDoc();

    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 0);
    // The file is named from the title inside the installed folder, and it is the only entry
    // there.
    EXPECT_EQ(printer.LastFileName(), FDir.File(QStringLiteral("Greeting.pdf")));
    EXPECT_EQ(FolderEntries(FDir.Path()), QStringList{QStringLiteral("Greeting.pdf")});
    const TPdfFacts facts = ReadPdfFacts(printer.LastFileName());
    EXPECT_EQ(facts.PageCount, 2);
    ASSERT_EQ(facts.PageSizes.size(), 2);
    // Each PDF page is the whole paper from PhysicalSize, margins included, not the printable
    // PageWidth by PageHeight.
    for (const QSizeF& size : facts.PageSizes)
        ExpectSameSize(size, Points(printer.PhysicalSize(), printer.PixelsPerInchX()));
}

// One locale and the paper it should give, in millimetres.
struct PaperCase {
    const char* Locale;
    double WidthMillimetres, HeightMillimetres;
};
// Lets GoogleTest name each parameter by its locale in the test output.
void PrintTo(const PaperCase& paper, std::ostream* os) {
    *os << paper.Locale;
}

constexpr double MillimetresPerInch = 25.4;

class PrinterPaperTest : public PrinterTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrinterPaperTest, PdfPrinterPrintsThePaperOfTheMeasurementSystem) {
    const PaperCase& paper = GetParam();
    // The locale is set before the printer is installed, since the paper asserted below depends on
    // it.
    DefaultLocale locale{QLocale(QString::fromLatin1(paper.Locale))};
    TPrinter& printer = InstallPdfPrinter();
    const int ppi = printer.PixelsPerInchX();
    EXPECT_EQ(ppi, TPrinter::PdfPixelsPerInch);
    EXPECT_EQ(printer.PixelsPerInchY(), ppi);
    // Example: 215.9 mm is 8.5 inches, so the expected width is 8.5 × ppi pixels, within 3.
    const TPoint paperSize = printer.PhysicalSize();
    // Qt keeps A4 in whole points, a little off the millimetres.
    EXPECT_NEAR(paperSize.X, paper.WidthMillimetres / MillimetresPerInch * ppi, 3);
    EXPECT_NEAR(paperSize.Y, paper.HeightMillimetres / MillimetresPerInch * ppi, 3);
    // A quarter-inch margin all round: offset, printable area and paper agree.
    EXPECT_EQ(printer.PrintingOffset(), (TPoint{ppi / 4, ppi / 4}));
    // Two quarter-inch margins take ppi / 2 from each dimension; the tolerance of 1 covers ppi / 4
    // being rounded down.
    EXPECT_NEAR(printer.PageWidth(), paperSize.X - ppi / 2, 1);
    EXPECT_NEAR(printer.PageHeight(), paperSize.Y - ppi / 2, 1);

    PrintPages(printer, 1);
    const TPdfFacts facts = ReadPdfFacts(printer.LastFileName());
    ASSERT_EQ(facts.PageSizes.size(), 1);
    // Millimetres times 72 / 25.4 gives points, so 210 × 297 mm is about 595 × 842 points.
    ExpectSameSize(facts.PageSizes[0], QSizeF(paper.WidthMillimetres, paper.HeightMillimetres) *
                                           (PointsPerInch / MillimetresPerInch));
}

// en_US expects 215.9 × 279.4 mm, which is 8.5 × 11 inches; de_DE and the C locale both expect 210
// × 297 mm.
INSTANTIATE_TEST_SUITE_P(PrinterLocales, PrinterPaperTest,
                         ::testing::Values(PaperCase{"en_US", 215.9, 279.4}, PaperCase{"de_DE", 210, 297},
                                           PaperCase{"C", 210, 297}));

// 8.5 × 11 inches less two quarter-inch margins each way leaves 8 × 10.5 inches, so in hundredths
// of an inch the page is 800 by 1050 and the offset 25.
TEST_F(PrinterJobTest, LetterInHundredthsHasTheCommonPrintableArea) {
    DefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TPrinter& printer = InstallPdfPrinter();
    const int ppi = printer.PixelsPerInchX();
    EXPECT_EQ(printer.PageWidth() * 100 / ppi, 800);
    EXPECT_EQ(printer.PageHeight() * 100 / ppi, 1050);
    EXPECT_EQ(printer.PrintingOffset().X * 100 / ppi, 25);
}

TEST_F(PrinterJobTest, LandscapeSwapsWidthAndHeight) {
    TPrinter& printer = InstallPdfPrinter();
    EXPECT_EQ(printer.Orientation(), poPortrait);
    const int32_t width = printer.PageWidth(), height = printer.PageHeight();
    const TPoint paper = printer.PhysicalSize();
    // The swap checked below only means something if portrait is taller than wide.
    ASSERT_LT(width, height);

    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.Orientation(), poLandscape);
    EXPECT_EQ(printer.PageWidth(), height);
    EXPECT_EQ(printer.PageHeight(), width);
    // PhysicalSize swaps as well, and the written PDF page comes out wider than high.
    EXPECT_EQ(printer.PhysicalSize(), (TPoint{paper.Y, paper.X}));
    PrintPages(printer, 1);
    const TPdfFacts facts = ReadPdfFacts(printer.LastFileName());
    ASSERT_EQ(facts.PageSizes.size(), 1);
    EXPECT_GT(facts.PageSizes[0].width(), facts.PageSizes[0].height());

    // Going back to portrait restores the first width exactly.
    printer.SetOrientation(poPortrait);
    EXPECT_EQ(printer.PageWidth(), width);
}

// EndDoc, NewPage, Abort and Canvas each raise SNotPrinting before BeginDoc, and none of the
// failed calls starts a job.
TEST_F(PrinterJobTest, JobCallsOutsideAJobRaise) {
    TPrinter& printer = InstallPdfPrinter();
    const std::vector<std::function<void()>> calls = {[&] { printer.EndDoc(); }, [&] { printer.NewPage(); },
                                                      [&] { printer.Abort(); }, [&] { printer.Canvas(); }};
    for (const auto& call : calls)
        ExpectPrinterError(call, SNotPrinting);
    EXPECT_FALSE(printer.Printing());
}

// Once printing, a second BeginDoc and each setting that shapes the job raise SPrinting; none of
// them changes the job, which still ends with the one page BeginDoc opened.
TEST_F(PrinterJobTest, ChangesDuringAJobRaise) {
    TPrinter& printer = InstallPdfPrinter();
    printer.BeginDoc();
    const std::vector<std::function<void()>> calls = {
        [&] { printer.BeginDoc(); },         [&] { printer.SetOrientation(poLandscape); },
        [&] { printer.SetPrinterIndex(0); }, [&] { printer.SetCopies(2); },
        [&] { printer.SetCollate(true); },   [&] { printer.Refresh(); },
        [&] { printer.PrepareHandle(); }};
    for (const auto& call : calls)
        ExpectPrinterError(call, SPrinting);
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.Orientation(), poPortrait);
    printer.EndDoc();
    EXPECT_EQ(ReadPdfFacts(printer.LastFileName()).PageCount, 1);
}

// Abort discards the pages drawn so far, leaving no file and no LastFileName; Aborted stays set
// until the next BeginDoc clears it, and even an empty job then writes one file.
TEST_F(PrinterJobTest, AbortLeavesNoFile) {
    TPrinter& printer = InstallPdfPrinter();
    printer.BeginDoc();
    printer.Canvas().Rectangle(0, 0, 500, 500);
    printer.NewPage();
    printer.Abort();
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(printer.Aborted());
    EXPECT_TRUE(FolderEntries(FDir.Path()).isEmpty());
    EXPECT_TRUE(printer.LastFileName().isEmpty());

    printer.BeginDoc();
    EXPECT_FALSE(printer.Aborted());
    printer.EndDoc();
    EXPECT_EQ(FolderEntries(FDir.Path()).size(), 1);
}

TEST_F(PrinterJobTest, ADestroyedPrinterAbandonsItsJob) {
    TPrinter& printer = InstallPdfPrinter();
    printer.BeginDoc();
    printer.Canvas().Rectangle(0, 0, 500, 500);
    // SetPrinter hands back the installed printer, and dropping that pointer destroys it mid-job;
    // the printer reference is not used afterwards.
    SetPrinter(nullptr);
    EXPECT_TRUE(FolderEntries(FDir.Path()).isEmpty());
}

// A clash with an existing name adds a counter from (2) upwards, and the existing file keeps its
// bytes.
TEST_F(PrinterJobTest, JobsNeverReplaceAFile) {
    TPrinter& printer = InstallPdfPrinter();
    printer.SetTitle(QStringLiteral("Card"));
    FDir.WriteFile(QStringLiteral("Card.pdf"), "keep");
    PrintPages(printer, 1);
    EXPECT_EQ(printer.LastFileName(), FDir.File(QStringLiteral("Card (2).pdf")));
    PrintPages(printer, 2);
    EXPECT_EQ(printer.LastFileName(), FDir.File(QStringLiteral("Card (3).pdf")));
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("Card.pdf")), QByteArray("keep"));
    EXPECT_EQ(ReadPdfFacts(FDir.File(QStringLiteral("Card (2).pdf"))).PageCount, 1);
    EXPECT_EQ(ReadPdfFacts(FDir.File(QStringLiteral("Card (3).pdf"))).PageCount, 2);
}

// An empty title gives Document.pdf, slashes and backslashes become underscores, leading dots and
// spaces are dropped and outer spaces trimmed, while the colon stays; NextFileName only computes
// the name, so no job runs.
TEST_F(PrinterJobTest, TitlesBecomePlainFileNames) {
    const struct {
        const char* Title;
        const char* FileName;
    } cases[] = {{"", "Document.pdf"},
                 {"Letters/Card.DTP", "Letters_Card.DTP.pdf"},
                 {"C:\\Cards\\A.DTP", "C:_Cards_A.DTP.pdf"},
                 {"..hidden", "hidden.pdf"},
                 {" . .x", "x.pdf"},
                 {"  Card 1  ", "Card 1.pdf"}};
    TPrinter& printer = InstallPdfPrinter();
    for (const auto& c : cases) {
        printer.SetTitle(QString::fromUtf8(c.Title));
        EXPECT_EQ(printer.PdfOutput().NextFileName(printer.Title()), FDir.File(QString::fromUtf8(c.FileName)))
            << c.Title;
    }
}

TEST_F(PrinterJobTest, ALongTitleIsCutToAFileNameTheDiskTakes) {
    TPrinter& printer = InstallPdfPrinter();
    printer.SetTitle(QString(300, QChar(0x00E9)));
    PrintPages(printer, 1);
    const QString name = QFileInfo(printer.LastFileName()).fileName();
    // The name is cut to at most 204 bytes of UTF-8 from its title part: it still begins with the
    // title's character and keeps the .pdf ending.
    EXPECT_LE(name.toUtf8().size(), 204);
    EXPECT_TRUE(name.startsWith(QChar(0x00E9)));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
}

TEST_F(PrinterJobTest, AnOutputThatCannotBeMadeRaises) {
    TPrinter& printer = InstallPdfPrinter();
    // WriteFile returns the path of a plain file, so a folder beneath it can never be created and
    // BeginDoc cannot open its output.
    const QString blocked = FDir.WriteFile(QStringLiteral("file"), "x") + QStringLiteral("/sub");
    printer.PdfOutput().SetFolder(blocked);
    printer.SetTitle(QStringLiteral("Card"));
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "no error";
    } catch (const EPrinter& error) {
        // The message names the full path tried and the system's reason.
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot create file %1/Card.pdf: Not a directory").arg(blocked));
    }
    EXPECT_FALSE(printer.Printing());
}

TEST_F(PrinterJobTest, AFullDiskFailsTheJobAndLeavesNoFile) {
    TPrinter& printer = InstallPdfPrinter();
    printer.SetTitle(QStringLiteral("Card"));
    printer.BeginDoc();
    printer.Canvas().Font().SetName(QStringLiteral("Arial"));
    printer.Canvas().TextOut(100, 100, QStringLiteral("A page that does not fit on the disk"));
    {
        // The limit lives only in this block, so only EndDoc runs under it; the failed job must
        // leave the folder empty and the printer out of its job.
        FileSizeLimit limit(2048);
        EXPECT_THROW(printer.EndDoc(), EPrinter);
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(FolderEntries(FDir.Path()).isEmpty());
}

TEST_F(PrinterJobTest, FontsAreTheInstalledFamiliesInOrder) {
    // Fonts lists family names sorted without regard to case; the check relies on Liberation Sans
    // being installed.
    const QStringList fonts = InstallPdfPrinter().Fonts();
    EXPECT_TRUE(fonts.contains(QStringLiteral("Liberation Sans")));
    QStringList sorted = fonts;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(fonts, sorted);
}

} // namespace
