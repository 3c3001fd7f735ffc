#include "tests/support/TypeLetters.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

void TypeLetters(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString letter = text.mid(i, units);
        i += units;
        // The key of a letter of the basic plane is its capital, as the keyboard's is.
        const int key = units == 1 ? letter.toUpper()[0].unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(widget, &release);
    }
}
