/*
 * Drives text controls on a shown window through their properties, selection, typed keys and
 * over-long input. It checks what each setter keeps, and how typing, overwrite mode and the
 * clipboard keys change the text. Each test adds its controls through the RichTextTest fixture.
 * The key tests first activate the window and give the control focus, so that the key clicks reach
 * it. A length error reaches an OnError callback when one is set. Otherwise it leaves the event as
 * an exception and reaches the handler installed with SetEventExceptionHandler.
 */
#include "platform/gdi/Colors.h"
#include "platform/richtext/TextControlErrors.h"
#include "platform/rtl/EventBoundary.h"
#include "tests/platform/richtext/TextControlTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

class TextControlTest : public RichTextTest {};

// Only round trips are checked: each getter must return exactly what its setter was given, zero
// styles and an unequal page size included.
TEST_F(TextControlTest, PropertiesKeepWhatIsSet) {
    TTXTextControl* control = AddControl(10, 10, 200, 100);
    control->SetFormatSelection(true);
    control->SetBorderStyle(0);
    control->SetBackStyle(0);
    control->SetHideSelection(false);
    control->SetPageMarginL(1440);
    control->SetPageMarginT(720);
    control->SetPageMarginR(10);
    control->SetPageMarginB(20);
    control->SetPrintOffset(true);
    control->SetZoomFactor(150);
    control->SetPrintZoom(33);
    control->SetPageSize({2880, 1440});
    EXPECT_TRUE(control->FormatSelection());
    EXPECT_EQ(control->BorderStyle(), 0);
    EXPECT_EQ(control->BackStyle(), 0);
    EXPECT_FALSE(control->HideSelection());
    EXPECT_EQ(control->PageMarginL(), 1440);
    EXPECT_EQ(control->PageMarginT(), 720);
    EXPECT_EQ(control->PageMarginR(), 10);
    EXPECT_EQ(control->PageMarginB(), 20);
    EXPECT_TRUE(control->PrintOffset());
    EXPECT_EQ(control->ZoomFactor(), 150);
    EXPECT_EQ(control->PrintZoom(), 33);
    EXPECT_EQ(control->PageSize(), (TSize{2880, 1440}));
}

TEST_F(TextControlTest, TextSelectionAndTyping) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    control->SetText(QStringLiteral("Hello world\nSecond line"));
    EXPECT_EQ(control->Text(), QStringLiteral("Hello world\nSecond line"));
    EXPECT_EQ(control->PlainText(), control->Text());
    // 23 is the 11 characters of "Hello world", plus 1 for the paragraph break, plus the 11 of
    // "Second line".
    EXPECT_EQ(control->TextLength(), 23);
    control->SetSelStart(6);
    control->SetSelLength(5);
    EXPECT_EQ(control->SelStart(), 6);
    EXPECT_EQ(control->SelLength(), 5);
    EXPECT_EQ(control->SelText(), QStringLiteral("world"));
    control->SetSelText(QStringLiteral("there"));
    EXPECT_EQ(control->Text(), QStringLiteral("Hello there\nSecond line"));
    // Replacing the selection leaves the caret after the inserted text with nothing selected: 6 +
    // 5 characters gives 11.
    EXPECT_EQ(control->SelStart(), 11);
    EXPECT_EQ(control->SelLength(), 0);
    // Positions count one character per paragraph break, as the plain text does.
    control->SetSelStart(12);
    control->SetSelLength(6);
    EXPECT_EQ(control->SelText(), QStringLiteral("Second"));
    EXPECT_EQ(control->PlainText().mid(12, 6), QStringLiteral("Second"));
    // A start past the end is clamped to the text length rather than rejected.
    control->SetSelStart(1000);
    EXPECT_EQ(control->SelStart(), control->TextLength());
}

TEST_F(TextControlTest, FontOfTheSelection) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    // With FormatSelection on, font settings go to the insertion point, so each SetSelText below
    // takes the font set just before it.
    control->SetFormatSelection(true);
    control->SetFontName(QStringLiteral("Times New Roman"));
    control->SetFontSize(20);
    control->SetSelText(QStringLiteral("Big"));
    control->SetFontName(QStringLiteral("Arial"));
    control->SetFontSize(12);
    control->SetSelText(QStringLiteral(" small"));
    control->SetSelStart(0);
    control->SetSelLength(3);
    // Characters 0 to 2 are "Big", all in one font, so its name and size are reported.
    EXPECT_EQ(control->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(control->FontSize(), 20);
    control->SetSelLength(6);
    // Six characters span "Big" and " sm", which are in two fonts, so the name comes back empty
    // and the size as 0.
    EXPECT_EQ(control->FontName(), QString()) << "several fonts";
    EXPECT_EQ(control->FontSize(), 0);
    control->SetForeColor(clRed);
    EXPECT_EQ(control->ForeColor(), clRed);
    control->SetSelLength(9);
    // All nine characters of "Big small" are selected, but only the first six were made red, so no
    // single colour is reported.
    EXPECT_EQ(control->ForeColor(), TTXTextControl::NoSingleColor);
    control->SetTextBkColor(clYellow);
    EXPECT_EQ(control->TextBkColor(), clYellow);
}

TEST_F(TextControlTest, WithoutFormatSelectionFontsApplyToAllText) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    control->SetText(QStringLiteral("all of it"));
    control->SetSelStart(0);
    control->SetSelLength(3);
    // FormatSelection was left off, so the size goes to the whole text although only three
    // characters are selected; a caret at 5 then reads 18.
    control->SetFontSize(18);
    control->SetSelStart(5);
    EXPECT_EQ(control->FontSize(), 18);
}

TEST_F(TextControlTest, KeysGoToOnKeyDownFirst) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    Activate();
    control->setFocus();
    std::vector<int> keys;
    // The callback sees each key before the control does and may set it to 0 to consume it; here
    // Ctrl+Delete is consumed and plain Delete is not.
    control->OnKeyDown = [&](TTXTextControl* sender, int& key, Qt::KeyboardModifiers shift) {
        EXPECT_EQ(sender, control);
        // The Ctrl key itself also reaches the callback as a key of its own, so it is left out of
        // the list.
        if (key != Qt::Key_Control)
            keys.push_back(key);
        if (key == Qt::Key_Delete && shift == Qt::ControlModifier)
            key = 0;
    };
    QTest::keyClicks(control, QStringLiteral("abc"));
    EXPECT_EQ(control->Text(), QStringLiteral("abc"));
    control->SetSelStart(0);
    QTest::keyClick(control, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(control->Text(), QStringLiteral("abc")) << "consumed";
    QTest::keyClick(control, Qt::Key_Delete);
    EXPECT_EQ(control->Text(), QStringLiteral("bc"));
    // Both Delete presses are listed, the consumed one included, because recording happens before
    // the key is zeroed.
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_Delete, Qt::Key_Delete}));
}

TEST_F(TextControlTest, OverwriteModeReplacesTheNextCharacter) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    Activate();
    control->setFocus();
    control->SetText(QStringLiteral("abcd\nef"));
    EXPECT_EQ(control->InsertionMode(), TTXTextControl::imInsert);
    control->SetInsertionMode(TTXTextControl::imOverwrite);
    control->SetSelStart(1);
    QTest::keyClicks(control, QStringLiteral("XYZW"));
    // Typing from position 1 replaces b, c and d. The W then goes in before the paragraph break
    // instead of replacing it, which gives "aXYZW".
    EXPECT_EQ(control->Text(), QStringLiteral("aXYZW\nef")) << "no paragraph break is overwritten";
    control->SetInsertionMode(TTXTextControl::imInsert);
    control->SetSelStart(0);
    QTest::keyClicks(control, QStringLiteral("-"));
    EXPECT_EQ(control->Text(), QStringLiteral("-aXYZW\nef"));
}

TEST_F(TextControlTest, EditingKeys) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    Activate();
    control->setFocus();
    QTest::keyClicks(control, QStringLiteral("one"));
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClicks(control, QStringLiteral("two"));
    EXPECT_EQ(control->Text(), QStringLiteral("one\ntwo"));
    QTest::keyClick(control, Qt::Key_Home);
    // Backspace at the start of the second paragraph joins it to the first.
    QTest::keyClick(control, Qt::Key_Backspace);
    EXPECT_EQ(control->Text(), QStringLiteral("onetwo"));
    // Shift+End selects from the caret to the end of the paragraph; Ctrl+X cuts that to the
    // clipboard, and Ctrl+V pastes it at the start.
    QTest::keyClick(control, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(control->SelText(), QStringLiteral("two"));
    QTest::keyClick(control, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(control->Text(), QStringLiteral("one"));
    QTest::keyClick(control, Qt::Key_Home);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(control->Text(), QStringLiteral("twoone"));
    // Tab is inserted as a character and leaves the focus on the control, which hasFocus confirms.
    QTest::keyClick(control, Qt::Key_Tab);
    EXPECT_EQ(control->Text(), QStringLiteral("two\tone")) << "Tab is typed";
    EXPECT_TRUE(control->hasFocus());
}

TEST_F(TextControlTest, TooLongAPasteIsReportedThroughOnError) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    Activate();
    control->setFocus();
    control->SetText(QStringLiteral("kept"));
    // MaxTextLength characters plus the four already in the control exceed the limit, so the paste
    // is refused.
    QGuiApplication::clipboard()->setText(QString(TTXTextControl::MaxTextLength, u'x'));
    int16_t number = 0;
    QString description;
    control->OnError = [&](TTXTextControl*, int16_t errorNumber, QString& text, bool& cancelDisplay) {
        number = errorNumber;
        description = text;
        // Setting cancelDisplay marks the error as taken here; the paste is still refused and the
        // text stays "kept".
        cancelDisplay = true;
    };
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(number, TTXTextControl::ErrTextTooLong);
    EXPECT_EQ(description, QStringLiteral("A text frame holds at most 1000000 characters."));
    EXPECT_EQ(control->Text(), QStringLiteral("kept"));
}

TEST_F(TextControlTest, AnErrorNotTakenGoesToTheApplication) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    Activate();
    control->setFocus();
    // With an empty control, MaxTextLength + 1 characters is the smallest paste over the limit.
    QGuiApplication::clipboard()->setText(QString(TTXTextControl::MaxTextLength + 1, u'x'));
    QString shown;
    // No OnError is set, so the error leaves the key event as an exception and arrives here with
    // its message.
    SetEventExceptionHandler([&](QObject*, const std::exception& e) { shown = QString::fromUtf8(e.what()); });
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    // The handler is cleared at once so that later code gets the default handling back.
    SetEventExceptionHandler(nullptr);
    EXPECT_EQ(shown, QStringLiteral("A text frame holds at most 1000000 characters."));
    EXPECT_EQ(control->TextLength(), 0);
    // Called directly rather than from an event, the same limit is thrown to the caller as
    // ETextControlError.
    EXPECT_THROW(control->SetSelText(QString(TTXTextControl::MaxTextLength + 1, u'y')), ETextControlError);
}

} // namespace
