// The wizard's pages and controls.
#include "carddoc/dialogs/ColorGrid.h"
#include "editor/common/ButtonRow.h"
#include "editor/common/PictureChooser.h"
#include "editor/newdoc/LabelStockChoices.h"
#include "editor/newdoc/ResumeSections.h"
#include "editor/newdoc/SectionChooser.h"
#include "editor/newdoc/StockLengthText.h"
#include "editor/newdoc/StockPreview.h"
#include "editor/newdoc/Wizard.h"
#include "editor/newdoc/WizardChoice.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DBDataList.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TypedLetters.h"
#include "platform/db/controls/DBText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brevanto {

namespace {

// Maximum number of letters in the letterhead, banner and business card text edits.
constexpr int ShortTextLength = 40;
// Height of the stock list, counted in text lines.
constexpr int StockListLines = 12;
// Height of each résumé memo, counted in text lines.
constexpr int ResumeMemoLines = 3;

// Each page's title and object name, indexed by the page's place in Notebook. AddPage appends, and
// each Create method takes PageNames[n] for the nth page added, so this order must match the call
// order in CreatePages. Entries 3 and 4 share a title because they are the two certificate text
// pages.
const char* const PageNames[WizardPageCount] = {"Greeting Card Type",
                                                "Newsletter",
                                                "Flyer",
                                                "Award/Certificate Text",
                                                "Award/Certificate Text",
                                                "Letterhead",
                                                "Resumé Type",
                                                "Brochure",
                                                "Poster/Sign",
                                                "Business Card Type",
                                                "Label Category",
                                                "Envelope",
                                                "Banner Text",
                                                "Business Card Text",
                                                "Label Type",
                                                "Label Similarity",
                                                "Label Text",
                                                "Label Database",
                                                "Label Fields",
                                                "Greeting Card Text",
                                                "Resumé Information",
                                                "Add Border",
                                                "Add Picture"};

// The greeting card and brochure choices both use this list, so one item index means the same fold
// in both. The static list is built once, on the first call.
const QStringList& FoldLayoutNames() {
    static const QStringList names = {
        QStringLiteral("Bifold (Vertical)"),       QStringLiteral("Bifold (Horizontal)"),
        QStringLiteral("Trifold (Vertical)"),      QStringLiteral("Trifold (Horizontal)"),
        QStringLiteral("Quadfold (Vertical)"),     QStringLiteral("Quadfold (Horizontal)"),
        QStringLiteral("Certificate (Landscape)"), QStringLiteral("Certificate (Portrait)")};
    return names;
}

// A line edit whose text goes into the document: letters the file cannot keep
// are refused.
QLineEdit* TextEdit(QWidget* parent, int maxLength = 0) {
    auto* edit = new TEditVerify(parent);
    edit->SetAnsiOnly(true);
    // A maxLength of 0 sets no limit of its own and keeps the QLineEdit default.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// A memo whose text goes into the document: letters the file cannot keep are
// refused as the line edits' are.
QPlainTextEdit* Memo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    // Tab moves to the next control instead of typing a tab into the text.
    memo->setTabChangesFocus(true);
    SetTextForFile(memo);
    return memo;
}

// With the control as buddy, a mnemonic marked with & in the caption moves focus to that control.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The minimum size keeps an empty preview at the similarity preview's size instead of collapsing.
// The styled frame outlines it.
QLabel* Picture(QWidget* parent) {
    auto* picture = new QLabel(parent);
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(SimilarityPreviewWidth, SimilarityPreviewHeight);
    picture->setFrameShape(QFrame::StyledPanel);
    return picture;
}

// The preview of a label sheet: it holds the whole sheet, Letter or A4, inside
// its frame.
QLabel* SheetPicture(QWidget* parent) {
    QLabel* picture = Picture(parent);
    // The frame lies on both sides, so it counts twice. grownBy({0, 0, frame, frame}) then adds it
    // once to the width and once to the height. For example, a frameWidth of 1 gives a frame of 2,
    // so a W×H sheet becomes (W+2)×(H+2).
    const int frame = 2 * picture->frameWidth();
    picture->setMinimumSize(LargestSheetSize().grownBy({0, 0, frame, frame}));
    return picture;
}

// A choice of layouts beside the picture of the chosen one.
QHBoxLayout* ChoiceWithPicture(QWidget* choice, QLabel* picture) {
    // The choice takes the spare width (stretch 1) while the picture keeps its own size. Both sit
    // at the top of the row.
    auto* row = new QHBoxLayout;
    row->addWidget(choice, 1, Qt::AlignTop);
    row->addWidget(picture, 0, Qt::AlignTop);
    return row;
}

} // namespace

// The page is owned by Notebook and goes to its end, so its index equals the number of pages added
// before it. The object name is the PageNames title, which two pages share.
QWidget* TWizardForm::AddPage(const char* name) {
    auto* page = new QWidget(Notebook);
    page->setObjectName(QString::fromUtf8(name));
    Notebook->addWidget(page);
    return page;
}

// Pages are added in the order of PageNames, from 0 to 22. Moving a call here shifts the Notebook
// index of every page after it away from its title.
void TWizardForm::CreatePages() {
    CreateGreetingCardPages();
    CreateDocumentTextPages();
    CreateLetterAndResumePages();
    CreateBusinessPages();
    CreateLabelTypePage();
    CreateLabelSimilarityPages();
    CreateLabelDatabasePages();
    CreateGreetingCardTextPage();
    CreateResumeInformationPage();
    CreateBorderAndPicturePages();
}

// Page 0.
void TWizardForm::CreateGreetingCardPages() {
    QWidget* page = AddPage(PageNames[0]);
    // The choice's items are the fold layouts, and IGreetingCardType is the preview shown beside
    // it.
    RGreetingCardType = new TWizardChoice(QStringLiteral("Greeting Card Types"), FoldLayoutNames(), page);
    IGreetingCardType = Picture(page);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(ChoiceWithPicture(RGreetingCardType, IGreetingCardType));
    // The stretch keeps the choice and picture at the top of the page.
    layout->addStretch();
}

// Pages 1 to 4.
void TWizardForm::CreateDocumentTextPages() {
    QWidget* newsletter = AddPage(PageNames[1]);
    EHeadline = TextEdit(newsletter);
    auto* newsletterLayout = new QFormLayout(newsletter);
    newsletterLayout->addRow(Caption(QStringLiteral("Headline:"), EHeadline, newsletter), EHeadline);

    QWidget* flyer = AddPage(PageNames[2]);
    EFlyerHeadline = TextEdit(flyer);
    EFlyerText = Memo(flyer);
    auto* flyerLayout = new QFormLayout(flyer);
    flyerLayout->addRow(Caption(QStringLiteral("Headline:"), EFlyerHeadline, flyer), EFlyerHeadline);
    flyerLayout->addRow(Caption(QStringLiteral("Text:"), EFlyerText, flyer), EFlyerText);

    // Pointers to the edit members let one loop build both certificate pages. The L pair goes on
    // page 3 and the P pair on page 4.
    const std::pair<QLineEdit**, QLineEdit**> certificates[] = {{&ECMainTextL, &ECSecondaryTextL},
                                                                {&ECMainTextP, &ECSecondaryTextP}};
    // i is 0 or 1, which picks PageNames[3] or PageNames[4] and the matching pair of edits.
    for (int i = 0; i < 2; ++i) {
        QWidget* page = AddPage(PageNames[3 + i]);
        *certificates[i].first = TextEdit(page);
        *certificates[i].second = TextEdit(page);
        auto* layout = new QFormLayout(page);
        layout->addRow(Caption(QStringLiteral("Main Text:"), *certificates[i].first, page),
                       *certificates[i].first);
        layout->addRow(Caption(QStringLiteral("Secondary Text:"), *certificates[i].second, page),
                       *certificates[i].second);
    }
}

// Pages 5 to 8.
void TWizardForm::CreateLetterAndResumePages() {
    QWidget* letter = AddPage(PageNames[5]);
    // The four letterhead edits are limited to ShortTextLength, which is 40 letters.
    ELCompany = TextEdit(letter, ShortTextLength);
    ELAddress1 = TextEdit(letter, ShortTextLength);
    ELAddress2 = TextEdit(letter, ShortTextLength);
    ELPhone = TextEdit(letter, ShortTextLength);
    RLAddress = new TWizardChoice(
        QStringLiteral("Address Position"),
        {QStringLiteral("Directly under name"), QStringLiteral("At bottom of page")}, letter);
    auto* letterLayout = new QFormLayout(letter);
    letterLayout->addRow(Caption(QStringLiteral("Company Name:"), ELCompany, letter), ELCompany);
    letterLayout->addRow(Caption(QStringLiteral("Address:"), ELAddress1, letter), ELAddress1);
    // An empty caption lets the second address line sit under the first without a label of its
    // own.
    letterLayout->addRow(QString(), ELAddress2);
    letterLayout->addRow(Caption(QStringLiteral("Phone:"), ELPhone, letter), ELPhone);
    // A row given only a widget spans both form columns.
    letterLayout->addRow(RLAddress);

    QWidget* resume = AddPage(PageNames[6]);
    // The literal holds é, so it is decoded as UTF-8. The items come from ResumeTypeNames.
    RResumeType = new TWizardChoice(QString::fromUtf8("Résumé Types"), ResumeTypeNames(), resume);
    auto* resumeLayout = new QVBoxLayout(resume);
    resumeLayout->addWidget(RResumeType);
    resumeLayout->addStretch();

    QWidget* brochure = AddPage(PageNames[7]);
    RBrochureType = new TWizardChoice(QStringLiteral("Brochure Types"), FoldLayoutNames(), brochure);
    IBrochureType = Picture(brochure);
    auto* brochureLayout = new QVBoxLayout(brochure);
    brochureLayout->addLayout(ChoiceWithPicture(RBrochureType, IBrochureType));
    brochureLayout->addStretch();

    QWidget* poster = AddPage(PageNames[8]);
    EPHeadline = TextEdit(poster);
    EPText = Memo(poster);
    auto* posterLayout = new QFormLayout(poster);
    posterLayout->addRow(Caption(QStringLiteral("Headline:"), EPHeadline, poster), EPHeadline);
    posterLayout->addRow(Caption(QStringLiteral("Text:"), EPText, poster), EPText);
}

// Pages 9 to 13.
void TWizardForm::CreateBusinessPages() {
    QWidget* cardType = AddPage(PageNames[9]);
    // The item order gives the index the choice reports: 0 is connected, and 1 and 2 are
    // separated.
    RBusinessCardType = new TWizardChoice(
        QStringLiteral("Business Card Types"),
        {QStringLiteral("Connected (10)"), QStringLiteral("Separated (10)"), QStringLiteral("Separated (8)")},
        cardType);
    BusinessCardTypeImage = Picture(cardType);
    auto* cardTypeLayout = new QVBoxLayout(cardType);
    cardTypeLayout->addLayout(ChoiceWithPicture(RBusinessCardType, BusinessCardTypeImage));
    cardTypeLayout->addStretch();

    QWidget* category = AddPage(PageNames[10]);
    // The label category items come from LabelCategoryNames.
    rgType = new TWizardChoice(QStringLiteral("Label Categories"), LabelCategoryNames(), category);
    auto* categoryLayout = new QVBoxLayout(category);
    categoryLayout->addWidget(rgType);
    categoryLayout->addStretch();

    QWidget* envelope = AddPage(PageNames[11]);
    MReturnAddress = Memo(envelope);
    MMailingAddress = Memo(envelope);
    auto* envelopeLayout = new QVBoxLayout(envelope);
    // The & marks a mnemonic: Alt+R and Alt+M move focus to the buddy memo.
    envelopeLayout->addWidget(Caption(QStringLiteral("&Return Address:"), MReturnAddress, envelope));
    envelopeLayout->addWidget(MReturnAddress);
    envelopeLayout->addWidget(Caption(QStringLiteral("&Mailing Address:"), MMailingAddress, envelope));
    envelopeLayout->addWidget(MMailingAddress);

    QWidget* banner = AddPage(PageNames[12]);
    EBanner = TextEdit(banner, ShortTextLength);
    auto* bannerLayout = new QFormLayout(banner);
    bannerLayout->addRow(Caption(QStringLiteral("Banner Text:"), EBanner, banner), EBanner);

    QWidget* cardText = AddPage(PageNames[13]);
    auto* cardLayout = new QFormLayout(cardText);
    // Each entry pairs an edit member with its caption. EAddress2 has an empty caption, so it
    // lines up under the address line as on the letterhead page.
    const std::pair<QLineEdit**, const char*> fields[] = {
        {&EName, "Name:"},   {&ECompanyName, "Company Name:"},
        {&ETitle, "Title:"}, {&EAddress1, "Address:"},
        {&EAddress2, ""},    {&EPhone, "Phone:"}};
    for (const auto& [edit, caption] : fields) {
        *edit = TextEdit(cardText, ShortTextLength);
        // Every caption in the table is plain ASCII, so Latin-1 decoding reads it unchanged.
        cardLayout->addRow(Caption(QString::fromLatin1(caption), *edit, cardText), *edit);
    }
}

// Page 14: the label type, its stocks, the chosen stock's data and sheet.
void TWizardForm::CreateLabelTypePage() {
    QWidget* page = AddPage(PageNames[14]);
    // The label type choice starts with an empty list of items.
    RGLabType = new TWizardChoice(QStringLiteral("Label Type"), {}, page);
    imgType = new QLabel(page);
    imgType->setAlignment(Qt::AlignCenter);
    // The stock list shows the CatNum column of FStockSource and is StockListLines (12) lines
    // tall.
    StockList = new TDBDataList(page);
    StockList->setObjectName(QStringLiteral("StockList"));
    StockList->SetLines(StockListLines);
    StockList->SetDataSource(FStockSource);
    StockList->SetDataField(QStringLiteral("CatNum"));
    // DBCatNum shows the same CatNum field from the same source, so it follows the list's current
    // stock.
    DBCatNum = new TDBText(page);
    DBCatNum->setAlignment(Qt::AlignCenter);
    QFont fixed(QStringLiteral("Courier New"), 10);
    // If Courier New is missing, the TypeWriter hint lets Qt pick another fixed-pitch font.
    fixed.setStyleHint(QFont::TypeWriter);
    DBCatNum->setFont(fixed);
    DBCatNum->SetDataSource(FStockSource);
    DBCatNum->SetDataField(QStringLiteral("CatNum"));
    // The labels-per-page count has no stock column, so it is a plain QLabel rather than a
    // data-bound text.
    DBLLabPer = new QLabel(page);
    imgPaper = SheetPicture(page);

    auto* data = new QFormLayout;
    data->addRow(DBCatNum);
    // The sizes are given in inches: they show in the measurement system's unit.
    struct TStockColumn {
        const char* Caption;
        const char* Column;
        bool Length;
    };
    const TStockColumn columns[] = {{"Label Width:", "LabelWidth", true},
                                    {"Label Height:", "LabelHeight", true},
                                    {"Labels per page:", nullptr, false},
                                    {"Color:", "Color", false},
                                    {"Printer Type:", "LabelFeed", false}};
    for (const auto& [caption, column, length] : columns) {
        // This is the labels-per-page row: its label has no data source, so the binding steps
        // below are skipped.
        if (!column) {
            data->addRow(QString::fromLatin1(caption), DBLLabPer);
            continue;
        }
        // Only the width and height columns have Length set. Color and printer type show their raw
        // field text.
        TDBText* text = length ? new TStockLengthText(page) : new TDBText(page);
        // Each value's object name is its stock column name, so it can be found by that name.
        text->setObjectName(QString::fromLatin1(column));
        // Auto size lets the text grow to fit the field value of the current stock.
        text->SetAutoSize(true);
        text->SetDataSource(FStockSource);
        text->SetDataField(QString::fromLatin1(column));
        data->addRow(QString::fromLatin1(caption), text);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(RGLabType);
    left->addWidget(imgType);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(Caption(QStringLiteral("Stock:"), StockList, page));
    middle->addWidget(StockList);
    middle->addLayout(data);
    middle->addStretch();
    // The page has three columns: the type choice and its picture, the stock list with its data
    // (which takes the spare width), and the sheet preview at the top right.
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(middle, 1);
    layout->addWidget(imgPaper, 0, Qt::AlignTop);
}

// Pages 15 and 16.
void TWizardForm::CreateLabelSimilarityPages() {
    QWidget* similarity = AddPage(PageNames[15]);
    // Item 0 means every label is the same, and item 1 means each label differs.
    RGDifferent = new TWizardChoice(
        QStringLiteral("Labels"),
        {QStringLiteral("All labels will be the same"), QStringLiteral("Each label will be different")},
        similarity);
    // This preview has the same minimum size as imgPaper, which is enough for the largest sheet
    // plus its frame.
    imgPaper2 = SheetPicture(similarity);
    auto* similarityLayout = new QVBoxLayout(similarity);
    similarityLayout->addLayout(ChoiceWithPicture(RGDifferent, imgPaper2));
    similarityLayout->addStretch();

    QWidget* text = AddPage(PageNames[16]);
    LabelMemo = Memo(text);
    auto* textLayout = new QVBoxLayout(text);
    textLayout->addWidget(Caption(QStringLiteral("Label Text:"), LabelMemo, text));
    textLayout->addWidget(LabelMemo);
}

// Pages 17 and 18.
void TWizardForm::CreateLabelDatabasePages() {
    QWidget* database = AddPage(PageNames[17]);
    BtnOpenDB = new QPushButton(QStringLiteral("&Open Database..."), database);
    BtnCreateDB = new QPushButton(QStringLiteral("Create &Database..."), database);
    BtnAddressBook = new QPushButton(QStringLiteral("Use &Address Book"), database);
    BtnSelFields = new QPushButton(QStringLiteral("Se&lect Label Fields..."), database);
    // The select-fields button starts disabled, and nothing in this file enables it.
    BtnSelFields->setEnabled(false);
    TableName = new QLabel(database);
    TableName->setObjectName(QStringLiteral("TableName"));
    TableName->setWordWrap(true);
    lstSelFlds = new QListWidget(database);
    // The field list allows several fields to be picked. It and moLabelText start hidden and are
    // not placed in the page's layout.
    lstSelFlds->setSelectionMode(QAbstractItemView::MultiSelection);
    lstSelFlds->hide();
    moLabelText = new QPlainTextEdit(database);
    moLabelText->hide();
    // The buttons in a column of one width.
    auto* buttons = new QVBoxLayout;
    for (QWidget* button : {BtnOpenDB, BtnCreateDB, BtnAddressBook})
        buttons->addWidget(button);
    auto* buttonColumn = new QHBoxLayout;
    buttonColumn->addLayout(buttons);
    // The stretch to the right keeps the button column at its widest button's width instead of the
    // page's width.
    buttonColumn->addStretch();
    auto* databaseLayout = new QVBoxLayout(database);
    databaseLayout->addLayout(buttonColumn);
    // 8 pixels separate the buttons from the table name.
    databaseLayout->addSpacing(8);
    databaseLayout->addWidget(TableName);
    // AlignLeft keeps this button at its natural width instead of stretching it across the page.
    databaseLayout->addWidget(BtnSelFields, 0, Qt::AlignLeft);
    databaseLayout->addStretch();

    QWidget* fields = AddPage(PageNames[18]);
    auto* note =
        new QLabel(QStringLiteral("For address labels, the city, state and ZIP code should appear on "
                                  "the same line.  Please identify these fields."),
                   fields);
    note->setWordWrap(true);
    // The city, state and ZIP lists start empty.
    cbCity = new QComboBox(fields);
    cbState = new QComboBox(fields);
    cbZip = new QComboBox(fields);
    // lblCityStZip starts hidden and is not placed in the form.
    lblCityStZip = new QLabel(fields);
    lblCityStZip->hide();
    auto* form = new QFormLayout;
    form->addRow(Caption(QStringLiteral("City:"), cbCity, fields), cbCity);
    form->addRow(Caption(QStringLiteral("State:"), cbState, fields), cbState);
    form->addRow(Caption(QStringLiteral("ZIP Code:"), cbZip, fields), cbZip);
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->addWidget(note);
    fieldsLayout->addLayout(form);
    fieldsLayout->addStretch();
}

// Page 19.
void TWizardForm::CreateGreetingCardTextPage() {
    QWidget* page = AddPage(PageNames[19]);
    EGCOutside = TextEdit(page);
    EGCInsideLeft = TextEdit(page);
    EGCInsideRight = TextEdit(page);
    EGCFrom = TextEdit(page);
    // The two inside captions are kept in members, unlike the other captions on this page, which
    // are not.
    LGCInsideLeft = Caption(QStringLiteral("Inside left text:"), EGCInsideLeft, page);
    LGCInsideRight = Caption(QStringLiteral("Inside right text:"), EGCInsideRight, page);
    auto* layout = new QFormLayout(page);
    layout->addRow(Caption(QStringLiteral("Outside text:"), EGCOutside, page), EGCOutside);
    layout->addRow(LGCInsideLeft, EGCInsideLeft);
    layout->addRow(LGCInsideRight, EGCInsideRight);
    layout->addRow(Caption(QStringLiteral("From:"), EGCFrom, page), EGCFrom);
}

// Page 20: the name and address, the first section's text, then each further
// section's chooser above its text.
void TWizardForm::CreateResumeInformationPage() {
    QWidget* page = AddPage(PageNames[20]);
    ERName = TextEdit(page);
    // Each MRText memo gets a fixed height of three lines plus both frame edges plus 8 pixels. For
    // example, a line spacing of 16 and a frame of 1 give 48 + 2 + 8 = 58 pixels.
    for (QPlainTextEdit*& memo : MRText) {
        memo = Memo(page);
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * ResumeMemoLines + 2 * memo->frameWidth() +
                             8);
    }
    RRObjective =
        new TWizardChoice(QString(), {QStringLiteral("Objective"), QStringLiteral("Summary")}, page);
    RSectionTitle = new TWizardChoice(
        QStringLiteral("Section Title Formatting"),
        {QStringLiteral("Flush left"), QStringLiteral("Left column"), QStringLiteral("Centered")}, page);
    auto* grid = new QGridLayout(page);
    grid->addWidget(Caption(QStringLiteral("Name:"), ERName, page), 0, 0);
    grid->addWidget(ERName, 0, 1);
    // The && shows a single & instead of marking a mnemonic.
    grid->addWidget(Caption(QStringLiteral("Address && Phone:"), MRText[0], page), 1, 0);
    grid->addWidget(MRText[0], 1, 1);
    // RRObjective has no title. Its Objective and Summary items stand as the caption of MRText[1].
    grid->addWidget(RRObjective, 2, 0);
    grid->addWidget(MRText[1], 2, 1);
    // Chooser i goes in row 3 + i beside MRText[2 + i], so MRText needs NB.size() + 2 memos. With
    // four choosers the rows run from 3 to 6; more than four would reach row 7, where
    // RSectionTitle sits.
    for (size_t i = 0; i < NB.size(); ++i) {
        NB[i] = new TSectionChooser(page);
        NB[i]->setObjectName(QStringLiteral("NB%1").arg(i + 1));
        grid->addWidget(NB[i], int(3 + i), 0);
        grid->addWidget(MRText[2 + i], int(3 + i), 1);
    }
    grid->addWidget(RSectionTitle, 7, 0, 1, 2);
    // Only the memo column stretches, so the caption and chooser column keeps its width.
    grid->setColumnStretch(1, 1);
}

// Pages 21 and 22.
void TWizardForm::CreateBorderAndPicturePages() {
    QWidget* border = AddPage(PageNames[21]);
    EBorderColor = new TColorGrid(border);
    // The border size is limited to the range 0 to 100 and starts at 0.
    EBorderSize = new TEditNumber(border);
    EBorderSize->SetLow(0);
    EBorderSize->SetHigh(100);
    EBorderSize->SetValue(0);
    // The edit is as wide as five zeros plus 16 pixels for its frame and margins.
    EBorderSize->setMaximumWidth(EBorderSize->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto* borderLayout = new QFormLayout(border);
    borderLayout->addRow(Caption(QStringLiteral("Border Color:"), EBorderColor, border), EBorderColor);
    borderLayout->addRow(Caption(QStringLiteral("Border Size:"), EBorderSize, border), EBorderSize);

    QWidget* picture = AddPage(PageNames[22]);
    PictureFiles = new TPictureChooser(picture);
    PImage = Picture(picture);
    auto* pictureLayout = new QHBoxLayout(picture);
    // The file chooser takes the spare width, while the preview keeps its minimum size at the top.
    pictureLayout->addWidget(PictureFiles, 1);
    pictureLayout->addWidget(PImage, 0, Qt::AlignTop);
}

} // namespace brevanto
