/*
 * Paints a sunken outer and a raised inner one-pixel bevel with an optional centred caption, and
 * turns a std::exception thrown while painting into the invalid-image caption.
 */
#include "foundation/pictures/SilentPaintPanel.h"

#include <exception>

#include <QPainter>
#include <qdrawutil.h>

namespace {
constexpr int PanelBevelWidth = 1;
}

TSilentPaintPanel::TSilentPaintPanel(QWidget* parent) : QFrame(parent) {
    const int bevels = 2 * PanelBevelWidth;
    // The two bevels take two pixels on each side, so children and the caption sit inside both.
    setContentsMargins(bevels, bevels, bevels, bevels);
}

void TSilentPaintPanel::SetCaption(const QString& caption) {
    // An unchanged caption schedules no repaint, so a failure that repeats on every paint repaints
    // only once.
    if (caption == FCaption)
        return;
    FCaption = caption;
    update();
}

void TSilentPaintPanel::PaintFailed() {
    SetCaption(QString::fromUtf8(SInvalidImageCaption));
}

void TSilentPaintPanel::paintEvent(QPaintEvent* /*event*/) {
    try {
        PaintPanel();
    } catch (const std::exception&) {
        PaintFailed();
    }
}

void TSilentPaintPanel::PaintPanel() {
    QPainter painter(this);
    const QRect outer = rect();
    qDrawShadePanel(&painter, outer, palette(), true, PanelBevelWidth);
    const int inset = PanelBevelWidth;
    qDrawShadePanel(&painter, outer.adjusted(inset, inset, -inset, -inset), palette(), false,
                    PanelBevelWidth);
    if (!FCaption.isEmpty())
        painter.drawText(contentsRect(), Qt::AlignCenter, FCaption);
}
