/*
 * Keeps help context numbers as a dynamic QObject property and answers F1 by walking from the
 * focused widget up to the window. An object without the property reads 0, because an invalid
 * QVariant converts to 0.
 */
#include "platform/help/HelpContext.h"

#include "platform/help/Help.h"
#include "platform/rtl/EventBoundary.h"

#include <QShortcut>
#include <QWidget>

namespace {

const char* const HelpContextProperty = "HelpContext";

} // namespace

void SetHelpContext(QObject* object, int context) {
    object->setProperty(HelpContextProperty, context);
}

int HelpContext(const QObject* object) {
    return object->property(HelpContextProperty).toInt();
}

int FocusHelpContext(const QWidget* window) {
    // focusWidget is null when nothing in the window has focus; the loop is then skipped and the
    // window's own context is used.
    for (const QWidget* widget = window->focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (HelpContext(widget) != 0) {
            return HelpContext(widget);
        }
        // Stopping at window keeps the walk from reaching the window's own parents.
        if (widget == window) {
            break;
        }
    }
    return HelpContext(window);
}

void InstallContextHelp(QWidget* window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(shortcut, &QShortcut::activated, window, [window] {
        RunEventHandler(window, [window] {
            const int context = FocusHelpContext(window);
            if (context != 0) {
                OpenHelpContext(context);
            } else {
                OpenHelpContents();
            }
        });
    });
}
