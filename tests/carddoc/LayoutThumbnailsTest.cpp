/*
 * Checks the thumbnail picture and name of each card layout by examining pixels. LayoutCases lists
 * every layout value with its expected name, orientation and, for folded layouts, the panel grid
 * and front-cover cell. OutlineBounds finds the drawn sheet from dark grey pixels, JoinColumns
 * finds vertical lines inside it, and CellCentre locates a panel's centre so tests can check
 * shading. Further tests cover banner strips, dashed folds, distinct pictures, pictures shared
 * between layouts, caching, invalid values, and drawing every thumbnail through a canvas onto a
 * contact sheet.
 */
#include "carddoc/LayoutThumbnails.h"

#include "carddoc/CardLayoutEngine.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include <QImage>
#include <QRect>

namespace {
// Value is the TCardLayout integer; Portrait states whether the drawn sheet must be taller than
// wide.
struct TLayoutCase {
    int Value;
    const char* Name;
    bool Portrait;
    // The front cover's cell of a folded sheet of Columns by Rows panels; no cell
    // for layouts that do not fold.
    std::optional<QPoint> Cover;
    // Layouts without a cover keep the 1 by 1 default, which no test reads because they are
    // skipped.
    int Columns = 1;
    int Rows = 1;
};

const std::vector<TLayoutCase>& LayoutCases() {
    static const std::vector<TLayoutCase> cases{
        {0, "Bifold (Vertical)", false, QPoint(1, 0), 2, 1},
        {1, "Bifold (Horizontal)", true, QPoint(0, 0), 1, 2},
        {2, "Trifold (Vertical)", false, QPoint(2, 0), 3, 1},
        {3, "Trifold (Horizontal)", true, QPoint(0, 0), 1, 3},
        {4, "Quadfold (Vertical)", true, QPoint(1, 1), 2, 2},
        {5, "Quadfold (Horizontal)", false, QPoint(1, 1), 2, 2},
        {6, "Certificate (Landscape)", false, {}},
        {7, "Certificate (Portrait)", true, {}},
        {8, "Poster", true, {}},
        {9, "Business Card (Connected)", true, {}},
        {10, "Business Card (Separated, 10)", true, {}},
        {11, "Business Card (Separated, 8)", true, {}},
        {12, "Label", true, {}},
        {13, "Banner", true, {}},
        {14, "Envelope", false, {}},
        {15, "NCR Quarter-Fold (Vertical)", false, QPoint(1, 0), 2, 1},
        {16, "NCR Quarter-Fold (Horizontal)", true, QPoint(0, 0), 1, 2},
    };
    return cases;
}

QImage ThumbnailOf(int value) {
    return LayoutBitmap(static_cast<TCardLayout>(value)).ToImage().convertToFormat(QImage::Format_RGB32);
}

// Outlines and folds are drawn in dark grey; shadows, text lines and colours are
// not.
bool IsOutlinePixel(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    // Only neutral greys darker than 128 count: (64,64,64) does, (200,200,200) and (100,100,120)
    // do not.
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) < 128;
}

bool IsColouredPixel(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    // Any difference between channels makes a pixel coloured, so white, black and every grey are
    // not.
    return qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
}

// The bounds of the outline pixels: the sheet (or sheets) as drawn.
QRect OutlineBounds(const QImage& image) {
    // Starts empty; uniting with each outline pixel grows it, and it stays empty if no outline
    // pixel exists.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsOutlinePixel(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The columns inside bounds where outline pixels cover at least a third of the
// height: the joins between sheets placed side by side.
std::vector<int> JoinColumns(const QImage& image, const QRect& bounds) {
    std::vector<int> joins;
    // right() and bottom() are the last pixel inside, so the sheet's own border columns and rows
    // are excluded from the scan.
    for (int x = bounds.left() + 1; x < bounds.right(); ++x) {
        int count = 0;
        for (int y = bounds.top() + 1; y < bounds.bottom(); ++y)
            count += IsOutlinePixel(image, x, y);
        // A height of 60 needs at least 20 outline pixels in a column for it to count as a join.
        if (count * 3 >= bounds.height())
            joins.push_back(x);
    }
    return joins;
}

QPoint CellCentre(const QRect& sheet, const TLayoutCase& layout, int column, int row) {
    // Centre of cell c of N is left + width * (2c + 1) / (2N); for width 60, three columns, column
    // 2: 60 * 5 / 6 = 50 past the left edge.
    return {sheet.left() + sheet.width() * (2 * column + 1) / (2 * layout.Columns),
            sheet.top() + sheet.height() * (2 * row + 1) / (2 * layout.Rows)};
}
} // namespace

TEST(LayoutThumbnails, EveryLayoutHasItsNameAndAPictureOfTheThumbnailSize) {
    for (const TLayoutCase& layout : LayoutCases()) {
        SCOPED_TRACE(layout.Value);
        const TCardLayout value = static_cast<TCardLayout>(layout.Value);
        // The expected names come from the table, so the comparison also checks layout order.
        EXPECT_EQ(LayoutName(value), QString::fromUtf8(layout.Name));
        const TBitmap& bitmap = LayoutBitmap(value);
        ASSERT_FALSE(bitmap.Empty());
        EXPECT_EQ(bitmap.Width(), LayoutThumbnailSize);
        EXPECT_EQ(bitmap.Height(), LayoutThumbnailSize);
        EXPECT_EQ(bitmap.ToImage().size(), QSize(LayoutThumbnailSize, LayoutThumbnailSize));
    }
}

TEST(LayoutThumbnails, SheetFollowsTheLayoutsOrientation) {
    for (const TLayoutCase& layout : LayoutCases()) {
        SCOPED_TRACE(layout.Value);
        const QRect sheet = OutlineBounds(ThumbnailOf(layout.Value));
        // An empty bound means no outline was drawn at all; the orientation checks below would
        // then be meaningless.
        ASSERT_FALSE(sheet.isEmpty());
        // A banner is a strip of sheets; each of them is in the layout's orientation.
        if (layout.Value == int(TCardLayout::Banner))
            continue;
        if (layout.Portrait)
            EXPECT_GT(sheet.height(), sheet.width());
        else
            EXPECT_GT(sheet.width(), sheet.height());
        // Big enough to read in a list.
        EXPECT_GE(std::max(sheet.width(), sheet.height()), LayoutThumbnailSize * 3 / 4);
    }
}

TEST(LayoutThumbnails, BannerIsAStripOfPortraitSheets) {
    const QImage image = ThumbnailOf(int(TCardLayout::Banner));
    const QRect strip = OutlineBounds(image);
    EXPECT_GT(strip.width(), 2 * strip.height());
    // The edges are the strip's left side, each join, then its right side, so consecutive
    // differences give each sheet's width.
    std::vector<int> edges{strip.left()};
    for (int join : JoinColumns(image, strip))
        edges.push_back(join);
    edges.push_back(strip.right());
    // At least four edges means at least three sheets in the strip.
    ASSERT_GE(edges.size(), 4u);
    for (size_t i = 1; i < edges.size(); ++i)
        EXPECT_LT(edges[i] - edges[i - 1], strip.height()) << "sheet " << i;
}

TEST(LayoutThumbnails, FrontCoverIsShadedAndTheOtherPanelsAreNot) {
    for (const TLayoutCase& layout : LayoutCases()) {
        if (!layout.Cover)
            continue;
        SCOPED_TRACE(layout.Value);
        const QImage image = ThumbnailOf(layout.Value);
        const QRect sheet = OutlineBounds(image);
        for (int row = 0; row < layout.Rows; ++row)
            for (int column = 0; column < layout.Columns; ++column) {
                const QPoint centre = CellCentre(sheet, layout, column, row);
                // Only the cover cell's centre may be coloured; every other panel's centre must be
                // grey or white.
                EXPECT_EQ(IsColouredPixel(image, centre.x(), centre.y()),
                          QPoint(column, row) == *layout.Cover)
                    << "panel at column " << column << ", row " << row;
            }
    }
}

TEST(LayoutThumbnails, FoldsAreDashedLinesBetweenThePanels) {
    const QImage image = ThumbnailOf(int(TCardLayout::TrifoldVertical));
    const QRect sheet = OutlineBounds(image);
    const std::vector<int> folds = JoinColumns(image, sheet);
    // A vertical trifold has three columns, so exactly two interior folds.
    ASSERT_EQ(folds.size(), 2u);
    for (int fold : folds) {
        int drawn = 0;
        for (int y = sheet.top() + 1; y < sheet.bottom(); ++y)
            drawn += IsOutlinePixel(image, fold, y);
        // Dashed: neither a solid line nor a few dots.
        EXPECT_LT(drawn, sheet.height() - 2);
        EXPECT_GT(drawn, sheet.height() / 3);
    }
}

TEST(LayoutThumbnails, LayoutsWithTheirOwnPictureAllDiffer) {
    // Only values up to Envelope have their own pictures; the NCR layouts reuse bifold ones and
    // are left out.
    for (int a = 0; a <= int(TCardLayout::Envelope); ++a)
        for (int b = a + 1; b <= int(TCardLayout::Envelope); ++b)
            EXPECT_NE(ThumbnailOf(a), ThumbnailOf(b)) << a << " and " << b;
}

TEST(LayoutThumbnails, NcrQuarterFoldsShowTheBifoldPictures) {
    // Comparing addresses requires the very same bitmap object, not merely equal pixels.
    EXPECT_EQ(&LayoutBitmap(TCardLayout::NcrQuarterFoldVertical), &LayoutBitmap(TCardLayout::BifoldVertical));
    EXPECT_EQ(&LayoutBitmap(TCardLayout::NcrQuarterFoldHorizontal),
              &LayoutBitmap(TCardLayout::BifoldHorizontal));
}

TEST(LayoutThumbnails, PicturesAreMadeOnce) {
    const TBitmap& first = LayoutBitmap(TCardLayout::Label);
    // The same address on a second call shows the picture is kept and not rebuilt.
    EXPECT_EQ(&LayoutBitmap(TCardLayout::Label), &first);
    EXPECT_EQ(LayoutBitmap(TCardLayout::Label).Bytes(), first.Bytes());
}

TEST(LayoutThumbnails, ValuesThatAreNoLayoutHaveNoNameAndNoPicture) {
    // CardLayoutCount is the first value past the last layout; 128 and 255 are further out of
    // range.
    for (int value : {CardLayoutCount, CardLayoutCount + 1, 128, 255}) {
        SCOPED_TRACE(value);
        const TCardLayout layout = static_cast<TCardLayout>(value);
        EXPECT_TRUE(LayoutName(layout).isEmpty());
        EXPECT_TRUE(LayoutBitmap(layout).Empty());
    }
}

// All thumbnails side by side, each also enlarged, drawn as the lists draw them
// (through the canvas). Setting BREVANTO_LAYOUT_SHEET to a file name saves the
// sheet there as PNG, for looking at the pictures.
TEST(LayoutThumbnails, ContactSheetShowsEveryThumbnail) {
    constexpr int zoom = 4;
    // Each cell holds the thumbnail at full size and four times enlarged, five thumbnail heights
    // in all, plus 12 pixels of margins and gap.
    constexpr int cell = LayoutThumbnailSize * (zoom + 1) + 12;
    constexpr int columns = 6;
    // Rounds up so a partly filled last row still gets space: 17 layouts in 6 columns give 3 rows.
    const int rows = (CardLayoutCount + columns - 1) / columns;
    QImage sheet(columns * cell, rows * cell, QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    {
        TCanvas canvas(sheet);
        for (int value = 0; value < CardLayoutCount; ++value) {
            const TBitmap& bitmap = LayoutBitmap(static_cast<TCardLayout>(value));
            const int left = (value % columns) * cell + 4;
            const int top = (value / columns) * cell + 4;
            canvas.Draw(left, top, bitmap);
            const int zoomTop = top + LayoutThumbnailSize + 4;
            canvas.StretchDraw(
                {left, zoomTop, left + LayoutThumbnailSize * zoom, zoomTop + LayoutThumbnailSize * zoom},
                bitmap);
        }
    }
    for (int value = 0; value < CardLayoutCount; ++value) {
        const int left = (value % columns) * cell + 4;
        const int top = (value / columns) * cell + 4;
        // The unscaled copy must equal the thumbnail pixel for pixel, so Draw at 1:1 changes
        // nothing.
        EXPECT_EQ(sheet.copy(left, top, LayoutThumbnailSize, LayoutThumbnailSize), ThumbnailOf(value))
            << value;
    }
    const QString path = qEnvironmentVariable("BREVANTO_LAYOUT_SHEET");
    if (!path.isEmpty()) {
        // The sheet is saved only when the variable names a file, and the save must succeed.
        EXPECT_TRUE(sheet.save(path, "PNG"));
    }
}
