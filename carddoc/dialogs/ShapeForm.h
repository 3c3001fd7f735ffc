#pragma once

#include "carddoc/dialogs/PropertiesForm.h"
#include "carddoc/dialogs/ShapeControls.h"

#include <memory>

class TShapeObject;
struct TShapeDefaults;

// The properties dialog of rectangles, rounded rectangles and ellipses.
class TShapeForm : public TPropertiesForm {
    Q_OBJECT
public:
    explicit TShapeForm(QWidget* parent = nullptr);
    ~TShapeForm() override;

    // Edits the shape in the dialog; true after OK.
    static bool Execute(TShapeObject& shape);

    std::unique_ptr<TShapeControls> Shape;
    QCheckBox* HeightWidth = nullptr;
    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;

    // The defaults group "Default" writes.
    void SetDefaultsGroup(TShapeDefaults* group) { FDefaults = group; }
    // The shape's values into the controls, and back (not its size).
    void Fill(const TShapeObject& shape);
    void Apply(TShapeObject& shape) const;

protected:
    void BeforeShowModal() override;
    void StoreDefaults() override;

private:
    TShapeDefaults* FDefaults = nullptr;
};
