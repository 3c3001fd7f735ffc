/*
 * Paints each TDBGlyph into a transparent 16-by-16 pixmap with antialiasing, using coordinates
 * from 0 to 16 with the centre at 8. DrawNavigation fills the triangles and bars of the moving
 * buttons and of Edit, while DrawMark strokes the lines of the other glyphs; each falls through
 * its default branch for the glyphs of the other. DBGlyphIcon wraps the pixmap in a lazily drawn
 * icon.
 */
#include "platform/db/controls/DBGlyphs.h"

#include "platform/image/LazyIconEngine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

constexpr int GlyphSize = 16;

void Triangle(QPainter& painter, QPointF a, QPointF b, QPointF c) {
    painter.drawPolygon(QPolygonF({a, b, c}));
}

// Shapes are filled with no outline. First, for example, is a bar from x 3 to 5 and a triangle
// whose tip at (6, 8) points left, centred on the middle line y 8.
void DrawNavigation(QPainter& painter, TDBGlyph glyph) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    switch (glyph) {
    case TDBGlyph::First:
        painter.drawRect(QRectF(3, 3, 2, 10));
        Triangle(painter, {12, 3}, {12, 13}, {6, 8});
        break;
    case TDBGlyph::Prior:
        Triangle(painter, {11, 3}, {11, 13}, {5, 8});
        break;
    case TDBGlyph::Next:
        Triangle(painter, {5, 3}, {5, 13}, {11, 8});
        break;
    case TDBGlyph::Last:
        Triangle(painter, {4, 3}, {4, 13}, {10, 8});
        painter.drawRect(QRectF(11, 3, 2, 10));
        break;
    case TDBGlyph::Edit:
        Triangle(painter, {3, 11}, {13, 11}, {8, 5});
        break;
    default:
        break;
    }
}

void DrawMark(QPainter& painter, TDBGlyph glyph) {
    // A 2-pixel black pen is the default; Post and Cancel switch to their own colours, and the
    // last three glyphs use thinner pens.
    QPen pen(Qt::black, 2);
    painter.setPen(pen);
    switch (glyph) {
    case TDBGlyph::Insert:
        painter.drawLine(QPointF(8, 3), QPointF(8, 13));
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case TDBGlyph::Delete:
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case TDBGlyph::Post:
        painter.setPen(QPen(Qt::darkGreen, 2));
        painter.drawPolyline(QPolygonF({{3, 8}, {6, 12}, {13, 4}}));
        break;
    case TDBGlyph::Cancel:
        painter.setPen(QPen(Qt::darkRed, 2));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TDBGlyph::Refresh: {
        painter.setPen(QPen(Qt::black, 1.5));
        // Qt angles count sixteenths of a degree: the arc starts at 60° and sweeps 300° to 0°,
        // leaving a gap at the upper right where the arrowhead triangle is drawn.
        painter.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 300 * 16);
        // The pen is dropped and a brush set so that the arrowhead is filled rather than outlined.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        Triangle(painter, {9, 1}, {13, 4}, {9, 6});
        break;
    }
    case TDBGlyph::Editing:
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPointF(8, 3), QPointF(8, 13));
        painter.drawLine(QPointF(6, 3), QPointF(10, 3));
        painter.drawLine(QPointF(6, 13), QPointF(10, 13));
        break;
    case TDBGlyph::Inserted:
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(QPointF(8, 3), QPointF(8, 13));
        painter.drawLine(QPointF(4, 5.5), QPointF(12, 10.5));
        painter.drawLine(QPointF(12, 5.5), QPointF(4, 10.5));
        break;
    default:
        break;
    }
}

QPixmap GlyphPicture(TDBGlyph glyph) {
    QPixmap pixmap(GlyphSize, GlyphSize);
    // Filled transparent, so the glyph shows on any button or header background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both are called for every glyph; each glyph matches a case in only one of them.
    DrawNavigation(painter, glyph);
    DrawMark(painter, glyph);
    painter.end();
    return pixmap;
}

} // namespace

// Drawn when first shown: a navigator makes all its buttons, most hidden.
QIcon DBGlyphIcon(TDBGlyph glyph) {
    // The lambda captures glyph by value, so it can still paint after this call has returned.
    return LazyIcon(QString(), [glyph] { return QIcon(GlyphPicture(glyph)); });
}
