#pragma once

#include "foundation/database/EditFieldType.h"
#include "foundation/dialogs/Dialog.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QWidget;
class TBitBtn;
class TDragListBox;
class TEditDatabaseForm;
class TEditNoBlank;

inline constexpr const char* SAddingFieldCaption = "Adding Database Field";
inline constexpr const char* SChangingFieldCaption = "Changing Database Field";

// The editor of one field of the structure dialog's list: its name, type, size
// and whether it is required. It adds a field to the list of its editor, or
// changes the field of the editor's selected row.
class TFieldEditForm : public TDialog {
    Q_OBJECT
public:
    TFieldEditForm(TEditDatabaseForm* editor, bool changing);
    ~TFieldEditForm() override;

    QLabel* LFieldName = nullptr;
    TEditNoBlank* EFieldName = nullptr;
    QLabel* LFieldType = nullptr;
    TDragListBox* EFieldType = nullptr;
    QLabel* LFieldSize = nullptr;
    QSpinBox* EFieldSize = nullptr;
    QCheckBox* ERequired = nullptr;
    TBitBtn* BOK = nullptr;
    TBitBtn* BCancel = nullptr;

    bool Changing() const { return FChanging; }
    // Where the buttons are: below as many lines of the type list as it has
    // types, at least 7.
    int ButtonTop() const;

    // Applies the size rule of the chosen type.
    void EFieldTypeClick(QObject* sender);

protected:
    void BeforeShowModal() override;
    void AfterModalOK() override;

private:
    void FillTypeList();
    void SelectType(TEditFieldType type);
    TEditFieldType SelectedType() const;
    void ApplySizeRule(TEditFieldType type);
    void PlaceControls();

    TEditDatabaseForm* FEditor;
    bool FChanging;
    QWidget* FControls = nullptr;
};
