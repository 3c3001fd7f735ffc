/*
 * Supports the printing tests with fakes and checks. A probe object fills its rectangle and logs
 * every draw together with the number of jobs handed over by then. A recording print system gives
 * a PDF printer and copies each job into a numbered file. Helpers run the poppler tools pdftoppm,
 * pdfinfo and pdftotext to render, count and read PDF pages, and then test pixels of the result.
 * The fixtures install a printer and a message-box hook in SetUp, and the probes and the hook both
 * read the job list of the current System.
 */
#include "tests/editor/PrintTestSupport.h"

#include "carddoc/CardFile.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/Picture.h"
#include "editor/print/CardPrintRun.h"
#include "editor/print/PrintMessageBoxes.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterErrors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace brevanto {

// SetUp's Answer compares a box's text with these strings for equality, so a box with any other
// wording falls through to OK.
const QString MergeQuestion = QStringLiteral("Print one document for each database record?");
const QString CropMarksQuestion = QStringLiteral("Print crop marks?");
const QString OtherSideQuestion = QStringLiteral(
    "When the printer is ready, prepare it to print the other side of the page by turning the page over, "
    "putting the page back in the printer, and pressing the OK button.  Press the Cancel button to stop "
    "printing the other side of the page.");

TPrintProbe::TPrintProbe(const TRect& bounds, TColor color, int tag, std::vector<TProbeDraw>& log,
                         std::function<int()> currentJob)
    : Color(color), Tag(tag), FLog(log), FCurrentJob(std::move(currentJob)) {
    SetRawBounds(bounds);
    MergeFields = true;
}

void TPrintProbe::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode) {
    Fill(canvas, dx, dy, false);
}

void TPrintProbe::DrawMirrored(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode) {
    Fill(canvas, dx, dy, true);
}

void TPrintProbe::RefreshText() {
    TTestCardObject::RefreshText();
    // Record is empty when no table is bound, the table is closed or it has no rows; otherwise it
    // holds the current row's "Name", such as "R2".
    Record = BoundTable && BoundTable->Active() && !BoundTable->IsEmpty()
                 ? BoundTable->FieldByName(QStringLiteral("Name"))->AsString()
                 : QString();
}

void TPrintProbe::Fill(TCanvas& canvas, int32_t dx, int32_t dy, bool mirrored) {
    // The hook runs before filling and logging, so a draw it makes throw leaves no mark on the
    // canvas and no entry in the log.
    if (BeforeDraw)
        BeforeDraw(*this);
    canvas.Brush().SetColor(Color);
    canvas.Brush().SetStyle(bsSolid);
    const TRect r = GetDeviceRect(canvas);
    // The device rectangle is shifted by the offset the printer passes, and the log keeps that
    // offset unchanged.
    canvas.FillRect(TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
    // The job number is read at draw time as the count of jobs already handed over, so draws for
    // the first job log 0, for the second 1.
    FLog.push_back(TProbeDraw{FCurrentJob(), Tag, Record, dx, dy, mirrored});
}

RecordingPrintSystem::RecordingPrintSystem(QPageSize::PageSizeId paper, QString folder)
    : FPaper(paper), FFolder(std::move(folder)) {}

TPrintSystem RecordingPrintSystem::System() {
    // The one queue is both the only entry of the list and the default.
    static const QString queue = QStringLiteral("Recorder");
    return TPrintSystem{[] {
                            return TPrinterQueues{{queue}, queue};
                        },
                        [this](const QString& name) -> std::unique_ptr<QPrinter> {
                            // Any other queue name gives no device.
                            if (name != queue)
                                return nullptr;
                            auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
                            device->setOutputFormat(QPrinter::PdfFormat);
                            // The resolution is set after HighResolution, so every page is laid
                            // out at exactly 300 pixels per inch.
                            device->setResolution(PixelsPerInch);
                            // A quarter inch.
                            const qreal m = 18;
                            // The margins are in points, and 18 points is 25 hundredths of an
                            // inch, so Letter's 850 x 1100 leaves a printable 800 x 1050 at (25,
                            // 25).
                            device->setPageLayout(QPageLayout(QPageSize(FPaper), QPageLayout::Portrait,
                                                              QMarginsF(m, m, m, m), QPageLayout::Point));
                            return device;
                        },
                        [this](const TPrintJob& job) {
                            // The refusal is checked before copying, so a refused job leaves no
                            // file and does not change Jobs.
                            if (!Refusal.isEmpty())
                                throw EPrinter(Refusal);
                            // Files are numbered from the job count and padded to three digits:
                            // the first job is job-000.pdf and the twelfth is job-011.pdf.
                            const QString file =
                                FFolder + QStringLiteral("/job-%1.pdf").arg(Jobs.size(), 3, 10, QChar('0'));
                            // QFile::copy does not overwrite an existing file, so a leftover name
                            // fails here and is reported as a printer error.
                            if (!QFile::copy(job.FileName, file))
                                throw EPrinter(QStringLiteral("cannot keep ") + job.FileName);
                            // The file is appended only after the copy succeeded, so every entry
                            // names a file that exists.
                            Jobs.append(file);
                        }};
}

bool FakePrintQuestions::Ask(const QString& question, bool answer) {
    Asked.append(question);
    // The job count is taken before the preset answer is returned, so it shows what had been
    // printed when the question came.
    JobsAtQuestion.push_back(FJobs());
    return answer;
}

namespace {

// A page drawn by pdftoppm with the further arguments given.
QImage RenderWithPdftoppm(const QString& pdfFile, int dpi, int page, const QStringList& more) {
    // The output prefix sits beside the PDF and carries the page number, so renders of different
    // pages do not overwrite each other; -singlefile makes pdftoppm write prefix.png with no page
    // suffix.
    const QString prefix = pdfFile + QStringLiteral("-page%1").arg(page);
    QProcess pdftoppm;
    // Without smoothing a hairline keeps a whole dark pixel.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   QStringList{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"),
                               QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                               QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                               QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png")} +
                       more + QStringList{pdfFile, prefix});
    // A tool that hangs for a minute or exits non-zero adds a non-fatal failure and gives a null
    // image.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed on " << pdfFile.toStdString() << ": "
                      << pdftoppm.readAllStandardError().toStdString();
        return QImage();
    }
    // Converting to RGB32 gives the pixel checks one format whatever pdftoppm wrote.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage RenderPdfPage(const QString& pdfFile, int dpi, int page) {
    return RenderWithPdftoppm(pdfFile, dpi, page, {});
}

// The area is given in pixels of the page rendered at dpi, and pdftoppm crops it with -x, -y, -W
// and -H.
QImage RenderPdfArea(const QString& pdfFile, int dpi, const QRect& area, int page) {
    return RenderWithPdftoppm(pdfFile, dpi, page,
                              {QStringLiteral("-x"), QString::number(area.x()), QStringLiteral("-y"),
                               QString::number(area.y()), QStringLiteral("-W"), QString::number(area.width()),
                               QStringLiteral("-H"), QString::number(area.height())});
}

QByteArray SavedCardBytes(const TCard& card, const QString& fileName) {
    SaveCardFile(fileName, card);
    QFile read(fileName);
    // A failed open is only an expectation, and readAll on an unopened file gives empty bytes.
    EXPECT_TRUE(read.open(QIODevice::ReadOnly));
    return read.readAll();
}

int PdfPageCount(const QString& pdfFile) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdfFile});
    if (!pdfinfo.waitForFinished(60000) || pdfinfo.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo failed on " << pdfFile.toStdString() << ": "
                      << pdfinfo.readAllStandardError().toStdString();
        return -1;
    }
    // The multiline pattern finds the "Pages:" line anywhere in pdfinfo's output; without that
    // line the count is -1.
    static const QRegularExpression pages(QStringLiteral(R"(^Pages:\s+(\d+)\s*$)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

namespace {

QPoint PagePixel(int dpi, TPoint hundredths) {
    // Integer division truncates: at 300 dpi, (150, 275) hundredths becomes pixel (450, 825), and
    // at 72 dpi 150 becomes 108.
    return QPoint(hundredths.X * dpi / 100, hundredths.Y * dpi / 100);
}

} // namespace

QString PdfText(const QString& pdfFile) {
    QProcess pdftotext;
    // The output name "-" makes pdftotext write to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {pdfFile, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdfFile.toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QList<TPdfTextBlock> PdfTextBlocks(const QString& pdfFile) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox-layout"), pdfFile, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdfFile.toStdString();
        return {};
    }
    QList<TPdfTextBlock> blocks;
    QStringList words;
    double lineLeft = 0;
    double lineRight = 0;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        // Each block element opens a new entry, and the lines that follow are added to the last
        // one.
        if (xml.isStartElement() && name == u"block") {
            blocks.append(TPdfTextBlock{});
        } else if (xml.isStartElement() && name == u"line") {
            // A line start clears the words of the previous line and keeps its horizontal extent
            // for the width.
            words.clear();
            lineLeft = xml.attributes().value(QStringLiteral("xMin")).toDouble();
            lineRight = xml.attributes().value(QStringLiteral("xMax")).toDouble();
        } else if (xml.isStartElement() && name == u"word") {
            // readElementText reads through the word's end tag, so the end of a word is never seen
            // as an element of its own.
            words.append(xml.readElementText());
        } else if (xml.isEndElement() && name == u"line" && !blocks.isEmpty()) {
            blocks.last().Lines.append(words.join(u' '));
            blocks.last().Widths.append(lineRight - lineLeft);
        }
    }
    // A parse error is reported, but the blocks read up to that point are still returned.
    if (xml.hasError())
        ADD_FAILURE() << "pdftotext's layout of " << pdfFile.toStdString() << ": "
                      << xml.errorString().toStdString();
    return blocks;
}

QColor PaperColor(const QImage& page, int dpi, TPoint hundredths) {
    const QPoint p = PagePixel(dpi, hundredths);
    // A point off the picture gives an invalid QColor, which differs from every valid colour a
    // test expects.
    if (!page.valid(p))
        return QColor();
    return page.pixelColor(p);
}

bool DarkNear(const QImage& page, int dpi, TPoint hundredths) {
    const QPoint centre = PagePixel(dpi, hundredths);
    // The loop scans a 5 x 5 square centred on the point and skips pixels off the picture; a gray
    // value below 100 counts as dark.
    for (int y = centre.y() - 2; y <= centre.y() + 2; ++y) {
        for (int x = centre.x() - 2; x <= centre.x() + 2; ++x) {
            if (page.valid(x, y) && qGray(page.pixel(x, y)) < 100)
                return true;
        }
    }
    return false;
}

int DarkRuns(const QImage& page, int y, int x1, int x2) {
    int runs = 0;
    bool dark = false;
    // Each change from light to dark starts a run, with a threshold of gray 128: the pixels light,
    // dark, dark, light, dark give 2. Pixels off the picture count as light.
    for (int x = x1; x < x2; ++x) {
        const bool here = page.valid(x, y) && qGray(page.pixel(x, y)) < 128;
        runs += here && !dark;
        dark = here;
    }
    return runs;
}

TCardObject& AddStyledLine(TCard& card, TPenStyle style) {
    auto line = std::make_unique<TLineObject>(false, false, 0, uint8_t(style), 1);
    line->SetBounds(StyledLineBounds);
    // The reference is taken before ownership moves to the panel; the object stays on the heap, so
    // the reference names the object that was placed.
    TLineObject& placed = *line;
    card.GetPage(0)->GetPanel(0)->AddObject(std::move(line));
    return placed;
}

int ScreenDashes(TCardObject& line) {
    const int32_t dpi = ScreenPixelsPerInch();
    const auto pixel = [dpi](int32_t hundredths) { return MulDiv(hundredths, dpi, 100); };
    // One inch is added beyond the line's right and bottom so the whole line falls inside the
    // picture; at 96 dpi the picture is 576 x 384.
    QImage screen(pixel(StyledLineBounds.Right + 100), pixel(StyledLineBounds.Bottom + 100),
                  QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        TCanvas canvas(screen, dpi);
        line.DrawTo(canvas, 0, 0, TRenderMode::Screen);
    }
    // The row at the line's top is scanned from its left end to its right end; at 96 dpi that is y
    // 288, x 96 to 480.
    return DarkRuns(screen, pixel(StyledLineBounds.Top), pixel(StyledLineBounds.Left),
                    pixel(StyledLineBounds.Right));
}

TColor OversizedLabelColor(const QString& record) {
    static const QStringList records{"R1", "R2", "R3", "R4"};
    static const TColor colors[] = {clRed, clBlue, clLime, clYellow};
    const qsizetype i = records.indexOf(record);
    // The record's index selects its colour from the parallel array; any other record gives black.
    return i < 0 ? clBlack : colors[i];
}

std::vector<TSheetPoint> ClippedLabelPoints(int32_t inset) {
    // The sheet of MakeLabelCard: labels of 263 x 100, 275 x 100 apart, from (19, 50).
    const auto label = [](int cell) { return TPoint{19 + cell % 3 * 275, 50 + cell / 3 * 100}; };
    std::vector<TSheetPoint> points;
    for (int cell = 0; cell < 4; ++cell) {
        const TPoint l = label(cell);
        const TColor color = OversizedLabelColor(QStringLiteral("R%1").arg(cell + 1));
        // Each filled label is checked at its four corners, inset by inset, and at its centre.
        for (TPoint p : {TPoint{inset, inset}, TPoint{263 - inset, inset}, TPoint{inset, 100 - inset},
                         TPoint{263 - inset, 100 - inset}, TPoint{131, 50}})
            points.push_back({TPoint{l.X + p.X, l.Y + p.Y}, color});
    }
    // The gaps between the columns and above the sheet (left of it the printer
    // cannot print).
    for (int32_t y : {60, 100, 140, 160, 240})
        for (int32_t x : {19 + 263 + 6, 19 + 275 + 263 + 6})
            points.push_back({TPoint{x, y}, clWhite});
    // y 30 lies above the sheet's top at 50.
    points.push_back({TPoint{100, 30}, clWhite});
    // The empty labels beside and below the last record.
    for (int cell : {4, 5, 6}) {
        const TPoint l = label(cell);
        for (TPoint p : {TPoint{inset, inset}, TPoint{131, 50}, TPoint{263 - inset, 100 - inset}})
            points.push_back({TPoint{l.X + p.X, l.Y + p.Y}, clWhite});
    }
    return points;
}

void CardPrintTest::SetUp() {
    CardModelTest::SetUp();
    InstallPrinter(QPageSize::Letter);
    // This is the default answer; a test replaces Answer, and the hook below keeps recording
    // because it calls whatever Answer is at that moment.
    Answer = [](const TMessageDialogRequest& request) {
        if (request.Msg == MergeQuestion)
            return int(mrYes);
        if (request.Msg == CropMarksQuestion)
            return int(mrNo);
        return int(mrOk);
    };
    SetMessageDialogHook([this](const TMessageDialogRequest& request) {
        Boxes.push_back(request);
        // The job count is read through System on each box, so it follows a printer installed
        // later with InstallPrinter.
        JobsAtBox.push_back(int(System->Jobs.size()));
        return Answer(request);
    });
}

void CardPrintTest::InstallPrinter(QPageSize::PageSizeId paper) {
    System = std::make_unique<RecordingPrintSystem>(paper, Dir.Path());
    // The printer's callbacks capture the recording system, which is kept in System.
    SetPrinter(std::make_unique<TPrinter>(System->System()));
}

QString CardPrintTest::InstallPdfPrinter() {
    const QString folder = Dir.File(QStringLiteral("pdf"));
    QDir().mkpath(folder);
    auto printer = std::make_unique<TPrinter>(TPrintSystem{
        [] { return TPrinterQueues{}; }, [](const QString&) { return nullptr; }, [](const TPrintJob&) {}});
    printer->PdfOutput().SetFolder(folder);
    SetPrinter(std::move(printer));
    return folder;
}

std::unique_ptr<TCard> CardPrintTest::MakeCard(TCardLayout layout, int pages) {
    auto card = std::make_unique<TCard>(layout, 0);
    // The constructor makes the first page, so the loop adds pages - 1 more; a value of 1 or less
    // gives one page.
    for (int i = 1; i < pages; ++i)
        card->Add(std::make_unique<TCardPage>(layout));
    card->LayoutPages();
    return card;
}

std::unique_ptr<TCard> CardPrintTest::MakeLabelCard(int pages) {
    auto card = MakeCard(TCardLayout::Label, pages);
    card->Sheet = TSheetGeometry{19, 50, 263, 100, 275, 100, 3, 10};
    // The sheet is set after MakeCard's layout, so the pages are laid out again for it.
    card->LayoutPages();
    return card;
}

void CardPrintTest::AddSeeThroughPicture(TCard& card, int page, int panel, const TRect& bounds, QRgb colour) {
    auto picture = std::make_unique<TPictureObject>(false, false);
    picture->SetGraphic(std::make_unique<TBitmap>(TBitmap::FromImage(HalfSeeThroughImage(40, 40, colour))));
    picture->SetBounds(bounds);
    card.GetPage(page)->GetPanel(panel)->AddObject(std::move(picture));
}

TPrintProbe& CardPrintTest::AddProbe(TCard& card, int page, int panel, const TRect& bounds, TColor color,
                                     int tag) {
    auto probe =
        std::make_unique<TPrintProbe>(bounds, color, tag, Draws, [this] { return int(System->Jobs.size()); });
    TPrintProbe& placed = *probe;
    card.GetPage(page)->GetPanel(panel)->AddObject(std::move(probe));
    // The database is bound after the probe is placed on its panel, to the card's current
    // database.
    placed.BindDatabase(card.Database());
    return placed;
}

void CardPrintTest::ConnectMergeTable(TCard& card, int records) {
    const QString file = Dir.File(QStringLiteral("merge.DB"));
    {
        TTable table;
        table.SetDatabaseName(Dir.Path());
        table.SetTableName(QStringLiteral("merge.DB"));
        table.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
        table.CreateTable();
        table.Open();
        for (int i = 1; i <= records; ++i) {
            table.Append();
            table.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("R%1").arg(i));
            table.Post();
        }
        table.Close();
    }
    card.SetDatabase(file);
    // The merge fields are refreshed after the file is connected, so probes read the first record.
    card.RefreshMergeFields();
}

void CardPrintTest::Print(TCard& card) {
    // These questions appear as message boxes, which reach the hook installed in SetUp.
    TPrintMessageBoxes boxes;
    Print(card, boxes);
}

void CardPdfPrintTest::SetUp() {
    CardPrintTest::SetUp();
    FSavedLocale = QLocale();
    // The previous default locale is saved first and restored in TearDown, so text that depends on
    // the locale is the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Folder = InstallPdfPrinter();
}

void CardPdfPrintTest::TearDown() {
    QLocale::setDefault(FSavedLocale);
    CardPrintTest::TearDown();
}

void CardPrintTest::Print(TCard& card, TPrintQuestions& questions) {
    // The run uses the currently installed printer and the fixture's Dialog, titled "Greeting".
    TCardPrintRun(card, QStringLiteral("Greeting"), Printer(), questions, Dialog).Execute();
}

} // namespace brevanto
