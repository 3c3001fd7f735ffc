// Printing a label document merged with 3,000 records: 100 sheets of 30 labels,
// printed as the document window prints a saved document on the PDF printer:
// one PDF file of 100 pages beside the document, named after it. Every label
// shows its record's name in a frame. The figure is the wall time per sheet, from
// the first question to the file written (the median over repetitions).

#include "bench/BenchFigures.h"
#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/CardPrintRun.h"
#include "editor/PrintMessageBoxes.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontSubstitutes.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

void MakeMergeTable(const QString& folder) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(QStringLiteral("labels.DB"));
    table.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 30);
    table.CreateTable();
    table.Open();
    for (int i = 1; i <= Records; ++i) {
        table.Append();
        table.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Addressee %1").arg(i));
        table.Post();
    }
    table.Close();
}

// A saved label document "Labels.DTP" in folder, merged with the table there.
std::unique_ptr<TCard> MakeLabelCard(const QString& folder) {
    auto card = std::make_unique<TCard>(TCardLayout::Label, 0);
    card->FileName = QDir(folder).filePath(QStringLiteral("Labels.DTP"));
    card->Sheet = TSheetGeometry{19, 50, 263, 100, 275, 100, LabelsAcross, LabelsDown};
    card->LayoutPages();
    auto label = std::make_unique<TBenchLabelObject>();
    label->SetBounds(TRect{10, 10, 250, 90});
    card->GetPage(0)->GetPanel(0)->AddObject(std::move(label));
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

void BM_PrintLabelSheets(benchmark::State& state) {
    QTemporaryDir folder;
    MakeMergeTable(folder.path());
    // The PDF printer: no print queues.
    SetPrinter(std::make_unique<TPrinter>(TPrintSystem{
        [] { return TPrinterQueues{}; }, [](const QString&) { return nullptr; }, [](const TPrintJob&) {}}));
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrYes); });
    std::unique_ptr<TCard> card = MakeLabelCard(folder.path());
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
}
BENCHMARK(BM_PrintLabelSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console table (coloured only on a terminal) and, after it, the time per
// sheet of the runs themselves: with repetitions, the median of theirs (the
// library's own aggregates, mean, deviation and the rest, are not times per run).
class TSheetReporter : public benchmark::ConsoleReporter {
public:
    TSheetReporter() : ConsoleReporter(ConsoleTableOptions()) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                FSecondsPerSheet.push_back(run.real_accumulated_time / run.iterations / Sheets);
    }
    void PrintSummary() const {
        if (FSecondsPerSheet.empty())
            return;
        std::printf("Label sheets printed to PDF (%d merged labels each): %.2f ms per sheet\n",
                    LabelsAcross * LabelsDown, Median(FSecondsPerSheet) * 1000);
    }

private:
    std::vector<double> FSecondsPerSheet;
};

} // namespace

int main(int argc, char** argv) {
    // A benchmark needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TSheetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
