// The thumbnail viewer on a folder of 300 photographs of 3000 x 2000 pixels, each
// a picture of its own (made from a seed of its own: light, things in the scene,
// texture and grain) and written as a camera writes them, JPEG at quality 90.
//
// Measured, each from making the window on the folder:
// - the first screenful: until the list is first painted (its cells with the
//   files' names) and until the thumbnails of the cells in view are painted;
// - every thumbnail: until the last one is made;
// each run right before the limit, the JPEG decoder alone on the same files at
// the size the viewer asks for, on as many threads as the viewer's workers, so
// that both meet the same load of a busy machine ("viewer 1.10x": the median of
// the pairs' ratios). Beside them, a one-thread decode of every photograph at
// full size, what thumbnails cost made the plain way.
//
// The photographs are made once, into "thumbnail-photos" beside the benchmark,
// and used again by later runs.

#include "bench/BenchFigures.h"
#include "foundation/dialogs/DragListBox.h"
#include "viewer/PictureFiles.h"
#include "viewer/PictureRoutines.h"
#include "viewer/ThumbnailForm.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

namespace {

constexpr int PhotoCount = 300;
constexpr int PhotoWidth = 3000;
constexpr int PhotoHeight = 2000;
constexpr int PhotoQuality = 90;
// Bump when the pictures change, so that an older folder is made again.
constexpr int PhotoVersion = 1;
const QSize WindowSize(800, 600);

// Seconds of each run of each measurement, for the summary.
std::map<std::string, std::vector<double>>& Seconds() {
    static std::map<std::string, std::vector<double>> seconds;
    return seconds;
}

// A photograph-like picture: light and colour that change slowly across it, things
// of all sizes with soft edges, texture and grain, in amounts that differ from one
// seed to the next, so that the files differ in size as photographs do.
class TPhotoMaker {
public:
    explicit TPhotoMaker(uint32_t seed) : FRandom(seed), FGrainState(seed * 2654435761u + 1) {}

    QImage Make() {
        QImage photo = Light();
        DrawThings(photo);
        AddTextureAndGrain(photo);
        return photo;
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }
    QColor AnyColour(int alphaLow = 255) {
        return QColor(Uniform(0, 255), Uniform(0, 255), Uniform(0, 255), Uniform(alphaLow, 255));
    }

    QImage Light() {
        QImage coarse(6, 4, QImage::Format_RGB32);
        for (int y = 0; y < coarse.height(); ++y)
            for (int x = 0; x < coarse.width(); ++x)
                coarse.setPixel(x, y, qRgb(Uniform(40, 220), Uniform(40, 220), Uniform(40, 220)));
        return coarse.scaled(PhotoWidth, PhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    void DrawThings(QImage& photo) {
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const int things = Uniform(60, 160);
        for (int i = 0; i < things; ++i) {
            const int size = Uniform(20, 900);
            const QRect box(Uniform(-200, PhotoWidth), Uniform(-200, PhotoHeight), size,
                            Uniform(size / 3, size * 2));
            QLinearGradient shading(box.topLeft(), box.bottomRight());
            shading.setColorAt(0, AnyColour(120));
            shading.setColorAt(1, AnyColour(120));
            painter.setBrush(shading);
            if (i % 3 == 0)
                painter.drawEllipse(box);
            else if (i % 3 == 1)
                painter.drawRoundedRect(box, size / 8, size / 8);
            else
                painter.drawPolygon(QPolygon(
                    {box.topLeft(), box.topRight() + QPoint(Uniform(-100, 100), 0), box.bottomLeft()}));
        }
    }

    // Detail a few pixels across (foliage, fabric) and grain of single pixels, in
    // brightness, as a camera's sensor gives them.
    void AddTextureAndGrain(QImage& photo) {
        const int detail = Uniform(6, 24);
        const int grain = Uniform(5, 16);
        QImage texture(PhotoWidth / 4 + 1, PhotoHeight / 4 + 1, QImage::Format_Grayscale8);
        for (int y = 0; y < texture.height(); ++y) {
            uchar* line = texture.scanLine(y);
            for (int x = 0; x < texture.width(); ++x)
                line[x] = static_cast<uchar>(Uniform(0, 255));
        }
        texture = texture.scaled(PhotoWidth, PhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < PhotoHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            const uchar* shade = texture.constScanLine(y);
            for (int x = 0; x < PhotoWidth; ++x) {
                const int change = (shade[x] - 128) * detail / 128 + Grain(grain);
                const QRgb pixel = line[x];
                line[x] =
                    qRgb(std::clamp(qRed(pixel) + change, 0, 255), std::clamp(qGreen(pixel) + change, 0, 255),
                         std::clamp(qBlue(pixel) + change, 0, 255));
            }
        }
    }

    // A quick random number from -amount to amount (xorshift: the grain needs
    // millions of them).
    int Grain(int amount) {
        FGrainState ^= FGrainState << 13;
        FGrainState ^= FGrainState >> 17;
        FGrainState ^= FGrainState << 5;
        return static_cast<int>(FGrainState % static_cast<uint32_t>(2 * amount + 1)) - amount;
    }

    std::mt19937 FRandom;
    uint32_t FGrainState;
};

QString PhotoName(int i) {
    return QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
}

// The folder of photographs, made (on every core) unless an earlier run made it;
// a file beside it says that it is complete.
const QString& PhotoFolder() {
    static const QString folder = [] {
        QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/thumbnail-photos"));
        const QString done = dir.path() + QStringLiteral(".made-%1").arg(PhotoVersion);
        if (!QFileInfo::exists(done)) {
            dir.removeRecursively();
            dir.mkpath(QStringLiteral("."));
            std::printf("Making %d photographs in %s ...\n", PhotoCount, qPrintable(dir.path()));
            std::fflush(stdout);
            std::vector<int> seeds(PhotoCount);
            std::iota(seeds.begin(), seeds.end(), 0);
            QtConcurrent::blockingMap(seeds, [&dir](int i) {
                TPhotoMaker(static_cast<uint32_t>(i + 1))
                    .Make()
                    .save(dir.filePath(PhotoName(i)), "JPG", PhotoQuality);
            });
            QFile mark(done);
            if (!mark.open(QIODevice::WriteOnly))
                std::printf("Cannot write %s: the photographs will be made again next time.\n",
                            qPrintable(done));
        }
        return dir.path();
    }();
    return folder;
}

QStringList PhotoFiles() {
    QStringList files;
    for (int i = 0; i < PhotoCount; ++i)
        files.append(QDir(PhotoFolder()).filePath(PhotoName(i)));
    return files;
}

// What the window shows of the folder: the files in view and the size their
// thumbnails are decoded at. Found once, from a window of the same size.
struct TScreenful {
    QStringList Files;
    QSize DecodeSize;
};

// The photographs whose cells form's list shows.
std::vector<int> ItemsInView(const ombrix::TThumbnailForm& form) {
    std::vector<int> items;
    TDragListBox* list = form.Files();
    for (int index = 0; index < list->Count(); ++index)
        if (list->visualRect(list->model()->index(index, 0)).intersects(list->viewport()->rect()) &&
            ombrix::PictureKindOfFile(list->ItemText(index)) == ombrix::TPictureKind::pkBitmap)
            items.push_back(index);
    return items;
}

const TScreenful& Screenful() {
    static const TScreenful screenful = [] {
        TScreenful made;
        {
            ombrix::TThumbnailForm form(PhotoFolder());
            form.resize(WindowSize);
            form.show();
            for (int index : ItemsInView(form))
                made.Files.append(form.ItemFileName(index));
            // As the viewer's reader asks the JPEG decoder.
            const QSize photo(PhotoWidth, PhotoHeight);
            const QSize cell = ombrix::ScaleToCell(photo, form.CellWidth());
            made.DecodeSize = ombrix::FitInBoxRect(photo, cell.width(), cell.height()).size();
        }
        ombrix::TThumbnailLoader::Threads().waitForDone();
        return made;
    }();
    return screenful;
}

// Runs the event loop until done holds, waking for every event (each thumbnail
// that comes in is one).
template <typename TCondition>
void RunUntil(const TCondition& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Record(const std::string& name, double seconds) {
    Seconds()[name].push_back(seconds);
}

// Counts the paints of a widget.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Paints() const { return FPaints; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++FPaints;
        return false;
    }

private:
    int FPaints = 0;
};

// Seconds from making a window on the folder until the thumbnails of the
// photographs in view are painted; below 0 when one of them got none. Records
// when the list was first painted (its names, the pictures still to come).
double ViewerFirstScreenful() {
    QElapsedTimer timer;
    timer.start();
    double seconds = -1;
    {
        ombrix::TThumbnailForm form(PhotoFolder());
        form.resize(WindowSize);
        const TPaintCounter listPaints(form.Files()->viewport());
        form.show();
        RunUntil([&listPaints] { return listPaints.Paints() > 0; });
        Record("list painted", timer.nsecsElapsed() / 1e9);
        const std::vector<int> inView = ItemsInView(form);
        const auto screenfulMade = [&] {
            return std::all_of(inView.begin(), inView.end(),
                               [&form](int index) { return form.Thumbnail(index)->HasGraphic(); });
        };
        RunUntil([&] { return screenfulMade() || !form.ThumbnailLoader().Busy(); });
        if (screenfulMade()) {
            benchmark::DoNotOptimize(form.Files()->viewport()->grab());
            seconds = timer.nsecsElapsed() / 1e9;
        }
    }
    // The rest of the folder is not made for this window: it is let go.
    ombrix::TThumbnailLoader::Threads().waitForDone();
    return seconds;
}

// Seconds from making a window on the folder until every thumbnail is made.
double ViewerEveryThumbnail() {
    QElapsedTimer timer;
    timer.start();
    ombrix::TThumbnailForm form(PhotoFolder());
    form.resize(WindowSize);
    form.show();
    RunUntil([&form] { return !form.ThumbnailLoader().Busy(); });
    return timer.nsecsElapsed() / 1e9;
}

// The decoder alone: files decoded at the viewer's size by as many threads as the
// viewer has workers, each taking the next file.
double DecodeScaled(const QStringList& files) {
    const QSize size = Screenful().DecodeSize;
    QElapsedTimer timer;
    timer.start();
    std::atomic<qsizetype> next = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < ombrix::TThumbnailLoader::Threads().maxThreadCount(); ++i)
        threads.emplace_back([&] {
            for (qsizetype file = next++; file < files.size(); file = next++) {
                QImageReader reader(files[file]);
                reader.setScaledSize(size);
                benchmark::DoNotOptimize(reader.read());
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    return timer.nsecsElapsed() / 1e9;
}

// Each run times the viewer and right after it the decoder alone on the same
// files, so that the two meet the same load of a busy machine; the benchmark's
// own figure is the viewer's.
void BM_FirstScreenful(benchmark::State& state) {
    for (auto _ : state) {
        const double viewer = ViewerFirstScreenful();
        if (viewer < 0) {
            state.SkipWithError("a photograph in view got no thumbnail");
            break;
        }
        state.SetIterationTime(viewer);
        Record("screenful", viewer);
        Record("decoder screenful", DecodeScaled(Screenful().Files));
    }
}

void BM_EveryThumbnail(benchmark::State& state) {
    for (auto _ : state) {
        const double viewer = ViewerEveryThumbnail();
        state.SetIterationTime(viewer);
        Record("every", viewer);
        Record("decoder every", DecodeScaled(PhotoFiles()));
    }
}

void BM_OneThreadFullDecode(benchmark::State& state) {
    const QStringList files = PhotoFiles();
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        for (const QString& file : files) {
            QImageReader reader(file);
            benchmark::DoNotOptimize(reader.read());
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        Record("full decode", seconds);
    }
}

// The median of the ratios of the runs of one measurement to their partners'.
double MedianRatio(const char* name, const char* partner) {
    const std::vector<double>& mine = Seconds()[name];
    const std::vector<double>& theirs = Seconds()[partner];
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i)
        ratios.push_back(mine[i] / theirs[i]);
    return Median(ratios);
}

void PrintSummary() {
    const auto median = [](const char* name) { return Median(Seconds()[name]); };
    qint64 smallest = INT64_MAX;
    qint64 largest = 0;
    qint64 total = 0;
    for (const QString& file : PhotoFiles()) {
        const qint64 size = QFileInfo(file).size();
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
        total += size;
    }
    std::printf("%d photographs of %d x %d pixels (JPEG, %.1f to %.1f MB, %.1f MB on average); "
                "%d threads; medians:\n",
                PhotoCount, PhotoWidth, PhotoHeight, smallest / 1e6, largest / 1e6, total / 1e6 / PhotoCount,
                ombrix::TThumbnailLoader::Threads().maxThreadCount());
    std::printf("  first screenful (%lld thumbnails): the list painted after %.3f s, its thumbnails after "
                "%.3f s; decoder alone %.3f s (viewer %.2fx)\n",
                static_cast<long long>(Screenful().Files.size()), median("list painted"), median("screenful"),
                median("decoder screenful"), MedianRatio("screenful", "decoder screenful"));
    std::printf("  every thumbnail: viewer %.2f s, decoder alone %.2f s (viewer %.2fx)\n", median("every"),
                median("decoder every"), MedianRatio("every", "decoder every"));
    std::printf("  one-thread full-size decode of every photograph: %.2f s\n", median("full decode"));
}

} // namespace

BENCHMARK(BM_FirstScreenful)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();
BENCHMARK(BM_EveryThumbnail)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_OneThreadFullDecode)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Screenful();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
