// The 96-pixel preview of an enhanced metafile whose clip path reaches far
// beyond its picture: a triangle with sides of 30,000 and 99,000 units selected
// as the clip path of a picture 96 units wide, then a filled square over the
// picture; beside it the same picture without the clip path. The figure is the
// time of one whole preview (TMetafile::ToImage at 96 by 96 pixels), which
// should cost what the picture's drawn size costs, whatever the path's size.

#include "platform/metafile/Metafile.h"
#include "tests/platform/metafile/MetafileBuilder.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

namespace {

enum : uint32_t {
    EmrMoveToEx = 27,
    EmrSelectObject = 37,
    EmrCreateBrushIndirect = 39,
    EmrRectangle = 43,
    EmrLineTo = 54,
    EmrBeginPath = 59,
    EmrEndPath = 60,
    EmrCloseFigure = 61,
    EmrSelectClipPath = 67,
};
constexpr int64_t NullPen = 0x80000008;
constexpr int64_t Red = 0x0000FF;
constexpr int RgnCopy = 5;
constexpr int PreviewSide = 96;

// A picture 96 units wide (a frame of one inch at 96 per inch) filled red,
// clipped first by a triangle with sides of extent units when extent is not 0.
QByteArray BigClipPicture(int extent) {
    TEmfBuilder emf(QRect(0, 0, 2540, 2540), 2);
    emf.Record(EmrSelectObject, {NullPen});
    emf.Record(EmrCreateBrushIndirect, {1, 0, Red, 0}).Record(EmrSelectObject, {1});
    if (extent != 0) {
        emf.Record(EmrBeginPath, {}).Record(EmrMoveToEx, {0, 0});
        emf.Record(EmrLineTo, {extent, 0}).Record(EmrLineTo, {0, extent});
        emf.Record(EmrCloseFigure, {}).Record(EmrEndPath, {}).Record(EmrSelectClipPath, {RgnCopy});
    }
    emf.Record(EmrRectangle, {0, 0, PreviewSide, PreviewSide});
    return emf.Bytes();
}

void BM_PreviewOfBigClipPath(benchmark::State& state) {
    const int extent = int(state.range(0));
    const TMetafile metafile(BigClipPicture(extent));
    for (auto _ : state) {
        const QImage preview = metafile.ToImage(QSize(PreviewSide, PreviewSide));
        benchmark::DoNotOptimize(preview.constBits());
    }
    state.SetLabel(extent == 0 ? "no clip path" : "clip path of " + std::to_string(extent) + " units");
}
BENCHMARK(BM_PreviewOfBigClipPath)->Arg(0)->Arg(30000)->Arg(99000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
