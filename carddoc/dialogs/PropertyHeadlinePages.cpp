/*
 * Builds the headline dialog's controls, one method per part: the text, the preset grid with its
 * buttons, the font, shade and background pages, and the button row. Each method makes a widget
 * owned by the dialog, creates the controls as its children, and stores each one in the public
 * member pointer the rest of the dialog and the tests use. QButtonGroups make radio sets
 * exclusive. Where a group's ids are given, they are the style values themselves (alignment, shade
 * style, text direction index), so the checked id is the value. No signals are connected here, so
 * these methods must run before the controls are wired or filled.
 */
#include "carddoc/dialogs/PropertyHeadline.h"

#include "carddoc/dialogs/UpDown.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TypedLetters.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The pages of the headline dialog: the controls made and laid out. What they
// do is wired in PropertyHeadline.cpp.

namespace {

// The sizes the font size's arrows step through; smaller ones can be typed.
constexpr int32_t HeadlineFontSizeUpDnLow = 5;

} // namespace

// The memo fills the left and takes all spare width (stretch 1). The field button, the centring
// and blank-line boxes and the hidden direction box stack on the right.
QWidget* THeadlineForm::MakeTextPart() {
    auto* part = new QWidget(this);
    auto* layout = new QHBoxLayout(part);
    HeadMemo = new QPlainTextEdit(part);
    // Lines break only where the user types a line break, so the memo holds the headline's lines
    // as they are.
    HeadMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    HeadMemo->setMaximumHeight(80);
    // The text goes to the document's file: OK refuses letters it cannot keep.
    SetTextForFile(HeadMemo);
    layout->addWidget(HeadMemo, 1);
    auto* side = new QVBoxLayout;
    BDatabaseField = new QPushButton(QStringLiteral("&Insert Database Field..."), part);
    CCenterH = new QCheckBox(QStringLiteral("Center &Horizontally"), part);
    CCenterV = new QCheckBox(QStringLiteral("Center &Vertically"), part);
    CDeleteBlankLines = new QCheckBox(QStringLiteral("Delete &Blank Lines"), part);
    for (QWidget* w : std::initializer_list<QWidget*>{BDatabaseField, CCenterH, CCenterV, CDeleteBlankLines})
        side->addWidget(w);
    RTextDirection = new QButtonGroup(part);
    // The index is each radio's id: Right 0, Down 1, Left 2, Up 3.
    const QStringList directions{"Right", "Down", "Left", "Up"};
    auto* directionBox = new QGroupBox(QStringLiteral("Text &Direction"), part);
    auto* directionLayout = new QHBoxLayout(directionBox);
    for (int i = 0; i < directions.size(); ++i) {
        auto* radio = new QRadioButton(directions[i], directionBox);
        RTextDirection->addButton(radio, i);
        directionLayout->addWidget(radio);
    }
    // Checking Right keeps the group from ever having no checked button (checkedId -1) before a
    // headline is loaded.
    RTextDirection->button(0)->setChecked(true);
    // Kept for the headline's direction, which the dialog does not offer.
    directionBox->hide();
    side->addWidget(directionBox);
    layout->addLayout(side);
    return part;
}

// The grid starts with one row of PresetColumns cells; the number of rows is set where the grid is
// filled.
QWidget* THeadlineForm::MakePresetsPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    PresetGrid = new QTableWidget(1, PresetColumns, panel);
    PresetGrid->horizontalHeader()->hide();
    PresetGrid->verticalHeader()->hide();
    PresetGrid->horizontalHeader()->setDefaultSectionSize(PresetCellWidth);
    PresetGrid->verticalHeader()->setDefaultSectionSize(PresetCellHeight);
    // The icon is as big as a cell, so a preset's drawn sample fills its cell.
    PresetGrid->setIconSize(QSize(PresetCellWidth, PresetCellHeight));
    PresetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PresetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PresetGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The three columns share the grid's width, whatever room the style's frame
    // and scroll bar take: the grid scrolls only down.
    PresetGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PresetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Room for three unstretched cells plus the frame on both sides and the vertical scroll bar,
    // which is always shown: with a 1-pixel frame and a 16-pixel scroll bar, 3*111 + 2 + 16 = 351
    // pixels.
    PresetGrid->setMinimumWidth(
        PresetColumns * PresetCellWidth + 2 * PresetGrid->frameWidth() +
        PresetGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, PresetGrid));
    layout->addWidget(PresetGrid, 1);
    auto* buttons = new QVBoxLayout;
    AddPresetBtn = new QPushButton(QStringLiteral("&Add"), panel);
    DeletePresetBtn = new QPushButton(QStringLiteral("&Delete"), panel);
    MoveUpBtn = new QPushButton(QStringLiteral("Move &Up"), panel);
    MoveDnBtn = new QPushButton(QStringLiteral("&Move Down"), panel);
    ReplacePresetBtn = new QPushButton(QStringLiteral("&Replace"), panel);
    // Top to bottom in this order, with the stretch below keeping them at the top.
    for (QPushButton* b : {AddPresetBtn, DeletePresetBtn, MoveUpBtn, MoveDnBtn, ReplacePresetBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    return panel;
}

QWidget* THeadlineForm::MakeFontPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    FontName = new QFontComboBox(page);
    // The same call as on the memo, here on the font name.
    SetTextForFile(FontName);
    FontSizeEdit = new TEditVerify(page);
    FontSizeEdit->setMaximumWidth(60);
    // The up-down is bound to the edit it is given and its arrows step from
    // HeadlineFontSizeUpDnLow to MaxHeadlineFontSize.
    FontSizeUpDn = new TUpDown(*FontSizeEdit, HeadlineFontSizeUpDnLow, MaxHeadlineFontSize, page);
    auto* size = new QHBoxLayout;
    // No gap, so the arrows sit against the size edit.
    size->setSpacing(0);
    size->addWidget(FontSizeEdit);
    size->addWidget(FontSizeUpDn);
    grid->addWidget(FontName, 0, 0, 1, 2);
    grid->addLayout(size, 0, 2);
    auto* styleRow = new QHBoxLayout;
    // Each button goes into the row when it is made, so the row's order is the order of the calls
    // below: B, I, U, then Left, Center, Right.
    const auto toolButton = [page, styleRow](const QString& text, bool checkable) {
        auto* b = new QToolButton(page);
        b->setText(text);
        b->setCheckable(checkable);
        styleRow->addWidget(b);
        return b;
    };
    BoldBtn = toolButton(QStringLiteral("B"), true);
    ItalicBtn = toolButton(QStringLiteral("I"), true);
    UnderlineBtn = toolButton(QStringLiteral("U"), true);
    LeftBtn = toolButton(QStringLiteral("Left"), true);
    CenterBtn = toolButton(QStringLiteral("Center"), true);
    RightBtn = toolButton(QStringLiteral("Right"), true);
    auto* alignment = new QButtonGroup(page);
    alignment->addButton(LeftBtn, taLeftJustify);
    alignment->addButton(CenterBtn, taCenter);
    alignment->addButton(RightBtn, taRightJustify);
    grid->addLayout(styleRow, 1, 0, 1, 3);
    FontSolidRadio = new QRadioButton(QStringLiteral("Solid Color"), page);
    FontGradientRadio = new QRadioButton(QStringLiteral("Gradient Color"), page);
    FontTextureRadio = new QRadioButton(QStringLiteral("Texture"), page);
    FontColorBtn = new QPushButton(QStringLiteral("Color..."), page);
    FontFromBtn = new QPushButton(QStringLiteral("From..."), page);
    FontToBtn = new QPushButton(QStringLiteral("To..."), page);
    FontHorizontal = new QRadioButton(QStringLiteral("Horizontal"), page);
    FontVertical = new QRadioButton(QStringLiteral("Vertical"), page);
    FontTextureBtn = new QPushButton(QStringLiteral("Browse..."), page);
    // The fill radios have no ids. The group only makes them exclusive: checking one unchecks the
    // other two.
    auto* fill = new QButtonGroup(page);
    fill->addButton(FontSolidRadio);
    fill->addButton(FontGradientRadio);
    fill->addButton(FontTextureRadio);
    // A group of its own, so choosing Horizontal or Vertical does not uncheck the chosen fill.
    auto* direction = new QButtonGroup(page);
    direction->addButton(FontHorizontal);
    direction->addButton(FontVertical);
    grid->addWidget(FontSolidRadio, 2, 0);
    grid->addWidget(FontColorBtn, 2, 1);
    FontShape = new QLabel(page);
    FontGradient = new QLabel(page);
    FontImage = new QLabel(page);
    grid->addWidget(FontShape, 2, 2);
    // Each swatch sits right of its buttons: the gradient's in column 3, past To..., and the
    // texture view in Browse...'s row.
    grid->addWidget(FontGradient, 3, 3);
    grid->addWidget(FontImage, 5, 2);
    grid->addWidget(FontGradientRadio, 3, 0);
    grid->addWidget(FontFromBtn, 3, 1);
    grid->addWidget(FontToBtn, 3, 2);
    grid->addWidget(FontHorizontal, 4, 1);
    grid->addWidget(FontVertical, 4, 2);
    grid->addWidget(FontTextureRadio, 5, 0);
    grid->addWidget(FontTextureBtn, 5, 1);
    // The controls keep their sizes, at the top left of the page.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(6, 1);
    return page;
}

// Shadow and highlight side by side, each with its direction, depth, style and
// colour in the same rows.
QWidget* THeadlineForm::MakeShadePage() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    // The pickers, sliders, groups, buttons and labels are taken by reference, so each call sets
    // the members for its box; the same rows are laid out for both.
    const auto shade = [&](const QString& title, TEsDirectionPicker*& picker, QSlider*& track,
                           QButtonGroup*& group, QPushButton*& color, QLabel*& swatch) {
        auto* box = new QGroupBox(title, page);
        auto* grid = new QGridLayout(box);
        picker = new TEsDirectionPicker(box);
        // For example "Shadow direction" or "Highlight direction".
        picker->setAccessibleName(title + QStringLiteral(" direction"));
        auto* directionLabel = new QLabel(QStringLiteral("Direction:"), box);
        directionLabel->setBuddy(picker);
        grid->addWidget(directionLabel, 0, 0, Qt::AlignTop);
        grid->addWidget(picker, 0, 1, Qt::AlignLeft);
        track = new QSlider(Qt::Horizontal, box);
        // Depth runs from 0 to 10, one tick per step.
        track->setRange(0, 10);
        track->setTickPosition(QSlider::TicksBelow);
        auto* depthLabel = new QLabel(QStringLiteral("Depth:"), box);
        depthLabel->setBuddy(track);
        grid->addWidget(depthLabel, 1, 0);
        grid->addWidget(track, 1, 1);
        auto* styles = new QGroupBox(QStringLiteral("Style"), box);
        auto* stylesLayout = new QVBoxLayout(styles);
        group = new QButtonGroup(styles);
        // The radio ids are the shade styles, so the group's checked id is the style.
        for (auto [text, style] : {std::pair{"Plain", ssPlain}, std::pair{"Extrude", ssExtrude},
                                   std::pair{"Graduate", ssGraduated}}) {
            auto* radio = new QRadioButton(QString::fromLatin1(text), styles);
            group->addButton(radio, style);
            stylesLayout->addWidget(radio);
        }
        grid->addWidget(styles, 2, 0, 1, 2);
        color = new QPushButton(QStringLiteral("Color..."), box);
        swatch = new QLabel(box);
        // A fixed 40 by 16 pixels, so the swatch keeps its size whatever the row's width.
        swatch->setFixedSize(HeadlineSwatchSize);
        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(color);
        colorRow->addWidget(swatch);
        colorRow->addStretch();
        grid->addLayout(colorRow, 3, 0, 1, 2);
        // The empty fifth row takes the spare height, keeping the box's rows at its top.
        grid->setRowStretch(4, 1);
        layout->addWidget(box);
    };
    // Shadow on the left, Highlight on the right, in call order.
    shade(QStringLiteral("Shadow"), ShadowDirection, ShadowTrack, ShadowGroup, ShadowColorBtn, ShadowShape);
    shade(QStringLiteral("Highlight"), HighDirection, HighTrack, HighGroup, HighColorBtn, HighShape);
    return page;
}

// Laid out like the font page: one row per fill with its buttons and swatch, then the border's
// colour, size and swatch.
QWidget* THeadlineForm::MakeBackPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    TransparentRadio = new QRadioButton(QStringLiteral("&Transparent"), page);
    BackSolidRadio = new QRadioButton(QStringLiteral("&Solid Color"), page);
    BackGradientRadio = new QRadioButton(QStringLiteral("&Gradient Color"), page);
    BackTextureRadio = new QRadioButton(QStringLiteral("Te&xture"), page);
    BackColorBtn = new QPushButton(QStringLiteral("Color..."), page);
    BackFromBtn = new QPushButton(QStringLiteral("From..."), page);
    BackToBtn = new QPushButton(QStringLiteral("To..."), page);
    BackHorizontal = new QRadioButton(QStringLiteral("Horizontal"), page);
    BackVertical = new QRadioButton(QStringLiteral("Vertical"), page);
    BackTextureBtn = new QPushButton(QStringLiteral("Browse..."), page);
    BorderColorBtn = new QPushButton(QStringLiteral("Border Color..."), page);
    BorderSizeEdit = new QSpinBox(page);
    // The border size can be from 0 to THeadlineText::MaxBorderSize only.
    BorderSizeEdit->setRange(0, THeadlineText::MaxBorderSize);
    // Transparent is one of the exclusive background choices, so it unchecks any fill.
    auto* back = new QButtonGroup(page);
    for (QRadioButton* r : {TransparentRadio, BackSolidRadio, BackGradientRadio, BackTextureRadio})
        back->addButton(r);
    // Separate from the fill group, as on the font page.
    auto* direction = new QButtonGroup(page);
    direction->addButton(BackHorizontal);
    direction->addButton(BackVertical);
    grid->addWidget(TransparentRadio, 0, 0);
    grid->addWidget(BackSolidRadio, 1, 0);
    grid->addWidget(BackColorBtn, 1, 1);
    grid->addWidget(BackGradientRadio, 2, 0);
    grid->addWidget(BackFromBtn, 2, 1);
    grid->addWidget(BackToBtn, 2, 2);
    grid->addWidget(BackHorizontal, 3, 1);
    grid->addWidget(BackVertical, 3, 2);
    grid->addWidget(BackTextureRadio, 4, 0);
    grid->addWidget(BackTextureBtn, 4, 1);
    grid->addWidget(BorderColorBtn, 5, 0);
    grid->addWidget(BorderSizeEdit, 5, 1);
    BackShape = new QLabel(page);
    BackGradient = new QLabel(page);
    BackImage = new QLabel(page);
    BorderShape = new QLabel(page);
    grid->addWidget(BackShape, 1, 2);
    grid->addWidget(BackGradient, 2, 3);
    grid->addWidget(BackImage, 4, 2);
    grid->addWidget(BorderShape, 5, 2);
    // As on the font page, the controls keep their sizes at the top left.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(6, 1);
    return page;
}

// Default and Revert on the left, the stretch pushing OK, Cancel and Help to the right.
QWidget* THeadlineForm::MakeButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    CDefault = new QCheckBox(QStringLiteral("Default"), row);
    RevertBtn = new QPushButton(QStringLiteral("R&evert"), row);
    OK = new TOKButton(row);
    OK->setEnabled(false);
    layout->addWidget(CDefault);
    layout->addWidget(RevertBtn);
    layout->addStretch();
    layout->addWidget(OK);
    // Cancel and Help are kept only as children of the row, which deletes them with it.
    layout->addWidget(new TCancelButton(row));
    layout->addWidget(new THelpButton(row));
    return row;
}
