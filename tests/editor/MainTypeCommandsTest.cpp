// The main window's commands that change what a document is (its type and
// description, its banner's width, its business cards' arrangement) and the
// type question of a document of an old format.
#include "carddoc/Card.h"
#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/common/PreviewPanel.h"
#include "editor/document/CardWin.h"
#include "editor/newdoc/BannerWidthForm.h"
#include "editor/newdoc/BusinessCardTypeForm.h"
#include "editor/newdoc/ConvertCardType.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Bitmap.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace brevanto {

namespace {

// Fixture helpers that add a document window of a given layout and category to the form started by
// Start, each leaving the card unmodified so that a test's check of Modified() reflects only the
// command under test.
class MainTypeCommandsTest : public MainFormTest {
protected:
    // A document window whose card is of the type, described and unchanged.
    TCard& AddDocument(TCardLayout layout, TCardCategory category) {
        // The card belongs to the window AddWindow opens; the fields set below describe it as a
        // saved document with the description "Party".
        TCard& card = *AddWindow(layout).Card();
        card.Category = category;
        card.SetDescription(QStringLiteral("Party"));
        // The file lies in the test's directory; the type dialog shows its name upper-cased, as
        // PARTY.DTP.
        card.FileName = Dir.File(QStringLiteral("party.dtp"));
        // Setting the fields above can mark the card changed, so the flag is cleared last to give
        // every test the same unchanged baseline.
        card.SetModified(false);
        return card;
    }

    TCard& AddBanner(int16_t width) {
        TCard& card = AddDocument(TCardLayout::Banner, 12);
        // The given width goes into the sheet, so the panels laid out next take it as their width;
        // the width test compares against this sheet with only LabelWidth replaced.
        card.Sheet = TSheetGeometry{10, 20, width, 850, 0, 0, 2, 1};
        card.LayoutPages();
        // LayoutPages resizes the panels, and UpdatePageExtent then refreshes the active window's
        // page extent, which the width test reads before and after the command.
        Form->ActiveCardFormWindow()->UpdatePageExtent();
        // Changing the sheet and laying out mark the card changed again, hence a second reset.
        card.SetModified(false);
        return card;
    }

    // Size of the page's first panel, compared by the banner and business card tests against the
    // sheet's label size.
    static TPoint PanelSize(const TCard& card, int page = 0) {
        return card.GetPage(page)->GetPanel(0)->Geometry().Size;
    }
};

// Cancel leaves the document as it was, whatever the dialog showed; the type is
// never one the list does not hold.
TEST_F(MainTypeCommandsTest, CancellingTheTypeDialogChangesNothing) {
    TMainForm& form = Start();
    // For each category the dialog's list is moved to index 3 and the description replaced, and
    // Cancel must still leave category, description and flag untouched.
    for (const int category : {0, 9, 14, 17, 25}) {
        SCOPED_TRACE(category);
        TCard& card = AddDocument(TCardLayout::CertificatePortrait, TCardCategory(category));
        // The first handler edits the dialog while it is shown; the second ends it, here with
        // Cancel.
        WhenFormShown<TConvertCardTypeForm>(
            [](TConvertCardTypeForm& dialog) {
                dialog.CardTypes->SetItemIndex(3);
                dialog.EDescription->setText(QStringLiteral("Other"));
            },
            [](TConvertCardTypeForm& dialog) { dialog.Cancel->click(); });
        // The command runs the dialog to its end before returning, so the checks below see its
        // outcome.
        form.AChangeCardType->trigger();
        EXPECT_EQ(card.Category, category);
        EXPECT_EQ(card.Description(), QStringLiteral("Party"));
        EXPECT_FALSE(card.Modified());
    }
}

// OK stores the type and the description and counts as a change, also when
// nothing was changed in the dialog: the NCR and photo types stay what they are.
TEST_F(MainTypeCommandsTest, OKStoresTheTypeAndDescription) {
    TMainForm& form = Start();
    // Chosen of -1 leaves the list where the dialog put it; Expected is the category after OK.
    struct TCase {
        int Category;
        int Chosen;
        QString Description;
        int Expected;
    };
    // For example, category 16 with index 4 chosen and "  Award  " typed ends as category 4 with
    // description "Award"; categories 17 and 31, untouched, stay as they are yet still count as a
    // change.
    const TCase cases[] = {
        {0, 19, QStringLiteral("Photo sheet"), 19},
        {17, -1, QStringLiteral("Party"), 17},
        {31, -1, QStringLiteral("Party"), 31},
        {16, 4, QStringLiteral("  Award  "), 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Category);
        TCard& card = AddDocument(TCardLayout::CertificatePortrait, TCardCategory(c.Category));
        // Read while the dialog is visible and checked after it closed.
        QString fileShown;
        bool previewShown = false;
        bool cancelShown = false;
        WhenFormShown<TConvertCardTypeForm>(
            [&](TConvertCardTypeForm& dialog) {
                fileShown = dialog.LFileName->text();
                previewShown = dialog.PPreview->HasPreview();
                cancelShown = dialog.Cancel->isVisible();
                // The dialog opens with the list on the document's own category, so the index
                // equals the category.
                EXPECT_EQ(dialog.CardTypes->ItemIndex(), c.Category);
                if (c.Chosen >= 0)
                    dialog.CardTypes->SetItemIndex(c.Chosen);
                dialog.EDescription->setText(c.Description);
            },
            [](TConvertCardTypeForm& dialog) { dialog.OK->click(); });
        form.AChangeCardType->trigger();
        EXPECT_EQ(card.Category, c.Expected);
        EXPECT_EQ(card.Description(), c.Description.trimmed());
        EXPECT_TRUE(card.Modified());
        EXPECT_EQ(fileShown, QStringLiteral("PARTY.DTP"));
        EXPECT_TRUE(previewShown);
        EXPECT_TRUE(cancelShown);
    }
    // None of the cases may have raised a message box.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(MainTypeCommandsTest, TheBannerWidthChangesTheSheetAndLaysThePagesOut) {
    TMainForm& form = Start();
    struct TCase {
        bool Metric;
        QString Entered;
        int16_t Width;
    };
    // Inches are stored in hundredths: "50" gives 5000 and "80.25" gives 8025; in metric, 50 cm is
    // 19.685 in, rounded to 1969 hundredths.
    for (const TCase& c : {TCase{false, QStringLiteral("50"), 5000}, TCase{true, QStringLiteral("50"), 1969},
                           TCase{false, QStringLiteral("80.25"), 8025}}) {
        SCOPED_TRACE(c.Entered.toStdString() + (c.Metric ? " cm" : " in"));
        // Chooses the unit in which the entered width is read.
        MetricMeasure = c.Metric;
        TCard& card = AddBanner(3000);
        // A second page checks that every page, not only the first, takes the new width.
        card.Add(std::make_unique<TCardPage>(TCardLayout::Banner));
        card.LayoutPages();
        TCardForm* window = form.ActiveCardFormWindow();
        const int32_t extentBefore = window->PageExtent().X;
        TSheetGeometry expected = card.Sheet;
        expected.LabelWidth = c.Width;
        WhenFormShown<TBannerWidthForm>(
            [&](TBannerWidthForm& dialog) { dialog.ENewWidth->setText(c.Entered); },
            [](TBannerWidthForm& dialog) { dialog.OK->click(); });
        form.AChangeBannerWidth->trigger();
        EXPECT_EQ(card.Sheet, expected);
        EXPECT_EQ(PanelSize(card).X, c.Width);
        EXPECT_EQ(PanelSize(card, 1).X, c.Width);
        // The window's extent grows only when the new width exceeds the banner's 3000; with 1969
        // it does not grow.
        EXPECT_EQ(window->PageExtent().X > extentBefore, c.Width > 3000);
        EXPECT_TRUE(card.Modified());
    }
}

TEST_F(MainTypeCommandsTest, CancellingTheBannerWidthChangesNothing) {
    TMainForm& form = Start();
    TCard& card = AddBanner(3000);
    const TSheetGeometry sheet = card.Sheet;
    const TPoint size = PanelSize(card);
    WhenFormShown<TBannerWidthForm>(
        [](TBannerWidthForm& dialog) { dialog.ENewWidth->setText(QStringLiteral("80")); },
        [](TBannerWidthForm& dialog) { dialog.Cancel->click(); });
    form.AChangeBannerWidth->trigger();
    EXPECT_EQ(card.Sheet, sheet);
    EXPECT_EQ(PanelSize(card), size);
    EXPECT_FALSE(card.Modified());
}

// The chosen button sets both the card's layout and the layout of each page, and replaces the
// sheet with the standard one for that layout in the current unit.
TEST_F(MainTypeCommandsTest, TheBusinessCardTypeSetsTheLayoutAndTheSheet) {
    TMainForm& form = Start();
    struct TCase {
        bool Metric;
        TCardLayout From;
        int Chosen;
        TCardLayout To;
    };
    // Chosen is the button's id in the dialog's group; for instance, button 2 turns a connected
    // card into Separated8.
    const TCase cases[] = {
        {false, TCardLayout::BusinessCardConnected, 2, TCardLayout::BusinessCardSeparated8},
        {true, TCardLayout::BusinessCardConnected, 2, TCardLayout::BusinessCardSeparated8},
        {true, TCardLayout::BusinessCardSeparated8, 1, TCardLayout::BusinessCardSeparated10},
        {false, TCardLayout::BusinessCardSeparated10, 0, TCardLayout::BusinessCardConnected},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.To));
        MetricMeasure = c.Metric;
        TCard& card = AddDocument(c.From, 9);
        // A second page shows that the layout change reaches pages beyond the first.
        card.Add(std::make_unique<TCardPage>(c.From));
        int chosenAtFirst = -1;
        WhenFormShown<TBusinessCardTypeForm>(
            [&](TBusinessCardTypeForm& dialog) {
                chosenAtFirst = dialog.ItemIndex();
                dialog.BusinessCardTypes->button(c.Chosen)->click();
            },
            [](TBusinessCardTypeForm& dialog) { dialog.OK->click(); });
        form.AChangeBusinessCardType->trigger();
        // The dialog starts on the button whose id is the layout's offset from
        // BusinessCardConnected, so the ids follow the enum's order from there.
        EXPECT_EQ(chosenAtFirst, int(c.From) - int(TCardLayout::BusinessCardConnected));
        EXPECT_EQ(card.Layout(), c.To);
        EXPECT_EQ(card.GetPage(1)->Layout, c.To);
        const TSheetGeometry sheet = BusinessCardSheet(c.To, c.Metric);
        EXPECT_EQ(card.Sheet, sheet);
        // The panel takes the sheet's label width and height as its size.
        EXPECT_EQ(PanelSize(card), (TPoint{sheet.LabelWidth, sheet.LabelHeight}));
        EXPECT_TRUE(card.Modified());
    }
}

TEST_F(MainTypeCommandsTest, CancellingTheBusinessCardTypeChangesNothing) {
    TMainForm& form = Start();
    TCard& card = AddDocument(TCardLayout::BusinessCardSeparated10, 9);
    const TSheetGeometry sheet = card.Sheet;
    // Cancel after choosing button 2 must keep the Separated10 layout, its sheet and the unchanged
    // flag.
    WhenFormShown<TBusinessCardTypeForm>(
        [](TBusinessCardTypeForm& dialog) { dialog.BusinessCardTypes->button(2)->click(); },
        [](TBusinessCardTypeForm& dialog) { dialog.Cancel->click(); });
    form.AChangeBusinessCardType->trigger();
    EXPECT_EQ(card.Layout(), TCardLayout::BusinessCardSeparated10);
    EXPECT_EQ(card.Sheet, sheet);
    EXPECT_FALSE(card.Modified());
}

// The type command is there for every document; the banner and business card
// commands, and the separator before them, for their documents only.
TEST_F(MainTypeCommandsTest, TheCommandsShowForTheDocumentsTheyFit) {
    TMainForm& form = Start();
    // ActionManagerUpdate refreshes visibility before it is read; the order is type, separator,
    // banner width, business card type.
    const auto shown = [&] {
        form.ActionManagerUpdate();
        return QList<bool>{form.AChangeCardType->isVisible(), form.MChangeSeparator->isVisible(),
                           form.AChangeBannerWidth->isVisible(), form.AChangeBusinessCardType->isVisible()};
    };
    EXPECT_EQ(shown(), (QList<bool>{false, false, false, false}));
    // Each added window becomes the active one, so visibility follows the document added last.
    AddDocument(TCardLayout::BifoldVertical, 0);
    EXPECT_EQ(shown(), (QList<bool>{true, false, false, false}));
    AddDocument(TCardLayout::Banner, 12);
    EXPECT_EQ(shown(), (QList<bool>{true, true, true, false}));
    AddDocument(TCardLayout::BusinessCardSeparated8, 9);
    EXPECT_EQ(shown(), (QList<bool>{true, true, false, true}));
}

// An old document opened through the main window must be answered: no Cancel,
// no close box, no way past the dialog without a description. The answer is
// the document's type and description, and no change to save.
TEST_F(MainTypeCommandsTest, AnOldDocumentOpenedForcesTheTypeDialog) {
    TMainForm& form = Start();
    // The picture's size reappears in the dialog's preview, which shows that the stored preview
    // was read from the file.
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    TCardSpec spec;
    // Version 7 with an empty description puts the dialog into its old-format mode.
    spec.Version = 7;
    spec.Description = "";
    spec.Preview = TBitmap::FromImage(picture).Bytes();
    const QString path = Dir.WriteFile(QStringLiteral("Old.dtp"), CardFileBytes(spec));
    bool asked = false;
    WhenFormShown<TConvertCardTypeForm>(
        [&](TConvertCardTypeForm& dialog) {
            asked = true;
            EXPECT_TRUE(dialog.OldFormat());
            EXPECT_FALSE(dialog.Cancel->isVisible());
            EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            EXPECT_EQ(dialog.CardTypes->Count(), StandardCardTypeCount);
            EXPECT_EQ(dialog.LFileName->text(), QStringLiteral("OLD.DTP"));
            EXPECT_TRUE(dialog.PPreview->HasPreview());
            EXPECT_EQ(dialog.PPreview->PreviewImage->pixmap().size(), QSize(120, 90));
            // Closing, Escape and OK with a blank description are each tried; the dialog must stay
            // open through all three.
            dialog.close();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            dialog.OK->click();
            // OK with a blank description raises a message, awaited here before the dialog's
            // visibility is checked.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }));
            EXPECT_TRUE(dialog.isVisible());
        },
        [](TConvertCardTypeForm& dialog) {
            // The second handler gives a complete answer, which lets the opening go on.
            dialog.CardTypes->SetItemIndex(5);
            dialog.EDescription->setText(QStringLiteral("Letter"));
            dialog.OK->click();
        });
    TCard* card = form.OpenDocument(path);
    ASSERT_TRUE(asked);
    ASSERT_NE(card, nullptr);
    // Exactly one message, the blank-field one, so closing and Escape raised none.
    EXPECT_EQ(Messages, QStringList{QString::fromUtf8(SBlankField)});
    EXPECT_EQ(card->Category, 5);
    EXPECT_EQ(card->Description(), QStringLiteral("Letter"));
    // Unlike OK in the change-type command, the answer given on opening is no change to save.
    EXPECT_FALSE(card->Modified());
}

} // namespace

} // namespace brevanto
