// The preview picture a saved card carries.
#include "carddoc/CardPreview.h"

#include "platform/gdi/Colors.h"
#include "tests/carddoc/CardRecordTestSupport.h"

#include <QImage>

namespace {

TEST(CardPreviewSizeTest, TheLongerSideTakesOneHundredAndSixtyPixels) {
    // The sheet is given in screen pixels. The longer side becomes 160, the shorter side is scaled
    // with rounding, and the third value is the zoom in whole percent, truncated. For example,
    // 1056 by 816 gives 816 * 160 / 1056 = 123.6, so 124, and a zoom of 160 * 100 / 1056 = 15.15,
    // so 15. Each value is at least 1, and with both sides zero the height takes the 160.
    const std::vector<std::pair<TPoint, TCardPreviewSize>> cases{
        {{1056, 816}, {160, 124, 15}},
        {{816, 1056}, {124, 160, 15}},
        {{800, 800}, {160, 160, 20}},
        {{160, 80}, {160, 80, 100}},
        // A sheet without extent still gives a picture.
        {{0, 0}, {1, 160, 1}},
        {{100000, 10}, {160, 1, 1}},
    };
    for (const auto& [sheet, expected] : cases) {
        SCOPED_TRACE(testing::Message() << sheet.X << " x " << sheet.Y);
        EXPECT_EQ(CardPreviewSize(sheet), expected);
    }
}

TEST_F(CardRecordTest, TheLandscapeSheetPreviewIsOneHundredAndSixtyByOneHundredAndTwentyFour) {
    TCard card(TCardLayout::CertificateLandscape, 0);
    // 1100 by 850 hundredths are 1056 by 816 screen pixels, the first case of the size check.
    ASSERT_EQ(card.GetPage(0)->GetSheetSize(), (TPoint{1100, 850}));
    // A shape over the left half of the sheet.
    card.GetPage(0)->GetPanel(0)->Add(std::make_unique<TRecordShape>(TRect{0, 0, 550, 850}));
    const TBitmap preview = MakeCardPreview(card);
    EXPECT_EQ(preview.Width(), 160);
    EXPECT_EQ(preview.Height(), 124);
    const QImage image = preview.ToImage();
    // 528 device pixels of the shape at zoom 15.
    EXPECT_EQ(image.pixelColor(10, 60), QColor(Qt::red));
    // 528 * 15 / 100 is about 79, so column 77 is red and column 82 lies past the shape.
    EXPECT_EQ(image.pixelColor(77, 60), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(82, 60), QColor(Qt::white));
}

// Whether any pixel of the picture is red.
bool HasRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::red))
                return true;
        }
    }
    return false;
}

TEST_F(CardRecordTest, OnlyTheOutsidePanelsOfTheFirstPageAreDrawn) {
    const TRect cover{0, 0, 2000, 2000};
    TCard card(TCardLayout::BifoldVertical, 0);
    // A second page is added and laid out, and its panel 0 gets a shape that the preview leaves
    // out.
    card.Add(std::make_unique<TCardPage>(TCardLayout::BifoldVertical));
    card.LayoutPages();
    card.GetPage(0)->GetPanel(1)->Add(std::make_unique<TRecordShape>(cover));
    card.GetPage(0)->GetPanel(2)->Add(std::make_unique<TRecordShape>(cover));
    card.GetPage(1)->GetPanel(0)->Add(std::make_unique<TRecordShape>(cover));
    // Full-sheet shapes on the inside panels 1 and 2 and on the second page leave no red in the
    // preview.
    EXPECT_FALSE(HasRed(MakeCardPreview(card).ToImage()));
    for (int32_t outside : {0, 3}) {
        TCard single(TCardLayout::BifoldVertical, 0);
        single.GetPage(0)->GetPanel(outside)->Add(std::make_unique<TRecordShape>(TRect{0, 0, 100, 100}));
        const QImage image = MakeCardPreview(single).ToImage();
        // Panel 3 is the left half of the sheet, panel 0 the right half.
        const int x = outside == 3 ? 2 : image.width() / 2 + 4;
        EXPECT_EQ(image.pixelColor(x, 2), QColor(Qt::red)) << outside;
    }
}

TEST_F(CardRecordTest, ASavedPreviewIsReportedWhenRead) {
    TCard card(TCardLayout::CertificateLandscape, 0);
    // The second argument asks for a preview in the saved bytes, and reading those bytes puts the
    // 160 by 124 picture in LastReport.
    const QByteArray withPreview = SaveCardBytes(card, true);
    const QByteArray without = SaveCardBytes(card);
    LoadCardBytes(withPreview);
    ASSERT_NE(LastReport.Preview, nullptr);
    EXPECT_EQ(LastReport.Preview->Width(), 160);
    EXPECT_EQ(LastReport.Preview->Height(), 124);
    LoadCardBytes(without);
    // Bytes saved without a preview leave the report's preview null.
    EXPECT_EQ(LastReport.Preview, nullptr);
}

} // namespace
