/*
 * Tests how rectangles, rounded rectangles, ellipses and combs draw and how they keep their state.
 * Each drawing test places an object with the KindTest fixture, renders it with DrawnPicture and
 * checks single pixels or pixel counts. Border packs the line size into the high byte and the
 * palette index into the low byte, matching how the tests compare Border() results. The comb cases
 * are parameterised by style, edge flag and space count. DarkNear accepts a dark pixel anywhere
 * within one pixel of each probed point. The remaining tests cover kind defaults taken from
 * Main.ObjectDefaults, type names, clamping of the space count, and cloning.
 */
#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/Ellipse.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RoundedRectangle.h"
#include "foundation/storage/ObjectFile.h"
#include "tests/carddoc/objects/KindTestSupport.h"
#include "tests/support/CaseName.h"

#include <ostream>

namespace {

// At 100 pixels per inch a hundredth of an inch is one device pixel.
constexpr int Dpi100 = 100;
constexpr TPaletteIndex Red = 9;
constexpr TPaletteIndex Blue = 12;
constexpr TPaletteIndex White = 15;

// Example: Border(Blue, 3) is 3 << 8 | 12 = 780, and Border(Blue, 0) keeps only the colour index.
uint16_t Border(TPaletteIndex color, uint8_t size) {
    return uint16_t(size << 8 | color);
}

// Looks at the 3 x 3 block around the point, so a thin line is still found when it lands one pixel
// off. Points outside the image are skipped, which makes probes on the picture's edge safe.
bool DarkNear(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && qGray(image.pixel(p)) < 128)
                return true;
        }
    return false;
}

using ShapeObjectTest = KindTest;

// The constructor arguments run centre-horizontally, centre-vertically, fill, clear, border. With
// clear set and a border size of 0, no pixel is inked at all.
TEST_F(ShapeObjectTest, RectangleWithoutBorderAndClearDrawsNothing) {
    auto& shape = Place(std::make_unique<TRectangleObject>(false, false, Red, true, Border(Blue, 0)),
                        TRect{10, 10, 60, 40});
    EXPECT_EQ(CountInk(DrawnPicture(shape, 80, 60, Dpi100)), 0);
}

TEST_F(ShapeObjectTest, RectangleWithoutBorderIsFilledWithoutOutline) {
    auto& shape = Place(std::make_unique<TRectangleObject>(false, false, Red, false, Border(Blue, 0)),
                        TRect{10, 10, 60, 40});
    const QImage image = DrawnPicture(shape, 80, 60, Dpi100);
    // At Dpi100 the 50 x 30 rectangle is exactly 1500 fill pixels, and a border of size 0 adds no
    // border colour.
    EXPECT_EQ(CountPixels(image, PaletteColor(Red)), 50 * 30);
    EXPECT_EQ(CountPixels(image, PaletteColor(Blue)), 0);
}

// A border keeps its physical width on paper: size 3 at 600 pixels per inch on a
// 96-pixel screen is MulDiv(3, 600, 96) = 19 pixels, inside the rectangle.
TEST_F(ShapeObjectTest, BorderKeepsItsWidthOnPaperInsideTheRectangle) {
    auto& shape = Place(std::make_unique<TRectangleObject>(false, false, Red, false, Border(Blue, 3)),
                        TRect{0, 0, 100, 50});
    // At 600 dpi the 100 x 50 rectangle covers 600 x 300 pixels, and the 640 x 340 picture leaves
    // a white margin. Row 150 is the middle of the shape.
    const QImage image = DrawnPicture(shape, 640, 340, 600);
    const QRgb blue = QColorOfTColor(PaletteColor(Blue)).rgb();
    const QRgb red = QColorOfTColor(PaletteColor(Red)).rgb();
    const int y = 150;
    int border = 0;
    // Counts border pixels from the left edge. The next pixel must be fill, pixel 599 is the right
    // border inside the shape, and pixel 600 is the background.
    while (border < image.width() && image.pixel(border, y) == blue)
        ++border;
    EXPECT_EQ(border, 19);
    EXPECT_EQ(image.pixel(border, y), red);
    EXPECT_EQ(image.pixel(599, y), blue);
    EXPECT_EQ(image.pixel(600, y), qRgb(255, 255, 255));
}

// The corner ellipse is half the width by half the height: 100 x 50 on a
// 200 x 100 rectangle, so (20, 2) lies outside the shape, (50, 2) inside.
TEST_F(ShapeObjectTest, RoundedRectangleCornersAreHalfItsSize) {
    auto& shape = Place(std::make_unique<TRRectangleObject>(false, false, Red, false, Border(Blue, 0)),
                        TRect{0, 0, 200, 100});
    const QImage image = DrawnPicture(shape, 220, 120, Dpi100);
    const QRgb red = QColorOfTColor(PaletteColor(Red)).rgb();
    // The top-left corner ellipse is centred at (50, 25) with radii 50 and 25. (20, 2) gives 0.6²
    // + 0.92² ≈ 1.21, which is outside. (50, 2) gives 0 + 0.92² ≈ 0.85, which is inside.
    EXPECT_NE(image.pixel(20, 2), red);
    EXPECT_EQ(image.pixel(50, 2), red);
    EXPECT_EQ(image.pixel(100, 50), red);
    EXPECT_EQ(CountPixels(image, PaletteColor(Blue)), 0);
}

TEST_F(ShapeObjectTest, EllipseFillsItsRectangleAndLeavesTheCorners) {
    auto& shape = Place(std::make_unique<TEllipseObject>(false, false, Red, false, Border(Blue, 1)),
                        TRect{0, 0, 100, 60});
    const QImage image = DrawnPicture(shape, 120, 80, Dpi100);
    const QRgb red = QColorOfTColor(PaletteColor(Red)).rgb();
    // The centre is fill and the corner at (3, 3) is background. The one-pixel border is looked
    // for at the ellipse's leftmost point, half-way down.
    EXPECT_EQ(image.pixel(50, 30), red);
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_TRUE(DarkNear(image, 0, 30));
}

// Dark and Light hold points relative to the comb's top-left corner. The test adds the placement
// offset of 10 to both coordinates.
struct TCombCase {
    const char* Name;
    TCombStyle Style;
    bool Edge;
    uint8_t Spaces;
    std::vector<QPoint> Dark;
    std::vector<QPoint> Light;
};
// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const TCombCase& c, std::ostream* os) {
    *os << c.Name;
}

class CombDrawing : public ShapeObjectTest, public ::testing::WithParamInterface<TCombCase> {};

// A comb of 100 x 30 pixels: base line, end ticks and dividers where each style
// puts them.
TEST_P(CombDrawing, DrawsItsBaseLineTicksAndDividers) {
    const TCombCase& c = GetParam();
    // A clear comb with a size-1 border of palette index 0, covering 100 x 30 pixels once placed
    // at (10, 10).
    auto& comb = Place(
        std::make_unique<TCombObject>(false, false, White, true, Border(0, 1), c.Edge, c.Style, c.Spaces),
        TRect{10, 10, 110, 40});
    const QImage image = DrawnPicture(comb, 130, 60, Dpi100);
    for (QPoint p : c.Dark)
        EXPECT_TRUE(DarkNear(image, p.x() + 10, p.y() + 10)) << p.x() << "," << p.y();
    for (QPoint p : c.Light)
        EXPECT_FALSE(DarkNear(image, p.x() + 10, p.y() + 10)) << p.x() << "," << p.y();
}

// With 5 spaces, up and down combs divide the width 100 / 5 = 20, giving dividers at 20, 40, 60
// and 80 with light gaps at 30 and 70. Left and right combs divide the height 30 / 5 = 6, giving
// dividers at 6, 12, 18 and 24 with a gap at 9. Without the edge flag the end points stay light.
// One space leaves only the base line.
INSTANTIATE_TEST_SUITE_P(
    Styles, CombDrawing,
    ::testing::Values(
        TCombCase{"up, edged, 5 spaces",
                  csUp,
                  true,
                  5,
                  {{0, 15}, {100, 15}, {50, 30}, {20, 15}, {40, 15}, {60, 15}, {80, 15}},
                  {{50, 0}, {30, 15}, {70, 15}}},
        TCombCase{"up without edge", csUp, false, 5, {{50, 30}, {20, 15}}, {{0, 15}, {100, 15}, {50, 0}}},
        TCombCase{"down", csDown, true, 5, {{50, 0}, {0, 15}, {100, 15}, {20, 15}}, {{50, 30}, {30, 15}}},
        TCombCase{"left",
                  csLeft,
                  true,
                  5,
                  {{100, 15}, {50, 0}, {50, 30}, {50, 6}, {50, 12}, {50, 18}, {50, 24}},
                  {{0, 15}, {50, 9}}},
        TCombCase{"right", csRight, true, 5, {{0, 15}, {50, 0}, {50, 30}, {50, 6}}, {{100, 15}, {50, 9}}},
        TCombCase{"one space: base line only", csUp, false, 1, {{50, 30}}, {{20, 15}, {50, 15}, {0, 15}}}),
    [](const auto& info) { return CaseName(info.param.Name); });

// The comb's lines are centred on its edges: the update area reaches beyond them.
TEST_F(ShapeObjectTest, CombScreenBoundsHoldItsLines) {
    auto& comb = Place(std::make_unique<TCombObject>(false, false, White, true, Border(0, 3), true, csUp, 5),
                       TRect{100, 100, 200, 150});
    const TRect r = comb.GetScreenRect();
    const TRect b = comb.GetScreenBounds();
    EXPECT_EQ(r.Left - b.Left, 2);
    EXPECT_EQ(b.Bottom - r.Bottom, 2);
}

TEST_F(ShapeObjectTest, NewShapesTakeTheirKindsDefaults) {
    // Each kind is given distinct values, so a kind that read another kind's entry would fail.
    // Shape defaults run fill, clear, border colour, border size, centre horizontally, centre
    // vertically, as the expectations below read them.
    Main.ObjectDefaults.Rectangle = TShapeDefaults{1, true, 2, 3, true, false};
    Main.ObjectDefaults.RoundedRectangle = TShapeDefaults{4, false, 5, 6, false, true};
    Main.ObjectDefaults.Ellipse = TShapeDefaults{7, true, 8, 0, true, true};
    Main.ObjectDefaults.Comb = TCombDefaults{true, false, 9, false, 10, 2, false, csLeft, 12};
    // The defaults are set before MakeDefault is called, and the checks show each new object
    // carries the values in place at that moment.
    const auto rect = TRectangleObject::MakeDefault();
    EXPECT_EQ(rect->FillColor(), 1);
    EXPECT_TRUE(rect->Clear());
    EXPECT_EQ(rect->BorderColor(), 2);
    EXPECT_EQ(rect->BorderSize(), 3);
    EXPECT_TRUE(rect->CenterH);
    EXPECT_FALSE(rect->CenterV);
    const auto rounded = TRRectangleObject::MakeDefault();
    // Border colour 5 with size 6 packs to 6 << 8 | 5 = 1541.
    EXPECT_EQ(rounded->Border(), Border(5, 6));
    EXPECT_TRUE(rounded->CenterV);
    const auto ellipse = TEllipseObject::MakeDefault();
    EXPECT_EQ(ellipse->FillColor(), 7);
    EXPECT_EQ(ellipse->BorderSize(), 0);
    const auto comb = TCombObject::MakeDefault();
    EXPECT_EQ(comb->FillColor(), 9);
    EXPECT_EQ(comb->Border(), Border(10, 2));
    EXPECT_FALSE(comb->CombEdge());
    EXPECT_EQ(comb->CombStyle(), csLeft);
    EXPECT_EQ(comb->Spaces(), 12);
    EXPECT_TRUE(comb->CenterH);
    // The add tools make their objects through CreateDefault as well.
    EXPECT_EQ(comb->CreateDefault()->GetTypeName(), "Comb");
}

TEST_F(ShapeObjectTest, TypeNames) {
    EXPECT_EQ(TRectangleObject::MakeDefault()->GetTypeName(), "Rectangle");
    EXPECT_EQ(TRRectangleObject::MakeDefault()->GetTypeName(), "Rounded Rectangle");
    EXPECT_EQ(TEllipseObject::MakeDefault()->GetTypeName(), "Ellipse");
    EXPECT_EQ(TCombObject::MakeDefault()->GetTypeName(), "Comb");
}

// A comb has 1 to 100 boxes whatever code asks for.
TEST_F(ShapeObjectTest, CombSpacesKeepTheirRangeWhenSetInCode) {
    struct TCase {
        int32_t Asked;
        uint8_t Kept;
    };
    // The object starts at 5 spaces. The asked value is 32-bit, so negative numbers and values
    // beyond one byte reach the clamp: -3 keeps 1 and 70000 keeps 100.
    TCombObject comb(false, false, White, true, Border(0, 1), true, csUp, 5);
    for (const TCase& c : {TCase{0, 1}, TCase{-3, 1}, TCase{1, 1}, TCase{100, 100}, TCase{101, 100},
                           TCase{255, 100}, TCase{70000, 100}}) {
        SCOPED_TRACE(c.Asked);
        comb.SetSpaces(c.Asked);
        EXPECT_EQ(comb.Spaces(), c.Kept);
    }
    // The constructor clamps too: 0 becomes 1 and 200 becomes 100.
    EXPECT_EQ(TCombObject(false, false, White, true, Border(0, 1), true, csUp, 0).Spaces(), 1);
    EXPECT_EQ(TCombObject(false, false, White, true, Border(0, 1), true, csUp, 200).Spaces(), 100);
}

TEST_F(ShapeObjectTest, CopiesTakeEveryField) {
    // Every field checked below is set on the original, so a field the copy fails to take shows up
    // as a mismatch.
    TCombObject comb(true, false, Red, true, Border(Blue, 7), false, csRight, 33);
    comb.SetBounds(TRect{1, 2, 300, 400});
    // The copy is read through comb getters such as CombEdge and Spaces, as well as the shared
    // ones.
    const auto copy = CloneObjectAs(&comb);
    EXPECT_EQ(copy->Bounds(), comb.Bounds());
    EXPECT_EQ(copy->FillColor(), Red);
    EXPECT_TRUE(copy->Clear());
    EXPECT_EQ(copy->Border(), Border(Blue, 7));
    EXPECT_FALSE(copy->CombEdge());
    EXPECT_EQ(copy->CombStyle(), csRight);
    EXPECT_EQ(copy->Spaces(), 33);
    EXPECT_TRUE(copy->CenterH);
}

} // namespace
