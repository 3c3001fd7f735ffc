/*
 * These tests cover the line object. SetBounds keeps its two ends in order and stretches a line
 * along an axis to a minimum length. Hits are found in screen pixels with a tolerance that grows
 * with the width. The tests also check which end a handle moves, how the width in points scales
 * with resolution, and that defaults and copies carry colour, style and width. Hit and handle
 * tests place the line on the fixture's card, while the bounds cases need no card.
 */
#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/Line.h"
#include "foundation/storage/ObjectFile.h"
#include "tests/carddoc/objects/KindTestSupport.h"

#include <ostream>

namespace {

using LineObjectTest = KindTest;

std::unique_ptr<TLineObject> MakeLine(uint8_t width, uint8_t style = 0, TPaletteIndex color = 0) {
    return std::make_unique<TLineObject>(false, false, color, style, width);
}

struct TBoundsCase {
    const char* Name;
    TRect Given;
    TRect Kept;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const TBoundsCase& c, std::ostream* os) {
    *os << c.Name;
}

class LineBounds : public ::testing::TestWithParam<TBoundsCase> {};

// Only a line along an axis is kept 26 hundredths long; the ends keep their order.
TEST_P(LineBounds, KeepsItsEndsAndAMinimumAlongAnAxis) {
    const TBoundsCase& c = GetParam();
    auto line = MakeLine(1);
    line->SetBounds(c.Given);
    EXPECT_EQ(line->Bounds(), c.Kept);
}

// The end with the larger coordinate is set to 26 past the other: {0,0,10,0} keeps Left 0 and sets
// Right to 26, while {10,5,0,5} keeps Right 0 and sets Left to 26. Vertical lines do the same with
// Top and Bottom. Equal ends count as vertical, so Top becomes 5 + 26 = 31. The slanted 6 by 8
// line is also 10 long but is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBounds,
    ::testing::Values(TBoundsCase{"horizontal of 10", {0, 0, 10, 0}, {0, 0, 26, 0}},
                      TBoundsCase{"horizontal backwards", {10, 5, 0, 5}, {26, 5, 0, 5}},
                      TBoundsCase{"vertical of 10", {3, 0, 3, 10}, {3, 0, 3, 26}},
                      TBoundsCase{"vertical upwards", {3, 10, 3, 0}, {3, 26, 3, 0}},
                      TBoundsCase{"slanted of 10", {0, 0, 6, 8}, {0, 0, 6, 8}},
                      TBoundsCase{
                          "first end below right of the second", {300, 200, 100, 50}, {300, 200, 100, 50}},
                      TBoundsCase{"zero length becomes vertical", {5, 5, 5, 5}, {5, 31, 5, 5}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct THitCase {
    const char* Name;
    uint8_t Width;
    // Screen pixels (96 per inch): the line runs from (0, 96) to (192, 96).
    TPoint Point;
    bool Hit;
};
void PrintTo(const THitCase& c, std::ostream* os) {
    *os << c.Name;
}

class LineHit : public LineObjectTest, public ::testing::WithParamInterface<THitCase> {};

TEST_P(LineHit, IsHitAlongTheLineWithinItsTolerance) {
    const THitCase& c = GetParam();
    auto& line = Place(MakeLine(c.Width), TRect{0, 100, 200, 100});
    EXPECT_EQ(line.ContainsPoint(c.Point), c.Hit);
}

// The tolerance is 6 pixels for a 2-point line and 10 for a 20-point one. So 96 + 6 = 102 hits and
// 103 misses, and 96 + 10 = 106 hits and 107 misses. Along the line the walk stops at x 191, so
// 191 + 6 = 197 is the last hit past the second end, while the first end at 0 reaches to -6.
INSTANTIATE_TEST_SUITE_P(Cases, LineHit,
                         ::testing::Values(THitCase{"2 points, 6 below", 2, {50, 102}, true},
                                           THitCase{"2 points, 7 below", 2, {50, 103}, false},
                                           THitCase{"2 points, 6 above", 2, {50, 90}, true},
                                           THitCase{"20 points, 10 below", 20, {50, 106}, true},
                                           THitCase{"20 points, 11 below", 20, {50, 107}, false},
                                           // The walk leaves out the last point.
                                           THitCase{"6 after the second end", 2, {197, 96}, true},
                                           THitCase{"7 after the second end", 2, {198, 96}, false},
                                           THitCase{"6 before the first end", 2, {-6, 96}, true},
                                           // x near the line's y and y near its x.
                                           THitCase{"axes swapped", 2, {96, 50}, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A point beside a slanted line is hit only near the line, not anywhere in the
// rectangle its ends span.
TEST_F(LineObjectTest, SlantedLineIsHitAlongItsPointsOnly) {
    // In screen pixels the ends are (0,0) and (192,192). (96,96) lies on the line and (100,94) is
    // about 4 pixels off it. (180,20) and (20,180) lie inside the spanned rectangle but far from
    // the line.
    auto& line = Place(MakeLine(1), TRect{0, 0, 200, 200});
    EXPECT_TRUE(line.ContainsPoint(TPoint{96, 96}));
    EXPECT_TRUE(line.ContainsPoint(TPoint{100, 94}));
    EXPECT_FALSE(line.ContainsPoint(TPoint{180, 20}));
    EXPECT_FALSE(line.ContainsPoint(TPoint{20, 180}));
}

TEST_F(LineObjectTest, EachEndIsAHandle) {
    auto& line = Place(MakeLine(1), TRect{300, 200, 100, 50});
    const TRect r = line.GetScreenRect();
    bool movesLeft = false;
    // Each flag starts as the opposite of the expected result, so the checks prove that
    // GetHandleCursor wrote it.
    bool movesTop = true;
    EXPECT_EQ(line.GetHandleCursor(TPoint{r.Left, r.Top}, movesLeft, movesTop), crSizeAll);
    EXPECT_TRUE(movesLeft);
    EXPECT_FALSE(movesTop);
    movesTop = true;
    // The second end is still found 3 pixels away from its exact point.
    EXPECT_EQ(line.GetHandleCursor(TPoint{r.Right + 3, r.Bottom - 3}, movesLeft, movesTop), crSizeAll);
    EXPECT_FALSE(movesLeft);
    EXPECT_FALSE(movesTop);
    // movesLeft is set true again so the crHand check shows that the middle of the line clears it.
    movesLeft = true;
    EXPECT_EQ(
        line.GetHandleCursor(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, movesLeft, movesTop),
        crHand);
    EXPECT_FALSE(movesLeft);
    line.SetLocked(true);
    // When locked, the cursor is crDefault and movesLeft keeps the true it was given.
    movesLeft = true;
    EXPECT_EQ(line.GetHandleCursor(TPoint{r.Left, r.Top}, movesLeft, movesTop), crDefault);
    EXPECT_TRUE(movesLeft);
}

TEST_F(LineObjectTest, SwappingTheEndsKeepsTheLine) {
    auto& line = Place(MakeLine(1), TRect{300, 200, 100, 50});
    line.SwapEnds();
    // The ends trade places, so {300,200,100,50} becomes {100,50,300,200}.
    EXPECT_EQ(line.Bounds(), (TRect{100, 50, 300, 200}));
    EXPECT_TRUE(line.IsLine());
}

// 3 points at 600 pixels per inch: MulDiv(3, 600, 72) = 25 pixels.
TEST_F(LineObjectTest, WidthInPointsFollowsTheResolution) {
    // At 600 per inch, x 50 hundredths is pixel 300 and y 10 to 90 is 60 to 540, so row 300
    // crosses the line once. Palette index 9 draws in clRed here, and the red run must be exactly
    // 25 pixels wide.
    auto& line = Place(MakeLine(3, psSolid, 9), TRect{50, 10, 50, 90});
    const QImage image = DrawnPicture(line, 700, 600, 600);
    const int y = 300;
    int red = 0;
    for (int x = 0; x < image.width(); ++x)
        red += image.pixel(x, y) == QColorOfTColor(clRed).rgb();
    EXPECT_EQ(red, 25);
}

TEST_F(LineObjectTest, DrawsFromItsFirstEndToItsSecond) {
    // The line runs from (90,10) to (10,90), so (50,50) and (80,20) lie on it. (20,20) stays
    // white, which a line drawn from normalised bounds (10,10) to (90,90) would not leave.
    auto& line = Place(MakeLine(1), TRect{90, 10, 10, 90});
    const QImage image = DrawnPicture(line, 100, 100, 100);
    EXPECT_LT(qGray(image.pixel(50, 50)), 128);
    EXPECT_LT(qGray(image.pixel(80, 20)), 128);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
}

TEST_F(LineObjectTest, UpdateAreaIsNormalisedAndHoldsTheWidthAndTheHandles) {
    auto& line = Place(MakeLine(4), TRect{200, 100, 100, 50});
    const TRect r = line.GetScreenRect();
    const TRect plain = line.GetUpdateRect();
    // Here r has Left greater than Right. The area swaps them so Left is the smaller one, then
    // grows by 4 pixels for this width-4 line and by 10 once selected.
    EXPECT_EQ(plain, (TRect{r.Right - 4, r.Bottom - 4, r.Left + 4, r.Top + 4}));
    line.SetSelected(ssOnly);
    const TRect selected = line.GetUpdateRect();
    EXPECT_EQ(selected, (TRect{r.Right - 10, r.Bottom - 10, r.Left + 10, r.Top + 10}));
}

TEST_F(LineObjectTest, DottedBlackLineDragsWithADashedOutline) {
    // Only a dotted line of colour 0 drags with a dashed outline. A dotted line of another colour,
    // and a solid black one, drag dotted.
    EXPECT_EQ(MakeLine(1, psDot, 0)->OutlinePenStyle(), psDash);
    EXPECT_EQ(MakeLine(1, psDot, 9)->OutlinePenStyle(), psDot);
    EXPECT_EQ(MakeLine(1, psSolid, 0)->OutlinePenStyle(), psDot);
}

TEST_F(LineObjectTest, NewLinesTakeTheLineDefaults) {
    // These defaults give colour 5, style 3 and width 7. CloneObjectAs must carry all three to the
    // copy.
    Main.ObjectDefaults.Line = TLineDefaults{5, 3, 7, true, false};
    const auto line = TLineObject::MakeDefault();
    EXPECT_EQ(line->Color(), 5);
    EXPECT_EQ(line->Style(), 3);
    EXPECT_EQ(line->Width(), 7);
    EXPECT_TRUE(line->CenterH);
    EXPECT_FALSE(line->CenterV);
    EXPECT_EQ(line->GetTypeName(), "Line");
    const auto copy = CloneObjectAs(line.get());
    EXPECT_EQ(copy->Color(), 5);
    EXPECT_EQ(copy->Style(), 3);
    EXPECT_EQ(copy->Width(), 7);
}

} // namespace
