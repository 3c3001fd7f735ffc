#include "editor/newdoc/BannerWidthForm.h"

#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace brevanto {

namespace {

using BannerWidthFormTest = CardModelTest;

// The field starts at the banner's width in the unit shown, and takes 10 up to
// 100 or that width when it is more.
TEST_F(BannerWidthFormTest, TheLimitsFollowTheBannersWidth) {
    struct TCase {
        int32_t LabelWidth;
        bool Metric;
        double Low;
        double High;
        QString Shown;
    };
    const TCase cases[] = {
        {12000, false, 10, 120, QStringLiteral("120.00")},
        {3000, false, 10, 100, QStringLiteral("30.00")},
        {10000, false, 10, 100, QStringLiteral("100.00")},
        {1969, false, 10, 100, QStringLiteral("19.69")},
        // Narrower than the lowest width: the field starts at the lowest.
        {500, false, 10, 100, QStringLiteral("10.00")},
        {3000, true, 10, 100, QStringLiteral("76.20")},
        {5000, true, 10, 127, QStringLiteral("127.00")},
        // 101.6254 cm, shown and allowed as 101.63.
        {4001, true, 10, 101.63, QStringLiteral("101.63")},
        {65535, false, 10, 655.35, QStringLiteral("655.35")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.LabelWidth);
        SCOPED_TRACE(c.Metric);
        TBannerWidthForm dialog(c.LabelWidth, c.Metric);
        EXPECT_EQ(dialog.ENewWidth->Low(), c.Low);
        EXPECT_DOUBLE_EQ(dialog.ENewWidth->High(), c.High);
        EXPECT_EQ(dialog.ENewWidth->Places(), 2);
        EXPECT_EQ(dialog.ENewWidth->text(), c.Shown);
        // The width as it is shown is a valid answer.
        EXPECT_TRUE(dialog.ENewWidth->IsValid());
    }
}

TEST_F(BannerWidthFormTest, TheLabelNamesTheUnit) {
    TBannerWidthForm inches(3000, false);
    EXPECT_EQ(inches.windowTitle(), QStringLiteral("Change Banner Width"));
    EXPECT_EQ(inches.HelpContext(), BannerWidthHelpContext);
    EXPECT_EQ(inches.LNewWidth->text(), QStringLiteral("&New width (inches):"));
    EXPECT_TRUE(inches.LNewWidth->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(inches.LNewWidth->buddy(), inches.ENewWidth);
    EXPECT_FALSE(inches.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    TBannerWidthForm centimetres(3000, true);
    EXPECT_EQ(centimetres.LNewWidth->text(), QStringLiteral("&New width (centimeters):"));
}

// Centimetres become inches with the factor 0.3937 in extended precision: 50 cm
// is exactly 1968.5 hundredths there, which rounds away from zero.
TEST_F(BannerWidthFormTest, TheWidthEnteredBecomesHundredthsOfAnInch) {
    struct TCase {
        double Width;
        bool Metric;
        int32_t Hundredths;
    };
    const TCase cases[] = {
        {50, true, 1969},  {50, false, 5000},   {19.69, false, 1969},   {10, true, 394},
        {100, true, 3937}, {120, false, 12000}, {655.35, false, 65535}, {700, false, 65535},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TBannerWidthForm::LabelWidthOf(c.Width, c.Metric), c.Hundredths)
            << c.Width << ' ' << c.Metric;

    TBannerWidthForm dialog(3000, true);
    dialog.ENewWidth->setText(QStringLiteral("50"));
    EXPECT_EQ(dialog.NewLabelWidth(), 1969);
}

// A width outside the limits is refused with the field's message; the dialog
// stays open.
TEST_F(BannerWidthFormTest, AWidthOutsideTheLimitsIsRefused) {
    TBannerWidthForm dialog(3000, false);
    bool stayedOpen = false;
    WhenModalShown([&](QWidget*) {
        dialog.ENewWidth->setText(QStringLiteral("9.99"));
        dialog.OK->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }));
        stayedOpen = dialog.isVisible();
        dialog.ENewWidth->setText(QStringLiteral("42.5"));
        dialog.OK->click();
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("You must enter a number from 10.00 to 100.00 in this field.")});
    EXPECT_EQ(dialog.NewLabelWidth(), 4250);
}

} // namespace

} // namespace brevanto
