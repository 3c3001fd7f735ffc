#pragma once

#include "foundation/dialogs/Dialog.h"

class QCheckBox;
class QGridLayout;
class TCancelButton;
class THelpButton;
class TOKButton;

// The frame of the page objects' properties dialogs: the form's own controls in a
// grid, then a small panel with the "Default" box (the values become the
// defaults of new objects of the kind) and the OK, Cancel and Help buttons.
class TPropertiesForm : public TDialog {
    Q_OBJECT
public:
    TPropertiesForm(QWidget* parent, const QString& caption, int helpContext);

    QCheckBox* Default = nullptr;
    TOKButton* OK = nullptr;
    TCancelButton* Cancel = nullptr;
    THelpButton* Help = nullptr;

protected:
    // The grid of the form's own controls.
    QGridLayout* Content() const { return FContent; }
    // Adds the Default panel and the buttons; a form calls it after making its
    // own controls, so that they come last in the tab order.
    void AddButtonRow();

    // "Default" starts unchecked each time the dialog is shown.
    void BeforeShowModal() override;
    // After OK with "Default" checked, the form's values become the defaults.
    void AfterModalOK() override;
    virtual void StoreDefaults() {}

private:
    QGridLayout* FContent = nullptr;
};
