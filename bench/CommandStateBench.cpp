// One pass of the main window's update handler, which runs each time the editor
// becomes idle: ten document windows of 200 objects each, the active one with an
// object selected in the middle of its panel, so that every rule is reached. The
// goal is a pass well under a millisecond.

#include "bench/WidgetBenchMain.h"
#include "carddoc/CardClasses.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/printer/Printer.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestUserFolders.h"

#include <memory>

using namespace brevanto;

namespace {

constexpr int Windows = 10;
constexpr int ObjectsPerWindow = 200;

// The main window with its document windows, made once for the benchmark in a
// program folder and user folders of its own.
class TUpdateBench {
public:
    TUpdateBench() {
        RegisterCardClasses();
        MetricMeasure = false;
        SetPrinter(std::make_unique<TPrinter>(LetterPrintSystem()));
        ProgramDir = FDir.Path();
        ProgramFileName = FDir.File(QStringLiteral("brevanto"));
        for (const QString& name : RequiredEditorFiles)
            FDir.WriteFile(name, QByteArray());
        UseUserFoldersIn(FDir.File(QStringLiteral("user")));
        SetMessageDialogHook([](const TMessageDialogRequest&) { return 0; });
        FForm = std::make_unique<TMainForm>();
        for (int i = 0; i < Windows; ++i)
            AddWindow();
    }
    ~TUpdateBench() {
        for (TCardForm* window : FForm->CardFormList())
            window->Card()->SetModified(false);
        FForm.reset();
        SetMessageDialogHook(nullptr);
    }

    void Update() { FForm->ActionManagerUpdate(); }

private:
    void AddWindow() {
        auto* window = new TCardForm(*FForm);
        window->SetCard(std::make_unique<TCard>(TCardLayout::QuadfoldVertical, 0));
        TCardPage* page = window->Card()->GetPage(0);
        for (int k = 0; k < ObjectsPerWindow; ++k) {
            auto obj = std::make_unique<TTestCardObject>();
            obj->SetBounds(TRect{10 * (k % 20), 10 * (k / 20), 10 * (k % 20) + 100, 10 * (k / 20) + 100});
            page->GetPanel(k % page->Count())->AddObject(std::move(obj));
        }
        FForm->AddCardForm(window);
        window->SetShownPanels(1u << 0);
        TCardPanel* front = page->GetPanel(0);
        window->Select(front->GetItem(front->Count() / 2));
    }

    TempDir FDir;
    std::unique_ptr<TMainForm> FForm;
};

TUpdateBench* UpdateBench = nullptr;

void BM_UpdatePass(benchmark::State& state) {
    for (auto _ : state)
        UpdateBench->Update();
    state.SetLabel(std::to_string(Windows) + " windows of " + std::to_string(ObjectsPerWindow) +
                   " objects, goal < 1 ms");
}
BENCHMARK(BM_UpdatePass)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, UpdateBench);
}
