/*
 * Edits a table object's settings in a modal dialog with five panels: colours and line size, rows,
 * columns, font, and the OK row with the Default check box. Colour swatches are frames that keep
 * their colour in a dynamic property and show it as their background, so they are read and set
 * through ShapeColor and SetShapeColor. Font choices collect in FWorkFont and the alignment in
 * FCellAlignment as the user clicks. Edit fills the controls from the table, shows the dialog and,
 * on OK, applies the settings and then the row and column moves. When Default is checked and the
 * dialog ends, done stores the settings as the defaults for new tables.
 */
#include "carddoc/dialogs/GridForm.h"

#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/dialogs/ObjectDialogButtons.h"
#include "carddoc/dialogs/UpDown.h"
#include "carddoc/objects/GridObject.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/TypedLetters.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int GridFormHelpContext = 10040;
constexpr int GridFormWidth = 373;
constexpr int GridFormHeight = 412;
const char* const ShapeColorProperty = "shapeColor";

QColor QColorOf(TColor color) {
    // Takes the red, green and blue parts of a TColor to build an opaque QColor.
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Creates a 40 by 20 swatch that starts black. The background fill must be on, or the Window
// colour set by SetShapeColor would not be painted.
QFrame* NewColorShape(QWidget* parent, const QString& name) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setFixedSize(40, 20);
    shape->setAutoFillBackground(true);
    TGridForm::SetShapeColor(shape, clBlack);
    return shape;
}

// An edit of a number with its up-down, both named.
std::pair<TEditNumber*, TUpDown*> NewNumberField(QWidget* parent, const QString& name, int32_t low,
                                                 int32_t high) {
    auto* edit = new TEditNumber(parent);
    edit->setObjectName(name + QStringLiteral("Edit"));
    // The up-down is bound to the edit with the range low..high and starts at low, so every number
    // field opens at its lowest value.
    auto* upDown = new TUpDown(*edit, low, high, parent);
    upDown->setObjectName(name + QStringLiteral("UpDn"));
    upDown->SetPosition(low);
    return {edit, upDown};
}

QToolButton* NewToolButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

// Move radios start disabled; RowMoveClick and ColMoveClick enable them together with their move
// check box.
QRadioButton* NewRadio(QWidget* parent, const QString& name, const QString& text) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    radio->setEnabled(false);
    return radio;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    // The trailing stretch keeps the row's widgets packed to the left.
    row->addStretch();
    return row;
}

} // namespace

TGridForm::TGridForm(QWidget* parent) : TDialog(parent) {
    setWindowTitle(QStringLiteral("Grid Object Properties"));
    SetHelpContext(GridFormHelpContext);
    resize(GridFormWidth, GridFormHeight);
    // The default colour picker starts from the current colour. An invalid result means the user
    // cancelled, and color is left untouched.
    ChooseColor = [this](TColor& color) {
        const QColor chosen = QColorDialog::getColor(QColorOf(color), this);
        if (!chosen.isValid())
            return false;
        color = RGB(chosen.red(), chosen.green(), chosen.blue());
        return true;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateColorRow());
    layout->addWidget(CreateRowGroup());
    layout->addWidget(CreateColGroup());
    layout->addWidget(CreateFontGroup());
    CCenterH = new QCheckBox(QStringLiteral("Center Hori&zontally"), this);
    CCenterH->setObjectName(QStringLiteral("CCenterH"));
    CCenterV = new QCheckBox(QStringLiteral("Center &Vertically"), this);
    CCenterV->setObjectName(QStringLiteral("CCenterV"));
    layout->addLayout(Row({CCenterH, CCenterV}));
    layout->addWidget(CreateButtons());
    // This comes last because the alignment buttons exist only after CreateFontGroup.
    SelectAlignment(taCenter);
}

QWidget* TGridForm::CreateColorRow() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    GridColor = NewColorShape(panel, QStringLiteral("GridColor"));
    // Cells start white; lines keep the black of NewColorShape.
    SetShapeColor(GridColor, clWhite);
    GridBtn = new QPushButton(QStringLiteral("&Grid Color..."), panel);
    GridBtn->setObjectName(QStringLiteral("GridBtn"));
    LineColor = NewColorShape(panel, QStringLiteral("LineColor"));
    LineBtn = new QPushButton(QStringLiteral("&Line Color..."), panel);
    LineBtn->setObjectName(QStringLiteral("LineBtn"));
    // Line size runs from 1 to 10.
    std::tie(LineEdit, LineUpDn) = NewNumberField(panel, QStringLiteral("Line"), 1, 10);
    auto* lineLabel = new QLabel(QStringLiteral("Line &Size:"), panel);
    lineLabel->setBuddy(LineEdit);
    grid->addWidget(GridColor, 0, 0, Qt::AlignHCenter);
    grid->addWidget(LineColor, 0, 1, Qt::AlignHCenter);
    grid->addWidget(lineLabel, 0, 2);
    grid->addWidget(GridBtn, 1, 0);
    grid->addWidget(LineBtn, 1, 1);
    grid->addLayout(Row({LineEdit, LineUpDn}), 1, 2);
    connect(GridBtn, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { PickShapeColor(GridColor); }); });
    connect(LineBtn, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { PickShapeColor(LineColor); }); });
    return panel;
}

QGroupBox* TGridForm::CreateRowGroup() {
    RowGroup = new QGroupBox(QStringLiteral("Row:"), this);
    RowGroup->setObjectName(QStringLiteral("RowGroup"));
    // The row count runs 1..50, and a row move 1..100.
    std::tie(RowEdit, RowUpDn) = NewNumberField(RowGroup, QStringLiteral("Row"), 1, 50);
    auto* label = new QLabel(QStringLiteral("Number of &rows:"), RowGroup);
    label->setBuddy(RowEdit);
    RowMove = new QCheckBox(QStringLiteral("&Move current row:"), RowGroup);
    RowMove->setObjectName(QStringLiteral("RowMove"));
    UpRadio = NewRadio(RowGroup, QStringLiteral("UpRadio"), QStringLiteral("&Up"));
    // Up is checked by default, so a move is upward unless Down is chosen.
    UpRadio->setChecked(true);
    DownRadio = NewRadio(RowGroup, QStringLiteral("DownRadio"), QStringLiteral("&Down"));
    std::tie(RowMoveEdit, RowMoveUpDn) = NewNumberField(RowGroup, QStringLiteral("RowMove"), 1, 100);
    RowMoveEdit->setEnabled(false);
    RowMoveUpDn->setEnabled(false);
    auto* layout = new QVBoxLayout(RowGroup);
    layout->addLayout(Row({label, RowEdit, RowUpDn}));
    layout->addLayout(Row({RowMove, UpRadio, DownRadio, RowMoveEdit, RowMoveUpDn}));
    connect(RowMove, &QCheckBox::clicked, this,
            [this] { RunEventHandler(this, [this] { RowMoveClick(); }); });
    return RowGroup;
}

QGroupBox* TGridForm::CreateColGroup() {
    ColGroup = new QGroupBox(QStringLiteral("Column:"), this);
    ColGroup->setObjectName(QStringLiteral("ColGroup"));
    // The column count runs 1..50, and a column move only 1..10.
    std::tie(ColEdit, ColUpDn) = NewNumberField(ColGroup, QStringLiteral("Col"), 1, 50);
    auto* label = new QLabel(QStringLiteral("Number of &columns:"), ColGroup);
    label->setBuddy(ColEdit);
    ColMove = new QCheckBox(QStringLiteral("Mov&e current column:"), ColGroup);
    ColMove->setObjectName(QStringLiteral("ColMove"));
    LeftRadio = NewRadio(ColGroup, QStringLiteral("LeftRadio"), QStringLiteral("Le&ft"));
    LeftRadio->setChecked(true);
    RightRadio = NewRadio(ColGroup, QStringLiteral("RightRadio"), QStringLiteral("Righ&t"));
    std::tie(ColMoveEdit, ColMoveUpDn) = NewNumberField(ColGroup, QStringLiteral("ColMove"), 1, 10);
    ColMoveEdit->setEnabled(false);
    ColMoveUpDn->setEnabled(false);
    auto* layout = new QVBoxLayout(ColGroup);
    layout->addLayout(Row({label, ColEdit, ColUpDn}));
    layout->addLayout(Row({ColMove, LeftRadio, RightRadio, ColMoveEdit, ColMoveUpDn}));
    connect(ColMove, &QCheckBox::clicked, this,
            [this] { RunEventHandler(this, [this] { ColMoveClick(); }); });
    return ColGroup;
}

QGroupBox* TGridForm::CreateFontGroup() {
    FontGoupBox = new QGroupBox(QStringLiteral("Font"), this);
    FontGoupBox->setObjectName(QStringLiteral("FontGoupBox"));
    FontName = new QFontComboBox(FontGoupBox);
    FontName->setObjectName(QStringLiteral("FontName"));
    // The font's name goes to the document's file.
    SetTextForFile(FontName);
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), FontGoupBox);
    nameLabel->setBuddy(FontName);
    // Font size runs from 5 to 100.
    std::tie(FontSizeEdit, FontSizeUpDn) = NewNumberField(FontGoupBox, QStringLiteral("FontSize"), 5, 100);
    auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), FontGoupBox);
    sizeLabel->setBuddy(FontSizeEdit);
    BoldBtn = NewToolButton(FontGoupBox, QStringLiteral("BoldBtn"), QStringLiteral("B"));
    ItalicBtn = NewToolButton(FontGoupBox, QStringLiteral("ItalicBtn"), QStringLiteral("I"));
    UnderlineBtn = NewToolButton(FontGoupBox, QStringLiteral("UnderlineBtn"), QStringLiteral("U"));
    LeftBtn = NewToolButton(FontGoupBox, QStringLiteral("LeftBtn"), QStringLiteral("Left"));
    CenterBtn = NewToolButton(FontGoupBox, QStringLiteral("CenterBtn"), QStringLiteral("Center"));
    RightBtn = NewToolButton(FontGoupBox, QStringLiteral("RightBtn"), QStringLiteral("Right"));
    auto* justification = new QButtonGroup(FontGoupBox);
    // The button ids are TAlignment values, so the idClicked handler can cast the id straight to
    // FCellAlignment.
    justification->setExclusive(true);
    justification->addButton(LeftBtn, taLeftJustify);
    justification->addButton(CenterBtn, taCenter);
    justification->addButton(RightBtn, taRightJustify);
    FontBtn = new QPushButton(QStringLiteral("C&olor..."), FontGoupBox);
    FontBtn->setObjectName(QStringLiteral("FontBtn"));
    FontColor = NewColorShape(FontGoupBox, QStringLiteral("FontColor"));
    auto* layout = new QVBoxLayout(FontGoupBox);
    layout->addLayout(Row({nameLabel, FontName, sizeLabel, FontSizeEdit, FontSizeUpDn}));
    layout->addLayout(
        Row({BoldBtn, ItalicBtn, UnderlineBtn, LeftBtn, CenterBtn, RightBtn, FontBtn, FontColor}));
    connect(FontName, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { FWorkFont.SetName(font.family()); });
    // Size changes reach FWorkFont as they are typed, through FontSizeEditChange.
    FontSizeEdit->OnChange = [this](QObject*) { FontSizeEditChange(); };
    connect(justification, &QButtonGroup::idClicked, this,
            [this](int id) { FCellAlignment = TAlignment(id); });
    // These handlers read the button's checked state after the click has toggled it.
    connect(BoldBtn, &QToolButton::clicked, this, [this] { StyleClick(BoldBtn, fsBold); });
    connect(ItalicBtn, &QToolButton::clicked, this, [this] { StyleClick(ItalicBtn, fsItalic); });
    connect(UnderlineBtn, &QToolButton::clicked, this, [this] { StyleClick(UnderlineBtn, fsUnderline); });
    connect(FontBtn, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { FontBtnClick(); }); });
    return FontGoupBox;
}

QWidget* TGridForm::CreateButtons() {
    const TObjectDialogButtons buttons = CreateObjectDialogButtons(this);
    // The buttons are kept in fields for showEvent, done and callers.
    Default = buttons.Default;
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    return buttons.Row;
}

TColor TGridForm::ShapeColor(const QFrame* shape) {
    // A frame without the property reads as colour 0; every swatch made by NewColorShape has it
    // set.
    return TColor(shape->property(ShapeColorProperty).toInt());
}

void TGridForm::SetShapeColor(QFrame* shape, TColor color) {
    // The colour is stored as an int so ShapeColor can read it back exactly, and the palette
    // change is what the user sees.
    shape->setProperty(ShapeColorProperty, int(color));
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, QColorOf(color));
    shape->setPalette(palette);
}

void TGridForm::SelectAlignment(TAlignment value) {
    // FCellAlignment keeps the value as given, but any value other than left or right checks the
    // Center button.
    FCellAlignment = value;
    (value == taLeftJustify ? LeftBtn : value == taRightJustify ? RightBtn : CenterBtn)->setChecked(true);
}

void TGridForm::UpdateFontControls() {
    // Pushes FWorkFont to the controls, so it must be set first, as Edit does.
    FontName->setCurrentFont(QFont(FWorkFont.Name()));
    FontSizeUpDn->SetPosition(FWorkFont.Size());
    SetShapeColor(FontColor, FWorkFont.Color());
    BoldBtn->setChecked(FWorkFont.Style().Contains(fsBold));
    ItalicBtn->setChecked(FWorkFont.Style().Contains(fsItalic));
    UnderlineBtn->setChecked(FWorkFont.Style().Contains(fsUnderline));
}

void TGridForm::PickShapeColor(QFrame* shape) {
    // A cancelled choice leaves the swatch unchanged.
    TColor color = ShapeColor(shape);
    if (ChooseColor(color))
        SetShapeColor(shape, color);
}

void TGridForm::FontBtnClick() {
    TColor color = FWorkFont.Color();
    if (!ChooseColor(color))
        return;
    // Both the swatch and FWorkFont take the colour, so StoreDefaults, which reads the swatch, and
    // Edit, which reads the font, agree.
    SetShapeColor(FontColor, color);
    FWorkFont.SetColor(color);
}

// Text that is no number leaves the size as it was; the edit itself refuses it
// when the dialog is confirmed.
void TGridForm::FontSizeEditChange() {
    bool ok = false;
    const int size = FontSizeEdit->text().trimmed().toInt(&ok);
    if (ok)
        FWorkFont.SetSize(size);
}

void TGridForm::StyleClick(QToolButton* button, TFontStyle style) {
    TFontStyles styles = FWorkFont.Style();
    if (button->isChecked())
        styles.Include(style);
    else
        styles.Exclude(style);
    FWorkFont.SetStyle(styles);
}

void TGridForm::RowMoveClick() {
    const bool on = RowMove->isChecked();
    // The move count and direction are enabled only while the move box is checked.
    for (QWidget* w : std::initializer_list<QWidget*>{RowMoveUpDn, RowMoveEdit, UpRadio, DownRadio})
        w->setEnabled(on);
}

void TGridForm::ColMoveClick() {
    const bool on = ColMove->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ColMoveUpDn, ColMoveEdit, LeftRadio, RightRadio})
        w->setEnabled(on);
}

void TGridForm::showEvent(QShowEvent* event) {
    // Default is cleared each time the dialog is shown, so defaults are stored only when it is
    // checked during that showing.
    Default->setChecked(false);
    TDialog::showEvent(event);
}

void TGridForm::done(int result) {
    TDialog::done(result);
    // Only a dialog that really ends stores its settings.
    if (ModalResult() != mrNone && result != mrCancel && Default->isChecked())
        StoreDefaults();
}

void TGridForm::StoreDefaults() {
    // Without a main form there are no defaults to write, so nothing is stored.
    if (!MainForm)
        return;
    TGridDefaults& d = MainForm->Defaults().Grid;
    d.CenterHorizontally = CCenterH->isChecked();
    d.CenterVertically = CCenterV->isChecked();
    d.Color = ShapeColor(GridColor);
    d.LineColor = ShapeColor(LineColor);
    d.LineWidth = LineUpDn->Position();
    d.Columns = ColUpDn->Position();
    d.Rows = RowUpDn->Position();
    d.FontName = FWorkFont.Name();
    // The size comes from the up-down and the font colour from the swatch, not from FWorkFont.
    d.FontSize = FontSizeUpDn->Position();
    d.FontColor = ShapeColor(FontColor);
    d.FontStyle = FWorkFont.Style();
    d.Justification = FCellAlignment;
}

bool TGridForm::Edit(TGridObject& object) {
    // A fresh form per edit means both move boxes start unchecked, and so no move happens unless
    // the user asks for one.
    TGridForm form;
    const TGridObject::TSettings current = object.Settings();
    form.RowUpDn->SetPosition(current.Rows);
    form.ColUpDn->SetPosition(current.Columns);
    form.LineUpDn->SetPosition(current.LineWidth);
    SetShapeColor(form.LineColor, current.LineColor);
    SetShapeColor(form.GridColor, current.Color);
    form.SelectAlignment(current.Alignment);
    form.FWorkFont.SetName(current.FontName);
    form.FWorkFont.SetSize(current.FontSize);
    form.FWorkFont.SetColor(current.FontColor);
    form.FWorkFont.SetStyle(current.FontStyle);
    form.CCenterH->setChecked(object.CenterH);
    form.CCenterV->setChecked(object.CenterV);
    // This must follow the FWorkFont setters above, or the font controls would show the form's
    // initial font.
    form.UpdateFontControls();
    if (form.ShowModal() != mrOk)
        return false;
    TGridObject::TSettings s;
    s.Rows = form.RowUpDn->Position();
    s.Columns = form.ColUpDn->Position();
    s.LineWidth = form.LineUpDn->Position();
    s.LineColor = ShapeColor(form.LineColor);
    s.Color = ShapeColor(form.GridColor);
    s.FontName = form.FWorkFont.Name();
    // The stored size is the up-down's position rather than FWorkFont's size.
    s.FontSize = form.FontSizeUpDn->Position();
    s.FontColor = form.FWorkFont.Color();
    s.FontStyle = form.FWorkFont.Style();
    s.Alignment = form.FCellAlignment;
    object.ApplySettings(s);
    object.CenterH = form.CCenterH->isChecked();
    object.CenterV = form.CCenterV->isChecked();
    if (form.RowMove->isChecked()) {
        const int32_t n = form.RowMoveUpDn->Position();
        // Down gives a positive count and Up a negative one: a move of 3 with Up checked calls
        // MoveCurrentRow(-3).
        object.MoveCurrentRow(form.DownRadio->isChecked() ? n : -n);
    }
    if (form.ColMove->isChecked()) {
        const int32_t n = form.ColMoveUpDn->Position();
        // Right moves by +n and Left by -n. These moves come after ApplySettings, so they work on
        // the new row and column counts.
        object.MoveCurrentColumn(form.RightRadio->isChecked() ? n : -n);
    }
    // Called once, after the settings and both moves are applied.
    object.SettingsChanged();
    return true;
}
