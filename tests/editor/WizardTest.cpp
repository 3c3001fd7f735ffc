/*
 * Drives the document wizard form through the shared WizardTest fixture and checks what it shows
 * and what it hands back. Open(category) builds the form on the first page for that category,
 * ClickNext moves it on, Dir is a scratch folder, and Messages collects the message boxes shown.
 * The tests cover the Next, Previous and Start page order for every category, the default and
 * typed answers, label stock choice and the sheet geometry built from it, the database page
 * (tables, CSV files, created tables, the address book), merge text, résumé section choosers,
 * pictures, and sheet previews. Hooks such as TFileDialog::SetHook, WhenShown, TChooserAnswer and
 * SetEventExceptionHandler must be set before the click that opens a dialog and cleared
 * afterwards, so they do not answer dialogs in later steps or tests.
 */
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/common/PictureChooser.h"
#include "editor/merge/DatabaseCommands.h"
#include "editor/newdoc/LabelMergeText.h"
#include "editor/newdoc/LabelStockChoices.h"
#include "editor/newdoc/SectionChooser.h"
#include "editor/newdoc/SelectFieldsForm.h"
#include "editor/newdoc/WizardChoice.h"
#include "editor/newdoc/WizardDocument.h"
#include "editor/newdoc/WizardSheet.h"
#include "foundation/database/Address.h"
#include "foundation/database/ChooseAddressBookForm.h"
#include "foundation/database/EditDatabaseForm.h"
#include "foundation/database/FieldEditForm.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DBDataList.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/BitmapResources.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/Table.h"
#include "platform/db/sql/Query.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/image/DamagedPicture.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/UserFolders.h"
#include "tests/editor/AddressBookTestSupport.h"
#include "tests/editor/WizardTestSupport.h"
#include "tests/foundation/database/DatabaseTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/platform/db/sql/SqlTestSupport.h"
#include "tests/support/DocumentsFolder.h"
#include "tests/support/FolderState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace brevanto {

namespace {

// ---------------------------------------------------------------- page sequences

struct TSequenceCase {
    const char* Name;
    // The category handed to Open; the case's pages must start from the page it opens on.
    TCardCategory Type;
    // The pages Next shows from the first, the last one ending with Create.
    std::vector<int> Pages;
};

// Runs the page walk once for each TSequenceCase from SequenceCases.
class WizardSequences : public WizardTest, public testing::WithParamInterface<TSequenceCase> {};

// A type's pages are shown in order by Next and in reverse by Previous. Start and Previous are
// enabled only off the first page, and only the last page disables Next and enables Create.
TEST_P(WizardSequences, NextPreviousAndStart) {
    const TSequenceCase& c = GetParam();
    TWizardForm& wizard = Open(c.Type);
    // The page shown on opening is recorded before any click, so shown can be compared whole with
    // Pages.
    std::vector<int> shown = {wizard.CurrentPage()};
    EXPECT_FALSE(wizard.Start->isEnabled());
    EXPECT_FALSE(wizard.Previous->isEnabled());
    // The loop starts at 1 because the opening page is already recorded; a single-page type never
    // enters it and is checked only on its first page.
    for (size_t i = 1; i < c.Pages.size(); ++i) {
        ClickNext();
        shown.push_back(wizard.CurrentPage());
        EXPECT_TRUE(wizard.Start->isEnabled());
        EXPECT_TRUE(wizard.Previous->isEnabled());
    }
    EXPECT_EQ(shown, c.Pages);
    EXPECT_FALSE(wizard.Next->isEnabled());
    EXPECT_TRUE(wizard.BCreate->isEnabled());
    // Back through the same pages.
    for (size_t i = c.Pages.size() - 1; i > 0; --i) {
        wizard.Previous->click();
        EXPECT_EQ(wizard.CurrentPage(), c.Pages[i - 1]);
    }
    EXPECT_FALSE(wizard.Previous->isEnabled());
    // Going back to the first page leaves VisitCount at 0.
    EXPECT_EQ(wizard.VisitCount(), 0);
    // Start is only worth testing when there is a page past the first to leave.
    if (c.Pages.size() > 1) {
        ClickNext();
        wizard.Start->click();
        EXPECT_EQ(wizard.CurrentPage(), c.Pages.front());
        EXPECT_EQ(wizard.VisitCount(), 0);
        // Inside this branch there is more than one page, so the expression is false and Create
        // must be disabled again after Start.
        EXPECT_EQ(wizard.BCreate->isEnabled(), c.Pages.size() == 1);
    }
}

// Each case is a name, a category and the pages Next shows from it. Categories 14 to 16 follow the
// greeting card's pages, and 17 and 18 begin on page 15 with no category page.
std::vector<TSequenceCase> SequenceCases() {
    std::vector<TSequenceCase> cases = {{"GreetingCard", 0, {0, 19}},
                                        {"Newsletter", 1, {1}},
                                        {"Flyer", 2, {2, 22}},
                                        {"CertificateL", 3, {3}},
                                        {"CertificateP", 4, {4}},
                                        {"Letterhead", 5, {5}},
                                        {"Resume", 6, {6, 20}},
                                        {"Brochure", 7, {7}},
                                        {"Poster", 8, {8, 22}},
                                        {"BusinessCard", 9, {9, 13, 21}},
                                        {"Labels", 10, {10, 14, 15, 16}},
                                        {"Envelope", 11, {11}},
                                        {"Banner", 12, {12, 21}},
                                        {"Type14", 14, {0, 19}},
                                        {"Type15", 15, {0, 19}},
                                        {"Type16", 16, {0, 19}},
                                        {"Type17", 17, {15, 16}},
                                        {"Type18", 18, {15, 16}},
                                        // The form and the photo papers, never offered the
                                        // wizard by the type picker, still come to an end.
                                        {"Form", 13, {5, 21}},
                                        {"Photo19", 19, {5, 21}},
                                        {"Photo25", 25, {5, 21}},
                                        {"Photo26", 26, {5, 21}},
                                        {"Photo31", 31, {5, 21}}};
    return cases;
}

// The form and the photo papers are not offered the wizard; their pages are
// the letterhead's.
TEST(WizardPages, TypesWithoutWizard) {
    // These types, and 200, which is not listed, all fall back to the letterhead's start page 5
    // and end on page 21.
    for (TCardCategory type : {13, 19, 20, 25, 31}) {
        EXPECT_EQ(WizardStartPage(type), 5) << int(type);
        EXPECT_EQ(WizardLastPage(type), 21) << int(type);
    }
    EXPECT_EQ(WizardStartPage(200), 5);
}

// One instantiation per entry of SequenceCases; CaseName() turns each case's Name into the test
// name.
INSTANTIATE_TEST_SUITE_P(EveryType, WizardSequences, testing::ValuesIn(SequenceCases()), CaseName());

// Opening on category 0 gives the title, the first page's name, the wizard help context and the
// answers' starting values before anything is touched.
TEST_F(WizardTest, StartsWithTheFirstChoices) {
    TWizardForm& wizard = Open(0);
    EXPECT_EQ(wizard.windowTitle(), "Document Wizard");
    EXPECT_EQ(wizard.PageName->text(), "Greeting Card Type");
    EXPECT_EQ(wizard.HelpContext(), WizardHelpContext);
    const TWizardAnswers answers = wizard.Answers();
    EXPECT_EQ(answers.GreetingCardType, 0);
    EXPECT_EQ(answers.BrochureType, 0);
    EXPECT_EQ(answers.BusinessCardType, 0);
    EXPECT_EQ(answers.LetterAddressPosition, 0);
    EXPECT_EQ(answers.ResumeType, 0);
    EXPECT_EQ(answers.ResumeObjective, 0);
    EXPECT_EQ(answers.ResumeTitleFormatting, 0);
    // Only the first résumé section title is filled in at the start; the others start empty.
    EXPECT_EQ(answers.ResumeSectionTitles[0], "Employment History:");
    EXPECT_EQ(answers.ResumeSectionTitles[1], "");
    EXPECT_TRUE(answers.AllLabelsSame);
    // LabelCategory starts at -1, and types 17 and 18 keep that value later on.
    EXPECT_EQ(answers.LabelCategory, -1);
    EXPECT_EQ(answers.BorderSize, 0);
    EXPECT_EQ(answers.Picture, nullptr);
    EXPECT_TRUE(answers.LabelTableFile.isEmpty());
}

// Category 11 is used here because its page carries the return address, banner and border editors
// the test fills in.
TEST_F(WizardTest, TypedTextsReachTheAnswers) {
    TWizardForm& wizard = Open(11);
    wizard.MReturnAddress->setPlainText("Ann\n1 Main St");
    wizard.EBanner->setText("Happy Birthday");
    wizard.EBorderSize->SetValue(12);
    const TWizardAnswers answers = wizard.Answers();
    // The memo's line feed comes back as CR LF in the answers.
    EXPECT_EQ(answers.ReturnAddress, "Ann\r\n1 Main St");
    EXPECT_EQ(answers.BannerText, "Happy Birthday");
    // The accessors BannerText and BorderSize agree with the same values in Answers.
    EXPECT_EQ(wizard.BannerText(), "Happy Birthday");
    EXPECT_EQ(answers.BorderSize, 12);
    EXPECT_EQ(wizard.BorderSize(), 12);
}

// The banner is measured on the wizard's test canvas.
TEST_F(WizardTest, BannerIsMeasuredOnTheWizard) {
    // Two sheets are built from the same wizard, one with a one-letter banner and one with a long
    // banner; the longer text must need more sheets across.
    TWizardForm& wizard = Open(12);
    wizard.EBanner->setText("A");
    const std::optional<TSheetGeometry> shortBanner = WizardSheet(wizard, TCardLayout::Banner, Printer());
    wizard.EBanner->setText("A much longer banner text");
    const std::optional<TSheetGeometry> longBanner = WizardSheet(wizard, TCardLayout::Banner, Printer());
    ASSERT_TRUE(shortBanner && longBanner);
    EXPECT_GE(shortBanner->Across, 1);
    EXPECT_GT(longBanner->Across, shortBanner->Across);
}

// The inside captions depend on the fold chosen on the first page. Item 1 gives top and bottom
// captions with the inside-left editor visible, while item 6 shows the left caption and hides both
// that editor and the right caption.
TEST_F(WizardTest, GreetingCardTextFollowsTheFold) {
    TWizardForm& wizard = Open(0);
    wizard.RGreetingCardType->SetItemIndex(1);
    ClickNext();
    EXPECT_EQ(wizard.LGCInsideLeft->text(), "Inside top text");
    EXPECT_EQ(wizard.LGCInsideRight->text(), "Inside bottom text");
    EXPECT_TRUE(wizard.EGCInsideLeft->isVisibleTo(&wizard));
    // The text page is built when Next leaves the type page, so the test goes back before picking
    // another fold.
    wizard.Previous->click();
    wizard.RGreetingCardType->SetItemIndex(6);
    ClickNext();
    EXPECT_EQ(wizard.LGCInsideLeft->text(), "Inside left text:");
    EXPECT_FALSE(wizard.EGCInsideLeft->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.LGCInsideRight->isVisibleTo(&wizard));
}

// ---------------------------------------------------------------- label stock

struct TStockCase {
    // Used by CaseName() as the test name.
    const char* Name;
    // Index into RGLabType, the address, return or shipping subtypes.
    int SubCategory;
    // The stock's catalogue number, as the stock list and the stock table's CatNum column hold it.
    const char* CatNum;
};

// Runs the label-sheet check once for each Avery stock in the Avery instantiation.
class WizardStocks : public WizardTest, public testing::WithParamInterface<TStockCase> {};

// The chosen stock's row is what a label document made by the wizard takes its
// sheet from.
TEST_P(WizardStocks, ChosenStockMakesTheLabelSheet) {
    // Category 10 opens on the label category page; address labels are chosen there before moving
    // to the stock page.
    TWizardForm& wizard = Open(10);
    wizard.rgType->SetItemIndex(lcAddress);
    ClickNext();
    wizard.RGLabType->SetItemIndex(GetParam().SubCategory);
    // Runs the subtype handler directly after setting the index, so the stock list matches the new
    // subtype before a stock is chosen.
    wizard.RGLabTypeClick();
    ChooseStock(QString::fromLatin1(GetParam().CatNum));
    // The stored catalogue number is trimmed before comparing, so padding in the column does not
    // matter.
    EXPECT_EQ(wizard.LabelStockValue("CatNum").toString().trimmed(), GetParam().CatNum);
    // The label document is built from the wizard's answers and from the sheet WizardSheet derives
    // from the chosen stock; a null result from WizardSheet would reach the builder as an empty
    // optional.
    const std::unique_ptr<TCard> made =
        BuildWizardDocument(10, TCardLayout::Label, wizard.Answers(), nullptr,
                            WizardSheet(wizard, TCardLayout::Label, Printer()));
    const TCard& card = *made;
    const TStockRow row = StockListRow(QString::fromLatin1(GetParam().CatNum));
    // Each sheet field must come from the stock row: margins from SpacingLeft and SpacingTop,
    // pitches from SpacingWidth and SpacingHeight, and counts from NumAcross and NumDown.
    EXPECT_EQ(card.Sheet.LeftMargin, row.SpacingLeft);
    EXPECT_EQ(card.Sheet.TopMargin, row.SpacingTop);
    EXPECT_EQ(card.Sheet.LabelWidth, row.LabelWidth);
    EXPECT_EQ(card.Sheet.LabelHeight, row.LabelHeight);
    EXPECT_EQ(card.Sheet.HorizontalPitch, row.SpacingWidth);
    EXPECT_EQ(card.Sheet.VerticalPitch, row.SpacingHeight);
    EXPECT_EQ(card.Sheet.Across, row.NumAcross);
    EXPECT_EQ(card.Sheet.Down, row.NumDown);
    // The first panel of the first page has the size of one label.
    const TPanelGeometry panel = card.GetPage(0)->GetPanel(0)->Geometry();
    EXPECT_EQ(panel.Size.X, row.LabelWidth);
    EXPECT_EQ(panel.Size.Y, row.LabelHeight);
    EXPECT_EQ(wizard.StockMetrics().Across, row.NumAcross);
    // The labels-per-page text is NumAcross times NumDown; a row with 3 across and 10 down would
    // show "30".
    EXPECT_EQ(wizard.DBLLabPer->text(), QString::number(row.NumAcross * row.NumDown));
}

// Subtype 0 is Address and subtype 1 is Return, each paired with a stock that subtype lists.
INSTANTIATE_TEST_SUITE_P(Avery, WizardStocks,
                         testing::Values(TStockCase{"Avery5160", 0, "Avery 5160"},
                                         TStockCase{"Avery5167", 1, "Avery 5167"}),
                         CaseName());

// The category page is left at its default, and the Return subtype lists both stocks. The subtype
// captions are fixed as Address, Return and Shipping.
TEST_F(WizardTest, ReturnListsAddressAndReturnStocks) {
    TWizardForm& wizard = Open(10);
    ClickNext();
    wizard.RGLabType->SetItemIndex(1);
    wizard.RGLabTypeClick();
    const QStringList items = StockListItems();
    EXPECT_TRUE(items.contains("Avery 5160"));
    EXPECT_TRUE(items.contains("Avery 5167"));
    EXPECT_EQ(wizard.RGLabType->Items(), QStringList({"Address", "Return", "Shipping"}));
}

// Types 17 and 18 start on the similarity page: the stock of their kind is read there.
TEST_F(WizardTest, LabelTypesWithoutCategoryReadTheirStock) {
    // Each type opens straight on the similarity page with its own stock already read, and the
    // sheet geometry follows that stock's row. No label category is recorded.
    for (const auto& [type, catNum] : {std::pair{17, "Avery 5160"}, std::pair{18, "Avery 5167"}}) {
        TWizardForm& wizard = Open(TCardCategory(type));
        EXPECT_EQ(wizard.CurrentPage(), LabelSimilarityPage);
        EXPECT_EQ(wizard.LabelStockValue("CatNum").toString().trimmed(), catNum);
        const std::optional<TSheetGeometry> sheet = WizardSheet(wizard, TCardLayout::Label, Printer());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->Across, StockListRow(catNum).NumAcross);
        EXPECT_EQ(sheet->LabelWidth, StockListRow(catNum).LabelWidth);
        EXPECT_EQ(wizard.Answers().LabelCategory, -1);
    }
}

// Loading the stock list must not move the process's current folder.
TEST_F(WizardTest, StockQueryLeavesTheCurrentFolder) {
    const QString former = QDir::currentPath();
    // If this assertion fails, the folder was never changed, so there is nothing to restore.
    ASSERT_TRUE(QDir::setCurrent(Dir.Path()));
    Open(10);
    ClickNext();
    EXPECT_GT(Wizard->StockList->count(), 0);
    // Compared with canonicalPath because currentPath reports the resolved folder.
    EXPECT_EQ(QDir::currentPath(), QDir(Dir.Path()).canonicalPath());
    // Restores the former folder so later tests run from where they started; a failed EXPECT above
    // does not stop the test before this line.
    QDir::setCurrent(former);
}

// A program folder without the stock table: the error is reported, the wizard
// goes on without a stock.
TEST_F(WizardTest, MissingStockTableIsReported) {
    // The program folder is pointed at the empty scratch folder, where no stock table exists.
    ProgramDir = Dir.Path();
    QStringList errors;
    // Exceptions from event handlers are collected into errors so the test can count them.
    SetEventExceptionHandler([&errors](QObject*, const std::exception& e) { errors.append(e.what()); });
    TWizardForm& labels = Open(10);
    // Next still reaches the label type page, with exactly one error recorded and no stock row to
    // read.
    labels.Next->click();
    EXPECT_EQ(labels.CurrentPage(), LabelTypePage);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(labels.LabelStockValue("NumAcross").isValid());
    // Types 17 and 18 read their stock while opening, so the second error comes from Open itself;
    // the handler is cleared only after that.
    TWizardForm& addressLabels = Open(17);
    SetEventExceptionHandler({});
    EXPECT_EQ(addressLabels.CurrentPage(), LabelSimilarityPage);
    EXPECT_EQ(errors.size(), 2);
    // With no stock read, the metrics give zero labels per page.
    EXPECT_EQ(addressLabels.StockMetrics().LabelsPerPage(), 0);
}

// Every label type shows its picture, which the build draws into the program folder.
TEST_F(WizardTest, EveryLabelTypeHasItsPicture) {
    // For every category and every subtype it offers, the picture resource must exist, the preview
    // must show it, and the stock list must not be empty.
    TWizardForm& wizard = Open(10);
    for (int category = 0; category < LabelCategoryCount; ++category) {
        // Start goes back to the category page, so rgType can be changed for the next category.
        wizard.Start->click();
        wizard.rgType->SetItemIndex(category);
        ClickNext();
        for (int sub = 0; sub < wizard.RGLabType->Items().size(); ++sub) {
            wizard.RGLabType->SetItemIndex(sub);
            wizard.RGLabTypeClick();
            // Adds the picture's name to any failure message from this iteration.
            SCOPED_TRACE(StockPictureName(category, sub).toStdString());
            EXPECT_FALSE(FindBitmapResource(StockPictureName(category, sub)).isEmpty());
            EXPECT_FALSE(wizard.imgType->pixmap().isNull());
            EXPECT_GT(wizard.StockList->count(), 0);
        }
    }
}

// The query lines for the stock list. With category -1, types 17 and 18 each select one catalogue
// number; lcOffice ORs three label types; lcMiscellaneous selects the whole table.
TEST(StockQueryLines, EveryCategoryAndNone) {
    EXPECT_EQ(StockQueryLines(-1, 0, 17),
              QStringList({"SELECT * FROM \"LABLIST.DB\"", "WHERE CatNum = \"Avery 5160\""}));
    EXPECT_EQ(StockQueryLines(-1, 0, 18),
              QStringList({"SELECT * FROM \"LABLIST.DB\"", "WHERE CatNum = \"Avery 5167\""}));
    EXPECT_EQ(StockQueryLines(lcOffice, 0, 10),
              QStringList({"SELECT * FROM \"LABLIST.DB\"", "WHERE LabelType = 'Badge'",
                           "OR LabelType = 'ID Card'", "OR LabelType = 'Name Tag'"}));
    EXPECT_EQ(StockQueryLines(lcMiscellaneous, 0, 10), QStringList({"SELECT * FROM \"LABLIST.DB\""}));
    EXPECT_EQ(StockPictureName(lcMedia, 2), "bmVTAPE");
    // Category 7 maps to the all-types picture, here with subtype 0.
    EXPECT_EQ(StockPictureName(7, 0), "bmALLTYPE");
}

// ---------------------------------------------------------------- similarity and database

TEST_F(WizardTest, SimilarityPreviewNumbersEachLabel) {
    // Type 18 opens on the similarity page. Switching to "different" redraws the preview, which
    // keeps the Letter preview size.
    TWizardForm& wizard = Open(18);
    const QImage same = wizard.imgPaper2->pixmap().toImage();
    wizard.RGDifferent->SetItemIndex(1);
    wizard.RGDifferentClick();
    const QImage different = wizard.imgPaper2->pixmap().toImage();
    EXPECT_EQ(same.size(), QSize(SimilarityPreviewWidth, SimilarityPreviewHeight));
    EXPECT_NE(same, different);
}

// A Paradox table of name and address fields in Dir.
QString AddressTable(const TempDir& dir) {
    // One row in five string fields. The widths are field lengths, and the State width of 2 holds
    // "IL".
    MakeTable(dir.Path(), "ADDR.DB",
              {{"Name", TFieldType::ftString, 30},
               {"Street", TFieldType::ftString, 30},
               {"City", TFieldType::ftString, 20},
               {"State", TFieldType::ftString, 2},
               {"ZipCode", TFieldType::ftString, 10}},
              {{"Ann", "1 Main St", "Springfield", "IL", "62701"}});
    return dir.File("ADDR.DB");
}

// The file dialogs answer fileName while it lives.
class TFileDialogAnswer {
public:
    explicit TFileDialogAnswer(const QString& fileName) {
        // The lambda keeps its own copy of fileName, so the hook stays valid after the
        // constructor's argument is gone.
        TFileDialog::SetHook([fileName](TFileDialog& dialog) {
            dialog.FileName = fileName;
            return !fileName.isEmpty();
        });
    }
    // Clears the hook, so a dialog opened after the scope ends is not answered with this name.
    ~TFileDialogAnswer() { TFileDialog::SetHook({}); }
};

// Collects the item texts in list order for comparison with a QStringList.
QStringList FieldNamesOf(const QListWidget& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->text());
    return names;
}

// To the database page with "Each label will be different", in category.
void ToDatabasePage(WizardTest& test, TWizardForm& wizard, int category) {
    // The first Next leads to the label type page, and the second to the similarity page. There
    // "different" (index 1) and its handler enable Next, and the third Next reaches the database
    // page.
    wizard.rgType->SetItemIndex(category);
    wizard.Next->click();
    wizard.Next->click();
    wizard.RGDifferent->SetItemIndex(1);
    wizard.RGDifferentClick();
    wizard.Next->click();
    (void)test;
}

// The database page keeps Next and the field button disabled until a table is opened. A cancelled
// dialog changes nothing, while an opened table enables Next and selects all of its fields.
TEST_F(WizardTest, DatabasePageWaitsForATable) {
    TWizardForm& wizard = Open(10);
    ToDatabasePage(*this, wizard, lcAddress);
    ASSERT_EQ(wizard.CurrentPage(), LabelDatabasePage);
    EXPECT_FALSE(wizard.Next->isEnabled());
    EXPECT_FALSE(wizard.BtnSelFields->isEnabled());
    {
        // The braces end the answer's life before the checks, so no later dialog is answered by
        // it.
        TFileDialogAnswer cancel{QString()};
        wizard.BtnOpenDB->click();
    }
    EXPECT_FALSE(wizard.Next->isEnabled());
    const QString table = AddressTable(Dir);
    {
        TFileDialogAnswer answer(table);
        wizard.BtnOpenDB->click();
    }
    EXPECT_TRUE(wizard.Next->isEnabled());
    // Create stays disabled on the database page, because the fields page still follows.
    EXPECT_FALSE(wizard.BCreate->isEnabled());
    EXPECT_TRUE(wizard.BtnSelFields->isEnabled());
    EXPECT_EQ(wizard.TableName->text(), table);
    EXPECT_EQ(wizard.lstSelFlds->selectedItems().size(), 5);
    ClickNext();
    ASSERT_EQ(wizard.CurrentPage(), LabelFieldsPage);
    // The city, state and ZIP fields are guessed from the column names, and the preview label
    // shows the joined address line.
    EXPECT_EQ(wizard.cbCity->currentText(), "City");
    EXPECT_EQ(wizard.cbState->currentText(), "State");
    EXPECT_EQ(wizard.cbZip->currentText(), "ZipCode");
    EXPECT_EQ(wizard.lblCityStZip->text(), "<City>, <State> <ZipCode>");
    EXPECT_TRUE(wizard.BCreate->isEnabled());
    wizard.BCreate->click();
    EXPECT_EQ(wizard.ModalResult(), mrOk);
    const TWizardAnswers answers = wizard.Answers();
    // Each selected field gets its own line, except city, state and ZIP, which share the last line
    // as "City, State ZIP".
    EXPECT_EQ(answers.MergeLabelText, "<Name>\r\n<Street>\r\n<City>, <State> <ZipCode>");
    EXPECT_FALSE(answers.AllLabelsSame);
    // Compared as QFileInfo, so different spellings of the same path still match.
    EXPECT_EQ(QFileInfo(answers.LabelTableFile), QFileInfo(table));
    EXPECT_FALSE(answers.UseAddressBook);
}

// A CSV file, as a spreadsheet exports it: its first line's names are the
// fields the page lists and the label's merge text takes.
TEST_F(WizardTest, ACsvFileIsATable) {
    TWizardForm& wizard = Open(10);
    ToDatabasePage(*this, wizard, lcAddress);
    // A semicolon-separated header line followed by one data row with non-ASCII values; the header
    // names become the listed fields.
    const QString table =
        Dir.WriteFile("addr.csv", "\xEF\xBB\xBFName;Street;City;State;ZipCode\r\n"
                                  "Zo\xC3\xAB;Hauptstra\xC3\x9F\x65 1;M\xC3\xBCnchen;BY;80331\r\n");
    {
        TFileDialogAnswer answer(table);
        wizard.BtnOpenDB->click();
    }
    // Opening the file must raise no message box; any that appear are printed with the failure.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    EXPECT_TRUE(wizard.Next->isEnabled());
    EXPECT_EQ(wizard.TableName->text(), table);
    QStringList listed;
    for (int i = 0; i < wizard.lstSelFlds->count(); ++i)
        listed.append(wizard.lstSelFlds->item(i)->text());
    EXPECT_EQ(listed, QStringList({"Name", "Street", "City", "State", "ZipCode"}));
    ClickNext();
    EXPECT_EQ(wizard.cbCity->currentText(), "City");
    wizard.BCreate->click();
    EXPECT_EQ(wizard.Answers().MergeLabelText, "<Name>\r\n<Street>\r\n<City>, <State> <ZipCode>");
    EXPECT_EQ(QFileInfo(wizard.Answers().LabelTableFile), QFileInfo(table));
}

// A column named in letters a document cannot keep would come back as another
// name in the label's merge text: Create refuses it, saying why, and the wizard
// stays; without it chosen the label is made.
TEST_F(WizardTest, AFieldWhoseNameADocumentCannotKeepIsRefusedByCreate) {
    TWizardForm& wizard = Open(10);
    ToDatabasePage(*this, wizard, lcAddress);
    // A two-column file whose second column name a document cannot keep.
    const QString table = Dir.WriteFile("addr.csv", "Name,\xD0\x93\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4\n"
                                                    "Zo\xC3\xAB,\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\n");
    {
        TFileDialogAnswer answer(table);
        wizard.BtnOpenDB->click();
    }
    ClickNext();
    // Earlier messages are cleared so that only Create's message is counted.
    Messages.clear();
    wizard.BCreate->click();
    // Create is refused, the dialog does not close, and exactly one message names the field.
    EXPECT_NE(wizard.ModalResult(), mrOk);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QString::fromUtf8("The field \u0413\u043e\u0440\u043e\u0434 cannot be used")))
        << Messages[0].toStdString();
    // Once the offending column is deselected, Create succeeds with the name field alone.
    wizard.lstSelFlds->item(1)->setSelected(false);
    wizard.BCreate->click();
    EXPECT_EQ(wizard.ModalResult(), mrOk);
    EXPECT_EQ(wizard.Answers().MergeLabelText, "<Name>");
}

// The table dialogs start in the user's documents folder with an empty name:
// never a filter pattern in the name box, nor the program folder.
TEST_F(WizardTest, TheTableDialogsStartInTheDocumentsFolderWithoutAName) {
    // The documents folder the wizard must open in is set up for this test.
    const TDocumentsFolder documents;
    TWizardForm& wizard = Open(10);
    ToDatabasePage(*this, wizard, lcAddress);
    QStringList names;
    QStringList startFolders;
    // Records the name and start folder each dialog opens with, and returns false so both dialogs
    // cancel.
    TFileDialog::SetHook([&](TFileDialog& dialog) {
        names.append(dialog.FileName);
        startFolders.append(dialog.StartFolder());
        return false;
    });
    wizard.BtnOpenDB->click();
    wizard.BtnCreateDB->click();
    TFileDialog::SetHook({});
    // Two entries are expected, one for the open button and one for the create button, each with
    // an empty name and the documents folder.
    EXPECT_EQ(names, QStringList(2, QString()));
    EXPECT_EQ(startFolders, QStringList(2, documents.Path()));
    // After both cancels the page is still waiting for a table.
    EXPECT_FALSE(wizard.Next->isEnabled());
}

// A name of another kind is refused as Connect refuses it, and the page still
// waits for a table.
TEST_F(WizardTest, ANameOfAnotherKindIsNoTable) {
    TWizardForm& wizard = Open(10);
    ToDatabasePage(*this, wizard, lcAddress);
    {
        // The extension is not a table kind; Messages must hold exactly the
        // file-type-not-supported text.
        TFileDialogAnswer answer(Dir.WriteFile("addr.txtx", "Name\r\nAnn\r\n"));
        wizard.BtnOpenDB->click();
    }
    EXPECT_EQ(Messages, QStringList{SFileTypeNotSupported});
    EXPECT_FALSE(wizard.Next->isEnabled());
}

// Creating a table through the database editor counts as choosing it, but only when the editor
// actually creates the file.
TEST_F(WizardTest, CreatedTableCountsAsATable) {
    TWizardForm& wizard = Open(10);
    ToDatabasePage(*this, wizard, lcAddress);
    {
        TFileDialogAnswer answer(Dir.File("made.DB"));
        // Cancel in the editor leaves no file behind, and Next stays disabled.
        WhenShown<TEditDatabaseForm>([](TEditDatabaseForm& form) { form.Cancel->click(); });
        wizard.BtnCreateDB->click();
    }
    EXPECT_FALSE(wizard.Next->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(Dir.File("made.DB")));
    // This answer stays alive to the end of the test, so both the create dialog and any later
    // dialog get the same file name.
    TFileDialogAnswer answer(Dir.File("made.DB"));
    WhenShown<TEditDatabaseForm>([](TEditDatabaseForm& form) {
        // The field editor hook is registered inside the form hook, before BAdd opens the editor;
        // registering it later would leave the editor unanswered.
        WhenShown<TFieldEditForm>([](TFieldEditForm& editor) {
            editor.EFieldName->setText("HomeCity");
            editor.BOK->click();
        });
        form.BAdd->click();
        form.BCreate->click();
    });
    wizard.BtnCreateDB->click();
    EXPECT_TRUE(QFileInfo::exists(Dir.File("made.DB")));
    EXPECT_TRUE(wizard.Next->isEnabled());
    EXPECT_TRUE(wizard.BtnSelFields->isEnabled());
    EXPECT_EQ(wizard.TableName->text(), Dir.File("made.DB"));
    ClickNext();
    // HomeCity is the only field, and it is guessed as the city.
    EXPECT_EQ(wizard.cbCity->currentText(), "HomeCity");
    wizard.BCreate->click();
    EXPECT_EQ(wizard.Answers().MergeLabelText, "<HomeCity>");
    EXPECT_EQ(wizard.Answers().LabelTableFile, Dir.File("made.DB"));
}

// Without an address book the wizard asks for one; Cancel keeps the page as it
// was. The field list is the address table's columns, known without making a
// table anywhere.
TEST_F(WizardTest, AddressBookCountsAsATable) {
    // The address book location is cleared so the wizard must ask for one through the chooser.
    SetAddressBookLocation(QString());
    TWizardForm& wizard = Open(10);
    ToDatabasePage(*this, wizard, lcAddress);
    // A snapshot of the program folder, compared at the end to show nothing was written there.
    const QStringList programFolder = FolderState(ProgramDir);
    const QString book = Dir.WriteFile("Contacts.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nEND:VCARD\r\n");
    {
        // Cancel in the chooser leaves the page unchanged: Next is disabled, no address book is
        // used, and no fields are listed.
        TChooserAnswer chooser([](TChooseAddressBookForm& form) { form.Cancel->click(); });
        wizard.BtnAddressBook->click();
        EXPECT_EQ(chooser.Shown, 1);
    }
    EXPECT_EQ(wizard.CurrentPage(), LabelDatabasePage);
    EXPECT_FALSE(wizard.Next->isEnabled());
    EXPECT_FALSE(wizard.UseAddressBook());
    EXPECT_EQ(wizard.lstSelFlds->count(), 0);
    {
        TFileDialogAnswer browse(book);
        // The chooser browses to the vCard file, which the file dialog hook supplies, and accepts
        // it.
        TChooserAnswer chooser([](TChooseAddressBookForm& form) {
            form.BrowseFile->click();
            form.OK->click();
        });
        wizard.BtnAddressBook->click();
        EXPECT_EQ(chooser.Shown, 1);
    }
    // The location is saved, the fields listed are the address columns, and no table file is
    // recorded because the address book stands in its place.
    EXPECT_EQ(AddressBookLocation(), book);
    EXPECT_TRUE(wizard.Next->isEnabled());
    EXPECT_TRUE(wizard.UseAddressBook());
    EXPECT_EQ(FieldNamesOf(*wizard.lstSelFlds), AddressColumnNames());
    EXPECT_TRUE(wizard.Answers().UseAddressBook);
    EXPECT_TRUE(wizard.Answers().LabelTableFile.isEmpty());
    EXPECT_EQ(FolderState(ProgramDir), programFolder) << "nothing written in the program folder";
    // No address table file is left in the user cache folder either.
    EXPECT_FALSE(QFileInfo::exists(QDir(UserCacheFolder()).filePath(AddressTableName)));
    // Clears the location again so later tests start without an address book.
    SetAddressBookLocation(QString());
}

// Labels of every category get their merge text; only address labels join city,
// state and ZIP code.
TEST_F(WizardTest, MergeTextForEveryCategory) {
    // Only address labels join city, state and ZIP code into one line; media labels put each field
    // on its own line.
    for (const auto& [category, text] :
         {std::pair{int(lcMedia), "<Name>\r\n<Street>\r\n<City>\r\n<State>\r\n<ZipCode>"},
          std::pair{int(lcAddress), "<Name>\r\n<Street>\r\n<City>, <State> <ZipCode>"}}) {
        // A new wizard is opened for each category. AddressTable writes the same table into Dir
        // each time.
        TWizardForm& wizard = Open(10);
        ToDatabasePage(*this, wizard, category);
        TFileDialogAnswer answer(AddressTable(Dir));
        wizard.BtnOpenDB->click();
        ClickNext();
        wizard.BCreate->click();
        EXPECT_EQ(wizard.Answers().MergeLabelText, text) << category;
    }
}

TEST_F(WizardTest, ChosenFieldsMakeTheMergeText) {
    TWizardForm& wizard = Open(10);
    ToDatabasePage(*this, wizard, lcAddress);
    TFileDialogAnswer answer(AddressTable(Dir));
    wizard.BtnOpenDB->click();
    // The first callback checks that all five fields start checked, clears them and checks Name
    // and City. The second accepts the form.
    WhenFormShown<TSelectFieldsForm>(
        [](TSelectFieldsForm& form) {
            EXPECT_EQ(form.windowTitle(), "Select Fields");
            EXPECT_EQ(form.Checked(), QList<bool>({true, true, true, true, true}));
            form.btnClear->click();
            form.lstFields->item(0)->setCheckState(Qt::Checked);
            form.lstFields->item(2)->setCheckState(Qt::Checked);
        },
        [](TSelectFieldsForm& form) { form.OK->click(); });
    wizard.BtnSelFields->click();
    EXPECT_EQ(wizard.lstSelFlds->selectedItems().size(), 2);
    ClickNext();
    EXPECT_EQ(wizard.cbCity->currentText(), "City");
    // State was not chosen, so its combo box is left with no selection.
    EXPECT_EQ(wizard.cbState->currentIndex(), -1);
    wizard.BCreate->click();
    EXPECT_EQ(wizard.Answers().MergeLabelText, "<Name>\r\n<City>") << "no empty state or ZIP placeholder";
}

TEST(LabelMergeText, FieldsWithoutAddressLine) {
    // Without city, state or ZIP fields, every field gets its own line, and no fields give an
    // empty text.
    EXPECT_EQ(LabelMergeText({"First", "Last"}, {}), "<First>\r\n<Last>");
    EXPECT_EQ(LabelMergeText({}, {}), "");
    // Between HomeCity and WorkCity, the later WorkCity becomes the city. STATE matches in upper
    // case.
    const TCityStateZip guess = GuessCityStateZip({"Name", "HomeCity", "STATE", "Zip", "WorkCity"});
    EXPECT_EQ(guess.City, "WorkCity");
    EXPECT_EQ(guess.State, "STATE");
    EXPECT_EQ(guess.Zip, "Zip");
    // The guessed parts form a single last line after the other fields, whatever order they were
    // listed in.
    EXPECT_EQ(LabelMergeText({"Name", "Zip", "STATE", "WorkCity"}, guess),
              "<Name>\r\n<WorkCity>, <STATE> <Zip>");
}

// An address part without a field is left out with its separator.
TEST(LabelMergeText, TheAddressLineHasOnlyTheChosenParts) {
    // Each case is the city, state and ZIP fields with the line they make. An empty part is
    // dropped along with the comma or space before it.
    const struct {
        TCityStateZip Fields;
        const char* Line;
    } cases[] = {
        {{"City", "State", "Zip"}, "<City>, <State> <Zip>"},
        {{"City", "", ""}, "<City>"},
        {{"City", "", "Zip"}, "<City>, <Zip>"},
        {{"City", "State", ""}, "<City>, <State>"},
        {{"", "State", "Zip"}, "<State> <Zip>"},
        {{"", "", "Zip"}, "<Zip>"},
        {{"", "", ""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CityStateZipLine(c.Fields), c.Line);
        // The label of the name and the chosen parts ends with that line.
        QStringList selected{QStringLiteral("Name")};
        for (const QString& part : {c.Fields.City, c.Fields.State, c.Fields.Zip}) {
            if (!part.isEmpty())
                selected.append(part);
        }
        // With no parts only "<Name>" remains, with no trailing line break.
        EXPECT_EQ(LabelMergeText(selected, c.Fields),
                  selected.size() == 1 ? QStringLiteral("<Name>") : QStringLiteral("<Name>\r\n") + c.Line);
    }
}

// ---------------------------------------------------------------- change-label-type mode

TEST_F(WizardTest, ChangeLabelTypeModeCreatesFromTheSimilarityPage) {
    // In change-label-type mode, category 10 is selected whatever type was passed, and the wizard
    // starts on the label category page.
    TWizardForm& wizard = Open(3, true);
    EXPECT_EQ(wizard.SelectedCategory(), 10);
    EXPECT_EQ(wizard.CurrentPage(), LabelCategoryPage);
    ClickNext();
    ClickNext();
    ASSERT_EQ(wizard.CurrentPage(), LabelSimilarityPage);
    // On the similarity page, Create is enabled while all labels are the same; choosing
    // "different" moves on to the database pages instead.
    EXPECT_FALSE(wizard.Next->isEnabled());
    EXPECT_TRUE(wizard.BCreate->isEnabled());
    wizard.RGDifferent->SetItemIndex(1);
    wizard.RGDifferentClick();
    EXPECT_TRUE(wizard.Next->isEnabled());
    EXPECT_FALSE(wizard.BCreate->isEnabled());
    // Switching back to "same" enables Create again, and the wizard closes with mrOk.
    wizard.RGDifferent->SetItemIndex(0);
    wizard.RGDifferentClick();
    wizard.BCreate->click();
    EXPECT_EQ(wizard.ModalResult(), mrOk);
}

// ---------------------------------------------------------------- résumé

struct TResumeCase {
    // Used by CaseName() as the test name.
    const char* Name;
    // The résumé type's index in RResumeType.
    int Type;
    // What each chooser shows: a label's caption, or "boxes" with the captions.
    std::array<QStringList, 4> Sections;
};

class WizardResumes : public WizardTest, public testing::WithParamInterface<TResumeCase> {};

// For each of the four section choosers, a one-caption case shows a label and presets the title as
// that caption plus ":". Otherwise the chooser shows checkboxes, and the title stays empty until
// boxes are checked.
TEST_P(WizardResumes, SectionChoosersFollowTheType) {
    TWizardForm& wizard = Open(6);
    wizard.RResumeType->SetItemIndex(GetParam().Type);
    ClickNext();
    ASSERT_EQ(wizard.CurrentPage(), ResumeInformationPage);
    const TWizardAnswers before = wizard.Answers();
    for (size_t i = 0; i < 4; ++i) {
        const QStringList& expected = GetParam().Sections[i];
        TSectionChooser& chooser = *wizard.NB[i];
        if (expected.size() == 1) {
            EXPECT_EQ(chooser.currentWidget(), chooser.LabelPage);
            EXPECT_EQ(before.ResumeSectionTitles[i], expected[0] + ":");
            continue;
        }
        EXPECT_EQ(chooser.currentWidget(), chooser.Checkboxes);
        EXPECT_EQ(before.ResumeSectionTitles[i], "");
        QStringList shown;
        // Only visible boxes count, since the chooser has more boxes than some types show.
        for (QCheckBox* box : chooser.Boxes) {
            if (box->isVisibleTo(&chooser))
                shown.append(box->text());
        }
        EXPECT_EQ(shown, expected);
        chooser.Boxes[0]->setChecked(true);
        chooser.Boxes[1]->setChecked(true);
        // Checking the first two boxes joins their captions; Abilities gives "Skills,
        // Qualifications:".
        EXPECT_EQ(wizard.Answers().ResumeSectionTitles[i], expected[0] + ", " + expected[1] + ":");
    }
}

// Caption lists shared by the résumé cases; each case's four entries fill the choosers in page
// order.
const QStringList Employment = {"Employment History"};
const QStringList Education = {"Education"};
const QStringList Credentials = {"Licenses", "Awards", "Publications", "Professional Memberships"};
const QStringList Abilities = {"Skills", "Qualifications"};
const QStringList AcademicAbilities = {"Skills", "Qualifications", "Publications"};
const QStringList Studies = {"Coursework", "Academic Honors"};

INSTANTIATE_TEST_SUITE_P(
    EveryType, WizardResumes,
    testing::Values(
        TResumeCase{"Chronological", 0, {Employment, Credentials, Abilities, Education}},
        TResumeCase{"Functional", 1, {Abilities, Credentials, Education, Employment}},
        TResumeCase{"Accomplishment", 2, {Credentials, Abilities, Employment, Education}},
        TResumeCase{"AcademicChronological", 3, {Education, Employment, AcademicAbilities, Studies}},
        TResumeCase{"AcademicFunctional", 4, {Education, AcademicAbilities, Studies, Employment}}),
    CaseName());

// ---------------------------------------------------------------- pictures

TEST_F(WizardTest, UnreadablePictureKeepsTheWizardOpen) {
    // A file that cannot be read as a picture gives one error naming it as damaged. Create then
    // raises a second error, the form does not close, and no picture is handed over.
    TWizardForm& wizard = Open(2);
    ClickNext();
    ASSERT_EQ(wizard.CurrentPage(), PicturePage);
    // A PNG name with text content, so the reader fails.
    Dir.WriteFile("broken.png", QByteArray("no picture at all"));
    QStringList errors;
    SetEventExceptionHandler([&errors](QObject*, const std::exception& e) { errors.append(e.what()); });
    wizard.PictureFiles->SetFolder(Dir.Path());
    wizard.PictureFiles->ChooseFile("broken.png");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], PictureFileDamagedMessage(Dir.File("broken.png"))) << "named, as damaged";
    wizard.BCreate->click();
    // The handler is cleared only after Create, so the second error is still collected.
    SetEventExceptionHandler({});
    ASSERT_EQ(errors.size(), 2);
    EXPECT_FALSE(errors[1].isEmpty());
    EXPECT_NE(wizard.ModalResult(), mrOk);
    EXPECT_EQ(wizard.Answers().Picture, nullptr);
}

TEST_F(WizardTest, ChosenPictureIsHandedOver) {
    // A readable 20 by 10 picture is previewed and handed over with Create. The upper-case
    // extension must still be read.
    TWizardForm& wizard = Open(8);
    ClickNext();
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(Dir.File("blue.PNG")));
    wizard.PictureFiles->SetFolder(Dir.Path());
    wizard.PictureFiles->ChooseFile("blue.PNG");
    EXPECT_FALSE(wizard.PImage->pixmap().isNull());
    wizard.BCreate->click();
    EXPECT_EQ(wizard.ModalResult(), mrOk);
    ASSERT_NE(wizard.Answers().Picture, nullptr);
    EXPECT_EQ(wizard.Answers().Picture->Width(), 20);
    EXPECT_TRUE(Messages.isEmpty());
}

// ---------------------------------------------------------------- the stock's sheet and sizes

struct TSheetCase {
    // Used by CaseName() as the test name.
    const char* Name;
    int Category;
    int SubCategory;
    const char* CatNum;
    // The measurement system set before opening the wizard.
    bool Metric;
    // The expected size of both preview pixmaps, Letter or A4.
    QSize Sheet;
    // Width and Height are the texts the label-size labels must show.
    const char* Width;
    const char* Height;
};

class WizardSheets : public WizardTest, public testing::WithParamInterface<TSheetCase> {
protected:
    // The label type page showing the case's stock, in the case's measurement system.
    TWizardForm& ShowStock() {
        MetricMeasure = GetParam().Metric;
        TWizardForm& wizard = Open(10);
        wizard.show();
        wizard.rgType->SetItemIndex(GetParam().Category);
        ClickNext();
        wizard.RGLabType->SetItemIndex(GetParam().SubCategory);
        wizard.RGLabTypeClick();
        ChooseStock(QString::fromLatin1(GetParam().CatNum));
        QApplication::processEvents();
        return wizard;
    }
};

// The whole sheet shows, inside the preview's frame: the paper of the
// measurement system, or the other one when only that holds the labels.
TEST_P(WizardSheets, ThePreviewsShowTheWholeSheet) {
    // Both previews must draw a sheet of the case's size, centred inside the label's contents
    // rectangle, with the stock's full label area fitting on it.
    TWizardForm& wizard = ShowStock();
    const auto wholeSheet = [&](QLabel* preview) {
        const QImage sheet = preview->pixmap().toImage();
        EXPECT_EQ(sheet.size(), GetParam().Sheet);
        QRect shown(QPoint(0, 0), sheet.size());
        shown.moveCenter(preview->contentsRect().center());
        EXPECT_TRUE(preview->contentsRect().contains(shown)) << preview->contentsRect().height();
        // The last label lies on the sheet.
        const QSize labels = StockLabelsExtent(wizard.StockMetrics());
        EXPECT_LE(labels.width(), sheet.width());
        EXPECT_LE(labels.height(), sheet.height());
    };
    wholeSheet(wizard.imgPaper);
    // The second preview is on the similarity page that Next leads to.
    ClickNext();
    QApplication::processEvents();
    wholeSheet(wizard.imgPaper2);
}

// The sizes, given in inches, show with their unit: millimetres in a metric
// session.
TEST_P(WizardSheets, TheLabelSizesShowInTheUnitOfTheMeasurementSystem) {
    TWizardForm& wizard = ShowStock();
    // The labels are found by object name; a missing one would be null here.
    EXPECT_EQ(wizard.findChild<QLabel*>(QStringLiteral("LabelWidth"))->text(),
              QString::fromLatin1(GetParam().Width));
    EXPECT_EQ(wizard.findChild<QLabel*>(QStringLiteral("LabelHeight"))->text(),
              QString::fromLatin1(GetParam().Height));
}

// The preview sizes of a Letter and an A4 sheet.
constexpr QSize LetterSheet(SimilarityPreviewWidth, SimilarityPreviewHeight);
constexpr QSize A4Sheet(A4PreviewWidth, A4PreviewHeight);

INSTANTIATE_TEST_SUITE_P(
    Stocks, WizardSheets,
    testing::Values(
        TSheetCase{"LetterInInches", lcAddress, 0, "Avery 5160", false, LetterSheet, "2.625 in", "1 in"},
        TSheetCase{"LetterMetric", lcAddress, 0, "Avery 5160", true, LetterSheet, "66.7 mm", "25.4 mm"},
        TSheetCase{"ReturnInInches", lcAddress, 1, "Avery 5167", false, LetterSheet, "1.75 in", "0.5 in"},
        TSheetCase{"A4Metric", lcAddress, 2, "Avery L7163", true, A4Sheet, "99.1 mm", "38.1 mm"},
        TSheetCase{"A4InInches", lcAddress, 2, "Avery L7163", false, A4Sheet, "3.902 in", "1.5 in"},
        TSheetCase{"FullA4InInches", lcMiscellaneous, 4, "Avery L7167", false, A4Sheet, "7.858 in",
                   "11.382 in"}),
    CaseName());

} // namespace

} // namespace brevanto
