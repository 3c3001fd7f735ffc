// Printing a label document merged with 3,000 records of a Paradox table: 100
// sheets of 30 labels (Avery 5160), printed as the document window prints a saved
// document on the PDF printer: one PDF file of 100 pages beside the document,
// named after it. The figure is the wall time from the first question
// to the file written, per sheet and per label:
// - BM_PrintLabelSheets: every label shows its record's name in a frame;
// - BM_PrintBarCodeLabels: every label shows a Code 128 bar code of its record's
//   fourth field beside a headline of its three address fields (the address
//   label);
// - BM_PrintEmptyLabels: the same merge print with nothing on the labels: what
//   the run, the table and the PDF file cost without any object;
// - BM_BarCodeOnPdfCanvas: one bar code drawn 3,000 times on a PDF page's
//   canvas, the share of the bar codes themselves;
// - BM_BarCodeEncoding: 3,000 bar codes encoded and laid out, not drawn.
// After each print, outside the clock, poppler's pdftotext and pdftoppm read the
// file back: a page for every sheet, every label showing the words of its own
// record whole within its edges and nothing else, and on the address labels the
// bar code's ink clear of the address's words.

#include "bench/BenchFigures.h"
#include "bench/PdfPages.h"
#include "bench/WidgetBenchMain.h"
#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/Headline.h"
#include "editor/print/CardPrintRun.h"
#include "editor/print/PrintMessageBoxes.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/barcode/ZintBarcode.h"
#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontSubstitutes.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

using namespace brevanto;

namespace {

constexpr int Sheets = 100;
constexpr int LabelsAcross = 3;
constexpr int LabelsDown = 10;
constexpr int Records = Sheets * LabelsAcross * LabelsDown;

// A label's content: a frame and the name of the merge record.
class TBenchLabelObject : public TCardObject {
    STORED_CLASS(TBenchLabelObject)
public:
    TBenchLabelObject() : TCardObject(false, false) {}

    std::unique_ptr<TCardObject> CreateDefault() const override {
        return std::make_unique<TBenchLabelObject>();
    }
    bool EditProperties() override { return false; }
    QString GetTypeName() const override { return QStringLiteral("Label"); }
    bool HasMergeFields() const override { return true; }
    void BindDatabase(TTable* table) override { FTable = table; }
    void RefreshText() override {
        FName =
            FTable && FTable->Active() ? FTable->FieldByName(QStringLiteral("Name"))->AsString() : QString();
    }
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode) override {
        const TRect r = GetDeviceRect(canvas);
        canvas.Brush().SetStyle(bsClear);
        canvas.Pen().SetColor(clNavy);
        canvas.Rectangle(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
        canvas.Font().SetName(QStringLiteral("Arial"));
        canvas.Font().SetSize(12);
        canvas.TextOut(r.Left + dx + 20, r.Top + dy + 20, FName);
    }

private:
    TTable* FTable = nullptr;
    QString FName;
};

DEFINE_STORED_CLASS(TBenchLabelObject, TCardObject)

// The records' fields: three of the address and the code of the bar code, of
// the record numbered from 1.
QString NameOf(int record) {
    return QStringLiteral("Addressee %1").arg(record);
}
QString StreetOf(int record) {
    return QStringLiteral("%1 Main Street").arg(record);
}
QString CityOf(int) {
    return QStringLiteral("Springfield");
}
// Six digits: a Code 128 bar code of them (about an inch wide) leaves room for
// the address beside it.
QString CodeOf(int record) {
    return QStringLiteral("%1").arg(record, 6, 10, QChar('0'));
}

void MakeMergeTable(const QString& folder) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(QStringLiteral("labels.DB"));
    for (const char* name : {"Name", "Street", "City", "Code"})
        table.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 30);
    table.CreateTable();
    table.Open();
    for (int i = 1; i <= Records; ++i) {
        table.Append();
        table.FieldByName(QStringLiteral("Name"))->SetAsString(NameOf(i));
        table.FieldByName(QStringLiteral("Street"))->SetAsString(StreetOf(i));
        table.FieldByName(QStringLiteral("City"))->SetAsString(CityOf(i));
        table.FieldByName(QStringLiteral("Code"))->SetAsString(CodeOf(i));
        table.Post();
    }
    table.Close();
}

// What a label shows.
enum class TLabelContent { Frame, BarCode, Nothing };

// Where the address label's objects stand on a label of 263 x 100 hundredths: the
// bar code (its size its own, about 100 x 90 with its text) at the left, the address
// right of it.
constexpr TRect BarCodeBounds{10, 5, 110, 90};
constexpr TRect AddressBounds{125, 10, 258, 90};

// A Code 128 bar code of the record's "Code", with its text.
std::unique_ptr<TBarCodeObject> MakeCodeBarCode() {
    auto barCode = std::make_unique<TBarCodeObject>(false, false, bcCode128, true);
    barCode->SetData(QStringLiteral("Code"));
    barCode->SetUseDatabaseField(true);
    return barCode;
}

// A headline of the record's name, street and city, one a line, beside the bar code.
std::unique_ptr<THeadlineObject> MakeAddressHeadline() {
    auto headline = THeadlineObject::CreateSimple(false, false, 0, true, 0, QStringLiteral("Arial"), 8,
                                                  clBlack, {}, QStringLiteral("<Name>\r\n<Street>\r\n<City>"),
                                                  taLeftJustify, 0, false);
    headline->ParseReplacements();
    headline->SetBounds(AddressBounds);
    return headline;
}

// A saved label document "Labels.DTP" in folder, merged with the table there.
std::unique_ptr<TCard> MakeLabelCard(const QString& folder, TLabelContent content) {
    auto card = std::make_unique<TCard>(TCardLayout::Label, 0);
    card->FileName = QDir(folder).filePath(QStringLiteral("Labels.DTP"));
    card->Sheet = TSheetGeometry{19, 50, 263, 100, 275, 100, LabelsAcross, LabelsDown};
    card->LayoutPages();
    TCardPanel* panel = card->GetPage(0)->GetPanel(0);
    if (content == TLabelContent::Frame) {
        auto label = std::make_unique<TBenchLabelObject>();
        label->SetBounds(TRect{10, 10, 250, 90});
        panel->AddObject(std::move(label));
    } else if (content == TLabelContent::BarCode) {
        std::unique_ptr<TBarCodeObject> barCode = MakeCodeBarCode();
        barCode->SetBounds(BarCodeBounds);
        panel->AddObject(std::move(barCode));
        panel->AddObject(MakeAddressHeadline());
    }
    card->SetDatabase(QDir(folder).filePath(QStringLiteral("labels.DB")));
    return card;
}

QStringList PdfFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// The words a label of a record shows, sorted.
QStringList LabelWords(TLabelContent content, int record) {
    QString text;
    if (content == TLabelContent::Frame)
        text = NameOf(record);
    else if (content == TLabelContent::BarCode)
        text = QStringList{NameOf(record), StreetOf(record), CityOf(record), CodeOf(record)}.join(u' ');
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// The label of a sheet (numbered from 0 row by row, as the merge fills them) on
// the paper, in points.
QRectF LabelInPoints(const TSheetGeometry& sheet, int label) {
    constexpr double PointsPerHundredth = 0.72;
    const int column = label % sheet.Across;
    const int row = label / sheet.Across;
    return QRectF((sheet.LeftMargin + column * sheet.HorizontalPitch) * PointsPerHundredth,
                  (sheet.TopMargin + row * sheet.VerticalPitch) * PointsPerHundredth,
                  sheet.LabelWidth * PointsPerHundredth, sheet.LabelHeight * PointsPerHundredth);
}

// The label that holds the whole word; -1 for a word on no label or reaching
// beyond its label (cut off there). Half a point more, for rounding.
int LabelOfWord(const TSheetGeometry& sheet, const TPdfWord& word) {
    for (int label = 0; label < sheet.Across * sheet.Down; ++label)
        if (LabelInPoints(sheet, label).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.Box))
            return label;
    return -1;
}

std::vector<std::vector<TPdfWord>> WordsByLabel(const TSheetGeometry& sheet,
                                                const std::vector<TPdfWord>& page, int pageNumber) {
    std::vector<std::vector<TPdfWord>> labels(sheet.Across * sheet.Down);
    for (const TPdfWord& word : page) {
        const int label = LabelOfWord(sheet, word);
        if (label < 0)
            throw std::runtime_error(
                QStringLiteral("page %1 shows \"%2\" outside its labels or across their edges")
                    .arg(pageNumber)
                    .arg(word.Text)
                    .toStdString());
        labels[label].push_back(word);
    }
    return labels;
}

// Every label shows the words of its own record, and nothing else.
void CheckLabelWords(const TSheetGeometry& sheet, const std::vector<std::vector<TPdfWord>>& pages,
                     TLabelContent content) {
    const int perSheet = sheet.Across * sheet.Down;
    for (int p = 0; p < int(pages.size()); ++p) {
        const std::vector<std::vector<TPdfWord>> labels = WordsByLabel(sheet, pages[p], p + 1);
        for (int label = 0; label < perSheet; ++label) {
            QStringList shown;
            for (const TPdfWord& word : labels[label])
                shown.append(word.Text);
            shown.sort();
            const int record = p * perSheet + label + 1;
            const QStringList expected = LabelWords(content, record);
            if (shown != expected)
                throw std::runtime_error(
                    QStringLiteral("label %1 of page %2 shows \"%3\" instead of record %4's \"%5\"")
                        .arg(label + 1)
                        .arg(p + 1)
                        .arg(shown.join(u' '))
                        .arg(record)
                        .arg(expected.join(u' '))
                        .toStdString());
        }
    }
}

// The box of the ink of a page within area, leaving out the boxes given.
QRectF InkBox(const QImage& page, const QRectF& area, const std::vector<QRectF>& leftOut) {
    QRectF ink;
    const QRect pixels = area.toAlignedRect().intersected(page.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (line[x] >= 160)
                continue;
            const QRectF pixel(x, y, 1, 1);
            if (std::none_of(leftOut.begin(), leftOut.end(),
                             [&](const QRectF& r) { return r.intersects(pixel); }))
                ink |= pixel;
        }
    }
    return ink;
}

QString Describe(const QRectF& r) {
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// On every address label the bar code lies beside the address: the ink of the
// label outside the address's words (the bars and the code under them) does not
// reach into the box of the address's words.
void CheckBarCodesBesideAddresses(const TSheetGeometry& sheet,
                                  const std::vector<std::vector<TPdfWord>>& pages,
                                  const std::vector<QImage>& drawn) {
    if (drawn.size() != pages.size())
        throw std::runtime_error("pdftoppm did not draw every page");
    const int perSheet = sheet.Across * sheet.Down;
    for (int p = 0; p < int(pages.size()); ++p) {
        const std::vector<std::vector<TPdfWord>> labels = WordsByLabel(sheet, pages[p], p + 1);
        for (int label = 0; label < perSheet; ++label) {
            const QString code = CodeOf(p * perSheet + label + 1);
            QRectF address;
            std::vector<QRectF> addressWords;
            for (const TPdfWord& word : labels[label]) {
                if (word.Text == code)
                    continue;
                // A pixel around: the glyphs' smoothing reaches beyond their box.
                addressWords.push_back(word.Box.adjusted(-1, -1, 1, 1));
                address |= word.Box;
            }
            const QRectF barCode = InkBox(drawn[p], LabelInPoints(sheet, label), addressWords);
            if (barCode.isEmpty() || address.isEmpty() || barCode.intersects(address))
                throw std::runtime_error(
                    QStringLiteral("label %1 of page %2: the bar code %3 is not beside the address %4")
                        .arg(label + 1)
                        .arg(p + 1)
                        .arg(Describe(barCode), Describe(address))
                        .toStdString());
        }
    }
}

// What a print must have made: one PDF file beside the document, of a page for
// every sheet, on which every label shows its record (and its bar code beside
// its address). Empty when it did; else what is wrong.
QString CheckPrint(const TCard& card, TLabelContent content) {
    const QFileInfo document(card.FileName);
    const QString expected = document.dir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
    if (Printer().LastFileName() != expected ||
        PdfFiles(document.absolutePath()) != QStringList{QFileInfo(expected).fileName()})
        return QStringLiteral("the print did not make one PDF file beside the document");
    try {
        const std::vector<std::vector<TPdfWord>> pages = PdfWords(expected);
        if (pages.size() != Sheets)
            return QStringLiteral("the PDF file has %1 pages for %2 sheets").arg(pages.size()).arg(Sheets);
        CheckLabelWords(card.Sheet, pages, content);
        if (content == TLabelContent::BarCode) {
            const QTemporaryDir drawn;
            CheckBarCodesBesideAddresses(card.Sheet, pages, PdfPagesInPoints(expected, drawn.path()));
        }
    } catch (const std::runtime_error& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

void PrintLabels(benchmark::State& state, TLabelContent content) {
    QTemporaryDir folder;
    MakeMergeTable(folder.path());
    // The PDF printer: no print queues.
    SetPrinter(std::make_unique<TPrinter>(TPrintSystem{
        [] { return TPrinterQueues{}; }, [](const QString&) { return nullptr; }, [](const TPrintJob&) {}}));
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrYes); });
    std::unique_ptr<TCard> card = MakeLabelCard(folder.path(), content);
    const TPrintDialog dialog;
    TPrintMessageBoxes questions;
    const QString title = QFileInfo(card->FileName).completeBaseName();
    for (auto _ : state) {
        // As the document window prepares a print of its document.
        Printer().SetTitle(title);
        Printer().PdfOutput().SetDocumentFileName(card->FileName);
        TCardPrintRun(*card, title, Printer(), questions, dialog).Execute();
        state.PauseTiming();
        const QString fault = CheckPrint(*card, content);
        if (!fault.isEmpty()) {
            state.SkipWithError(qPrintable(fault));
            break;
        }
        QFile::remove(Printer().LastFileName());
        state.ResumeTiming();
    }
    card.reset();
    SetMessageDialogHook(nullptr);
    SetPrinter(nullptr);
    state.counters["sheet"] = benchmark::Counter(Sheets, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    state.counters["label"] = benchmark::Counter(Records, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

void BM_PrintLabelSheets(benchmark::State& state) {
    PrintLabels(state, TLabelContent::Frame);
}
BENCHMARK(BM_PrintLabelSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintBarCodeLabels(benchmark::State& state) {
    PrintLabels(state, TLabelContent::BarCode);
}
BENCHMARK(BM_PrintBarCodeLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintEmptyLabels(benchmark::State& state) {
    PrintLabels(state, TLabelContent::Nothing);
}
BENCHMARK(BM_PrintEmptyLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bar codes alone: encoded and drawn on a PDF page at the printer's
// resolution, as many times as the print draws them.
void BM_BarCodeOnPdfCanvas(benchmark::State& state) {
    QTemporaryDir output;
    // The bar code draws only on a card.
    TCard card(TCardLayout::Label, 0);
    std::unique_ptr<TBarCodeObject> owned = MakeCodeBarCode();
    TBarCodeObject& barCode = *owned;
    barCode.SetUseDatabaseField(false);
    barCode.SetData(CodeOf(1));
    barCode.SetBounds(BarCodeBounds);
    card.GetPage(0)->GetPanel(0)->AddObject(std::move(owned));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(TPrinter::PdfPixelsPerInch);
        printer.setOutputFileName(QDir(output.path()).filePath(QStringLiteral("codes.pdf")));
        TCanvas canvas(printer);
        for (int i = 0; i < Records; ++i)
            barCode.Draw(canvas, 0, 0, TRenderMode::Print);
    }
    state.counters["label"] = benchmark::Counter(Records, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_BarCodeOnPdfCanvas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bar codes' encoding and layout alone, without drawing: the component is
// loaded and computes its patterns for the printer's resolution, as Draw does.
void BM_BarCodeEncoding(benchmark::State& state) {
    const TBarCodeObject barCode(false, false, bcCode128, true);
    for (auto _ : state) {
        for (int i = 0; i < Records; ++i) {
            TZintBarcode component;
            component.SetBarCodeType(bcCode128);
            component.SetBarWidth(TBarCodeObject::BarWidth(bcCode128));
            component.SetData(CodeOf(i + 1));
            component.ComputeBarPattern(TPrinter::PdfPixelsPerInch);
            component.ComputeAddOnPattern(TPrinter::PdfPixelsPerInch);
            benchmark::DoNotOptimize(component.BarPattern().Bars.data());
        }
    }
    state.counters["label"] = benchmark::Counter(Records, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_BarCodeEncoding)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time of each benchmark (the median of its runs), per sheet and per label,
// and what the bar codes and the rest of the print take of the bar code labels.
void PrintSummary(const TMedianReporter& reporter) {
    struct TFigure {
        const char* Name;
        bool PerSheet;
    };
    for (const TFigure& figure :
         {TFigure{"BM_PrintLabelSheets", true}, TFigure{"BM_PrintBarCodeLabels", true},
          TFigure{"BM_PrintEmptyLabels", true}, TFigure{"BM_BarCodeOnPdfCanvas", false},
          TFigure{"BM_BarCodeEncoding", false}}) {
        const double seconds = reporter.WallSeconds(figure.Name);
        if (seconds <= 0)
            continue;
        std::cout << figure.Name << ": " << seconds << " s";
        if (figure.PerSheet)
            std::cout << ", " << seconds / Sheets * 1000 << " ms per sheet of " << LabelsAcross * LabelsDown;
        std::cout << ", " << seconds / Records * 1e6 << " us per label\n";
    }
    const double labels = reporter.WallSeconds("BM_PrintBarCodeLabels");
    const double empty = reporter.WallSeconds("BM_PrintEmptyLabels");
    const double codes = reporter.WallSeconds("BM_BarCodeOnPdfCanvas");
    const double encoding = reporter.WallSeconds("BM_BarCodeEncoding");
    if (labels <= 0 || empty <= 0 || codes <= 0 || encoding <= 0)
        return;
    std::cout << "Of the " << labels << " s of " << Records << " bar code labels: bar codes " << codes
              << " s (their encoding and layout " << encoding
              << " s, drawing their bars and text into the PDF the rest), the print run without objects "
              << "(merge table, sheets, PDF file) " << empty << " s\n";
}

} // namespace

int main(int argc, char** argv) {
    return RunReportedBenchmarks<TMedianReporter>(
        argc, argv, [](const TMedianReporter& reporter) { PrintSummary(reporter); });
}
