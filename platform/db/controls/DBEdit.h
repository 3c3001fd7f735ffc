#pragma once

#include "platform/db/controls/FieldControl.h"

#include <QLineEdit>

// A one-line edit of one field of the current record. It shows the field's
// display text, and its edit text while it has the focus and the field can be
// changed. Typing puts the data set into edit state (when the source allows it);
// Enter, leaving the control and a post of the data set write the text into the
// field; Esc shows the field's value again. It is read-only when ReadOnly is set
// or the field or data set cannot be modified.
class TDBEdit : public QLineEdit, public TFieldControl {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

protected:
    void DataChange() override;
    void StateChange() override;
    void UpdateData() override;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void TextEdited(const QString& text);
    // Writes the pending text and marks it written.
    bool WriteText();

    bool FFocused = false;
};
