// Web export of a 4-page Letter document with a picture, a headline and a block of
// text on every page: the time per exported page (picture drawn, compressed by
// Qt's JPEG writer and written, HTML page written), beside the time libjpeg-turbo's
// own compressor (cjpeg, from libjpeg-turbo-progs) takes for the same pixels. The
// exported pixels are written once as PPM files for cjpeg; its process start is
// measured with "cjpeg -version" and taken off. The goal: the export takes at most
// twice what the compressor alone takes.

#include "bench/BenchFigures.h"
#include "bench/WidgetBenchMain.h"
#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/web/WebGen.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/FontSubstitutes.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/printer/Printer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace brevanto;

namespace {

constexpr int Pages = 4;

// The page objects of the document: each draws as its kind does on screen.
class TBenchObject : public TCardObject {
    STORED_CLASS(TBenchObject)
public:
    TBenchObject() : TCardObject(false, false) {}
    std::unique_ptr<TCardObject> CreateDefault() const override { return std::make_unique<TBenchObject>(); }
    bool EditProperties() override { return false; }
    QString GetTypeName() const override { return QStringLiteral("Bench"); }
};
DEFINE_STORED_CLASS(TBenchObject, TCardObject)

// A photograph scaled into its rectangle.
class TBenchPicture : public TBenchObject {
public:
    explicit TBenchPicture(const QImage& photo) : FPhoto(photo) {}
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, bool) override {
        const TRect r = GetScreenRect();
        canvas.StretchDraw(TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}, FPhoto);
    }

private:
    QImage FPhoto;
};

class TBenchHeadline : public TBenchObject {
public:
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, bool) override {
        const TRect r = GetScreenRect();
        canvas.Font().SetName(QStringLiteral("Arial"));
        canvas.Font().SetSize(40);
        canvas.Font().SetStyle(TFontStyles{fsBold});
        canvas.Font().SetColor(clNavy);
        canvas.Brush().SetStyle(bsClear);
        canvas.TextOut(r.Left + dx, r.Top + dy, QStringLiteral("Summer Open House"));
    }
};

class TBenchText : public TBenchObject {
public:
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, bool) override {
        TRect r = GetScreenRect();
        r = TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
        canvas.Font().SetName(QStringLiteral("Times New Roman"));
        canvas.Font().SetSize(12);
        canvas.Font().SetStyle(TFontStyles());
        canvas.Font().SetColor(clBlack);
        canvas.Brush().SetStyle(bsClear);
        QString text;
        for (int i = 0; i < 12; ++i)
            text +=
                QStringLiteral("Join us in the garden for music, food and the first look at our new rooms. ");
        canvas.DrawText(text, r, DT_LEFT | DT_WORDBREAK);
    }
};

// Smooth colour with grain, as a photograph compresses.
QImage MakePhoto() {
    QImage photo(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x * 255 / photo.width() + grain) % 256, (y * 255 / photo.height() + grain) % 256,
                           (128 + grain + (x + y) / 20) % 256);
        }
    }
    return photo;
}

std::unique_ptr<TCard> MakeDocument() {
    auto card = std::make_unique<TCard>(TCardLayout::CertificatePortrait, 0);
    for (int i = 1; i < Pages; ++i)
        card->Add(std::make_unique<TCardPage>(TCardLayout::CertificatePortrait));
    card->LayoutPages();
    const QImage photo = MakePhoto();
    for (int i = 0; i < Pages; ++i) {
        TCardPanel& panel = *card->GetPage(i)->GetPanel(0);
        auto headline = std::make_unique<TBenchHeadline>();
        headline->SetBounds(TRect{50, 50, 750, 150});
        panel.AddObject(std::move(headline));
        auto picture = std::make_unique<TBenchPicture>(photo);
        picture->SetBounds(TRect{50, 200, 750, 725});
        panel.AddObject(std::move(picture));
        auto text = std::make_unique<TBenchText>();
        text->SetBounds(TRect{50, 760, 750, 1000});
        text->LinkType = ltNextPage;
        panel.AddObject(std::move(text));
    }
    return card;
}

struct TFixture {
    TFixture() {
        MetricMeasure = false;
        // The PDF printer on Letter paper: no print queues.
        SetPrinter(std::make_unique<TPrinter>(TPrintSystem{[] { return TPrinterQueues{}; },
                                                           [](const QString&) { return nullptr; },
                                                           [](const TPrintJob&) {}}));
        Card = MakeDocument();
        for (int i = 0; i < Pages; ++i) {
            const QString ppm = QDir(Folder.path()).filePath(QStringLiteral("page%1.ppm").arg(i + 1));
            TWebPageGenerator::RenderPanel(*Card->GetPage(i)->GetPanel(0))
                .convertToFormat(QImage::Format_RGB888)
                .save(ppm, "PPM");
            Pixels.append(ppm);
        }
    }
    ~TFixture() {
        Card.reset();
        SetPrinter(nullptr);
    }
    QTemporaryDir Folder;
    std::unique_ptr<TCard> Card;
    QStringList Pixels;
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void ExportInto(benchmark::State& state, const QString& folder) {
    TFixture& f = Fixture();
    TWebPageGenerator generator;
    if (!generator.SetFolder(folder)) {
        state.SkipWithError("the folder cannot be made");
        return;
    }
    for (auto _ : state)
        generator.GenerateSite(*f.Card, 0);
    state.counters["page"] = benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// Into the temporary folder, on the disk: every file is made durable.
void BM_WebExport(benchmark::State& state) {
    ExportInto(state, QDir(Fixture().Folder.path()).filePath(QStringLiteral("site")));
}
BENCHMARK(BM_WebExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into memory (/dev/shm), where making a file durable costs nothing: the
// export's own work.
void BM_WebExportInMemory(benchmark::State& state) {
    QTemporaryDir folder(QStringLiteral("/dev/shm/brevanto-web-XXXXXX"));
    if (!folder.isValid()) {
        state.SkipWithError("/dev/shm is not available");
        return;
    }
    ExportInto(state, folder.path());
}
BENCHMARK(BM_WebExportInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of the export: drawing the pictures, and Qt's JPEG writer on them.
void BM_DrawPictures(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        for (int i = 0; i < Pages; ++i)
            benchmark::DoNotOptimize(TWebPageGenerator::RenderPanel(*f.Card->GetPage(i)->GetPanel(0)));
    }
}
BENCHMARK(BM_DrawPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtJpegWriter(benchmark::State& state) {
    TFixture& f = Fixture();
    std::vector<QImage> pictures;
    for (int i = 0; i < Pages; ++i)
        pictures.push_back(TWebPageGenerator::RenderPanel(*f.Card->GetPage(i)->GetPanel(0)));
    for (auto _ : state) {
        for (const QImage& picture : pictures)
            benchmark::DoNotOptimize(TWebPageGenerator::EncodeJpeg(picture, QString()));
    }
}
BENCHMARK(BM_QtJpegWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

bool RunCjpeg(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("cjpeg"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

void BM_Cjpeg(benchmark::State& state) {
    TFixture& f = Fixture();
    if (QStandardPaths::findExecutable(QStringLiteral("cjpeg")).isEmpty()) {
        state.SkipWithError("cjpeg is not installed (libjpeg-turbo-progs)");
        return;
    }
    const QString out = QDir(f.Folder.path()).filePath(QStringLiteral("cjpeg.jpg"));
    for (auto _ : state) {
        for (const QString& ppm : f.Pixels) {
            if (!RunCjpeg({QStringLiteral("-outfile"), out, ppm})) {
                state.SkipWithError("cjpeg failed");
                return;
            }
        }
    }
}
BENCHMARK(BM_Cjpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// What starting cjpeg costs without compressing anything, as many times.
void BM_CjpegStart(benchmark::State& state) {
    if (QStandardPaths::findExecutable(QStringLiteral("cjpeg")).isEmpty()) {
        state.SkipWithError("cjpeg is not installed (libjpeg-turbo-progs)");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < Pages; ++i)
            RunCjpeg({QStringLiteral("-version")});
    }
}
BENCHMARK(BM_CjpegStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console table, then the time per page of each benchmark (the median of its
// runs) and the export against the compressor alone.
class TWebReporter : public benchmark::ConsoleReporter {
public:
    TWebReporter() : ConsoleReporter(ConsoleTableOptions()) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                FSecondsPerPage[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                                      run.iterations / Pages);
    }
    void PrintSummary() const {
        const double exportTime = Figure("BM_WebExport");
        const double inMemory = Figure("BM_WebExportInMemory");
        const double compressor = Figure("BM_Cjpeg") - Figure("BM_CjpegStart");
        std::printf("Web export of a %d-page Letter document: %.2f ms per page onto the disk, %.2f ms into "
                    "memory (drawing %.2f ms, Qt's JPEG writer %.2f ms)\n",
                    Pages, exportTime * 1000, inMemory * 1000, Figure("BM_DrawPictures") * 1000,
                    Figure("BM_QtJpegWriter") * 1000);
        if (compressor > 0)
            std::printf(
                "cjpeg on the same pixels: %.2f ms per page (its start taken off); export: %.2fx cjpeg "
                "onto the disk, %.2fx into memory (goal: at most 2x)\n",
                compressor * 1000, exportTime / compressor, inMemory / compressor);
    }

private:
    double Figure(const std::string& name) const {
        const auto found = FSecondsPerPage.find(name);
        return found == FSecondsPerPage.end() ? 0 : Median(found->second);
    }

    std::map<std::string, std::vector<double>> FSecondsPerPage;
};

} // namespace

int main(int argc, char** argv) {
    return RunReportedBenchmarks<TWebReporter>(argc, argv,
                                               [](TWebReporter& reporter) { reporter.PrintSummary(); });
}
