// One paint of the document window's page view: a Letter bifold card showing its
// two outside panels with the grid, 200 objects of every kind the card model has
// (headlines, text frames, pictures, lines, shapes, bar codes, combs, tables and
// fields, mixed, 100 on each panel) and a selection, at 100 % and at 400 %. At
// each zoom the window is made large enough to show the whole page and the grey
// around it, and one paint draws all of it into a picture. The figure is the time
// of that paint (the grey around the page, the page, margins, grid, fold line,
// border, objects and handles); beside it the paint of the same page without
// objects, the yardstick of what the objects cost. After its runs the benchmark
// checks that every object painted something: its area differs from the empty
// page's.

#include "bench/BenchFigures.h"
#include "bench/ObjectSamples.h"
#include "bench/WidgetBenchMain.h"
#include "carddoc/CardClasses.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/printer/Printer.h"
#include "tests/editor/CardFormTestSupport.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>

using namespace brevanto;

namespace {

constexpr int ObjectsPerPanel = 100;
constexpr int ColumnsPerPanel = 5;
constexpr int ShownPanels[] = {0, 3};

// The window and what it stands on, made once for all the benchmarks: the card
// with the objects and the same card without them, either of which the window
// shows.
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
        FForm->SetShownPanels(ShownPanelSet());
        AddObjects();
        FOther = std::make_unique<TCard>(TCardLayout::BifoldVertical, 0);
        FForm->show();
    }
    ~TPaintBench() {
        FOther.reset();
        FForm.reset();
        MainForm = nullptr;
    }

    // Shows the card with the objects or the one without.
    void ShowObjects(bool objects) {
        if (FObjectsShown == objects)
            return;
        FOther = FForm->SetCard(std::move(FOther));
        // Showing the panels clears the selection.
        FForm->SetShownPanels(ShownPanelSet());
        if (objects)
            FForm->Select(FSelected);
        FObjectsShown = objects;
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
    const QImage& Painted() const { return FImage; }

    // Paints the page view into a picture of its size.
    void Paint() { FForm->DTPWindow()->Canvas()->Surface()->render(&FImage); }

    // The objects whose area in the last paint is the same as in blank, the page
    // painted without objects; empty when every object painted something.
    QStringList UnpaintedObjects(const QImage& blank) const {
        QStringList unpainted;
        for (int panel : ShownPanels) {
            const TCardPanel& objects = *FForm->Card()->GetPage(0)->GetPanel(panel);
            for (int32_t i = 0; i < objects.Count(); ++i) {
                TCardObject* obj = objects.GetItem(i);
                const TRect r = FForm->GetObjectWindowRect(obj);
                const QRect area = QRect(r.Left, r.Top, r.Width(), r.Height()).intersected(FImage.rect());
                if (blank.size() != FImage.size() || area.isEmpty() || blank.copy(area) == FImage.copy(area))
                    unpainted.append(
                        QStringLiteral("%1 %2 on panel %3").arg(obj->GetTypeName()).arg(i + 1).arg(panel));
            }
        }
        return unpainted;
    }

private:
    static uint32_t ShownPanelSet() {
        uint32_t set = 0;
        for (int panel : ShownPanels)
            set |= 1u << panel;
        return set;
    }

    // The objects in rows of cells over each shown panel, the kinds taking turns,
    // each a little inside its cell; the first rectangle is selected.
    void AddObjects() {
        int n = 0;
        for (int panel : ShownPanels) {
            TCardPanel& objects = *FForm->Card()->GetPage(0)->GetPanel(panel);
            const int rows = (ObjectsPerPanel + ColumnsPerPanel - 1) / ColumnsPerPanel;
            const int32_t width = objects.Size().X / ColumnsPerPanel;
            const int32_t height = objects.Size().Y / rows;
            for (int k = 0; k < ObjectsPerPanel; ++k, ++n) {
                const int32_t left = (k % ColumnsPerPanel) * width;
                const int32_t top = (k / ColumnsPerPanel) * height;
                const auto kind = TSampleKind(n % SampleKindCount);
                TRect bounds{left + 2, top + 2, left + width - 2, top + height - 2};
                if (kind == TSampleKind::Line)
                    bounds.Top = bounds.Bottom = top + height / 2;
                std::unique_ptr<TCardObject> obj = MakeSampleObject(kind, n, bounds);
                if (!FSelected && kind == TSampleKind::Rectangle)
                    FSelected = obj.get();
                objects.AddObject(std::move(obj));
            }
        }
        FForm->Select(FSelected);
    }

    FakeMainForm FMain;
    FakeCardFormHost FHost;
    std::unique_ptr<TCardForm> FForm;
    std::unique_ptr<TCard> FOther;
    TCardObject* FSelected = nullptr;
    bool FObjectsShown = true;
    QImage FImage;
};

// Made by main inside the application's life.
TPaintBench* PaintBench = nullptr;

// The page without objects, then with them: paints the page and checks that
// every object painted something.
void PaintPage(benchmark::State& state, bool objects) {
    const auto zoom = static_cast<uint16_t>(state.range(0));
    PaintBench->ShowObjects(false);
    if (!PaintBench->ShowWholePage(zoom)) {
        state.SkipWithError("the window cannot show the whole page");
        return;
    }
    PaintBench->Paint();
    const QImage blank = PaintBench->Painted();
    PaintBench->ShowObjects(objects);
    if (!PaintBench->ShowWholePage(zoom)) {
        state.SkipWithError("the window cannot show the whole page");
        return;
    }
    for (auto _ : state)
        PaintBench->Paint();
    if (objects) {
        const QStringList unpainted = PaintBench->UnpaintedObjects(blank);
        if (!unpainted.isEmpty()) {
            const QString more =
                unpainted.size() > 10 ? QStringLiteral(" and %1 more").arg(unpainted.size() - 10) : QString();
            state.SkipWithError(qPrintable(QStringLiteral("painted nothing: ") +
                                           unpainted.mid(0, 10).join(QStringLiteral(", ")) + more));
            return;
        }
    }
    const QSize size = PaintBench->Painted().size();
    state.SetLabel(std::to_string(zoom) + " %, " + std::to_string(size.width()) + " x " +
                   std::to_string(size.height()) + " pixels");
}

void BM_PaintLetterBifold(benchmark::State& state) {
    PaintPage(state, true);
}
BENCHMARK(BM_PaintLetterBifold)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_PaintEmptyLetterBifold(benchmark::State& state) {
    PaintPage(state, false);
}
BENCHMARK(BM_PaintEmptyLetterBifold)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// At each zoom the processor time of the paint of the page with its objects
// against the empty page's.
void PrintSummary(const TMedianReporter& reporter) {
    for (const char* zoom : {"100", "400"}) {
        const double objects = reporter.CpuSeconds("BM_PaintLetterBifold", zoom);
        const double empty = reporter.CpuSeconds("BM_PaintEmptyLetterBifold", zoom);
        if (objects > 0 && empty > 0)
            std::printf("Paint at %s %%: %d objects %.2f ms, the empty page %.2f ms: %.2fx the empty page\n",
                        zoom, ObjectsPerPanel * int(std::size(ShownPanels)), objects * 1000, empty * 1000,
                        objects / empty);
    }
}

} // namespace

int main(int argc, char** argv) {
    TMedianReporter reporter;
    const int result = RunWidgetBenchmarks(argc, argv, PaintBench, &reporter);
    PrintSummary(reporter);
    return result;
}
