/*
 * Builds the field dialog's controls and fills the type list from the editor's allowed types plus
 * the types its fields already use, then sizes the form to that list. BeforeShowModal loads either
 * the defaults or the field of the editor grid's selected row. AfterModalOK writes the name, type,
 * size and required flag back into the editor's field list, appending a new field when adding, and
 * then refills the grid. Each list item carries its enum value as object data, so the chosen type
 * is read through that value, not through the item's position.
 */
#include "foundation/database/FieldEditForm.h"

#include "foundation/database/EditDatabaseForm.h"
#include "foundation/database/FieldGrid.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

constexpr int FormWidth = 330;
constexpr int Margin = 8;

} // namespace

TFieldEditForm::TFieldEditForm(TEditDatabaseForm* editor, bool changing)
    : TDialog(editor), FEditor(editor), FChanging(changing) {
    FControls = new QWidget(this);
    LFieldName = new QLabel(QStringLiteral("Field &Name:"), FControls);
    EFieldName = new TEditNoBlank(FControls);
    EFieldName->SetMaxLength(TDatabaseField::MaxNameLength);
    // Every table format keeps its field names in Windows-1252.
    EFieldName->SetAnsiOnly(true);
    LFieldName->setBuddy(EFieldName);
    LFieldType = new QLabel(QStringLiteral("Field &Type:"), FControls);
    EFieldType = new TDragListBox(FControls);
    LFieldType->setBuddy(EFieldType);
    LFieldSize = new QLabel(QStringLiteral("Field &Size:"), FControls);
    EFieldSize = new QSpinBox(FControls);
    LFieldSize->setBuddy(EFieldSize);
    ERequired = new QCheckBox(QStringLiteral("&Required"), FControls);
    BOK = new TOKButton(this);
    BCancel = new TCancelButton(this);

    auto* layout = new QGridLayout(FControls);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LFieldName, 0, 0);
    layout->addWidget(EFieldName, 0, 1, 1, 2);
    layout->addWidget(LFieldType, 1, 0, Qt::AlignTop);
    // The type list spans rows 1 to 3 of column 1, the only stretching column. The size label,
    // spin box and checkbox stack beside it in column 2.
    layout->addWidget(EFieldType, 1, 1, 3, 1);
    layout->addWidget(LFieldSize, 1, 2);
    layout->addWidget(EFieldSize, 2, 2, Qt::AlignTop);
    layout->addWidget(ERequired, 3, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);

    EFieldType->OnClick = [this](QObject* sender) { EFieldTypeClick(sender); };
    // The list must be filled before PlaceControls, because ButtonTop depends on how many items
    // the list has.
    FillTypeList();
    PlaceControls();
}

TFieldEditForm::~TFieldEditForm() = default;

// Every allowed type, and every type a field of the list already has, in the
// order of the enumeration.
void TFieldEditForm::FillTypeList() {
    // Adding the types of the existing fields lets a field whose type is no longer allowed still
    // be shown and selected while it is being changed.
    TFieldTypeSet shown = FEditor->AllowedTypes();
    TDatabaseFieldTable& fields = FEditor->Fields();
    for (int32_t i = 0; i < fields.Count(); ++i)
        shown.Include(fields.GetItem(i)->FieldType());
    // Items are added in enum order, each storing its enum value, so positions in the list need
    // not match enum values once types are left out.
    for (int type = 0; type < EditFieldTypeCount; ++type)
        if (shown.Contains(static_cast<TEditFieldType>(type)))
            EFieldType->AddItem(EditFieldTypeName(static_cast<TEditFieldType>(type)), type);
}

int TFieldEditForm::ButtonTop() const {
    // For example, with 5 types and an item height of 16, max(5, 7) is 7, so the result is 7 * 16
    // + 33 = 145.
    return std::max(EFieldType->Count(), 7) * EFieldType->ItemHeight() + 33;
}

void TFieldEditForm::PlaceControls() {
    const int top = ButtonTop();
    // The form's own width, or more where the controls need it with the desktop's font.
    const int formWidth = std::max(FormWidth, FControls->minimumSizeHint().width() + 2 * Margin);
    FControls->setGeometry(Margin, Margin, formWidth - 2 * Margin, top - 2 * Margin);
    // The two buttons are right-aligned using OK's width for both. With a width of 330 and a
    // button width of 75, OK starts at 330 - 8 - 150 - 8 = 164 and Cancel at 164 + 75 + 8 = 247.
    const int buttonsLeft = formWidth - Margin - 2 * BOK->sizeHint().width() - Margin;
    BOK->setGeometry(buttonsLeft, top, BOK->sizeHint().width(), BOK->sizeHint().height());
    BCancel->setGeometry(BOK->geometry().right() + 1 + Margin, top, BCancel->sizeHint().width(),
                         BCancel->sizeHint().height());
    setFixedSize(formWidth, top + 60);
}

void TFieldEditForm::SelectType(TEditFieldType type) {
    // Matches on the stored enum value, because the list may skip types.
    for (int i = 0; i < EFieldType->Count(); ++i)
        if (EFieldType->Objects(i).toInt() == type)
            EFieldType->SetItemIndex(i);
}

TEditFieldType TFieldEditForm::SelectedType() const {
    // With nothing selected (-1), the first item is read instead.
    int index = std::max(EFieldType->ItemIndex(), 0);
    return static_cast<TEditFieldType>(EFieldType->Objects(index).toInt());
}

void TFieldEditForm::ApplySizeRule(TEditFieldType type) {
    TSizeRule rule = SizeRule(type);
    LFieldSize->setEnabled(rule.HasSize);
    EFieldSize->setEnabled(rule.HasSize);
    // The range is set before the value so that the new default is not clamped by the old type's
    // range. A type without a size gets the range 0..0 and the value 0.
    EFieldSize->setRange(rule.Low, rule.High);
    EFieldSize->setValue(rule.Default);
}

void TFieldEditForm::EFieldTypeClick(QObject* sender) {
    ApplySizeRule(SelectedType());
}

void TFieldEditForm::BeforeShowModal() {
    if (!FChanging) {
        setWindowTitle(QLatin1String(SAddingFieldCaption));
        // When adding, the dialog starts on the first listed type with that type's default size.
        EFieldType->SetItemIndex(0);
        ApplySizeRule(SelectedType());
        return;
    }
    setWindowTitle(QLatin1String(SChangingFieldCaption));
    const int row = FEditor->FieldGrid->Row();
    // With no valid selected row, the controls keep the state the constructor left them in.
    if (row < 0 || row >= FEditor->Fields().Count())
        return;
    const TDatabaseField* field = FEditor->Fields().GetItem(row);
    EFieldName->setText(field->Name());
    SelectType(field->FieldType());
    // The size rule is applied before the field's own size is set, so the stored size replaces the
    // default. The spin box clamps that size to the type's range.
    ApplySizeRule(field->FieldType());
    EFieldSize->setValue(field->Size());
    ERequired->setChecked(field->Required());
}

void TFieldEditForm::AfterModalOK() {
    TDatabaseFieldTable& fields = FEditor->Fields();
    const int row = FEditor->FieldGrid->Row();
    TDatabaseField* field = nullptr;
    // When changing but the row is out of range, a new field is appended, just as when adding.
    if (FChanging && row >= 0 && row < fields.Count()) {
        field = fields.GetItem(row);
    } else {
        auto added = std::make_unique<TDatabaseField>();
        added->SetIsNew(true);
        field = fields.AddField(std::move(added));
    }
    const TEditFieldType type = SelectedType();
    field->SetName(EFieldName->text().trimmed());
    field->SetFieldType(type);
    // Types without a size always store 0, whatever the spin box shows.
    field->SetSize(static_cast<int16_t>(SizeRule(type).HasSize ? EFieldSize->value() : 0));
    field->SetRequired(ERequired->isChecked());
    FEditor->FillGrid();
    // After the refill, the grid moves to a newly added field when it sits last in the list.
    if (field->IsNew() && field == fields.GetItem(fields.Count() - 1))
        FEditor->FieldGrid->SetRow(fields.Count() - 1);
}
