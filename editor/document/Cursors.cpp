#include "editor/document/Cursors.h"

#include <array>
#include <map>
#include <vector>

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

namespace brevanto {

namespace {

// The drawings are made on a 32 x 32 grid whose pixel (x, y) has its centre at
// (x + 0.5, y + 0.5): one-pixel black lines through pixel centres stay sharp.
constexpr int CursorGridSize = 32;

// One part of a cursor drawing: the path is stroked in black with Width (none when
// 0) over its Fill (none when invalid). Every part also gets a white rim, so that
// the cursor shows on dark and light backgrounds alike.
struct TCursorStroke {
    QPainterPath Path;
    qreal Width = 1;
    QColor Fill;
    // Antialiased; off for shapes whose slopes look sharper as plain steps.
    bool Smooth = true;
};
using TCursorDrawing = std::vector<TCursorStroke>;

TCursorStroke CursorLines(std::initializer_list<std::pair<QPointF, QPointF>> lines, qreal width = 1) {
    QPainterPath path;
    for (const auto& [from, to] : lines) {
        path.moveTo(from);
        path.lineTo(to);
    }
    return {path, width, QColor()};
}

TCursorStroke CursorPolyline(std::initializer_list<QPointF> points, qreal width = 1) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    return {path, width, QColor()};
}

TCursorStroke CursorPolygon(std::initializer_list<QPointF> points, const QColor& fill) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return {path, fill == Qt::black ? 0.0 : 1.0, fill};
}

TCursorStroke CursorBox(const QRectF& r, qreal radius = 0, const QColor& fill = Qt::white) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return {path, 1, fill};
}

TCursorStroke CursorEllipse(const QRectF& r, const QColor& fill = Qt::white) {
    QPainterPath path;
    path.addEllipse(r);
    return {path, 1, fill};
}

// The add tools: a thin crosshair centred on the hot spot, the object kind's emblem
// in the box below and right of it.
constexpr QPoint CrosshairCentre{10, 10};
const QRectF EmblemBox(17.5, 18.5, 13, 11);

TCursorDrawing AddToolCursor(TCursorDrawing emblem) {
    const qreal c = CrosshairCentre.x() + 0.5;
    TCursorDrawing drawing{CursorLines({{{1.5, c}, {19.5, c}}, {{c, 1.5}, {c, 19.5}}})};
    drawing.insert(drawing.end(), emblem.begin(), emblem.end());
    return drawing;
}

TCursorDrawing HeadlineEmblem() {
    // A bold capital A.
    return {CursorPolyline({{18.5, 29.5}, {23.75, 18.5}, {29, 29.5}}, 2.2),
            CursorLines({{{20.75, 25.75}, {26.75, 25.75}}}, 1.6)};
}

TCursorDrawing TextFrameEmblem() {
    return {CursorBox(EmblemBox),
            CursorLines(
                {{{19.5, 21.5}, {28.5, 21.5}}, {{19.5, 24.5}, {28.5, 24.5}}, {{19.5, 27.5}, {25.5, 27.5}}})};
}

TCursorDrawing PictureEmblem() {
    return {CursorBox(EmblemBox),
            CursorPolygon({{18, 29}, {22, 23.5}, {25, 27}, {27, 25}, {30, 29}}, Qt::black),
            CursorEllipse(QRectF(25.5, 20, 3, 3), Qt::black)};
}

TCursorDrawing LineEmblem() {
    return {CursorLines({{{18.5, 29.5}, {30, 19}}}, 1.5)};
}

TCursorDrawing RectangleEmblem() {
    return {CursorBox(EmblemBox)};
}

TCursorDrawing RoundRectangleEmblem() {
    return {CursorBox(EmblemBox, 3.5)};
}

TCursorDrawing EllipseEmblem() {
    return {CursorEllipse(EmblemBox)};
}

TCursorDrawing BarCodeEmblem() {
    TCursorStroke back = CursorBox(EmblemBox.adjusted(-0.5, -0.5, 0.5, 0.5));
    back.Width = 0;
    TCursorDrawing drawing{back};
    for (const auto& [x, width] : std::initializer_list<std::pair<qreal, qreal>>{
             {18, 1}, {20, 2}, {23, 1}, {25, 1}, {27, 2}, {30, 1}}) {
        TCursorStroke bar = CursorBox(QRectF(x, 19, width, 10), 0, Qt::black);
        bar.Width = 0;
        drawing.push_back(bar);
    }
    return drawing;
}

TCursorDrawing CombEmblem() {
    // A row of boxes open at the top.
    return {CursorLines({{{17.5, 27.5}, {29.5, 27.5}},
                         {{17.5, 22.5}, {17.5, 27.5}},
                         {{21.5, 22.5}, {21.5, 27.5}},
                         {{25.5, 22.5}, {25.5, 27.5}},
                         {{29.5, 22.5}, {29.5, 27.5}}})};
}

TCursorDrawing GridEmblem() {
    return {CursorBox(EmblemBox), CursorLines({{{21.5, 18.5}, {21.5, 29.5}},
                                               {{26.5, 18.5}, {26.5, 29.5}},
                                               {{17.5, 22.5}, {30.5, 22.5}},
                                               {{17.5, 25.5}, {30.5, 25.5}}})};
}

TCursorDrawing FieldEmblem() {
    // A box with "ab" in it: a single-storey a and a b, each a bowl and a stem.
    return {CursorBox(EmblemBox), CursorBox(QRectF(20.5, 23.5, 3, 4), 1, QColor()),
            CursorLines({{{23.5, 23.5}, {23.5, 27.5}}}), CursorBox(QRectF(25.5, 23.5, 3, 4), 1, QColor()),
            CursorLines({{{25.5, 20.5}, {25.5, 27.5}}})};
}

// The hands: white, outlined, with the hot spot in the palm.
QPainterPath CursorFinger(qreal left, qreal top, qreal bottom, qreal width = 3) {
    QPainterPath finger;
    finger.addRoundedRect(QRectF(left, top, width, bottom - top), width / 2, width / 2);
    return finger;
}

QPainterPath CursorThumb(const QPointF& root, qreal angle, qreal length) {
    QPainterPath thumb = CursorFinger(-1.75, -length, 1.5, 3.5);
    return QTransform().translate(root.x(), root.y()).rotate(angle).map(thumb);
}

TCursorDrawing OpenHandCursor() {
    // Spread fingers with a gap of one pixel between them.
    QPainterPath hand;
    hand.addRoundedRect(QRectF(7.5, 14.5, 18, 13), 5, 5);
    for (const auto& [left, top] :
         std::initializer_list<std::pair<qreal, qreal>>{{7.5, 6.5}, {12.5, 3.5}, {17.5, 4.5}, {22.5, 7.5}})
        hand = hand.united(CursorFinger(left, top, 20));
    hand = hand.united(CursorThumb({9, 23}, -50, 9));
    return {{hand.simplified(), 1, Qt::white}};
}

TCursorDrawing ClosedHandCursor() {
    // Curled fingers as knuckles over the palm, the thumb folded across them.
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8.5, 12.5, 16, 14), 5, 5);
    for (qreal left : {8.5, 12.5, 16.5, 20.5})
        hand = hand.united(CursorFinger(left, 9.5, 16, 4));
    return {{hand.simplified(), 1, Qt::white},
            CursorLines(
                {{{12.5, 11.5}, {12.5, 15.5}}, {{16.5, 11.5}, {16.5, 15.5}}, {{20.5, 11.5}, {20.5, 15.5}}}),
            CursorBox(QRectF(6.5, 16.5, 10, 4), 2)};
}

// The text-link pointers: the arrow, a chain link and an arrow leaving it (the
// source frame) or coming into it (the target frame).
TCursorDrawing LinkCursor(bool outgoing) {
    TCursorStroke arrow = CursorPolygon(
        {{1.5, 1.5}, {1.5, 15.5}, {5.5, 11.5}, {8.5, 17.5}, {10.5, 17.5}, {7.5, 11.5}, {11.5, 11.5}},
        Qt::white);
    arrow.Smooth = false;
    TCursorDrawing drawing{arrow};
    // Two-pixel lines on whole coordinates cover whole pixels.
    for (qreal left : {9, 14}) {
        QPainterPath link;
        link.addRoundedRect(QRectF(left, 22, 8, 6), 3, 3);
        drawing.push_back({link, 2, QColor()});
    }
    const qreal tip = outgoing ? 30 : 25;
    const qreal back = outgoing ? 27 : 28;
    drawing.push_back(
        CursorLines({{{25, 25}, {30, 25}}, {{back, 22}, {tip, 25}}, {{tip, 25}, {back, 28}}}, 2));
    return drawing;
}

struct TCursorArt {
    const char* Name;
    QPoint HotSpot;
    TCursorDrawing (*Draw)();
};

const std::array<TCursorArt, LastCustomCursor - FirstCustomCursor + 1> CursorArts{{
    {"HAND", {16, 16}, OpenHandCursor},
    {"DRAGHAND", {16, 16}, ClosedHandCursor},
    {"HEADLINE", CrosshairCentre, [] { return AddToolCursor(HeadlineEmblem()); }},
    {"TEXT", CrosshairCentre, [] { return AddToolCursor(TextFrameEmblem()); }},
    {"PICTURE", CrosshairCentre, [] { return AddToolCursor(PictureEmblem()); }},
    {"LINE", CrosshairCentre, [] { return AddToolCursor(LineEmblem()); }},
    {"RECTANGLE", CrosshairCentre, [] { return AddToolCursor(RectangleEmblem()); }},
    {"RRECTANGLE", CrosshairCentre, [] { return AddToolCursor(RoundRectangleEmblem()); }},
    {"ELLIPSE", CrosshairCentre, [] { return AddToolCursor(EllipseEmblem()); }},
    {"BARCODE", CrosshairCentre, [] { return AddToolCursor(BarCodeEmblem()); }},
    {"COMB", CrosshairCentre, [] { return AddToolCursor(CombEmblem()); }},
    {"GRID", CrosshairCentre, [] { return AddToolCursor(GridEmblem()); }},
    {"FIELD", CrosshairCentre, [] { return AddToolCursor(FieldEmblem()); }},
    {"LINKFROM", {1, 1}, [] { return LinkCursor(true); }},
    {"LINKTO", {1, 1}, [] { return LinkCursor(false); }},
}};

bool IsCustomCursor(TCursor cursor) {
    return cursor >= FirstCustomCursor && cursor <= LastCustomCursor;
}

QPixmap RenderCursor(const TCursorDrawing& drawing, qreal ratio) {
    QPixmap pixmap(QSize(CursorGridSize, CursorGridSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // All rims first, so that no rim covers a black line of another part.
    for (const TCursorStroke& part : drawing) {
        painter.setRenderHint(QPainter::Antialiasing, part.Smooth);
        painter.setPen(QPen(Qt::white, part.Width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(part.Fill.isValid() ? QBrush(Qt::white) : QBrush());
        painter.drawPath(part.Path);
    }
    for (const TCursorStroke& part : drawing) {
        painter.setRenderHint(QPainter::Antialiasing, part.Smooth);
        painter.setPen(part.Width > 0
                           ? QPen(Qt::black, part.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                           : QPen(Qt::NoPen));
        painter.setBrush(part.Fill.isValid() ? QBrush(part.Fill) : QBrush());
        painter.drawPath(part.Path);
    }
    return pixmap;
}

std::map<TCursor, QCursor>& LoadedCursors() {
    static std::map<TCursor, QCursor> cursors;
    return cursors;
}

// Pixmaps must not outlive the application.
void ForgetCustomCursors() {
    LoadedCursors().clear();
}

// Each custom cursor is drawn at its first use, at twice the size on a
// high-density primary screen, and kept until the application ends.
const QCursor& CustomCursor(TCursor number) {
    std::map<TCursor, QCursor>& cursors = LoadedCursors();
    auto found = cursors.find(number);
    if (found != cursors.end())
        return found->second;
    if (cursors.empty())
        qAddPostRoutine(ForgetCustomCursors);
    const qreal ratio = qGuiApp->devicePixelRatio() > 1.25 ? 2 : 1;
    const TCursorArt& art = CursorArts[number - FirstCustomCursor];
    return cursors.emplace(number, QCursor(RenderCursor(art.Draw(), ratio), art.HotSpot.x(), art.HotSpot.y()))
        .first->second;
}

} // namespace

QString CustomCursorName(TCursor cursor) {
    return IsCustomCursor(cursor) ? QString::fromLatin1(CursorArts[cursor - FirstCustomCursor].Name)
                                  : QString();
}

QCursor ScreenCursor(TCursor cursor) {
    switch (cursor) {
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        break;
    }
    if (!IsCustomCursor(cursor))
        return Qt::ArrowCursor;
    return CustomCursor(cursor);
}

} // namespace brevanto
