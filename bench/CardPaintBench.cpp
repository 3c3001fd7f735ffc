// One paint of the document window's page view: a Letter bifold card showing its
// two outside panels with the grid, a few objects and a selection, drawn into a
// picture of the window's page view at 100 % and at 400 %. The figure is the time
// of one whole paint (the grey around the page, the page, margins, grid, fold line,
// border, objects and handles).

#include "carddoc/CardClasses.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/gdi/FontSubstitutes.h"
#include "platform/printer/Printer.h"
#include "tests/editor/CardFormTestSupport.h"

#include <benchmark/benchmark.h>
#include <memory>

#include <QApplication>
#include <QImage>

using namespace brevanto;

namespace {

// The window and what it stands on, made once for all the benchmarks.
class TPaintBench {
public:
    TPaintBench() {
        RegisterCardClasses();
        MainForm = &FMain;
        MetricMeasure = false;
        SetPrinter(std::make_unique<TPrinter>(LetterPrintSystem()));
        FHost.ShowGrid = true;
        FForm = std::make_unique<TCardForm>(FHost);
        FMain.Windows.push_back(FForm.get());
        FForm->resize(1300, 1000);
        FForm->SetCard(std::make_unique<TCard>(TCardLayout::BifoldVertical, 0));
        FForm->SetShownPanels(1u << 0 | 1u << 3);
        AddObjects();
        FForm->show();
    }
    ~TPaintBench() {
        FForm.reset();
        MainForm = nullptr;
    }

    // Paints the page view at the zoom into a picture of its size.
    void Paint(uint16_t zoom) {
        FForm->DTPWindow()->SetZoomFactor(zoom);
        QWidget* surface = FForm->DTPWindow()->Canvas()->Surface();
        if (FImage.size() != surface->size())
            FImage = QImage(surface->size(), QImage::Format_RGB32);
        surface->render(&FImage);
    }

private:
    void AddObjects() {
        const TColor fills[] = {clRed, clTeal, clYellow, clNavy, clLime, clFuchsia};
        int n = 0;
        for (int panel : {0, 3}) {
            for (int k = 0; k < 3; ++k, ++n) {
                auto obj = std::make_unique<TTestCardObject>();
                obj->SetBounds(TRect{50 + 60 * k, 100 + 200 * k, 300 + 60 * k, 250 + 200 * k});
                obj->Fill = fills[n % 6];
                TCardObject* added = obj.get();
                FForm->Card()->GetPage(0)->GetPanel(panel)->AddObject(std::move(obj));
                if (n == 0)
                    FForm->Select(added);
            }
        }
    }

    FakeMainForm FMain;
    FakeCardFormHost FHost;
    std::unique_ptr<TCardForm> FForm;
    QImage FImage;
};

// Made by main inside the application's life.
TPaintBench* PaintBench = nullptr;

void BM_PaintLetterBifold(benchmark::State& state) {
    const auto zoom = static_cast<uint16_t>(state.range(0));
    for (auto _ : state)
        PaintBench->Paint(zoom);
    state.SetLabel(std::to_string(zoom) + " %");
}
BENCHMARK(BM_PaintLetterBifold)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        // The window goes before the application.
        TPaintBench bench;
        PaintBench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        PaintBench = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
