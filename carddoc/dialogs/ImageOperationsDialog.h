#pragma once

#include "foundation/dialogs/Dialog.h"

#include <QImage>

class QRadioButton;
class TBitBtn;
class TBitmap;

// The bitmap editor of the picture dialog's "&Modify Picture...": turns,
// mirrors, greys or inverts the picture.
class TImageOperationsDialog : public TDialog {
    Q_OBJECT
public:
    explicit TImageOperationsDialog(QWidget* parent = nullptr);

    // Shows the dialog for the bitmap; on OK the bitmap becomes the edited one
    // and the answer is true.
    static bool Edit(TBitmap& bitmap, QWidget* parent);
    // The chosen operation applied to image.
    QImage Apply(const QImage& image) const;

    QRadioButton* RotateRight = nullptr;
    QRadioButton* RotateLeft = nullptr;
    QRadioButton* Rotate180 = nullptr;
    QRadioButton* FlipHorizontal = nullptr;
    QRadioButton* FlipVertical = nullptr;
    QRadioButton* GreyScale = nullptr;
    QRadioButton* Invert = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
};
