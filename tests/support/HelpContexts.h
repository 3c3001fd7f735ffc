#pragma once

#include <QSet>

class QObject;
class QWidget;

// The help contexts (platform/help/HelpContext.h) that window and everything it
// owns carry: its controls and its menu commands.
QSet<int> HelpContextsOf(const QObject& window);

// Presses F1 in window: its F1 shortcut when it has one (InstallContextHelp),
// otherwise a key press sent to the window.
void PressF1(QWidget& window);
