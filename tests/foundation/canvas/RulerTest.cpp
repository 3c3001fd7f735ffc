/*
 * Tests TRuler, whose values are thousandths of the chosen measurement, for example 1000 is one
 * inch or one centimetre. The tests cover the mapping between values and pixels at each zoom, and
 * the tick marks and labels it builds. They also cover how a change of measurement rescales the
 * offsets, how alignment sets the shape and the corner, and the one-pixel current-position line.
 * The fixture is a top ruler 600 pixels long, in inches.
 */
#include "foundation/canvas/Ruler.h"

#include "CanvasTestSupport.h"
#include "foundation/winutil/ScreenRoutines.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include <QColor>

namespace {

class RulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every expected pixel count below assumes 96 pixels per inch, so a screen with another
        // density stops here.
        ASSERT_EQ(ScreenPixelsPerInch(), 96);
        Ruler.SetRulerMeasurement(rmInches);
        Ruler.resize(600, TCustomRuler::RulerSize);
    }

    std::vector<int32_t> ValuesOf(const std::vector<TRulerMark>& marks) {
        std::vector<int32_t> values;
        for (const TRulerMark& mark : marks)
            values.push_back(mark.Value);
        return values;
    }

    TRuler Ruler;
};

TEST_F(RulerTest, ValuesLieAtTheirPixelsForEachMeasurementAndZoom) {
    struct Case {
        TRulerMeasurement measurement;
        uint16_t zoom;
        int32_t value, pixels;
    };
    // For example, 125 thousandths of an inch is 0.125 × 96 = 12 pixels. 1000 for centimetres is
    // 96 / 2.54 = 37.8, shown as 38. At 400 % that is 151.2, so 151, and 2000 at 50 % is 37.8
    // again. A negative value lies left of the start.
    const std::vector<Case> cases = {
        {rmInches, 100, 1000, 96},     {rmInches, 100, 125, 12},   {rmCentimeters, 100, 1000, 38},
        {rmInches, 200, 1000, 192},    {rmInches, 25, 1000, 24},   {rmCentimeters, 400, 1000, 151},
        {rmCentimeters, 50, 2000, 38}, {rmInches, 100, -500, -48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.measurement << " zoom " << c.zoom << " value " << c.value);
        Ruler.SetRulerMeasurement(c.measurement);
        Ruler.SetZoomFactor(c.zoom);
        EXPECT_EQ(Ruler.PositionOf(c.value), c.pixels);
        EXPECT_EQ(Ruler.UnitsToPixels(c.value), c.pixels);
    }
    Ruler.SetRulerMeasurement(rmInches);
    Ruler.SetZoomFactor(100);
    EXPECT_EQ(Ruler.PixelsToUnits(96), 1000);
    EXPECT_EQ(Ruler.PixelsToUnits(48), 500);
    // The corner moves every position 33 pixels right, so 0 is at 33 and 1000 is at 96 + 33 = 129.
    Ruler.SetCorner(true);
    EXPECT_EQ(Ruler.PositionOf(0), 33);
    EXPECT_EQ(Ruler.PositionOf(1000), 129);
}

// At offset 0 the first mark is one eighth inch, 125, so no "0" label is drawn at the very edge.
TEST_F(RulerTest, MarksStartOneStepAfterTheRoundedStart) {
    std::vector<TRulerMark> marks = Ruler.Marks();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front().Value, 125);
    EXPECT_TRUE(std::none_of(marks.begin(), marks.end(), [](const TRulerMark& m) { return m.Label == "0"; }));
    // 598 pixels reach 6229 thousandths; the last mark is the first beyond.
    EXPECT_EQ(marks.back().Value, 6250);

    // A starting offset of -500 puts value 0 half an inch, 48 pixels, into the ruler. The next
    // eighth is at 48 + 12 = 60.
    Ruler.SetRulerStartingOffset(-500);
    marks = Ruler.Marks();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front(), (TRulerMark{0, 48, 12, QStringLiteral("0")}));
    EXPECT_EQ(marks[1], (TRulerMark{125, 60, 3, {}}));
}

// Tick length follows the fraction: 3 for eighths, 6 for quarters, 9 for the half and 12 for whole
// inches. Only whole inches are labelled.
TEST_F(RulerTest, InchMarksGrowWithTheirFraction) {
    Ruler.SetRulerStartingOffset(-500);
    const std::vector<TRulerMark> marks = Ruler.Marks();
    const std::vector<TRulerMark> expected = {
        {0, 48, 12, QStringLiteral("0")},
        {125, 60, 3, {}},
        {250, 72, 6, {}},
        {375, 84, 3, {}},
        {500, 96, 9, {}},
        {625, 108, 3, {}},
        {750, 120, 6, {}},
        {875, 132, 3, {}},
        {1000, 144, 12, QStringLiteral("1")},
    };
    ASSERT_GE(marks.size(), expected.size());
    EXPECT_EQ(std::vector<TRulerMark>(marks.begin(), marks.begin() + expected.size()), expected);
}

// Millimetre marks come every 100 with length 4, half centimetres have length 8, and whole
// centimetres have length 12 and a label. 0.1 cm is 3.78 pixels, so 4.
TEST_F(RulerTest, CentimetreMarksAndLabelsThinOutBelowHalfSize) {
    Ruler.SetRulerMeasurement(rmCentimeters);
    std::vector<TRulerMark> marks = Ruler.Marks();
    ASSERT_GE(marks.size(), 10u);
    EXPECT_EQ(marks[0], (TRulerMark{100, 4, 4, {}}));
    EXPECT_EQ(marks[4], (TRulerMark{500, 19, 8, {}}));
    EXPECT_EQ(marks[9], (TRulerMark{1000, 38, 12, QStringLiteral("1")}));

    // At 25 % one centimetre is 37.8 / 4 = 9.45 pixels, so millimetre marks are dropped and only
    // every second centimetre is labelled.
    Ruler.SetZoomFactor(25);
    marks = Ruler.Marks();
    ASSERT_FALSE(marks.empty());
    for (const TRulerMark& mark : marks) {
        SCOPED_TRACE(mark.Value);
        EXPECT_EQ(mark.Value % 500, 0); // no millimetre marks
        EXPECT_EQ(mark.Length, mark.Value % 1000 == 0 ? 12 : 8);
        EXPECT_EQ(!mark.Label.isEmpty(), mark.Value % 2000 == 0);
    }
    // The step is now 500, so the first mark is 500. The value 2000 lies at 18.9, which is 19
    // pixels.
    EXPECT_EQ(marks.front().Value, 500);
    EXPECT_EQ(marks[1], (TRulerMark{1000, 9, 12, {}}));
    EXPECT_EQ(marks[3], (TRulerMark{2000, 19, 12, QStringLiteral("2")}));
}

// At a quarter of the size labels never run together: every label ends a few
// pixels before the next one begins, along a top ruler (widths) and a left one
// (heights), and longer numbers are labelled at wider steps (1, 2, 5, 10, ...).
TEST_F(RulerTest, LabelsKeepApartAtQuarterSize) {
    struct Case {
        TRulerMeasurement Measurement;
        TRulerAlignment Alignment;
        // A ruler offset in thousandths. 998000 is 998 inches, which makes the labels three or
        // four digits long.
        int32_t Offset;
        // The step between labels in whole measures; 0: any that keeps them apart.
        int32_t Interval;
    };
    const std::vector<Case> cases = {
        {rmInches, raTop, 0, 1},           {rmInches, raTop, 998000, 0},
        {rmInches, raLeft, 0, 1},          {rmCentimeters, raTop, 0, 2},
        {rmCentimeters, raTop, 98000, 5},  {rmCentimeters, raTop, 9998000, 0},
        {rmCentimeters, raLeft, 98000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Measurement << " alignment " << c.Alignment << " offset " << c.Offset);
        Ruler.SetRulerAlignment(c.Alignment);
        if (c.Alignment == raTop)
            Ruler.resize(600, TCustomRuler::RulerSize);
        else
            Ruler.resize(TCustomRuler::RulerSize, 600);
        Ruler.SetRulerMeasurement(c.Measurement);
        Ruler.SetZoomFactor(25);
        Ruler.SetRulerOffset(c.Offset);
        std::vector<TRulerMark> labelled;
        for (const TRulerMark& mark : Ruler.Marks()) {
            if (!mark.Label.isEmpty())
                labelled.push_back(mark);
        }
        // At least three labels are needed so that two gaps can be compared with each other.
        ASSERT_GE(labelled.size(), 3u);
        // The first gap sets the step that every other gap must match.
        const int32_t step = labelled[1].Value - labelled[0].Value;
        if (c.Interval > 0) {
            EXPECT_EQ(step, c.Interval * 1000);
        }
        for (size_t i = 0; i + 1 < labelled.size(); ++i) {
            SCOPED_TRACE(labelled[i].Label.toStdString());
            EXPECT_EQ(labelled[i + 1].Value - labelled[i].Value, step);
            // The next label must start at least 3 pixels after this label's extent along the
            // ruler ends.
            EXPECT_GE(labelled[i + 1].Position - labelled[i].Position - Ruler.LabelExtent(labelled[i].Label),
                      3);
        }
    }
}

// 9999000 is 9999 inches, so the mark at 10000 inches is in view, and its five-digit number is
// shown as "1000".
TEST_F(RulerTest, LongLabelsAreCutToFourCharacters) {
    Ruler.SetRulerOffset(9999000);
    const std::vector<TRulerMark> marks = Ruler.Marks();
    auto tenThousand =
        std::find_if(marks.begin(), marks.end(), [](const TRulerMark& m) { return m.Value == 10000000; });
    ASSERT_NE(tenThousand, marks.end());
    EXPECT_EQ(tenThousand->Label, QStringLiteral("1000"));
}

TEST_F(RulerTest, MeasurementChangeRescalesTheOffsets) {
    Ruler.SetRulerStartingOffset(-500);
    Ruler.SetRulerMeasurement(rmCentimeters);
    // -0.5 inch is -1.27 cm, which is -1270 thousandths.
    EXPECT_EQ(Ruler.RulerStartingOffset(), -1270);
    EXPECT_EQ(Ruler.RulerOffset(), 0);
    Ruler.SetRulerOffset(1000);
    Ruler.SetRulerMeasurement(rmInches);
    EXPECT_EQ(Ruler.RulerStartingOffset(), -500);
    // 1 cm is 0.3937 inch, which rounds to 394. 1270 thousandths of a centimetre converts back to
    // exactly -500.
    EXPECT_EQ(Ruler.RulerOffset(), 394);
}

// A left ruler refuses a corner whether the corner was set before or after the alignment changed.
// It also becomes fixed at RulerSize wide.
TEST_F(RulerTest, AlignmentSetsTheShapeAndLeftRulersHaveNoCorner) {
    Ruler.SetCorner(true);
    Ruler.SetRulerAlignment(raLeft);
    EXPECT_FALSE(Ruler.Corner());
    Ruler.SetCorner(true);
    EXPECT_FALSE(Ruler.Corner());
    EXPECT_EQ(Ruler.minimumWidth(), TCustomRuler::RulerSize);
    EXPECT_EQ(Ruler.maximumWidth(), TCustomRuler::RulerSize);
    Ruler.SetRulerAlignment(raTop);
    EXPECT_EQ(Ruler.maximumHeight(), TCustomRuler::RulerSize);
    Ruler.SetCorner(true);
    EXPECT_TRUE(Ruler.Corner());
}

// The face colour is sampled where the line will be drawn, before the line is shown.
TEST_F(RulerTest, PositionLineIsDrawnOverTheMarksAndRemoved) {
    Ruler.SetRulerStartingOffset(-500);
    Ruler.SetCurrentPosition(1100); // 48 + 106 pixels, between marks
    const int x = Ruler.PositionOf(1100);
    const QColor face = GrabAndKeep(&Ruler, QStringLiteral("ruler-no-line")).pixelColor(x, 10);
    Ruler.SetShowCurrentPosition(true);
    const QImage shown = GrabAndKeep(&Ruler, QStringLiteral("ruler-line"));
    // The line is one pixel wide. Its colour is the face with every colour bit inverted, and the
    // alpha is masked off before comparing.
    const QColor line = shown.pixelColor(x, 10);
    EXPECT_EQ(line.rgb() & 0xFFFFFF, ~face.rgb() & 0xFFFFFF); // white XOR the face
    EXPECT_EQ(shown.pixelColor(x + 1, 10), face);
    EXPECT_EQ(Ruler.CurrentPositionRect(), QRect(x, 0, 1, TCustomRuler::RulerSize));
    Ruler.SetCurrentPosition(1200);
    const QImage moved = Ruler.grab().toImage();
    // Moving the line puts the face back at the old pixel and draws the same colour at the new
    // one.
    EXPECT_EQ(moved.pixelColor(x, 10), face);
    EXPECT_EQ(moved.pixelColor(Ruler.PositionOf(1200), 10), line);
    Ruler.SetShowCurrentPosition(false);
    EXPECT_EQ(Ruler.grab().toImage().pixelColor(Ruler.PositionOf(1200), 10), face);
}

// Pictures for a person to look at, saved only when a folder is named. Nothing is checked.
TEST_F(RulerTest, RulersLookLikeRulers) {
    TRuler top;
    top.SetRulerMeasurement(rmInches);
    top.SetCorner(true);
    top.SetRulerStartingOffset(-500);
    top.resize(640, TCustomRuler::RulerSize);
    top.SetShowCurrentPosition(true);
    top.SetCurrentPosition(2300);
    GrabAndKeep(&top, QStringLiteral("ruler-top-inches"));
    TRuler left;
    left.SetRulerAlignment(raLeft);
    left.SetRulerMeasurement(rmCentimeters);
    // -1270 thousandths of a centimetre is half an inch, matching the top ruler's -500.
    left.SetRulerStartingOffset(-1270);
    left.resize(TCustomRuler::RulerSize, 400);
    GrabAndKeep(&left, QStringLiteral("ruler-left-centimetres"));
    left.SetZoomFactor(25);
    GrabAndKeep(&left, QStringLiteral("ruler-left-centimetres-25"));
    top.SetZoomFactor(200);
    GrabAndKeep(&top, QStringLiteral("ruler-top-inches-200"));
}

} // namespace
