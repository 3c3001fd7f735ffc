/*
 * Edits one table cell in place, in grid coordinates, with the grid as parent. Each change the
 * user makes is checked by TextEdited. Accepted text becomes FAccepted and goes to the grid
 * through EditorChanged. Refused text is replaced by FAccepted and an EConvertError is thrown.
 * LoadText is how the grid loads a cell, with FLoading set so that the load is not checked as an
 * edit. Keys chosen by KeyLeavesCell go to the grid's GridKey instead of the edit.
 */
#include "carddoc/controls/InplaceEdit.h"

#include "carddoc/controls/TableGrid.h"
#include "foundation/dialogs/EVerify.h"
#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextOption>

namespace {

// Shown by the application's exception handler, which adds the full stop.
constexpr const char* SCellTooLong = "A cell of a table holds at most %d characters";

// taLeftJustify and taRightJustify map to their sides; every other value, taCenter included,
// centres the text.
Qt::Alignment QtAlignmentOf(TAlignment alignment) {
    switch (alignment) {
    case taLeftJustify:
        return Qt::AlignLeft;
    case taRightJustify:
        return Qt::AlignRight;
    default:
        return Qt::AlignHCenter;
    }
}

} // namespace

TInplaceEdit::TInplaceEdit(TTableGrid& grid) : QTextEdit(&grid), FGrid(grid) {
    setAcceptRichText(false);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(2);
    // TextEdited runs inside RunEventHandler, so the EConvertError it throws for a refused change
    // is raised there and not out of the signal emission.
    connect(this, &QTextEdit::textChanged, this, [this] { RunEventHandler(this, [this] { TextEdited(); }); });
    SetAlignment(grid.Alignment());
}

void TInplaceEdit::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(QtAlignmentOf(alignment));
    document()->setDefaultTextOption(option);
    // Text already there keeps its paragraphs' own alignment: set it anew.
    LoadText(toPlainText());
}

void TInplaceEdit::LoadText(const QString& text) {
    FLoading = true;
    setPlainText(text);
    FLoading = false;
    FAccepted = text;
    moveCursor(QTextCursor::End);
}

// The unkept-letters check comes first, so its message wins when both apply; the length is counted
// in bytes after ToAnsi, so 256 such characters give the message with 255.
QString TInplaceEdit::RefusalOf(const QString& text) {
    const QString letters = LettersNotKeptMessage(text);
    if (!letters.isEmpty())
        return letters;
    if (ToAnsi(text).size() > MaxCellLength)
        return Format(SCellTooLong, {MaxCellLength});
    return QString();
}

// setPlainText in LoadText emits textChanged too; FLoading makes that emission no edit.
void TInplaceEdit::TextEdited() {
    if (FLoading)
        return;
    const QString text = toPlainText();
    const QString refusal = RefusalOf(text);
    if (refusal.isEmpty()) {
        FAccepted = text;
        FGrid.EditorChanged(text);
        return;
    }
    // The caret after a refused change can lie past the old text, so it is clamped to its length
    // and then set one place back: position 4 in an accepted text of 3 characters becomes 2.
    const int position = std::min<int>(textCursor().position(), int(FAccepted.size()));
    LoadText(FAccepted);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::max(0, position - 1));
    setTextCursor(cursor);
    // The application's exception handler ends the message with a full stop.
    QString message = refusal;
    if (message.endsWith(u'.'))
        message.chop(1);
    // The cell already shows its accepted text again when the message is raised.
    throw EConvertError(message);
}

// Left and Home leave the cell only with Ctrl or from the start of the text, Right and End only
// with Ctrl or from its end; otherwise they move the caret inside the edit.
bool TInplaceEdit::KeyLeavesCell(const QKeyEvent& event) const {
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const QTextCursor cursor = textCursor();
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab with Alt stays in the edit and is handled there.
        return !(event.modifiers() & Qt::AltModifier);
    case Qt::Key_Insert:
        // Insert alone belongs to the grid; with Shift it pastes, with Ctrl it
        // copies, as in any edit.
        return event.modifiers() == Qt::NoModifier;
    case Qt::Key_Left:
    case Qt::Key_Home:
        return ctrl || cursor.atStart();
    case Qt::Key_Right:
    case Qt::Key_End:
        return ctrl || cursor.atEnd();
    default:
        return false;
    }
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    // F2 puts the caret at the end of the text.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        moveCursor(QTextCursor::End);
        return;
    }
    // Keys that leave the cell never reach QTextEdit, so they never change the text.
    if (KeyLeavesCell(*event)) {
        FGrid.GridKey(*event);
        return;
    }
    QTextEdit::keyPressEvent(event);
}
