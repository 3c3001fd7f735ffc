#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// A menu caption as plain text (for a status line or a window title): s without
// any "&" and ".". "&Open..." gives "Open".
QString StripMenuChars(const QString& s);

// Replaces words in the texts the user sees of root and everything below it: each
// text T becomes ReplaceList(T, olds, news). The children of an object are handled
// before the object itself; every object is handled once. The texts that change:
// - of every widget its tool tip and status tip (the hints) and its window title
//   (forms, MDI documents); the text of a label and of a push or tool button (check boxes, radio
//   buttons, group boxes and tab captions keep theirs; the pages of a tab widget are
//   widgets like the others);
// - of an action (a menu item, and through its menu action a menu's title) its
//   text, status tip and tool tip; then the actions of its menu, recursively; the
//   actions of every widget (menus, menu bars, tool bars) are handled too;
// - of any object with the string properties "Caption" and "Prompt" (the prompt
//   dialogs) both; of any object with the string-list property "Items" (radio
//   groups) each item.
// An object in skip keeps its own texts; what lies below it still changes.
void ReplaceComponentTexts(QObject* root, const QStringList& olds, const QStringList& news,
                           const QList<const QObject*>& skip = {});
