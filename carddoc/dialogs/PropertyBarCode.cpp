/*
 * Edits a bar code object in a modal form: Execute fills the controls from the object, shows the
 * dialog, and on OK invalidates the object's area, copies the controls back and finishes the edit.
 * The data comes either from the Data edit or from a merge field of the active card's database,
 * and the checkbox handler enables one side or the other. CloseQuery refuses OK for a field name
 * the document cannot keep, and a checked Default box stores type, centring and show-text as the
 * defaults for new bar codes.
 */
#include "carddoc/dialogs/PropertyBarCode.h"

#include "carddoc/Card.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/dialogs/ObjectEdit.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/KindDefaults.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/barcode/BarcodeData.h"
#include "platform/db/Table.h"
#include "platform/rtl/EventBoundary.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int BarCodeHelpContext = 10033;

// A card counts only when it names a database file; the null result disables the merge-field
// option and, in FormCreate, leaves the field list empty.
TCard* ActiveCardWithDatabase() {
    TCard* card = MainForm ? MainForm->ActiveCard() : nullptr;
    return card && !card->DatabaseFile().isEmpty() ? card : nullptr;
}

} // namespace

TBarCodeForm::TBarCodeForm(QWidget* parent)
    : TPropertiesForm(parent, QStringLiteral("Bar Code Object Properties"), BarCodeHelpContext) {
    LType = new QLabel(QStringLiteral("Bar Code &Type:"), this);
    LBarCodeType = new TDragListBox(this);
    // List rows follow the enum order, so row i is TBarCodeType(i); Fill, Apply and StoreDefaults
    // rely on that to convert between row and type.
    for (int i = 0; i < BarCodeTypeCount; ++i)
        LBarCodeType->addItem(BarCodeTypeName(TBarCodeType(i)));
    LType->setBuddy(LBarCodeType);
    LData = new QLabel(QStringLiteral("&Data:"), this);
    EData = new TEditVerify(this);
    // The data goes to the document's file.
    EData->SetAnsiOnly(true);
    EData->SetMaxLength(255);
    LData->setBuddy(EData);
    LSampleCaption = new QLabel(QStringLiteral("Sample Data:"), this);
    LSample = new QLabel(this);
    CUseDatabaseField = new QCheckBox(QStringLiteral("&Use Database Field"), this);
    LDBField = new QLabel(QStringLiteral("Database &Field:"), this);
    LDatabaseField = new TDragListBox(this);
    LDBField->setBuddy(LDatabaseField);
    CShowText = new QCheckBox(QStringLiteral("&Show Text"), this);
    CCenterH = new QCheckBox(QStringLiteral("Center Hori&zontally"), this);
    CCenterV = new QCheckBox(QStringLiteral("Center &Vertically"), this);

    QGridLayout* grid = Content();
    grid->addWidget(LType, 0, 0);
    grid->addWidget(LBarCodeType, 1, 0, 5, 1);
    grid->addWidget(LData, 0, 1);
    grid->addWidget(EData, 1, 1);
    grid->addWidget(LSampleCaption, 2, 1);
    grid->addWidget(LSample, 3, 1);
    grid->addWidget(CUseDatabaseField, 4, 1);
    grid->addWidget(LDBField, 0, 2);
    grid->addWidget(LDatabaseField, 1, 2, 5, 1);
    grid->addWidget(CShowText, 6, 0);
    grid->addWidget(CCenterH, 6, 1);
    grid->addWidget(CCenterV, 6, 2);
    // Changing the type refreshes the sample text, and toggling the checkbox swaps which data
    // controls are enabled.
    connect(LBarCodeType, &QListWidget::currentRowChanged, this,
            [this] { RunEventHandler(this, [this] { LBarCodeTypeClick(); }); });
    connect(CUseDatabaseField, &QCheckBox::toggled, this,
            [this] { RunEventHandler(this, [this] { CUseDatabaseFieldClick(); }); });
    AddButtonRow();
    resize(523, 185);
    // FormCreate runs once at construction, so the field list holds the fields of the card active
    // when the form is made.
    FormCreate();
}

void TBarCodeForm::FormCreate() {
    const TCard* card = ActiveCardWithDatabase();
    if (!card || !card->Database())
        return;
    LDatabaseField->addItems(card->Database()->GetFieldNames());
    // The first field is selected so that Apply has a current item even if the user never touches
    // the list.
    LDatabaseField->setCurrentRow(0);
}

void TBarCodeForm::LBarCodeTypeClick() {
    // currentRow is -1 when nothing is selected; clamping to 0 shows the first type's sample
    // instead of converting -1 to a type.
    const int row = std::max(0, LBarCodeType->currentRow());
    LSample->setText(TBarCodeObject::SampleData(TBarCodeType(row)));
}

void TBarCodeForm::CUseDatabaseFieldClick() {
    const bool field = CUseDatabaseField->isChecked();
    LDBField->setEnabled(field);
    LDatabaseField->setEnabled(field);
    LData->setEnabled(!field);
    EData->setEnabled(!field);
}

bool TBarCodeForm::CloseQuery() {
    // Only an OK close with a merge field is checked; with no current item the message is empty
    // and the close goes on.
    if (ModalResult() == mrOk && CUseDatabaseField->isChecked()) {
        const QListWidgetItem* item = LDatabaseField->currentItem();
        if (const QString refused = item ? FieldNameNotKeptMessage(item->text()) : QString(); !refused.isEmpty()) {
            InformationBox(refused);
            LDatabaseField->setFocus();
            // Returning false keeps the dialog open with focus on the list, so the user can pick
            // another field.
            return false;
        }
    }
    return TPropertiesForm::CloseQuery();
}

void TBarCodeForm::BeforeShowModal() {
    TPropertiesForm::BeforeShowModal();
    // Execute calls Fill before showing, so calling both handlers here brings the sample and the
    // enabled states in line with the loaded values even where setting a control raised no signal.
    CUseDatabaseField->setEnabled(ActiveCardWithDatabase() != nullptr);
    LBarCodeTypeClick();
    CUseDatabaseFieldClick();
}

void TBarCodeForm::Fill(const TBarCodeObject& barCode) {
    CCenterH->setChecked(barCode.CenterH);
    CCenterV->setChecked(barCode.CenterV);
    LBarCodeType->setCurrentRow(barCode.Symbology());
    CShowText->setChecked(barCode.ShowText());
    CUseDatabaseField->setChecked(barCode.UseDatabaseField());
    if (barCode.UseDatabaseField()) {
        const QList<QListWidgetItem*> found = LDatabaseField->findItems(barCode.Data(), Qt::MatchFixedString);
        // MatchFixedString matches without regard to case; a stored field name that is not in the
        // list falls back to the first row.
        LDatabaseField->setCurrentRow(found.isEmpty() ? 0 : LDatabaseField->row(found.front()));
    } else {
        // The start character older documents' Code 128 data begins with is
        // not shown as a letter: the edit holds the data the code encodes.
        EData->setText(BarcodeEncodedData(barCode.Symbology(), barCode.Data()));
    }
}

void TBarCodeForm::Apply(TBarCodeObject& barCode) const {
    barCode.CenterH = CCenterH->isChecked();
    barCode.CenterV = CCenterV->isChecked();
    barCode.SetSymbology(TBarCodeType(std::max(0, LBarCodeType->currentRow())));
    barCode.SetUseDatabaseField(CUseDatabaseField->isChecked());
    if (barCode.UseDatabaseField()) {
        // Without a merge table the list is empty and the field's name stays.
        if (const QListWidgetItem* item = LDatabaseField->currentItem())
            barCode.SetData(item->text());
    } else {
        barCode.SetData(EData->text());
    }
    barCode.SetShowText(CShowText->isChecked());
}

void TBarCodeForm::StoreDefaults() {
    TBarCodeDefaults& d = KindDefaults().BarCode;
    d.CenterHorizontally = CCenterH->isChecked();
    d.CenterVertically = CCenterV->isChecked();
    // The type is stored as a byte, with the row clamped for the same -1 case as in
    // LBarCodeTypeClick.
    d.BarCodeType = uint8_t(std::max(0, LBarCodeType->currentRow()));
    d.ShowText = CShowText->isChecked();
}

bool TBarCodeForm::Execute(TBarCodeObject& barCode) {
    TBarCodeForm form;
    form.Fill(barCode);
    if (form.ShowModal() != mrOk)
        return false;
    // The area is invalidated before Apply, so the region the object covered before the change is
    // repainted; FinishObjectEdit then deals with the changed object.
    InvalidateObjectArea(barCode);
    form.Apply(barCode);
    FinishObjectEdit(barCode);
    return true;
}
