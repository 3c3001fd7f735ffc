// Printing a label document merged with 3,000 records: 100 sheets of 30 labels,
// each sheet a page of the one PDF file the PDF printer makes of the print.
// Every label shows its record's name in a frame. The figure is the wall time
// per sheet, from the first question to the file written.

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

#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

#include <QApplication>
#include <QDir>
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

std::unique_ptr<TCard> MakeLabelCard(const QString& folder) {
    auto card = std::make_unique<TCard>(TCardLayout::Label, 0);
    card->Sheet = TSheetGeometry{19, 50, 263, 100, 275, 100, LabelsAcross, LabelsDown};
    card->LayoutPages();
    auto label = std::make_unique<TBenchLabelObject>();
    label->SetBounds(TRect{10, 10, 250, 90});
    card->GetPage(0)->GetPanel(0)->AddObject(std::move(label));
    card->SetDatabase(QDir(folder).filePath(QStringLiteral("labels.DB")));
    return card;
}

void RemovePdfFiles(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        dir.remove(name);
}

void BM_PrintLabelSheets(benchmark::State& state) {
    QTemporaryDir tables;
    QTemporaryDir output;
    MakeMergeTable(tables.path());
    // The PDF printer: no print queues.
    SetPrinter(std::make_unique<TPrinter>(TPrintSystem{
        [] { return TPrinterQueues{}; }, [](const QString&) { return nullptr; }, [](const TPrintJob&) {}}));
    Printer().PdfOutput().SetFolder(output.path());
    SetMessageDialogHook([](const TMessageDialogRequest&) { return int(mrYes); });
    std::unique_ptr<TCard> card = MakeLabelCard(tables.path());
    const TPrintDialog dialog;
    TPrintMessageBoxes questions;
    for (auto _ : state) {
        TCardPrintRun(*card, QStringLiteral("Labels"), Printer(), questions, dialog).Execute();
        state.PauseTiming();
        RemovePdfFiles(output.path());
        state.ResumeTiming();
    }
    card.reset();
    SetMessageDialogHook(nullptr);
    SetPrinter(nullptr);
    state.counters["sheet"] = benchmark::Counter(Sheets, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintLabelSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints, besides the table, the time per sheet.
class TSheetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const auto sheet = run.counters.find("sheet");
            if (sheet != run.counters.end())
                FSecondsPerSheet = sheet->second.value;
        }
    }
    void PrintSummary(std::ostream& out) const {
        if (FSecondsPerSheet <= 0)
            return;
        out << "Label sheets printed to PDF (" << LabelsAcross * LabelsDown
            << " merged labels each): " << FSecondsPerSheet * 1000 << " ms per sheet, "
            << 1 / FSecondsPerSheet << " sheets per second\n";
    }

private:
    double FSecondsPerSheet = 0;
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
    reporter.PrintSummary(std::cout);
    benchmark::Shutdown();
    return 0;
}
