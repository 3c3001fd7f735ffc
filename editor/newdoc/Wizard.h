#pragma once

#include "editor/newdoc/LabelMergeText.h"
#include "editor/newdoc/NewDocumentWizard.h"
#include "editor/newdoc/StockPreview.h"
#include "editor/newdoc/WizardPages.h"
#include "foundation/dialogs/Dialog.h"

#include <array>
#include <memory>

#include <QImage>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class TBitBtn;
class TCanvas;
class TColorGrid;
class TDatabaseDialog;
class TDataSource;
class TDBDataList;
class TDBText;
class TEditNumber;
class TQuery;
class TTable;

namespace brevanto {

class TPictureChooser;
class TWizardChoice;
class TSectionChooser;

inline constexpr int WizardHelpContext = 10030;

// The new-document wizard: page by page it asks for what a new document of its
// type holds (Answers), or, in change-label-type mode, for a label document's new
// stock. It creates nothing itself; the stock row it stands on is what a label
// card's sheet is read from while it is open.
class TWizardForm : public TDialog, public TNewDocumentWizard {
    Q_OBJECT
public:
    TWizardForm(QWidget* parent, TCardCategory type, bool changeLabelType);
    ~TWizardForm() override;

    bool Execute() override;
    TWizardAnswers Answers() const override;
    QVariant LabelStockValue(const QString& column) const override;
    QString BannerText() const override;
    int BorderSize() const override;
    TCanvas& TestImageCanvas() override;

    TCardCategory SelectedCategory() const { return FType; }
    bool ChangeLabelType() const { return FChangeLabelType; }
    int CurrentPage() const { return FPages.CurrentPage(); }
    int VisitCount() const { return FPages.VisitCount(); }
    const TStockMetrics& StockMetrics() const { return FStock; }
    TQuery& StockQuery() const { return *FStockQuery; }
    TTable& LabelTable() const { return *FLabelTable; }
    bool UseAddressBook() const { return FUseAddressBook; }
    // The graphic of the file chosen on the picture page, owned by the caller;
    // null when none is chosen. Raises the reader's error for a file that is no
    // picture.
    std::unique_ptr<TGraphic> LoadPictureFile() const;

    // Event handlers.
    void StartClick();
    void NextClick();
    void PreviousClick();
    void BCreateClick();
    void RGreetingCardTypeClick();
    void RBrochureTypeClick();
    void RBusinessCardTypeClick();
    void RGLabTypeClick();
    void RGDifferentClick();
    void LabelListClick();
    void BtnOpenDBClick(bool addressBook);
    void BtnCreateDBClick();
    void BtnSelFieldsClick();
    void ChangeField();
    void PFilesClick();

    // Common controls.
    QLabel* PageName = nullptr;
    QStackedWidget* Notebook = nullptr;
    TBitBtn* Start = nullptr;
    TBitBtn* Previous = nullptr;
    TBitBtn* Next = nullptr;
    TBitBtn* BCreate = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

    // Pages 0 to 13.
    TWizardChoice* RGreetingCardType = nullptr;
    QLabel* IGreetingCardType = nullptr;
    QLineEdit* EHeadline = nullptr;
    QLineEdit* EFlyerHeadline = nullptr;
    QPlainTextEdit* EFlyerText = nullptr;
    QLineEdit* ECMainTextL = nullptr;
    QLineEdit* ECSecondaryTextL = nullptr;
    QLineEdit* ECMainTextP = nullptr;
    QLineEdit* ECSecondaryTextP = nullptr;
    QLineEdit* ELCompany = nullptr;
    QLineEdit* ELAddress1 = nullptr;
    QLineEdit* ELAddress2 = nullptr;
    QLineEdit* ELPhone = nullptr;
    TWizardChoice* RLAddress = nullptr;
    TWizardChoice* RResumeType = nullptr;
    TWizardChoice* RBrochureType = nullptr;
    QLabel* IBrochureType = nullptr;
    QLineEdit* EPHeadline = nullptr;
    QPlainTextEdit* EPText = nullptr;
    TWizardChoice* RBusinessCardType = nullptr;
    QLabel* BusinessCardTypeImage = nullptr;
    TWizardChoice* rgType = nullptr;
    QPlainTextEdit* MReturnAddress = nullptr;
    QPlainTextEdit* MMailingAddress = nullptr;
    QLineEdit* EBanner = nullptr;
    QLineEdit* EName = nullptr;
    QLineEdit* ECompanyName = nullptr;
    QLineEdit* ETitle = nullptr;
    QLineEdit* EAddress1 = nullptr;
    QLineEdit* EAddress2 = nullptr;
    QLineEdit* EPhone = nullptr;

    // The label pages 14 to 18.
    TWizardChoice* RGLabType = nullptr;
    TDBDataList* StockList = nullptr;
    TDBText* DBCatNum = nullptr;
    QLabel* DBLLabPer = nullptr;
    QLabel* imgType = nullptr;
    QLabel* imgPaper = nullptr;
    TWizardChoice* RGDifferent = nullptr;
    QLabel* imgPaper2 = nullptr;
    QPlainTextEdit* LabelMemo = nullptr;
    QPushButton* BtnOpenDB = nullptr;
    QPushButton* BtnCreateDB = nullptr;
    QPushButton* BtnAddressBook = nullptr;
    QPushButton* BtnSelFields = nullptr;
    QLabel* TableName = nullptr;
    QListWidget* lstSelFlds = nullptr;
    QPlainTextEdit* moLabelText = nullptr;
    QComboBox* cbCity = nullptr;
    QComboBox* cbState = nullptr;
    QComboBox* cbZip = nullptr;
    QLabel* lblCityStZip = nullptr;

    // Pages 19 to 22.
    QLineEdit* EGCOutside = nullptr;
    QLabel* LGCInsideLeft = nullptr;
    QLineEdit* EGCInsideLeft = nullptr;
    QLabel* LGCInsideRight = nullptr;
    QLineEdit* EGCInsideRight = nullptr;
    QLineEdit* EGCFrom = nullptr;
    QLineEdit* ERName = nullptr;
    std::array<QPlainTextEdit*, 6> MRText{};
    TWizardChoice* RRObjective = nullptr;
    std::array<TSectionChooser*, 4> NB{};
    TWizardChoice* RSectionTitle = nullptr;
    TColorGrid* EBorderColor = nullptr;
    TEditNumber* EBorderSize = nullptr;
    TPictureChooser* PictureFiles = nullptr;
    QLabel* PImage = nullptr;

protected:
    void FormCreate();
    void FormShow();

private:
    void CreatePages();
    QWidget* AddPage(const char* name);
    void CreateGreetingCardPages();
    void CreateDocumentTextPages();
    void CreateLetterAndResumePages();
    void CreateBusinessPages();
    void CreateLabelTypePage();
    void CreateLabelSimilarityPages();
    void CreateLabelDatabasePages();
    void CreateGreetingCardTextPage();
    void CreateResumeInformationPage();
    void CreateBorderAndPicturePages();
    void CreateLabelData();
    void ConnectHandlers();

    void ShowPage(int page);
    void UpdateWizardButtons();
    void NotebookPageChanged();
    void RelabelInsideTexts();
    void SetResumeSections();
    void SetupLabelDatabasePage();
    void SetupLabelFieldsPage();
    void SetupSimilarityPage();

    int ChosenLabelCategory() const;
    bool EachLabelDifferent() const;
    void ShowStockPicture();
    void BuildStockQuery();
    // Opens the stock of the label types without a category (see LabelStockValue).
    void OpenStockWithoutCategory() const;
    void ReadStockMetrics();
    void DrawStockPreview();
    void DrawSimilarityPreview();
    TCityStateZip ChosenCityStateZip() const;
    // False, after saying so, when a chosen field's name has letters a
    // document cannot keep.
    bool MergeFieldNamesKept() const;
    void BuildCityStateZip();
    void FillFieldList();
    QStringList FieldNames() const;
    QStringList SelectedFields() const;
    void DatabaseChosen();

    TCardCategory FType = 0;
    bool FChangeLabelType = false;
    TWizardPages FPages;
    TStockMetrics FStock;
    bool FUseAddressBook = false;
    bool FDatabaseChosen = false;
    QImage FTestImage;
    std::unique_ptr<TCanvas> FTestCanvas;
    std::shared_ptr<TGraphic> FPicture;
    QString FPictureFile;

    TTable* FLabelTable = nullptr;
    TDataSource* FLabelSource = nullptr;
    TQuery* FStockQuery = nullptr;
    // A stock was asked of the table; a table that could not answer is not asked
    // again at every read of the stock.
    mutable bool FStockOpenTried = false;
    TDataSource* FStockSource = nullptr;
    TDatabaseDialog* FDatabaseDialog = nullptr;
};

// The factory the main window makes its wizards with.
std::unique_ptr<TNewDocumentWizard> MakeWizardForm(QWidget* parent, TCardCategory type, bool changeLabelType);

} // namespace brevanto
