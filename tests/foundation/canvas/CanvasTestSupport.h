#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

class QWidget;

// Input and pictures for the canvas and ruler tests.

// A mouse event of type (press, release, move) at pos in widget's coordinates.
void SendCanvasMouse(QWidget* widget, int type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendCanvasKey(QWidget* widget, int type, int qtKey, const QString& text = {});
// Delivers the updates and events waiting, so that a paint asked for has happened.
void FlushCanvasEvents();
// The widget drawn as it shows on screen. When BREVANTO_SCREENSHOTS names a
// folder, it is also saved there as name.png for a person to look at.
QImage GrabAndKeep(QWidget* widget, const QString& name);
