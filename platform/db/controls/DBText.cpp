/*
 * A plain-text label showing a field's display text, resized to fit when AutoSize is on.
 */
#include "platform/db/controls/DBText.h"

#include "platform/db/core/Field.h"

TDBText::TDBText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void TDBText::SetAutoSize(bool autoSize) {
    FAutoSize = autoSize;
    if (autoSize) {
        adjustSize();
    }
}

void TDBText::DataChange() {
    // No field clears the label.
    setText(Field() != nullptr ? Field()->DisplayText() : QString());
    if (FAutoSize) {
        adjustSize();
    }
}
