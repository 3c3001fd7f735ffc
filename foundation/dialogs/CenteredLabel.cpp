/*
 * Keeps a label horizontally centred in its parent. It recentres after each of its own events and,
 * through an event filter on its current parent, after each resize of that parent.
 */
#include "foundation/dialogs/CenteredLabel.h"

#include <QEvent>

TCenteredLabel::TCenteredLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    WatchParent();
}

TCenteredLabel::~TCenteredLabel() {
    if (FWatchedParent)
        FWatchedParent->removeEventFilter(this);
}

void TCenteredLabel::SetCaption(const QString& caption) {
    setText(caption);
    if (FAutoSize)
        adjustSize();
    Recenter();
}

void TCenteredLabel::SetAutoSize(bool on) {
    FAutoSize = on;
    if (on)
        adjustSize();
    Recenter();
}

// Recentring also runs for the Move event it causes itself. Recenter moves only when x differs, so
// that second pass stops there.
bool TCenteredLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::ParentChange)
        WatchParent();
    Recenter();
    return handled;
}

bool TCenteredLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWatchedParent && event->type() == QEvent::Resize)
        Recenter();
    return QLabel::eventFilter(watched, event);
}

void TCenteredLabel::Recenter() {
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // A 300-wide parent and a 100-wide label give left 100. A label wider than its parent gets a
    // negative left.
    const int left = (parent->width() - width()) / 2;
    if (left != x())
        move(left, y());
}

void TCenteredLabel::WatchParent() {
    if (FWatchedParent)
        FWatchedParent->removeEventFilter(this);
    FWatchedParent = parentWidget();
    if (FWatchedParent)
        FWatchedParent->installEventFilter(this);
}
