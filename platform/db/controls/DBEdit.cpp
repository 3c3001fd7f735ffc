/*
 * A line edit bound to one field through TFieldControl. DataChange refills its text, length limit
 * and alignment from the field, StateChange makes it read-only when the link cannot modify, and
 * UpdateData checks the text and sets it on the field. Typing goes through UserEdited, and Enter,
 * Esc and leaving the control write or reset through the data link. FFocused is set on focus-in
 * and cleared on a real focus-out, and decides in DataChange whether the edit text or the display
 * text is shown.
 */
#include "platform/db/controls/DBEdit.h"

#include "platform/db/core/Field.h"
#include "platform/db/core/TypedText.h"
#include "platform/rtl/EventBoundary.h"

#include <QKeyEvent>

namespace {

// QLineEdit's own limit, for fields without a size of their own.
constexpr int UnlimitedLength = 32767;

} // namespace

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent) {
    // textEdited fires only for the user's typing, not for setText, so refilling the text in
    // DataChange never comes back here as an edit.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { RunEventHandler(this, [&] { TextEdited(text); }); });
    // Sets read-only from the start, before any field is linked.
    StateChange();
}

void TDBEdit::DataChange() {
    const TField* field = Field();
    if (field == nullptr) {
        setMaxLength(UnlimitedLength);
        clear();
        return;
    }
    setAlignment(field->Alignment() | Qt::AlignVCenter);
    // Only string fields with a positive size cap the typed length: a string field of Size 20 gets
    // 20, a numeric field gets 32767.
    setMaxLength(field->DataType() == TFieldType::ftString && field->Size() > 0 ? field->Size()
                                                                                : UnlimitedLength);
    setText(FFocused && DataLink().CanModify() ? field->Text() : field->DisplayText());
    // Text just taken from the field counts as unchanged, so focusInEvent may still replace it
    // with the edit text.
    setModified(false);
    StateChange();
}

void TDBEdit::StateChange() {
    QLineEdit::setReadOnly(!DataLink().CanModify());
}

void TDBEdit::UpdateData() {
    // The text is checked against the field before SetText changes the field.
    CheckTypedText(*Field(), text());
    Field()->SetText(text());
}

void TDBEdit::TextEdited(const QString& text) {
    // The cursor is saved before UserEdited runs; the lambda puts back the typed text and that
    // cursor position.
    const int cursor = cursorPosition();
    UserEdited([this, &text, cursor] {
        setText(text);
        setCursorPosition(cursor);
    });
}

bool TDBEdit::WriteText() {
    // On failure the text stays marked modified, so the next focus-in does not overwrite it with
    // the field's text.
    if (!WritePendingText()) {
        return false;
    }
    setModified(false);
    return true;
}

void TDBEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        RunEventHandler(this, [this] {
            // Resetting the link brings the field's value back through DataChange; selecting it
            // all lets the user type over it.
            DataLink().Reset();
            selectAll();
        });
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunEventHandler(this, [this] {
            if (WriteText()) {
                selectAll();
            }
        });
        // The dialog's default button still hears Enter.
        event->ignore();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void TDBEdit::focusInEvent(QFocusEvent* event) {
    FFocused = true;
    RunEventHandler(this, [this] {
        // A modified text, such as one refused on leaving, is kept rather than replaced.
        if (Field() != nullptr && DataLink().CanModify() && !isModified()) {
            // The edit text (not the display text) is what the user changes.
            setText(Field()->Text());
        }
    });
    QLineEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // When FocusStays reports that the focus stays, FFocused is kept and nothing is written.
    if (FocusStays(*event)) {
        return;
    }
    FFocused = false;
    RunEventHandler(this, [this] {
        // A text that cannot be written stays, with the focus, so that the user
        // sees what was refused.
        if (!WriteText()) {
            TakeFocusBack();
        } else if (Field() != nullptr) {
            setText(Field()->DisplayText());
        }
    });
}
