#pragma once

#include "carddoc/dialogs/PropertiesForm.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class TColorGrid;
class TEditNumber;
class TLineObject;

// The properties dialog of lines.
class TLineForm : public TPropertiesForm {
    Q_OBJECT
public:
    explicit TLineForm(QWidget* parent = nullptr);

    // Edits the line in the dialog; true after OK.
    static bool Execute(TLineObject& line);

    QLabel* LColor = nullptr;
    TColorGrid* CColor = nullptr;
    QLabel* LWidth = nullptr;
    TEditNumber* EWidth = nullptr;
    // "Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot": the item index is the style.
    QGroupBox* GStyle = nullptr;
    QButtonGroup* Styles = nullptr;
    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;

    // Only a solid line has a width of its own; the others are 1 point wide.
    void GStyleClick();
    int StyleIndex() const;
    void SetStyleIndex(int index);

    void Fill(const TLineObject& line);
    void Apply(TLineObject& line) const;

protected:
    void BeforeShowModal() override;
    void StoreDefaults() override;
};
