// The thumbnail viewer on a folder of 300 photographs of 3000 x 2000 pixels: the
// thumbnails of every file through the viewer's own loading code, and the time
// until the first screenful is painted, each beside a one-thread full decode of
// the same files with QImageReader.

#include "foundation/dialogs/DragListBox.h"
#include "viewer/ThumbnailForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int PhotoCount = 300;
constexpr int PhotoWidth = 3000;
constexpr int PhotoHeight = 2000;
constexpr int CellWidth = 96;

// Seconds per run of each benchmark, for the ratios printed at the end.
std::map<std::string, double>& SecondsPerRun() {
    static std::map<std::string, double> seconds;
    return seconds;
}

// A picture with detail everywhere, so that the JPEG is as costly to decode as a
// photograph.
QImage PhotoLikeImage() {
    QImage image(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    for (int y = 0; y < PhotoHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < PhotoWidth; ++x)
            line[x] = qRgb((x * 7 + y * 3) % 256, (x ^ y) % 256, (x * y / 64) % 256);
    }
    return image;
}

// The folder of photographs, made once.
const QString& PhotoFolder() {
    static QTemporaryDir folder;
    static const bool made = [] {
        const QString first = folder.filePath(QStringLiteral("photo000.jpg"));
        PhotoLikeImage().save(first, "JPG");
        for (int i = 1; i < PhotoCount; ++i)
            QFile::copy(first, folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
        return true;
    }();
    (void)made;
    static const QString path = folder.path();
    return path;
}

void Record(const std::string& name, double seconds) {
    SecondsPerRun()[name] = seconds;
}

void BM_OneThreadFullDecode(benchmark::State& state) {
    const QStringList files = QDir(PhotoFolder()).entryList(QDir::Files, QDir::Name);
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        for (const QString& file : files) {
            QImageReader reader(QDir(PhotoFolder()).filePath(file));
            benchmark::DoNotOptimize(reader.read());
        }
        total += timer.nsecsElapsed() / 1e9;
    }
    Record("decode", total / state.iterations());
}

void BM_AllThumbnails(benchmark::State& state) {
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        // The form lists its folder when it is shown; the window is tiny so that
        // its own paint makes no thumbnails.
        ombrix::TThumbnailForm form(PhotoFolder());
        form.resize(300, 200);
        form.Files()->resize(1, 1);
        form.show();
        std::vector<int> all(static_cast<std::size_t>(form.Files()->Count()));
        std::iota(all.begin(), all.end(), 0);
        form.FreeThumbnailGraphics();
        timer.start();
        form.MakeThumbnails(all, CellWidth);
        total += timer.nsecsElapsed() / 1e9;
    }
    Record("thumbnails", total / state.iterations());
}

void BM_FirstScreenful(benchmark::State& state) {
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        ombrix::TThumbnailForm form(PhotoFolder());
        form.resize(800, 600);
        form.show();
        benchmark::DoNotOptimize(form.Files()->viewport()->grab());
        total += timer.nsecsElapsed() / 1e9;
    }
    Record("screenful", total / state.iterations());
}

} // namespace

BENCHMARK(BM_OneThreadFullDecode)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_AllThumbnails)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FirstScreenful)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    PhotoFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& seconds = SecondsPerRun();
    if (seconds.count("decode") && seconds.count("thumbnails") && seconds.count("screenful")) {
        const double decode = seconds.at("decode");
        std::printf("%d photographs of %dx%d: one-thread full decode %.2f s; every thumbnail %.2f s "
                    "(%.1fx faster); first screenful %.3f s (%.1fx faster)\n",
                    PhotoCount, PhotoWidth, PhotoHeight, decode, seconds.at("thumbnails"),
                    decode / seconds.at("thumbnails"), seconds.at("screenful"),
                    decode / seconds.at("screenful"));
    }
    return 0;
}
