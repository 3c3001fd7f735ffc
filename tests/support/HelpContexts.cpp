#include "tests/support/HelpContexts.h"

#include "platform/help/HelpContext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

QSet<int> HelpContextsOf(const QObject& window) {
    QSet<int> contexts;
    QList<QObject*> objects = window.findChildren<QObject*>();
    objects.append(const_cast<QObject*>(&window));
    for (const QObject* object : objects) {
        if (const int context = HelpContext(object); context != 0)
            contexts.insert(context);
    }
    return contexts;
}

// The shortcut is triggered straight away: Qt would only pass the key to it in
// the active window, which a headless test cannot count on.
void PressF1(QWidget& window) {
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::Key_F1)) {
            Q_EMIT shortcut->activated();
            return;
        }
    }
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&window, &f1);
}
