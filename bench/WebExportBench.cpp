// Web export of a 4-page Letter document whose pages hold an object of every kind
// (a headline, a photograph, shapes, a line, a text frame, a bar code, a table, a
// comb and a field), their text, pictures and colours differing from page to
// page: the time per exported page (picture drawn, compressed by
// Qt's JPEG writer and written, HTML page written), beside the time libjpeg-turbo's
// own compressor (cjpeg, from libjpeg-turbo-progs) takes for the same pixels. The
// exported pixels are written once as PPM files for cjpeg; its process start is
// measured with "cjpeg -version" and taken off. The goal: the export takes at most
// twice what the compressor alone takes. After its runs each export checks the
// site it wrote: every page, each naming a picture of its own that is there, not
// blank, and unlike the others.

#include "bench/BenchFigures.h"
#include "bench/ObjectSamples.h"
#include "bench/WidgetBenchMain.h"
#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/web/WebGen.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/printer/Printer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace brevanto;

namespace {

constexpr int Pages = 4;

// Where the objects of a page stand (hundredths of an inch on its panel): every
// kind of object, its content differing from page to page.
struct TPlacedSample {
    TSampleKind Kind;
    TRect Bounds;
};
constexpr TPlacedSample PageLayout[] = {
    {TSampleKind::Headline, TRect{50, 40, 750, 130}},
    {TSampleKind::Picture, TRect{50, 150, 500, 490}},
    {TSampleKind::Rectangle, TRect{530, 150, 750, 250}},
    {TSampleKind::RoundedRectangle, TRect{530, 270, 750, 370}},
    {TSampleKind::Ellipse, TRect{530, 390, 750, 490}},
    {TSampleKind::Line, TRect{50, 515, 750, 515}},
    {TSampleKind::TextFrame, TRect{50, 540, 500, 820}},
    {TSampleKind::BarCode, TRect{530, 540, 750, 640}},
    {TSampleKind::Grid, TRect{530, 680, 750, 780}},
    {TSampleKind::Comb, TRect{50, 850, 500, 900}},
    {TSampleKind::Field, TRect{530, 850, 750, 900}},
};

std::unique_ptr<TCard> MakeDocument() {
    auto card = std::make_unique<TCard>(TCardLayout::CertificatePortrait, 0);
    for (int i = 1; i < Pages; ++i)
        card->Add(std::make_unique<TCardPage>(TCardLayout::CertificatePortrait));
    card->LayoutPages();
    for (int i = 0; i < Pages; ++i) {
        TCardPanel& panel = *card->GetPage(i)->GetPanel(0);
        for (const TPlacedSample& sample : PageLayout) {
            std::unique_ptr<TCardObject> obj = MakeSampleObject(sample.Kind, i, sample.Bounds);
            // The text leads on to the next page.
            if (sample.Kind == TSampleKind::TextFrame)
                obj->LinkType = ltNextPage;
            panel.AddObject(std::move(obj));
        }
    }
    return card;
}

// Some pixel of the picture is not white.
bool HasInk(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 200)
                return true;
    return false;
}

// What an export into folder must have written: every page of the document, each
// naming a picture of its own, which is there, readable, not blank and unlike the
// other pages' pictures. Empty when it did; else what is wrong.
QString CheckSite(const TWebPageGenerator& generator, const TWebSiteReport& report) {
    if (report.PagesWritten != Pages || !report.LeftOut.empty() || !report.LeftOutLinks.empty())
        return QStringLiteral("the export wrote %1 of %2 pages").arg(report.PagesWritten).arg(Pages);
    static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    const QDir folder(generator.Folder());
    QStringList names;
    std::vector<QImage> pictures;
    for (int n = 1; n <= Pages; ++n) {
        QFile page(folder.filePath(generator.PageName(n)));
        if (!page.open(QIODevice::ReadOnly))
            return QStringLiteral("page %1 (%2) was not written").arg(n).arg(page.fileName());
        const QRegularExpressionMatch named = image.match(QString::fromUtf8(page.readAll()));
        if (!named.hasMatch())
            return QStringLiteral("page %1 names no picture").arg(n);
        if (names.contains(named.captured(1)))
            return QStringLiteral("page %1 names the picture of another page").arg(n);
        names.append(named.captured(1));
        const QImage picture(folder.filePath(named.captured(1)));
        if (picture.isNull() || !HasInk(picture))
            return QStringLiteral("the picture %1 of page %2 is missing or blank")
                .arg(named.captured(1))
                .arg(n);
        for (std::size_t other = 0; other < pictures.size(); ++other)
            if (pictures[other] == picture)
                return QStringLiteral("pages %1 and %2 show the same picture").arg(other + 1).arg(n);
        pictures.push_back(picture);
    }
    return {};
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

// Made by main inside the application's life.
TFixture* CurrentFixture = nullptr;

TFixture& Fixture() {
    return *CurrentFixture;
}

void ExportInto(benchmark::State& state, const QString& folder) {
    TFixture& f = Fixture();
    TWebPageGenerator generator;
    if (!generator.SetFolder(folder)) {
        state.SkipWithError("the folder cannot be made");
        return;
    }
    TWebSiteReport report;
    for (auto _ : state)
        report = generator.GenerateSite(*f.Card, 0);
    const QString fault = CheckSite(generator, report);
    if (!fault.isEmpty()) {
        state.SkipWithError(qPrintable(fault));
        return;
    }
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

// The time per page of each benchmark (the median of its runs) and the export
// against the compressor alone.
void PrintSummary(const TMedianReporter& reporter) {
    const auto perPage = [&reporter](const char* name) { return reporter.WallSeconds(name) / Pages; };
    const double exportTime = perPage("BM_WebExport");
    const double inMemory = perPage("BM_WebExportInMemory");
    const double compressor = perPage("BM_Cjpeg") - perPage("BM_CjpegStart");
    std::printf("Web export of a %d-page Letter document: %.2f ms per page onto the disk, %.2f ms into "
                "memory (drawing %.2f ms, Qt's JPEG writer %.2f ms)\n",
                Pages, exportTime * 1000, inMemory * 1000, perPage("BM_DrawPictures") * 1000,
                perPage("BM_QtJpegWriter") * 1000);
    if (compressor > 0)
        std::printf("cjpeg on the same pixels: %.2f ms per page (its start taken off); export: %.2fx cjpeg "
                    "onto the disk, %.2fx into memory (goal: at most 2x)\n",
                    compressor * 1000, exportTime / compressor, inMemory / compressor);
}

} // namespace

int main(int argc, char** argv) {
    TMedianReporter reporter;
    const int result = RunWidgetBenchmarks(argc, argv, CurrentFixture, &reporter);
    PrintSummary(reporter);
    return result;
}
