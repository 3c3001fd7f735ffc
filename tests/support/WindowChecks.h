#pragma once

#include <Qt>

class QDialog;
class QMenuBar;

// Checks of windows as a user meets them, for the tests of windows and dialogs.

// Shows dialog (not modally), waits until it is the active window and types key
// into the widget that has the focus, or into the dialog when none has.
void TypeIntoDialog(QDialog& dialog, Qt::Key key);
// Types key into dialog (TypeIntoDialog): the dialog closes with result.
void ExpectKeyClosesDialog(QDialog& dialog, Qt::Key key, int result);

// Every menu of menuBar and every command in them has a mnemonic ("&File"), none
// used twice in one menu; separators excepted.
void ExpectMnemonics(const QMenuBar& menuBar);
