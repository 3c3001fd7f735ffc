/*
 * Runs the headline properties dialog, where the user edits the text, centring, direction and look
 * of a headline object. The look lives in FPreview, a THeadlineText the sample widget draws: each
 * control edit reads the style with Style(), changes one field through Edit and writes it back
 * with SetStyle, which refits, repaints and redraws the swatches. FReference keeps the loaded look
 * for Revert, FLoading stops control signals from writing back while LoadControls fills the
 * controls, and the preset store is edited in place and saved when the form is destroyed.
 */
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

constexpr int HeadlineHelpContext = 10015;
constexpr int FieldListHelpContext = 10027;
constexpr TCardCategory HeadlineBannerDocument = 12;
constexpr const char* STextureOutsideFolder =
    "Only pictures in the Textures folder %s serve as textures, so that a document never reads other files "
    "of your computer. Please choose a picture of that folder.";
constexpr const char* SPresetsChangedElsewhere =
    "The Preset Styles were changed by another copy of the program meanwhile. Your changes to the Preset "
    "Styles were not saved.";

// The preset shown in a grid cell: the sample line drawn into the cell's size.
QPixmap HeadlinePresetPicture(THeadlineText& sample, const THeadlineStyle& style) {
    // The one sample text is reused for every cell, so each call overwrites the style of the
    // previous one before FitBounds sizes it to this preset.
    style.ApplyTo(sample);
    sample.FitBounds();
    QImage image(THeadlineForm::PresetCellWidth, THeadlineForm::PresetCellHeight, QImage::Format_RGB32);
    image.fill(ColorToQColor(clBtnFace));
    {
        TCanvas canvas(image);
        const int w = std::min(sample.width(), THeadlineForm::PresetCellWidth);
        const int h = std::min(sample.height(), THeadlineForm::PresetCellHeight);
        // A sample larger than the cell is clipped to it and a smaller one centred: a
        // 60-pixel-wide sample in an 80-pixel cell starts at x = (80 - 60) / 2 = 10.
        const int x = (THeadlineForm::PresetCellWidth - w) / 2, y = (THeadlineForm::PresetCellHeight - h) / 2;
        sample.DrawTo(canvas, TRect{x, y, x + w, y + h});
    }
    return QPixmap::fromImage(image);
}

constexpr QSize HeadlinePictureViewSize(40, 40);

// A colour swatch: one colour, or a gradient between two.
void SetHeadlineSwatch(QLabel* swatch, TColor from, TColor to, bool vertical) {
    QPixmap pixmap(THeadlineForm::HeadlineSwatchSize);
    QPainter painter(&pixmap);
    // The gradient runs left to right, or top to bottom when vertical; with both stops the same
    // colour it is a flat fill, which is how single colours are drawn.
    QLinearGradient gradient(0, 0, vertical ? 0 : THeadlineForm::HeadlineSwatchSize.width(),
                             vertical ? THeadlineForm::HeadlineSwatchSize.height() : 0);
    gradient.setColorAt(0, ColorToQColor(from));
    gradient.setColorAt(1, ColorToQColor(to));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(Qt::black);
    // The rectangle is shrunk by one pixel on the right and bottom because a one-pixel outline
    // drawn with drawRect reaches one pixel past the given rectangle.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    swatch->setPixmap(pixmap);
}

// A texture picture, shrunk to the view; empty without one.
void SetHeadlinePictureView(QLabel* view, const QImage& picture) {
    if (picture.isNull()) {
        view->clear();
        return;
    }
    // KeepAspectRatio fits the picture inside 40 by 40: a 200 by 100 texture becomes 40 by 20.
    view->setPixmap(QPixmap::fromImage(picture.scaled(HeadlinePictureViewSize, Qt::KeepAspectRatio)));
}

template <class Handler>
void OnHeadlineFormClick(QAbstractButton* button, QWidget* owner, Handler handler) {
    // The owner is the connection's context, so the slot goes away with it, and is also what
    // RunEventHandler is given.
    QObject::connect(button, &QAbstractButton::clicked, owner,
                     [owner, handler] { RunEventHandler(owner, handler); });
}

// Turns the memo's LF line breaks into CRLF; HeadlineTextToMemo does the reverse when the text is
// loaded.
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

// The rows' order is the order of the per-format entries in the filter; a null Reader marks a
// format that is always offered.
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
    // A format with no Reader is always offered; the others only when Qt lists their reader name.
    return !format.Reader || QImageReader::supportedImageFormats().contains(QByteArray(format.Reader));
}

// The picture dialog set up to pick a texture, starting at the current one: in its
// folder, else in the Textures folder.
void SetUpHeadlineTexturePicker(TOpenImageDialog& dialog, const QString& current) {
    dialog.setWindowTitle(QStringLiteral("Select Texture"));
    dialog.SetFilter(HeadlineTextureFilter());
    const QFileInfo file(current);
    // A path with a slash opens in its own folder, while a bare or empty name starts in the
    // Textures folder: for "textures/wood.bmp" the dialog opens in "textures" with "wood.bmp"
    // selected.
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
    // The four callbacks are public members that other code can replace; these are the defaults.
    // An invalid colour, which the colour dialog returns on Cancel, leaves the colour untouched.
    PickColor = [this](TColor& color) {
        const QColor chosen = QColorDialog::getColor(ColorToQColor(color), this);
        if (!chosen.isValid())
            return false;
        // Only the red, green and blue channels go into the TColor.
        color = RGB(chosen.red(), chosen.green(), chosen.blue());
        return true;
    };
    PickTexture = [this](const QString& current) {
        TOpenImageDialog dialog(this);
        SetUpHeadlineTexturePicker(dialog, current);
        // An empty string means no choice, which PickTextureFile passes on.
        return dialog.Execute() ? dialog.FileName() : QString();
    };
    PickField = [](const QStringList& names) {
        TListDialog dialog;
        dialog.SetCaption(QStringLiteral("Insert Database Field"));
        dialog.SetPrompt(QStringLiteral("Pick the database field to insert:"));
        dialog.SetHelpContext(FieldListHelpContext);
        dialog.SetItems(names);
        dialog.SetItemIndex(0);
        // -1 means Cancel; BDatabaseFieldClick also checks the index against the list's size.
        return dialog.Execute() ? dialog.ItemIndex() : -1;
    };
    ConfirmChange = [](const QString& question) { return Confirm(question); };

    // FReference holds the look as loaded from the object, so Revert can bring it back.
    FReference = std::make_unique<THeadlineText>();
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
    FPreview = std::make_unique<THeadlineText>();
    FPreview->SetLines({QStringLiteral("Headline"), QStringLiteral("Sample Text")});
    FSample = new THeadlineSample(*FPreview, sample);
    FSample->setMinimumSize(160, 120);
    sampleLayout->addWidget(FSample);
    middle->addWidget(sample);
    layout->addLayout(middle);
    layout->addWidget(MakeButtons());
    // The presets grid draws each style with this one-line sample, kept apart from FPreview so
    // drawing presets never touches the look being edited.
    FPresetSample = std::make_unique<THeadlineText>();
    FPresetSample->SetLines({QStringLiteral("Aa")});
    // Checked before Connect, so its toggled handler does not run; the stack already shows page 0,
    // the first one added.
    PresetRadio->setChecked(true);
    Connect();
    // Runs after the panels are built, since it fills PresetGrid and sets the preset buttons.
    FillPresetGrid();
    const TCard* card = MainForm ? MainForm->ActiveCard() : nullptr;
    // The field-insert button is enabled only when the active card names a database file;
    // BDatabaseFieldClick still returns quietly when no table is open.
    BDatabaseField->setEnabled(card && !card->DatabaseFile().isEmpty());
}

// Preset changes are kept however the dialog was closed (OK, Cancel, Escape or
// the close box): they are written back when it goes.
THeadlineForm::~THeadlineForm() {
    RunEventHandler(this, [this] { SavePresets(); });
}

void THeadlineForm::Connect() {
    connect(HeadMemo, &QPlainTextEdit::textChanged, this,
            [this] { OK->setEnabled(!HeadMemo->toPlainText().isEmpty()); });
    connect(PresetRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            FStyleStack->setCurrentIndex(0);
    });
    connect(CustomRadio, &QRadioButton::toggled, this, [this](bool on) {
        // Switching to Customize first loads the controls from the preview, so the pages show the
        // style of the preset last picked.
        if (!on)
            return;
        LoadControls();
        FStyleStack->setCurrentIndex(1);
    });
    connect(PresetGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // The cell becomes a preset index row * PresetColumns + column: were PresetColumns 4, cell
        // (2, 1) would be preset 9.
        RunEventHandler(this, [&] {
            // An empty cell is refused: the selection stays where it was.
            if (!SelectPreset(row * THeadlineForm::PresetColumns + column))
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
    // The arrows call the handler directly, since they change the number without a textEdited
    // signal.
    FontSizeUpDn->OnClick = [this](QObject*) { FontSizeEditChange(); };
    connect(FontName, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { Edit([&](THeadlineStyle& s) { s.FontName = font.family(); }); });
    const auto styleButton = [this](QToolButton* button, TFontStyle style) {
        connect(button, &QToolButton::toggled, this, [this, style](bool on) {
            // Each toggle adds or removes only its own style, so bold, italic and underline
            // combine.
            Edit([&](THeadlineStyle& s) { on ? s.FontStyle.Include(style) : s.FontStyle.Exclude(style); });
        });
    };
    styleButton(BoldBtn, fsBold);
    styleButton(ItalicBtn, fsItalic);
    styleButton(UnderlineBtn, fsUnderline);
    // A structured binding is passed to the lambda through an init-capture.
    for (auto [button, alignment] : {std::pair{LeftBtn, taLeftJustify}, std::pair{CenterBtn, taCenter},
                                     std::pair{RightBtn, taRightJustify}}) {
        connect(button, &QToolButton::clicked, this,
                [this, alignment = alignment] { Edit([&](THeadlineStyle& s) { s.Alignment = alignment; }); });
    }
    // One handler rebuilds texture and gradient from all five radios, so it does not matter which
    // one toggled. Texture is its own flag, and the direction counts only while the gradient radio
    // is on: Gradient with Vertical gives gsVertical, while Solid gives gsNone whatever the
    // direction.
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
    // Each button passes an accessor for the style field it edits, so PickColorFor reads and
    // writes the same field.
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
        // An empty result, from Cancel or from a refused file, leaves the texture unchanged.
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
    // The folder is shown with the platform's separators.
    InformationBox(Format(QString::fromUtf8(STextureOutsideFolder), {QDir::toNativeSeparators(GetTexturesFolder())}));
    return QString();
}

void THeadlineForm::ConnectShadePage() {
    const auto shade = [this](TEsDirectionPicker* picker, QSlider* track, QButtonGroup* group,
                              bool highlight) {
        // apply reads picker, buttons and slider together, so a change to any one of them writes
        // all three fields of that shade; highlight chooses whether the highlight or the shadow
        // fields receive them.
        const auto apply = [=, this] {
            Edit([=](THeadlineStyle& s) {
                // The picker counts directions from 0 and the style from 1, so picker value 0 is
                // stored as direction 1; LoadControls subtracts the 1 again.
                const auto direction = TEsShadeDirection(picker->Direction() + 1);
                // checkedId is -1 when no button of the group is checked, and that counts as style
                // 0.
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
        // valueChanged fires on every step while the slider moves, each step making an Edit.
        connect(track, &QSlider::valueChanged, this, apply);
    };
    shade(ShadowDirection, ShadowTrack, ShadowGroup, false);
    shade(HighDirection, HighTrack, HighGroup, true);
}

void THeadlineForm::ConnectBackPage() {
    // The two arrays pair up by index, the n-th radio setting the n-th back style; LoadControls
    // indexes the same radio order by BackStyle, so the enum order must match.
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
        // Only the horizontal radio is connected; when vertical is chosen, horizontal toggling off
        // is what sets dVertical.
        Edit([&](THeadlineStyle& s) { s.BackDirection = on ? dHorizontal : dVertical; });
    });
    connect(BorderSizeEdit, &QSpinBox::valueChanged, this,
            [this](int size) { Edit([&](THeadlineStyle& s) { s.BorderSize = size; }); });
    connect(CDeleteBlankLines, &QCheckBox::toggled, this,
            [this](bool on) { Edit([&](THeadlineStyle& s) { s.DeleteBlankLines = on; }); });
}

THeadlineStyle THeadlineForm::Style() const {
    // The style is read back from FPreview each time, so the preview is the one place the edited
    // look is kept.
    return THeadlineStyle::Of(*FPreview);
}

void THeadlineForm::SetStyle(const THeadlineStyle& style) {
    style.ApplyTo(*FPreview);
    // FitBounds resizes the text to the new font or border before the sample repaints.
    FPreview->FitBounds();
    FSample->update();
    UpdateSwatches();
}

void THeadlineForm::UpdateSwatches() {
    const THeadlineStyle s = Style();
    SetHeadlineSwatch(FontShape, s.FontColor, s.FontColor, false);
    // The gradient swatches follow the gradient direction; the others pass one colour twice for a
    // flat fill.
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
    // While FLoading is set, signals raised by LoadControls filling the controls are ignored, so
    // half-filled controls never write their values back into the style.
    if (FLoading)
        return;
    THeadlineStyle style = Style();
    edit(style);
    SetStyle(style);
}

void THeadlineForm::PickColorFor(const std::function<TColor&(THeadlineStyle&)>& field) {
    THeadlineStyle style = Style();
    // The current value seeds the colour dialog; nothing changes on Cancel.
    TColor color = field(style);
    if (!PickColor(color))
        return;
    Edit([&](THeadlineStyle& s) { field(s) = color; });
}

void THeadlineForm::LoadFrom(THeadlineObject& headline) {
    // The object's look is copied into FReference and then into the preview, so Revert can return
    // to it after edits.
    headline.GetHeadlineText().AssignTo(*FReference);
    FReference->AssignTo(*FPreview);
    FPreview->FitBounds();
    FSample->update();
    UpdateSwatches();
    HeadMemo->setPlainText(HeadlineTextToMemo(headline.Text()));
    CCenterH->setChecked(headline.CenterH);
    CCenterV->setChecked(headline.CenterV);
    RTextDirection->button(headline.TextDirection())->setChecked(true);
    // FLoading guards this one set, since toggling the checkbox would otherwise go through Edit.
    FLoading = true;
    CDeleteBlankLines->setChecked(FPreview->DeleteBlankLines());
    FLoading = false;
    const TCard* card = headline.GetCard();
    // A card of the banner category narrows the choices; see RestrictToBanner.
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
    // Texture is checked after the gradient radio, so it takes precedence when set.
    if (s.Texture)
        FontTextureRadio->setChecked(true);
    ShadowDirection->SetDirection(int(s.ShadowDirection) - 1);
    HighDirection->SetDirection(int(s.HighlightDirection) - 1);
    ShadowTrack->setValue(s.ShadowDepth);
    HighTrack->setValue(s.HighlightDepth);
    // button(id) returns null when no button has that id, so each stored style value must be an id
    // in its group.
    ShadowGroup->button(s.ShadowStyle)->setChecked(true);
    HighGroup->button(s.HighlightStyle)->setChecked(true);
    (s.BackDirection == dVertical ? BackVertical : BackHorizontal)->setChecked(true);
    QRadioButton* backRadios[] = {TransparentRadio, BackSolidRadio, BackGradientRadio, BackTextureRadio};
    // BackStyle indexes the radio array directly, so it must be one of its four values.
    backRadios[s.BackStyle]->setChecked(true);
    BorderSizeEdit->setValue(s.BorderSize);
    CDeleteBlankLines->setChecked(s.DeleteBlankLines);
    FLoading = false;
}

// Text that is no number raises the conversion error; the size stays as it is.
void THeadlineForm::FontSizeEditChange() {
    const int64_t typed = TextToInteger(FontSizeEdit->text());
    // The 64-bit value is clamped into int range before ClampHeadlineFontSize, so a number such as
    // 99999999999 cannot wrap; the edit is rewritten only when clamping changed the value typed.
    const int size = ClampHeadlineFontSize(int32_t(std::clamp<int64_t>(typed, INT32_MIN, INT32_MAX)));
    if (size != typed)
        FontSizeEdit->setText(QString::number(size));
    Edit([size](THeadlineStyle& s) { s.FontSize = size; });
}

void THeadlineForm::RestrictToBanner(bool banner) {
    // A banner loses gradients, textures, the preset styles and the text directions; the controls
    // are disabled, not hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{
             PresetRadio, FontGradientRadio, FontTextureRadio, FontHorizontal, FontVertical, FontFromBtn,
             FontToBtn, FontTextureBtn, BackGradientRadio, BackTextureRadio, BackHorizontal, BackVertical,
             BackFromBtn, BackToBtn, BackTextureBtn})
        w->setEnabled(!banner);
    for (QAbstractButton* b : RTextDirection->buttons())
        b->setEnabled(!banner);
    if (!banner)
        return;
    // The form moves to Customize and the style is narrowed by THeadlineStyle::RestrictToBanner; a
    // back style that was not solid ends with a white back colour.
    CustomRadio->setChecked(true);
    THeadlineStyle style = Style();
    const bool solidBack = style.BackStyle == basSolid;
    style.RestrictToBanner();
    if (!solidBack)
        style.BackColor = clWhite;
    // The narrowed style also goes into FReference, so Revert returns to the banner look and not
    // the object's original one.
    style.ApplyTo(*FReference);
    SetStyle(style);
    // Direction button 0 is checked now that the direction buttons are disabled, and the controls
    // are reloaded to show the narrowed style.
    RTextDirection->button(0)->setChecked(true);
    LoadControls();
}

void THeadlineForm::FillPresetGrid() {
    const int count = FPresets->Count();
    PresetGrid->clear();
    // Rows are the preset count divided by PresetColumns, rounded up, with at least one: 9 presets
    // in 4 columns take (9 + 3) / 4 = 3 rows, and none take 1.
    PresetGrid->setRowCount(std::max(1, (count + THeadlineForm::PresetColumns - 1) / THeadlineForm::PresetColumns));
    for (int i = 0; i < count; ++i) {
        auto* item =
            new QTableWidgetItem(QIcon(HeadlinePresetPicture(*FPresetSample, FPresets->Read(i))), QString());
        // Preset i sits at row i / PresetColumns, column i % PresetColumns; cells past the last
        // preset stay empty, and a click on one is refused.
        PresetGrid->setItem(i / THeadlineForm::PresetColumns, i % THeadlineForm::PresetColumns, item);
    }
    // clear() removes the items but keeps FSelected, which UpdatePresetButtons checks against the
    // new count.
    UpdatePresetButtons();
}

bool THeadlineForm::SelectPreset(int index) {
    // Out-of-range indexes, including clicks on empty cells, return false without changing
    // FSelected.
    if (index < 0 || index >= FPresets->Count())
        return false;
    FSelected = index;
    PresetGrid->setCurrentCell(index / THeadlineForm::PresetColumns, index % THeadlineForm::PresetColumns);
    THeadlineStyle style = FPresets->Read(index);
    // A preset holds no strike-out and no blank-line rule: the preview keeps its own.
    style.DeleteBlankLines = FPreview->DeleteBlankLines();
    SetStyle(style);
    UpdatePresetButtons();
    return true;
}

void THeadlineForm::ShowSelectedCell() {
    if (FSelected >= 0)
        PresetGrid->setCurrentCell(FSelected / THeadlineForm::PresetColumns, FSelected % THeadlineForm::PresetColumns);
    else
        PresetGrid->clearSelection();
}

void THeadlineForm::UpdatePresetButtons() {
    const int count = FPresets->Count();
    // Move Up needs a preset above and Move Down one below: with 3 presets and the last one (index
    // 2) selected, only Move Up is enabled.
    const bool selected = FSelected >= 0 && FSelected < count;
    DeletePresetBtn->setEnabled(selected);
    ReplacePresetBtn->setEnabled(selected);
    MoveUpBtn->setEnabled(selected && FSelected > 0);
    MoveDnBtn->setEnabled(selected && FSelected < count - 1);
}

void THeadlineForm::AddPresetBtnClick() {
    // The new preset goes at the end, at the old count, and is selected, which loads into the
    // preview the same style it came from.
    const int index = FPresets->Count();
    FPresets->Write(index, Style());
    FillPresetGrid();
    SelectPreset(index);
}

void THeadlineForm::ReplacePresetBtnClick() {
    if (FSelected < 0 || !ConfirmChange(QStringLiteral(
                             "Replace the currently selected Preset Style with the current settings?")))
        return;
    // The preview already holds the style written, so only the grid is redrawn; FSelected is
    // unchanged.
    FPresets->Write(FSelected, Style());
    FillPresetGrid();
}

void THeadlineForm::DeletePresetBtnClick() {
    if (FSelected < 0 || !ConfirmChange(QStringLiteral("Delete the currently selected Preset Style?")))
        return;
    FPresets->Delete(FSelected);
    // With the preset gone nothing is selected, so FillPresetGrid disables the buttons that need a
    // selection.
    FSelected = -1;
    FillPresetGrid();
}

void THeadlineForm::MoveUpBtnClick() {
    if (FSelected <= 0)
        return;
    FPresets->Exchange(FSelected, FSelected - 1);
    // The moved preset is selected at its new index, so repeated clicks keep moving the same
    // style.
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
    // The index is checked against the list as well as for Cancel's -1, since PickField can be
    // replaced.
    if (chosen < 0 || chosen >= names.size())
        return;
    if (const QString refused = FieldNameNotKeptMessage(names[chosen]); !refused.isEmpty()) {
        InformationBox(refused);
        return;
    }
    QTextCursor cursor = HeadMemo->textCursor();
    // Collapsing the cursor to the selection's start puts the placeholder before any selected text
    // instead of replacing it: with "ab" selected in "xaby" and field Name, the memo becomes
    // "x<Name>aby".
    cursor.setPosition(cursor.selectionStart());
    cursor.insertText(u'<' + names[chosen] + u'>');
    HeadMemo->setTextCursor(cursor);
    HeadMemo->setFocus();
}

void THeadlineForm::RevertBtnClick() {
    // Restores FReference, the object's look or its banner form, and reloads every control from
    // it.
    FReference->AssignTo(*FPreview);
    FPreview->FitBounds();
    FSample->update();
    UpdateSwatches();
    LoadControls();
}

// Another copy's changes to the presets made meanwhile win over ours, and the user
// learns that ours were dropped.
void THeadlineForm::SavePresets() {
    // Save returns false when it did not write; the message appears only when another copy's
    // change was the reason.
    if (!FPresets->Save() && FPresets->ChangedElsewhere())
        InformationBox(QString::fromUtf8(SPresetsChangedElsewhere));
}

void THeadlineForm::AfterModalOK() {
    // Defaults are written only when Default is checked and a main form exists to hold them.
    if (!CDefault->isChecked() || !MainForm)
        return;
    THeadlineDefaults& d = MainForm->Defaults().Headline;
    Style().ToDefaults(d);
    d.CenterHorizontally = CCenterH->isChecked();
    d.CenterVertically = CCenterV->isChecked();
    // No checked direction counts as direction 0.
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
    // The filter is description and pattern pairs joined by "|", led by an all-formats entry: were
    // BMP and GIF the only rows, it would read "All Supported Picture Formats|*.bmp;*.gif|Windows
    // Bitmap (*.bmp)|*.bmp|CompuServe GIF (*.gif)|*.gif".
    return (QStringList{QStringLiteral("All Supported Picture Formats"), all.join(u';')} + each).join(u'|');
}

QString HeadlineMemoText(const THeadlineForm& form) {
    return HeadlineMemoToText(form.HeadMemo->toPlainText());
}

namespace {

std::function<QString()>& HeadlinePresetsFileName() {
    // A function-local static, so it exists at first use whatever the order of static
    // initialisation; it stays empty until SetHeadlinePresetsFile is called.
    static std::function<QString()> fileName;
    return fileName;
}

} // namespace

void SetHeadlinePresetsFile(std::function<QString()> fileName) {
    HeadlinePresetsFileName() = std::move(fileName);
}

bool EditHeadlineProperties(THeadlineObject& headline) {
    // Without a presets-file function the form is given an empty name.
    const QString presets = HeadlinePresetsFileName() ? HeadlinePresetsFileName()() : QString();
    THeadlineForm form(presets);
    form.LoadFrom(headline);
    if (form.ShowModal() != mrOk)
        return false;
    // Memo text, preview style and centring go to the object in one call, with the checked
    // direction id as the TTextDirection and -1 counting as 0.
    headline.ApplyProperties(HeadlineMemoText(form), form.Preview(), form.CCenterH->isChecked(),
                             form.CCenterV->isChecked(),
                             TTextDirection(std::max(form.RTextDirection->checkedId(), 0)));
    return true;
}
