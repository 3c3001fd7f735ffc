#pragma once

#include "carddoc/dialogs/PropertiesForm.h"
#include "carddoc/dialogs/ShapeControls.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class TCombObject;

// The properties dialog of combs.
class TCombForm : public TPropertiesForm {
    Q_OBJECT
public:
    explicit TCombForm(QWidget* parent = nullptr);
    ~TCombForm() override;

    // Edits the comb in the dialog; true after OK.
    static bool Execute(TCombObject& comb);

    std::unique_ptr<TShapeControls> Shape;
    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;
    QLabel* LSpaces = nullptr;
    TEditNumber* ESpaces = nullptr;
    // "Up", "Down", "Left", "Right": the item index is the comb style.
    QGroupBox* RCombStyle = nullptr;
    QButtonGroup* CombStyles = nullptr;
    QCheckBox* CCombEdge = nullptr;

    // A comb needs at least 2 spaces without its edge, 1 with it.
    void CCombEdgeClick();
    int CombStyleIndex() const;
    void SetCombStyleIndex(int index);

    void Fill(const TCombObject& comb);
    void Apply(TCombObject& comb) const;

protected:
    void BeforeShowModal() override;
    void StoreDefaults() override;
};
