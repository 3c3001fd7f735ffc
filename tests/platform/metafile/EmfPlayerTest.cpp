/*
 * Tests the enhanced-metafile player by building small pictures with TEmfBuilder and rendering
 * them into a 96 by 96 image. Each test then checks colours at chosen pixels or the bounds of the
 * ink. Most tests start from RedScene and add records for mapping modes, world transforms, 16-bit
 * poly records, object replacement, paths, clipping, text and bitmaps, and unknown record types
 * must be skipped.
 */
#include "platform/metafile/Metafile.h"
#include "tests/platform/metafile/MetafileBuilder.h"
#include "tests/platform/metafile/RenderSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace emf_player_test {

// Record type numbers as they appear in each record's first 32-bit value.
enum : uint32_t {
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyPolygon16 = 91,
    SetWindowExtEx = 9,
    SetViewportExtEx = 11,
    SetMapModeRecord = 17,
    MoveToExRecord = 27,
    ExcludeClipRectRecord = 29,
    SetBkModeRecord = 18,
    SetTextColorRecord = 24,
    IntersectClipRectRecord = 30,
    SetWorldTransform = 35,
    SelectObjectRecord = 37,
    CreatePenRecord = 38,
    CreateBrushRecord = 39,
    DeleteObjectRecord = 40,
    EllipseRecord = 42,
    RectangleRecord = 43,
    LineToRecord = 54,
    BeginPathRecord = 59,
    EndPathRecord = 60,
    CloseFigureRecord = 61,
    FillPathRecord = 62,
    SelectClipPathRecord = 67,
    ExtSelectClipRgn = 75,
    StretchDibitsRecord = 81,
    ExtCreateFontW = 82,
    ExtTextOutW = 84,
};
// Set on a select index to pick a stock object rather than one from the handle table.
constexpr int64_t Stock = 0x80000000;
constexpr int64_t Red = 0x0000FF, Blue = 0xFF0000;
const QRect Target(0, 0, 96, 96);

// 96 by 96 device units, a clear pen (stock) and a red brush (object 1).
TEmfBuilder RedScene(uint16_t handles = 4) {
    TEmfBuilder emf(QRect(0, 0, 2540, 2540), handles);
    emf.Record(SelectObjectRecord, {Stock | 8});
    emf.Record(CreateBrushRecord, {1, 0, Red, 0}).Record(SelectObjectRecord, {1});
    return emf;
}

TEST(EmfPlayerTest, FrameIsStretchedOverTheTarget) {
    const QByteArray bytes = RedScene().Record(RectangleRecord, {24, 24, 72, 72}).Bytes();
    // With the clear pen, the rectangle from 24 to 72 inks 47 pixels across, not 48; at half the
    // target size it shrinks to 12 plus 23.
    EXPECT_EQ(InkBounds(Render(bytes, Target)), QRect(24, 24, 47, 47));
    EXPECT_EQ(InkBounds(Render(bytes, QRect(0, 0, 48, 48))), QRect(12, 12, 23, 23));
    EXPECT_EQ(TMetafile(bytes).Width(), 96);
}

TEST(EmfPlayerTest, AnisotropicWindowAndViewport) {
    TEmfBuilder emf = RedScene();
    emf.Record(SetMapModeRecord, {8}).Record(SetWindowExtEx, {1000, 1000}).Record(SetViewportExtEx, {96, 96});
    // A window extent of 1000 over a viewport of 96 puts x 500..1000 at pixels 48..96 and y 0..500
    // at 0..48, so only the top-right quarter is red.
    emf.Record(RectangleRecord, {500, 0, 1000, 500});
    const QImage image = Render(emf.Bytes(), Target);
    EXPECT_EQ(PixelAt(image, 70, 20), clRed);
    EXPECT_EQ(PixelAt(image, 20, 20), clWhite);
    EXPECT_EQ(PixelAt(image, 70, 70), clWhite);
}

TEST(EmfPlayerTest, WorldTransformScales) {
    TEmfBuilder emf = RedScene();
    emf.Record(SetWorldTransform, {0x40000000, 0, 0, 0x40000000, 0, 0}); // 2, 0, 0, 2, 0, 0
    // Scaled by two, the 24-unit square covers 0..48 and, like the plain rectangle, inks 47
    // pixels.
    emf.Record(RectangleRecord, {0, 0, 24, 24});
    EXPECT_EQ(InkBounds(Render(emf.Bytes(), Target)), QRect(0, 0, 47, 47));
}

TEST(EmfPlayerTest, SixteenBitPolyRecords) {
    TEmfBuilder emf = RedScene();
    // Four zero bounds values and the point count come first, then 16-bit x,y pairs. The triangle
    // (0,0),(40,0),(0,40) holds (10,10) but not (35,35), whose sum of 70 exceeds 40.
    emf.RawRecord(Polygon16, Longs({0, 0, 0, 0, 3}) + Words({0, 0, 40, 0, 0, 40}));
    emf.Record(CreatePenRecord, {2, 0, 1, 0, Blue}).Record(SelectObjectRecord, {2});
    emf.RawRecord(Polyline16, Longs({0, 0, 0, 0, 2}) + Words({50, 60, 90, 60}));
    // All four Bézier points lie on y 80, so the curve is the straight line through (70,80).
    emf.RawRecord(PolyBezier16, Longs({0, 0, 0, 0, 4}) + Words({50, 80, 60, 80, 80, 80, 90, 80}));
    // Two polygons of four points each, eight in all: the square 50..90 by 0..40 holds the square
    // 60..80 by 10..30. (52,5) lies in the outer one only and is red, while (70,20) lies in both
    // and stays white.
    emf.RawRecord(PolyPolygon16, Longs({0, 0, 0, 0, 2, 8, 4, 4}) +
                                     Words({50, 0, 90, 0, 90, 40, 50, 40, 60, 10, 80, 10, 80, 30, 60, 30}));
    const QImage image = Render(emf.Bytes(), Target);
    EXPECT_EQ(PixelAt(image, 10, 10), clRed);
    EXPECT_EQ(PixelAt(image, 35, 35), clWhite);
    EXPECT_EQ(PixelAt(image, 70, 60), clBlue);
    EXPECT_EQ(PixelAt(image, 70, 80), clBlue);
    EXPECT_EQ(PixelAt(image, 52, 5), clRed);
    EXPECT_EQ(PixelAt(image, 70, 20), clWhite);
}

TEST(EmfPlayerTest, ObjectsAreReplacedAndStockObjectsSelected) {
    TEmfBuilder emf = RedScene();
    emf.Record(SelectObjectRecord, {Stock | 4}); // black brush
    emf.Record(RectangleRecord, {0, 0, 48, 48});
    emf.Record(DeleteObjectRecord, {1});
    emf.Record(CreateBrushRecord, {1, 0, Blue, 0}).Record(SelectObjectRecord, {1});
    emf.Record(EllipseRecord, {48, 48, 96, 96});
    const QImage image = Render(emf.Bytes(), Target);
    EXPECT_EQ(PixelAt(image, 20, 20), clBlack);
    EXPECT_EQ(PixelAt(image, 72, 72), clBlue);
}

TEST(EmfPlayerTest, PathIsFilled) {
    TEmfBuilder emf = RedScene();
    // The rectangle inside the path is only recorded, not drawn; FillPath fills it with the red
    // brush.
    emf.Record(BeginPathRecord, {}).Record(RectangleRecord, {10, 10, 50, 50}).Record(EndPathRecord, {});
    emf.Record(FillPathRecord, {0, 0, 0, 0});
    const QImage image = Render(emf.Bytes(), Target);
    EXPECT_EQ(PixelAt(image, 30, 30), clRed);
    EXPECT_EQ(PixelAt(image, 60, 60), clWhite);
}

TEST(EmfPlayerTest, ClipRegionAndClipRectangleLimitDrawing) {
    TEmfBuilder emf = RedScene();
    // Mode 5 is RgnCopy, and the rectangle is written twice, as the region's bounds and as its
    // single rectangle, the same layout ClipRegion builds.
    emf.Record(ExtSelectClipRgn, {48, 5, 32, 1, 1, 16, 0, 0, 48, 96, 0, 0, 48, 96}); // left half
    emf.Record(IntersectClipRectRecord, {0, 0, 96, 48});                             // top half
    emf.Record(RectangleRecord, {0, 0, 96, 96});
    const QImage image = Render(emf.Bytes(), Target);
    EXPECT_EQ(PixelAt(image, 20, 20), clRed);
    EXPECT_EQ(PixelAt(image, 70, 20), clWhite);
    EXPECT_EQ(PixelAt(image, 20, 70), clWhite);
}

constexpr int RgnAnd = 1, RgnCopy = 5;

// A clip path of a triangle through the three points.
void ClipTriangle(TEmfBuilder& emf, QPoint a, QPoint b, QPoint c) {
    emf.Record(BeginPathRecord, {}).Record(MoveToExRecord, {a.x(), a.y()});
    emf.Record(LineToRecord, {b.x(), b.y()}).Record(LineToRecord, {c.x(), c.y()});
    emf.Record(CloseFigureRecord, {}).Record(EndPathRecord, {}).Record(SelectClipPathRecord, {RgnCopy});
}

// An ExtSelectClipRgn record of one rectangle.
void ClipRegion(TEmfBuilder& emf, QRect r, int mode) {
    // The right and bottom edges are exclusive, so for QRect(QPoint(48, -n), QPoint(n, n)) the
    // right edge is n + 1; computing in 64 bits keeps left plus width from overflowing int.
    const int64_t right = int64_t(r.left()) + r.width(), bottom = int64_t(r.top()) + r.height();
    emf.Record(ExtSelectClipRgn,
               {48, mode, 32, 1, 1, 16, r.left(), r.top(), right, bottom, r.left(), r.top(), right, bottom});
}

// Clip paths and regions far larger than the picture (coordinates that reach
// hundreds of thousands of device pixels) clip the small picture exactly, and
// quickly: each case draws a red square over the whole picture.
TEST(EmfPlayerTest, HugeClipsClipThePictureAsSmallOnes) {
    struct TCase {
        std::string Name;
        std::function<void(TEmfBuilder&)> Clip;
        std::vector<QPoint> Inside;
        std::vector<QPoint> Outside;
    };
    const std::vector<QPoint> rightHalf{{70, 20}, {70, 80}}, leftHalf{{20, 20}, {20, 80}};
    std::vector<TCase> cases;
    for (int n : {30000, 99000, 2000000}) {
        const std::string size = std::to_string(n);
        // The corner at the picture's centre, its sides reaching n units away.
        cases.push_back({"corner path " + size,
                         [n](TEmfBuilder& emf) {
                             // The hypotenuse, x + y = n + 48, lies far outside the picture, so
                             // only x ≥ 48 and y ≥ 48 matter; (90,40) is out because y is under
                             // 48.
                             ClipTriangle(emf, {48, 48}, {n, 48}, {48, n});
                         },
                         {{60, 60}, {90, 50}, {50, 90}, {90, 90}},
                         {{20, 20}, {90, 40}, {40, 90}}});
        // A long side crossing the picture on the diagonal x + y = 96.
        cases.push_back({"diagonal path " + size,
                         [n](TEmfBuilder& emf) {
                             // The sides along y = 0 and x = -n lie on or beyond the picture's
                             // edge, leaving only x + y ≤ 96: (45,45) sums to 90 and is in, while
                             // (50,50) sums to 100 and is out.
                             ClipTriangle(emf, {-n, 0}, {96, 0}, {-n, 96 + n});
                         },
                         {{10, 10}, {80, 5}, {5, 80}, {45, 45}},
                         {{50, 50}, {90, 90}, {90, 20}, {20, 90}}});
        cases.push_back(
            {"region " + size,
             [n](TEmfBuilder& emf) { ClipRegion(emf, QRect(QPoint(48, -n), QPoint(n, n)), RgnCopy); },
             rightHalf, leftHalf});
        cases.push_back({"path and region " + size,
                         [n](TEmfBuilder& emf) {
                             ClipTriangle(emf, {-n, 0}, {96, 0}, {-n, 96 + n});
                             // ANDed with x from -n up to 47 inclusive (right edge 48), the
                             // diagonal triangle keeps only its left part, so (60,10) is out
                             // despite its sum of 70.
                             ClipRegion(emf, QRect(QPoint(-n, -n), QPoint(47, n)), RgnAnd);
                         },
                         {{10, 10}, {40, 40}},
                         {{60, 10}, {90, 90}, {30, 80}}});
        cases.push_back({"clip rectangles " + size,
                         [n](TEmfBuilder& emf) {
                             emf.Record(IntersectClipRectRecord, {-n, -n, n, n});
                             emf.Record(ExcludeClipRectRecord, {-n, -n, 48, n});
                         },
                         rightHalf, leftHalf});
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEmfBuilder emf = RedScene();
        c.Clip(emf);
        emf.Record(RectangleRecord, {0, 0, 96, 96});
        const QImage image = Render(emf.Bytes(), Target, 96);
        for (QPoint p : c.Inside)
            EXPECT_EQ(PixelAt(image, p.x(), p.y()), clRed) << p.x() << "," << p.y();
        for (QPoint p : c.Outside)
            EXPECT_EQ(PixelAt(image, p.x(), p.y()), clWhite) << p.x() << "," << p.y();
    }
}

QByteArray Utf16(const QString& text) {
    // Copies each UTF-16 code unit's two bytes as they lie in memory, with no terminator.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST_F(MetafileTest, EmfExtTextOutWIsDrawn) {
    TEmfBuilder emf = RedScene();
    emf.RawRecord(ExtCreateFontW, Longs({2, -30, 0, 0, 0, 700}) + QByteArray(8, '\0') +
                                      Utf16(QStringLiteral("Arial")).leftJustified(64, '\0'));
    emf.Record(SelectObjectRecord, {2}).Record(SetTextColorRecord, {Blue}).Record(SetBkModeRecord, {1});
    // Seventeen 32-bit values follow the 8-byte record header, so the string starts 8 + 17 × 4 =
    // 76 bytes from the record's start; "HI" is 2 characters.
    emf.RawRecord(ExtTextOutW, Longs({0, 0, 0, 0, 1, 0, 0, 10, 10, 2, 76, 0, 0, 0, 0, 0, 0}) +
                                   Utf16(QStringLiteral("HI")));
    const QImage image = Render(emf.Bytes(), Target);
    EXPECT_GT(CountColor(image, QRect(10, 10, 40, 30), clBlue), 20);
    EXPECT_EQ(CountColor(image, QRect(0, 50, 100, 50), clBlue), 0);
}

TEST(EmfPlayerTest, StretchDibitsDrawsTheBitmap) {
    const QByteArray rows = Dib24Rows(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000});
    TEmfBuilder emf = RedScene();
    // The bitmap info starts after the 8-byte header and 18 values, at 8 + 72 = 80, and is 40
    // bytes long. Its rows follow at 80 + 40 = 120, and the 2 by 2 source stretched over 96 gives
    // each pixel a 48-pixel quarter.
    emf.RawRecord(StretchDibitsRecord,
                  Longs({0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, rows.size(), 0, 0x00CC0020, 96, 96}) +
                      Dib24Header(2, 2) + rows);
    const QImage image = Render(emf.Bytes(), Target);
    EXPECT_EQ(PixelAt(image, 24, 24), clRed);
    EXPECT_EQ(PixelAt(image, 72, 24), clLime);
    EXPECT_EQ(PixelAt(image, 24, 72), clBlue);
    EXPECT_EQ(PixelAt(image, 72, 72), clBlack);
}

TEST(EmfPlayerTest, UnknownRecordsAreSkipped) {
    TEmfBuilder emf = RedScene();
    // Type 200 is not one of the types named above; the rectangle after it must still be drawn.
    emf.Record(200, {1, 2, 3});
    emf.Record(RectangleRecord, {24, 24, 72, 72});
    EXPECT_EQ(PixelAt(Render(emf.Bytes(), Target), 50, 50), clRed);
}

} // namespace emf_player_test
