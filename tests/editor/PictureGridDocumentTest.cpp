// Pictures and tables in documents: a document whose metafile cannot be read
// opens, says so and keeps its bytes; both kinds are printed at the printer's
// resolution; their add tools make them with the defaults.
#include "carddoc/CardFile.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/controls/InplaceEdit.h"
#include "carddoc/controls/TableGrid.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Picture.h"
#include "editor/app/Main.h"
#include "editor/app/ObjectKinds.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/gdi/Bitmap.h"
#include "platform/metafile/Metafile.h"
#include "tests/carddoc/objects/ObjectRecordTestSupport.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLocale>
#include <QPointer>
#include <QTest>

namespace brevanto {
namespace {

class PictureDocumentTest : public MainFormTest {};

TEST_F(PictureDocumentTest, ADamagedMetafileLeavesTheDocumentOpenAndIsSavedBackByteForByte) {
    TMainForm& form = Start();
    const QString path = Dir.File(QStringLiteral("Pictures.DTP"));
    {
        TCard card(TCardLayout::CertificateLandscape, 0);
        card.LayoutPages();
        TCardPanel* panel = card.GetPage(0)->GetPanel(0);
        auto good = std::make_unique<TPictureObject>(false, false);
        good->SetBounds(TRect{10, 10, 110, 110});
        good->SetGraphic(std::make_unique<TBitmap>(BmpOf(8, 8, 0x0000FF)));
        panel->Add(std::move(good));
        auto bad = std::make_unique<TPictureObject>(false, false);
        bad->SetBounds(TRect{200, 10, 300, 110});
        bad->SetGraphic(std::make_unique<TMetafile>(DamagedWmf()));
        panel->Add(std::move(bad));
        SaveObjectFile(path, &card);
    }
    const QByteArray written = Dir.ReadFile(QStringLiteral("Pictures.DTP"));

    TCard* card = form.OpenDocument(path);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Bad metafile in %1.").arg(path)});
    const auto* bad = dynamic_cast<const TPictureObject*>(card->GetPage(0)->GetPanel(0)->GetItem(1));
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->IsMissing());
    EXPECT_FALSE(card->Modified());

    form.ASave->trigger();
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Pictures.DTP")), written);
}

TEST_F(PictureDocumentTest, TheAddToolsMakePicturesAndTablesWithTheDefaults) {
    Start();
    RegisterObjectKinds();
    ASSERT_NE(ObjectClassOf(tmPicture), nullptr);
    ASSERT_NE(ObjectClassOf(tmGrid), nullptr);
    Main.ObjectDefaults.Picture.CenterHorizontally = true;
    Form->Defaults().Picture.CenterHorizontally = true;
    Form->Defaults().Grid.Columns = 6;
    auto picture = CreateObjectOfTool(tmPicture);
    ASSERT_NE(dynamic_cast<TPictureObject*>(picture.get()), nullptr);
    EXPECT_TRUE(picture->CenterH);
    auto grid = CreateObjectOfTool(tmGrid);
    auto* table = dynamic_cast<TGridObject*>(grid.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Content().ColCount(), 6);
}

constexpr int GridPdfDpi = 100;

class GridPrintTest : public CardPdfPrintTest {};

TEST_F(GridPrintTest, APrintedTableHasItsCellsLinesAndPictureAtThePrintersResolution) {
    auto card = MakeCard(TCardLayout::CertificateLandscape);
    TGridObject::TSettings s;
    s.Columns = 2;
    s.Rows = 2;
    s.Color = clRed;
    s.LineColor = clBlack;
    s.LineWidth = 4;
    auto owned = std::make_unique<TGridObject>(false, false, s);
    TGridObject* grid = owned.get();
    // Cells of 192 x 96 screen pixels: two inches by one.
    TGridContent content = grid->Content();
    content.SetColWidth(0, 192);
    content.SetColWidth(1, 192);
    content.SetRowHeight(0, 96);
    content.SetRowHeight(1, 96);
    grid->SetContent(content);
    card->GetPage(0)->GetPanel(0)->Add(std::move(owned));
    grid->SetScreenRect(TRect{96, 96, 0, 0});
    grid->Realign();
    auto picture = std::make_unique<TPictureObject>(false, false);
    picture->SetBounds(TRect{100, 500, 300, 600});
    picture->SetGraphic(std::make_unique<TBitmap>(BmpOf(4, 4, 0x0000FF)));
    card->GetPage(0)->GetPanel(0)->Add(std::move(picture));

    Print(*card, Questions);
    const QString pdf = GreetingPdf();
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const QImage page = RenderPdfPage(pdf, GridPdfDpi);
    // The panel starts at the printable page's corner, (25, 25) on the paper.
    const auto paper = [](int x, int y) { return TPoint{25 + x, 25 + y}; };
    // The table starts one inch in: its first cell's middle is red, the line
    // between the columns (4 pixels at 96 per inch) black.
    EXPECT_EQ(PaperColor(page, GridPdfDpi, paper(100 + 4 + 100, 100 + 4 + 50)), QColor(Qt::red));
    EXPECT_EQ(PaperColor(page, GridPdfDpi, paper(100 + 4 + 200 + 4 + 100, 100 + 4 + 100 + 4 + 50)),
              QColor(Qt::red));
    EXPECT_TRUE(DarkNear(page, GridPdfDpi, paper(100 + 4 + 200 + 2, 100 + 4 + 50)));
    EXPECT_TRUE(DarkNear(page, GridPdfDpi, paper(100 + 4 + 100, 100 + 4 + 100 + 2)));
    // The picture goes through the PDF file's image compression.
    const QColor blue = PaperColor(page, GridPdfDpi, paper(200, 550));
    EXPECT_TRUE(blue.blue() > 240 && blue.red() < 16 && blue.green() < 16) << blue.name().toStdString();
    EXPECT_EQ(PaperColor(page, GridPdfDpi, paper(350, 550)), QColor(Qt::white));
}

} // namespace
} // namespace brevanto

namespace brevanto {
namespace {

// A table on a document window: its control shows while it is the only
// selection, follows the window's zoom, and takes typing into its cells.
class GridWindowTest : public CardFormTest {};

TEST_F(GridWindowTest, TheSelectedTableIsEditedInPlaceAtTheWindowsZoom) {
    TCardForm& form = NewWindow(TCardLayout::CertificateLandscape, 0, 900, 700);
    TCard& card = *form.Card();
    auto owned = TGridObject::NewDefault();
    auto* grid = static_cast<TGridObject*>(owned.get());
    card.GetPage(0)->GetPanel(0)->AddObject(std::move(owned));
    form.DTPWindow()->SetZoomFactor(200);
    card.SetZoom(200);
    card.SetModified(false);
    EXPECT_EQ(grid->EditingGrid(), nullptr);
    form.SelectSingle(grid);
    ASSERT_NE(grid->EditingGrid(), nullptr);
    TTableGrid& table = *grid->EditingGrid();
    QPointer<TTableGrid> control(&table);
    ASSERT_TRUE(table.isVisible());
    EXPECT_EQ(table.ZoomFactor(), 200);
    EXPECT_EQ(table.size(), QSize(2 + 4 * (128 + 2), 2 + 4 * (48 + 2)));

    QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, QPoint(2 + 130 + 20, 2 + 10));
    ASSERT_NE(table.InplaceEditor(), nullptr);
    QTest::keyClicks(table.InplaceEditor(), "Smith & Sons");
    QTest::keyClick(table.InplaceEditor(), Qt::Key_Return);
    QTest::keyClicks(table.InplaceEditor(), "Ltd");
    EXPECT_EQ(table.Cell(1, 0), QStringLiteral("Smith & Sons\nLtd"));
    EXPECT_TRUE(card.Modified());

    // Unselected, the editing ends: the control goes, the table keeps the text
    // and the window paints the table itself, text and all.
    form.ClearSelection();
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(grid->Content().Cell(1, 0), QStringLiteral("Smith & Sons\nLtd"));
    EXPECT_TRUE(grid->IsPaintedByCard());

    // Saved and opened again, the document has the cell.
    const QString path = Dir.File(QStringLiteral("Table.DTP"));
    SaveCardFile(path, card);
    const std::unique_ptr<TCard> reopened = LoadCardFile(path);
    const auto* read = dynamic_cast<const TGridObject*>(reopened->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Content().Cell(1, 0), QStringLiteral("Smith & Sons\nLtd"));
}

} // namespace
} // namespace brevanto
