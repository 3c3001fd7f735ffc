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
inline constexpr const char* SFormulaHeadlineName =
    "The formula names \"<%s>\" the way a headline does; a formula refers to a field as {%s}.";
inline constexpr const char* SKeepFormulaShown =
    "Such a formula cannot be computed: the field shows the formula itself. Keep it as it is?";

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
    // Refuses a name that another field of the card has, in any case; asks
    // before keeping a formula that names fields that do not exist, or names
    // fields the way a headline does (FormulaProblems), which the user may keep:
    // a formula may be typed before its fields are made.
    void FormCloseQuery(bool& canClose);
    // What the formula names that the card's fields (the edited one under the
    // name in the dialog) do not answer to, a line each: every reference to no
    // field, and every name written "<Name>" with the reference to write
    // instead. Empty when there is nothing to say.
    QString FormulaProblems() const;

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
