/*
 * Sets up a palette-style form whose background Qt neither fills nor erases before painting.
 */
#include "foundation/canvas/NoBack.h"

#include "foundation/dialogs/PalForm.h"

TNoBackgroundForm::TNoBackgroundForm(QWidget* parent) : QWidget(parent) {
    SetPaletteFormDefaults(this);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

TNoBackgroundForm::~TNoBackgroundForm() = default;
