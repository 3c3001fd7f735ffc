/*
 * Tests that the business card type dialog selects the button and the picture of the layout it is
 * given, and follows a click to another one. Shown reads the picture from the dialog's label.
 * PictureOf builds the expected picture from LayoutBitmap at three times its size. Both are
 * converted to RGB32, so QImage equality compares pixels rather than differing formats.
 */
#include "editor/newdoc/BusinessCardTypeForm.h"

#include "carddoc/LayoutThumbnails.h"
#include "platform/gdi/Bitmap.h"
#include "tests/carddoc/CardTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QLabel>

namespace brevanto {

namespace {

using BusinessCardTypeFormTest = CardModelTest;

QImage Shown(const TBusinessCardTypeForm& dialog) {
    return dialog.BusinessCardTypeImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// scaled keeps the default fast transformation, so each bitmap pixel becomes a 3 x 3 block. A 40 x
// 30 bitmap, for example, is expected as 120 x 90.
QImage PictureOf(TCardLayout layout) {
    const QImage picture = LayoutBitmap(layout).ToImage();
    return picture.scaled(picture.size() * 3).convertToFormat(QImage::Format_RGB32);
}

TEST_F(BusinessCardTypeFormTest, ChoosesTheDocumentsArrangementAndShowsItsPicture) {
    const TCardLayout layouts[] = {TCardLayout::BusinessCardConnected, TCardLayout::BusinessCardSeparated10,
                                   TCardLayout::BusinessCardSeparated8};
    // The array follows the button order, so index i, ItemIndex and layouts[i] name the same
    // choice.
    for (int i = 0; i < 3; ++i) {
        TBusinessCardTypeForm dialog(layouts[i]);
        EXPECT_EQ(dialog.ItemIndex(), i);
        EXPECT_EQ(dialog.SelectedLayout(), layouts[i]);
        EXPECT_EQ(Shown(dialog), PictureOf(layouts[i]));
    }
    TBusinessCardTypeForm dialog(TCardLayout::BusinessCardConnected);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Business Card Type"));
    EXPECT_EQ(dialog.HelpContext(), BusinessCardTypeHelpContext);
    EXPECT_EQ(dialog.RBusinessCardType->title(), QStringLiteral("Business Card Type"));
    QStringList captions;
    for (QAbstractButton* button : dialog.BusinessCardTypes->buttons())
        captions.append(button->text());
    EXPECT_EQ(captions, (QStringList{"Connected (10)", "Separated (10)", "Separated (8)"}));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// A click on an arrangement shows its picture.
TEST_F(BusinessCardTypeFormTest, ThePictureFollowsTheChoice) {
    TBusinessCardTypeForm dialog(TCardLayout::BusinessCardConnected);
    // Button ids follow the captions' order, so id 2 is "Separated (8)" and id 1 is "Separated
    // (10)".
    dialog.BusinessCardTypes->button(2)->click();
    EXPECT_EQ(dialog.SelectedLayout(), TCardLayout::BusinessCardSeparated8);
    EXPECT_EQ(Shown(dialog), PictureOf(TCardLayout::BusinessCardSeparated8));
    dialog.BusinessCardTypes->button(1)->click();
    EXPECT_EQ(Shown(dialog), PictureOf(TCardLayout::BusinessCardSeparated10));
}

} // namespace

} // namespace brevanto
