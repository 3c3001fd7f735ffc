/*
 * Makes a QPlainTextEdit a display that is read-only, takes no focus and wraps, with its lines
 * read and set by splitting and joining on newlines.
 */
#include "foundation/dialogs/TextDisplay.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

TTextDisplay::TTextDisplay(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    SetWordWrap(true);
}

QStringList TTextDisplay::Lines() const {
    // An empty text gives a list of one empty line, not an empty list, since split keeps empty
    // parts.
    return toPlainText().split(u'\n');
}

void TTextDisplay::SetLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
}

void TTextDisplay::SetWordWrap(bool on) {
    // WidgetWidth wraps at the viewport's width; only NoWrap counts as off in WordWrap.
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// The text area answers no mouse input: the events go on to the parent.

void TTextDisplay::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

void TTextDisplay::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
}

void TTextDisplay::mouseMoveEvent(QMouseEvent* event) {
    event->ignore();
}

void TTextDisplay::mouseDoubleClickEvent(QMouseEvent* event) {
    event->ignore();
}

void TTextDisplay::contextMenuEvent(QContextMenuEvent* event) {
    event->ignore();
}
