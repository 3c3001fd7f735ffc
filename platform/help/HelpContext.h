#pragma once

class QObject;
class QWidget;

// Help contexts of controls, menu commands and windows (0: none), kept as a
// property of the object.
void SetHelpContext(QObject* object, int context);
int HelpContext(const QObject* object);
// The help context of the focused control of window or of its nearest parent
// that has one; 0 when none has.
int FocusHelpContext(const QWidget* window);
// F1 in window opens the help at FocusHelpContext (its top when there is none).
void InstallContextHelp(QWidget* window);
