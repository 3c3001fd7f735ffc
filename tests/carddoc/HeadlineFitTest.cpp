/*
 * Checks how a headline sizes its box and keeps its properties. The fit cases give a two-line
 * headline a set of shades and a border, fit it, and compare its box with the text as MeasuredText
 * measures it plus the room the effects take. Other tests turn the box about its anchor, drop
 * blank lines, expand tabs, keep the border in range and copy the look with AssignTo. The texture
 * tests read pictures only from the Textures folder of the program folder that
 * TTexturesProgramFolder sets up for each of them.
 */
#include "HeadlineTestSupport.h"
#include "platform/gdi/Canvas.h"
#include "tests/foundation/pictures/PCXFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// The width and height of lines measured as the fitting measures them: each line
// alone, tabs expanded.
QSize MeasuredText(const THeadlineText& label, const QStringList& lines) {
    // A 1 x 1 picture at 96 pixels per inch is enough, since DT_CALCRECT only measures and draws
    // nothing; the tests expect the fitting's numbers to equal these.
    QImage probe(1, 1, QImage::Format_RGB32);
    TCanvas canvas(probe, 96);
    canvas.Font().Assign(label.Font());
    int32_t width = 0, height = 0;
    for (const QString& line : lines) {
        TRect r;
        canvas.DrawText(line, r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        width = std::max(width, r.Width());
        // The height is the last line's, not a sum: callers use it as the height of one line and
        // multiply it themselves. With no lines, both width and height stay 0.
        height = r.Height();
    }
    return {width, height};
}

// One set of effects and how far they must grow the box; Name is printed when the box is wrong.
struct TFitCase {
    const char* Name;
    TEsShadeDirection HighlightDirection;
    int HighlightDepth;
    TEsShadeDirection ShadowDirection;
    int ShadowDepth;
    int BorderSize;
    // Added to the text's width and to its height.
    int ExtraX;
    int ExtraY;
};

// On each axis the box grows by the deepest reach to each side, plus the border on both sides.
// Shadow right 4 with border 2 gives x 4 + 2 * 2 = 8 and y 2 * 2 = 4. Up-right 3 with down-left 4
// reaches both ways, 3 + 4 = 7 on each axis, plus 2 for a border of 1. Two shades the same way
// count only the deeper one. A depth with sdNone adds nothing, and neither does a direction with
// depth 0.
const TFitCase FitCases[] = {
    {"plain", sdNone, 0, sdNone, 0, 0, 0, 0},
    {"shadow down-right 3", sdNone, 0, sdDownRight, 3, 0, 3, 3},
    {"shadow up-left 3", sdNone, 0, sdUpLeft, 3, 0, 3, 3},
    {"shadow right 4, border 2", sdNone, 0, sdRight, 4, 2, 4 + 4, 4},
    {"highlight up 2, shadow down 5", sdUp, 2, sdDown, 5, 0, 0, 7},
    {"both the same way: the deeper counts", sdDownLeft, 2, sdDownLeft, 6, 0, 6, 6},
    {"opposite ways add", sdUpRight, 3, sdDownLeft, 4, 1, 7 + 2, 7 + 2},
    {"a direction without depth", sdNone, 0, sdRight, 0, 10, 20, 20},
    {"a depth without direction", sdNone, 9, sdNone, 9, 0, 0, 0},
};

class HeadlineFitTest : public ::testing::TestWithParam<TFitCase> {};

// The label is moved to (100, 200) before fitting, so the check also shows that fitting keeps the
// top-left corner. There are two lines, so the height is twice the line height plus the extra.
TEST_P(HeadlineFitTest, BoxIsTextPlusShadesPlusBorder) {
    const TFitCase& c = GetParam();
    auto label = MakeTestHeadline({QStringLiteral("Sale"), QStringLiteral("Today only")});
    TEsCustomSettings s;
    s.SetHighlightDirection(c.HighlightDirection);
    s.SetHighlightDepth(c.HighlightDepth);
    s.SetShadowDirection(c.ShadowDirection);
    s.SetShadowDepth(c.ShadowDepth);
    label->SetCustomSettings(s);
    label->SetBorderSize(c.BorderSize);
    label->move(100, 200);
    label->FitBounds();

    // The expected size is measured with the label's own lines and font, so it follows whatever
    // font the label was made with.
    const QSize text = MeasuredText(*label, label->Lines());
    EXPECT_EQ(label->TextWidth(), text.width());
    EXPECT_EQ(label->LineHeight(), text.height());
    EXPECT_EQ(label->geometry(), QRect(100, 200, text.width() + c.ExtraX, 2 * text.height() + c.ExtraY))
        << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Effects, HeadlineFitTest, ::testing::ValuesIn(FitCases));

struct TDirectionCase {
    TTextDirection Direction;
    // The box for an upright size of 1000 x 1 with its anchor at (100, 200), as
    // (left - 100, top - 200) and turned or not.
    int Left, Top;
    // When Turned is set, the width and height of the upright box swap.
    bool Turned;
};

// For tdDown the box starts at (100 - h, 200) and is h x w, left of the anchor. tdLeft puts it
// left of and above the anchor, and tdUp above it. Only whether Left and Top are nonzero is read.
TEST(HeadlineFit, DirectionsTurnTheBoxAboutItsAnchor) {
    const TDirectionCase cases[] = {
        {tdRight, 0, 0, false}, {tdDown, -1, 0, true}, {tdLeft, -1, -1, false}, {tdUp, 0, -1, true}};
    for (const TDirectionCase& c : cases) {
        auto label = MakeTestHeadline({QStringLiteral("Turn")});
        label->move(100, 200);
        label->FitBounds();
        // w and h belong to the upright box and are taken before turning.
        const int w = label->width(), h = label->height();
        label->SetTextDirection(c.Direction);
        const QSize size = c.Turned ? QSize(h, w) : QSize(w, h);
        const QPoint corner(100 + (c.Left ? -size.width() : 0), 200 + (c.Top ? -size.height() : 0));
        EXPECT_EQ(label->geometry(), QRect(corner, size)) << int(c.Direction);
        // Fitting again keeps the box where it is.
        label->FitBounds();
        label->FitBounds();
        EXPECT_EQ(label->geometry(), QRect(corner, size)) << int(c.Direction);
    }
}

// Four quarter turns in a row end upright, and the box must be the very one fitted first, so no
// turn may drift the anchor.
TEST(HeadlineFit, TurningBackReturnsToTheAnchor) {
    auto label = MakeTestHeadline({QStringLiteral("Turn")});
    label->move(100, 200);
    label->FitBounds();
    const QRect upright = label->geometry();
    for (TTextDirection d : {tdDown, tdLeft, tdUp, tdRight})
        label->SetTextDirection(d);
    EXPECT_EQ(label->geometry(), upright);
}

TEST(HeadlineFit, UnknownDirectionIsUpright) {
    auto label = MakeTestHeadline({QStringLiteral("Turn")});
    // A value outside the four known directions is stored as tdRight.
    label->SetTextDirection(TTextDirection(7));
    EXPECT_EQ(label->TextDirection(), tdRight);
}

// The box already holds all three lines, the blank one a full line high. Deleting blank lines
// refits without a FitBounds call, and the width becomes that of the two shown lines.
TEST(HeadlineFit, BlankLinesTakeNoRoomWhenDeleted) {
    auto label = MakeTestHeadline({QStringLiteral("One"), QString(), QStringLiteral("Two")});
    const int lineHeight = label->LineHeight();
    EXPECT_EQ(label->height(), 3 * lineHeight);
    label->SetDeleteBlankLines(true);
    EXPECT_EQ(label->height(), 2 * lineHeight);
    EXPECT_EQ(label->width(), MeasuredText(*label, {QStringLiteral("One"), QStringLiteral("Two")}).width());
}

TEST(HeadlineFit, TabsAreMeasuredExpanded) {
    auto label = MakeTestHeadline({QStringLiteral("A\tB")});
    const QSize expanded = MeasuredText(*label, {QStringLiteral("A\tB")});
    EXPECT_EQ(label->TextWidth(), expanded.width());
    // A tab reaches to the next tab stop, wider than the two letters side by side.
    EXPECT_GT(label->TextWidth(), MeasuredText(*label, {QStringLiteral("AB")}).width());
}

// With every line blank and deleted, no line is measured. The line height stays at its initial
// value, the text width is 0, and the box is just the border, 3 on each side: 6 x 6.
TEST(HeadlineFit, OnlyBlankLinesKeepTheLastLineHeight) {
    auto label = std::make_unique<THeadlineText>();
    EXPECT_EQ(label->LineHeight(), THeadlineText::InitialLineHeight);
    label->SetDeleteBlankLines(true);
    label->SetBorderSize(3);
    label->SetLines({QString(), QString()});
    EXPECT_EQ(label->LineHeight(), THeadlineText::InitialLineHeight);
    EXPECT_EQ(label->TextWidth(), 0);
    EXPECT_EQ(label->size(), QSize(6, 6));
}

// One empty line that is kept. The width is 0 plus shadow 4 plus border 2 on both sides, 8 in all;
// the height is one line plus the same 8.
TEST(HeadlineFit, EmptyLineStillFitsBorderAndEffects) {
    auto label = MakeTestHeadline({QString()});
    TEsCustomSettings s;
    s.SetShadowDirection(sdDownRight);
    s.SetShadowDepth(4);
    label->SetCustomSettings(s);
    label->SetBorderSize(2);
    label->FitBounds();
    EXPECT_EQ(label->size(), QSize(4 + 4, label->LineHeight() + 4 + 4));
}

// Values above 10 become 10, values below 0 become 0, and values in range are kept.
TEST(HeadlineProperties, BorderSizeIsKeptWithinZeroToTen) {
    THeadlineText label;
    const std::pair<int, int> cases[] = {{12, 10}, {-1, 0}, {0, 0}, {10, 10}, {7, 7}};
    for (auto [given, kept] : cases) {
        label.SetBorderSize(given);
        EXPECT_EQ(label.BorderSize(), kept) << given;
    }
}

// A new label is left aligned, with tabs expanded and no prefix handling.
TEST(HeadlineProperties, CreationDefaults) {
    THeadlineText label;
    EXPECT_EQ(label.LineHeight(), 50);
    EXPECT_EQ(label.BackStyle(), basTransparent);
    EXPECT_TRUE(label.Transparent());
    EXPECT_FALSE(label.WordWrap());
    EXPECT_FALSE(label.ShowAccelChar());
    EXPECT_FALSE(label.DeleteBlankLines());
    EXPECT_EQ(label.TextFormat(), DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
}

TEST(HeadlineProperties, TextFormatFollowsAlignmentWrapAndPrefix) {
    struct TFormatCase {
        TAlignment Alignment;
        bool WordWrap, ShowAccelChar;
        uint32_t Format;
    };
    // Word wrap adds 16, centring adds 1 and right justifying adds 2 to the left-justified 64 +
    // 2048; showing the accelerator character takes the 2048 away.
    const TFormatCase cases[] = {
        {taLeftJustify, false, false, 64 + 2048}, {taRightJustify, false, false, 2 + 64 + 2048},
        {taCenter, false, false, 1 + 64 + 2048},  {taCenter, true, false, 1 + 16 + 64 + 2048},
        {taRightJustify, false, true, 2 + 64},
    };
    for (const TFormatCase& c : cases) {
        THeadlineText label;
        label.SetAlignment(c.Alignment);
        label.SetWordWrap(c.WordWrap);
        label.SetShowAccelChar(c.ShowAccelChar);
        EXPECT_EQ(label.TextFormat(), c.Format);
    }
}

// Every back style except basTransparent clears Transparent, and basTransparent sets it.
TEST(HeadlineProperties, BackStyleSetsTransparency) {
    THeadlineText label;
    for (TBackStyle style : {basSolid, basGradient, basTexture}) {
        label.SetBackStyle(style);
        EXPECT_FALSE(label.Transparent());
    }
    label.SetBackStyle(basTransparent);
    EXPECT_TRUE(label.Transparent());
}

TEST(HeadlineProperties, AssignToCopiesTheLookButNotLinesOrDirection) {
    auto source = MakeTestHeadline({QStringLiteral("Source")});
    source->SetAlignment(taCenter);
    source->SetColor(clNavy);
    TEsCustomSettings s;
    s.SetShadowDepth(4);
    s.SetShadowDirection(sdLeft);
    s.SetGraduateStyle(gsVertical);
    s.SetGraduateFromColor(clRed);
    source->SetCustomSettings(s);
    source->SetGraduateToColor(clBlue);
    source->SetTexture(true);
    source->SetBackStyle(basGradient);
    source->SetBackFromColor(clYellow);
    source->SetBackToColor(clGreen);
    source->SetBackDirection(dVertical);
    source->SetBorderColor(clMaroon);
    source->SetBorderSize(3);
    source->SetDeleteBlankLines(true);
    source->SetTextDirection(tdUp);

    // dest has a line of its own and the upright direction. After AssignTo, these two must be
    // unchanged, while every look property, including an Arial 36 font, follows the source.
    THeadlineText dest;
    dest.SetLines({QStringLiteral("Dest")});
    source->AssignTo(dest);
    EXPECT_EQ(dest.Font().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(dest.Font().Size(), 36);
    EXPECT_EQ(dest.Alignment(), taCenter);
    EXPECT_EQ(dest.Color(), clNavy);
    EXPECT_EQ(dest.CustomSettings(), s);
    EXPECT_EQ(dest.GraduateToColor(), clBlue);
    EXPECT_TRUE(dest.Texture());
    EXPECT_EQ(dest.BackStyle(), basGradient);
    EXPECT_FALSE(dest.Transparent());
    EXPECT_EQ(dest.BackFromColor(), clYellow);
    EXPECT_EQ(dest.BackToColor(), clGreen);
    EXPECT_EQ(dest.BackDirection(), dVertical);
    EXPECT_EQ(dest.BorderColor(), clMaroon);
    EXPECT_EQ(dest.BorderSize(), 3);
    EXPECT_TRUE(dest.DeleteBlankLines());
    EXPECT_EQ(dest.Lines(), QStringList{QStringLiteral("Dest")});
    EXPECT_EQ(dest.TextDirection(), tdRight);
}

// Texture pictures come from the program folder's "Textures" folder.
class HeadlineTextureTest : public ::testing::Test {
protected:
    // A picture outside the Textures folder, which the path tests point at and must never load.
    void SetUp() override {
        QImage picture(1, 1, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(FDir.File(QStringLiteral("Elsewhere.png")));
    }

    TTexturesProgramFolder FFolder;
    // Declared after FFolder, so the reference binds to a folder that already exists; it is the
    // program folder, with Textures inside it.
    const TempDir& FDir = FFolder.Dir();
};

TEST_F(HeadlineTextureTest, TexturesFolderIsInTheProgramFolder) {
    EXPECT_EQ(GetTexturesFolder(), FDir.Path() + QStringLiteral("/Textures"));
}

// A full path into the Textures folder is stored as the bare file name, and the picture is loaded:
// Stripes.png is 2 x 1.
TEST_F(HeadlineTextureTest, PictureOfTheTexturesFolderIsKeptByItsBareName) {
    THeadlineText label;
    label.SetTextureFile(FDir.File(QStringLiteral("Textures/Stripes.png")));
    EXPECT_EQ(label.TextureFile(), QStringLiteral("Stripes.png"));
    EXPECT_EQ(label.TextureBitmap().size(), QSize(2, 1));
    // The folder is compared without regard to case.
    label.SetBackTextureFile(FDir.Path() + QStringLiteral("/TEXTURES/Stripes.png"));
    EXPECT_EQ(label.BackTextureFile(), QStringLiteral("Stripes.png"));
    EXPECT_EQ(label.BackTextureBitmap().size(), QSize(2, 1));
}

TEST_F(HeadlineTextureTest, BareNameIsLookedForInTheTexturesFolder) {
    THeadlineText label;
    label.SetBackTextureFile(QStringLiteral("Stripes.png"));
    EXPECT_EQ(label.BackTextureFile(), QStringLiteral("Stripes.png"));
    // A bare name is read from the Textures folder; the right-hand pixel of Stripes.png is blue.
    EXPECT_EQ(label.BackTextureBitmap().pixel(1, 0), qRgb(0, 0, 255));
}

// Texture names come from documents: a picture outside the Textures folder is
// never read, however the name leads there.
TEST_F(HeadlineTextureTest, PictureElsewhereKeepsItsPathAndIsNotRead) {
    THeadlineText label;
    const QString path = FDir.File(QStringLiteral("Elsewhere.png"));
    // Linked.png sits in the Textures folder but links to Elsewhere.png, so the check has to
    // follow where the file really is.
    QFile::link(path, FDir.File(QStringLiteral("Textures/Linked.png")));
    QDir(FDir.Path()).mkdir(QStringLiteral("Textures/Sub"));
    QFile::copy(FDir.File(QStringLiteral("Textures/Stripes.png")),
                FDir.File(QStringLiteral("Textures/Sub/In.png")));
    // The names are an absolute path outside the folder, a relative name that climbs out, a bare
    // "..", a path that enters Textures and leaves it again, and the link. Each name is kept as
    // given, and no picture is loaded.
    for (const QString& name :
         {path, QStringLiteral("../Elsewhere.png"), QStringLiteral(".."),
          FDir.File(QStringLiteral("Textures/../Elsewhere.png")), QStringLiteral("Linked.png")}) {
        label.SetTextureFile(name);
        EXPECT_EQ(label.TextureFile(), name);
        EXPECT_TRUE(label.TextureBitmap().isNull()) << name.toStdString();
    }
    // A picture in a folder of the Textures folder is inside it.
    label.SetBackTextureFile(FDir.File(QStringLiteral("Textures/Sub/In.png")));
    EXPECT_EQ(label.BackTextureBitmap().size(), QSize(2, 1));
}

// Every format the texture picker offers serves as a texture: PCX pictures and
// metafiles too, whatever the case of their names.
TEST_F(HeadlineTextureTest, PCXPicturesAndMetafilesServeAsTextures) {
    // The PCX fixture is stored under an upper-case name and reads as 10 x 2. The metafile
    // fixtures are copied in, and the test stops if either copy fails.
    FDir.WriteFile(QStringLiteral("Textures/MONO.PCX"), MonoPCX());
    for (const char* name : {"shapes.wmf", "shapes.emf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(METAFILE_FIXTURES "/") + QString::fromLatin1(name),
                                FDir.File(QStringLiteral("Textures/") + QString::fromLatin1(name))));
    THeadlineText label;
    label.SetTextureFile(QStringLiteral("MONO.PCX"));
    EXPECT_EQ(label.TextureBitmap().size(), QSize(10, 2));
    for (const char* name : {"shapes.wmf", "shapes.emf"}) {
        label.SetBackTextureFile(QString::fromLatin1(name));
        EXPECT_FALSE(label.BackTextureBitmap().isNull()) << name;
    }
}

TEST_F(HeadlineTextureTest, MissingFileOrNoPictureLeavesTheTextureEmpty) {
    THeadlineText label;
    label.SetTextureFile(QStringLiteral("Stripes.png"));
    // Stripes.png is loaded first, so each bad name is shown to clear a picture already held, not
    // merely to load none.
    ASSERT_FALSE(label.TextureBitmap().isNull());
    // The empty name is kept as well, as empty.
    for (const QString& name : {QStringLiteral("Missing.bmp"), QStringLiteral("NotAPicture.bmp"),
                                FDir.File(QStringLiteral("Gone/Missing.png")), QString()}) {
        label.SetTextureFile(name);
        EXPECT_EQ(label.TextureFile(), name);
        EXPECT_TRUE(label.TextureBitmap().isNull()) << name.toStdString();
    }
}

} // namespace
