#pragma once

#include "carddoc/FieldObjectTable.h"
#include "foundation/dialogs/Dialog.h"

#include <memory>

class QLabel;
class TBitBtn;
class TCardPage;
class TDragListBox;

namespace brevanto {

inline constexpr int FieldInputOrderHelpContext = 10042;

// "Field Object Input Order": the form fields of a page, dragged into the order
// the fill-in command asks for them. The dialog works on a copy of the page's
// order (WorkOrder); OK hands the copy to the page and marks the card modified,
// Cancel drops it.
class TFieldInputOrderForm : public TDialog {
    Q_OBJECT
public:
    explicit TFieldInputOrderForm(TCardPage& page, QWidget* parent = nullptr);
    ~TFieldInputOrderForm() override;

    QLabel* LFieldsLabel = nullptr;
    TDragListBox* LFields = nullptr;
    QLabel* LHint = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

    const TFieldObjectTable& WorkOrder() const { return *FWorkOrder; }
    // The list moved an item: the copy follows.
    void LFieldsMoveItem(int source, int dest);

protected:
    void AfterModalOK() override;

private:
    TCardPage& FPage;
    std::unique_ptr<TFieldObjectTable> FWorkOrder;
};

} // namespace brevanto
