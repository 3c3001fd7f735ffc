#include "editor/newdoc/ConvertCardType.h"

#include "carddoc/Card.h"
#include "carddoc/CardTypeQuestion.h"
#include "carddoc/LayoutThumbnails.h"
#include "editor/common/ButtonRow.h"
#include "editor/common/DocumentWord.h"
#include "editor/common/PreviewPanel.h"
#include "editor/newdoc/CardCategories.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/PalForm.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TextDisplay.h"
#include "foundation/utilities/StringRoutines.h"
#include "platform/gdi/Bitmap.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int ConvertFormWidth = 632;
constexpr int ConvertFormHeight = 362;
constexpr int TypeListLines = 14;
// Room beside the longest name of the type list.
constexpr int TypeListPadding = 8;
// Between the layout picture and the file name; between "File Name:" and the name.
constexpr int ShapeColumnGap = 6;
constexpr int FileRowSpacing = 6;
// The text keeps a readable width beside a wide type list: the form grows.
constexpr int CardTextMinimumWidth = 200;
// The description is stored as a short string.
constexpr int TypeDescriptionMaxLength = 255;

constexpr const char* SChooseOldFormat =
    "This card is in an older format.  Please choose a card type and description for it.";
constexpr const char* SChooseTypeAndDescription = "Please choose a card type and description for this card.";

// The form's captions name what the editor makes: "Card" becomes "Document".
QString DocumentReworded(const char* caption) {
    return ReplaceAll(QString::fromUtf8(caption), QStringLiteral("Card"), QString::fromUtf8(SDocumentWord));
}

QLabel* TypeDialogLabel(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(DocumentReworded(caption), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TConvertCardTypeForm::TConvertCardTypeForm(TCard& card, bool oldFormat, QWidget* parent)
    : TDialog(parent), FCard(card), FOldFormat(oldFormat) {
    setWindowTitle(DocumentReworded("Choose Card Type/Description"));
    SetHelpContext(ConvertCardTypeHelpContext);
    // No close box: the dialog ends through its buttons.
    RemoveBorderIcons(this);
    resize(ConvertFormWidth, ConvertFormHeight);
    CreateControls();
    ArrangeControls();
    FillTypes();
    ShowCard();
}

void TConvertCardTypeForm::CreateControls() {
    LChoose = new QLabel(QString::fromUtf8(FOldFormat ? SChooseOldFormat : SChooseTypeAndDescription), this);
    LChoose->setObjectName(QStringLiteral("LChoose"));
    LChoose->setWordWrap(true);
    CardTypes = new TDragListBox(this);
    CardTypes->setObjectName(QStringLiteral("CardTypes"));
    CardTypes->SetLines(TypeListLines);
    LCardTypes = TypeDialogLabel("Card &Type:", CardTypes, this);
    CardText = new TTextDisplay(this);
    CardText->setObjectName(QStringLiteral("CardText"));
    CardText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CardText->setMinimumWidth(CardTextMinimumWidth);
    LCardText = TypeDialogLabel("Card Text:", CardText, this);
    EDescription = new TEditNoBlank(this);
    EDescription->setObjectName(QStringLiteral("EDescription"));
    EDescription->SetAnsiOnly(true);
    EDescription->SetMaxLength(TypeDescriptionMaxLength);
    LDescription = TypeDialogLabel("Card &Description:", EDescription, this);
    CardShape = new QLabel(this);
    CardShape->setObjectName(QStringLiteral("CardShape"));
    LCardShape = TypeDialogLabel("Card Shape:", nullptr, this);
    LFileName = new QLabel(this);
    LFileName->setObjectName(QStringLiteral("LFileName"));
    LFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LFileNamePrompt = TypeDialogLabel("File Name:", nullptr, this);
    PPreview = new TPreviewPanel(this);
    PPreview->SetPreview(nullptr);
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    // The user must answer for a document of an old format.
    Cancel->setVisible(!FOldFormat);
    Help = new THelpButton(this);
}

// Three columns: the types; the text and the description; the layout, the file
// name and the preview. The buttons below.
void TConvertCardTypeForm::ArrangeControls() {
    auto* columns = new QGridLayout;
    columns->addWidget(LCardTypes, 0, 0);
    columns->addWidget(CardTypes, 1, 0, 3, 1, Qt::AlignTop);
    columns->addWidget(LCardText, 0, 1);
    columns->addWidget(CardText, 1, 1);
    columns->addWidget(LDescription, 2, 1);
    columns->addWidget(EDescription, 3, 1, Qt::AlignTop);
    auto* shapeColumn = new QVBoxLayout;
    shapeColumn->addWidget(LCardShape);
    shapeColumn->addWidget(CardShape);
    shapeColumn->addSpacing(ShapeColumnGap);
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(FileRowSpacing);
    fileRow->addWidget(LFileNamePrompt);
    fileRow->addWidget(LFileName, 1);
    shapeColumn->addLayout(fileRow);
    shapeColumn->addWidget(PPreview);
    shapeColumn->addStretch();
    columns->addLayout(shapeColumn, 0, 2, 4, 1);
    columns->setColumnStretch(1, 1);
    columns->setRowStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LChoose);
    layout->addLayout(columns, 1);
    layout->addLayout(ButtonRow({OK, Cancel, Help}));
}

void TConvertCardTypeForm::FillTypes() {
    const int count = FOldFormat ? StandardCardTypeCount : CardCategoryCount;
    for (int category = 0; category < count; ++category)
        CardTypes->AddItem(CategoryName(TCardCategory(category)), category);
    if (FCard.Category < count)
        CardTypes->SetItemIndex(FCard.Category);
    // Every name shows whole.
    CardTypes->setMinimumWidth(CardTypes->sizeHintForColumn(0) + 2 * CardTypes->frameWidth() +
                               CardTypes->verticalScrollBar()->sizeHint().width() + TypeListPadding);
}

void TConvertCardTypeForm::ShowCard() {
    FCard.FillTextDisplay(*CardText);
    EDescription->setText(FCard.Description());
    CardShape->setPixmap(QPixmap::fromImage(LayoutBitmap(FCard.Layout()).ToImage()));
}

// A long name is shortened in its middle to the width of the preview below it,
// and shows whole in its tool tip.
void TConvertCardTypeForm::SetFileName(const QString& fileTitle) {
    const int room = TPreviewPanel::PanelSize - LFileNamePrompt->sizeHint().width() - FileRowSpacing;
    LFileName->setText(LFileName->fontMetrics().elidedText(fileTitle, Qt::ElideMiddle, room));
    LFileName->setToolTip(fileTitle);
}

void TConvertCardTypeForm::SetPreview(const TBitmap* bitmap) {
    PPreview->SetPreview(bitmap);
}

TCardCategory TConvertCardTypeForm::SelectedCategory() const {
    const int index = CardTypes->ItemIndex();
    if (index < 0 || index >= CardTypes->Count())
        return FCard.Category;
    return TCardCategory(CardTypes->Objects(index).toInt());
}

QString TConvertCardTypeForm::Description() const {
    return EDescription->text().trimmed();
}

void TConvertCardTypeForm::reject() {
    if (!FOldFormat)
        TDialog::reject();
}

} // namespace brevanto
