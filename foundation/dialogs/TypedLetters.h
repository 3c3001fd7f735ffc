#pragma once

#include <QList>
#include <QString>

class QWidget;

// Text typed into a control whose text goes to a file or a table that stores it
// in a code page: a letter the page lacks is refused where it is typed, with a
// message naming the letters, so that nothing turns into "?" on the way to the
// file. A control is marked with where its text goes; TDialog checks the marked
// controls it shows when it ends with mrOk (Cancel, Escape and the close box never
// check), and a form that takes the text another way checks them there. Text
// pasted or dictated into a control is checked as typed text is. A QLineEdit, a
// QPlainTextEdit, a QTextEdit (its plain text) or a QComboBox (an editable one's
// text; a font combo's family) can be marked.

// control's text goes to a Windows-1252 file: a document or template, the events
// file, the user's word list. The message is SLettersNotKept.
void SetTextForFile(QWidget* control);
// control's text goes to a table whose text is in codePage (CodePages.h; UTF-8
// stores every letter). The message is SLettersNotStored.
void SetTextForTable(QWidget* control, int codePage);
// control's text takes every letter (the default).
void SetTextUnlimited(QWidget* control);
bool TextGoesToFile(const QWidget* control);
bool TextLimited(const QWidget* control);

// The text of a control that can be marked; empty for another.
QString TypedText(const QWidget* control);
// The message naming the letters of control's text its target cannot hold;
// empty when it holds them all or control is not marked.
QString LettersRefusal(const QWidget* control);
// True when the target of every control keeps every letter of its text.
// Otherwise the first control that would lose letters is brought into view (its
// tab page made current), gets the focus, the message is shown, and the answer
// is false.
bool CheckTypedLetters(const QList<QWidget*>& controls);
bool CheckTypedLetters(QWidget* control);
// The marked controls of window the user can type into, in tab order: enabled,
// and shown, or on a page of a tab widget behind another page. A control of a
// hidden page of a plain stacked widget (a wizard's other pages, the sheet of
// a choice not made) does not count.
QList<QWidget*> TypedTextControls(const QWidget* window);
