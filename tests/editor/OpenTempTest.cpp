// The template chooser: the templates of a type by description, their
// previews, deleting them and choosing one.
#include "editor/newdoc/OpenTemp.h"

#include "carddoc/Card.h"
#include "carddoc/TemplateTable.h"
#include "editor/newdoc/CardCategories.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/TextDisplay.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/editor/NewDocumentTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <QFile>
#include <QFrame>
#include <QLabel>

namespace brevanto {

namespace {

using OpenTempTest = NewDocumentTest;

// Descriptions are expected in order regardless of case: "apple harvest" comes before "Mango sale"
// even though a lower-case letter sorts after upper case in a plain comparison. The poster
// template, being another type, is left out.
TEST_F(OpenTempTest, TheTemplatesOfTheTypeAreListedByDescription) {
    TMainForm& form = Start();
    AddTemplate(QStringLiteral("Z.DTP"), QStringLiteral("Zebra party"), ctFlyer);
    AddTemplate(QStringLiteral("A.DTP"), QStringLiteral("apple harvest"), ctFlyer);
    AddTemplate(QStringLiteral("M.DTP"), QStringLiteral("Mango sale"), ctFlyer);
    AddTemplate(QStringLiteral("P.DTP"), QStringLiteral("Poster"), ctPoster);
    TOpenTemplateForm chooser(form, ctFlyer);
    EXPECT_EQ(chooser.DescriptionList->Items(),
              (QStringList{QStringLiteral("apple harvest"), QStringLiteral("Mango sale"),
                           QStringLiteral("Zebra party")}));
    // The first row is selected on construction, so its card is read and its file name and shape
    // shown without any click.
    EXPECT_EQ(chooser.DescriptionList->ItemIndex(), 0);
    ASSERT_NE(chooser.PreviewCard(), nullptr);
    EXPECT_EQ(chooser.FileName->text(), QStringLiteral("A.DTP"));
    EXPECT_FALSE(chooser.CardShape->pixmap().isNull());
    // While the chooser exists, the global OpenTemplateForm points to it.
    EXPECT_EQ(OpenTemplateForm, &chooser);
}

TEST_F(OpenTempTest, AWindowlessTemplateShowsItsPreviewOrSaysThereIsNone) {
    TMainForm& form = Start();
    AddTemplate(QStringLiteral("With.DTP"), QStringLiteral("A with"), ctFlyer, true);
    AddTemplate(QStringLiteral("Without.DTP"), QStringLiteral("B without"), ctFlyer, false);
    TOpenTemplateForm chooser(form, ctFlyer);
    EXPECT_TRUE(chooser.NoPreview->isHidden());
    EXPECT_FALSE(chooser.Shape->isHidden());
    ASSERT_FALSE(chooser.PreviewImage->pixmap().isNull());
    const QSize picture = chooser.PreviewImage->pixmap().size();
    // The frame is 2 pixels larger than the picture in each direction; a 100 x 80 picture would
    // give a 102 x 82 shape.
    EXPECT_EQ(chooser.Shape->width(), picture.width() + 2);
    EXPECT_EQ(chooser.Shape->height(), picture.height() + 2);

    // The index is set and then the click handler is called, as a user's click would do.
    chooser.DescriptionList->SetItemIndex(1);
    chooser.DescriptionListClick();
    // The template without a saved preview still reads as a card; only the picture is missing, so
    // the label takes the shape's place.
    EXPECT_NE(chooser.PreviewCard(), nullptr);
    EXPECT_FALSE(chooser.NoPreview->isHidden());
    EXPECT_EQ(chooser.NoPreview->text(), QStringLiteral("No Preview Available"));
    EXPECT_TRUE(chooser.Shape->isHidden());
}

// The catalogue keeps names in upper case; the file is read as it is named.
TEST_F(OpenTempTest, ATemplateIsReadUnderTheNameItHasOnDisk) {
    TMainForm& form = Start();
    const QString path = AddTemplate(QStringLiteral("party.dtp"), QStringLiteral("Party"), ctFlyer);
    TOpenTemplateForm chooser(form, ctFlyer);
    EXPECT_NE(chooser.PreviewCard(), nullptr);
    // The label shows the lower-case name as it is on disk.
    EXPECT_EQ(chooser.FileName->text(), QStringLiteral("party.dtp"));
    chooser.done(mrOk);
    EXPECT_EQ(chooser.ModalResult(), mrOk);
    // The accepted file is the full path AddTemplate returned, and no message box was raised.
    EXPECT_EQ(chooser.TemplateFile(), path);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(OpenTempTest, DeletingTheLastTemplateClosesTheChooserAsCancelled) {
    TMainForm& form = Start();
    const QString first = AddTemplate(QStringLiteral("One.DTP"), QStringLiteral("One"), ctFlyer);
    const QString second = AddTemplate(QStringLiteral("Two.DTP"), QStringLiteral("Two"), ctFlyer);
    // With mrYes, every delete confirmation is answered Yes.
    BoxAnswer = mrYes;
    WhenFormShown<TOpenTemplateForm>(
        [&](TOpenTemplateForm& chooser) {
            chooser.DeleteTemplate->click();
            EXPECT_EQ(chooser.DescriptionList->Items(), QStringList{QStringLiteral("Two")});
            EXPECT_EQ(chooser.FileName->text(), QStringLiteral("Two.DTP"));
        },
        [](TOpenTemplateForm& chooser) { chooser.DeleteTemplate->click(); });
    TOpenTemplateForm chooser(form, ctFlyer);
    EXPECT_EQ(chooser.ShowModal(), mrCancel);
    // There is one confirmation per delete, each quoting the template's description.
    EXPECT_EQ(Messages, (QStringList{QStringLiteral("Delete the template with the description 'One'?"),
                                     QStringLiteral("Delete the template with the description 'Two'?")}));
    // Both the files and the catalogue entries are removed.
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(form.TemplateTable()->GetCategoryCount(ctFlyer), 0);
}

TEST_F(OpenTempTest, NoDeletesNothing) {
    TMainForm& form = Start();
    const QString path = AddTemplate(QStringLiteral("One.DTP"), QStringLiteral("One"), ctFlyer);
    TOpenTemplateForm chooser(form, ctFlyer);
    // BoxAnswer keeps its default, so the confirmation is refused and the file and list stay as
    // they were.
    chooser.DeleteTemplateClick();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(chooser.DescriptionList->Count(), 1);
}

// A template that cannot be read shows no preview, and OK is refused.
TEST_F(OpenTempTest, WithoutATemplateReadOkSaysNoneIsSelected) {
    TMainForm& form = Start();
    const QString path = AddTemplate(QStringLiteral("Bad.DTP"), QStringLiteral("Bad"), ctFlyer);
    // The catalogue entry is made first and the file then overwritten with text that is not a
    // card, so the template is listed but cannot be read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("no document");
    file.close();
    WhenFormShown<TOpenTemplateForm>(
        [&](TOpenTemplateForm& chooser) {
            EXPECT_EQ(chooser.PreviewCard(), nullptr);
            // OK is refused: the chooser stays visible and the SNoTemplateSelected message is
            // recorded, so the handler ends it with Cancel.
            chooser.done(mrOk);
            EXPECT_TRUE(chooser.isVisible());
            EXPECT_TRUE(Messages.contains(QString::fromUtf8(SNoTemplateSelected)));
        },
        [](TOpenTemplateForm& chooser) { chooser.Cancel->click(); });
    TOpenTemplateForm chooser(form, ctFlyer);
    // The read error appears while the chooser is being constructed, since construction reads the
    // first template at once.
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.front().startsWith(QStringLiteral("Error opening the file")))
        << Messages.front().toStdString();
    EXPECT_EQ(chooser.ShowModal(), mrCancel);
    // A cancelled chooser reports no template file.
    EXPECT_TRUE(chooser.TemplateFile().isEmpty());
}

} // namespace

} // namespace brevanto
