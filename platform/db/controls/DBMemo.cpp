/*
 * Binds a multi-line text editor to one field through TFieldControl. DataChange shows the field's
 * text, StateChange makes the editor read-only when the link cannot modify, and UpdateData checks
 * and writes the typed text. FShowing marks text the control sets itself, so textChanged does not
 * count it as the user's. FUserModified keeps focus-in from overwriting unsaved typing. A non-blob
 * field shows its edit text while focused and its display text otherwise; leaving writes the text,
 * and a failed write takes the focus back.
 */
#include "platform/db/controls/DBMemo.h"

#include "platform/db/core/Field.h"
#include "platform/db/core/TypedText.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Every text change runs TextChanged, including those from setPlainText; TextChanged ignores
    // the control's own changes.
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { RunEventHandler(this, [this] { TextChanged(); }); });
    // Read-only is set from the link at once, before any data arrives.
    StateChange();
}

void TDBMemo::SetWordWrap(bool wordWrap) {
    setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

QStringList TDBMemo::DisplayLines() const {
    QStringList lines;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Asking for the block's rectangle lays out a block not laid out yet.
        layout->blockBoundingRect(block);
        const QTextLayout* textLayout = block.layout();
        // A block with no layout or no lines counts as one line holding its whole text.
        if (textLayout == nullptr || textLayout->lineCount() == 0) {
            lines.append(block.text());
            continue;
        }
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            // A 25-character block wrapped into lines of 12 and 13 characters gives mid(0,12) and
            // mid(12,13).
            lines.append(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

QString TDBMemo::FieldText() const {
    const TField* field = Field();
    if (field == nullptr) {
        return QString();
    }
    if (field->IsBlob()) {
        return field->AsString();
    }
    // A blob's whole string is shown whether focused or not; another field shows its edit text
    // only while focused and modifiable.
    return FFocused && DataLink().CanModify() ? field->Text() : field->DisplayText();
}

void TDBMemo::ShowText(const QString& text) {
    // FShowing covers only setPlainText, so the textChanged it emits is ignored; the field's own
    // text counts as unmodified.
    FShowing = true;
    setPlainText(text);
    FShowing = false;
    FUserModified = false;
}

void TDBMemo::DataChange() {
    ShowText(FieldText());
    StateChange();
}

void TDBMemo::StateChange() {
    QPlainTextEdit::setReadOnly(!DataLink().CanModify());
}

void TDBMemo::UpdateData() {
    // The text is checked before anything is written into the field.
    CheckTypedText(*Field(), toPlainText());
    Field()->SetAsString(toPlainText());
}

void TDBMemo::TextChanged() {
    if (FShowing) {
        return;
    }
    const QString text = toPlainText();
    const int cursor = textCursor().position();
    // If the text no longer matches what was typed, the lambda restores the typed text and the
    // cursor, clamped to the text's length.
    FUserModified = UserEdited([this, &text, cursor] {
        if (toPlainText() != text) {
            ShowText(text);
            QTextCursor restored = textCursor();
            restored.setPosition(std::min(cursor, static_cast<int>(text.size())));
            setTextCursor(restored);
        }
    });
}

bool TDBMemo::WriteText() {
    // A failed write leaves FUserModified set, so the next focus-in does not replace the typed
    // text.
    if (!WritePendingText()) {
        return false;
    }
    FUserModified = false;
    return true;
}

void TDBMemo::keyPressEvent(QKeyEvent* event) {
    // Esc resets the link and selects all the text instead of using the editor's own handling.
    if (event->key() == Qt::Key_Escape) {
        RunEventHandler(this, [this] {
            DataLink().Reset();
            selectAll();
        });
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TDBMemo::focusInEvent(QFocusEvent* event) {
    FFocused = true;
    RunEventHandler(this, [this] {
        // Entering the control shows the edit text, unless unsaved typing is already there.
        if (Field() != nullptr && !Field()->IsBlob() && DataLink().CanModify() && !FUserModified) {
            ShowText(Field()->Text());
        }
    });
    QPlainTextEdit::focusInEvent(event);
}

void TDBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // When FocusStays answers true, nothing is written and the shown text stays.
    if (FocusStays(*event)) {
        return;
    }
    FFocused = false;
    RunEventHandler(this, [this] {
        if (!WriteText()) {
            // A failed write keeps the control focused so the text can be corrected.
            TakeFocusBack();
        } else if (Field() != nullptr && !Field()->IsBlob()) {
            // After a write, the display text replaces the edit text; a blob keeps its text.
            ShowText(Field()->DisplayText());
        }
    });
}
