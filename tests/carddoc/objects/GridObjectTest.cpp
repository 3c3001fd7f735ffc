// The grid object: its record of every version, the same file at every zoom,
// drawing at the device's resolution, the spelling walk and copies, reading,
// drawing and saving without a widget, and editing through its control.
#include "carddoc/objects/GridObject.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/SpellWalk.h"
#include "carddoc/controls/InplaceEdit.h"
#include "carddoc/controls/TableGrid.h"
#include "foundation/canvas/ZoomableCanvas.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/gdi/Canvas.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/carddoc/objects/ObjectRecordTestSupport.h"
#include "tests/support/FileBytes.h"

#include <functional>

#include <QApplication>
#include <QImage>
#include <QPointer>

namespace {

class GridObjectTest : public CardRecordTest {
protected:
    // Writes the given bytes as grid.lcp in the test directory and reads them back typed as a grid
    // object, so every test goes through the real file reader; a damaged record comes out as the
    // reader's exception.
    std::unique_ptr<TGridObject> LoadObject(const QByteArray& file) {
        return LoadObjectFileAs<TGridObject>(Dir.WriteFile(QStringLiteral("grid.lcp"), file));
    }
    // Saves through the real writer and returns the whole file, so two saves can be compared byte
    // for byte.
    QByteArray SavedObject(const TGridObject& grid) {
        SaveObjectFile(Dir.File(QStringLiteral("saved.lcp")), &grid);
        return Dir.ReadFile(QStringLiteral("saved.lcp"));
    }
};

// Sets every field that Summary prints, with distinct colours, two font styles and a non-default
// alignment, so a round trip that lost or swapped a field changes the summary.
TGridObject::TSettings RichSettings() {
    TGridObject::TSettings s;
    s.Columns = 3;
    s.Rows = 2;
    s.Color = RGB(255, 255, 200);
    s.LineColor = RGB(0, 0, 128);
    s.LineWidth = 2;
    s.FontName = QStringLiteral("Times New Roman");
    s.FontSize = 14;
    s.FontColor = RGB(128, 0, 0);
    s.FontStyle = TFontStyles{fsBold, fsItalic};
    s.Alignment = taRightJustify;
    return s;
}

// The object's table changed by change.
void ChangeContent(TGridObject& grid, const std::function<void(TGridContent&)>& change) {
    // The table is taken as a copy, changed, and handed back whole through SetContent, so each
    // change reaches the object only through its setter.
    TGridContent content = grid.Content();
    change(content);
    grid.SetContent(content);
}

std::unique_ptr<TGridObject> RichGrid() {
    auto grid = std::make_unique<TGridObject>(true, false, RichSettings());
    // One widened column, one taller row, a cell with an ampersand, one with a line break, and one
    // of 255 characters, the most a cell may hold when saved.
    ChangeContent(*grid, [](TGridContent& c) {
        c.SetColWidth(1, 100);
        c.SetRowHeight(1, 40);
        c.SetCell(0, 0, QStringLiteral("Smith & Sons"));
        c.SetCell(2, 1, QStringLiteral("two\nlines"));
        c.SetCell(1, 1, QString(255, u'z'));
    });
    // Realign runs after the table changed, so the bounds compared after a round trip follow the
    // new sizes.
    grid->Realign();
    return grid;
}

// Flattens the settings, every column width, every row height, then every cell, so comparing two
// summaries compares whole tables and a failure shows which line differs.
QStringList Summary(const TGridObject& object) {
    const TGridContent& grid = object.Content();
    QStringList lines;
    const TGridObject::TSettings s = object.Settings();
    // The font style set is printed as its byte, so two style sets compare as one number.
    lines << QStringLiteral("%1x%2 colour %3 line %4 width %5 font %6 %7 %8 style %9 align %10")
                 .arg(s.Columns)
                 .arg(s.Rows)
                 .arg(s.Color)
                 .arg(s.LineColor)
                 .arg(s.LineWidth)
                 .arg(s.FontName)
                 .arg(s.FontSize)
                 .arg(s.FontColor)
                 .arg(s.FontStyle.ToByte())
                 .arg(s.Alignment);
    for (int32_t i = 0; i < grid.ColCount(); ++i)
        lines << QStringLiteral("col %1").arg(grid.ColWidth(i));
    for (int32_t j = 0; j < grid.RowCount(); ++j)
        lines << QStringLiteral("row %1").arg(grid.RowHeight(j));
    // Rows are the outer loop and columns the inner, because Cell takes the column first and the
    // row second.
    for (int32_t j = 0; j < grid.RowCount(); ++j) {
        for (int32_t i = 0; i < grid.ColCount(); ++i)
            lines << grid.Cell(i, j);
    }
    return lines;
}

TEST_F(GridObjectTest, ANewTableFromTheDefaultsCoversItsCells) {
    auto grid = TGridObject::NewDefault();
    // The size matches four columns of 64 and four rows of 24 with five lines of width 1 each way:
    // 4 × 64 + 5 = 261 and 4 × 24 + 5 = 101. Later tests add to these sums.
    EXPECT_EQ(grid->GetScreenRect(), (TRect{0, 0, 261, 101}));
    EXPECT_TRUE(grid->IsAutoSized());
    EXPECT_EQ(grid->GetTypeName(), QStringLiteral("Grid"));
}

TEST_F(GridObjectTest, TheCurrentRecordKeepsEverything) {
    auto grid = RichGrid();
    const QByteArray saved = SavedObject(*grid);
    auto again = LoadObject(saved);
    EXPECT_EQ(Summary(*again), Summary(*grid));
    EXPECT_EQ(again->Bounds(), grid->Bounds());
    EXPECT_TRUE(again->CenterH);
    // Saving the object that was read gives the same bytes again, so nothing is added or lost on a
    // second save.
    EXPECT_EQ(SavedObject(*again), saved);
}

TEST_F(GridObjectTest, SavingAtAnyZoomGivesTheSameFile) {
    auto card = std::make_unique<TCard>(TCardLayout::CertificateLandscape, 1);
    // The card takes ownership through the panel, and the test keeps a raw pointer so it can
    // change the object's zoom afterwards.
    TGridObject* grid = RichGrid().release();
    card->GetPage(0)->GetPanel(0)->Add(std::unique_ptr<TCardObject>(grid));
    grid->SetZoom(100);
    const QByteArray at100 = SaveCardBytes(*card);
    // The zooms go above and below 100 % and end back at 100. Every save must equal the one made
    // at 100 %, so nothing written depends on the zoomed screen size.
    for (int zoom : {400, 37, 250, 100}) {
        SCOPED_TRACE(zoom);
        grid->SetZoom(zoom);
        EXPECT_EQ(SaveCardBytes(*card), at100);
    }
}

// The fields of a current record up to the column widths: black lines of
// width 1 on black cells, in 10 point Arial.
TBytes RecordHead(int32_t trueWidth, int32_t trueHeight, int32_t cols, int32_t rows, uint8_t alignment) {
    TBytes bytes;
    // The 100 % size comes first, before the column and row counts, as in a version 2 record.
    bytes.Long(trueWidth).Long(trueHeight).Long(cols).Long(rows);
    // After the counts: two zero colours, line width 1, the font name as a short string, size 10,
    // a zero font colour, an empty style byte, then the alignment byte.
    bytes.Long(0).Long(0).Long(1).Short("Arial").Long(10).Long(0).Byte(0).Byte(alignment);
    return bytes;
}

// The current record of a table of one 64 x 24 cell whose 100 % size is given.
QByteArray OneCellRecord(int32_t trueWidth, int32_t trueHeight) {
    // RecordHead returns TBytes, so the single column width 64, row height 24 and the cell's short
    // string can be chained on.
    return RecordHead(trueWidth, trueHeight, 1, 1, taCenter).Long(64).Long(24).Short("cell").Bytes();
}

// The 100 % size a record holds is kept as it stands, whatever the table's own
// size, through zooms and copies, and written back; a change of the table's size
// replaces it.
TEST_F(GridObjectTest, TheRecordsSizeAtOneHundredPercentIsKeptUntilTheTableChanges) {
    const TRect bounds{0, 0, 69, 27};
    // A version 2 record whose 100 % size of 300 x 120 matches neither its one 64 x 24 cell nor
    // its 69 x 27 bounds, so a kept value can only come from the record.
    const QByteArray file = ObjectFileBytes("TGridObject", 2, bounds, OneCellRecord(300, 120));
    auto grid = LoadObject(file);
    EXPECT_EQ(grid->Content().KeptWidth(), 300);
    EXPECT_EQ(grid->Content().KeptHeight(), 120);
    EXPECT_EQ(grid->Content().Cell(0, 0), QStringLiteral("cell"));
    EXPECT_EQ(SavedObject(*grid), file);
    for (int zoom : {400, 37, 100}) {
        grid->SetZoom(zoom);
        EXPECT_EQ(SavedObject(*grid), file) << zoom;
    }

    TGridObject copy(false, false, TGridObject::TSettings{});
    // AssignTo carries the kept 100 % size into the copy rather than working it out again.
    grid->AssignTo(copy);
    EXPECT_EQ(copy.Content().KeptWidth(), 300);
    EXPECT_EQ(copy.Content().KeptHeight(), 120);

    ChangeContent(*grid, [](TGridContent& c) { c.SetColWidth(0, 100); });
    // After the change the kept size is worked out from the table: one line of 1, the column of
    // 100 and another line give 102, and 1 + 24 + 1 gives 26.
    EXPECT_EQ(grid->Content().KeptWidth(), 1 + 100 + 1);
    EXPECT_EQ(grid->Content().KeptHeight(), 1 + 24 + 1);
    EXPECT_NE(SavedObject(*grid), file);
}

TEST_F(GridObjectTest, AVersionOneRecordReadsTheSameSettings) {
    auto grid = RichGrid();
    QByteArray record = SavedObject(*grid);
    // Version 1 has no 100 % size before the counts.
    const QByteArray current = ObjectFileBytes("TGridObject", 2, grid->Bounds(), QByteArray());
    // The offset just past the card object record, where the grid's own data begins.
    const qsizetype recordStart =
        current.indexOf(CardObjectRecordBytes(grid->Bounds())) + CardObjectRecordBytes(grid->Bounds()).size();
    // Skips the 8 bytes of the two 100 % size longs, and drops the bytes after the data, whose
    // length is the part of the empty file that follows recordStart.
    QByteArray data =
        record.mid(recordStart + 8, record.size() - (recordStart + 8) - (current.size() - recordStart));
    auto old = LoadObject(ObjectFileBytes("TGridObject", 1, grid->Bounds(), data));
    EXPECT_EQ(Summary(*old), Summary(*grid));
    // Without a 100 % size of its own, the record keeps the table's.
    int32_t width = 0;
    int32_t height = 0;
    // GetContentSize fills width and height through its reference arguments.
    old->Content().GetContentSize(width, height);
    EXPECT_EQ(old->Content().KeptWidth(), width);
    EXPECT_EQ(old->Content().KeptHeight(), height);
}

QByteArray Version0Data(uint8_t color, bool clear, uint8_t line, uint8_t width, uint8_t cols, uint8_t rows) {
    // A version 0 record is single bytes: cell palette index, whether cells are clear, line
    // palette index, line width, column and row counts, then a last byte of 1.
    return TBytes().Byte(color).Byte(clear).Byte(line).Byte(width).Byte(cols).Byte(rows).Byte(1).Bytes();
}

TEST_F(GridObjectTest, AVersionZeroRecordSharesItsBoundsAndTakesTheDefaultFont) {
    // A version 0 record holds no font or alignment, so these defaults are what the loaded table
    // must show.
    Main.ObjectDefaults.Grid.FontName = QStringLiteral("Courier New");
    Main.ObjectDefaults.Grid.FontSize = 12;
    Main.ObjectDefaults.Grid.Justification = taLeftJustify;
    // 200 x 100 screen pixels at 96 per inch: 208 x 104 hundredths.
    auto grid = LoadObject(
        ObjectFileBytes("TGridObject", 0, TRect{0, 0, 208, 104}, Version0Data(9, false, 12, 2, 3, 2)));
    const TGridObject::TSettings s = grid->Settings();
    EXPECT_EQ(s.Color, RGB(255, 0, 0));
    EXPECT_EQ(s.LineColor, RGB(0, 0, 255));
    EXPECT_EQ(s.LineWidth, 2);
    EXPECT_EQ(s.FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(s.FontSize, 12);
    EXPECT_EQ(s.Alignment, taLeftJustify);
    // Of 200 pixels, four lines of width 2 take 8; the remaining 192 split over three columns
    // gives 64.
    EXPECT_EQ(grid->Content().ColWidth(2), (200 - 4 * 2) / 3);
    // Of 100 pixels, three lines of width 2 take 6; the remaining 94 split over two rows gives 47.
    EXPECT_EQ(grid->Content().RowHeight(1), (100 - 3 * 2) / 2);
    EXPECT_EQ(grid->Content().Cell(0, 0), QString());
    auto clear = LoadObject(
        ObjectFileBytes("TGridObject", 0, TRect{0, 0, 208, 104}, Version0Data(9, true, 12, 2, 3, 2)));
    // The clear flag gives white cells even though the palette index 9 is the same as in the first
    // record.
    EXPECT_EQ(clear->Settings().Color, clWhite);
}

TEST_F(GridObjectTest, ValuesNoTableCanHoldAreADamagedFile) {
    const TRect bounds{0, 0, 208, 104};
    auto current = [](int32_t cols, int32_t rows, uint8_t alignment) {
        // Every current-record case shares a valid 100 x 100 size, so only the counts or the
        // alignment are out of range.
        return RecordHead(100, 100, cols, rows, alignment).Bytes();
    };
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"version 0 palette index above 15",
         ObjectFileBytes("TGridObject", 0, bounds, Version0Data(16, false, 0, 1, 2, 2))},
        {"version 0 line palette index above 15",
         ObjectFileBytes("TGridObject", 0, bounds, Version0Data(0, false, 200, 1, 2, 2))},
        {"version 0 without columns",
         ObjectFileBytes("TGridObject", 0, bounds, Version0Data(0, false, 0, 1, 0, 2))},
        {"version 0 without rows",
         ObjectFileBytes("TGridObject", 0, bounds, Version0Data(0, false, 0, 1, 2, 0))},
        {"version 0 beyond 101 columns",
         ObjectFileBytes("TGridObject", 0, bounds, Version0Data(0, false, 0, 1, 102, 2))},
        {"negative width at 100 %", ObjectFileBytes("TGridObject", 2, bounds, OneCellRecord(-1, 26))},
        {"height at 100 % beyond a document",
         ObjectFileBytes("TGridObject", 2, bounds, OneCellRecord(66, 40000))},
        {"no columns", ObjectFileBytes("TGridObject", 2, bounds, current(0, 1, 0))},
        {"102 columns", ObjectFileBytes("TGridObject", 2, bounds, current(102, 1, 0))},
        {"negative rows", ObjectFileBytes("TGridObject", 2, bounds, current(1, -1, 0))},
        {"alignment 3", ObjectFileBytes("TGridObject", 2, bounds, current(1, 1, 3))},
        {"negative column width",
         ObjectFileBytes("TGridObject", 2, bounds,
                         current(1, 1, 0) + TBytes().Long(-1).Long(5).Short("").Bytes())},
        {"row height beyond a document",
         ObjectFileBytes("TGridObject", 2, bounds,
                         current(1, 1, 0) + TBytes().Long(5).Long(40000).Short("").Bytes())},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Each case must be refused as a whole with EInvalidImage, not loaded with clipped values.
        EXPECT_THROW(LoadObject(bytes), EInvalidImage);
    }
}

TEST_F(GridObjectTest, ACellThatAShortStringCannotHoldIsRefusedNotCut) {
    auto grid = RichGrid();
    // One character past the 255 that a cell can save.
    ChangeContent(*grid, [](TGridContent& c) { c.SetCell(0, 0, QString(256, u'a')); });
    try {
        SavedObject(*grid);
        // Reached only if the save did not throw. An exception of another type leaves the test and
        // fails it as well.
        ADD_FAILURE() << "saved";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A cell of a table holds at most 255 characters"));
    }
}

// The darkest column of pixels along a row, from left to right: where lines are.
std::vector<int> DarkColumns(const QImage& image, int y, int from, int to) {
    std::vector<int> xs;
    // Only pure black counts, so coloured or smoothed pixels are not taken for a line, and a line
    // n pixels wide gives n entries in a row.
    for (int x = from; x < to; ++x) {
        if (image.pixel(x, y) == qRgb(0, 0, 0))
            xs.push_back(x);
    }
    return xs;
}

std::vector<int> DarkRows(const QImage& image, int x, int from, int to) {
    std::vector<int> ys;
    for (int y = from; y < to; ++y) {
        if (image.pixel(x, y) == qRgb(0, 0, 0))
            ys.push_back(y);
    }
    return ys;
}

TEST_F(GridObjectTest, APrintedTableScalesEachAxisByItsOwnResolution) {
    TGridObject::TSettings s;
    s.Columns = 2;
    s.Rows = 2;
    TGridObject grid(false, false, s);
    // 600 x 300 dots per inch: each line 6 dots wide across, columns of 400 dots,
    // rows of 75 dots.
    QImage image(1200, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per inch are turned into dots per metre, rounded, so that the canvas reports exactly
    // 600 and 300, as the asserts check.
    image.setDotsPerMeterX(int(600 / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(300 / 0.0254 + 0.5));
    {
        TCanvas canvas(image, 0);
        ASSERT_EQ(canvas.PixelsPerInchX(), 600);
        ASSERT_EQ(canvas.PixelsPerInchY(), 300);
        grid.Draw(canvas, 0, 0, TRenderMode::Print);
    }
    // Row 40 lies inside the first row of cells. Entries 0 to 5 are the six dots of the first
    // line, and entry 6 is the next line, after a column of 400 dots: 6 + 400 = 406.
    const std::vector<int> xs = DarkColumns(image, 40, 0, 1000);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(xs.front(), 0);
    EXPECT_EQ(xs[5], 5);
    EXPECT_EQ(xs[6], 6 + 400);
    // Column 200 lies inside the first column of cells, so only the horizontal lines are dark
    // there.
    const std::vector<int> ys = DarkRows(image, 200, 0, 200);
    ASSERT_FALSE(ys.empty());
    EXPECT_EQ(ys.front(), 0);
    // Rows of MulDiv(24, 300, 96) = 75 dots follow the line.
    EXPECT_TRUE(std::find(ys.begin(), ys.end(), 6 + 75) != ys.end());
    // Nothing is black at 80, so the second line is drawn exactly after the scaled row, not one
    // dot early.
    EXPECT_TRUE(std::find(ys.begin(), ys.end(), 6 + 75 - 1) == ys.end());
}

TEST_F(GridObjectTest, TheSpellingWalkOffersTheWordsOutsidePlaceholders) {
    TGridObject::TSettings s;
    s.Columns = 3;
    s.Rows = 1;
    TGridObject grid(false, false, s);
    // The empty middle cell sits between the two filled ones, so the walk must pass over it.
    ChangeContent(grid, [](TGridContent& c) {
        c.SetCell(0, 0, QStringLiteral("Dear <Name>"));
        c.SetCell(2, 0, QStringLiteral("[x] ok"));
    });
    TSpellWalk walk;
    QString word;
    // SpellBegin both starts the walk and hands back the first word. Words inside angle and square
    // brackets are never offered.
    grid.SpellBegin(walk, word);
    EXPECT_EQ(word, QStringLiteral("Dear"));
    grid.SpellNextWord(walk, word);
    EXPECT_EQ(word, QStringLiteral("ok"));
    grid.SpellNextWord(walk, word);
    // An empty word is how the walk reports that no word is left.
    EXPECT_EQ(word, QString());
}

TEST_F(GridObjectTest, AnUnclosedPlaceholderHidesNoLaterCell) {
    TGridObject::TSettings s;
    s.Columns = 2;
    s.Rows = 2;
    TGridObject grid(false, false, s);
    ChangeContent(grid, [](TGridContent& c) {
        // The angle bracket is never closed in this cell, so only this cell's rest is passed over.
        c.SetCell(0, 0, QStringLiteral("a <open"));
        c.SetCell(1, 1, QStringLiteral("later"));
    });
    TSpellWalk walk;
    QString word;
    grid.SpellBegin(walk, word);
    EXPECT_EQ(word, QStringLiteral("a"));
    grid.SpellNextWord(walk, word);
    EXPECT_EQ(word, QStringLiteral("later"));
}

TEST_F(GridObjectTest, ReplacingAWordGoesOnAfterTheNewWord) {
    TGridObject::TSettings s;
    s.Columns = 1;
    s.Rows = 1;
    TGridObject grid(false, false, s);
    ChangeContent(grid, [](TGridContent& c) { c.SetCell(0, 0, QStringLiteral("one tow three")); });
    TSpellWalk walk;
    QString word;
    grid.SpellBegin(walk, word);
    grid.SpellNextWord(walk, word);
    ASSERT_EQ(word, QStringLiteral("tow"));
    // The walk stands on "tow"; after the replacement it continues past the longer word, not at
    // the old length.
    grid.SpellReplaceWord(walk, QStringLiteral("twofold"));
    EXPECT_EQ(grid.Content().Cell(0, 0), QStringLiteral("one twofold three"));
    grid.SpellNextWord(walk, word);
    EXPECT_EQ(word, QStringLiteral("three"));
    // A replacement the cell cannot keep leaves it as it is.
    walk.WordStart = 0;
    walk.WordLength = 3;
    // Replacing 3 characters of this 17-character cell with 300 would give 314, more than a cell
    // holds, so the call throws.
    EXPECT_THROW(grid.SpellReplaceWord(walk, QString(300, u'x')), Exception);
    EXPECT_EQ(grid.Content().Cell(0, 0), QStringLiteral("one twofold three"));
}

TEST_F(GridObjectTest, ACopyHasTheSameSizesAndTexts) {
    TGridObject::TSettings s;
    s.Columns = 6;
    s.Rows = 3;
    TGridObject grid(false, false, s);
    ChangeContent(grid, [](TGridContent& c) {
        c.SetColWidth(4, 99);
        c.SetCell(5, 2, QStringLiteral("last"));
    });
    // The copy starts from default settings, and Summary includes the settings, so AssignTo must
    // carry them as well as sizes and texts.
    TGridObject copy(false, false, TGridObject::TSettings{});
    grid.AssignTo(copy);
    EXPECT_EQ(Summary(copy), Summary(grid));
}

// A card shown on a page canvas of a window, its table edited in place.
class GridEditingTest : public GridObjectTest {
protected:
    // Shows card on a window and selects its only table there: the table's
    // control is made for the editing.
    TTableGrid& Edit(TCard& card, TGridObject& grid) {
        // The canvas is set on the form before the card is attached to it, and selecting the table
        // as the only selection makes its control.
        FakeCardForm& form = Main.Show(&card);
        form.Canvas = &PageCanvas;
        card.SetForm(&form);
        grid.SetSelected(ssOnly);
        EXPECT_NE(grid.EditingGrid(), nullptr);
        return *grid.EditingGrid();
    }

    // A fixture member, so it outlives every form that points to it during a test.
    TZoomableCanvas PageCanvas;
};

TEST_F(GridEditingTest, SizingWithTheMouseRealignsAndModifiesTheCard) {
    TCard card(TCardLayout::CertificateLandscape, 1);
    auto owned = TGridObject::NewDefault();
    // The pointer is taken before the unique_ptr is moved into the panel, which then owns the
    // object.
    auto* grid = static_cast<TGridObject*>(owned.get());
    card.GetPage(0)->GetPanel(0)->Add(std::move(owned));
    TTableGrid& table = Edit(card, *grid);
    // Cleared after the control is made, so only the sizing below can set it again.
    card.SetModified(false);
    table.SetTrueColWidth(0, 100);
    ASSERT_TRUE(table.OnRowColSize);
    // The handler is called by hand, as the control would call it after a mouse drag; the assert
    // first checks that the object wired it.
    table.OnRowColSize(&table);
    EXPECT_TRUE(card.Modified());
    // The first column goes from 64 to 100, so the table grows by 36: 261 + 36 = 297.
    EXPECT_EQ(grid->GetScreenRect().Width(), 261 + 36);
    grid->SetSelected(ssNotSelected);
    // Once the control is gone, the width set through the control is in the model.
    EXPECT_EQ(grid->Content().ColWidth(0), 100);
}

// A table read from a document answers its control's sizing as a new one does,
// though its control came into being only when it was edited.
TEST_F(GridEditingTest, ATableReadFromADocumentRealignsAndModifiesItsCardWhenSized) {
    auto card = std::make_unique<TCard>(TCardLayout::CertificateLandscape, 1);
    card->GetPage(0)->GetPanel(0)->Add(TGridObject::NewDefault());
    auto read = LoadCardBytes(SaveCardBytes(*card));
    auto* grid = dynamic_cast<TGridObject*>(read->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_NE(grid, nullptr);
    // A table read from a file has no control until it is selected for editing.
    EXPECT_EQ(grid->EditingGrid(), nullptr);
    TTableGrid& table = Edit(*read, *grid);
    read->SetModified(false);
    table.SetTrueRowHeight(2, 50);
    ASSERT_TRUE(table.OnRowColSize);
    table.OnRowColSize(&table);
    EXPECT_TRUE(read->Modified());
    // Row 2 goes from 24 to 50, so the table grows by 26: 101 + 26 = 127.
    EXPECT_EQ(grid->GetScreenRect().Height(), 101 + 26);
}

// Reading, drawing and saving a table is the model's work alone: no widget comes
// into being, the cells are there without any window, and stay when the main
// window's hidden canvas goes.
TEST_F(GridObjectTest, ATableReadWithoutAWindowHasItsCellsDrawsAndSavesThemWithoutAWidget) {
    auto card = std::make_unique<TCard>(TCardLayout::CertificateLandscape, 1);
    card->GetPage(0)->GetPanel(0)->Add(RichGrid());
    const QByteArray saved = SaveCardBytes(*card);
    card.reset();
    // Both the card and the main window's hidden canvas are gone before reading, so nothing left
    // from them can serve the new table.
    Main.DropHiddenCanvas();

    // Counted just before reading, so any widget made by reading, zooming, drawing or saving shows
    // as a difference.
    const qsizetype widgets = QApplication::allWidgets().size();
    auto read = LoadCardBytes(saved);
    auto* grid = dynamic_cast<TGridObject*>(read->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Content().Cell(0, 0), QStringLiteral("Smith & Sons"));
    EXPECT_EQ(grid->Content().Cell(2, 1), QStringLiteral("two\nlines"));
    read->SetZoom(200);
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(image, 96);
        // The draw is shifted by the table's screen origin, so the table starts at the image's
        // corner.
        grid->Draw(canvas, -grid->GetScreenRect().Left, -grid->GetScreenRect().Top, TRenderMode::Screen);
    }
    // Zooming to 200 % and drawing leave the saved file as it was.
    EXPECT_EQ(SaveCardBytes(*read), saved);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(grid->EditingGrid(), nullptr);

    // The cell's text is drawn: dark pixels of the text in the first cell,
    // none in an empty one.
    const TTableLayout layout = grid->Content().ScaledLayout(TPoint{96, 96}, 96);
    const auto inkIn = [&](int32_t col, int32_t row) {
        // Cell positions come from the same helper the control uses, applied to the layout scaled
        // for this canvas.
        const int32_t left = TTableGrid::CellStart(layout.ColWidths, layout.LineWidth, col);
        const int32_t top = TTableGrid::CellStart(layout.RowHeights, layout.LineWidth, row);
        int ink = 0;
        // One pixel is skipped inside each edge of the cell, so grid lines are not counted as
        // text.
        for (int y = top + 1; y < top + layout.RowHeights[size_t(row)] - 1; ++y)
            for (int x = left + 1; x < left + layout.ColWidths[size_t(col)] - 1; ++x)
                ink += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        return ink;
    };
    // The first cell holds text, so some pixels darker than grey 160 fall inside it; the empty
    // second cell has none.
    EXPECT_GT(inkIn(0, 0), 0);
    EXPECT_EQ(inkIn(1, 0), 0);
}

// What the user types into a cell is the table's: the control may go (the
// editing ends, or the window lets the card go) and the text is saved and read
// back.
TEST_F(GridEditingTest, AnEditInTheControlOutlivesTheControlThroughSaveAndReopen) {
    auto card = std::make_unique<TCard>(TCardLayout::CertificateLandscape, 1);
    card->GetPage(0)->GetPanel(0)->Add(TGridObject::NewDefault());
    auto* grid = dynamic_cast<TGridObject*>(card->GetPage(0)->GetPanel(0)->GetItem(0));
    TTableGrid& table = Edit(*card, *grid);
    // Tracks the control so the test can see when it is deleted.
    QPointer<TTableGrid> control(&table);
    table.SetCurrentCell(2, 1);
    table.ShowEditor();
    ASSERT_NE(table.InplaceEditor(), nullptr);
    // Cleared after the editor opens, so the typing alone must set it.
    card->SetModified(false);
    table.InplaceEditor()->setPlainText(QStringLiteral("typed"));
    // While the control is there, a save already has the cell.
    EXPECT_EQ(grid->Content().Cell(2, 1), QStringLiteral("typed"));
    EXPECT_TRUE(card->Modified());

    grid->SetSelected(ssNotSelected);
    // Taking the selection away deletes the control.
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(grid->EditingGrid(), nullptr);
    EXPECT_EQ(grid->Content().Cell(2, 1), QStringLiteral("typed"));
    // The next editing starts on the cell edited last.
    EXPECT_EQ(grid->CurrentCell(), (TPoint{2, 1}));

    // Edited again, and the window lets the card go while the control is open.
    TTableGrid& again = Edit(*card, *grid);
    // The new control starts from the table, at the cell edited last.
    EXPECT_EQ(again.Cell(2, 1), QStringLiteral("typed"));
    // The new control opens on the remembered cell and shows the table's text.
    EXPECT_EQ((TPoint{again.Col(), again.Row()}), (TPoint{2, 1}));
    again.SetCurrentCell(0, 0);
    // Sends a change to the control as typed text would, without the in-place editor.
    again.EditorChanged(QStringLiteral("kept"));
    // Detaching the card from its window also deletes the open control.
    card->SetForm(nullptr);
    EXPECT_EQ(grid->EditingGrid(), nullptr);

    auto reopened = LoadCardBytes(SaveCardBytes(*card));
    auto* read = dynamic_cast<TGridObject*>(reopened->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Content().Cell(2, 1), QStringLiteral("typed"));
    EXPECT_EQ(read->Content().Cell(0, 0), QStringLiteral("kept"));
    // After the round trip the whole table compares equal, not only the two edited cells.
    EXPECT_EQ(read->Content(), grid->Content());
}

} // namespace
