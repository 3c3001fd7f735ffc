/*
 * Tests TCanvas text output into a QImage: how font names and heights are mapped, the metrics,
 * TextOut placement and alignment, opaque fills, and DrawText's calculated rectangles, wrapping,
 * tabs, prefixes and clipping. Each test wraps a WhiteImage in a TCanvas and sets a font with
 * UseArial. It then compares the canvas's own measurements (TextWidth, TextHeight, TextExtent,
 * GetTextMetrics) with the ink located by InkBounds or read with PixelAt and CountColor. Expected
 * positions are mostly derived from those measurements rather than fixed pixel counts, so they
 * hold across small rendering differences.
 */
#include "platform/gdi/Canvas.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace {

// Fixture adding one font helper to GdiTest; the height keeps its sign, since negative and
// positive heights mean different things, as the tests below check.
class CanvasText : public GdiTest {
protected:
    // A canvas with Arial of em height 20 pixels, black on a clear brush.
    static void UseArial(TCanvas& canvas, int32_t height = -20) {
        canvas.Font().SetName(QStringLiteral("Arial"));
        canvas.Font().SetHeight(height);
        canvas.Font().SetColor(clBlack);
        // A clear brush keeps TextOut from filling the text cell, so only glyph pixels differ from
        // the white background; tests that need a fill switch back to bsSolid.
        canvas.Brush().SetStyle(bsClear);
    }
};

// QFontInfo reports the family actually matched rather than the one asked for, so each name must
// really resolve to its Liberation family through ToQFont at size 12.
TEST_F(CanvasText, PlatformFontNamesResolveToLiberationFonts) {
    struct Case {
        const char* name;
        const char* family;
    };
    for (Case c : {Case{"MS Sans Serif", "Liberation Sans"}, Case{"Arial", "Liberation Sans"},
                   Case{"Times New Roman", "Liberation Serif"}, Case{"Courier New", "Liberation Mono"}}) {
        TFont font;
        font.SetName(QString::fromLatin1(c.name));
        EXPECT_EQ(QFontInfo(font.ToQFont(12)).family(), QString::fromLatin1(c.family)) << c.name;
    }
}

TEST_F(CanvasText, NegativeHeightIsTheCharacterHeightInPixels) {
    for (int32_t height : {-11, -20, -37}) {
        SCOPED_TRACE(height);
        QImage image = WhiteImage(10, 10);
        TCanvas canvas(image);
        UseArial(canvas, height);
        const TTextMetric tm = canvas.GetTextMetrics();
        // A negative height is the character height without internal leading, e.g. -20 gives
        // Height - InternalLeading = 20.
        EXPECT_EQ(tm.Height - tm.InternalLeading, -height);
        EXPECT_EQ(tm.Height, tm.Ascent + tm.Descent);
        // "Hg" has both an ascender and a descender, yet TextHeight must still equal the full cell
        // height.
        EXPECT_EQ(canvas.TextHeight(QStringLiteral("Hg")), tm.Height);
    }
}

TEST_F(CanvasText, PositiveHeightIsTheCellHeight) {
    for (int32_t height : {16, 30, 45}) {
        SCOPED_TRACE(height);
        QImage image = WhiteImage(10, 10);
        TCanvas canvas(image);
        UseArial(canvas, height);
        // A positive height asks for the whole cell, so rounding may leave it one pixel off, e.g.
        // 30 may become 29 or 31.
        EXPECT_NEAR(canvas.GetTextMetrics().Height, height, 1);
    }
}

TEST_F(CanvasText, DrawnCapitalsHaveTheFontsProportions) {
    QImage image = WhiteImage(60, 60);
    {
        // The canvas is scoped to this block and is destroyed before the image is examined.
        TCanvas canvas(image);
        // At em 40 a capital is 40 × 0.716 ≈ 28.6 pixels high, hence the 29 ± 1 expected below.
        UseArial(canvas, -40);
        canvas.TextOut(5, 5, QStringLiteral("H"));
    }
    // A capital of Arial is 0.716 em high.
    EXPECT_NEAR(InkBounds(image).height(), 29, 1) << Picture(image).toStdString();
}

TEST_F(CanvasText, SizeInPointsFollowsTheDeviceResolution) {
    QImage screen = WhiteImage(4, 4);
    QImage paper = WhiteImage(4, 4);
    TCanvas screenCanvas(screen);
    TCanvas paperCanvas(paper, 600);
    EXPECT_EQ(screenCanvas.Font().Size(), 8);
    EXPECT_EQ(paperCanvas.Font().Size(), 8);
    screenCanvas.Font().SetSize(12);
    // Twelve points at the screen canvas's resolution is 16 pixels, i.e. 12 × 96 / 72.
    EXPECT_EQ(screenCanvas.Font().Height(), -16);
    paperCanvas.Font().Assign(screenCanvas.Font());
    // Assign carries the point size over, not the pixel height, so at 600 the height becomes 12 ×
    // 600 / 72 = 100 pixels.
    EXPECT_EQ(paperCanvas.Font().Height(), -100);
    EXPECT_EQ(paperCanvas.Font().Size(), 12);
}

TEST_F(CanvasText, FontHeightFollowsTheZoom) {
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(image);
    UseArial(canvas, -20);
    const int32_t atFull = canvas.TextWidth(QStringLiteral("Brevanto"));
    // Asserted, because the checks below only mean something once the mapping is in place.
    ASSERT_TRUE(canvas.SetMapMode(MM_ISOTROPIC));
    ASSERT_TRUE(canvas.SetWindowExt(100, 100));
    // A window of 100 on a viewport of 50 halves every logical length, so the 20-pixel font is
    // drawn at 10 device pixels.
    ASSERT_TRUE(canvas.SetViewportExt(50, 50));
    // Measured at 10 pixels and given back in logical units.
    EXPECT_NEAR(canvas.TextWidth(QStringLiteral("Brevanto")), atFull, 4);
    // A device cell height k comes back as 2k logical units, so the result is always even.
    EXPECT_EQ(canvas.TextHeight(QStringLiteral("x")) % 2, 0);
}

TEST_F(CanvasText, TextOutPutsTheCellTopLeftAtThePointAndMovesThePen) {
    QImage image = WhiteImage(120, 40);
    TCanvas canvas(image);
    UseArial(canvas);
    canvas.TextOut(10, 5, QStringLiteral("Hello"));
    const int32_t width = canvas.TextWidth(QStringLiteral("Hello"));
    // TextOut advances the pen by the text width along the same row: (10, 5) becomes (10 + width,
    // 5).
    EXPECT_EQ(canvas.PenPos(), (TPoint{10 + width, 5}));
    const QRect ink = InkBounds(image);
    // All ink must lie in the cell whose top-left corner is the point, from (10, 5) to (10 +
    // width, 5 + TextHeight).
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 10 + width);
    EXPECT_GE(ink.top(), 5);
    EXPECT_LE(ink.bottom(), 5 + canvas.TextHeight(QStringLiteral("Hello")));
}

TEST_F(CanvasText, OpaqueTextFillsItsCellWithTheBrushColour) {
    QImage image = WhiteImage(120, 40);
    TCanvas canvas(image);
    UseArial(canvas);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clYellow);
    canvas.TextOut(10, 5, QStringLiteral("Hi"));
    const TSize extent = canvas.TextExtent(QStringLiteral("Hi"));
    // Both corners of the TextExtent cell must be yellow, while the first column past cx stays
    // white, so the fill covers exactly the cell.
    EXPECT_EQ(PixelAt(image, 10, 5), clYellow);
    EXPECT_EQ(PixelAt(image, 10 + extent.cx - 1, 5 + extent.cy - 1), clYellow);
    EXPECT_EQ(PixelAt(image, 10 + extent.cx, 5), clWhite);
    // No white pixel may remain inside the cell; glyph pixels are black and the rest is brush
    // colour.
    EXPECT_EQ(CountColor(image, QRect(10, 5, extent.cx, extent.cy), clWhite), 0);
}

TEST_F(CanvasText, TextAlignPlacesTheReferencePoint) {
    for (uint32_t align : {TA_RIGHT | TA_TOP, TA_CENTER | TA_BASELINE, TA_LEFT | TA_BOTTOM}) {
        SCOPED_TRACE(align);
        QImage image = WhiteImage(120, 60);
        TCanvas canvas(image);
        UseArial(canvas);
        canvas.SetTextAlign(align);
        canvas.TextOut(60, 30, QStringLiteral("HH"));
        const QRect ink = InkBounds(image);
        // Masking with TA_CENTER isolates the horizontal choice and masking with TA_BASELINE the
        // vertical one, so each case checks only its own alignment.
        if ((align & TA_CENTER) == TA_RIGHT) {
            EXPECT_LE(ink.right(), 60);
        }
        if ((align & TA_CENTER) == TA_CENTER) {
            EXPECT_NEAR(ink.center().x(), 60, 2);
        }
        if ((align & TA_BASELINE) == TA_BASELINE) {
            // "HH" has no descender and sits on the baseline at y 30, so its last ink row is 29.
            EXPECT_EQ(ink.bottom(), 29);
        }
        if ((align & TA_BASELINE) == TA_BOTTOM) {
            // With TA_BOTTOM the cell's bottom edge is at y 30, so the ink stays above it.
            EXPECT_LT(ink.bottom(), 30);
        }
    }
}

TEST_F(CanvasText, CalculatedRectangleOfWrappedText) {
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(image);
    UseArial(canvas);
    const int32_t two = canvas.TextWidth(QStringLiteral("word word"));
    const int32_t lineHeight = canvas.TextHeight(QStringLiteral("word"));
    // The rectangle is two words wide plus 2, so two words fit on a line and five words take three
    // lines (2, 2, 1); the initial bottom of 21 does not matter.
    TRect rect{10, 20, 10 + two + 2, 21};
    const int32_t height = canvas.DrawText(QStringLiteral("word word word word word"), rect,
                                           DT_CALCRECT | DT_WORDBREAK | DT_LEFT);
    EXPECT_EQ(height, 3 * lineHeight);
    // DT_CALCRECT narrows Right to the widest line and sets Bottom to three line heights, with
    // Left and Top unchanged.
    EXPECT_EQ(rect, (TRect{10, 20, 10 + two, 20 + 3 * lineHeight}));

    // A word wider than the rectangle widens it.
    TRect narrow{0, 0, 5, 0};
    // Width 5 holds no word, yet a single word is never split; Right grows to the word's width
    // (Left is 0) and the text takes one line.
    canvas.DrawText(QStringLiteral("Brevanto"), narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow.Right, canvas.TextWidth(QStringLiteral("Brevanto")));
    EXPECT_EQ(narrow.Bottom, lineHeight);
}

TEST_F(CanvasText, CalculatedRectangleOfTabExpandedText) {
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(image);
    UseArial(canvas);
    // Tab stops are eight average character widths apart: 8 × 9 = 72 pixels with this font.
    const int32_t tab = 8 * canvas.GetTextMetrics().AveCharWidth;
    EXPECT_EQ(canvas.GetTextMetrics().AveCharWidth, 9); // 0.441 em, as Arial records
    struct Case {
        const char* text;
        int32_t stops;
        const char* tail;
    };
    for (Case c :
         {Case{"a\tb", 1, "b"}, Case{"ab\tcd", 1, "cd"}, Case{"\t\tx", 2, "x"}, Case{"x\t", 1, ""}}) {
        SCOPED_TRACE(c.text);
        TRect rect{5, 5, 6, 6};
        const int32_t height =
            canvas.DrawText(QString::fromLatin1(c.text), rect, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
        // The width is the number of stops reached times 72 plus the text after the last tab, e.g.
        // "\t\tx" gives 144 + width of "x", and "x\t" still moves to 72 with nothing after it.
        EXPECT_EQ(rect.Right - rect.Left, c.stops * tab + canvas.TextWidth(QString::fromLatin1(c.tail)));
        EXPECT_EQ(height, canvas.TextHeight(QStringLiteral("x")));
    }
    TRect unexpanded{0, 0, 1, 1};
    // Without DT_EXPANDTABS the tab is measured like any other character, matching TextWidth of
    // the whole string.
    canvas.DrawText(QStringLiteral("a\tb"), unexpanded, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(unexpanded.Right, canvas.TextWidth(QStringLiteral("a\tb")));
}

TEST_F(CanvasText, CalculatedRectangleOfEmptyText) {
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(image);
    UseArial(canvas);
    const int32_t lineHeight = canvas.TextHeight(QStringLiteral("x"));
    TRect single{3, 4, 50, 50};
    // Empty single-line text still counts as one line: zero width, one line height, and that
    // height is returned.
    EXPECT_EQ(canvas.DrawText(QString(), single, DT_CALCRECT | DT_SINGLELINE), lineHeight);
    EXPECT_EQ(single, (TRect{3, 4, 3, 4 + lineHeight}));
    TRect multi{3, 4, 50, 50};
    // With word breaking, empty text has no lines, so the rectangle collapses to its top-left
    // corner.
    canvas.DrawText(QString(), multi, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(multi, (TRect{3, 4, 3, 4}));
}

TEST_F(CanvasText, SingleLineCentresVerticallyAndAlignsRight) {
    struct Case {
        const char* name;
        uint32_t format;
    };
    for (Case c : {Case{"centre", DT_VCENTER | DT_CENTER}, Case{"bottom right", DT_BOTTOM | DT_RIGHT},
                   Case{"top left", DT_TOP | DT_LEFT}}) {
        SCOPED_TRACE(c.name);
        QImage image = WhiteImage(200, 80);
        TCanvas canvas(image);
        UseArial(canvas);
        const int32_t width = canvas.TextWidth(QStringLiteral("Hello"));
        const int32_t lineHeight = canvas.TextHeight(QStringLiteral("Hello"));
        // The rectangle is 180 × 60 at (10, 10), so centring gives top 10 + (60 - h) / 2 and left
        // 10 + (180 - w) / 2, while bottom and right give 70 - h and 190 - w.
        TRect rect{10, 10, 190, 70};
        const int32_t result = canvas.DrawText(QStringLiteral("Hello"), rect, c.format | DT_SINGLELINE);
        int32_t top = 10, left = 10;
        if (c.format & DT_VCENTER)
            top = 10 + (60 - lineHeight) / 2;
        if (c.format & DT_BOTTOM)
            top = 70 - lineHeight;
        if (c.format & DT_CENTER)
            left = 10 + (180 - width) / 2;
        if (c.format & DT_RIGHT)
            left = 190 - width;
        // The returned height runs from the rectangle's top to the bottom of the line, so it
        // includes the vertical offset.
        EXPECT_EQ(result, top - 10 + lineHeight);
        const QRect ink = InkBounds(image);
        EXPECT_GE(ink.top(), top);
        EXPECT_LT(ink.bottom(), top + lineHeight);
        EXPECT_GE(ink.left(), left);
        EXPECT_LT(ink.right(), left + width);
        // The ink must start within 3 pixels of the cell's left edge, which leaves room for the
        // glyph's side bearing.
        EXPECT_LE(ink.left(), left + 3);
    }
}

TEST_F(CanvasText, PrefixUnderlinesItsCharacterUnlessNoPrefix) {
    QImage prefixed = WhiteImage(120, 40);
    QImage plain = WhiteImage(120, 40);
    int32_t sWidth = 0;
    {
        TCanvas canvas(prefixed);
        UseArial(canvas);
        sWidth = canvas.TextWidth(QStringLiteral("S"));
        TRect rect{0, 0, 120, 40};
        canvas.DrawText(QStringLiteral("&Save"), rect, DT_SINGLELINE);
        TRect measured{0, 0, 120, 40};
        canvas.DrawText(QStringLiteral("&Save"), measured, DT_SINGLELINE | DT_CALCRECT);
        // With prefix processing the ampersand takes no width, so the measured width is that of
        // "Save".
        EXPECT_EQ(measured.Right, canvas.TextWidth(QStringLiteral("Save")));
        // Reuses the measured rectangle; its Left stays 0, so Right is the width again, this time
        // including the ampersand.
        canvas.DrawText(QStringLiteral("&Save"), measured, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        EXPECT_EQ(measured.Right, canvas.TextWidth(QStringLiteral("&Save")));
    }
    {
        TCanvas canvas(plain);
        UseArial(canvas);
        TRect rect{0, 0, 120, 40};
        canvas.DrawText(QStringLiteral("Save"), rect, DT_SINGLELINE | DT_NOPREFIX);
    }
    // The two differ only in the underline under the S.
    int differing = 0;
    QRect where;
    // Collects the number of differing pixels and their bounding box; these should be the
    // underline and nothing else.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (prefixed.pixel(x, y) != plain.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    ASSERT_FALSE(where.isNull());
    // The underline must span over half the S, be at most 2 rows thick and not reach past the S.
    EXPECT_GT(differing, sWidth / 2);
    EXPECT_LE(where.height(), 2);
    EXPECT_LE(where.right(), sWidth);
    EXPECT_GT(where.top(), 14); // below the baseline
}

TEST_F(CanvasText, DrawTextClipsToItsRectangleUnlessNoClip) {
    for (bool noClip : {false, true}) {
        SCOPED_TRACE(noClip);
        QImage image = WhiteImage(200, 40);
        TCanvas canvas(image);
        UseArial(canvas);
        TRect rect{10, 5, 40, 35};
        // The text is much wider than the 30-pixel rectangle, which ends at x 40.
        canvas.DrawText(QStringLiteral("Wide text here"), rect, DT_SINGLELINE | (noClip ? DT_NOCLIP : 0));
        // When clipped, the ink stops at column 39; with DT_NOCLIP it runs on past column 40.
        EXPECT_EQ(InkBounds(image).right() >= 40, noClip);
    }
}

TEST_F(CanvasText, WrappedLinesAreDrawnOneLineHeightApart) {
    QImage image = WhiteImage(200, 120);
    TCanvas canvas(image);
    UseArial(canvas);
    const int32_t lineHeight = canvas.TextHeight(QStringLiteral("H"));
    // One pixel wider than "HH HH", so "HH HH HH" wraps after the second word into two lines.
    TRect rect{0, 0, canvas.TextWidth(QStringLiteral("HH HH")) + 1, 120};
    EXPECT_EQ(canvas.DrawText(QStringLiteral("HH HH HH"), rect, DT_WORDBREAK), 2 * lineHeight);
    const QRect ink = InkBounds(image);
    // Two lines of capitals: the second's capitals end one line height lower.
    EXPECT_EQ(PixelAt(image, ink.left() + 1, ink.bottom()), clBlack);
    // The first line's ink lies in the top lineHeight rows; adding one line height to its bottom
    // must give the bottom of all the ink.
    EXPECT_EQ(ink.bottom() - lineHeight, InkBounds(image.copy(0, 0, 200, lineHeight)).bottom());
}

TEST_F(CanvasText, TextRectFillsAndClips) {
    QImage image = WhiteImage(100, 40);
    {
        TCanvas canvas(image);
        UseArial(canvas);
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(clAqua);
        // Text starts at (12, 10) inside the rectangle (10, 10)-(30, 30) and is far wider than its
        // 20 pixels.
        canvas.TextRect({10, 10, 30, 30}, 12, 10, QStringLiteral("Wide text"));
    }
    // The fill covers the rectangle and the text is clipped to it, so the ink is exactly that 20 ×
    // 20 square.
    EXPECT_EQ(InkBounds(image), QRect(10, 10, 20, 20));
    EXPECT_EQ(PixelAt(image, 10, 10), clAqua);
    // Of the 400 pixels, glyph pixels replace some of the fill and the fill keeps the rest, so the
    // aqua count falls strictly between 100 and 400.
    EXPECT_GT(CountColor(image, QRect(10, 10, 20, 20), clAqua), 100);
    EXPECT_LT(CountColor(image, QRect(10, 10, 20, 20), clAqua), 400);
}

} // namespace
