/*
 * Turns, mirrors, greys or inverts a bitmap, chosen by radio buttons. Edit converts the bitmap to
 * a QImage, shows the dialog modally, and on OK has Apply carry out the checked operation before
 * converting the result back.
 */
#include "carddoc/dialogs/ImageOperationsDialog.h"

#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Bitmap.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// The object name lets the button be found by name; an "&" in the caption marks its mnemonic.
QRadioButton* NewOperation(QWidget* parent, QVBoxLayout* layout, const char* name, const char* caption) {
    auto* radio = new QRadioButton(QString::fromUtf8(caption), parent);
    radio->setObjectName(QString::fromUtf8(name));
    layout->addWidget(radio);
    return radio;
}

QImage Rotated(const QImage& image, qreal degrees) {
    // QTransform's positive angles turn clockwise on screen, so 90 is a quarter turn right;
    // transformed returns the whole turned image.
    return image.transformed(QTransform().rotate(degrees));
}

QImage Grey(const QImage& image) {
    // Converts to 8-bit grey and back to RGB32, so the result keeps a 32-bit format with equal
    // channels.
    return image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

QImage Inverted(QImage image) {
    image.invertPixels();
    return image;
}

} // namespace

TImageOperationsDialog::TImageOperationsDialog(QWidget* parent) : TDialog(parent) {
    setWindowTitle(QStringLiteral("Image Operations"));
    auto* layout = new QVBoxLayout(this);
    RotateRight = NewOperation(this, layout, "RotateRight", "Rotate a quarter turn to the &right");
    RotateLeft = NewOperation(this, layout, "RotateLeft", "Rotate a quarter turn to the &left");
    Rotate180 = NewOperation(this, layout, "Rotate180", "Rotate a &half turn");
    FlipHorizontal = NewOperation(this, layout, "FlipHorizontal", "Mirror left to right");
    FlipVertical = NewOperation(this, layout, "FlipVertical", "Mirror &top to bottom");
    GreyScale = NewOperation(this, layout, "GreyScale", "&Grey shades");
    Invert = NewOperation(this, layout, "Invert", "&Invert the colours");
    // Starts with one button checked, as Apply's checks expect.
    RotateRight->setChecked(true);
    auto* buttons = new QHBoxLayout;
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
}

// The first checked button in this order decides; when none of the first six is checked, the image
// is inverted.
QImage TImageOperationsDialog::Apply(const QImage& image) const {
    if (RotateRight->isChecked())
        return Rotated(image, 90);
    if (RotateLeft->isChecked())
        return Rotated(image, -90);
    if (Rotate180->isChecked())
        return Rotated(image, 180);
    if (FlipHorizontal->isChecked())
        return image.mirrored(true, false);
    if (FlipVertical->isChecked())
        return image.mirrored(false, true);
    if (GreyScale->isChecked())
        return Grey(image);
    return Inverted(image);
}

bool TImageOperationsDialog::Edit(TBitmap& bitmap, QWidget* parent) {
    const QImage image = bitmap.ToImage();
    // A bitmap that yields no image returns false without showing the dialog.
    if (image.isNull())
        return false;
    TImageOperationsDialog dialog(parent);
    // On Cancel the bitmap is left as it was.
    if (dialog.ShowModal() != mrOk)
        return false;
    bitmap = TBitmap::FromImage(dialog.Apply(image));
    return true;
}
