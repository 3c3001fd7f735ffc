/*
 * Runs the Open Template dialog, which lists the templates of one document type by description.
 * For the selected template it loads the file without a window, to show its text, layout picture,
 * file name and preview. Selecting a row reloads that display. Deleting first asks, then removes
 * the template file and the row, and ends the dialog with Cancel once no row is left. On OK,
 * CloseQuery refuses unless a template is selected and loaded, and records its path in
 * FTemplateFile; a global pointer names the dialog while it exists.
 */
#include "editor/newdoc/OpenTemp.h"

#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/LayoutThumbnails.h"
#include "carddoc/Template.h"
#include "carddoc/TemplateTable.h"
#include "editor/commands/EditorHost.h"
#include "editor/common/ButtonRow.h"
#include "editor/common/DocumentWord.h"
#include "editor/common/PreviewPanel.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TextDisplay.h"
#include "foundation/winutil/ComponentTexts.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Bitmap.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace brevanto {

// Set by the constructor and cleared by the destructor only while it still points at that dialog,
// so destroying an older dialog leaves a newer one's value.
TOpenTemplateForm* OpenTemplateForm = nullptr;

namespace {

constexpr int OpenTemplateWidth = 632;
constexpr int OpenTemplateHeight = 351;
constexpr int DescriptionLines = 6;

} // namespace

TOpenTemplateForm::TOpenTemplateForm(TEditorHost& main, TCardCategory category, QWidget* parent)
    : TDialog(parent), FMain(main) {
    OpenTemplateForm = this;
    setWindowTitle(QStringLiteral("Open Template"));
    SetHelpContext(OpenTemplateHelpContext);
    DLabel = new QLabel(QStringLiteral("&Template Description:"), this);
    DescriptionList = new TDragListBox(this);
    DescriptionList->setObjectName(QStringLiteral("DescriptionList"));
    // Rows are sorted by description, so each row carries the template's file name as its object
    // instead of depending on its position in the table.
    DescriptionList->SetSorted(true);
    DescriptionList->SetLines(DescriptionLines);
    DLabel->setBuddy(DescriptionList);
    TLabel = new QLabel(QStringLiteral("Template Text:"), this);
    CardText = new TTextDisplay(this);
    CardText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SLabel = new QLabel(QStringLiteral("Template Shape:"), this);
    CardShape = new QLabel(this);
    CardShape->setFixedSize(LayoutThumbnailSize, LayoutThumbnailSize);
    FLabel = new QLabel(QStringLiteral("Template file name:"), this);
    FileName = new QLabel(this);
    FileName->setObjectName(QStringLiteral("FileName"));
    PPreview = new TPreviewPanel(this);
    // Aliases of the preview panel's own widgets, not new ones.
    PreviewImage = PPreview->PreviewImage;
    Shape = PPreview->Shape;
    NoPreview = PPreview->NoPreview;
    DeleteTemplate = new TBitBtn(this);
    DeleteTemplate->setText(QStringLiteral("&Delete Template..."));
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);
    Arrange();
    resize(OpenTemplateWidth, OpenTemplateHeight);
    const QString word = QString::fromUtf8(SDocumentWord);
    // Runs after every captioned widget exists, so each of their captions gets the document word
    // in place of Card.
    ReplaceComponentTexts(this, {QStringLiteral("Card"), QStringLiteral("card")}, {word, word.toLower()});

    if (TTemplateTable* table = FMain.TemplateTable()) {
        for (int32_t i = 0; i < table->Count(); ++i) {
            const TTemplate* entry = table->GetItem(i);
            // The file name stored here is the key SelectedTemplate later looks up in the table.
            if (entry->Category() == category)
                DescriptionList->AddItem(entry->Description(), entry->FileName());
        }
    }
    DescriptionList->OnClick = [this](QObject*) { DescriptionListClick(); };
    connect(DeleteTemplate, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { DeleteTemplateClick(); }); });
    if (DescriptionList->Count() > 0)
        DescriptionList->SetItemIndex(0);
    // Called even when the list is empty, so the display starts cleared.
    DescriptionListClick();
}

TOpenTemplateForm::~TOpenTemplateForm() {
    if (OpenTemplateForm == this)
        OpenTemplateForm = nullptr;
}

// The list and the template's text on the left; its shape, file name and
// preview picture on the right; the buttons below.
void TOpenTemplateForm::Arrange() {
    auto* left = new QVBoxLayout;
    left->addWidget(DLabel);
    left->addWidget(DescriptionList);
    left->addWidget(TLabel);
    left->addWidget(CardText, 1);
    // The shape and the file name beside the preview, at its top and bottom.
    auto* facts = new QVBoxLayout;
    facts->addWidget(SLabel);
    facts->addWidget(CardShape);
    facts->addStretch(1);
    facts->addWidget(FLabel);
    facts->addWidget(FileName);
    auto* beside = new QHBoxLayout;
    beside->addLayout(facts);
    beside->addWidget(PPreview, 0, Qt::AlignTop);
    auto* details = new QVBoxLayout;
    details->addLayout(beside);
    details->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(details);
    auto* buttons = ButtonRow({DeleteTemplate, OK, Cancel, Help});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

TTemplate* TOpenTemplateForm::SelectedTemplate() const {
    TTemplateTable* table = FMain.TemplateTable();
    const int index = DescriptionList->ItemIndex();
    // Without a table or a selected row there is no template.
    if (!table || index < 0)
        return nullptr;
    return table->FindTemplate(DescriptionList->Objects(index).toString());
}

void TOpenTemplateForm::ClearPreview() {
    // Dropped first, so a load that fails below leaves no older card for CloseQuery to accept.
    FPreviewCard.reset();
    CardText->SetLines({});
    CardShape->clear();
    FileName->clear();
    PPreview->SetPreview(nullptr);
}

// The template is read as it is named on disk: its catalogue key is upper case.
void TOpenTemplateForm::DescriptionListClick() {
    ClearPreview();
    const TTemplate* entry = SelectedTemplate();
    if (!entry)
        return;
    const QString path = entry->GetFilePath();
    TCardLoadReport report;
    // The report carries the preview picture even when no card results, which is why the file name
    // and preview are set before the null check.
    FPreviewCard = FMain.OpenDocumentWindowless(path, &report);
    FileName->setText(QFileInfo(path).fileName());
    PPreview->SetPreview(report.Preview.get());
    if (!FPreviewCard)
        return;
    CardShape->setPixmap(QPixmap::fromImage(LayoutBitmap(FPreviewCard->Layout()).ToImage()));
    FPreviewCard->FillTextDisplay(*CardText);
}

void TOpenTemplateForm::DeleteTemplateClick() {
    const int index = DescriptionList->ItemIndex();
    const TTemplate* entry = SelectedTemplate();
    if (index < 0 || !entry)
        return;
    if (!ConfirmDefaultNo(Format(QString::fromUtf8(SDeleteTemplate), {DescriptionList->ItemText(index)})))
        return;
    // The loaded copy of the template is dropped before its file is deleted.
    ClearPreview();
    FMain.TemplateTable()->DeleteTemplateFile(*entry);
    // takeItem removes the row and hands it over, so it is deleted here.
    delete DescriptionList->takeItem(index);
    if (DescriptionList->Count() == 0) {
        // With no template left the dialog closes as cancelled.
        SetModalResult(mrCancel);
        return;
    }
    // Otherwise the first row in sorted order is selected and shown.
    DescriptionList->SetItemIndex(0);
    DescriptionListClick();
}

bool TOpenTemplateForm::CloseQuery() {
    // Only an OK close is checked; any other result closes at once.
    if (ModalResult() != mrOk)
        return true;
    const TTemplate* entry = SelectedTemplate();
    // A null FPreviewCard means the selected template failed to load, so OK is refused with an
    // error box and the dialog stays open.
    if (!FPreviewCard || !entry) {
        ErrorBox(QString::fromUtf8(SNoTemplateSelected));
        return false;
    }
    // Kept for the caller before the base class makes its own check.
    FTemplateFile = entry->GetFilePath();
    return TDialog::CloseQuery();
}

} // namespace brevanto
