#include "platform/gdi/TextFit.h"

#include <gtest/gtest.h>

namespace {

struct TFitCase {
    const char* Name;
    QString Text;
    int32_t Width;
    qsizetype Fitting;
};

// Every character is one unit wide; the measurements are counted.
class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTextFitProbe([this](qsizetype length) {
            ++Measurements;
            Measured += length;
        });
    }
    void TearDown() override { SetTextFitProbe(nullptr); }

    static int32_t Units(const QString& text) { return int32_t(text.size()); }

    int Measurements = 0;
    qsizetype Measured = 0;
};

TEST_F(TextFitTest, GivesTheLongestStartThatFits) {
    const QString pair = QString::fromUtf8("ab\xF0\x9F\x98\x80"); // "ab" and one character in two halves
    const TFitCase cases[] = {
        {"fits whole", "abcdef", 6, 6},  {"one too many", "abcdef", 5, 5}, {"half", "abcdefgh", 4, 4},
        {"nothing fits", "abc", 0, 0},   {"no room at all", "abc", -5, 0}, {"empty", "", 10, 0},
        {"pair kept whole", pair, 4, 4}, {"pair not split", pair, 3, 2},
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FittingLength(c.Text, Units, c.Width), c.Fitting);
        EXPECT_EQ(FittingText(c.Text, Units, c.Width), c.Text.left(c.Fitting));
    }
}

// A text that fits is measured once; a long one a few times, not once per
// character it loses.
TEST_F(TextFitTest, MeasuresAboutTheLogarithmOfTheLength) {
    EXPECT_EQ(FittingLength(QString(255, u'x'), Units, 300), 255);
    EXPECT_EQ(Measurements, 1);
    Measurements = 0;
    Measured = 0;
    const QString text(1 << 20, u'x');
    EXPECT_EQ(FittingLength(text, Units, 10), 10);
    EXPECT_LE(Measurements, 1 + 20);
    EXPECT_LE(Measured, 3 * text.size());
}

} // namespace
