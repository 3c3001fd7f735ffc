#include "carddoc/dialogs/PropertyHeadline.h"

#include "carddoc/Card.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/dialogs/EsDirectionPicker.h"
#include "carddoc/dialogs/HeadlinePresets.h"
#include "carddoc/dialogs/HeadlineSample.h"
#include "carddoc/dialogs/UpDown.h"
#include "carddoc/objects/Headline.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/ListDialog.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TypedLetters.h"
#include "foundation/pictures/OpenImageDialog.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/Table.h"
#include "platform/db/core/FieldText.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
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

namespace {

constexpr int PresetColumns = 3;
constexpr int PresetCellWidth = 111;
constexpr int PresetCellHeight = 93;
constexpr int HeadlineHelpContext = 10015;
constexpr int FieldListHelpContext = 10027;
constexpr TCardCategory HeadlineBannerDocument = 12;
// The sizes the font size's arrows step through; smaller ones can be typed.
constexpr int32_t HeadlineFontSizeUpDnLow = 5;
constexpr const char* STextureOutsideFolder =
    "Only pictures in the Textures folder %s serve as textures, so that a document never reads other files "
    "of your computer. Please choose a picture of that folder.";
constexpr const char* SPresetsChangedElsewhere =
    "The Preset Styles were changed by another copy of the program meanwhile. Your changes to the Preset "
    "Styles were not saved.";

// The preset shown in a grid cell: the sample line drawn into the cell's size.
QPixmap HeadlinePresetPicture(THeadlineText& sample, const THeadlineStyle& style) {
    style.ApplyTo(sample);
    sample.FitBounds();
    QImage image(PresetCellWidth, PresetCellHeight, QImage::Format_RGB32);
    image.fill(ColorToQColor(clBtnFace));
    {
        TCanvas canvas(image);
        const int w = std::min(sample.width(), PresetCellWidth);
        const int h = std::min(sample.height(), PresetCellHeight);
        const int x = (PresetCellWidth - w) / 2, y = (PresetCellHeight - h) / 2;
        sample.DrawTo(canvas, TRect{x, y, x + w, y + h});
    }
    return QPixmap::fromImage(image);
}

constexpr QSize HeadlineSwatchSize(40, 16);
constexpr QSize HeadlinePictureViewSize(40, 40);

// A colour swatch: one colour, or a gradient between two.
void SetHeadlineSwatch(QLabel* swatch, TColor from, TColor to, bool vertical) {
    QPixmap pixmap(HeadlineSwatchSize);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, vertical ? 0 : HeadlineSwatchSize.width(),
                             vertical ? HeadlineSwatchSize.height() : 0);
    gradient.setColorAt(0, ColorToQColor(from));
    gradient.setColorAt(1, ColorToQColor(to));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(Qt::black);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    swatch->setPixmap(pixmap);
}

// A texture picture, shrunk to the view; empty without one.
void SetHeadlinePictureView(QLabel* view, const QImage& picture) {
    if (picture.isNull()) {
        view->clear();
        return;
    }
    view->setPixmap(QPixmap::fromImage(picture.scaled(HeadlinePictureViewSize, Qt::KeepAspectRatio)));
}

template <class Handler>
void OnHeadlineFormClick(QAbstractButton* button, QWidget* owner, Handler handler) {
    QObject::connect(button, &QAbstractButton::clicked, owner,
                     [owner, handler] { RunEventHandler(owner, handler); });
}

QString HeadlineMemoToText(const QString& memo) {
    QString text = memo;
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// A picture format a texture can be read from. Reader is the image reader's
// name of the format; none for the formats read by our own readers (PCX and the
// metafiles).
struct THeadlineTextureFormat {
    const char* Description;
    const char* Patterns;
    const char* Reader;
};

const THeadlineTextureFormat HeadlineTextureFormats[] = {
    {"Windows Bitmap (*.bmp)", "*.bmp", "bmp"},
    {"CompuServe GIF (*.gif)", "*.gif", "gif"},
    {"JPEG File Interchange Format (*.jpg;*.jpeg)", "*.jpg;*.jpeg", "jpeg"},
    {"PC Paintbrush (*.pcx)", "*.pcx", nullptr},
    {"Portable Network Graphics (*.png)", "*.png", "png"},
    {"Tagged Image File Format (*.tif;*.tiff)", "*.tif;*.tiff", "tiff"},
    {"Kodak Photo CD (*.pcd)", "*.pcd", "pcd"},
    {"Windows Enhanced Metafile (*.emf)", "*.emf", nullptr},
    {"Windows Metafile (*.wmf)", "*.wmf", nullptr},
    {"Truevision Targa (*.tga)", "*.tga", "tga"},
};

// Only formats this system can read are offered: the image readers come from
// plug-ins, and a format without one would give a texture that never shows.
bool CanReadHeadlineTextureFormat(const THeadlineTextureFormat& format) {
    return !format.Reader || QImageReader::supportedImageFormats().contains(QByteArray(format.Reader));
}

// The picture dialog set up to pick a texture, starting at the current one: in its
// folder, else in the Textures folder.
void SetUpHeadlineTexturePicker(TOpenImageDialog& dialog, const QString& current) {
    dialog.setWindowTitle(QStringLiteral("Select Texture"));
    dialog.SetFilter(HeadlineTextureFilter());
    const QFileInfo file(current);
    dialog.setDirectory(current.contains(u'/') ? file.path() : GetTexturesFolder());
    if (!current.isEmpty())
        dialog.selectFile(file.fileName());
}

QString HeadlineTextToMemo(const QString& text) {
    QString memo = text;
    return memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

THeadlineForm::THeadlineForm(const QString& presetsFile, QWidget* parent)
    : TDialog(parent), FPresets(std::make_unique<THeadlinePresets>(presetsFile)) {
    setWindowTitle(QStringLiteral("Headline Object Properties"));
    SetHelpContext(HeadlineHelpContext);
    resize(560, 480);
    PickColor = [this](TColor& color) {
        const QColor chosen = QColorDialog::getColor(ColorToQColor(color), this);
        if (!chosen.isValid())
            return false;
        color = RGB(chosen.red(), chosen.green(), chosen.blue());
        return true;
    };
    PickTexture = [this](const QString& current) {
        TOpenImageDialog dialog(this);
        SetUpHeadlineTexturePicker(dialog, current);
        return dialog.Execute() ? dialog.FileName() : QString();
    };
    PickField = [](const QStringList& names) {
        TListDialog dialog;
        dialog.SetCaption(QStringLiteral("Insert Database Field"));
        dialog.SetPrompt(QStringLiteral("Pick the database field to insert:"));
        dialog.SetHelpContext(FieldListHelpContext);
        dialog.SetItems(names);
        dialog.SetItemIndex(0);
        return dialog.Execute() ? dialog.ItemIndex() : -1;
    };
    ConfirmChange = [](const QString& question) { return Confirm(question); };

    FReference = new THeadlineText(this);
    FReference->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeTextPart());
    auto* styles = new QHBoxLayout;
    PresetRadio = new QRadioButton(QStringLiteral("&Preset Styles"), this);
    CustomRadio = new QRadioButton(QStringLiteral("&Customize"), this);
    styles->addWidget(PresetRadio);
    styles->addWidget(CustomRadio);
    styles->addStretch();
    layout->addLayout(styles);
    FStyleStack = new QStackedWidget(this);
    FStyleStack->addWidget(MakePresetsPanel());
    auto* pages = new QTabWidget(this);
    pages->addTab(MakeFontPage(), QStringLiteral("Font"));
    pages->addTab(MakeShadePage(), QStringLiteral("Shadow / Highlight"));
    pages->addTab(MakeBackPage(), QStringLiteral("Background / Border"));
    FStyleStack->addWidget(pages);
    auto* middle = new QHBoxLayout;
    middle->addWidget(FStyleStack, 1);
    auto* sample = new QGroupBox(this);
    auto* sampleLayout = new QVBoxLayout(sample);
    // The look the dialog edits sizes itself to its lines; the sample draws it
    // reduced to fit the box when it is larger.
    FPreview = new THeadlineText(this);
    FPreview->hide();
    FPreview->SetLines({QStringLiteral("Headline"), QStringLiteral("Sample Text")});
    FSample = new THeadlineSample(*FPreview, sample);
    FSample->setMinimumSize(160, 120);
    sampleLayout->addWidget(FSample);
    middle->addWidget(sample);
    layout->addLayout(middle);
    layout->addWidget(MakeButtons());
    FPresetSample = new THeadlineText(this);
    FPresetSample->hide();
    FPresetSample->SetLines({QStringLiteral("Aa")});
    PresetRadio->setChecked(true);
    Connect();
    FillPresetGrid();
    const TCard* card = MainForm ? MainForm->ActiveCard() : nullptr;
    BDatabaseField->setEnabled(card && !card->DatabaseFile().isEmpty());
}

// Preset changes are kept however the dialog was closed (OK, Cancel, Escape or
// the close box): they are written back when it goes.
THeadlineForm::~THeadlineForm() {
    RunEventHandler(this, [this] { SavePresets(); });
}

QWidget* THeadlineForm::MakeTextPart() {
    auto* part = new QWidget(this);
    auto* layout = new QHBoxLayout(part);
    HeadMemo = new QPlainTextEdit(part);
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
    const QStringList directions{"Right", "Down", "Left", "Up"};
    auto* directionBox = new QGroupBox(QStringLiteral("Text &Direction"), part);
    auto* directionLayout = new QHBoxLayout(directionBox);
    for (int i = 0; i < directions.size(); ++i) {
        auto* radio = new QRadioButton(directions[i], directionBox);
        RTextDirection->addButton(radio, i);
        directionLayout->addWidget(radio);
    }
    RTextDirection->button(0)->setChecked(true);
    // Kept for the headline's direction, which the dialog does not offer.
    directionBox->hide();
    side->addWidget(directionBox);
    layout->addLayout(side);
    return part;
}

QWidget* THeadlineForm::MakePresetsPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    PresetGrid = new QTableWidget(1, PresetColumns, panel);
    PresetGrid->horizontalHeader()->hide();
    PresetGrid->verticalHeader()->hide();
    PresetGrid->horizontalHeader()->setDefaultSectionSize(PresetCellWidth);
    PresetGrid->verticalHeader()->setDefaultSectionSize(PresetCellHeight);
    PresetGrid->setIconSize(QSize(PresetCellWidth, PresetCellHeight));
    PresetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PresetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PresetGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The three columns share the grid's width, whatever room the style's frame
    // and scroll bar take: the grid scrolls only down.
    PresetGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PresetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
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
    SetTextForFile(FontName);
    FontSizeEdit = new TEditVerify(page);
    FontSizeEdit->setMaximumWidth(60);
    FontSizeUpDn = new TUpDown(*FontSizeEdit, HeadlineFontSizeUpDnLow, MaxHeadlineFontSize, page);
    auto* size = new QHBoxLayout;
    size->setSpacing(0);
    size->addWidget(FontSizeEdit);
    size->addWidget(FontSizeUpDn);
    grid->addWidget(FontName, 0, 0, 1, 2);
    grid->addLayout(size, 0, 2);
    auto* styleRow = new QHBoxLayout;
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
    auto* fill = new QButtonGroup(page);
    fill->addButton(FontSolidRadio);
    fill->addButton(FontGradientRadio);
    fill->addButton(FontTextureRadio);
    auto* direction = new QButtonGroup(page);
    direction->addButton(FontHorizontal);
    direction->addButton(FontVertical);
    grid->addWidget(FontSolidRadio, 2, 0);
    grid->addWidget(FontColorBtn, 2, 1);
    FontShape = new QLabel(page);
    FontGradient = new QLabel(page);
    FontImage = new QLabel(page);
    grid->addWidget(FontShape, 2, 2);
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
    const auto shade = [&](const QString& title, TEsDirectionPicker*& picker, QSlider*& track,
                           QButtonGroup*& group, QPushButton*& color, QLabel*& swatch) {
        auto* box = new QGroupBox(title, page);
        auto* grid = new QGridLayout(box);
        picker = new TEsDirectionPicker(box);
        picker->setAccessibleName(title + QStringLiteral(" direction"));
        auto* directionLabel = new QLabel(QStringLiteral("Direction:"), box);
        directionLabel->setBuddy(picker);
        grid->addWidget(directionLabel, 0, 0, Qt::AlignTop);
        grid->addWidget(picker, 0, 1, Qt::AlignLeft);
        track = new QSlider(Qt::Horizontal, box);
        track->setRange(0, 10);
        track->setTickPosition(QSlider::TicksBelow);
        auto* depthLabel = new QLabel(QStringLiteral("Depth:"), box);
        depthLabel->setBuddy(track);
        grid->addWidget(depthLabel, 1, 0);
        grid->addWidget(track, 1, 1);
        auto* styles = new QGroupBox(QStringLiteral("Style"), box);
        auto* stylesLayout = new QVBoxLayout(styles);
        group = new QButtonGroup(styles);
        for (auto [text, style] : {std::pair{"Plain", ssPlain}, std::pair{"Extrude", ssExtrude},
                                   std::pair{"Graduate", ssGraduated}}) {
            auto* radio = new QRadioButton(QString::fromLatin1(text), styles);
            group->addButton(radio, style);
            stylesLayout->addWidget(radio);
        }
        grid->addWidget(styles, 2, 0, 1, 2);
        color = new QPushButton(QStringLiteral("Color..."), box);
        swatch = new QLabel(box);
        swatch->setFixedSize(HeadlineSwatchSize);
        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(color);
        colorRow->addWidget(swatch);
        colorRow->addStretch();
        grid->addLayout(colorRow, 3, 0, 1, 2);
        grid->setRowStretch(4, 1);
        layout->addWidget(box);
    };
    shade(QStringLiteral("Shadow"), ShadowDirection, ShadowTrack, ShadowGroup, ShadowColorBtn, ShadowShape);
    shade(QStringLiteral("Highlight"), HighDirection, HighTrack, HighGroup, HighColorBtn, HighShape);
    return page;
}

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
    BorderSizeEdit->setRange(0, THeadlineText::MaxBorderSize);
    auto* back = new QButtonGroup(page);
    for (QRadioButton* r : {TransparentRadio, BackSolidRadio, BackGradientRadio, BackTextureRadio})
        back->addButton(r);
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
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(6, 1);
    return page;
}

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
    layout->addWidget(new TCancelButton(row));
    layout->addWidget(new THelpButton(row));
    return row;
}

void THeadlineForm::Connect() {
    connect(HeadMemo, &QPlainTextEdit::textChanged, this,
            [this] { OK->setEnabled(!HeadMemo->toPlainText().isEmpty()); });
    connect(PresetRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            FStyleStack->setCurrentIndex(0);
    });
    connect(CustomRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        LoadControls();
        FStyleStack->setCurrentIndex(1);
    });
    connect(PresetGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        RunEventHandler(this, [&] {
            // An empty cell is refused: the selection stays where it was.
            if (!SelectPreset(row * PresetColumns + column))
                ShowSelectedCell();
        });
    });
    OnHeadlineFormClick(AddPresetBtn, this, [this] { AddPresetBtnClick(); });
    OnHeadlineFormClick(ReplacePresetBtn, this, [this] { ReplacePresetBtnClick(); });
    OnHeadlineFormClick(DeletePresetBtn, this, [this] { DeletePresetBtnClick(); });
    OnHeadlineFormClick(MoveUpBtn, this, [this] { MoveUpBtnClick(); });
    OnHeadlineFormClick(MoveDnBtn, this, [this] { MoveDnBtnClick(); });
    OnHeadlineFormClick(BDatabaseField, this, [this] { BDatabaseFieldClick(); });
    OnHeadlineFormClick(RevertBtn, this, [this] { RevertBtnClick(); });
    ConnectFontPage();
    ConnectColorButtons();
    ConnectShadePage();
    ConnectBackPage();
}

void THeadlineForm::ConnectFontPage() {
    connect(FontSizeEdit, &QLineEdit::textEdited, this,
            [this] { RunEventHandler(this, [this] { FontSizeEditChange(); }); });
    FontSizeUpDn->OnClick = [this](QObject*) { FontSizeEditChange(); };
    connect(FontName, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { Edit([&](THeadlineStyle& s) { s.FontName = font.family(); }); });
    const auto styleButton = [this](QToolButton* button, TFontStyle style) {
        connect(button, &QToolButton::toggled, this, [this, style](bool on) {
            Edit([&](THeadlineStyle& s) { on ? s.FontStyle.Include(style) : s.FontStyle.Exclude(style); });
        });
    };
    styleButton(BoldBtn, fsBold);
    styleButton(ItalicBtn, fsItalic);
    styleButton(UnderlineBtn, fsUnderline);
    for (auto [button, alignment] : {std::pair{LeftBtn, taLeftJustify}, std::pair{CenterBtn, taCenter},
                                     std::pair{RightBtn, taRightJustify}}) {
        connect(button, &QToolButton::clicked, this,
                [this, alignment = alignment] { Edit([&](THeadlineStyle& s) { s.Alignment = alignment; }); });
    }
    const auto glyphFill = [this] {
        Edit([this](THeadlineStyle& s) {
            s.Texture = FontTextureRadio->isChecked();
            s.GraduateStyle = !FontGradientRadio->isChecked() ? gsNone
                              : FontHorizontal->isChecked()   ? gsHorizontal
                                                              : gsVertical;
        });
    };
    for (QRadioButton* r :
         {FontSolidRadio, FontGradientRadio, FontTextureRadio, FontHorizontal, FontVertical})
        connect(r, &QRadioButton::toggled, this, [glyphFill](bool on) {
            if (on)
                glyphFill();
        });
}

void THeadlineForm::ConnectColorButtons() {
    OnHeadlineFormClick(FontColorBtn, this,
                        [this] { PickColorFor([](THeadlineStyle& s) -> TColor& { return s.FontColor; }); });
    OnHeadlineFormClick(FontFromBtn, this, [this] {
        PickColorFor([](THeadlineStyle& s) -> TColor& { return s.GraduateFromColor; });
    });
    OnHeadlineFormClick(FontToBtn, this, [this] {
        PickColorFor([](THeadlineStyle& s) -> TColor& { return s.GraduateToColor; });
    });
    OnHeadlineFormClick(ShadowColorBtn, this,
                        [this] { PickColorFor([](THeadlineStyle& s) -> TColor& { return s.ShadowColor; }); });
    OnHeadlineFormClick(HighColorBtn, this, [this] {
        PickColorFor([](THeadlineStyle& s) -> TColor& { return s.HighlightColor; });
    });
    OnHeadlineFormClick(BackColorBtn, this,
                        [this] { PickColorFor([](THeadlineStyle& s) -> TColor& { return s.BackColor; }); });
    OnHeadlineFormClick(BackFromBtn, this, [this] {
        PickColorFor([](THeadlineStyle& s) -> TColor& { return s.BackFromColor; });
    });
    OnHeadlineFormClick(BackToBtn, this,
                        [this] { PickColorFor([](THeadlineStyle& s) -> TColor& { return s.BackToColor; }); });
    OnHeadlineFormClick(BorderColorBtn, this,
                        [this] { PickColorFor([](THeadlineStyle& s) -> TColor& { return s.BorderColor; }); });
    OnHeadlineFormClick(FontTextureBtn, this, [this] {
        const QString file = PickTextureFile(Style().TextureFile);
        if (!file.isEmpty())
            Edit([&](THeadlineStyle& s) { s.TextureFile = file; });
    });
    OnHeadlineFormClick(BackTextureBtn, this, [this] {
        const QString file = PickTextureFile(Style().BackTextureFile);
        if (!file.isEmpty())
            Edit([&](THeadlineStyle& s) { s.BackTextureFile = file; });
    });
}

// A picture outside the Textures folder would never be read: it is refused,
// saying where textures come from.
QString THeadlineForm::PickTextureFile(const QString& current) {
    const QString file = PickTexture(current);
    if (file.isEmpty() || IsTextureFileReadable(file))
        return file;
    InformationBox(Format(QString::fromUtf8(STextureOutsideFolder), {QDir::toNativeSeparators(GetTexturesFolder())}));
    return QString();
}

void THeadlineForm::ConnectShadePage() {
    const auto shade = [this](TEsDirectionPicker* picker, QSlider* track, QButtonGroup* group,
                              bool highlight) {
        const auto apply = [=, this] {
            Edit([=](THeadlineStyle& s) {
                const auto direction = TEsShadeDirection(picker->Direction() + 1);
                const auto style = TEsShadeStyle(std::max(group->checkedId(), 0));
                const auto depth = TEsDepth(track->value());
                (highlight ? s.HighlightDirection : s.ShadowDirection) = direction;
                (highlight ? s.HighlightStyle : s.ShadowStyle) = style;
                (highlight ? s.HighlightDepth : s.ShadowDepth) = depth;
            });
        };
        picker->OnChange = [apply](QObject*) { apply(); };
        connect(group, &QButtonGroup::idToggled, this, [apply](int, bool on) {
            if (on)
                apply();
        });
        connect(track, &QSlider::valueChanged, this, apply);
    };
    shade(ShadowDirection, ShadowTrack, ShadowGroup, false);
    shade(HighDirection, HighTrack, HighGroup, true);
}

void THeadlineForm::ConnectBackPage() {
    const TBackStyle backStyles[] = {basTransparent, basSolid, basGradient, basTexture};
    const QRadioButton* backRadios[] = {TransparentRadio, BackSolidRadio, BackGradientRadio,
                                        BackTextureRadio};
    for (int i = 0; i < 4; ++i) {
        const TBackStyle style = backStyles[i];
        connect(backRadios[i], &QRadioButton::toggled, this, [this, style](bool on) {
            if (on)
                Edit([&](THeadlineStyle& s) { s.BackStyle = style; });
        });
    }
    connect(BackHorizontal, &QRadioButton::toggled, this, [this](bool on) {
        Edit([&](THeadlineStyle& s) { s.BackDirection = on ? dHorizontal : dVertical; });
    });
    connect(BorderSizeEdit, &QSpinBox::valueChanged, this,
            [this](int size) { Edit([&](THeadlineStyle& s) { s.BorderSize = size; }); });
    connect(CDeleteBlankLines, &QCheckBox::toggled, this,
            [this](bool on) { Edit([&](THeadlineStyle& s) { s.DeleteBlankLines = on; }); });
}

THeadlineStyle THeadlineForm::Style() const {
    return THeadlineStyle::Of(*FPreview);
}

void THeadlineForm::SetStyle(const THeadlineStyle& style) {
    style.ApplyTo(*FPreview);
    FPreview->FitBounds();
    FSample->update();
    UpdateSwatches();
}

void THeadlineForm::UpdateSwatches() {
    const THeadlineStyle s = Style();
    SetHeadlineSwatch(FontShape, s.FontColor, s.FontColor, false);
    SetHeadlineSwatch(FontGradient, s.GraduateFromColor, s.GraduateToColor, s.GraduateStyle == gsVertical);
    SetHeadlineSwatch(ShadowShape, s.ShadowColor, s.ShadowColor, false);
    SetHeadlineSwatch(HighShape, s.HighlightColor, s.HighlightColor, false);
    SetHeadlineSwatch(BackShape, s.BackColor, s.BackColor, false);
    SetHeadlineSwatch(BackGradient, s.BackFromColor, s.BackToColor, s.BackDirection == dVertical);
    SetHeadlineSwatch(BorderShape, s.BorderColor, s.BorderColor, false);
    SetHeadlinePictureView(FontImage, FPreview->TextureBitmap());
    SetHeadlinePictureView(BackImage, FPreview->BackTextureBitmap());
}

void THeadlineForm::Edit(const std::function<void(THeadlineStyle& style)>& edit) {
    if (FLoading)
        return;
    THeadlineStyle style = Style();
    edit(style);
    SetStyle(style);
}

void THeadlineForm::PickColorFor(const std::function<TColor&(THeadlineStyle&)>& field) {
    THeadlineStyle style = Style();
    TColor color = field(style);
    if (!PickColor(color))
        return;
    Edit([&](THeadlineStyle& s) { field(s) = color; });
}

void THeadlineForm::LoadFrom(THeadlineObject& headline) {
    headline.GetHeadlineText().AssignTo(*FReference);
    FReference->AssignTo(*FPreview);
    FPreview->FitBounds();
    FSample->update();
    UpdateSwatches();
    HeadMemo->setPlainText(HeadlineTextToMemo(headline.Text()));
    CCenterH->setChecked(headline.CenterH);
    CCenterV->setChecked(headline.CenterV);
    RTextDirection->button(headline.TextDirection())->setChecked(true);
    FLoading = true;
    CDeleteBlankLines->setChecked(FPreview->DeleteBlankLines());
    FLoading = false;
    const TCard* card = headline.GetCard();
    RestrictToBanner(card && card->Category == HeadlineBannerDocument);
}

void THeadlineForm::LoadControls() {
    FLoading = true;
    const THeadlineStyle s = Style();
    FontName->setCurrentFont(QFont(s.FontName));
    FontSizeEdit->setText(QString::number(s.FontSize));
    BoldBtn->setChecked(s.FontStyle.Contains(fsBold));
    ItalicBtn->setChecked(s.FontStyle.Contains(fsItalic));
    UnderlineBtn->setChecked(s.FontStyle.Contains(fsUnderline));
    (s.Alignment == taLeftJustify ? LeftBtn
     : s.Alignment == taCenter    ? CenterBtn
                                  : RightBtn)
        ->setChecked(true);
    (s.GraduateStyle == gsVertical ? FontVertical : FontHorizontal)->setChecked(true);
    (s.GraduateStyle != gsNone ? FontGradientRadio : FontSolidRadio)->setChecked(true);
    if (s.Texture)
        FontTextureRadio->setChecked(true);
    ShadowDirection->SetDirection(int(s.ShadowDirection) - 1);
    HighDirection->SetDirection(int(s.HighlightDirection) - 1);
    ShadowTrack->setValue(s.ShadowDepth);
    HighTrack->setValue(s.HighlightDepth);
    ShadowGroup->button(s.ShadowStyle)->setChecked(true);
    HighGroup->button(s.HighlightStyle)->setChecked(true);
    (s.BackDirection == dVertical ? BackVertical : BackHorizontal)->setChecked(true);
    QRadioButton* backRadios[] = {TransparentRadio, BackSolidRadio, BackGradientRadio, BackTextureRadio};
    backRadios[s.BackStyle]->setChecked(true);
    BorderSizeEdit->setValue(s.BorderSize);
    CDeleteBlankLines->setChecked(s.DeleteBlankLines);
    FLoading = false;
}

// Text that is no number raises the conversion error; the size stays as it is.
void THeadlineForm::FontSizeEditChange() {
    const int64_t typed = TextToInteger(FontSizeEdit->text());
    const int size = ClampHeadlineFontSize(int32_t(std::clamp<int64_t>(typed, INT32_MIN, INT32_MAX)));
    if (size != typed)
        FontSizeEdit->setText(QString::number(size));
    Edit([size](THeadlineStyle& s) { s.FontSize = size; });
}

void THeadlineForm::RestrictToBanner(bool banner) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             PresetRadio, FontGradientRadio, FontTextureRadio, FontHorizontal, FontVertical, FontFromBtn,
             FontToBtn, FontTextureBtn, BackGradientRadio, BackTextureRadio, BackHorizontal, BackVertical,
             BackFromBtn, BackToBtn, BackTextureBtn})
        w->setEnabled(!banner);
    for (QAbstractButton* b : RTextDirection->buttons())
        b->setEnabled(!banner);
    if (!banner)
        return;
    CustomRadio->setChecked(true);
    THeadlineStyle style = Style();
    const bool solidBack = style.BackStyle == basSolid;
    style.RestrictToBanner();
    if (!solidBack)
        style.BackColor = clWhite;
    style.ApplyTo(*FReference);
    SetStyle(style);
    RTextDirection->button(0)->setChecked(true);
    LoadControls();
}

void THeadlineForm::FillPresetGrid() {
    const int count = FPresets->Count();
    PresetGrid->clear();
    PresetGrid->setRowCount(std::max(1, (count + PresetColumns - 1) / PresetColumns));
    for (int i = 0; i < count; ++i) {
        auto* item =
            new QTableWidgetItem(QIcon(HeadlinePresetPicture(*FPresetSample, FPresets->Read(i))), QString());
        PresetGrid->setItem(i / PresetColumns, i % PresetColumns, item);
    }
    UpdatePresetButtons();
}

bool THeadlineForm::SelectPreset(int index) {
    if (index < 0 || index >= FPresets->Count())
        return false;
    FSelected = index;
    PresetGrid->setCurrentCell(index / PresetColumns, index % PresetColumns);
    THeadlineStyle style = FPresets->Read(index);
    // A preset holds no strike-out and no blank-line rule: the preview keeps its own.
    style.DeleteBlankLines = FPreview->DeleteBlankLines();
    SetStyle(style);
    UpdatePresetButtons();
    return true;
}

void THeadlineForm::ShowSelectedCell() {
    if (FSelected >= 0)
        PresetGrid->setCurrentCell(FSelected / PresetColumns, FSelected % PresetColumns);
    else
        PresetGrid->clearSelection();
}

void THeadlineForm::UpdatePresetButtons() {
    const int count = FPresets->Count();
    const bool selected = FSelected >= 0 && FSelected < count;
    DeletePresetBtn->setEnabled(selected);
    ReplacePresetBtn->setEnabled(selected);
    MoveUpBtn->setEnabled(selected && FSelected > 0);
    MoveDnBtn->setEnabled(selected && FSelected < count - 1);
}

void THeadlineForm::AddPresetBtnClick() {
    const int index = FPresets->Count();
    FPresets->Write(index, Style());
    FillPresetGrid();
    SelectPreset(index);
}

void THeadlineForm::ReplacePresetBtnClick() {
    if (FSelected < 0 || !ConfirmChange(QStringLiteral(
                             "Replace the currently selected Preset Style with the current settings?")))
        return;
    FPresets->Write(FSelected, Style());
    FillPresetGrid();
}

void THeadlineForm::DeletePresetBtnClick() {
    if (FSelected < 0 || !ConfirmChange(QStringLiteral("Delete the currently selected Preset Style?")))
        return;
    FPresets->Delete(FSelected);
    FSelected = -1;
    FillPresetGrid();
}

void THeadlineForm::MoveUpBtnClick() {
    if (FSelected <= 0)
        return;
    FPresets->Exchange(FSelected, FSelected - 1);
    const int moved = FSelected - 1;
    FillPresetGrid();
    SelectPreset(moved);
}

void THeadlineForm::MoveDnBtnClick() {
    if (FSelected < 0 || FSelected + 1 >= FPresets->Count())
        return;
    FPresets->Exchange(FSelected, FSelected + 1);
    const int moved = FSelected + 1;
    FillPresetGrid();
    SelectPreset(moved);
}

void THeadlineForm::BDatabaseFieldClick() {
    TCard* card = MainForm ? MainForm->ActiveCard() : nullptr;
    TTable* table = card ? card->Database() : nullptr;
    if (!table)
        return;
    // A name with an angle bracket could not stand between the brackets of a
    // placeholder: it is not offered.
    QStringList names;
    for (const QString& name : table->GetFieldNames()) {
        if (!name.contains(u'<') && !name.contains(u'>'))
            names << name;
    }
    if (names.isEmpty())
        return;
    const int chosen = PickField(names);
    if (chosen < 0 || chosen >= names.size())
        return;
    if (const QString refused = FieldNameNotKeptMessage(names[chosen]); !refused.isEmpty()) {
        InformationBox(refused);
        return;
    }
    QTextCursor cursor = HeadMemo->textCursor();
    cursor.setPosition(cursor.selectionStart());
    cursor.insertText(u'<' + names[chosen] + u'>');
    HeadMemo->setTextCursor(cursor);
    HeadMemo->setFocus();
}

void THeadlineForm::RevertBtnClick() {
    FReference->AssignTo(*FPreview);
    FPreview->FitBounds();
    FSample->update();
    UpdateSwatches();
    LoadControls();
}

// Another copy's changes to the presets made meanwhile win over ours, and the user
// learns that ours were dropped.
void THeadlineForm::SavePresets() {
    if (!FPresets->Save() && FPresets->ChangedElsewhere())
        InformationBox(QString::fromUtf8(SPresetsChangedElsewhere));
}

void THeadlineForm::AfterModalOK() {
    if (!CDefault->isChecked() || !MainForm)
        return;
    THeadlineDefaults& d = MainForm->Defaults().Headline;
    Style().ToDefaults(d);
    d.CenterHorizontally = CCenterH->isChecked();
    d.CenterVertically = CCenterV->isChecked();
    d.TextDirection = uint8_t(std::max(RTextDirection->checkedId(), 0));
}

QString HeadlineTextureFilter() {
    QStringList all;
    QStringList each;
    for (const THeadlineTextureFormat& format : HeadlineTextureFormats) {
        if (!CanReadHeadlineTextureFormat(format))
            continue;
        all << QString::fromLatin1(format.Patterns);
        each << QString::fromLatin1(format.Description) << QString::fromLatin1(format.Patterns);
    }
    return (QStringList{QStringLiteral("All Supported Picture Formats"), all.join(u';')} + each).join(u'|');
}

QString HeadlineMemoText(const THeadlineForm& form) {
    return HeadlineMemoToText(form.HeadMemo->toPlainText());
}

namespace {

std::function<QString()>& HeadlinePresetsFileName() {
    static std::function<QString()> fileName;
    return fileName;
}

} // namespace

void SetHeadlinePresetsFile(std::function<QString()> fileName) {
    HeadlinePresetsFileName() = std::move(fileName);
}

bool EditHeadlineProperties(THeadlineObject& headline) {
    const QString presets = HeadlinePresetsFileName() ? HeadlinePresetsFileName()() : QString();
    THeadlineForm form(presets);
    form.LoadFrom(headline);
    if (form.ShowModal() != mrOk)
        return false;
    headline.ApplyProperties(HeadlineMemoText(form), form.Preview(), form.CCenterH->isChecked(),
                             form.CCenterV->isChecked(),
                             TTextDirection(std::max(form.RTextDirection->checkedId(), 0)));
    return true;
}
