#pragma once

#include "foundation/dialogs/Dialog.h"

#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class TBitBtn;

namespace brevanto {

inline constexpr int SelectFieldsHelpContext = 21000;

// "Select Fields": the fields of the label database, checked when they are to
// appear on the labels.
class TSelectFieldsForm : public TDialog {
    Q_OBJECT
public:
    // The fields with their checks as the wizard has them.
    TSelectFieldsForm(const QStringList& fields, const QList<bool>& selected, QWidget* parent = nullptr);

    // Whether each field is checked, in order.
    QList<bool> Checked() const;

    QLabel* Label1 = nullptr;
    QListWidget* lstFields = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnClear = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

    void btnAllClick();
    void btnClearClick();

private:
    void CheckAll(bool on);
};

} // namespace brevanto
