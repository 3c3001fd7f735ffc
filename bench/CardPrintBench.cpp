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

#include "bench/BenchFigures.h"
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

#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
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
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, bool) override {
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

// The records' fields: three of the address and the code of the bar code.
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
        table.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Addressee %1").arg(i));
        table.FieldByName(QStringLiteral("Street"))->SetAsString(QStringLiteral("%1 Main Street").arg(i));
        table.FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Springfield"));
        table.FieldByName(QStringLiteral("Code"))
            ->SetAsString(QStringLiteral("BRV-%1").arg(i, 6, 10, QChar('0')));
        table.Post();
    }
    table.Close();
}

// What a label shows.
enum class TLabelContent { Frame, BarCode, Nothing };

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
    headline->SetBounds(TRect{130, 10, 258, 90});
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
        barCode->SetBounds(TRect{20, 45, 120, 95});
        panel->AddObject(std::move(barCode));
        panel->AddObject(MakeAddressHeadline());
    }
    card->SetDatabase(QDir(folder).filePath(QStringLiteral("labels.DB")));
    return card;
}

QStringList PdfFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// The pages of a PDF file as its page tree counts them; 0 when it cannot be read.
int PdfPages(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(file.readAll());
    int pages = 0;
    static const QRegularExpression count(QStringLiteral("/Count (\\d+)"));
    for (const QRegularExpressionMatch& match : count.globalMatch(text))
        pages = std::max(pages, match.captured(1).toInt());
    return pages;
}

// What a print must have made: one PDF of every sheet, beside the document.
QString CheckPrint(const TCard& card) {
    const QFileInfo document(card.FileName);
    const QString expected = document.dir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
    if (Printer().LastFileName() != expected ||
        PdfFiles(document.absolutePath()) != QStringList{QFileInfo(expected).fileName()})
        return QStringLiteral("the print did not make one PDF file beside the document");
    if (PdfPages(expected) != Sheets)
        return QStringLiteral("the PDF file does not have a page for every sheet");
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
        const QString fault = CheckPrint(*card);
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
    barCode.SetData(QStringLiteral("BRV-000001"));
    barCode.SetBounds(TRect{20, 45, 120, 95});
    card.GetPage(0)->GetPanel(0)->AddObject(std::move(owned));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(TPrinter::PdfPixelsPerInch);
        printer.setOutputFileName(QDir(output.path()).filePath(QStringLiteral("codes.pdf")));
        TCanvas canvas(printer);
        for (int i = 0; i < Records; ++i)
            barCode.Draw(canvas, 0, 0, true);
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
            component.SetData(QStringLiteral("BRV-%1").arg(i, 6, 10, QChar('0')));
            component.ComputeBarPattern(TPrinter::PdfPixelsPerInch);
            component.ComputeAddOnPattern(TPrinter::PdfPixelsPerInch);
            benchmark::DoNotOptimize(component.BarPattern().Bars.data());
        }
    }
    state.counters["label"] = benchmark::Counter(Records, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_BarCodeEncoding)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints, besides the table, the time per sheet and per label of each print,
// and what the bar codes and the rest of the print take of the bar code labels.
class TSheetReporter : public benchmark::ConsoleReporter {
public:
    TSheetReporter() : ConsoleReporter(ConsoleTableOptions()) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            const auto sheet = run.counters.find("sheet");
            const auto label = run.counters.find("label");
            FResults.push_back({run.benchmark_name(), sheet != run.counters.end() ? sheet->second.value : 0,
                                label != run.counters.end() ? label->second.value : 0,
                                run.real_accumulated_time / double(run.iterations)});
        }
    }
    void PrintSummary(std::ostream& out) const {
        for (const TResult& r : FResults) {
            out << r.Name << ": " << r.Seconds << " s";
            if (r.SecondsPerSheet > 0)
                out << ", " << r.SecondsPerSheet * 1000 << " ms per sheet of " << LabelsAcross * LabelsDown;
            if (r.SecondsPerLabel > 0)
                out << ", " << r.SecondsPerLabel * 1e6 << " us per label";
            out << "\n";
        }
        const TResult* labels = Find("BM_PrintBarCodeLabels");
        const TResult* empty = Find("BM_PrintEmptyLabels");
        const TResult* codes = Find("BM_BarCodeOnPdfCanvas");
        const TResult* encoding = Find("BM_BarCodeEncoding");
        if (!labels || !empty || !codes || !encoding)
            return;
        out << "Of the " << labels->Seconds << " s of " << Records << " bar code labels: bar codes "
            << codes->Seconds << " s (their encoding and layout " << encoding->Seconds
            << " s, drawing their bars and text into the PDF the rest), the print run without objects "
            << "(merge table, sheets, PDF file) " << empty->Seconds << " s\n";
    }

private:
    struct TResult {
        std::string Name;
        double SecondsPerSheet;
        double SecondsPerLabel;
        double Seconds;
    };
    const TResult* Find(const std::string& name) const {
        for (const TResult& r : FResults)
            if (r.Name.rfind(name, 0) == 0)
                return &r;
        return nullptr;
    }

    std::vector<TResult> FResults;
};

} // namespace

int main(int argc, char** argv) {
    return RunReportedBenchmarks<TSheetReporter>(
        argc, argv, [](TSheetReporter& reporter) { reporter.PrintSummary(std::cout); });
}
