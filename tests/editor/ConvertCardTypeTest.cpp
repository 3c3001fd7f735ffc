/*
 * Tests the dialog that asks for a document's type and description, and the preview panel that
 * frames a picture or says there is none. Each dialog is built from a card and a flag that marks
 * an old format. Tests read its list, labels and answers directly, or drive it while it is modal
 * through WhenModalShown, whose callback runs once the modal loop is showing and whose last action
 * ends the dialog. The cards come from a fixture that clears their modified flag, so a test can
 * show that the dialog alone leaves the card unchanged. The panel test checks its centring
 * arithmetic against fixed picture sizes, and checks that bytes that cannot be read count as no
 * preview.
 */
#include "editor/newdoc/ConvertCardType.h"

#include "carddoc/Card.h"
#include "carddoc/CardTypeQuestion.h"
#include "carddoc/LayoutThumbnails.h"
#include "editor/common/PreviewPanel.h"
#include "editor/newdoc/CardCategories.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TextDisplay.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Bitmap.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>

namespace brevanto {

namespace {

// Gives the card model fixture a way to build a trifold card of any category.
class ConvertCardTypeTest : public CardModelTest {
protected:
    // The modified flag is cleared after the description is set, so a later Modified() that is
    // true can only come from the dialog.
    std::unique_ptr<TCard> MakeCard(TCardCategory category,
                                    const QString& description = QStringLiteral("Party")) {
        auto card = std::make_unique<TCard>(TCardLayout::TrifoldVertical, category);
        card->SetDescription(description);
        card->SetModified(false);
        return card;
    }
};

TEST_F(ConvertCardTypeTest, OffersEveryTypeByItsNameAndSelectsTheDocumentsOwn) {
    // A spread of categories. For each one the full list must appear in category order with the
    // card's own item selected, so an item index and a category number are the same value.
    for (const int category : {0, 6, 13, 14, 17, 18, 19, 31}) {
        SCOPED_TRACE(category);
        const auto card = MakeCard(TCardCategory(category));
        TConvertCardTypeForm dialog(*card, false);
        ASSERT_EQ(dialog.CardTypes->Count(), CardCategoryCount);
        for (int i = 0; i < CardCategoryCount; ++i)
            EXPECT_EQ(dialog.CardTypes->ItemText(i), CategoryName(TCardCategory(i)));
        EXPECT_EQ(dialog.CardTypes->ItemIndex(), category);
        EXPECT_EQ(dialog.SelectedCategory(), category);
    }
    // A few names pinned exactly, punctuation and an accented letter included. A change to the
    // name table fails here rather than only in the loop above, which compares the list with
    // CategoryName.
    const QStringList expected{"Greeting Card",
                               "Resumé",
                               "Poster/Sign",
                               "NCR Half-Fold Greeting Card",
                               "NCR Return Address Labels",
                               "Kodak EK-PH-001, 1-up (8 x 10)",
                               "Kodak EK-PH-108, 10-up (54 x 85)"};
    EXPECT_EQ(
        (QStringList{CategoryName(0), CategoryName(6), CategoryName(8), CategoryName(14),
                     CategoryName(18), CategoryName(19), CategoryName(31)}),
        expected);
    // One past the last category gives an empty name.
    EXPECT_TRUE(CategoryName(CardCategoryCount).isEmpty());
}

// Without a selected item the answer is the type the document has: never a type
// that does not exist.
TEST_F(ConvertCardTypeTest, WithoutASelectionTheDocumentKeepsItsType) {
    const auto card = MakeCard(17);
    TConvertCardTypeForm dialog(*card, false);
    // An index of -1 clears the selection, and SelectedCategory falls back to the card's category,
    // 17.
    dialog.CardTypes->SetItemIndex(-1);
    EXPECT_EQ(dialog.SelectedCategory(), 17);
    // An explicit selection is returned as it is, even though the card is still 17.
    dialog.CardTypes->SetItemIndex(21);
    EXPECT_EQ(dialog.SelectedCategory(), 21);
    // The dialog itself changes nothing.
    EXPECT_EQ(card->Category, 17);
    EXPECT_FALSE(card->Modified());
}

TEST_F(ConvertCardTypeTest, ShowsTheDocumentsTextsLayoutAndFileName) {
    const auto card = MakeCard(7, QStringLiteral("Spring fair"));
    TConvertCardTypeForm dialog(*card, false);
    dialog.SetFileName(QStringLiteral("FAIR.DTP"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose Document Type/Description"));
    EXPECT_EQ(dialog.HelpContext(), ConvertCardTypeHelpContext);
    EXPECT_EQ(dialog.LCardTypes->text(), QStringLiteral("Document &Type:"));
    EXPECT_EQ(dialog.LCardText->text(), QStringLiteral("Document Text:"));
    EXPECT_EQ(dialog.LDescription->text(), QStringLiteral("Document &Description:"));
    EXPECT_EQ(dialog.LCardShape->text(), QStringLiteral("Document Shape:"));
    EXPECT_EQ(dialog.LChoose->text(),
              QStringLiteral("Please choose a card type and description for this card."));
    EXPECT_EQ(dialog.EDescription->text(), QStringLiteral("Spring fair"));
    EXPECT_EQ(dialog.LFileName->text(), QStringLiteral("FAIR.DTP"));
    // Both sides are converted to RGB32 so that a pixel-format difference between the pixmap and
    // the layout bitmap does not fail the comparison.
    EXPECT_EQ(dialog.CardShape->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              LayoutBitmap(TCardLayout::TrifoldVertical).ToImage().convertToFormat(QImage::Format_RGB32));
    // The expected lines come from the card's own FillTextDisplay, so the dialog must show exactly
    // what the card produces.
    TTextDisplay text;
    card->FillTextDisplay(text);
    EXPECT_EQ(dialog.CardText->Lines(), text.Lines());
    EXPECT_TRUE(dialog.Cancel->isVisibleTo(&dialog));
    // The dialog has no close box; Cancel ends it.
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(dialog.EDescription->AnsiOnly());
    EXPECT_EQ(dialog.Description(), QStringLiteral("Spring fair"));

    // A name too long for the column is shortened in its middle; its tool tip
    // shows it whole.
    const QString longName = QStringLiteral("THE%1.DTP").arg(QString(200, u'X'));
    // The name is 3 + 200 + 4 = 207 characters long. Only its kept prefix and suffix, and the fact
    // that it shrank, are checked, not its exact shortened form.
    dialog.SetFileName(longName);
    EXPECT_TRUE(dialog.LFileName->text().startsWith(QStringLiteral("THE")));
    EXPECT_TRUE(dialog.LFileName->text().endsWith(QStringLiteral(".DTP")));
    EXPECT_LT(dialog.LFileName->text().size(), longName.size());
    EXPECT_EQ(dialog.LFileName->toolTip(), longName);
}

// A document of an old format can only be one of the standard types.
TEST_F(ConvertCardTypeTest, AnOldDocumentIsOfferedTheStandardTypesAndNoCancel) {
    // Category 12 with an empty description, opened with the old-format flag set.
    const auto card = MakeCard(12, QString());
    TConvertCardTypeForm dialog(*card, true);
    // The old-format list stops at StandardCardTypeCount. Item 13 is checked as "Form", so that
    // count is at least 14.
    ASSERT_EQ(dialog.CardTypes->Count(), StandardCardTypeCount);
    EXPECT_EQ(dialog.CardTypes->ItemText(13), QStringLiteral("Form"));
    EXPECT_EQ(dialog.CardTypes->ItemIndex(), 12);
    EXPECT_FALSE(dialog.Cancel->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.LChoose->text(),
              QStringLiteral(
                  "This card is in an older format.  Please choose a card type and description for it."));
}

// The old document's dialog stays open until it is answered with a description:
// the close request, Escape and OK with a blank description leave it open.
TEST_F(ConvertCardTypeTest, AnOldDocumentsDialogEndsOnlyWithADescription) {
    // An old-format dialog; the flags below are set inside the modal callback, while the dialog is
    // still running.
    const auto card = MakeCard(0, QString());
    TConvertCardTypeForm dialog(*card, true);
    bool openAfterClose = false;
    bool openAfterEscape = false;
    bool openAfterBlank = false;
    WhenModalShown([&](QWidget*) {
        dialog.close();
        openAfterClose = dialog.isVisible();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        openAfterEscape = dialog.isVisible();
        // Three spaces count as blank, so OK must refuse them.
        dialog.EDescription->setText(QStringLiteral("   "));
        dialog.OK->click();
        // Events are pumped until the blank-field message box has been answered and recorded, so
        // the visibility is read after the refusal.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }));
        openAfterBlank = dialog.isVisible();
        dialog.EDescription->setText(QStringLiteral("Garden party"));
        dialog.CardTypes->SetItemIndex(4);
        dialog.OK->click();
    });
    // ShowModal returns mrOk only after the last OK, which has a real description and category 4.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(openAfterClose);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(openAfterBlank);
    EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SBlankField)});
    EXPECT_EQ(dialog.SelectedCategory(), 4);
    EXPECT_EQ(dialog.Description(), QStringLiteral("Garden party"));
}

// A document's own dialog ends with Cancel and with Escape.
TEST_F(ConvertCardTypeTest, ADocumentsDialogCanBeCancelled) {
    const auto card = MakeCard(2);
    // Each pass builds a new dialog, so the Escape case does not start from a dialog that Cancel
    // has already ended.
    for (const bool escape : {false, true}) {
        TConvertCardTypeForm dialog(*card, false);
        WhenModalShown([&](QWidget*) {
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.Cancel->click();
        });
        EXPECT_EQ(dialog.ShowModal(), mrCancel) << escape;
    }
}

// The picture lies in the middle of the image area with a frame one pixel around
// it; a larger one is scaled down to fit.
TEST_F(ConvertCardTypeTest, ThePreviewPanelFramesThePictureOrSaysThereIsNone) {
    // With no bitmap the panel shows its text and hides the frame.
    TPreviewPanel panel;
    panel.SetPreview(nullptr);
    EXPECT_FALSE(panel.HasPreview());
    EXPECT_FALSE(panel.NoPreview->isHidden());
    EXPECT_EQ(panel.NoPreview->text(), QStringLiteral("No Preview Available"));
    EXPECT_TRUE(panel.Shape->isHidden());

    // Picture is the bitmap's size; Shown is the size the panel must display it at.
    struct TCase {
        QSize Picture;
        QSize Shown;
    };
    // 100 x 60 and 160 x 123 fit and stay as they are. 400 x 200 is scaled to 162 x 81, keeping
    // its 2:1 ratio with the width as the limit. 1 x 1 is the smallest picture.
    for (const TCase& c : {TCase{{100, 60}, {100, 60}}, TCase{{160, 123}, {160, 123}},
                           TCase{{400, 200}, {162, 81}}, TCase{{1, 1}, {1, 1}}}) {
        SCOPED_TRACE(c.Picture.width());
        QImage image(c.Picture, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const TBitmap bitmap = TBitmap::FromImage(image);
        panel.SetPreview(&bitmap);
        EXPECT_TRUE(panel.HasPreview());
        EXPECT_TRUE(panel.NoPreview->isHidden());
        EXPECT_FALSE(panel.Shape->isHidden());
        EXPECT_EQ(panel.PreviewImage->pixmap().size(), c.Shown);
        const QRect area = panel.PreviewImage->geometry();
        EXPECT_EQ(area.size(), QSize(TPreviewPanel::ImageSize, TPreviewPanel::ImageSize));
        // The frame is the shown size plus one pixel on each side. For 100 x 60 it is 102 x 62,
        // starting one pixel left of and above the centred picture; integer division rounds an odd
        // margin down.
        EXPECT_EQ(panel.Shape->geometry(), QRect(area.left() + (area.width() - c.Shown.width()) / 2 - 1,
                                                 area.top() + (area.height() - c.Shown.height()) / 2 - 1,
                                                 c.Shown.width() + 2, c.Shown.height() + 2));
    }

    // Bytes that are no picture show as none.
    const TBitmap broken(QByteArray("BM") + QByteArray(60, '\xff'));
    // Bytes that do not form a readable picture must leave the panel as if it had none.
    panel.SetPreview(&broken);
    EXPECT_FALSE(panel.HasPreview());
    EXPECT_FALSE(panel.NoPreview->isHidden());
}

} // namespace

} // namespace brevanto
