#pragma once

#include "carddoc/HeadlineStyle.h"
#include "foundation/dialogs/Dialog.h"

#include <functional>
#include <memory>

#include <QSize>

class QButtonGroup;
class QCheckBox;
class QFontComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TEditVerify;
class TEsDirectionPicker;
class THeadlineSample;
class THeadlineObject;
class THeadlinePresets;
class TOKButton;
class TUpDown;

// The headline's properties dialog: its text, placement and every effect of its
// look, picked from the user's preset styles or set one by one, with a preview.
// The presets live in the editor's settings file (PresetsFileName); changes to
// them are kept whichever way the dialog closes: they are written back when the
// dialog is destroyed.
class THeadlineForm : public TDialog {
    Q_OBJECT
public:
    // The preset grid: columns, and the size of a cell and of the sample in it.
    static constexpr int PresetColumns = 3;
    static constexpr int PresetCellWidth = 111;
    static constexpr int PresetCellHeight = 93;
    // A colour swatch of the pages.
    static constexpr QSize HeadlineSwatchSize{40, 16};

    explicit THeadlineForm(const QString& presetsFile, QWidget* parent = nullptr);
    ~THeadlineForm() override;

    // Fills the dialog from headline: look, text, centring, direction, and the
    // banner restriction when its card is a banner.
    void LoadFrom(THeadlineObject& headline);
    // The preview's look, as OK gives it to the headline.
    THeadlineText& Preview() const { return *FPreview; }
    // Where the preview is shown, whole at any font size.
    THeadlineSample& Sample() const { return *FSample; }
    // Disables the effects a banner cannot show and makes the look plain.
    void RestrictToBanner(bool banner);

    // The controls, under the names the tests use.
    QPlainTextEdit* HeadMemo = nullptr;
    QPushButton* BDatabaseField = nullptr;
    QRadioButton* PresetRadio = nullptr;
    QRadioButton* CustomRadio = nullptr;
    QTableWidget* PresetGrid = nullptr;
    QPushButton* AddPresetBtn = nullptr;
    QPushButton* DeletePresetBtn = nullptr;
    QPushButton* MoveUpBtn = nullptr;
    QPushButton* MoveDnBtn = nullptr;
    QPushButton* ReplacePresetBtn = nullptr;
    QFontComboBox* FontName = nullptr;
    TEditVerify* FontSizeEdit = nullptr;
    TUpDown* FontSizeUpDn = nullptr;
    QToolButton* BoldBtn = nullptr;
    QToolButton* ItalicBtn = nullptr;
    QToolButton* UnderlineBtn = nullptr;
    QToolButton* LeftBtn = nullptr;
    QToolButton* CenterBtn = nullptr;
    QToolButton* RightBtn = nullptr;
    QRadioButton* FontSolidRadio = nullptr;
    QRadioButton* FontGradientRadio = nullptr;
    QRadioButton* FontTextureRadio = nullptr;
    QPushButton* FontColorBtn = nullptr;
    QPushButton* FontFromBtn = nullptr;
    QPushButton* FontToBtn = nullptr;
    QRadioButton* FontHorizontal = nullptr;
    QRadioButton* FontVertical = nullptr;
    QPushButton* FontTextureBtn = nullptr;
    TEsDirectionPicker* ShadowDirection = nullptr;
    TEsDirectionPicker* HighDirection = nullptr;
    QSlider* ShadowTrack = nullptr;
    QSlider* HighTrack = nullptr;
    // Plain, Extrude and Graduate, with the shade styles as their ids.
    QButtonGroup* ShadowGroup = nullptr;
    QButtonGroup* HighGroup = nullptr;
    QPushButton* ShadowColorBtn = nullptr;
    QPushButton* HighColorBtn = nullptr;
    QRadioButton* TransparentRadio = nullptr;
    QRadioButton* BackSolidRadio = nullptr;
    QRadioButton* BackGradientRadio = nullptr;
    QRadioButton* BackTextureRadio = nullptr;
    QPushButton* BackColorBtn = nullptr;
    QPushButton* BackFromBtn = nullptr;
    QPushButton* BackToBtn = nullptr;
    QRadioButton* BackHorizontal = nullptr;
    QRadioButton* BackVertical = nullptr;
    QPushButton* BackTextureBtn = nullptr;
    QPushButton* BorderColorBtn = nullptr;
    QSpinBox* BorderSizeEdit = nullptr;
    QCheckBox* CDeleteBlankLines = nullptr;
    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;
    QButtonGroup* RTextDirection = nullptr;
    QCheckBox* CDefault = nullptr;
    QPushButton* RevertBtn = nullptr;
    TOKButton* OK = nullptr;
    // The swatches of the colours and the views of the texture pictures.
    QLabel* FontShape = nullptr;
    QLabel* FontGradient = nullptr;
    QLabel* FontImage = nullptr;
    QLabel* ShadowShape = nullptr;
    QLabel* HighShape = nullptr;
    QLabel* BackShape = nullptr;
    QLabel* BackGradient = nullptr;
    QLabel* BackImage = nullptr;
    QLabel* BorderShape = nullptr;

    // Asks for a colour, starting from the one given; false when cancelled. The
    // colour dialog by default; tests give their own.
    std::function<bool(TColor& color)> PickColor;
    // Asks for a texture picture, starting at the current one; empty when
    // cancelled. The "Select Texture" picture dialog by default.
    std::function<QString(const QString& current)> PickTexture;
    // Picks one of the merge table's field names; -1 when cancelled.
    std::function<int(const QStringList& names)> PickField;
    // Confirms a change of the presets.
    std::function<bool(const QString& question)> ConfirmChange;

    // The preset cell at index was chosen; false when no preset is there.
    bool SelectPreset(int index);
    void AddPresetBtnClick();
    void ReplacePresetBtnClick();
    void DeletePresetBtnClick();
    void MoveUpBtnClick();
    void MoveDnBtnClick();
    void BDatabaseFieldClick();
    void RevertBtnClick();
    // The font size typed or stepped: above 800 becomes 800 (the edit shows it),
    // below 1 becomes 1; sizes from 1 to 4, below the up-down's range, are used
    // as typed.
    void FontSizeEditChange();
    // Fills the controls from the preview.
    void LoadControls();
    int SelectedPreset() const { return FSelected; }
    const THeadlinePresets& Presets() const { return *FPresets; }

protected:
    // With "Default" checked the settings become the defaults of new headlines.
    void AfterModalOK() override;

private:
    QWidget* MakeTextPart();
    QWidget* MakePresetsPanel();
    QWidget* MakeFontPage();
    QWidget* MakeShadePage();
    QWidget* MakeBackPage();
    QWidget* MakeButtons();
    void Connect();
    void ConnectFontPage();
    void ConnectColorButtons();
    void ConnectShadePage();
    QString PickTextureFile(const QString& current);
    void ConnectBackPage();
    // Runs edit on the preview's look unless the controls are being filled, and
    // refits the preview.
    void Edit(const std::function<void(THeadlineStyle& style)>& edit);
    void SetStyle(const THeadlineStyle& style);
    void UpdateSwatches();
    THeadlineStyle Style() const;
    void FillPresetGrid();
    void UpdatePresetButtons();
    void ShowSelectedCell();
    void PickColorFor(const std::function<TColor&(THeadlineStyle&)>& field);
    // Writes changed presets back; tells when another copy changed them meanwhile.
    void SavePresets();

    // The looks the dialog works on: the preview's, the headline's as it came
    // (Revert), and the one drawn into the preset cells.
    std::unique_ptr<THeadlineText> FPreview;
    THeadlineSample* FSample = nullptr;
    std::unique_ptr<THeadlineText> FReference;
    std::unique_ptr<THeadlineText> FPresetSample;
    QStackedWidget* FStyleStack = nullptr;
    std::unique_ptr<THeadlinePresets> FPresets;
    QStringList FFieldNames;
    bool FLoading = false;
    int FSelected = -1;
};

// The texture picker's filter ("description|patterns|..."): all picture formats
// a texture can be read from together, then each alone.
QString HeadlineTextureFilter();

// The headline text the memo holds, lines separated by CR LF.
QString HeadlineMemoText(const THeadlineForm& form);
// Where the presets are kept: the editor gives its settings file. Without it the
// presets are those of no file and are not kept.
void SetHeadlinePresetsFile(std::function<QString()> fileName);
// The dialog for headline; true after OK, when the headline took its settings.
bool EditHeadlineProperties(THeadlineObject& headline);
