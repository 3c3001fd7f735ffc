/*
 * Tests the verifying edits TEditVerify, TEditNoBlank, TEditNumber and TEditReal, covering their
 * error messages, how typed text is validated, and how the Low, High and Value writers keep each
 * other in order. It also covers the trimming and case changes applied to text set by the program,
 * MaxLength, and the TryStrToInt and TryStrToFloat conversions. The EVerifyFocusTest fixture shows
 * its fields in an active window so that Tab and clicks move focus as they do for the user. There
 * it checks AutoCheck on exit and on change, leaving for a cancel button, and AutoSelect.
 * TMessageCapture records the messages the fields would show and answers them, so no message box
 * opens during a test.
 */
#include "foundation/dialogs/EVerify.h"

#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Low is written before High, because the writers adjust each other (see
// NumberRangeWritersKeepLowHighAndValueInOrder).
std::unique_ptr<TEditNumber> NumberField(int32_t low, int32_t high) {
    auto edit = std::make_unique<TEditNumber>();
    edit->SetLow(low);
    edit->SetHigh(high);
    return edit;
}

// Places decides how the bounds appear in the message: 0.5 to 2 with 3 places reads "0.500 to
// 2.000".
std::unique_ptr<TEditReal> RealField(double low, double high, int places) {
    auto edit = std::make_unique<TEditReal>();
    edit->SetLow(low);
    edit->SetHigh(high);
    edit->SetPlaces(places);
    return edit;
}

// Puts text in edit as if the user had typed it: without the normalising that a
// text set by the program gets.
void SetTypedText(TEditVerify& edit, const QString& text) {
    // The only difference from a program write is the blocked signals. They are unblocked
    // afterwards so that later program writes are normalised again.
    edit.blockSignals(true);
    edit.setText(text);
    edit.blockSignals(false);
}

TEST(EVerifyTest, EachKindOfFieldHasItsMessage) {
    std::vector<std::pair<std::unique_ptr<TEditVerify>, QString>> cases;
    cases.emplace_back(std::make_unique<TEditVerify>(), "This field's value is not valid.");
    cases.emplace_back(std::make_unique<TEditNoBlank>(), "You cannot enter a blank string in this field.");
    cases.emplace_back(NumberField(1, 12), "You must enter a number from 1 to 12 in this field.");
    cases.emplace_back(RealField(-10, 10, 1), "You must enter a number from -10.0 to 10.0 in this field.");
    cases.emplace_back(RealField(0.5, 2, 3), "You must enter a number from 0.500 to 2.000 in this field.");
    for (const auto& [edit, message] : cases)
        EXPECT_EQ(edit->ErrorMessage(), message);
    // A plain TEditVerify accepts its text as valid.
    EXPECT_TRUE(cases[0].first->IsValid());
}

// A field whose text goes to a Windows-1252 file refuses other letters, naming
// them, whatever kind of field it is; a field without the setting keeps them.
TEST(EVerifyTest, AnAnsiOnlyFieldRefusesLettersItsFileCannotKeep) {
    // The capture is created before any Validate call so that the refusal message is recorded
    // instead of shown.
    TMessageCapture messages;
    TEditNoBlank edit;
    edit.setText(QString::fromUtf8("Grüße an Łukasz"));
    EXPECT_TRUE(TEditVerify::Validate(&edit));
    edit.SetAnsiOnly(true);
    // The ü and ß fit Windows-1252 and the Ł does not, so the message names only the Ł.
    EXPECT_FALSE(TEditVerify::Validate(&edit));
    EXPECT_EQ(messages.Messages,
              QStringList{
                  QString::fromUtf8("These letters cannot be saved: Ł. Please type the text without them.")});
    edit.setText(QString::fromUtf8("Grüße an Lukasz"));
    EXPECT_TRUE(TEditVerify::Validate(&edit));
}

// The range is 1 to 12. A leading space or plus sign is accepted but a trailing space is not. "$A"
// is 10 and "0xb" is 11, so both are in range. The too-large number is invalid rather than
// wrapping.
TEST(EVerifyTest, ANumberFieldAcceptsIntegersWithinItsRangeOnly) {
    const auto edit = NumberField(1, 12);
    const std::vector<std::pair<QString, bool>> cases = {
        {"12", true},  {"1", true},   {"13", false},  {"0", false},           {"abc", false},
        {"", false},   {" 5", true},  {"5 ", false},  {"+7", true},           {"$A", true},
        {"0xb", true}, {"-1", false}, {"1.5", false}, {"99999999999", false},
    };
    for (const auto& [text, valid] : cases) {
        SCOPED_TRACE(text.toStdString());
        SetTypedText(*edit, text);
        EXPECT_EQ(edit->IsValid(), valid);
    }
    // Text that is not a number reads as Value 0.
    SetTypedText(*edit, "abc");
    EXPECT_EQ(edit->Value(), 0);
    // A disabled field always counts as valid.
    edit->setEnabled(false);
    EXPECT_TRUE(edit->IsValid());
}

// A new number field ranges from 0 to 100. MaxLength is 3, the length of "100".
TEST(EVerifyTest, ANumberFieldStartsAtZeroToAHundred) {
    TEditNumber edit;
    EXPECT_EQ(edit.Low(), 0);
    EXPECT_EQ(edit.High(), 100);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.MaxLength(), 3);
    EXPECT_EQ(edit.AutoCheck(), acNone);
    EXPECT_TRUE(edit.AutoSelect());
}

// MaxLength is the length of the longer bound as text: -100 gives 4, and -5 gives 2. With 10 then
// 5, SetHigh(5) lowers Low to 5, and the value 7 is clamped to 5.
TEST(EVerifyTest, NumberRangeWritersKeepLowHighAndValueInOrder) {
    struct Case {
        int32_t low;
        int32_t high;
        int32_t value;
        int32_t wantLow;
        int32_t wantHigh;
        QString wantText;
        int wantMaxLength;
    };
    // Low is written first, then High, then Value.
    const std::vector<Case> cases = {
        {10, 5, 7, 5, 5, "5", 1},    {-100, 5, 0, -100, 5, "0", 4},     {1, 12, 50, 1, 12, "12", 2},
        {1, 12, -50, 1, 12, "1", 2}, {200, 300, 0, 200, 300, "200", 3}, {-5, -1, 3, -5, -1, "-1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " value " << c.value);
        TEditNumber edit;
        edit.SetLow(c.low);
        edit.SetHigh(c.high);
        edit.SetValue(c.value);
        EXPECT_EQ(edit.Low(), c.wantLow);
        EXPECT_EQ(edit.High(), c.wantHigh);
        EXPECT_EQ(edit.text(), c.wantText);
        EXPECT_EQ(edit.MaxLength(), c.wantMaxLength);
    }
}

// SetLow(10) raises the value from 0 to 10, which shows in the text. SetHigh(5) then lowers both
// Low and the value.
TEST(EVerifyTest, SettingHighBelowLowLowersLowAndTheValue) {
    TEditNumber edit;
    edit.SetLow(10);
    EXPECT_EQ(edit.text(), "10");
    edit.SetHigh(5);
    EXPECT_EQ(edit.Low(), 5);
    EXPECT_EQ(edit.Value(), 5);
}

// MaxLength 5 is the length of "-10.0". A lone minus is accepted only because Low is negative. A
// comma is not a decimal separator, and an exponent such as 1e1, which is 10, is accepted.
TEST(EVerifyTest, ARealFieldWithANegativeLowTakesALoneMinus) {
    const auto edit = RealField(-10, 10, 1);
    EXPECT_EQ(edit->MaxLength(), 5);
    const std::vector<std::pair<QString, bool>> cases = {
        {"-", true},      {"5.5", true},  {"-10", true}, {"10.05", false}, {"1e1", true}, {" 3 ", true},
        {"1.2.3", false}, {"abc", false}, {"", false},   {".5", true},     {"5.", true},  {"1,5", false},
    };
    for (const auto& [text, valid] : cases) {
        SCOPED_TRACE(text.toStdString());
        SetTypedText(*edit, text);
        EXPECT_EQ(edit->IsValid(), valid);
    }
    // SetValue clamps to the range and rounds to the places: 12.34 gives "10.0", and -3.25 gives
    // "-3.3".
    edit->SetValue(12.34);
    EXPECT_EQ(edit->text(), "10.0");
    edit->SetValue(-3.25);
    EXPECT_EQ(edit->text(), "-3.3");

    // With Low at 0, a lone minus is invalid and reads as Value 0.
    const auto positive = RealField(0, 10, 1);
    SetTypedText(*positive, "-");
    EXPECT_FALSE(positive->IsValid());
    EXPECT_EQ(positive->Value(), 0);
}

// Going from 2 places to 0 removes the point and two digits, so MaxLength drops from 6 to 3.
TEST(EVerifyTest, ARealFieldStartsAtZeroWithTwoDecimals) {
    TEditReal edit;
    EXPECT_EQ(edit.text(), "0.00");
    EXPECT_EQ(edit.Places(), 2);
    EXPECT_EQ(edit.MaxLength(), 6);
    edit.SetPlaces(0);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.MaxLength(), 3);
}

// SetLow(-5) leaves the value 20 inside the range, so the text stays. SetLow(30) above High raises
// High to 30 and moves the value up with it. SetHigh(10) below Low lowers Low to 10.
TEST(EVerifyTest, RealRangeWritersChangeTheTextOnlyWhenTheValueLeavesTheRange) {
    TEditReal edit;
    edit.SetValue(50);
    edit.SetHigh(20);
    EXPECT_EQ(edit.text(), "20.00");
    edit.SetLow(-5);
    EXPECT_EQ(edit.text(), "20.00");
    edit.SetLow(30);
    EXPECT_EQ(edit.High(), 30);
    EXPECT_EQ(edit.text(), "30.00");
    edit.SetHigh(10);
    EXPECT_EQ(edit.Low(), 10);
    EXPECT_EQ(edit.text(), "10.00");
}

// The field is never shown, yet it counts as in use until hide() is called; only then, like when
// disabled, does its blank text pass. Program text is trimmed only at its ends, so "x y" keeps its
// inner space.
TEST(EVerifyTest, ABlankFieldIsInvalidUnlessBlanksAreAcceptedOrItIsOutOfUse) {
    TEditNoBlank edit;
    edit.setText("   ");
    EXPECT_EQ(edit.text(), "") << "the program's text is trimmed at once";
    EXPECT_FALSE(edit.IsValid());
    edit.SetAcceptBlank(true);
    EXPECT_TRUE(edit.IsValid());
    edit.SetAcceptBlank(false);
    edit.setEnabled(false);
    EXPECT_TRUE(edit.IsValid());
    edit.setEnabled(true);
    edit.hide();
    EXPECT_TRUE(edit.IsValid());
    edit.show();
    edit.setText("  x y ");
    EXPECT_EQ(edit.text(), "x y");
    EXPECT_TRUE(edit.IsValid());
}

// TryStrToInt accepts the whole int32 range, optional leading spaces, a sign, and "$" hex;
// "$FFFFFFFF" wraps to -1. It rejects overflow, empty text, a lone sign or prefix, inner spaces,
// and bad hex digits.
TEST(EVerifyTest, TheConversionsFollowTheRunTimeLibrary) {
    const std::vector<std::pair<QString, int32_t>> integers = {
        {"0", 0}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"$FFFFFFFF", -1}, {"  -$10", -16}};
    for (const auto& [text, expected] : integers) {
        // The value starts at 1, so the "0" case shows that a result is actually written.
        int32_t value = 1;
        EXPECT_TRUE(TryStrToInt(text, value)) << text.toStdString();
        EXPECT_EQ(value, expected) << text.toStdString();
    }
    int32_t ignored = 0;
    for (const char* text : {"2147483648", "-2147483649", "", "-", "$", "1 2", "0x", "$1G"})
        EXPECT_FALSE(TryStrToInt(text, ignored)) << text;

    // TryStrToFloat rejects an incomplete exponent, a doubled sign, overflow such as 1e999, the
    // inf and nan words, and hex.
    double real = 0;
    EXPECT_TRUE(TryStrToFloat("-1.5E2", real));
    EXPECT_EQ(real, -150.0);
    for (const char* text : {"1e", "e5", "--1", "1e999", "inf", "nan", "0x10"})
        EXPECT_FALSE(TryStrToFloat(text, real)) << text;
}

// Upper case applies both to text set by the program and to typed keys. Switching to lower case
// converts the text already in the field.
TEST(EVerifyTest, UpperCaseFieldsShowEveryTextInUpperCase) {
    TEditNoBlank edit;
    edit.SetCharCase(ecUpperCase);
    edit.setText("abc");
    EXPECT_EQ(edit.text(), "ABC");
    QTest::keyClicks(&edit, "de");
    EXPECT_EQ(edit.text(), "ABCDE");
    edit.SetCharCase(ecLowerCase);
    EXPECT_EQ(edit.text(), "abcde");
}

// MaxLength stops the fourth typed key but not setText. A MaxLength of 0 removes the limit.
TEST(EVerifyTest, MaxLengthLimitsTypingButNotTheProgramsText) {
    TEditVerify edit;
    edit.SetMaxLength(3);
    QTest::keyClicks(&edit, "abcd");
    EXPECT_EQ(edit.text(), "abc");
    edit.setText("abcdef");
    EXPECT_EQ(edit.text(), "abcdef");
    edit.SetMaxLength(0);
    QTest::keyClicks(&edit, "gh");
    EXPECT_EQ(edit.text(), "abcdefgh");
}

// A window with two fields and a cancel button, shown and active so that the
// focus moves as it does for the user.
class EVerifyFocusTest : public testing::Test {
protected:
    // First ranges from 1 to 12 and counts its OnExit calls. Cancel is the button that leaving for
    // skips the checks.
    EVerifyFocusTest() {
        auto* layout = new QVBoxLayout(&Window);
        First = new TEditNumber(&Window);
        Second = new TEditNoBlank(&Window);
        Cancel = new TCancelButton(&Window);
        layout->addWidget(First);
        layout->addWidget(Second);
        layout->addWidget(Cancel);
        First->SetLow(1);
        First->SetHigh(12);
        First->OnExit = [this](QObject*) { ++Exits; };
    }

    // A fatal failure here skips the test body, so no test runs without an active window.
    void SetUp() override {
        ASSERT_TRUE(ShowActive(&Window));
        First->setFocus();
    }

    void Type(const QString& text) {
        // Selecting everything first makes the typed text replace the field's current text.
        First->selectAll();
        QTest::keyClicks(First, text);
    }

    QWidget Window;
    TEditNumber* First = nullptr;
    TEditNoBlank* Second = nullptr;
    TCancelButton* Cancel = nullptr;
    int Exits = 0;
};

// Without AutoCheck, leaving with "20" is allowed. The text is clamped to "12" and OnExit fires
// once. The padded text in Second is kept while it has focus and trimmed when it loses focus.
TEST_F(EVerifyFocusTest, LeavingAFieldWithoutAutoCheckNormalisesItsText) {
    ASSERT_TRUE(First->hasFocus());
    Type("20");
    QTest::keyClick(First, Qt::Key_Tab);
    EXPECT_TRUE(Second->hasFocus());
    EXPECT_EQ(First->text(), "12");
    EXPECT_EQ(Exits, 1);

    Second->selectAll();
    QTest::keyClicks(Second, "  x   ");
    EXPECT_EQ(Second->text(), "  x   ");
    First->setFocus();
    EXPECT_EQ(Second->text(), "x");
}

// With acExit, the invalid "13" shows the range message, and the field keeps focus with its text
// selected and unchanged. OnExit is not called.
TEST_F(EVerifyFocusTest, LeavingAnInvalidCheckedFieldShowsItsMessageAndKeepsTheFocus) {
    First->SetAutoCheck(acExit);
    Type("13");
    TMessageCapture messages;
    QTest::keyClick(First, Qt::Key_Tab);
    EXPECT_EQ(messages.Messages, QStringList{"You must enter a number from 1 to 12 in this field."});
    EXPECT_EQ(messages.Captions, QStringList{"Information"});
    EXPECT_TRUE(First->hasFocus());
    EXPECT_EQ(First->selectedText(), "13");
    EXPECT_EQ(First->text(), "13");
    EXPECT_EQ(Exits, 0);
}

// Clicking the cancel button leaves "99" unchecked and unnormalised, and does not call OnExit.
TEST_F(EVerifyFocusTest, LeavingACheckedFieldForTheCancelButtonShowsNothing) {
    First->SetAutoCheck(acExit);
    Type("99");
    TMessageCapture messages;
    QTest::mouseClick(Cancel, Qt::LeftButton);
    EXPECT_TRUE(messages.Messages.isEmpty());
    EXPECT_EQ(First->text(), "99");
    EXPECT_EQ(Exits, 0);
}

// With acChange, every change that leaves the text invalid reports once. Clearing gives 1 report,
// "1" is valid, and "13" gives the 2nd report and selects the text.
TEST_F(EVerifyFocusTest, AChangeCheckedFieldReportsEveryKeystrokeThatMakesItInvalid) {
    First->SetAutoCheck(acChange);
    TMessageCapture messages;
    First->clear();
    EXPECT_EQ(messages.Messages.size(), 1) << "an empty text is no number";
    QTest::keyClicks(First, "1");
    EXPECT_EQ(messages.Messages.size(), 1);
    QTest::keyClicks(First, "3");
    EXPECT_EQ(messages.Messages.size(), 2);
    EXPECT_EQ(First->selectedText(), "13");
    // End removes the selection, so Backspace deletes one character ("13" becomes "1", which is
    // valid) rather than the whole text. The next Backspace empties the field and gives the 3rd
    // report.
    QTest::keyClick(First, Qt::Key_End);
    QTest::keyClick(First, Qt::Key_Backspace);
    EXPECT_EQ(messages.Messages.size(), 2);
    QTest::keyClick(First, Qt::Key_Backspace);
    EXPECT_EQ(messages.Messages.size(), 3);
}

// Tabbing into Second selects its whole text. After SetAutoSelect(false), the same move selects
// nothing.
TEST_F(EVerifyFocusTest, AutoSelectSelectsTheTextWhenTabbedInto) {
    First->setText("7");
    Second->setText("word");
    QTest::keyClick(First, Qt::Key_Tab);
    EXPECT_EQ(Second->selectedText(), "word");
    Second->SetAutoSelect(false);
    First->setFocus();
    QTest::keyClick(First, Qt::Key_Tab);
    ASSERT_TRUE(Second->hasFocus());
    EXPECT_EQ(Second->selectedText(), "");
}

} // namespace
