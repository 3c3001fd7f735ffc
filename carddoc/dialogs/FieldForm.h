#pragma once

#include "carddoc/dialogs/PropertiesForm.h"
#include "carddoc/dialogs/ShapeControls.h"
#include "platform/gdi/Font.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class TEditNoBlank;
class TEditVerify;
class TFieldObject;
class TListDialog;

inline constexpr const char* SFieldNameNotUnique = "The field name must be unique.";

// The properties dialog of form fields.
class TFieldForm : public TPropertiesForm {
    Q_OBJECT
public:
    explicit TFieldForm(QWidget* parent = nullptr);
    ~TFieldForm() override;

    // Edits the field in the dialog; true after OK.
    static bool Execute(TFieldObject& field);

    std::unique_ptr<TShapeControls> Shape;
    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;
    QPushButton* BFont = nullptr;
    QLabel* LFormula = nullptr;
    TEditVerify* EFormula = nullptr;
    QPushButton* BInsertField = nullptr;
    QLabel* LDecimalPlaces = nullptr;
    TEditNumber* EDecimalPlaces = nullptr;
    QLabel* LFieldName = nullptr;
    TEditNoBlank* EFieldName = nullptr;
    // "&Left", "&Center", "&Right".
    QGroupBox* Justification = nullptr;
    QButtonGroup* Justifications = nullptr;
    QCheckBox* CRequired = nullptr;
    TListDialog* FieldNames = nullptr;

    // Asks for a font starting from the given one; true when the user chose one.
    // The desktop's font dialog unless replaced.
    std::function<bool(TFont& font)> FontDialog;

    // The field the dialog edits: its name is left out of the names it checks
    // against and offers.
    void SetField(TFieldObject* field) { FField = field; }
    // The font the dialog keeps for the field.
    const TFont& ChosenFont() const { return FFont; }

    void BFontClick();
    void BInsertFieldClick();
    // The names of the card's other fields.
    QStringList OtherFieldNames() const;
    // Refuses a name that another field of the card has, in any case.
    void FormCloseQuery(bool& canClose);

    void Fill(const TFieldObject& field);
    void Apply(TFieldObject& field) const;

protected:
    void BeforeShowModal() override;
    void StoreDefaults() override;

private:
    int JustificationItem() const;

    TFieldObject* FField = nullptr;
    TFont FFont;
};
