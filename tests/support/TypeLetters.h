#pragma once

#include <QString>

class QWidget;

// Types text into widget as a keyboard does, one key a letter, each key event
// carrying its letter: letters of any script (QTest's key clicks carry Latin-1
// only), one outside the basic plane whole.
void TypeLetters(QWidget* widget, const QString& text);
