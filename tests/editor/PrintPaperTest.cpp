#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/CardPaper.h"
#include "carddoc/Hundredths.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/print/PaperChoice.h"
#include "editor/print/PrintPreview.h"
#include "foundation/winutil/IntlSettings.h"
#include "platform/gdi/Colors.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterSetupDialog.h"
#include "platform/rtl/Format.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrinter>

namespace brevanto {

namespace {

constexpr int RenderDpi = 40;
// Red, 100 x 50 hundredths from (50, 50) of its panel: its middle is (100, 75).
const TRect ProbeBounds{50, 50, 150, 100};
constexpr TPoint ProbeMiddle{100, 75};

// A4 documents printed on the PDF printer (no print queues), whose unprintable
// margin is a quarter inch on every paper. Print Setup and the print dialog
// answer through their hooks.
class PrintPaperTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        Folder = Dir.File(QStringLiteral("pdf"));
        QDir().mkpath(Folder);
        auto printer = std::make_unique<TPrinter>(TPrintSystem{[] { return TPrinterQueues{}; },
                                                               [](const QString&) { return nullptr; },
                                                               [](const TPrintJob&) {}});
        printer->PdfOutput().SetFolder(Folder);
        SetPrinter(std::move(printer));
    }

    void TearDown() override {
        TPrinterSetupDialog::SetHook(nullptr);
        TPrintDialog::SetHook(nullptr);
        if (Form) {
            for (TCardForm* window : Form->CardFormList())
                window->Card()->SetModified(false);
        }
        MainFormTest::TearDown();
    }

    // The main window with one A4 document of the layout, which has something to
    // print: a red probe on its first outside panel that is not turned.
    TCard& StartWithDocument(TCardLayout layout) {
        Start();
        MetricMeasure = true;
        TCard& card = *AddWindow(layout).Card();
        GiveItems(card);
        Probed = FirstUpright(*card.GetPage(0));
        card.GetPage(0)->GetPanel(Probed)->AddObject(
            std::make_unique<TPrintProbe>(ProbeBounds, clRed, 0, Draws, [] { return 0; }));
        return card;
    }

    // Labels of a sheet and the banner's sheets, as the wizard gives them.
    static void GiveItems(TCard& card) {
        if (card.Layout() == TCardLayout::Label)
            card.Sheet = TSheetGeometry{19, 50, 263, 100, 275, 100, 3, 10};
        if (card.Layout() == TCardLayout::Banner)
            card.Sheet = TSheetGeometry{0, 0, 1604, 0, 0, 0, 1, 2};
        card.LayoutPages();
    }

    static int FirstUpright(const TCardPage& page) {
        for (int i = 0; i < page.Count(); ++i) {
            if (!page.GetPanel(i)->Inside() && !page.GetPanel(i)->Turned())
                return i;
        }
        return 0;
    }

    // Print Setup on the active document, where paper is chosen and OK pressed.
    // Shown is the paper the dialog showed.
    void ChooseInPrintSetup(QPageSize::PageSizeId paper) {
        TPrinterSetupDialog::SetHook([this, paper](TPrinterSetupDialog&) {
            Shown = Printer().Handle().pageLayout().pageSize();
            Printer().Handle().setPageSize(QPageSize(paper));
            return true;
        });
        Form->APrintSetup->trigger();
    }

    // Prints the active document; the PDF file it made.
    QString PrintToPdf() {
        TPrintDialog::SetHook([](TPrintDialog&) { return true; });
        Form->APrint->trigger();
        return Printer().LastFileName();
    }

    // Where the middle of the probe lands on the paper, in hundredths.
    TPoint ProbeOnPaper(const TCard& card) const {
        const TPoint position = card.GetPage(0)->GetPanel(Probed)->Position();
        return TPoint{position.X + card.Sheet.LeftMargin + ProbeMiddle.X,
                      position.Y + card.Sheet.TopMargin + ProbeMiddle.Y};
    }

    QString Folder;
    QPageSize Shown;
    int Probed = 0;
    std::vector<TProbeDraw> Draws;
};

// The panels are those of the paper, and no margin guide leaves its panel.
void ExpectLaidOutFor(const TCard& card, TCardPaper paper) {
    const TPoint size = PaperSize(paper, card.Portrait);
    // The PDF printer's quarter inch on every edge.
    const TRect margins{25, 25, 25, 25};
    const std::vector<TPanelGeometry> expected = LayoutPanels(card.Layout(), size, margins, card.Sheet);
    const TCardPage& page = *card.GetPage(0);
    ASSERT_EQ(size_t(page.Count()), expected.size());
    for (int i = 0; i < page.Count(); ++i) {
        const TPanelGeometry& actual = page.GetPanel(i)->Geometry();
        EXPECT_EQ(actual.Size, expected[size_t(i)].Size) << "panel " << i;
        EXPECT_EQ(actual.Position, expected[size_t(i)].Position) << "panel " << i;
        // Whole points of A4 may leave one hundredth more.
        const TRect& m = actual.Margins;
        const TRect& e = expected[size_t(i)].Margins;
        const std::pair<int32_t, int32_t> strips[] = {
            {m.Left, e.Left}, {m.Top, e.Top}, {m.Right, e.Right}, {m.Bottom, e.Bottom}};
        for (const auto& [strip, most] : strips) {
            EXPECT_GE(strip, 0) << "panel " << i;
            EXPECT_LE(strip, most + 1) << "panel " << i;
        }
    }
}

// The size of a page drawn at RenderDpi: the paper in the orientation asked.
void ExpectPageOf(const QImage& page, TCardPaper paper, bool portrait) {
    const TPoint size = PaperSize(paper, portrait);
    EXPECT_NEAR(page.width(), size.X * RenderDpi / 100.0, 1.5);
    EXPECT_NEAR(page.height(), size.Y * RenderDpi / 100.0, 1.5);
}

struct LayoutPaperCase {
    TCardLayout Layout;
    // Letter chosen for the A4 document: it is laid out for Letter, or keeps
    // printing on its own paper.
    bool LaidOut;
    TCardPaper Own;
};
void PrintTo(const LayoutPaperCase& c, std::ostream* os) {
    *os << LayoutName(c.Layout).toStdString();
}

class PrintPaperLayoutTest : public PrintPaperTest, public ::testing::WithParamInterface<LayoutPaperCase> {};

TEST_P(PrintPaperLayoutTest, LetterChosenInPrintSetupIsLaidOutForOrRefused) {
    const LayoutPaperCase& c = GetParam();
    TCard& card = StartWithDocument(c.Layout);
    ASSERT_EQ(card.Paper(), c.Own);

    ChooseInPrintSetup(QPageSize::Letter);

    EXPECT_TRUE(Shown.isEquivalentTo(PaperPageSize(c.Own))) << "Print Setup shows the document's paper";
    const TCardPaper printed = c.LaidOut ? TCardPaper::Letter : c.Own;
    EXPECT_EQ(card.Paper(), printed);
    if (c.LaidOut) {
        EXPECT_TRUE(Messages.isEmpty());
    } else {
        EXPECT_EQ(Messages,
                  QStringList{Format(SLayoutOwnPaper,
                                     {LayoutName(c.Layout), QStringLiteral("Letter"), PaperName(c.Own)})});
    }
    ExpectLaidOutFor(card, printed);

    const QString pdf = PrintToPdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QImage page = RenderPdfPage(pdf, RenderDpi);
    ExpectPageOf(page, printed, card.Portrait);
    EXPECT_EQ(PaperColor(page, RenderDpi, ProbeOnPaper(card)), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, PrintPaperLayoutTest,
    ::testing::Values(LayoutPaperCase{TCardLayout::BifoldVertical, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::BifoldHorizontal, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::TrifoldVertical, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::TrifoldHorizontal, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::QuadfoldVertical, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::QuadfoldHorizontal, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::CertificateLandscape, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::CertificatePortrait, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::Poster, true, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::BusinessCardConnected, false, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::BusinessCardSeparated10, false, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::BusinessCardSeparated8, false, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::Label, false, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::Banner, false, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::Envelope, false, TCardPaper::Envelope10},
                      LayoutPaperCase{TCardLayout::NcrQuarterFoldVertical, false, TCardPaper::A4},
                      LayoutPaperCase{TCardLayout::NcrQuarterFoldHorizontal, false, TCardPaper::A4}));

// A paper no layout is made for: the bifold stays on A4, and says so; its page
// outline, fold and margins stay those of A4, and so does the PDF.
TEST_F(PrintPaperTest, LetterExtraForABifoldIsRefusedAndItPrintsOnA4) {
    TCard& card = StartWithDocument(TCardLayout::BifoldVertical);
    TCardForm& window = *Form->ActiveCardFormWindow();
    const TPoint extent = window.PageExtent();

    ChooseInPrintSetup(QPageSize::LetterExtra);

    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "This Bifold (Vertical) document can be laid out for Letter or A4 paper, not for "
                            "Letter Extra. It prints on its own paper, A4.")});
    EXPECT_EQ(card.Paper(), TCardPaper::A4);
    EXPECT_TRUE(Printer().PaperSize().isEquivalentTo(QPageSize(QPageSize::A4)));
    ExpectLaidOutFor(card, TCardPaper::A4);
    EXPECT_EQ(window.PageExtent(), extent);

    const QImage page = RenderPdfPage(PrintToPdf(), RenderDpi);
    ExpectPageOf(page, TCardPaper::A4, false);
    // The front cover on the right half of A4, where the screen shows it.
    EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Position(), (TPoint{585, 0}));
    EXPECT_EQ(PaperColor(page, RenderDpi, ProbeOnPaper(card)), QColor(Qt::red));
}

// Letter then A4 again: the window, the preview and the PDF follow each paper.
TEST_F(PrintPaperTest, ABifoldLaidOutForLetterShowsAndPreviewsLetter) {
    TCard& card = StartWithDocument(TCardLayout::BifoldVertical);
    TCardForm& window = *Form->ActiveCardFormWindow();
    const TRect a4Frame = TPrintPreviewForm(card, nullptr).SideFrame(0);

    ChooseInPrintSetup(QPageSize::Letter);

    EXPECT_EQ(card.GetPage(0)->GetSheetSize(), (TPoint{1101, 850}));
    EXPECT_EQ(window.PageExtent().Y, HundredthsToScreenY(850));
    EXPECT_LT(window.PageExtent().X, HundredthsToScreenX(1101) + 2);
    EXPECT_EQ(TPrintPreviewForm(card, nullptr).SideFrame(0), (TRect{25, 88, 291, 294}));
    ExpectPageOf(RenderPdfPage(PrintToPdf(), RenderDpi), TCardPaper::Letter, false);

    ChooseInPrintSetup(QPageSize::A4);

    EXPECT_TRUE(Shown.isEquivalentTo(QPageSize(QPageSize::Letter)));
    EXPECT_EQ(card.Paper(), TCardPaper::A4);
    EXPECT_EQ(TPrintPreviewForm(card, nullptr).SideFrame(0), a4Frame);
    EXPECT_TRUE(Messages.isEmpty());
}

// A paper chosen in the print dialog counts as one chosen in Print Setup: the
// bifold is laid out for Letter before it prints, and prints on Letter.
TEST_F(PrintPaperTest, LetterChosenInThePrintDialogIsLaidOutForBeforePrinting) {
    TCard& card = StartWithDocument(TCardLayout::BifoldVertical);
    TPrintDialog::SetHook([](TPrintDialog&) {
        Printer().Handle().setPageSize(QPageSize(QPageSize::Letter));
        return true;
    });

    Form->APrint->trigger();

    EXPECT_EQ(card.Paper(), TCardPaper::Letter);
    EXPECT_TRUE(Messages.isEmpty());
    const QImage page = RenderPdfPage(Printer().LastFileName(), RenderDpi);
    ExpectPageOf(page, TCardPaper::Letter, false);
    EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Position(), (TPoint{550, 0}));
    EXPECT_EQ(PaperColor(page, RenderDpi, ProbeOnPaper(card)), QColor(Qt::red));
}

// The envelope prints on a page of its own size, whatever paper the printer had.
TEST_F(PrintPaperTest, AnEnvelopePrintsOnAnEnvelopePage) {
    TCard& card = StartWithDocument(TCardLayout::Envelope);
    Printer().SetPaperSize(QPageSize(QPageSize::Letter));

    const QString pdf = PrintToPdf();

    const QImage page = RenderPdfPage(pdf, RenderDpi);
    EXPECT_NEAR(page.width(), 9.5 * RenderDpi, 1);
    EXPECT_NEAR(page.height(), 4.125 * RenderDpi, 1);
    EXPECT_EQ(PaperColor(page, RenderDpi, ProbeOnPaper(card)), QColor(Qt::red));
    EXPECT_EQ(card.GetPage(0)->GetPanel(0)->Margins(), (TRect{25, 25, 25, 25}));
}

// With a portrait and a landscape document open, read in either order, the
// print dialog shows each the orientation of its own document: reading one
// leaves the printer as it was, and the print command gives it the document's.
TEST_F(PrintPaperTest, ThePrintDialogShowsTheOrientationOfTheDocumentPrinted) {
    Start();
    const QString portraitFile = Dir.File(QStringLiteral("portrait.DTP"));
    const QString landscapeFile = Dir.File(QStringLiteral("landscape.DTP"));
    SaveCardFile(portraitFile, TCard(TCardLayout::CertificatePortrait, 0));
    SaveCardFile(landscapeFile, TCard(TCardLayout::CertificateLandscape, 0));
    for (const QStringList& order :
         {QStringList{portraitFile, landscapeFile}, QStringList{landscapeFile, portraitFile}}) {
        SCOPED_TRACE(order.join(u' ').toStdString());
        Printer().SetOrientation(poPortrait);
        for (const QString& file : order)
            ASSERT_NE(Form->OpenDocument(file), nullptr);
        EXPECT_EQ(Printer().Orientation(), poPortrait) << "reading turned the printer";
        const QList<TCardForm*> windows = Form->CardFormList();
        ASSERT_EQ(windows.size(), 2);
        for (TCardForm* window : windows) {
            Form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
            ASSERT_EQ(Form->ActiveCardFormWindow(), window);
            std::optional<QPageLayout::Orientation> shown;
            TPrintDialog::SetHook([&shown](TPrintDialog&) {
                shown = Printer().Handle().pageLayout().orientation();
                return false;
            });
            Form->APrint->trigger();
            ASSERT_TRUE(shown);
            EXPECT_EQ(*shown, window->Card()->Portrait ? QPageLayout::Portrait : QPageLayout::Landscape)
                << window->Card()->FileName.toStdString();
        }
        for (TCardForm* window : windows) {
            window->Card()->SetModified(false);
            qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Form->CardFormList().isEmpty());
    }
}

} // namespace

} // namespace brevanto
