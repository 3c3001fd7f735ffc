/*
 * Checks TTXRuler and TTXButtonBar attached to text controls through SetRulerHandle and
 * SetButtonBarHandle. Each serves one control at a time: attaching it to a second control detaches
 * the first, and deleting a control detaches it. The bar shows the selection's font name, size,
 * weight and alignment and applies its buttons and boxes back to the selection. The font name box
 * reads the families only when first opened. The ruler shows and drags paragraph indents in twips,
 * scales with the zoom, and both follow the caret into the next frame of a chain.
 */
#include "platform/richtext/FontNameBox.h"
#include "platform/richtext/TXButtonBar.h"
#include "platform/richtext/TXRuler.h"
#include "tests/platform/richtext/TextControlTestSupport.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class RulerButtonBarTest : public RichTextTest {
protected:
    // Both are children of the test window, so Qt destroys them with it; they sit at y 300 and
    // 340, below the controls the tests add.
    void SetUp() override {
        RichTextTest::SetUp();
        FRuler = new TTXRuler(FWindow.get());
        FRuler->setGeometry(0, 300, 600, 26);
        FRuler->show();
        FBar = new TTXButtonBar(FWindow.get());
        FBar->setGeometry(0, 340, 800, 30);
        FBar->show();
    }

    TTXRuler* FRuler = nullptr;
    TTXButtonBar* FBar = nullptr;
};

TEST_F(RulerButtonBarTest, EachServesOneControlAtATime) {
    TTXTextControl* first = AddControl(10, 10, 200, 100);
    TTXTextControl* second = AddControl(220, 10, 300, 100);
    first->SetRulerHandle(FRuler);
    first->SetButtonBarHandle(FBar);
    EXPECT_EQ(FRuler->Control(), first);
    EXPECT_EQ(FBar->Control(), first);
    // The ruler's page width is in twips: 200 pixels times 15 gives 3000.
    EXPECT_EQ(FRuler->PageWidth(), 200 * 15);
    second->SetRulerHandle(FRuler);
    second->SetButtonBarHandle(FBar);
    // Attaching the ruler and bar to the second control cleared the first control's handles.
    EXPECT_EQ(first->RulerHandle(), nullptr);
    EXPECT_EQ(first->ButtonBarHandle(), nullptr);
    EXPECT_EQ(FRuler->Control(), second);
    EXPECT_EQ(FRuler->PageWidth(), 300 * 15);
    second->SetRulerHandle(nullptr);
    second->SetButtonBarHandle(nullptr);
    EXPECT_EQ(FRuler->Control(), nullptr);
    EXPECT_EQ(FBar->Control(), nullptr);
    first->SetRulerHandle(FRuler);
    // Deleting the attached control must leave the ruler with no control at all.
    delete first;
    EXPECT_EQ(FRuler->Control(), nullptr);
}

TEST_F(RulerButtonBarTest, TheBarShowsTheSelectionAndChangesIt) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    // Each font set before SetSelText applies to the text inserted after it, giving "Serif" in
    // 16-point Times New Roman and then " sans" in 12-point Arial.
    control->SetFormatSelection(true);
    control->SetButtonBarHandle(FBar);
    control->SetFontName(QStringLiteral("Times New Roman"));
    control->SetFontSize(16);
    control->SetSelText(QStringLiteral("Serif"));
    control->SetFontName(QStringLiteral("Arial"));
    control->SetFontSize(12);
    control->SetSelText(QStringLiteral(" sans"));
    // Characters 1 and 2 lie inside "Serif", so the bar shows that word's font.
    control->SetSelStart(1);
    control->SetSelLength(2);
    EXPECT_EQ(FBar->FontNameBox()->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(FBar->FontSizeBox()->currentText(), QStringLiteral("16"));
    control->SetSelStart(0);
    control->SetSelLength(10);
    // Characters 0 to 9 span both sizes, so the size box shows empty text instead of choosing one.
    EXPECT_EQ(FBar->FontSizeBox()->currentText(), QString()) << "two sizes";
    // Bold applies to the whole selection, so character 7, inside " sans", then reads as bold.
    FBar->BoldButton()->click();
    EXPECT_TRUE(FBar->BoldButton()->isChecked());
    control->SetSelStart(7);
    control->SetSelLength(1);
    EXPECT_TRUE(FBar->BoldButton()->isChecked());
    // The selection collapses to a caret at the end, so centering applies to the caret's paragraph
    // and clears left alignment.
    control->SetSelLength(0);
    control->SetSelStart(control->TextLength());
    FBar->AlignCenterButton()->click();
    EXPECT_TRUE(FBar->AlignCenterButton()->isChecked());
    SavePicture(FBar->grab().toImage(), QStringLiteral("richtext-bar"));
    EXPECT_FALSE(FBar->AlignLeftButton()->isChecked());
    control->SetSelStart(0);
    control->SetSelLength(control->TextLength());
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as if a user had
    // chosen 24.
    FBar->FontSizeBox()->setCurrentIndex(FBar->FontSizeBox()->findText(QStringLiteral("24")));
    Q_EMIT FBar->FontSizeBox()->activated(FBar->FontSizeBox()->currentIndex());
    EXPECT_EQ(control->FontSize(), 24);
}

// The families are read when the list is first wanted; until then the box shows the
// text's font names, installed or not, and after it still shows them.
TEST_F(RulerButtonBarTest, TheFontBoxListsTheFamiliesWhenFirstOpened) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    control->SetFormatSelection(true);
    control->SetButtonBarHandle(FBar);
    control->SetFontName(QStringLiteral("No Such Font Anywhere"));
    TFontNameBox* box = FBar->FontNameBox();
    // Before it is opened the box has no items, yet FontName still shows the text's font although
    // no such family exists.
    EXPECT_FALSE(box->Listed());
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->FontName(), QStringLiteral("No Such Font Anywhere"));
    // Opening and closing the popup is what makes the box read the families.
    box->showPopup();
    box->hidePopup();
    ASSERT_TRUE(box->Listed());
    ASSERT_GT(box->count(), 0);
    EXPECT_EQ(box->FontName(), QStringLiteral("No Such Font Anywhere")) << "the list does not replace it";
    for (int i = 0; i < box->count(); ++i) {
        const QString name = box->itemText(i);
        EXPECT_FALSE(QFontDatabase::isPrivateFamily(name)) << qPrintable(name);
        // A symbol font's name is shown in letters.
        if (QFontDatabase::writingSystems(name).contains(QFontDatabase::Symbol)) {
            EXPECT_FALSE(box->itemData(i, Qt::FontRole).isValid()) << qPrintable(name);
        }
    }
    const QString family = box->itemText(box->count() - 1);
    box->setCurrentIndex(box->count() - 1);
    // Choosing the last family as a user would sets the control's font to it.
    Q_EMIT box->activated(box->count() - 1);
    EXPECT_EQ(control->FontName(), family);
    control->SetSelStart(0);
    control->SetSelLength(0);
    // A collapsed selection at 0 makes the bar read the font there again, which must equal the
    // control's.
    EXPECT_EQ(box->FontName(), control->FontName());
}

// Typing a family's name in other letter case and pressing Enter chooses it.
TEST_F(RulerButtonBarTest, ATypedFontNameChoosesTheFamily) {
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    control->SetFormatSelection(true);
    control->SetButtonBarHandle(FBar);
    TFontNameBox* box = FBar->FontNameBox();
    box->setFocus();
    box->showPopup();
    box->hidePopup();
    // At least two families are needed so index 1 exists.
    ASSERT_GT(box->count(), 1);
    const QString family = box->itemText(1);
    // The name is typed in lower case and only pressing Return commits it.
    box->lineEdit()->setText(family.toLower());
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(control->FontName(), family);
    EXPECT_EQ(box->FontName(), family);
}

TEST_F(RulerButtonBarTest, TheRulerShowsAndDragsTheParagraphIndents) {
    TTXTextControl* control = AddControl(10, 10, 400, 100);
    control->SetFormatSelection(true);
    control->SetText(QStringLiteral("first paragraph\nsecond paragraph"));
    control->SetRulerHandle(FRuler);
    // Centimetres change only the drawn scale; the indents read back stay in twips, as the 1440
    // below shows.
    FRuler->SetScaleUnits(TTXRuler::suCentimeters);
    EXPECT_EQ(FRuler->LeftIndent(), 0);
    // The right indent is the page width: 400 pixels times 15 gives 6000 twips.
    EXPECT_EQ(FRuler->RightIndent(), 400 * 15);
    // Drag the left indent of the second paragraph one inch to the right.
    control->SetSelStart(20);
    // The drag is made 4 pixels above the ruler's bottom edge, starting at the x of indent 0.
    const int y = FRuler->height() - 4;
    QTest::mousePress(FRuler, Qt::LeftButton, {}, QPoint(FRuler->XOf(0), y));
    // XOf maps twips to ruler pixels; 1440 twips is one inch.
    QTest::mouseMove(FRuler, QPoint(FRuler->XOf(1440), y));
    QTest::mouseRelease(FRuler, Qt::LeftButton, {}, QPoint(FRuler->XOf(1440), y));
    EXPECT_EQ(FRuler->LeftIndent(), 1440);
    EXPECT_EQ(FRuler->FirstIndent(), 0) << "the first line keeps its place";
    control->SetSelStart(0);
    EXPECT_EQ(FRuler->LeftIndent(), 0) << "the first paragraph has none";
    control->SetSelStart(20);
    EXPECT_EQ(FRuler->LeftIndent(), 1440);
    SavePicture(FRuler->grab().toImage(), QStringLiteral("richtext-ruler"));
    // The indent survives the content image.
    TTXTextControl* copy = AddControl(10, 150, 400, 100);
    // Saving and loading into a new control must keep the second paragraph's indent.
    copy->LoadFromMemory(control->SaveToMemory());
    copy->SetRulerHandle(FRuler);
    copy->SetSelStart(20);
    EXPECT_EQ(FRuler->LeftIndent(), 1440);
}

TEST_F(RulerButtonBarTest, ZoomScalesTheRuler) {
    TTXTextControl* control = AddControl(10, 10, 200, 100);
    control->SetRulerHandle(FRuler);
    const int inch = FRuler->XOf(1440) - FRuler->XOf(0);
    // 1440 twips at 96 pixels per inch and zoom 100 make 96 pixels; zoom 200 doubles that to 192.
    EXPECT_EQ(inch, 96);
    control->SetZoomFactor(200);
    EXPECT_EQ(FRuler->XOf(1440) - FRuler->XOf(0), 192);
}

TEST_F(RulerButtonBarTest, TheyFollowTheCaretThroughTheChain) {
    std::vector<TTXTextControl*> chain = AddChain(2, 200, 60);
    for (TTXTextControl* control : chain)
        control->SetFormatSelection(true);
    chain[0]->SetText(LongParagraph());
    chain[1]->SetSelStart(0);
    chain[1]->SetSelLength(chain[1]->TextLength());
    // The second frame's text is 20-point, so the size box tells which frame the caret is in.
    chain[1]->SetFontSize(20);
    chain[0]->SetRulerHandle(FRuler);
    chain[0]->SetButtonBarHandle(FBar);
    Activate();
    chain[0]->setFocus();
    chain[0]->SetSelStart(0);
    EXPECT_EQ(FBar->FontSizeBox()->currentText(), QStringLiteral("12"));
    // Ctrl+End goes to the end of the first frame and Down crosses into the second.
    QTest::keyClick(chain[0], Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(chain[0], Qt::Key_Down);
    ASSERT_TRUE(chain[1]->hasFocus());
    // The bar stays attached to chain[0] yet shows the format at the caret in chain[1].
    EXPECT_EQ(FBar->Control(), chain[0]) << "still attached to the frame being edited";
    EXPECT_EQ(FBar->FontSizeBox()->currentText(), QStringLiteral("20"));
    // What the bar applies goes to the text where the caret is.
    chain[1]->SetSelLength(3);
    // Italic goes to the second frame's first three characters, so position 20 reads as not italic
    // and position 1 reads as italic.
    FBar->ItalicButton()->click();
    chain[1]->SetSelStart(20);
    EXPECT_FALSE(FBar->ItalicButton()->isChecked());
    chain[1]->SetSelStart(1);
    EXPECT_TRUE(FBar->ItalicButton()->isChecked());
    // The italic is stored in the second frame's own content as a CSS style.
    EXPECT_TRUE(chain[1]->SaveToMemory().contains("font-style:italic"));
}

} // namespace
