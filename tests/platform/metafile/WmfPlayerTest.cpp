/*
 * Builds small WMF files record by record with TWmfBuilder, plays them through Render or a
 * TCanvas, and checks pixels of the result. RedScene gives most tests a shared start: a 1000 by
 * 1000 unit window, a clear pen and a red brush. The tests cover how the window maps onto the
 * target, shape and polygon filling, the object table, saved clipping, text, device-independent
 * bitmaps, and the canvas state left after playback.
 */
#include "platform/gdi/Canvas.h"
#include "platform/metafile/Metafile.h"
#include "tests/platform/metafile/MetafileBuilder.h"
#include "tests/platform/metafile/RenderSupport.h"

#include <gtest/gtest.h>

namespace wmf_player_test {

// WMF record function numbers. Parameters are passed to the builder as 16-bit words in file order,
// which for shapes lists the bottom and right edges before the top and left.
enum : uint16_t {
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetPolyFillMode = 0x0106,
    SetTextColor = 0x0209,
    SetBkMode = 0x0102,
    CreatePen = 0x02FA,
    CreateBrush = 0x02FC,
    CreateFont = 0x02FB,
    SelectObject = 0x012D,
    DeleteObject = 0x01F0,
    RectangleRecord = 0x041B,
    EllipseRecord = 0x0418,
    PieRecord = 0x081A,
    PolylineRecord = 0x0325,
    PolyPolygonRecord = 0x0538,
    TextOutRecord = 0x0521,
    ExtTextOutRecord = 0x0A32,
    StretchDibRecord = 0x0F43,
    IntersectClip = 0x0416,
    SaveDCRecord = 0x001E,
    RestoreDCRecord = 0x0127,
};

// A 1000 by 1000 unit picture whose window covers it, with a clear pen (object
// 0) and a red brush (object 1) selected.
TWmfBuilder RedScene(uint16_t objects = 4) {
    // Bounding box, 1440 units per inch, and the size of the object table. Objects take the lowest
    // free slot, so the pen becomes 0 and the brush 1.
    TWmfBuilder wmf(QRect(0, 0, 1000, 1000), 1440, objects);
    wmf.Record(SetWindowOrg, {0, 0}).Record(SetWindowExt, {1000, 1000});
    wmf.Record(CreatePen, {5, 0, 0, 0, 0}).Record(SelectObject, {0});
    // A colour is written as two words. The low word 0x00FF puts 255 in the red byte and 0 in the
    // green byte.
    wmf.Record(CreateBrush, {0, 0x00FF, 0, 0}).Record(SelectObject, {1});
    return wmf;
}

TEST(WmfPlayerTest, RectangleFollowsTheWindowOntoTheTarget) {
    // Edges 250 and 750 of the 1000-unit window land at pixels 25 and 75 of 100. The clear pen
    // leaves ink from 25 through 73.
    const QByteArray bytes = RedScene().Record(RectangleRecord, {750, 750, 250, 250}).Bytes();
    const QImage image = Render(bytes);
    EXPECT_EQ(PixelAt(image, 50, 50), clRed);
    EXPECT_EQ(PixelAt(image, 26, 26), clRed);
    EXPECT_EQ(PixelAt(image, 23, 23), clWhite);
    EXPECT_EQ(PixelAt(image, 77, 77), clWhite);
    EXPECT_EQ(InkBounds(image), QRect(25, 25, 49, 49)) << Picture(image).toStdString();
    // Stretched over another rectangle.
    const QImage half = Render(bytes, QRect(50, 0, 50, 50));
    // Over a 50-pixel target at x 50, the edge at 250 maps to 50 + 12.5, which becomes 63.
    EXPECT_EQ(InkBounds(half), QRect(63, 13, 24, 24)); // 12.5 rounds up
}

TEST(WmfPlayerTest, WindowOriginAndExtentChooseThePart) {
    TWmfBuilder wmf = RedScene();
    // A window from 500 to 1000 puts the rectangle at 500 to 750 in the top-left half of the
    // picture, pixels 0 to 49.
    wmf.Record(SetWindowOrg, {500, 500}).Record(SetWindowExt, {500, 500});
    wmf.Record(RectangleRecord, {750, 750, 500, 500});
    EXPECT_EQ(InkBounds(Render(wmf.Bytes())), QRect(0, 0, 49, 49));
}

TEST(WmfPlayerTest, WithoutAWindowTheBoundingBoxMaps) {
    // With no window records, the bounding box 100 to 300 spans the target. The rectangle 200 to
    // 300 therefore maps to pixels 50 to 100.
    TWmfBuilder wmf(QRect(100, 100, 200, 200), 1440, 2);
    wmf.Record(CreatePen, {5, 0, 0, 0, 0}).Record(SelectObject, {0});
    wmf.Record(CreateBrush, {0, 0x00FF, 0, 0}).Record(SelectObject, {1});
    wmf.Record(RectangleRecord, {300, 300, 200, 200});
    EXPECT_EQ(InkBounds(Render(wmf.Bytes())), QRect(50, 50, 49, 49));
}

TEST(WmfPlayerTest, EllipseIsCentred) {
    // The ellipse fills the whole window, so the corners stay white while the middle of the left
    // edge is red.
    const QImage image = Render(RedScene().Record(EllipseRecord, {1000, 1000, 0, 0}).Bytes());
    EXPECT_EQ(PixelAt(image, 50, 50), clRed);
    EXPECT_EQ(PixelAt(image, 3, 3), clWhite);
    EXPECT_EQ(PixelAt(image, 96, 96), clWhite);
    EXPECT_EQ(PixelAt(image, 2, 50), clRed);
}

TEST(WmfPlayerTest, PieFillsTheCounterClockwiseSector) {
    // From the ray to the right round to the ray upwards: the top right quarter.
    const QImage image = Render(RedScene().Record(PieRecord, {0, 500, 500, 1000, 1000, 1000, 0, 0}).Bytes());
    EXPECT_EQ(PixelAt(image, 70, 30), clRed);
    EXPECT_EQ(PixelAt(image, 30, 30), clWhite);
    EXPECT_EQ(PixelAt(image, 70, 70), clWhite);
}

TEST(WmfPlayerTest, PolylineUsesThePenWidthMapped) {
    TWmfBuilder wmf(QRect(0, 0, 1000, 1000), 1440, 1);
    wmf.Record(SetWindowOrg, {0, 0}).Record(SetWindowExt, {1000, 1000});
    wmf.Record(CreatePen, {0, 50, 0, 0xFF00, 0}).Record(SelectObject, {0}); // green, 5 pixels
    // Two points from (100, 500) to (900, 500) give a line from x 10 to 90 at y 50, so x 5 stays
    // white.
    wmf.Record(PolylineRecord, {2, 100, 500, 900, 500});
    const QImage image = Render(wmf.Bytes());
    EXPECT_EQ(PixelAt(image, 50, 50), clLime);
    // A width of 50 units is 5 pixels, covering rows 48 to 52 around y 50 and leaving row 45
    // white.
    EXPECT_EQ(PixelAt(image, 50, 48), clLime);
    EXPECT_EQ(PixelAt(image, 50, 52), clLime);
    EXPECT_EQ(PixelAt(image, 50, 45), clWhite);
    EXPECT_EQ(PixelAt(image, 5, 50), clWhite);
}

TEST(WmfPlayerTest, PolyPolygonLeavesTheHoleInAlternateMode) {
    TWmfBuilder wmf = RedScene();
    // Two polygons of 4 points each: the whole window, then the square from 250 to 750 drawn in
    // the same direction.
    wmf.Record(PolyPolygonRecord,
               {2, 4, 4, 0, 0, 1000, 0, 1000, 1000, 0, 1000, 250, 250, 750, 250, 750, 750, 250, 750});
    const QImage image = Render(wmf.Bytes());
    EXPECT_EQ(PixelAt(image, 10, 10), clRed);
    EXPECT_EQ(PixelAt(image, 50, 50), clWhite);
    // Mode 2 is winding. Both squares run the same way, so the inner square counts twice and is
    // filled too. The second polygon is drawn over the first, since the builder keeps the earlier
    // records.
    wmf.Record(SetPolyFillMode, {2});
    wmf.Record(PolyPolygonRecord,
               {2, 4, 4, 0, 0, 1000, 0, 1000, 1000, 0, 1000, 250, 250, 750, 250, 750, 750, 250, 750});
    EXPECT_EQ(PixelAt(Render(wmf.Bytes()), 50, 50), clRed);
}

TEST(WmfPlayerTest, DeletedSlotsAreReusedLowestFirst) {
    // Three slots: pen 0, brush 1, and the blue brush created next goes into 2.
    TWmfBuilder wmf = RedScene(3);
    wmf.Record(CreateBrush, {0, 0x0000, 0x00FF, 0}); // blue into slot 2
    wmf.Record(DeleteObject, {0});
    wmf.Record(CreateBrush, {0, 0xFF00, 0x0000, 0}); // green into slot 0
    wmf.Record(SelectObject, {0});
    // The green brush from slot 0 fills the top-left quarter. Selecting slot 2 afterwards fills
    // the bottom-right quarter in blue.
    wmf.Record(RectangleRecord, {500, 500, 0, 0});
    wmf.Record(SelectObject, {2});
    wmf.Record(RectangleRecord, {1000, 1000, 500, 500});
    const QImage image = Render(wmf.Bytes());
    EXPECT_EQ(PixelAt(image, 25, 25), clLime);
    EXPECT_EQ(PixelAt(image, 75, 75), clBlue);
}

TEST(WmfPlayerTest, ClippingIsSavedAndRestored) {
    TWmfBuilder wmf = RedScene();
    wmf.Record(SaveDCRecord, {});
    // Edges are given as bottom, right, top, left, so this clips to the top-left quarter.
    wmf.Record(IntersectClip, {500, 500, 0, 0});
    wmf.Record(RectangleRecord, {1000, 1000, 0, 0});
    // -1 restores the most recently saved state, which lifts the clip. The ellipse from 600 to
    // 1000 is then drawn whole, so 80,80 is red.
    wmf.Record(RestoreDCRecord, {-1});
    wmf.Record(EllipseRecord, {1000, 1000, 600, 600});
    const QImage image = Render(wmf.Bytes());
    EXPECT_EQ(PixelAt(image, 25, 25), clRed);
    EXPECT_EQ(PixelAt(image, 25, 75), clWhite);
    EXPECT_EQ(PixelAt(image, 80, 80), clRed);
}

QByteArray FontRecord(int height) {
    // Height, width, escapement, orientation and weight 700, then eight single-byte fields, then
    // the face name padded to 32 bytes.
    QByteArray params = Words({height, 0, 0, 0, 700});
    params.append(QByteArray(8, '\0'));
    params.append(QByteArray("Arial").leftJustified(32, '\0'));
    return params;
}

TEST_F(MetafileTest, WmfTextIsDrawnInTheTextColour) {
    TWmfBuilder wmf = RedScene();
    // The font takes slot 2, because the pen and brush hold slots 0 and 1. A negative height asks
    // for a character height of 300 units, which is 30 pixels.
    wmf.RawRecord(CreateFont, FontRecord(-300)).Record(SelectObject, {2});
    // The high colour word 0x00FF sets the blue byte. Background mode 1 is transparent, so no box
    // is drawn behind the text.
    wmf.Record(SetTextColor, {0x0000, 0x00FF}).Record(SetBkMode, {1});
    // Character count, the two bytes of "HI", then y and x. The text starts at pixel 10,10.
    wmf.RawRecord(TextOutRecord, Words({2}) + "HI" + Words({100, 100}));
    const QImage image = Render(wmf.Bytes());
    EXPECT_GT(CountColor(image, QRect(10, 10, 40, 30), clBlue), 20);
    EXPECT_EQ(CountColor(image, QRect(0, 50, 100, 50), clBlue), 0);
}

TEST_F(MetafileTest, WmfExtTextOutPlacesCharactersByTheirAdvances) {
    TWmfBuilder wmf = RedScene();
    wmf.RawRecord(CreateFont, FontRecord(-200)).Record(SelectObject, {2});
    wmf.Record(SetTextColor, {0x0000, 0x00FF}).Record(SetBkMode, {1});
    // "II" with the second letter 600 units along.
    wmf.RawRecord(ExtTextOutRecord, Words({100, 100, 2, 0}) + "II" + Words({600, 0}));
    const QImage image = Render(wmf.Bytes());
    EXPECT_GT(CountColor(image, QRect(8, 8, 10, 25), clBlue), 5);
    EXPECT_GT(CountColor(image, QRect(68, 8, 10, 25), clBlue), 5);
    // The 600-unit advance must leave the columns between the two letters empty.
    EXPECT_EQ(CountColor(image, QRect(25, 0, 40, 100), clBlue), 0);
}

TEST(WmfPlayerTest, StretchDibDrawsTheBitmapsPixels) {
    TWmfBuilder wmf = RedScene();
    // 0x00CC0020, split low word first, is the copy raster operation. It is followed by colour
    // usage 0, source height and width 2, source y and x 0, destination height and width 1000, and
    // destination y and x 0.
    const QByteArray params = Words({0x0020, 0x00CC, 0, 2, 2, 0, 0, 1000, 1000, 0, 0}) +
                              Dib24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000});
    wmf.RawRecord(StretchDibRecord, params);
    const QImage image = Render(wmf.Bytes());
    EXPECT_EQ(PixelAt(image, 25, 25), clRed);
    EXPECT_EQ(PixelAt(image, 75, 25), clLime);
    EXPECT_EQ(PixelAt(image, 25, 75), clBlue);
    EXPECT_EQ(PixelAt(image, 75, 75), clBlack);
}

TEST(WmfPlayerTest, StretchDibWithAPaletteAndASourcePart) {
    // A 4-bit bitmap, 2 by 2, bottom-up: palette 0 yellow, 1 teal.
    QByteArray dib = Longs({40, 2, 2}) + Words({1, 4}) + Longs({0, 0, 0, 0, 2, 0});
    dib += Longs({0x00FFFF00, 0x00008080}); // yellow, teal (blue, green, red, 0)
    dib += QByteArray::fromHex("10000000") +
           QByteArray::fromHex("01000000"); // bottom row: teal yellow; top: yellow teal
    // The top row of the bitmap is source row 1 counted from the bottom.
    const QByteArray params = Words({0x0020, 0x00CC, 0, 1, 2, 1, 0, 1000, 1000, 0, 0}) + dib;
    const QImage image = Render(RedScene().RawRecord(StretchDibRecord, params).Bytes());
    EXPECT_EQ(PixelAt(image, 25, 50), clYellow);
    EXPECT_EQ(PixelAt(image, 75, 50), clTeal);
}

TEST(WmfPlayerTest, UnknownRecordsAreSkipped) {
    TWmfBuilder wmf = RedScene();
    // An unrecognised function number with five words of parameters. Playback has to step over it
    // and still draw the rectangle that follows.
    wmf.Record(0x0999, {1, 2, 3, 4, 5});
    wmf.Record(RectangleRecord, {750, 750, 250, 250});
    EXPECT_EQ(PixelAt(Render(wmf.Bytes()), 50, 50), clRed);
}

TEST(WmfPlayerTest, CanvasMappingAndStateAreKept) {
    const TMetafile metafile(RedScene().Record(RectangleRecord, {1000, 1000, 0, 0}).Bytes());
    QImage image = WhiteImage(100, 100);
    TCanvas canvas(image);
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetWindowExt(1, 1);
    // Window 1 to viewport 2 doubles every logical unit, so the target from 10 to 30 covers pixels
    // 20 to 60.
    canvas.SetViewportExt(2, 2);
    canvas.Brush().SetColor(clBlue);
    canvas.Pen().SetWidth(3);
    canvas.StretchDraw(TRect{10, 10, 30, 30}, metafile);
    EXPECT_EQ(canvas.MapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(canvas.ViewportExt(), (TPoint{2, 2}));
    EXPECT_EQ(canvas.Brush().Color(), clBlue);
    EXPECT_EQ(canvas.Pen().Width(), 3);
    // The metafile selected a clear pen, but after playback the canvas pen still has its own black
    // colour.
    EXPECT_EQ(canvas.Pen().Color(), clBlack);
    EXPECT_EQ(PixelAt(image, 21, 21), clRed);
    EXPECT_EQ(PixelAt(image, 58, 58), clRed);
    EXPECT_EQ(PixelAt(image, 62, 62), clWhite);
}

TEST(WmfPlayerTest, OwnSizeComesFromTheBoundingBox) {
    // 1440 by 720 units at 1440 units per inch is 1 by 0.5 inch, which is 96 by 48 pixels at 96
    // per inch.
    const TMetafile metafile(TWmfBuilder(QRect(0, 0, 1440, 720), 1440, 0).Bytes());
    EXPECT_EQ(metafile.Width(), 96);
    EXPECT_EQ(metafile.Height(), 48);
}

} // namespace wmf_player_test
