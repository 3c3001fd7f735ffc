#pragma once

#include "carddoc/dialogs/PropertiesForm.h"

class QLabel;
class TBarCodeObject;
class TDragListBox;
class TEditVerify;

// The properties dialog of bar codes.
class TBarCodeForm : public TPropertiesForm {
    Q_OBJECT
public:
    explicit TBarCodeForm(QWidget* parent = nullptr);

    // Edits the bar code in the dialog; true after OK.
    static bool Execute(TBarCodeObject& barCode);

    QLabel* LType = nullptr;
    TDragListBox* LBarCodeType = nullptr;
    QLabel* LData = nullptr;
    TEditVerify* EData = nullptr;
    QLabel* LSampleCaption = nullptr;
    QLabel* LSample = nullptr;
    QCheckBox* CUseDatabaseField = nullptr;
    QLabel* LDBField = nullptr;
    TDragListBox* LDatabaseField = nullptr;
    QCheckBox* CShowText = nullptr;
    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;

    // The merge table's field names of the active card, the first selected.
    void FormCreate();
    void LBarCodeTypeClick();
    void CUseDatabaseFieldClick();

    void Fill(const TBarCodeObject& barCode);
    void Apply(TBarCodeObject& barCode) const;

    // OK also refuses a merge field whose name a document cannot keep.
    bool CloseQuery() override;

protected:
    void BeforeShowModal() override;
    void StoreDefaults() override;
};
