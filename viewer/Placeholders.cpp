#include "viewer/Placeholders.h"

#include <QPainter>
#include <QPainterPath>

namespace ombrix {

namespace {

constexpr int PlaceholderSize = 48;

// Transparent around the drawing, so that the cell's background shows.
QImage BlankPlaceholder() {
    QImage image(PlaceholderSize, PlaceholderSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A sheet of paper with a folded corner and a question mark on it.
QImage DrawUnknown() {
    QImage image = BlankPlaceholder();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    sheet.moveTo(10, 4);
    sheet.lineTo(30, 4);
    sheet.lineTo(38, 12);
    sheet.lineTo(38, 44);
    sheet.lineTo(10, 44);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(96, 96, 96), 1.5));
    painter.setBrush(QColor(236, 236, 236));
    painter.drawPath(sheet);
    painter.drawPolyline(QPolygonF({QPointF(30, 4), QPointF(30, 12), QPointF(38, 12)}));
    // The question mark: a hook and a dot.
    painter.setPen(QPen(QColor(40, 80, 160), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(19, 20);
    hook.cubicTo(19, 13, 30, 13, 30, 20);
    hook.cubicTo(30, 25, 24, 25, 24, 31);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 80, 160));
    painter.drawEllipse(QPointF(24, 37.5), 2.2, 2.2);
    return image;
}

// A strip of film with a play sign on it.
QImage DrawVideo() {
    QImage image = BlankPlaceholder();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(48, 48, 48));
    painter.drawRoundedRect(QRectF(4, 8, 40, 32), 3, 3);
    painter.setBrush(Qt::white);
    for (int x = 7; x < 42; x += 7) {
        painter.drawRect(QRectF(x, 10.5, 4, 3));
        painter.drawRect(QRectF(x, 34.5, 4, 3));
    }
    painter.setBrush(QColor(200, 60, 50));
    painter.drawPolygon(QPolygonF({QPointF(19, 17), QPointF(31, 24), QPointF(19, 31)}));
    return image;
}

} // namespace

const QImage& UnknownPlaceholder() {
    static const QImage unknown = DrawUnknown();
    return unknown;
}

const QImage& VideoPlaceholder() {
    static const QImage video = DrawVideo();
    return video;
}

} // namespace ombrix
