/*
 * Paints headlines through RenderHeadline and checks the pixels against pictures the tests build
 * themselves. For shades, a second render without effects in the same box gives the glyph
 * coverage; ExpectedLook blends the shadow and highlight copies from it, then the glyphs, and a
 * per-channel tolerance allows for smoothing. The parameterized suites repeat the shade,
 * background and turned-text tests on a 96 pixels-per-inch screen at 100 % and 200 % and on a 600
 * pixels-per-inch printer, so depths scale both by zoom and by resolution. Further tests cover
 * glyph fills and textures, shrinking the font on a zoomed canvas, turned text painted in strips,
 * and painting inside the border in each alignment.
 */
#include "HeadlineTestSupport.h"
#include "foundation/utilities/NumberRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <QTransform>

namespace {

constexpr TColor ShadowRed = clRed;

// A device to paint on: resolution and zoom.
struct TPaintDevice {
    int32_t PixelsPerInch;
    int32_t Zoom;
    const char* Name;
};
// A zoom of 200 % doubles every logical pixel, while 600 pixels per inch scales depths by 600 / 96
// instead.
const TPaintDevice PaintDevices[] = {{96, 100, "screen"}, {96, 200, "zoom200"}, {600, 100, "printer600"}};

// Device pixels per unit of depth and the depth a shade has on the device.
int32_t UnitPixels(const TPaintDevice& d) {
    // This is 1 at 100 % and 2 at 200 %; the devices use only whole multiples of 100.
    return d.Zoom / 100;
}
int32_t DeviceDepth(const TPaintDevice& d, int32_t depth) {
    // MulDiv rounds to the nearest whole number: at 600 pixels per inch a depth of 3 is 19 device
    // pixels (18.75) and a depth of 5 is 31 (31.25).
    return d.PixelsPerInch == 96 ? depth : MulDiv(depth, d.PixelsPerInch, 96);
}

// One copy of the text at a device offset in a colour; copies are drawn in order.
struct TCopy {
    QPoint Offset;
    QRgb Color;
};

// How much of a pixel of the picture without effects (black glyphs on white) the
// glyphs cover, 0 to 1; smoothed edges cover in part.
double GlyphCoverage(const QImage& plain, QPoint p) {
    // A point outside the picture counts as uncovered. Grey 0 is full cover and 255 is none, so a
    // grey of 64 covers about 0.75.
    return plain.rect().contains(p) ? 1.0 - qGray(plain.pixel(p)) / 255.0 : 0.0;
}

QRgb Blend(QRgb over, QRgb under, double coverage) {
    // Each channel is mixed and rounded on its own: red over white at coverage 0.5 gives (255,
    // 128, 128), since 127.5 rounds up.
    const auto channel = [&](int a, int b) { return int(std::lround(a * coverage + b * (1.0 - coverage))); };
    return qRgb(channel(qRed(over), qRed(under)), channel(qGreen(over), qGreen(under)),
                channel(qBlue(over), qBlue(under)));
}

// What a headline with shades must look like, built from its picture without
// effects: within the box, the copies drawn in order over the paper and the
// glyphs moved by glyphShift over them, each covering as much as the glyphs do.
QImage ExpectedLook(const QImage& plain, const QRect& box, QPoint glyphShift,
                    const std::vector<TCopy>& copies) {
    // Pixels outside the box keep the plain picture unchanged.
    QImage expected = plain;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QPoint p(x, y);
            QRgb color = ToRgb(HeadlinePaper);
            for (const TCopy& copy : copies)
                color = Blend(copy.Color, color, GlyphCoverage(plain, p - glyphShift - copy.Offset));
            // The glyphs are blended last, in black over every copy.
            expected.setPixel(p, Blend(ToRgb(clBlack), color, GlyphCoverage(plain, p - glyphShift)));
        }
    }
    return expected;
}

// The largest difference of a colour channel between the two pictures.
int MaxChannelDifference(const QImage& a, const QImage& b) {
    // The result is 0 for identical pictures; the tests accept up to 6 for shades and up to 4 for
    // turned pictures.
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// The shade copies as the device draws them, far end first.
std::vector<TCopy> ShadeCopies(const TPaintDevice& d, TEsShadeDirection direction, int32_t depth,
                               TEsShadeStyle style, TColor color, TColor font) {
    // ShadeOffset gives the step for one unit of depth in the direction. The copy at depth k lies
    // k steps away, multiplied by the zoom unit.
    const TPoint step = ShadeOffset(direction);
    const int32_t sd = DeviceDepth(d, depth);
    // Extruded and graduated shades deeper than 1 draw a copy at every device depth from the far
    // end down to 1. A plain shade, or any shade of depth 1, draws only the far copy.
    const int32_t nearest = style != ssPlain && depth > 1 ? 1 : sd;
    std::vector<TCopy> copies;
    for (int32_t k = sd; k >= nearest; --k) {
        QRgb rgb = ToRgb(color);
        // When sd is 1 there is a single copy and no division by sd - 1; that copy keeps the shade
        // colour.
        if (style == ssGraduated && sd > 1) {
            const auto channel = [&](int from, int to) {
                // The colour runs from the shade colour at the far copy to the font colour at the
                // nearest. For sd = 5, white to black: k = 5 gives 255, 4 gives 255 - 64 = 191, 3
                // gives 255 - 128 = 127, 2 gives 64 and 1 gives 0.
                return int(from + RoundHalfAway((long double)(sd - k) * (to - from) / (sd - 1)));
            };
            const QRgb f = ToRgb(font);
            rgb = qRgb(channel(qRed(rgb), qRed(f)), channel(qGreen(rgb), qGreen(f)),
                       channel(qBlue(rgb), qBlue(f)));
        }
        const int32_t unit = UnitPixels(d);
        copies.push_back({QPoint(k * step.X * unit, k * step.Y * unit), rgb});
    }
    return copies;
}

class HeadlineShadeTest : public ::testing::TestWithParam<TPaintDevice> {
protected:
    // The label painted with the settings and its picture without any shade, in
    // the box the settings make it fit.
    void Paint(const TEsCustomSettings& settings) {
        // FitBounds makes the box hold the effects, and the plain render reuses that same box, so
        // the two pictures line up pixel for pixel.
        FLabel->SetCustomSettings(settings);
        FLabel->FitBounds();
        const TPaintDevice& d = GetParam();
        FLook = RenderHeadline(*FLabel, {d.PixelsPerInch, d.Zoom, true, {}});
        FLabel->SetCustomSettings(TEsCustomSettings());
        // The same box: changing the settings does not refit.
        FPlain = RenderHeadline(*FLabel, {d.PixelsPerInch, d.Zoom, true, {}});
    }
    void ExpectLook(QPoint glyphShift, const std::vector<TCopy>& copies, const QString& name) {
        // The plain picture supplies the glyph coverage, and the box of the render with effects
        // bounds the pixels that are rebuilt.
        const QImage expected = ExpectedLook(FPlain.Image, FLook.Box, glyphShift, copies);
        KeepHeadlinePicture(FLook.Image, name + QStringLiteral("_") + QLatin1String(GetParam().Name));
        // The tolerance of 6 per channel leaves room for smoothing at the glyph edges.
        EXPECT_LE(MaxChannelDifference(expected, FLook.Image), 6) << name.toStdString();
    }

    std::unique_ptr<THeadlineText> FLabel = MakeTestHeadline({QStringLiteral("HIx"), QStringLiteral("Ag")});
    THeadlineRender FLook;
    THeadlineRender FPlain;
};

TEST_P(HeadlineShadeTest, PlainShadowDownRightIsOneCopyBehindTheGlyphs) {
    TEsCustomSettings s;
    s.SetShadowDirection(sdDownRight);
    s.SetShadowDepth(3);
    s.SetShadowColor(ShadowRed);
    Paint(s);
    // A shadow down and right grows the box only that way, so the glyphs stay where the plain
    // render drew them.
    ExpectLook(QPoint(0, 0), ShadeCopies(GetParam(), sdDownRight, 3, ssPlain, ShadowRed, clBlack),
               QStringLiteral("shadow_down_right"));
}

TEST_P(HeadlineShadeTest, ShadowUpLeftMovesTheGlyphsIntoTheBox) {
    TEsCustomSettings s;
    s.SetShadowDirection(sdUpLeft);
    s.SetShadowDepth(3);
    s.SetShadowColor(ShadowRed);
    Paint(s);
    // Up-left pushes the glyphs down and right by the whole device depth: 3 on the screen, 6 at
    // 200 % and 19 at 600 pixels per inch.
    const int32_t shift = DeviceDepth(GetParam(), 3) * UnitPixels(GetParam());
    ExpectLook(QPoint(shift, shift), ShadeCopies(GetParam(), sdUpLeft, 3, ssPlain, ShadowRed, clBlack),
               QStringLiteral("shadow_up_left"));
}

TEST_P(HeadlineShadeTest, ExtrudedShadowIsACopyAtEveryDepth) {
    TEsCustomSettings s;
    s.SetShadowDirection(sdRight);
    s.SetShadowDepth(4);
    s.SetShadowStyle(ssExtrude);
    s.SetShadowColor(clGreen);
    Paint(s);
    // On the screen this is four copies; at 200 % the same four, two device pixels apart; at 600
    // pixels per inch, 25 copies.
    ExpectLook(QPoint(0, 0), ShadeCopies(GetParam(), sdRight, 4, ssExtrude, clGreen, clBlack),
               QStringLiteral("extrude_right"));
}

TEST_P(HeadlineShadeTest, GraduatedHighlightIsDrawnOverTheShadow) {
    TEsCustomSettings s;
    s.SetShadowDirection(sdDown);
    s.SetShadowDepth(2);
    s.SetShadowColor(clBlue);
    s.SetHighlightDirection(sdUpLeft);
    s.SetHighlightDepth(5);
    s.SetHighlightStyle(ssGraduated);
    s.SetHighlightColor(clYellow);
    Paint(s);
    // The shadow copies come first in the list and the highlight copies after them, so the
    // highlight is blended over the shadow.
    std::vector<TCopy> copies = ShadeCopies(GetParam(), sdDown, 2, ssPlain, clBlue, clBlack);
    for (const TCopy& c : ShadeCopies(GetParam(), sdUpLeft, 5, ssGraduated, clYellow, clBlack))
        copies.push_back(c);
    // Only the highlight points up and left, so the glyph shift is its depth alone: 5, 10 or 31
    // device pixels.
    const int32_t shift = DeviceDepth(GetParam(), 5) * UnitPixels(GetParam());
    ExpectLook(QPoint(shift, shift), copies, QStringLiteral("graduated_highlight"));
}

TEST_P(HeadlineShadeTest, EveryDirectionPlacesItsCopy) {
    // The loop relies on the directions from sdUp to sdUpLeft having consecutive values.
    for (int direction = sdUp; direction <= sdUpLeft; ++direction) {
        const auto dir = TEsShadeDirection(direction);
        TEsCustomSettings s;
        s.SetShadowDirection(dir);
        s.SetShadowDepth(2);
        s.SetShadowColor(ShadowRed);
        Paint(s);
        const TPoint step = ShadeOffset(dir);
        const int32_t depth = DeviceDepth(GetParam(), 2) * UnitPixels(GetParam());
        // The glyphs move only along the axes where the shade points up or left.
        const QPoint shift(step.X < 0 ? depth : 0, step.Y < 0 ? depth : 0);
        ExpectLook(shift, ShadeCopies(GetParam(), dir, 2, ssPlain, ShadowRed, clBlack),
                   QStringLiteral("direction_%1").arg(direction));
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, HeadlineShadeTest, ::testing::ValuesIn(PaintDevices),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(HeadlineShade, GraduatedHighlightGoesFromHighlightToFontColour) {
    auto label = MakeTestHeadline({QStringLiteral("I")}, 48);
    TEsCustomSettings s;
    s.SetHighlightDirection(sdRight);
    s.SetHighlightDepth(5);
    s.SetHighlightStyle(ssGraduated);
    s.SetHighlightColor(clWhite);
    label->SetCustomSettings(s);
    label->FitBounds();
    const THeadlineRender look = RenderHeadline(*label);
    KeepHeadlinePicture(look.Image, QStringLiteral("graduated_white_to_black"));
    label->SetCustomSettings(TEsCustomSettings());
    const THeadlineRender plain = RenderHeadline(*label);
    // Copies at depths 5 .. 1, from white to the black of the font.
    const int grey[] = {255, 191, 127, 64, 0};
    std::vector<TCopy> copies;
    // The grey steps follow ShadeCopies' formula for sd = 5: 255 moved by rounded quarters of
    // -255, that is -64, -128, -191 and -255.
    for (int k = 5; k >= 1; --k)
        copies.push_back({QPoint(k, 0), qRgb(grey[5 - k], grey[5 - k], grey[5 - k])});
    EXPECT_LE(MaxChannelDifference(ExpectedLook(plain.Image, look.Box, QPoint(0, 0), copies), look.Image), 6);
}

// At depth 1, an extruded or graduated shadow has one copy at the far end, the same as a plain
// shadow, so the pictures must match exactly.
TEST(HeadlineShade, ExtrudedShadowOfDepthOneIsThePlainShadow) {
    auto label = MakeTestHeadline({QStringLiteral("Hello")});
    TEsCustomSettings s;
    s.SetShadowDirection(sdDownRight);
    s.SetShadowDepth(1);
    s.SetShadowColor(ShadowRed);
    label->SetCustomSettings(s);
    label->FitBounds();
    const QImage plain = RenderHeadline(*label).Image;
    s.SetShadowStyle(ssExtrude);
    label->SetCustomSettings(s);
    EXPECT_EQ(RenderHeadline(*label).Image, plain);
    s.SetShadowStyle(ssGraduated);
    label->SetCustomSettings(s);
    EXPECT_EQ(RenderHeadline(*label).Image, plain);
}

TEST(HeadlineShade, GraduatedShadeOfOneDevicePixelDividesByNothing) {
    // A depth of 2 is one pixel at 48 pixels per inch: a single copy in the
    // shadow colour; a depth of 1 is no pixel at 40 and draws no copy.
    auto label = MakeTestHeadline({QStringLiteral("Low")});
    TEsCustomSettings s;
    s.SetShadowDirection(sdRight);
    s.SetShadowDepth(2);
    s.SetShadowStyle(ssGraduated);
    s.SetShadowColor(ShadowRed);
    label->SetCustomSettings(s);
    label->FitBounds();
    const THeadlineRender render = RenderHeadline(*label, {48, 100, true, {}});
    // A clearly red pixel, whose red exceeds its green by more than 100, shows that the single
    // copy was drawn without dividing by sd - 1 = 0.
    bool red = false;
    for (int y = 0; y < render.Image.height(); ++y)
        for (int x = 0; x < render.Image.width(); ++x)
            red = red || qRed(render.Image.pixel(x, y)) - qGreen(render.Image.pixel(x, y)) > 100;
    EXPECT_TRUE(red);
    s.SetShadowDepth(1);
    label->SetCustomSettings(s);
    EXPECT_NO_THROW(RenderHeadline(*label, {40, 100, true, {}}));
}

// Backgrounds.

class HeadlineBackgroundTest : public ::testing::TestWithParam<TPaintDevice> {
protected:
    THeadlineRender Paint() {
        const TPaintDevice& d = GetParam();
        return RenderHeadline(*FLabel, {d.PixelsPerInch, d.Zoom, true, {}});
    }
    std::unique_ptr<THeadlineText> FLabel = MakeTestHeadline({QStringLiteral("Back")});
};

TEST_P(HeadlineBackgroundTest, SolidFillsTheBoxOnly) {
    FLabel->SetBackStyle(basSolid);
    FLabel->SetColor(clAqua);
    const THeadlineRender r = Paint();
    // The box's corners take the colour, while the pixels just outside them keep the paper.
    EXPECT_EQ(r.Image.pixel(r.Box.topLeft()), ToRgb(clAqua));
    EXPECT_EQ(r.Image.pixel(r.Box.bottomRight()), ToRgb(clAqua));
    EXPECT_EQ(r.Image.pixel(r.Box.topLeft() - QPoint(1, 1)), ToRgb(HeadlinePaper));
    EXPECT_EQ(r.Image.pixel(r.Box.bottomRight() + QPoint(1, 1)), ToRgb(HeadlinePaper));
}

TEST_P(HeadlineBackgroundTest, TransparentLeavesWhatIsUnder) {
    FLabel->SetColor(clAqua);
    FLabel->SetBackStyle(basTransparent);
    const THeadlineRender r = Paint();
    EXPECT_EQ(r.Image.pixel(r.Box.topLeft()), ToRgb(HeadlinePaper));
    // Transparent wins over the back style.
    FLabel->SetBackStyle(basSolid);
    FLabel->SetTransparent(true);
    EXPECT_EQ(Paint().Image.pixel(r.Box.topLeft()), ToRgb(HeadlinePaper));
}

TEST_P(HeadlineBackgroundTest, GradientRunsFromColourToColour) {
    FLabel->SetBackStyle(basGradient);
    FLabel->SetBackFromColor(RGB(0, 0, 0));
    FLabel->SetBackToColor(RGB(255, 100, 10));
    for (TGradDirection direction : {dHorizontal, dVertical}) {
        FLabel->SetBackDirection(direction);
        const THeadlineRender r = Paint();
        KeepHeadlinePicture(r.Image, QStringLiteral("gradient_%1_%2").arg(direction).arg(GetParam().Name));
        // The bands are logical pixels of the box.
        const int32_t unit = UnitPixels(GetParam());
        // At 200 % each band is two device pixels, so the box size is divided by the unit to count
        // bands.
        const int32_t bands = (direction == dVertical ? r.Box.height() : r.Box.width()) / unit;
        const auto at = [&](int32_t band) {
            const QPoint p = direction == dVertical ? QPoint(r.Box.left(), r.Box.top() + band * unit)
                                                    : QPoint(r.Box.left() + band * unit, r.Box.top());
            return r.Image.pixel(p);
        };
        // The first band is the start colour and the last band the end colour.
        EXPECT_EQ(at(0), qRgb(0, 0, 0));
        EXPECT_EQ(at(bands - 1), qRgb(255, 100, 10));
        const int32_t mid = bands / 3;
        // A band a third of the way in is the linear mix, rounded half away from zero. With 60
        // bands, band 20 has red round(20 * 255 / 59) = 86.
        const auto channel = [&](int to) { return int(RoundHalfAway((long double)mid * to / (bands - 1))); };
        EXPECT_EQ(at(mid), qRgb(channel(255), channel(100), channel(10)));
    }
}

TEST_P(HeadlineBackgroundTest, BorderLiesInsideTheBoxScaledToTheDevice) {
    FLabel->SetBorderSize(2);
    FLabel->SetBorderColor(clGreen);
    FLabel->FitBounds();
    const THeadlineRender r = Paint();
    KeepHeadlinePicture(r.Image, QStringLiteral("border_%1").arg(GetParam().Name));
    // 2 pixels; 4 at 200 %; MulDiv(2, 600, 96) = 13 at 600 pixels per inch.
    const int32_t width = DeviceDepth(GetParam(), 2) * UnitPixels(GetParam());
    const int y = r.Box.center().y();
    for (int i = 0; i < width; ++i) {
        EXPECT_EQ(r.Image.pixel(r.Box.left() + i, y), ToRgb(clGreen)) << i;
        EXPECT_EQ(r.Image.pixel(r.Box.right() - i, y), ToRgb(clGreen)) << i;
    }
    // The column just past the border is no longer green, and the column left of the box is still
    // paper.
    EXPECT_NE(r.Image.pixel(r.Box.left() + width, y), ToRgb(clGreen));
    EXPECT_EQ(r.Image.pixel(r.Box.left() - 1, y), ToRgb(HeadlinePaper));
}

INSTANTIATE_TEST_SUITE_P(Devices, HeadlineBackgroundTest, ::testing::ValuesIn(PaintDevices),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(HeadlineBackground, OneBandGradientTakesTheStartColour) {
    auto label = MakeTestHeadline({QStringLiteral("x")});
    label->SetBackStyle(basGradient);
    label->SetBackFromColor(clRed);
    label->SetBackToColor(clBlue);
    for (TGradDirection direction : {dVertical, dHorizontal}) {
        label->SetBackDirection(direction);
        // A box one pixel deep along the gradient has a single band, so there is no band count
        // minus one to divide by, and it takes the start colour.
        const QSize box = direction == dVertical ? QSize(20, 1) : QSize(1, 20);
        const THeadlineRender r = RenderHeadline(*label, {96, 100, true, box});
        EXPECT_EQ(r.Image.pixel(r.Box.topLeft()), ToRgb(clRed));
    }
}

// Glyph fills and texture pictures.

class HeadlineGlyphTest : public ::testing::Test {
protected:
    void SetUp() override {
        FLabel->SetAlignment(taCenter);
        // The plain render, with the same lines and alignment, tells which pixels are glyph cores
        // and which are clear.
        FPlain = RenderHeadline(*FLabel);
    }
    // Pixels well inside a glyph, where smoothing leaves the fill whole, and pixels
    // well away from any glyph.
    bool Core(QPoint p) const {
        // A core pixel has ink on itself and on all eight of its neighbours.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!IsInk(FPlain.Image.pixel(p + QPoint(dx, dy))))
                    return false;
        return true;
    }
    bool Clear(QPoint p) const {
        // A clear pixel has paper across the whole 5 x 5 square around it.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (FPlain.Image.pixel(p + QPoint(dx, dy)) != ToRgb(HeadlinePaper))
                    return false;
        return true;
    }
    // Checks every core pixel against expected(p) and every clear one for paper.
    template <typename F>
    void ExpectFill(const QImage& look, F expected) {
        int cores = 0;
        // A margin of 2 inside the box keeps both neighbourhoods within it. Edge pixels that are
        // neither core nor clear are not checked, because smoothing mixes colours there.
        for (int y = FPlain.Box.top() + 2; y < FPlain.Box.bottom() - 2; ++y) {
            for (int x = FPlain.Box.left() + 2; x < FPlain.Box.right() - 2; ++x) {
                const QPoint p(x, y);
                if (Core(p)) {
                    ++cores;
                    ASSERT_EQ(look.pixel(p), expected(p)) << x << "," << y;
                } else if (Clear(p)) {
                    ASSERT_EQ(look.pixel(p), ToRgb(HeadlinePaper)) << x << "," << y;
                }
            }
        }
        // More than 100 core pixels ensure the check did not pass on nothing.
        EXPECT_GT(cores, 100);
    }

    TTexturesProgramFolder FFolder;
    std::unique_ptr<THeadlineText> FLabel =
        MakeTestHeadline({QStringLiteral("WIDE"), QStringLiteral("HM")}, 48);
    THeadlineRender FPlain;
};

TEST_F(HeadlineGlyphTest, GradientFillsTheGlyphsAcrossTheBox) {
    for (TEsGraduateStyle style : {gsHorizontal, gsVertical}) {
        TEsCustomSettings s;
        s.SetGraduateStyle(style);
        s.SetGraduateFromColor(RGB(255, 0, 0));
        FLabel->SetCustomSettings(s);
        FLabel->SetGraduateToColor(RGB(0, 0, 255));
        const THeadlineRender look = RenderHeadline(*FLabel);
        KeepHeadlinePicture(look.Image, QStringLiteral("glyph_gradient_%1").arg(style));
        const QRect box = look.Box;
        ExpectFill(look.Image, [&](QPoint p) {
            // The fill spans the whole box, not just the glyphs. A pixel's band is its distance
            // from the box's left or top edge, with blue = round(band * 255 / (bands - 1)) and red
            // = 255 - blue.
            const int band = style == gsVertical ? p.y() - box.top() : p.x() - box.left();
            const int bands = style == gsVertical ? box.height() : box.width();
            const int blue = int(RoundHalfAway((long double)band * 255 / (bands - 1)));
            return qRgb(255 - blue, 0, blue);
        });
    }
}

TEST_F(HeadlineGlyphTest, TextureIsStretchedOverTheBox) {
    FLabel->SetTexture(true);
    FLabel->SetTextureFile(QStringLiteral("Stripes.png"));
    const THeadlineRender look = RenderHeadline(*FLabel);
    KeepHeadlinePicture(look.Image, QStringLiteral("glyph_texture"));
    const int middle = look.Box.left() + look.Box.width() / 2;
    // Stripes.png is red on its left and blue on its right; stretched over the box, the box's
    // middle column splits the two colours.
    ExpectFill(look.Image, [&](QPoint p) { return p.x() < middle ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
}

TEST_F(HeadlineGlyphTest, MissingOrBrokenTextureDrawsPlainGlyphs) {
    // Neither name yields a picture, so painting carries on with the font colour, purple, as the
    // fill.
    for (const QString& name : {QStringLiteral("Missing.png"), QStringLiteral("NotAPicture.bmp")}) {
        FLabel->SetTexture(true);
        FLabel->SetTextureFile(name);
        TFont font = FLabel->Font();
        font.SetColor(clPurple);
        FLabel->SetFont(font);
        THeadlineRender look;
        ASSERT_NO_THROW(look = RenderHeadline(*FLabel));
        ExpectFill(look.Image, [](QPoint) { return ToRgb(clPurple); });
    }
}

TEST_F(HeadlineGlyphTest, BackgroundTextureIsStretchedOverTheBox) {
    FLabel->SetBackStyle(basTexture);
    FLabel->SetBackTextureFile(QStringLiteral("Stripes.png"));
    const THeadlineRender look = RenderHeadline(*FLabel);
    const QRect box = look.Box;
    EXPECT_EQ(look.Image.pixel(box.topLeft()), qRgb(255, 0, 0));
    // The points one pixel to either side of the middle stay clear of the seam, where stretching
    // may mix the two colours.
    EXPECT_EQ(look.Image.pixel(box.left() + box.width() / 2 - 1, box.bottom()), qRgb(255, 0, 0));
    EXPECT_EQ(look.Image.pixel(box.left() + box.width() / 2 + 1, box.top()), qRgb(0, 0, 255));
    EXPECT_EQ(look.Image.pixel(box.bottomRight()), qRgb(0, 0, 255));
    // Without a picture the box is white.
    FLabel->SetBackTextureFile(QStringLiteral("NotAPicture.bmp"));
    EXPECT_EQ(RenderHeadline(*FLabel).Image.pixel(box.topLeft()), ToRgb(clWhite));
}

// Fitting the font to a zoomed canvas.

// The rows of a picture that hold ink, first and last, within a box.
std::pair<int, int> InkRows(const THeadlineRender& r) {
    // Rows are scanned over the whole picture; both values are -1 when there is no ink.
    int first = -1, last = -1;
    for (int y = 0; y < r.Image.height(); ++y)
        for (int x = 0; x < r.Image.width(); ++x)
            if (IsInk(r.Image.pixel(x, y))) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return {first, last};
}

TEST(HeadlineFontFit, ShrinksOnAZoomedCanvasUntilTheLinesFit) {
    auto label = MakeTestHeadline({QStringLiteral("Much too wide")});
    // At 50 % the box is half the fitted width, so the line only fits if the font shrinks.
    const QSize narrow(label->width() / 2, label->height());
    const THeadlineRender full = RenderHeadline(*label, {96, 50, true, {}});
    const THeadlineRender shrunk = RenderHeadline(*label, {96, 50, true, narrow});
    KeepHeadlinePicture(shrunk.Image, QStringLiteral("font_fit_50"));
    const auto [fullTop, fullBottom] = InkRows(full);
    const auto [top, bottom] = InkRows(shrunk);
    // The shrunk ink must be less than two thirds as tall as the ink drawn at the same zoom in the
    // full box.
    EXPECT_LT(bottom - top, (fullBottom - fullTop) * 2 / 3);
    // Every glyph inside the box: the last column of the box has no ink, nor has
    // any column right of it.
    for (int y = 0; y < shrunk.Image.height(); ++y)
        for (int x = shrunk.Box.right(); x < shrunk.Image.width(); ++x)
            ASSERT_FALSE(IsInk(shrunk.Image.pixel(x, y))) << x << "," << y;
}

TEST(HeadlineFontFit, NeverShrinksAtOneHundredPercent) {
    auto label = MakeTestHeadline({QStringLiteral("Much too wide")});
    const THeadlineRender full = RenderHeadline(*label);
    const THeadlineRender narrow =
        RenderHeadline(*label, {96, 100, true, QSize(label->width() / 2, label->height())});
    // At 100 % the narrow box changes nothing: the ink occupies the same rows.
    EXPECT_EQ(InkRows(full), InkRows(narrow));
}

TEST(HeadlineFontFit, DeletedBlankLinesAndTabsAreMeasuredAsFitted) {
    // A box fitted to two shown lines of five holds the text at 50 % at about half
    // its size: the blank lines are not counted and the tabs take their room.
    auto label = MakeTestHeadline(
        {QStringLiteral("Tab\t\tbed"), QString(), QString(), QString(), QStringLiteral("End")});
    label->SetDeleteBlankLines(true);
    const auto [top100, bottom100] = InkRows(RenderHeadline(*label));
    const THeadlineRender half = RenderHeadline(*label, {96, 50, true, {}});
    KeepHeadlinePicture(half.Image, QStringLiteral("font_fit_blank_lines"));
    const auto [top50, bottom50] = InkRows(half);
    // No narrower box is given here. At 50 % the ink must be at least half its height at 100 %,
    // less 3 pixels for rounding, so the deleted blank lines and the expanded tabs must not shrink
    // the font any further.
    EXPECT_GE(bottom50 - top50, (bottom100 - top100) / 2 - 3);
    // The word after the tabs is there, in the right half of the box.
    bool inkRight = false;
    for (int y = half.Box.top(); y <= half.Box.bottom(); ++y)
        for (int x = half.Box.center().x() + half.Box.width() / 4; x < half.Box.right(); ++x)
            inkRight = inkRight || IsInk(half.Image.pixel(x, y));
    EXPECT_TRUE(inkRight);
}

// Turned text.

QImage Turned(const QImage& image, TTextDirection direction) {
    QTransform turn;
    // Each step of the direction's value is a quarter turn; QTransform turns a picture clockwise
    // for a positive angle.
    turn.rotate(90.0 * int(direction));
    return image.transformed(turn);
}

class HeadlineTurnTest : public ::testing::TestWithParam<TPaintDevice> {};

TEST_P(HeadlineTurnTest, DirectionsTurnTheWholeLook) {
    const TPaintDevice& d = GetParam();
    auto label = MakeTestHeadline({QStringLiteral("Turn me"), QStringLiteral("around")});
    label->SetBackStyle(basGradient);
    label->SetBackFromColor(clYellow);
    label->SetBackToColor(clAqua);
    TEsCustomSettings s;
    s.SetShadowDirection(sdDownRight);
    s.SetShadowDepth(4);
    s.SetShadowStyle(ssExtrude);
    s.SetShadowColor(clGray);
    label->SetCustomSettings(s);
    label->SetBorderSize(2);
    label->SetBorderColor(clRed);
    label->FitBounds();
    // The upright box combines a gradient back, an extruded shadow and a border, and each turned
    // render must equal this box turned.
    const THeadlineRender upright = RenderHeadline(*label, {d.PixelsPerInch, d.Zoom, false, {}});
    const QImage uprightBox = upright.Image.copy(upright.Box);
    for (TTextDirection direction : {tdDown, tdLeft, tdUp}) {
        label->SetTextDirection(direction);
        const THeadlineRender turned = RenderHeadline(*label, {d.PixelsPerInch, d.Zoom, false, {}});
        KeepHeadlinePicture(turned.Image, QStringLiteral("turned_%1_%2").arg(direction).arg(d.Name));
        const QImage expected = Turned(uprightBox, direction);
        ASSERT_EQ(turned.Box.size(), expected.size());
        EXPECT_LE(MaxChannelDifference(turned.Image.copy(turned.Box), expected), 4) << int(direction);
        // Outside the turned box, the paper is untouched.
        EXPECT_EQ(turned.Image.pixel(turned.Box.topLeft() - QPoint(1, 1)), ToRgb(HeadlinePaper));
        // The label goes back to upright before the next direction, so each turn starts from the
        // fitted box.
        label->SetTextDirection(tdRight);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, HeadlineTurnTest, ::testing::ValuesIn(PaintDevices),
                         [](const auto& info) { return std::string(info.param.Name); });

// A turned headline is painted upright in strips of bounded pictures: a printer's
// resolution never makes a picture of the headline's whole size.
TEST(HeadlineTurnStrips, StripsStayWithinTheirPixelsWhateverTheSize) {
    for (QSize size : {QSize(10000, 10000), QSize(1, 5), QSize(5000000, 3), QSize(300, 200), QSize(0, 0)}) {
        // The rows per strip are at least 1 and never more than the height, or 1 for a height of
        // 0. Rows times width stays within MaxTurnedPicturePixels unless a single row is already
        // wider than that.
        const int rows = THeadlineText::TurnedStripRows(size);
        EXPECT_GE(rows, 1);
        EXPECT_TRUE(rows == 1 || int64_t(rows) * size.width() <= THeadlineText::MaxTurnedPicturePixels);
        EXPECT_LE(rows, std::max(size.height(), 1));
    }
}

TEST(HeadlineTurnStrips, ALargeTurnedHeadlineInStripsLooksAsTheUprightOneTurned) {
    auto label = MakeTestHeadline({QStringLiteral("Strips"), QStringLiteral("of it")}, 72);
    TEsCustomSettings s;
    s.SetGraduateStyle(gsVertical);
    s.SetGraduateFromColor(clRed);
    s.SetShadowDirection(sdDownRight);
    s.SetShadowDepth(3);
    s.SetShadowColor(clGray);
    label->SetCustomSettings(s);
    label->SetGraduateToColor(clBlue);
    label->SetBackStyle(basGradient);
    label->SetBackFromColor(clYellow);
    label->SetBackToColor(clAqua);
    label->SetBackDirection(dVertical);
    label->FitBounds();
    // At 600 pixels per inch with a 72 point font, the upright box is tall enough to need several
    // strips.
    const THeadlineRenderOptions printer{600, 100, false, {}};
    const THeadlineRender upright = RenderHeadline(*label, printer);
    const QImage uprightBox = upright.Image.copy(upright.Box);
    // More than one strip.
    ASSERT_LT(THeadlineText::TurnedStripRows(uprightBox.size()), uprightBox.height());
    for (TTextDirection direction : {tdDown, tdLeft, tdUp}) {
        label->SetTextDirection(direction);
        const THeadlineRender turned = RenderHeadline(*label, printer);
        const QImage expected = Turned(uprightBox, direction);
        ASSERT_EQ(turned.Box.size(), expected.size());
        EXPECT_LE(MaxChannelDifference(turned.Image.copy(turned.Box), expected), 4) << int(direction);
        label->SetTextDirection(tdRight);
    }
}

// The label drawn into its own box, as the previews and the page show it.

TEST(HeadlineText, PaintsItselfInItsBox) {
    QImage shown(600, 300, QImage::Format_RGB32);
    shown.fill(Qt::white);
    auto label = std::make_unique<THeadlineText>();
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(28);
    font.SetColor(clNavy);
    label->SetFont(font);
    label->SetBackStyle(basSolid);
    label->SetColor(clYellow);
    label->SetBorderSize(3);
    label->SetBorderColor(clMaroon);
    label->move(20, 30);
    label->SetLines({QStringLiteral("Preview")});
    {
        // The canvas lives in its own scope, so painting on shown is finished before its pixels
        // are read.
        TCanvas canvas(shown);
        const QRect g = label->geometry();
        // TRect takes right and bottom edges, so these are left + width and top + height.
        label->DrawTo(canvas, TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    }
    KeepHeadlinePicture(shown, QStringLiteral("control"));
    const QRect box = label->geometry();
    // The corner is border, 3 pixels in is the yellow back, and the pixel just outside the box is
    // not yellow.
    EXPECT_EQ(shown.pixel(box.topLeft()), ToRgb(clMaroon));
    EXPECT_EQ(shown.pixel(box.topLeft() + QPoint(3, 3)), ToRgb(clYellow));
    EXPECT_NE(shown.pixel(box.topLeft() - QPoint(1, 1)), ToRgb(clYellow));
    bool navy = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            navy = navy || shown.pixel(x, y) == ToRgb(clNavy);
    EXPECT_TRUE(navy);
}

} // namespace

namespace {

// The columns of a picture's box that hold anything but paper and border.
std::pair<int, int> DrawnColumns(const THeadlineRender& r, int border, QRgb borderColor) {
    // first starts at the right edge and last at the left, so a box with nothing drawn gives first
    // greater than last.
    int first = r.Box.right(), last = r.Box.left();
    // The rows under the top and bottom border are skipped.
    for (int y = r.Box.top() + border; y <= r.Box.bottom() - border; ++y)
        for (int x = r.Box.left(); x <= r.Box.right(); ++x) {
            const QRgb p = r.Image.pixel(x, y);
            if (p != ToRgb(HeadlinePaper) && p != borderColor) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    return {first, last};
}

TEST(HeadlineAlignment, LinesAndShadesStayWithinTheBorderInEveryAlignment) {
    auto label = MakeTestHeadline({QStringLiteral("Wide line"), QStringLiteral("i")});
    TEsCustomSettings s;
    s.SetShadowDirection(sdDownRight);
    s.SetShadowDepth(4);
    s.SetShadowColor(clGray);
    s.SetHighlightDirection(sdLeft);
    s.SetHighlightDepth(2);
    s.SetHighlightColor(clSilver);
    label->SetCustomSettings(s);
    label->SetBorderSize(3);
    label->SetBorderColor(clGreen);
    label->FitBounds();
    for (TAlignment alignment : {taLeftJustify, taCenter, taRightJustify}) {
        label->SetAlignment(alignment);
        const THeadlineRender r = RenderHeadline(*label);
        KeepHeadlinePicture(r.Image, QStringLiteral("alignment_%1").arg(alignment));
        // The border is whole: nothing was drawn over it.
        for (int y = r.Box.top(); y <= r.Box.bottom(); ++y)
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(r.Image.pixel(r.Box.left() + i, y), ToRgb(clGreen)) << int(alignment) << " " << y;
                ASSERT_EQ(r.Image.pixel(r.Box.right() - i, y), ToRgb(clGreen)) << int(alignment) << " " << y;
            }
        // The widest line with its shades fills the room inside the border.
        const auto [first, last] = DrawnColumns(r, 3, ToRgb(clGreen));
        // Within 3 pixels of the inner edge on each side: in every alignment, the widest line with
        // its shades fills the room inside the border without reaching over it.
        EXPECT_LE(first - (r.Box.left() + 3), 3) << int(alignment);
        EXPECT_LE(r.Box.right() - 3 - last, 3) << int(alignment);
    }
}

} // namespace
