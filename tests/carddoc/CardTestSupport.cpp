/*
 * Shared support for the card model tests: a test page object that counts draws and fills its
 * screen rectangle, fake card and main forms, helper images and a print system with one Letter
 * queue. CardModelTest::SetUp registers the card classes and swaps in its own main form, imperial
 * measure, a printer and a message hook that records each message in Messages and answers 0.
 * TearDown resets the editing aids and restores the rest in reverse order, so each test starts
 * from the same globals.
 */
#include "tests/carddoc/CardTestSupport.h"

#include "carddoc/CardClasses.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/Rects.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

DEFINE_STORED_CLASS(TTestCardObject, TCardObject)
DEFINE_STORED_CLASS(TTestFieldObject, TTestCardObject)

namespace {

const QString LetterQueue = QStringLiteral("Letter");
constexpr int LetterQueuePixelsPerInch = 300;
// A quarter inch.
constexpr qreal LetterQueueMarginPoints = 18;

} // namespace

// DrawCount rises even for an object without Fill; the filled area is the screen rectangle shifted
// by dx and dy.
void TTestCardObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    ++DrawCount;
    if (!Fill)
        return;
    const TRect r = GetScreenRect();
    canvas.Brush().SetColor(*Fill);
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
}

FakeWizard::FakeWizard() : FImage(100, 100, QImage::Format_RGB32), FCanvas(FImage) {}

TRect FakeCardForm::PanelToPageRect(const TRect& r, int32_t panel) const {
    // Records each panel that was asked for, so tests can check which panels were placed, then
    // shifts the rectangle by PageOrigin.
    PanelsPlaced.push_back(panel);
    return OffsetRect(r, PageOrigin);
}

FakeMainForm::FakeMainForm() = default;

FakeMainForm::~FakeMainForm() = default;

TZoomableCanvas* FakeMainForm::HiddenCanvas() const {
    // Made lazily on the first call unless NoHiddenCanvas is set, in which case null is returned;
    // after DropHiddenCanvas the next call makes a new one.
    if (!FHiddenCanvas && !NoHiddenCanvas)
        FHiddenCanvas = std::make_unique<TZoomableCanvas>();
    return FHiddenCanvas.get();
}

void FakeMainForm::DropHiddenCanvas() {
    FHiddenCanvas.reset();
}

FakeCardForm& FakeMainForm::Show(TCard* card) {
    Forms.push_back(std::make_unique<FakeCardForm>(card));
    // A null card still gets a form; it is only not linked to a card.
    if (card)
        card->SetForm(Forms.back().get());
    return *Forms.back();
}

QImage HalfSeeThroughImage(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    // Only the left w/2 columns are opaque; for an odd width the middle column stays fully
    // transparent.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.setPixel(x, y, colour | 0xFF000000u);
    return image;
}

QImage ImageAtResolution(int w, int h, int pixelsPerInch) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(200, 100, 50));
    // Dots per meter are pixels per inch divided by 0.0254; for example, 300 gives 11811.
    image.setDotsPerMeterX(qRound(pixelsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(pixelsPerInch / 0.0254));
    return image;
}

TPrintSystem LetterPrintSystem() {
    return TPrintSystem{[] {
                            return TPrinterQueues{{LetterQueue}, LetterQueue};
                        },
                        [](const QString& queue) -> std::unique_ptr<QPrinter> {
                            // Only the Letter queue yields a device; its PDF output needs no real
                            // printer, and it uses 300 pixels per inch with 18-point margins.
                            if (queue != LetterQueue)
                                return nullptr;
                            auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
                            device->setOutputFormat(QPrinter::PdfFormat);
                            device->setResolution(LetterQueuePixelsPerInch);
                            const qreal m = LetterQueueMarginPoints;
                            device->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                                              QPageLayout::Portrait, QMarginsF(m, m, m, m),
                                                              QPageLayout::Point));
                            return device;
                        },
                        [](const TPrintJob&) {}};
}

CardModelTest::CardModelTest() = default;
CardModelTest::~CardModelTest() = default;

void CardModelTest::SetUp() {
    RegisterCardClasses();
    FSavedMainForm = MainForm;
    MainForm = &Main;
    FSavedMetric = MetricMeasure;
    MetricMeasure = false;
    FSavedPrinter = SetPrinter(std::make_unique<TPrinter>(LetterPrintSystem()));
    SetMessageDialogHook([this](const TMessageDialogRequest& request) {
        Messages.append(request.Msg);
        return 0;
    });
}

void CardModelTest::TearDown() {
    SetEditingAids(TEditingAids());
    SetMessageDialogHook(nullptr);
    SetPrinter(std::move(FSavedPrinter));
    MetricMeasure = FSavedMetric;
    MainForm = FSavedMainForm;
}
