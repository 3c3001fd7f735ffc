/*
 * Builds mouse and key events by hand and delivers them to a widget at once through sendEvent. It
 * also runs pending events so that requested paints happen, and grabs a widget as an image. The
 * image is written to disk only when an environment variable names a folder.
 */
#include "CanvasTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

void SendCanvasMouse(QWidget* widget, int type, QPoint pos, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers) {
    const auto eventType = static_cast<QEvent::Type>(type);
    // Only a press reports its button as held. A release or a move reports no buttons held.
    const Qt::MouseButtons buttons =
        eventType == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(Qt::NoButton);
    // A move reports no button as the one that changed. A press or release reports the button it
    // was given.
    const Qt::MouseButton changed = eventType == QEvent::MouseMove ? Qt::NoButton : button;
    // The global position comes from mapToGlobal, so handlers that read either position see the
    // same point.
    QMouseEvent event(eventType, QPointF(pos), widget->mapToGlobal(QPointF(pos)), changed, buttons,
                      modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

void SendCanvasKey(QWidget* widget, int type, int qtKey, const QString& text) {
    QKeyEvent event(static_cast<QEvent::Type>(type), qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &event);
}

void FlushCanvasEvents() {
    // Posted events are sent first, then the event loop runs once, so updates queued with update()
    // are painted before the caller checks anything.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QImage GrabAndKeep(QWidget* widget, const QString& name) {
    QImage image = widget->grab().toImage();
    // Pictures to look at are saved only on request, into the folder named.
    const QString folder = qEnvironmentVariable("BREVANTO_SCREENSHOTS");
    // When the variable is unset or empty, the image is only returned.
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}
