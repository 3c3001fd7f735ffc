/*
 * Sets the size, frame flags and screen position shared by the dialog forms.
 */
#include "foundation/dialogs/PalForm.h"

#include <QScreen>
#include <QWidget>

void SetPaletteFormDefaults(QWidget* form) {
    form->resize(PaletteFormClientWidth, PaletteFormClientHeight);
}

void SetDialogBorder(QWidget* form) {
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void RemoveBorderIcons(QWidget* form) {
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void CenterOnScreen(QWidget* form) {
    const QScreen* screen = form->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // For example, an available area centred at (960, 520) and a 406 x 289 form give a top-left
    // corner of (757, 376).
    form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
}
