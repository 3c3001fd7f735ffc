/*
 * Edits a field object's properties in a modal dialog. Execute builds the form and points it at
 * the field, so the field's own name is left out of the name checks. It then fills the controls
 * from the field, and on OK writes them back and refreshes the field's area. The shape controls
 * take the content grid's top rows, and the rest sit below and beside them. The font is kept aside
 * in FFont and changed only through FontDialog. Closing runs FormCloseQuery, which checks the name
 * and the formula against the card's other fields.
 */
#include "carddoc/dialogs/FieldForm.h"

#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/dialogs/ColorGrid.h"
#include "carddoc/dialogs/ObjectEdit.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/KindDefaults.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/ListDialog.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/expr/FieldFormula.h"
#include "platform/expr/FormulaError.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int FieldHelpContext = 10041;
constexpr int32_t MostDecimalPlaces = 10;

// The dialog's items are left, centre, right; the field's justification is
// left, right, centre.
constexpr uint8_t JustificationOfItem[] = {TFieldObject::JustifyLeft, TFieldObject::JustifyCenter,
                                           TFieldObject::JustifyRight};

// Maps a field's justification back to its radio item, so
// JustificationOfItem[ItemOfJustification(j)] == j for the three known values; any other value
// gives -1.
int ItemOfJustification(uint8_t justification) {
    for (int item = 0; item < 3; ++item)
        if (JustificationOfItem[item] == justification)
            return item;
    return -1;
}

bool DesktopFontDialog(TFont& font) {
    bool ok = false;
    // The size is kept at least 1, so a stored size of 0 or less still starts the dialog from a
    // positive point size.
    QFont start(font.Name(), std::max(1, font.Size()));
    start.setBold(font.Style().Contains(fsBold));
    start.setItalic(font.Style().Contains(fsItalic));
    start.setUnderline(font.Style().Contains(fsUnderline));
    start.setStrikeOut(font.Style().Contains(fsStrikeOut));
    const QFont chosen = QFontDialog::getFont(&ok, start);
    if (!ok)
        return false;
    font.SetName(chosen.family());
    // QFont::pointSize gives -1 for a font sized in pixels, so the size is clamped to at least 1
    // before it is stored.
    font.SetSize(std::max(1, chosen.pointSize()));
    TFontStyles style;
    if (chosen.bold())
        style.Include(fsBold);
    if (chosen.italic())
        style.Include(fsItalic);
    if (chosen.underline())
        style.Include(fsUnderline);
    if (chosen.strikeOut())
        style.Include(fsStrikeOut);
    font.SetStyle(style);
    return true;
}

} // namespace

TFieldForm::TFieldForm(QWidget* parent)
    : TPropertiesForm(parent, QStringLiteral("Field Object Properties"), FieldHelpContext),
      FontDialog(DesktopFontDialog) {
    // The shape controls are placed in the content grid from row 0; the rows used below start at
    // 4, and the justification box fills rows 0 to 3 of column 2 beside them.
    Shape = std::make_unique<TShapeControls>(this, Content(), 0,
                                             TShapeControls::TCaptions{QStringLiteral("&Color:"),
                                                                       QStringLiteral("&Border Color:"),
                                                                       QStringLiteral("Border &Size:"), 0});
    CCenterH = new QCheckBox(QStringLiteral("Center Hori&zontally"), this);
    CCenterV = new QCheckBox(QStringLiteral("Center &Vertically"), this);
    BFont = new QPushButton(QStringLiteral("&Font..."), this);
    LFormula = new QLabel(QStringLiteral("F&ormula:"), this);
    EFormula = new TEditVerify(this);
    EFormula->SetAnsiOnly(true);
    EFormula->SetMaxLength(255);
    LFormula->setBuddy(EFormula);
    BInsertField = new QPushButton(QStringLiteral("&Insert Field Object Into Formula..."), this);
    LDecimalPlaces = new QLabel(QStringLiteral("&Decimal Places:"), this);
    EDecimalPlaces = new TEditNumber(this);
    EDecimalPlaces->SetLow(0);
    EDecimalPlaces->SetHigh(MostDecimalPlaces);
    LDecimalPlaces->setBuddy(EDecimalPlaces);
    LFieldName = new QLabel(QStringLiteral("Field &Name:"), this);
    EFieldName = new TEditNoBlank(this);
    EFieldName->SetAnsiOnly(true);
    EFieldName->SetMaxLength(255);
    LFieldName->setBuddy(EFieldName);
    Justification = new QGroupBox(QStringLiteral("&Justification"), this);
    Justifications = new QButtonGroup(this);
    auto* items = new QVBoxLayout(Justification);
    const QString names[] = {QStringLiteral("&Left"), QStringLiteral("&Center"), QStringLiteral("&Right")};
    // Each button's id is its index in names, which is also the index into JustificationOfItem, so
    // checkedId() maps straight to a justification.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(names[i], Justification);
        Justifications->addButton(button, i);
        items->addWidget(button);
    }
    CRequired = new QCheckBox(QStringLiteral("Req&uired"), this);
    FieldNames = new TListDialog(this);
    FieldNames->SetCaption(QStringLiteral("Insert Field Object"));
    FieldNames->SetPrompt(QStringLiteral("Field Object To Insert:"));
    FieldNames->SetSorted(true);

    QGridLayout* grid = Content();
    grid->addWidget(CCenterH, 4, 0, 1, 2);
    grid->addWidget(CCenterV, 5, 0, 1, 2);
    grid->addWidget(BFont, 6, 0);
    grid->addWidget(LFormula, 7, 0, 1, 2);
    grid->addWidget(EFormula, 8, 0, 1, 2);
    grid->addWidget(BInsertField, 9, 0, 1, 2);
    grid->addWidget(LDecimalPlaces, 10, 0);
    grid->addWidget(EDecimalPlaces, 10, 1);
    grid->addWidget(LFieldName, 11, 0);
    grid->addWidget(EFieldName, 11, 1);
    grid->addWidget(Justification, 0, 2, 4, 1);
    grid->addWidget(CRequired, 4, 2);
    connect(BFont, &QPushButton::clicked, this, [this] { RunEventHandler(this, [this] { BFontClick(); }); });
    connect(BInsertField, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { BInsertFieldClick(); }); });
    // FormCloseQuery can clear canClose, which keeps the dialog open on a duplicate name or a
    // refused formula.
    OnCloseQuery = [this](QObject*, bool& canClose) { FormCloseQuery(canClose); };
    // The button row is added last, below every row placed above.
    AddButtonRow();
}

TFieldForm::~TFieldForm() = default;

void TFieldForm::BFontClick() {
    TFont font;
    // A copy goes to the dialog, so a cancelled choice leaves FFont as it was; an empty FontDialog
    // makes the button do nothing.
    font.Assign(FFont);
    if (FontDialog && FontDialog(font))
        FFont.Assign(font);
}

QStringList TFieldForm::OtherFieldNames() const {
    QStringList names = GetFieldNames(MainForm ? MainForm->ActiveCard() : nullptr);
    // removeOne drops only the first exact match, so the edited field's own stored name is not
    // counted as a clash with itself.
    if (FField)
        names.removeOne(FField->FieldName());
    return names;
}

void TFieldForm::BInsertFieldClick() {
    // A selection is not replaced: the reference goes in at its start. The list
    // takes the focus, and with it the edit's selection, so it is read first.
    const int start = EFormula->hasSelectedText() ? EFormula->selectionStart() : EFormula->cursorPosition();
    // Names are loaded just before the list is shown, so they reflect the card at this moment;
    // they are cleared again afterwards.
    FieldNames->SetItems(OtherFieldNames());
    if (FieldNames->Execute()) {
        EFormula->deselect();
        EFormula->setCursorPosition(start);
        // For example, with "a+b" and "+b" selected, start is 1, and choosing Total gives
        // "a{Total}+b".
        EFormula->insert(QStringLiteral("{") + FieldNames->Text() + QStringLiteral("}"));
        EFormula->setFocus();
    }
    FieldNames->SetItems({});
}

void TFieldForm::FormCloseQuery(bool& canClose) {
    const QString name = EFieldName->text();
    // The comparison ignores case, so "total" is refused when another field is named "Total"; an
    // empty name skips the check.
    if (!name.isEmpty() && OtherFieldNames().contains(name, Qt::CaseInsensitive)) {
        ErrorBox(QString::fromUtf8(SFieldNameNotUnique));
        EFieldName->setFocus();
        canClose = false;
        return;
    }
    const QString problems = FormulaProblems();
    // Confirming keeps the formula and lets the dialog close; declining returns the focus to the
    // formula and keeps the dialog open.
    if (problems.isEmpty() ||
        ConfirmDefaultNo(problems + QStringLiteral("\n\n") + QString::fromUtf8(SKeepFormulaShown)))
        return;
    EFormula->setFocus();
    canClose = false;
}

QString TFieldForm::FormulaProblems() const {
    const TFieldFormula formula(EFormula->text());
    QStringList fields = OtherFieldNames();
    // The name typed in the dialog counts as a field, so a formula that refers to the edited field
    // under its new name raises no warning.
    fields.append(EFieldName->text());
    // The field a name means, as its name is spelled; empty when none.
    const auto fieldNamed = [&fields](const QString& name) {
        for (const QString& field : fields)
            if (field.compare(name, Qt::CaseInsensitive) == 0)
                return field;
        return QString();
    };
    QStringList lines;
    // A reference is reported only when no field answers to it in any case.
    for (const QString& name : formula.ReferenceNames())
        if (fieldNamed(name).isEmpty())
            lines.append(Format(QString::fromUtf8(SUnknownFieldName), {name}));
    // Every headline-style name is reported. The suggested reference uses the matching field's
    // spelling when one exists, so "<total>" with a field "Total" suggests {Total}; otherwise the
    // name is repeated as written.
    for (const QString& name : formula.HeadlineNames()) {
        const QString field = fieldNamed(name);
        lines.append(Format(QString::fromUtf8(SFormulaHeadlineName), {name, field.isEmpty() ? name : field}));
    }
    // A name used twice in the formula would give the same line twice.
    lines.removeDuplicates();
    return lines.join(u'\n');
}

int TFieldForm::JustificationItem() const {
    // checkedId() is -1 when no radio is checked, for instance after Fill met an unknown
    // justification; that case counts as item 0, left.
    return std::max(0, Justifications->checkedId());
}

void TFieldForm::Fill(const TFieldObject& field) {
    Shape->Fill(field);
    CCenterH->setChecked(field.CenterH);
    CCenterV->setChecked(field.CenterV);
    // QButtonGroup::button returns null for the id -1 of an unknown justification, which leaves no
    // radio checked.
    if (QAbstractButton* button = Justifications->button(ItemOfJustification(field.Justification())))
        button->setChecked(true);
    FFont.Assign(field.Font());
    EFormula->setText(field.Formula());
    EDecimalPlaces->SetValue(field.DecimalPlaces());
    CRequired->setChecked(field.Required());
    EFieldName->setText(field.FieldName());
}

void TFieldForm::Apply(TFieldObject& field) const {
    Shape->Apply(field);
    field.CenterH = CCenterH->isChecked();
    field.CenterV = CCenterV->isChecked();
    field.SetJustification(JustificationOfItem[JustificationItem()]);
    field.SetFont(FFont);
    field.SetFormula(EFormula->text());
    // The edit is limited to 0..MostDecimalPlaces, so the value fits in a byte.
    field.SetDecimalPlaces(uint8_t(EDecimalPlaces->Value()));
    field.SetRequired(CRequired->isChecked());
    field.SetFieldName(EFieldName->text());
}

// Runs after Fill in Execute, so the shape rules work on the field's values.
void TFieldForm::BeforeShowModal() {
    TPropertiesForm::BeforeShowModal();
    Shape->ApplyRules();
}

// Stores the dialog's current values as the defaults for new fields; the formula and the field
// name are not stored.
void TFieldForm::StoreDefaults() {
    TFieldDefaults& d = KindDefaults().Field;
    d.FontName = FFont.Name();
    d.FontSize = int16_t(FFont.Size());
    d.FontColor = FFont.Color();
    d.FontStyle = FFont.Style();
    d.Color = Shape->CColor->ForegroundIndex();
    d.Clear = Shape->CClear->isChecked();
    d.BorderColor = Shape->CBorder->ForegroundIndex();
    d.BorderSize = Shape->BorderSize();
    d.Justification = JustificationOfItem[JustificationItem()];
    d.DecimalPlaces = uint8_t(EDecimalPlaces->Value());
    d.Required = CRequired->isChecked();
    d.CenterHorizontally = CCenterH->isChecked();
    d.CenterVertically = CCenterV->isChecked();
}

bool TFieldForm::Execute(TFieldObject& field) {
    TFieldForm form;
    // Set before Fill, so that OtherFieldNames leaves this field out from the start.
    form.SetField(&field);
    form.Fill(field);
    if (form.ShowModal() != mrOk)
        return false;
    form.Apply(field);
    // The field's area is invalidated only after Apply has changed the field, and FinishObjectEdit
    // is called after that.
    InvalidateObjectArea(field);
    FinishObjectEdit(field);
    return true;
}
