/*
 * Runs the new-document wizard: a stack of pages stepped through by Start, Previous, Next and
 * Create. FPages keeps the path of visited pages, and ShowPage updates the buttons, title and help
 * context and prepares each label page as it appears. The label pages read stock rows from a query
 * in the program folder into FStock to draw previews, choose a label database and pick city, state
 * and ZIP fields. Create builds the merge text and loads the picture, and Answers collects every
 * control's value for the caller.
 */
#include "editor/newdoc/Wizard.h"

#include "carddoc/LayoutThumbnails.h"
#include "carddoc/dialogs/ColorGrid.h"
#include "carddoc/dialogs/PictureFile.h"
#include "editor/commands/CommandState.h"
#include "editor/common/ButtonRow.h"
#include "editor/common/DocumentWord.h"
#include "editor/common/PictureChooser.h"
#include "editor/merge/AddressBookChoice.h"
#include "editor/merge/DatabaseCommands.h"
#include "editor/newdoc/LabelStockChoices.h"
#include "editor/newdoc/SectionChooser.h"
#include "editor/newdoc/SelectFieldsForm.h"
#include "editor/newdoc/WizardChoice.h"
#include "foundation/database/Address.h"
#include "foundation/database/DatabaseDialog.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DBDataList.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TypedLetters.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/BitmapResources.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBText.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/core/FloatField.h"
#include "platform/db/core/SmallintField.h"
#include "platform/db/core/StringField.h"
#include "platform/db/sql/Query.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/EventBoundary.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int LabelTypeHelpContext = 20200;
constexpr int LabelSimilarityHelpContext = 20300;
constexpr int LabelDatabaseHelpContext = 20400;
constexpr int LabelFieldsHelpContext = 20500;
constexpr int LabelCategoryHelpContext = 20100;
// Greeting card layout indices below this one have inside texts; RelabelInsideTexts uses it.
constexpr int FoldLayoutsWithInside = 6;
void ShowBitmap(QLabel* label, const TBitmap& bitmap) {
    label->setPixmap(QPixmap::fromImage(bitmap.ToImage()));
}

// Memos hand their text over with CR LF between the lines, as the document's texts have them.
QString MemoText(const QPlainTextEdit* memo) {
    return memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The page's first control that takes the focus by the tab key.
void FocusFirstControlOf(QWidget* page) {
    // findChildren searches all descendants, not only direct children; the first one found that
    // takes tab focus, is visible within the page and is enabled gets the focus.
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(page) && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

template <typename F>
void OnClicked(QPushButton* button, QObject* receiver, F handler) {
    // The handler runs through RunEventHandler with the receiver, and the connection ends when the
    // receiver is destroyed.
    QObject::connect(button, &QPushButton::clicked, receiver,
                     [receiver, handler] { RunEventHandler(receiver, handler); });
}

} // namespace

TWizardForm::TWizardForm(QWidget* parent, TCardCategory type, bool changeLabelType)
    : TDialog(parent), FType(changeLabelType ? LabelCategory : type), FChangeLabelType(changeLabelType) {
    // FormShow runs in the constructor, so every choice group has an index and the first page is
    // shown before Execute is called.
    FormCreate();
    FormShow();
}

// The pages' data controls go before the query and the data sources they show.
TWizardForm::~TWizardForm() {
    // Child objects are destroyed in creation order, and the data objects are made before Notebook
    // in FormCreate, so without this delete they would go first.
    delete Notebook;
}

void TWizardForm::FormCreate() {
    setObjectName(QStringLiteral("WizardForm"));
    SetHelpContext(WizardHelpContext);
    // This 1×1 image exists only to back FTestCanvas, which TestImageCanvas hands out.
    FTestImage = QImage(1, 1, QImage::Format_RGB32);
    FTestCanvas = std::make_unique<TCanvas>(FTestImage);
    // The data objects must exist before any page is shown, because setting up the label pages
    // opens FStockQuery and reads FLabelTable.
    CreateLabelData();

    PageName = new QLabel(this);
    QFont title = PageName->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    PageName->setFont(title);
    Notebook = new QStackedWidget(this);
    CreatePages();

    Start = new TBitBtn(this);
    Start->setText(QStringLiteral("<< &Start"));
    Previous = new TBitBtn(this);
    Previous->setText(QStringLiteral("< &Previous"));
    Next = new TBitBtn(this);
    Next->setText(QStringLiteral("&Next >"));
    Next->SetDefault(true);
    BCreate = new TBitBtn(this);
    BCreate->setText(QStringLiteral("&Create"));
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageName);
    layout->addWidget(Notebook, 1);
    layout->addLayout(ButtonRow({Start, Previous, Next, BCreate, Cancel, Help}));
    resize(560, 400);
    // This runs last because it connects buttons and choice groups made by CreatePages and by the
    // lines above.
    ConnectHandlers();
}

void TWizardForm::CreateLabelData() {
    FLabelTable = new TTable(this);
    FLabelSource = new TDataSource(this);
    FLabelSource->SetDataSet(FLabelTable);
    FStockQuery = new TQuery(this);
    // The field names, types and string lengths are fixed here, before any open; BuildStockQuery
    // sets the SQL later.
    FStockQuery->AddField<TStringField>(QStringLiteral("CatNum"), 24);
    FStockQuery->AddField<TStringField>(QStringLiteral("LabelType"), 24);
    FStockQuery->AddField<TStringField>(QStringLiteral("Color"), 6);
    FStockQuery->AddField<TStringField>(QStringLiteral("LabelShape"), 8);
    FStockQuery->AddField<TStringField>(QStringLiteral("LabelFeed"), 5);
    for (const char* column :
         {"SpacingTop", "SpacingLeft", "SpacingHeight", "SpacingWidth", "LabelHeight", "LabelWidth"})
        FStockQuery->AddField<TFloatField>(QString::fromLatin1(column));
    FStockQuery->AddField<TSmallintField>(QStringLiteral("NumAcross"));
    FStockQuery->AddField<TSmallintField>(QStringLiteral("NumDown"));
    FStockSource = new TDataSource(this);
    FStockSource->SetDataSet(FStockQuery);
    FDatabaseDialog = new TDatabaseDialog(this);
    FDatabaseDialog->setObjectName(QStringLiteral("DatabaseDialog"));
    // The structure dialog works on FLabelTable, so BtnCreateDBClick finds the new table's name
    // and folder there.
    FDatabaseDialog->SetDataSet(FLabelTable);
}

void TWizardForm::ConnectHandlers() {
    OnClicked(Start, this, [this] { StartClick(); });
    OnClicked(Previous, this, [this] { PreviousClick(); });
    OnClicked(Next, this, [this] { NextClick(); });
    OnClicked(BCreate, this, [this] { BCreateClick(); });
    OnClicked(BtnOpenDB, this, [this] { BtnOpenDBClick(false); });
    OnClicked(BtnAddressBook, this, [this] { BtnOpenDBClick(true); });
    OnClicked(BtnCreateDB, this, [this] { BtnCreateDBClick(); });
    OnClicked(BtnSelFields, this, [this] { BtnSelFieldsClick(); });
    RGreetingCardType->OnClick = [this](QObject*) { RGreetingCardTypeClick(); };
    RBrochureType->OnClick = [this](QObject*) { RBrochureTypeClick(); };
    RBusinessCardType->OnClick = [this](QObject*) { RBusinessCardTypeClick(); };
    RGLabType->OnClick = [this](QObject*) { RGLabTypeClick(); };
    RGDifferent->OnClick = [this](QObject*) { RGDifferentClick(); };
    RResumeType->OnClick = [this](QObject*) { SetResumeSections(); };
    StockList->OnClick = [this](QObject*) { LabelListClick(); };
    PictureFiles->OnFileClick = [this](QObject*) { PFilesClick(); };
    // activated fires only when the user makes a choice, so the indices set in
    // SetupLabelFieldsPage do not call ChangeField; that method calls BuildCityStateZip itself.
    for (QComboBox* list : {cbCity, cbState, cbZip}) {
        connect(list, &QComboBox::activated, this,
                [this] { RunEventHandler(this, [this] { ChangeField(); }); });
    }
}

void TWizardForm::FormShow() {
    setWindowTitle(QString::fromLatin1(SDocumentWord) + QStringLiteral(" Wizard"));
    // Every choice group starts at its first item; SetResumeSections and the three click handlers
    // then draw the sections and layout pictures that match.
    RBusinessCardType->SetItemIndex(0);
    RGreetingCardType->SetItemIndex(0);
    RBrochureType->SetItemIndex(0);
    RLAddress->SetItemIndex(0);
    rgType->SetItemIndex(0);
    RGDifferent->SetItemIndex(0);
    RResumeType->SetItemIndex(0);
    RRObjective->SetItemIndex(0);
    RSectionTitle->SetItemIndex(0);
    SetResumeSections();
    RGreetingCardTypeClick();
    RBrochureTypeClick();
    RBusinessCardTypeClick();
    // StartClick picks the first page for FType and shows it.
    StartClick();
}

bool TWizardForm::Execute() {
    return ShowModal() == mrOk;
}

// ---------------------------------------------------------------- navigation

void TWizardForm::ShowPage(int page) {
    // FPages records the new page first, so UpdateWizardButtons and NotebookPageChanged read the
    // page being shown, not the one being left.
    FPages.Show(page);
    UpdateWizardButtons();
    Notebook->setCurrentIndex(page);
    NotebookPageChanged();
    // The focus moves only once the dialog is visible, so the call is skipped while the wizard is
    // being built.
    if (isVisible())
        FocusFirstControlOf(Notebook->currentWidget());
}

void TWizardForm::StartClick() {
    FPages.Start(FType);
    ShowPage(FPages.CurrentPage());
}

void TWizardForm::NextClick() {
    // The page's texts go into the document: letters it cannot keep are refused
    // before the page is left.
    if (!CheckTypedLetters(TypedTextControls(Notebook->currentWidget())))
        return;
    const int page = FPages.CurrentPage();
    const bool different = EachLabelDifferent();
    if (page == LabelSimilarityPage) {
        // When only the label type is being changed and all labels are alike, the similarity page
        // closes the wizard with OK at once.
        if (!different && FChangeLabelType) {
            SetModalResult(mrOk);
            return;
        }
        // The similarity answer decides the last page: different labels go on to the fields page,
        // and alike labels end at the text page.
        SetWizardLastPage(FType, different ? LabelFieldsPage : LabelTextPage);
    }
    const int next = WizardNextPage(page, different);
    // A negative next page means there is none, so the wizard stays where it is.
    if (next < 0)
        return;
    if (page == GreetingCardTypePage)
        RelabelInsideTexts();
    FPages.Next(next);
    ShowPage(next);
}

void TWizardForm::PreviousClick() {
    FPages.Previous();
    ShowPage(FPages.CurrentPage());
}

void TWizardForm::UpdateWizardButtons() {
    // Start and Previous need a visited page to go back to.
    Start->setEnabled(FPages.VisitCount() != 0);
    Previous->setEnabled(FPages.VisitCount() != 0);
    Next->setEnabled(FPages.CurrentPage() != WizardLastPage(FType));
    // Create is enabled exactly when Next is not, which is on the last page.
    BCreate->setEnabled(!Next->isEnabled());
}

void TWizardForm::NotebookPageChanged() {
    const int page = FPages.CurrentPage();
    // The page title is the page widget's object name.
    PageName->setText(Notebook->currentWidget()->objectName());
    switch (page) {
    case LabelCategoryPage:
        SetHelpContext(LabelCategoryHelpContext);
        break;
    case LabelTypePage:
        SetHelpContext(LabelTypeHelpContext);
        // The type page lists the subcategories of the chosen category, selects the first one and
        // rebuilds the stock query and preview for it.
        RGLabType->SetItems(LabelSubCategoryNames(ChosenLabelCategory()));
        RGLabType->SetItemIndex(0);
        RGLabTypeClick();
        break;
    case LabelSimilarityPage:
        SetHelpContext(LabelSimilarityHelpContext);
        SetupSimilarityPage();
        break;
    case LabelDatabasePage:
        SetHelpContext(LabelDatabaseHelpContext);
        SetupLabelDatabasePage();
        break;
    case LabelFieldsPage:
        SetHelpContext(LabelFieldsHelpContext);
        SetupLabelFieldsPage();
        break;
    case ResumeInformationPage:
        SetHelpContext(WizardHelpContext);
        SetResumeSections();
        break;
    default:
        SetHelpContext(WizardHelpContext);
        break;
    }
}

// The inside texts of horizontal folds are the top and bottom ones; a
// certificate has none.
void TWizardForm::RelabelInsideTexts() {
    const int layout = RGreetingCardType->ItemIndex();
    const bool horizontal =
        layout == int(TCardLayout::BifoldHorizontal) || layout == int(TCardLayout::TrifoldHorizontal);
    LGCInsideLeft->setText(horizontal ? QStringLiteral("Inside top text")
                                      : QStringLiteral("Inside left text:"));
    LGCInsideRight->setText(horizontal ? QStringLiteral("Inside bottom text")
                                       : QStringLiteral("Inside right text:"));
    // Index -1 (nothing chosen) and any index from FoldLayoutsWithInside up hide all four inside
    // text controls.
    const bool inside = layout >= 0 && layout < FoldLayoutsWithInside;
    for (QWidget* control : {static_cast<QWidget*>(LGCInsideLeft), static_cast<QWidget*>(EGCInsideLeft),
                             static_cast<QWidget*>(LGCInsideRight), static_cast<QWidget*>(EGCInsideRight)})
        control->setVisible(inside);
}

// ---------------------------------------------------------------- choices

void TWizardForm::RGreetingCardTypeClick() {
    // std::max keeps a group with nothing selected (-1) on layout 0.
    ShowBitmap(IGreetingCardType, LayoutBitmap(TCardLayout(std::max(0, RGreetingCardType->ItemIndex()))));
}

void TWizardForm::RBrochureTypeClick() {
    ShowBitmap(IBrochureType, LayoutBitmap(TCardLayout(std::max(0, RBrochureType->ItemIndex()))));
}

void TWizardForm::RBusinessCardTypeClick() {
    ShowBitmap(BusinessCardTypeImage, LayoutBitmap(BusinessCardLayout(RBusinessCardType->ItemIndex())));
}

void TWizardForm::SetResumeSections() {
    const std::array<TResumeSection, 4> sections = ResumeSectionsOf(RResumeType->ItemIndex());
    for (size_t i = 0; i < NB.size(); ++i)
        NB[i]->SetSection(sections[i]);
}

// ---------------------------------------------------------------- label stock

// The category chosen on the category page; -1 for the label types that start
// without it.
int TWizardForm::ChosenLabelCategory() const {
    return WizardStartPage(FType) == LabelCategoryPage ? rgType->ItemIndex() : -1;
}

bool TWizardForm::EachLabelDifferent() const {
    // Item 1 of RGDifferent means every label differs; item 0 means all labels are alike.
    return RGDifferent->ItemIndex() == 1;
}

void TWizardForm::RGLabTypeClick() {
    // The order matters: the query is rebuilt for the new type before ReadStockMetrics reads its
    // row and DrawStockPreview draws it.
    ShowStockPicture();
    BuildStockQuery();
    ReadStockMetrics();
    DrawStockPreview();
}

void TWizardForm::LabelListClick() {
    // The query is kept; only the metrics and the preview are refreshed.
    ReadStockMetrics();
    DrawStockPreview();
}

// A stock picture that is not installed leaves the place empty.
void TWizardForm::ShowStockPicture() {
    const QString name = StockPictureName(ChosenLabelCategory(), RGLabType->ItemIndex());
    if (FindBitmapResource(name).isEmpty()) {
        imgType->clear();
        return;
    }
    imgType->setPixmap(QPixmap::fromImage(LoadBitmapResource(name)));
}

// The stock table is found in the program folder; the process's current folder
// stays as it is.
void TWizardForm::BuildStockQuery() {
    // This is set before Open, so LabelStockValue does not try a failed open again.
    FStockOpenTried = true;
    FStockQuery->Close();
    FStockQuery->SQL() = StockQueryLines(ChosenLabelCategory(), RGLabType->ItemIndex(), FType);
    FStockQuery->SetDatabaseName(ProgramDir);
    FStockQuery->Open();
}

void TWizardForm::OpenStockWithoutCategory() const {
    FStockOpenTried = true;
    FStockQuery->Close();
    FStockQuery->SQL() = StockQueryLines(-1, 0, FType);
    FStockQuery->SetDatabaseName(ProgramDir);
    FStockQuery->Open();
}

void TWizardForm::ReadStockMetrics() {
    // Each column is looked up by name in the current stock row. With no row, the values are null
    // and the metric readers turn them into zeros.
    FStock = brevanto::ReadStockMetrics(
        [this](const char* column) { return LabelStockValue(QString::fromLatin1(column)); });
    // Labels per page is across times down, so 3 across by 10 down shows 30.
    DBLLabPer->setText(QString::number(FStock.LabelsPerPage()));
}

void TWizardForm::DrawStockPreview() {
    imgPaper->setPixmap(QPixmap::fromImage(StockPreview(FStock)));
}

void TWizardForm::DrawSimilarityPreview() {
    // Alike labels each get "A"; different labels get numbers.
    imgPaper2->setPixmap(QPixmap::fromImage(SimilarityPreview(FStock, !EachLabelDifferent())));
}

// The label types that start here have not chosen a stock on the type page:
// theirs is read now. A stock table that cannot be read is reported and the
// page stays, also when the wizard is being made.
void TWizardForm::SetupSimilarityPage() {
    // An open query means the type page has already chosen a stock, so it is kept.
    if (!FStockQuery->Active()) {
        RunEventHandler(this, [this] { BuildStockQuery(); });
        ReadStockMetrics();
    }
    // Draws the similarity preview and sets the buttons for the current answer.
    RGDifferentClick();
}

void TWizardForm::RGDifferentClick() {
    DrawSimilarityPreview();
    // This applies only when changing the label type on this page: different labels need the
    // further pages, so Next turns on and Create off, while alike labels can finish here.
    if (FChangeLabelType && FPages.CurrentPage() == LabelSimilarityPage) {
        Next->setEnabled(EachLabelDifferent());
        BCreate->setEnabled(!EachLabelDifferent());
    }
}

// A label document whose wizard never showed the label pages (the NCR picture
// card) takes the stock of the label types without a category, so that its
// sheet has labels to print.
QVariant TWizardForm::LabelStockValue(const QString& column) const {
    if (!FStockOpenTried)
        OpenStockWithoutCategory();
    // With no open query or no rows the value is null, which the metric readers take as zero.
    if (!FStockQuery->Active() || FStockQuery->RecordCount() == 0)
        return QVariant();
    const TField* field = FStockQuery->FindField(column);
    // A column the query lacks also gives null.
    return field ? field->Value() : QVariant();
}

// ---------------------------------------------------------------- label database

void TWizardForm::SetupLabelDatabasePage() {
    // Next waits for a database; Create is offered only on the last page, and only while no
    // database is chosen.
    Next->setEnabled(FDatabaseChosen);
    BCreate->setEnabled(!FDatabaseChosen && FPages.CurrentPage() == WizardLastPage(FType));
}

void TWizardForm::BtnOpenDBClick(bool addressBook) {
    // A false answer from EnsureAddressBook ends the choice with nothing changed.
    if (addressBook && !EnsureAddressBook(this))
        return;
    if (!addressBook) {
        TOpenDialog dialog;
        dialog.Title = QStringLiteral("Open Database Table");
        dialog.Filter = QStringLiteral("Paradox and dBase files|*.db;*.dbf|Text and CSV files|*.txt;*.csv");
        if (!dialog.Execute(this))
            return;
        // The dialog's filter does not stop a typed file name, so the name is checked again here.
        if (!IsMergeTableName(dialog.FileName)) {
            ErrorBox(QString::fromLatin1(SFileTypeNotSupported));
            return;
        }
        FLabelTable->Close();
        const QFileInfo file(dialog.FileName);
        // The table is opened by its folder and its file name given separately.
        FLabelTable->SetDatabaseName(file.absolutePath());
        FLabelTable->SetTableName(file.fileName());
        FLabelTable->Open();
        TableName->setText(dialog.FileName);
    }
    // This is reached only after a successful choice, so a cancelled dialog keeps the previous
    // source.
    FUseAddressBook = addressBook;
    DatabaseChosen();
}

// The structure dialog asks for the new table's name only when the table has
// neither a name nor a folder: that of a table opened before goes too.
void TWizardForm::BtnCreateDBClick() {
    FLabelTable->Close();
    FLabelTable->SetTableName(QString());
    FLabelTable->SetDatabaseName(QString());
    // Cancelling leaves the table closed and without a name, while FDatabaseChosen and the field
    // list stay as they were.
    if (!FDatabaseDialog->Execute())
        return;
    FUseAddressBook = false;
    TableName->setText(DefaultPath(FLabelTable->TableName(), FLabelTable->DatabaseName()));
    DatabaseChosen();
}

void TWizardForm::DatabaseChosen() {
    BtnSelFields->setEnabled(true);
    FillFieldList();
    FDatabaseChosen = true;
    Next->setEnabled(true);
    BCreate->setEnabled(false);
}

void TWizardForm::FillFieldList() {
    lstSelFlds->clear();
    QStringList names;
    if (FUseAddressBook) {
        // The address book's columns come from AddressColumnNames, not from a table.
        names = AddressColumnNames();
    } else {
        // The field definitions come from the table opened in BtnOpenDBClick or made by the
        // structure dialog.
        for (int i = 0; i < FLabelTable->FieldDefs().Count(); ++i)
            names.append(FLabelTable->FieldDefs().Items(i).Name());
    }
    lstSelFlds->addItems(names);
    // Every field starts selected, so by default all of them appear on the labels.
    lstSelFlds->selectAll();
}

QStringList TWizardForm::FieldNames() const {
    QStringList names;
    for (int i = 0; i < lstSelFlds->count(); ++i)
        names.append(lstSelFlds->item(i)->text());
    return names;
}

// A selected list item means the field appears on the labels; TSelectFieldsForm edits the same
// choice as check marks.
QStringList TWizardForm::SelectedFields() const {
    QStringList names;
    for (int i = 0; i < lstSelFlds->count(); ++i) {
        if (lstSelFlds->item(i)->isSelected())
            names.append(lstSelFlds->item(i)->text());
    }
    return names;
}

void TWizardForm::BtnSelFieldsClick() {
    QList<bool> selected;
    for (int i = 0; i < lstSelFlds->count(); ++i)
        selected.append(lstSelFlds->item(i)->isSelected());
    TSelectFieldsForm form(FieldNames(), selected, this);
    if (form.ShowModal() != mrOk)
        return;
    const QList<bool> checked = form.Checked();
    // value(i) gives false for any item the form did not return.
    for (int i = 0; i < lstSelFlds->count(); ++i)
        lstSelFlds->item(i)->setSelected(checked.value(i));
}

void TWizardForm::SetupLabelFieldsPage() {
    const QStringList names = FieldNames();
    for (QComboBox* list : {cbCity, cbState, cbZip}) {
        list->clear();
        list->addItems(names);
        // Each list starts with no field chosen; a guessed name that is not among the fields gives
        // indexOf -1, which leaves that list empty.
        list->setCurrentIndex(-1);
    }
    // The guess looks only at the selected fields, while the lists offer every field.
    const TCityStateZip guess = GuessCityStateZip(SelectedFields());
    cbCity->setCurrentIndex(names.indexOf(guess.City));
    cbState->setCurrentIndex(names.indexOf(guess.State));
    cbZip->setCurrentIndex(names.indexOf(guess.Zip));
    BuildCityStateZip();
}

void TWizardForm::ChangeField() {
    BuildCityStateZip();
}

TCityStateZip TWizardForm::ChosenCityStateZip() const {
    // A list with nothing chosen gives empty text.
    return {cbCity->currentText(), cbState->currentText(), cbZip->currentText()};
}

void TWizardForm::BuildCityStateZip() {
    lblCityStZip->setText(CityStateZipLine(ChosenCityStateZip()));
}

// ---------------------------------------------------------------- pictures

std::unique_ptr<TGraphic> TWizardForm::LoadPictureFile() const {
    const QString fileName = PictureFiles->FileName();
    if (fileName.isEmpty())
        return nullptr;
    TBusyGuard busy;
    return ReadPictureFile(fileName);
}

void TWizardForm::PFilesClick() {
    // The old picture is dropped first, so a failed read leaves no picture and an empty preview.
    FPicture.reset();
    PImage->clear();
    FPicture = LoadPictureFile();
    // The file name is recorded even when the read fails, so BCreateClick does not read the same
    // file again.
    FPictureFile = PictureFiles->FileName();
    if (!FPicture)
        return;
    QImage preview(PImage->width(), PImage->height(), QImage::Format_RGB32);
    preview.fill(Qt::white);
    {
        TCanvas canvas(preview);
        // The picture is scaled down to fit but never up: 400×200 in a 100×100 preview gives scale
        // 0.25, a 100×50 image placed at (0, 25). std::max(1, …) keeps a zero-sized picture from
        // dividing by zero.
        const double scale =
            std::min(1.0, std::min(double(preview.width()) / std::max(1, FPicture->Width()),
                                   double(preview.height()) / std::max(1, FPicture->Height())));
        const int w = std::max(1, int(FPicture->Width() * scale));
        const int h = std::max(1, int(FPicture->Height() * scale));
        const int x = (preview.width() - w) / 2;
        const int y = (preview.height() - h) / 2;
        canvas.StretchDraw(TRect{x, y, x + w, y + h}, *FPicture);
    }
    PImage->setPixmap(QPixmap::fromImage(preview));
}

// ---------------------------------------------------------------- create

// The merge text is built from the chosen fields for labels of every category;
// only address labels (or labels without a category) join city, state and ZIP
// code on one line. A picture that cannot be read keeps the wizard open.
// The merge text names the fields: a name a document cannot keep is refused.
bool TWizardForm::MergeFieldNamesKept() const {
    const TCityStateZip cityStateZip = ChosenCityStateZip();
    // Each selected field and the three city, state and ZIP names are checked; the first one
    // refused is reported and ends the check.
    for (const QString& name : SelectedFields() + QStringList{cityStateZip.City, cityStateZip.State, cityStateZip.Zip}) {
        if (const QString refused = FieldNameNotKeptMessage(name); !refused.isEmpty()) {
            InformationBox(refused);
            return false;
        }
    }
    return true;
}

void TWizardForm::BCreateClick() {
    // The merge text is rebuilt only when the similarity page was seen and the labels differ;
    // otherwise moLabelText stays as the user typed it.
    if (FPages.Visited(LabelSimilarityPage) && EachLabelDifferent()) {
        if (!MergeFieldNamesKept())
            return;
        // The city, state and ZIP line is refreshed from the current lists before the text is
        // built.
        BuildCityStateZip();
        const int category = ChosenLabelCategory();
        const bool address = category < 0 || category == lcAddress;
        moLabelText->setPlainText(
            LabelMergeText(SelectedFields(), address ? ChosenCityStateZip() : TCityStateZip()));
    }
    const QString pictureFile = PictureFiles->FileName();
    // The picture is read again only when the picture page was visited and the file differs from
    // the one last read.
    if (FPages.Visited(PicturePage) && pictureFile != FPictureFile) {
        FPicture = LoadPictureFile();
        FPictureFile = pictureFile;
    }
    SetModalResult(mrOk);
}

// ---------------------------------------------------------------- answers

TWizardAnswers TWizardForm::Answers() const {
    TWizardAnswers a;
    a.GreetingCardType = RGreetingCardType->ItemIndex();
    a.BrochureType = RBrochureType->ItemIndex();
    a.BusinessCardType = RBusinessCardType->ItemIndex();
    a.OutsideText = EGCOutside->text();
    a.InsideLeftText = EGCInsideLeft->text();
    a.InsideRightText = EGCInsideRight->text();
    a.FromText = EGCFrom->text();
    a.NewsletterHeadline = EHeadline->text();
    a.FlyerHeadline = EFlyerHeadline->text();
    a.FlyerText = MemoText(EFlyerText);
    a.MainTextLandscape = ECMainTextL->text();
    a.SecondaryTextLandscape = ECSecondaryTextL->text();
    a.MainTextPortrait = ECMainTextP->text();
    a.SecondaryTextPortrait = ECSecondaryTextP->text();
    a.LetterCompany = ELCompany->text();
    a.LetterAddress1 = ELAddress1->text();
    a.LetterAddress2 = ELAddress2->text();
    a.LetterPhone = ELPhone->text();
    a.LetterAddressPosition = RLAddress->ItemIndex();
    a.PosterHeadline = EPHeadline->text();
    a.PosterText = MemoText(EPText);
    a.ReturnAddress = MemoText(MReturnAddress);
    a.MailingAddress = MemoText(MMailingAddress);
    a.BannerText = EBanner->text();
    a.CardName = EName->text();
    a.CardCompanyName = ECompanyName->text();
    a.CardTitle = ETitle->text();
    a.CardAddress1 = EAddress1->text();
    a.CardAddress2 = EAddress2->text();
    a.CardPhone = EPhone->text();
    a.ResumeType = RResumeType->ItemIndex();
    a.ResumeName = ERName->text();
    for (size_t i = 0; i < MRText.size(); ++i)
        a.ResumeTexts[i] = MemoText(MRText[i]);
    a.ResumeObjective = RRObjective->ItemIndex();
    for (size_t i = 0; i < NB.size(); ++i)
        a.ResumeSectionTitles[i] = NB[i]->SectionTitleText();
    a.ResumeTitleFormatting = RSectionTitle->ItemIndex();
    a.LabelCategory = ChosenLabelCategory();
    // A subcategory with nothing selected is reported as 0.
    a.LabelSubCategory = std::max(0, RGLabType->ItemIndex());
    a.AllLabelsSame = !EachLabelDifferent();
    a.LabelText = MemoText(LabelMemo);
    a.MergeLabelText = MemoText(moLabelText);
    a.UseAddressBook = FUseAddressBook;
    // A table file is given only for a chosen table that has a name and is not the address book.
    if (FDatabaseChosen && !FUseAddressBook && !FLabelTable->TableName().isEmpty())
        a.LabelTableFile = DefaultPath(FLabelTable->TableName(), FLabelTable->DatabaseName());
    a.BorderColor = EBorderColor->ForegroundIndex();
    a.BorderSize = EBorderSize->Value();
    a.Picture = FPicture;
    return a;
}

QString TWizardForm::BannerText() const {
    return EBanner->text();
}

int TWizardForm::BorderSize() const {
    return EBorderSize->Value();
}

// The canvas draws into the 1×1 image made in FormCreate and lives as long as the form.
TCanvas& TWizardForm::TestImageCanvas() {
    return *FTestCanvas;
}

std::unique_ptr<TNewDocumentWizard> MakeWizardForm(QWidget* parent, TCardCategory type,
                                                   bool changeLabelType) {
    // The caller owns the wizard, which is already set up and showing its first page.
    return std::make_unique<TWizardForm>(parent, type, changeLabelType);
}

} // namespace brevanto
