// One paint of the document window's page view: a Letter bifold card showing its
// two outside panels with the grid, a few objects and a selection, at 100 % and at
// 400 %. At each zoom the window is made large enough to show the whole page and
// the grey around it, and one paint draws all of it into a picture. The figure is
// the time of that paint (the grey around the page, the page, margins, grid, fold
// line, border, objects and handles).

#include "bench/WidgetBenchMain.h"
#include "carddoc/CardClasses.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/printer/Printer.h"
#include "tests/editor/CardFormTestSupport.h"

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

    // Sets the zoom and sizes the window so that its page view shows the whole
    // scrolled extent (the page and the grey around it) with no scroll bars.
    // False when the window cannot be made to fit it.
    bool ShowWholePage(uint16_t zoom) {
        FForm->DTPWindow()->SetZoomFactor(zoom);
        const TZoomableCanvas* canvas = FForm->DTPWindow()->Canvas();
        // Scroll bars that come or go change the room; a few rounds settle it.
        for (int round = 0; round < 4; ++round) {
            const QSize missing = QSize(canvas->HorzRange(), canvas->VertRange()) - canvas->Surface()->size();
            if (missing.isNull())
                break;
            FForm->resize(FForm->size() + missing);
            QApplication::processEvents();
        }
        const QSize surface = canvas->Surface()->size();
        FImage = QImage(surface, QImage::Format_RGB32);
        return surface == QSize(canvas->HorzRange(), canvas->VertRange()) && canvas->HorzPosition() == 0 &&
               canvas->VertPosition() == 0;
    }
    QSize PaintSize() const { return FImage.size(); }

    // Paints the page view into a picture of its size.
    void Paint() { FForm->DTPWindow()->Canvas()->Surface()->render(&FImage); }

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
    if (!PaintBench->ShowWholePage(zoom)) {
        state.SkipWithError("the window cannot show the whole page");
        return;
    }
    for (auto _ : state)
        PaintBench->Paint();
    const QSize size = PaintBench->PaintSize();
    state.SetLabel(std::to_string(zoom) + " %, " + std::to_string(size.width()) + " x " +
                   std::to_string(size.height()) + " pixels");
}
BENCHMARK(BM_PaintLetterBifold)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, PaintBench);
}
