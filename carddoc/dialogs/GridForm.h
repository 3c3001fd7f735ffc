#pragma once

#include "carddoc/Alignment.h"
#include "foundation/dialogs/Dialog.h"
#include "platform/gdi/Font.h"

#include <functional>

class QCheckBox;
class QFontComboBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class TBitBtn;
class TEditNumber;
class TGridObject;
class TUpDown;

// The properties dialog of a table ("Grid Object Properties"): counts, line size,
// cell and line colours, font, alignment, centring and the moves of the current
// row and column. The table fills it and applies it (Edit); with "Default"
// checked, OK also makes its settings the defaults of new tables.
class TGridForm : public TDialog {
    Q_OBJECT
public:
    explicit TGridForm(QWidget* parent = nullptr);

    // Fills the dialog from the table, shows it and applies it on OK; true then.
    static bool Edit(TGridObject& grid);

    void SelectAlignment(TAlignment value);
    void UpdateFontControls();
    TAlignment CellAlignment() const { return FCellAlignment; }
    const TFont& WorkFont() const { return FWorkFont; }
    TFont& WorkFont() { return FWorkFont; }

    // The colour of a colour shape.
    static TColor ShapeColor(const QFrame* shape);
    static void SetShapeColor(QFrame* shape, TColor color);

    // The colour dialog: true with the chosen colour in color, false when
    // cancelled. Tests put their own in.
    std::function<bool(TColor& color)> ChooseColor;

    QPushButton* GridBtn = nullptr;
    QFrame* GridColor = nullptr;
    QPushButton* LineBtn = nullptr;
    QFrame* LineColor = nullptr;
    TEditNumber* LineEdit = nullptr;
    TUpDown* LineUpDn = nullptr;
    QGroupBox* RowGroup = nullptr;
    TEditNumber* RowEdit = nullptr;
    TUpDown* RowUpDn = nullptr;
    QCheckBox* RowMove = nullptr;
    QRadioButton* UpRadio = nullptr;
    QRadioButton* DownRadio = nullptr;
    TEditNumber* RowMoveEdit = nullptr;
    TUpDown* RowMoveUpDn = nullptr;
    QGroupBox* ColGroup = nullptr;
    TEditNumber* ColEdit = nullptr;
    TUpDown* ColUpDn = nullptr;
    QCheckBox* ColMove = nullptr;
    QRadioButton* LeftRadio = nullptr;
    QRadioButton* RightRadio = nullptr;
    TEditNumber* ColMoveEdit = nullptr;
    TUpDown* ColMoveUpDn = nullptr;
    QGroupBox* FontGoupBox = nullptr;
    QFontComboBox* FontName = nullptr;
    TEditNumber* FontSizeEdit = nullptr;
    TUpDown* FontSizeUpDn = nullptr;
    QToolButton* BoldBtn = nullptr;
    QToolButton* ItalicBtn = nullptr;
    QToolButton* UnderlineBtn = nullptr;
    QToolButton* LeftBtn = nullptr;
    QToolButton* CenterBtn = nullptr;
    QToolButton* RightBtn = nullptr;
    QPushButton* FontBtn = nullptr;
    QFrame* FontColor = nullptr;
    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;
    QCheckBox* Default = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* CreateColorRow();
    QGroupBox* CreateRowGroup();
    QGroupBox* CreateColGroup();
    QGroupBox* CreateFontGroup();
    QWidget* CreateButtons();
    void PickShapeColor(QFrame* shape);
    void FontBtnClick();
    void FontSizeEditChange();
    void StyleClick(QToolButton* button, TFontStyle style);
    void RowMoveClick();
    void ColMoveClick();
    // The defaults of new tables take the dialog's settings.
    void StoreDefaults();

    TFont FWorkFont;
    TAlignment FCellAlignment = taCenter;
};
