#pragma once

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "editor/print/PrintQuestions.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Colors.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrintSystem.h"
#include "tests/carddoc/CardTestSupport.h"

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QList>
#include <QLocale>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class TCardPage;

namespace brevanto {

// One Draw of a probe: the job it went into (0 for the first job of the run), the
// probe's tag, the merge record it showed, where it was drawn and whether mirrored.
struct TProbeDraw {
    int Job = 0;
    int Tag = 0;
    QString Record;
    int32_t Dx = 0;
    int32_t Dy = 0;
    bool Mirrored = false;
};

// A page object that fills its rectangle with its colour, shows the "Name" of
// the merge record and writes each Draw into a log.
class TPrintProbe : public TTestCardObject {
public:
    TPrintProbe(const TRect& bounds, TColor color, int tag, std::vector<TProbeDraw>& log,
                std::function<int()> currentJob);

    TColor Color;
    int Tag;
    QString Record;
    // Runs before each Draw; a test makes drawing fail with it.
    std::function<void(TPrintProbe& probe)> BeforeDraw;

    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    void DrawMirrored(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    void RefreshText() override;

private:
    void Fill(TCanvas& canvas, int32_t dx, int32_t dy, bool mirrored);

    std::vector<TProbeDraw>& FLog;
    std::function<int()> FCurrentJob;
};

// A print system with one queue whose device is a PDF printer of the given paper
// with a quarter inch that cannot be printed on each edge, at 300 pixels per inch.
// Each job handed to the queue is kept as a file of its own in folder.
class RecordingPrintSystem {
public:
    static constexpr int PixelsPerInch = 300;

    RecordingPrintSystem(QPageSize::PageSizeId paper, QString folder);

    TPrintSystem System();

    // The files of the jobs in the order they were handed over.
    QStringList Jobs;
    // When not empty, the queue refuses every job with this reason.
    QString Refusal;

private:
    QPageSize::PageSizeId FPaper;
    QString FFolder;
};

// Questions answered without message boxes: Yes to the merge question, No to crop
// marks and OK for the other side unless a test says otherwise. Each question
// asked is noted by the name of its method, with the number of jobs handed over
// by then.
class FakePrintQuestions : public TPrintQuestions {
public:
    explicit FakePrintQuestions(std::function<int()> jobs) : FJobs(std::move(jobs)) {}

    bool Merge = true;
    bool Crop = false;
    bool OtherSide = true;
    QStringList Asked;
    std::vector<int> JobsAtQuestion;

    bool MergePrint() override { return Ask(QStringLiteral("MergePrint"), Merge); }
    bool CropMarks() override { return Ask(QStringLiteral("CropMarks"), Crop); }
    bool OtherSideReady() override { return Ask(QStringLiteral("OtherSideReady"), OtherSide); }

private:
    bool Ask(const QString& question, bool answer);

    std::function<int()> FJobs;
};

// A page of a PDF file (the first unless given) drawn at dpi pixels per inch
// (pdftoppm).
QImage RenderPdfPage(const QString& pdfFile, int dpi, int page = 1);
// A part of such a page, in its pixels: a whole page at a printer's resolution
// may be larger than a picture Qt reads.
QImage RenderPdfArea(const QString& pdfFile, int dpi, const QRect& area, int page = 1);
// The pages of a PDF file as poppler counts them (pdfinfo); -1 when it cannot.
int PdfPageCount(const QString& pdfFile);
// Writes card into the object file fileName and returns the file's bytes.
QByteArray SavedCardBytes(const TCard& card, const QString& fileName);
// The text of a PDF file as pdftotext reads it; a failure of the test when it
// cannot be read.
QString PdfText(const QString& pdfFile);
// A block of text of a PDF file as pdftotext lays it out (-bbox-layout): its
// lines, each its words joined by a blank, and the width of each in points.
struct TPdfTextBlock {
    QStringList Lines;
    QList<double> Widths;
};
// The blocks of every page in the order pdftotext reads them; a failure of the
// test when the file cannot be read.
QList<TPdfTextBlock> PdfTextBlocks(const QString& pdfFile);
// The colour of the picture of a page drawn at dpi at a point of the paper given
// in hundredths of an inch.
QColor PaperColor(const QImage& page, int dpi, TPoint hundredths);
// Some pixel within two pixels of the point is dark.
bool DarkNear(const QImage& page, int dpi, TPoint hundredths);

// How many stretches of dark pixels a row of a picture has from x1 to x2 (x2
// left out): the dashes of a dashed line.
int DarkRuns(const QImage& page, int y, int x1, int x2);
// A horizontal line one point wide in a style, four inches long, one inch from
// the left of the first panel of a card's first page and three from its top.
inline constexpr TRect StyledLineBounds{100, 300, 500, 300};
TCardObject& AddStyledLine(TCard& card, TPenStyle style);
// The dashes of that line as the document window shows it at 100 percent.
int ScreenDashes(TCardObject& line);

// A point of a label sheet (hundredths of the paper) and the colour it shows.
struct TSheetPoint {
    TPoint At;
    TColor Color;
};
// The merge records R1 to R4 of an object larger than its label on every side,
// on the sheet of CardPrintTest::MakeLabelCard, clipped each to its own label:
// points inset from the edges of the four labels in their records' colours
// (OversizedLabelColor), and white points around them, in the gaps between the
// labels, above the sheet and on the empty labels next to them.
std::vector<TSheetPoint> ClippedLabelPoints(int32_t inset);
// The colour of the merge record shown (R1 red, R2 blue, R3 lime, R4 yellow).
TColor OversizedLabelColor(const QString& record);
// Reaching beyond its label on every side.
inline constexpr TRect OversizedLabelBounds{-60, -40, 330, 140};

// Every printing test runs with the card model's fakes, a recording printer on
// Letter paper (printable page 800 x 1050 hundredths at (25, 25)) and message boxes
// answered by Answer: Yes to the merge question, No to crop marks, OK for the other
// side, unless a test says otherwise.
class CardPrintTest : public CardModelTest {
protected:
    void SetUp() override;

    // Installs a new recording printer of that paper.
    void InstallPrinter(QPageSize::PageSizeId paper);
    // Installs a printer without queues, the PDF printer, writing into the folder
    // "pdf" of Dir, which is returned.
    QString InstallPdfPrinter();

    // A card of the layout with pages pages, laid out on the current printer.
    std::unique_ptr<TCard> MakeCard(TCardLayout layout, int pages = 1);
    // A label document of pages pages whose sheet holds 3 x 10 labels of 263 x 100
    // hundredths, 275 x 100 apart, from (19, 50).
    std::unique_ptr<TCard> MakeLabelCard(int pages = 1);
    // Puts a probe on a panel of a page of card.
    TPrintProbe& AddProbe(TCard& card, int page, int panel, const TRect& bounds, TColor color, int tag = 0);
    // Puts on a panel of a page of card a picture object of HalfSeeThroughImage
    // (its left half opaque in colour, its right half see-through).
    void AddSeeThroughPicture(TCard& card, int page, int panel, const TRect& bounds, QRgb colour);
    // A Paradox table "merge.DB" of records records whose "Name" is "R1", "R2" ...,
    // connected to card as its merge table.
    void ConnectMergeTable(TCard& card, int records);

    // Prints card on the program's printer as the document window titled
    // "Greeting" does: the questions as message boxes.
    void Print(TCard& card);
    // The same with the questions answered by questions.
    void Print(TCard& card, TPrintQuestions& questions);

    std::unique_ptr<RecordingPrintSystem> System;
    TPrintDialog Dialog;
    std::vector<TProbeDraw> Draws;
    // The boxes shown, and how many jobs had been handed over when each showed.
    std::vector<TMessageDialogRequest> Boxes;
    std::vector<int> JobsAtBox;
    std::function<int(const TMessageDialogRequest& request)> Answer;
};

// Printing to the PDF printer (no print queues) on Letter paper: its printable
// page is 800 x 1050 hundredths at (25, 25), as on the recording printer.
class CardPdfPrintTest : public CardPrintTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The one file a print titled "Greeting" is to make.
    QString GreetingPdf() const { return Folder + QStringLiteral("/Greeting.pdf"); }

    QString Folder;
    FakePrintQuestions Questions{[] { return 0; }};

private:
    QLocale FSavedLocale;
};

// The texts of the questions.
extern const QString MergeQuestion;
extern const QString CropMarksQuestion;
extern const QString OtherSideQuestion;

} // namespace brevanto
