#pragma once

class QCheckBox;
class QWidget;
class TBitBtn;

// The bottom row of a page object's properties dialog: the "Default" box in a
// small sunken panel, then OK, Cancel and Help.
struct TObjectDialogButtons {
    QWidget* Row = nullptr;
    QCheckBox* Default = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;
};

TObjectDialogButtons CreateObjectDialogButtons(QWidget* parent);
