/*
 * Draws small pictures of label kinds into transparent ARGB images, one painting function per
 * name. Paintings maps each name to a function built from the helpers Sheet and TextLines.
 * StockPictureNames lists the map's keys. DrawStockPicture looks up a name, prepares an
 * antialiased painter on a fresh image and runs that name's painting. The map is built once on
 * first use and shared by both.
 */
#include "data/labels/StockPictures.h"

#include <functional>
#include <map>

#include <QPainter>
#include <QPainterPath>

namespace {

// Every picture's size in pixels; all the coordinates below are in these pixels.
constexpr int PictureWidth = 64;
constexpr int PictureHeight = 48;

// Label fills the label rectangles drawn on each item; Accent marks stripes, stamps and logos.
const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Label(255, 250, 205);
const QColor Accent(70, 110, 180);

using TPainting = std::function<void(QPainter&)>;

// Lines of text as grey strokes, from the top-left corner, each a bit shorter.
void TextLines(QPainter& p, int x, int y, int width, int lines, int spacing = 4) {
    // save and restore keep the caller's pen, so drawing after the strokes is unchanged. Each
    // stroke i is shortened by i*width/6 in integer steps: width 24 with 3 lines gives lengths 24,
    // 20 and 16.
    p.save();
    p.setPen(QPen(Ink, 1.5));
    for (int i = 0; i < lines; ++i)
        p.drawLine(x, y + i * spacing, x + width - i * width / 6, y + i * spacing);
    p.restore();
}

// Sheet leaves its pen and brush set, so the drawing that follows in a painting goes on with them;
// the envelope flap lines, for one, use its Ink pen.
void Sheet(QPainter& p, const QRectF& r, const QColor& fill = Paper) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawRect(r);
}

void Envelope(QPainter& p) {
    // The .5 coordinates put one-pixel edges on the middle of a pixel row; the two flap lines meet
    // at (32, 26).
    Sheet(p, QRectF(4.5, 8.5, 55, 32));
    p.drawLine(QPointF(4.5, 8.5), QPointF(32, 26));
    p.drawLine(QPointF(59.5, 8.5), QPointF(32, 26));
}

void AddressEnvelope(QPainter& p) {
    Envelope(p);
    // The address label is drawn over the lower middle of the envelope.
    Sheet(p, QRectF(20.5, 24.5, 30, 12), Label);
    TextLines(p, 23, 27, 24, 3, 3);
}

void ReturnEnvelope(QPainter& p) {
    Envelope(p);
    // The return label goes in the envelope's top-left corner.
    Sheet(p, QRectF(7.5, 11.5, 18, 8), Label);
    TextLines(p, 9, 13, 14, 2, 3);
}

void ShippingBox(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    // The front face in light brown, then the top and side in a darker brown, sharing the corners
    // (48.5, 14.5) and (58.5, 5.5).
    p.setBrush(QColor(205, 170, 120));
    p.drawRect(QRectF(6.5, 14.5, 42, 28));
    p.setBrush(QColor(185, 150, 100));
    p.drawPolygon(QPolygonF({{6.5, 14.5}, {16.5, 5.5}, {58.5, 5.5}, {48.5, 14.5}}));
    p.drawPolygon(QPolygonF({{48.5, 14.5}, {58.5, 5.5}, {58.5, 33.5}, {48.5, 42.5}}));
    Sheet(p, QRectF(12.5, 21.5, 30, 15), Label);
    TextLines(p, 15, 25, 24, 3, 3);
}

void AudioTape(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(90, 90, 90));
    p.drawRoundedRect(QRectF(4.5, 8.5, 55, 34), 3, 3);
    Sheet(p, QRectF(9.5, 12.5, 45, 16), Label);
    TextLines(p, 12, 16, 38, 1);
    // The two reels are drawn after the label, so they sit over it.
    p.setBrush(Paper);
    p.drawEllipse(QPointF(22, 23), 3.5, 3.5);
    p.drawEllipse(QPointF(42, 23), 3.5, 3.5);
}

void Diskette(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(10.5, 2.5, 43, 43));
    p.setBrush(QColor(180, 180, 190));
    // The shutter lies on the disk's top edge.
    p.drawRect(QRectF(20.5, 2.5, 22, 13));
    Sheet(p, QRectF(15.5, 22.5, 33, 21), Label);
    TextLines(p, 18, 27, 27, 4);
}

void VideoTape(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(2.5, 12.5, 59, 26));
    Sheet(p, QRectF(8.5, 16.5, 47, 10), Label);
    TextLines(p, 11, 20, 40, 2, 3);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(14.5, 29.5, 35, 7));
}

void Badge(QPainter& p) {
    Sheet(p, QRectF(12.5, 8.5, 39, 34));
    p.setBrush(Accent);
    p.drawRect(QRectF(12.5, 8.5, 39, 8));
    // A circle of radius 3 centred above the badge's top edge, still in Accent.
    p.drawEllipse(QPointF(32, 4.5), 3, 3);
    TextLines(p, 17, 24, 30, 3, 5);
}

void BusinessCard(QPainter& p) {
    Sheet(p, QRectF(3.5, 10.5, 57, 30));
    p.setBrush(Accent);
    p.drawRect(QRectF(7.5, 14.5, 8, 8));
    TextLines(p, 20, 16, 34, 2);
    TextLines(p, 8, 30, 40, 3, 3);
}

void Folder(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(230, 200, 120));
    p.drawPolygon(QPolygonF(
        {{4.5, 12.5}, {8.5, 6.5}, {30.5, 6.5}, {34.5, 12.5}, {59.5, 12.5}, {59.5, 43.5}, {4.5, 43.5}}));
    Sheet(p, QRectF(9.5, 8.5, 20, 5), Label);
    // TextLines takes an int y, so 10.5 becomes 10.
    TextLines(p, 11, 10.5, 15, 1);
}

void Inventory(QPainter& p) {
    Sheet(p, QRectF(12.5, 1.5, 39, 45));
    // 5 rows by 3 columns, 12 pixels across and 8.5 down. The last row starts at 4.5 + 4 * 8.5 =
    // 38.5 and ends at 44.5, inside the sheet's bottom at 46.5.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column) {
            const QRectF r(15.5 + column * 12, 4.5 + row * 8.5, 10, 6);
            Sheet(p, r, Label);
        }
}

void Rotary(QPainter& p) {
    Sheet(p, QRectF(4.5, 6.5, 55, 34));
    p.setBrush(Qt::white);
    p.setPen(QPen(Ink, 1));
    // The rectangle and two circles sit along the card's bottom edge at 40.5, in white.
    p.drawRect(QRectF(27.5, 36.5, 9, 4));
    p.drawEllipse(QPointF(21, 38.5), 2, 2);
    p.drawEllipse(QPointF(43, 38.5), 2, 2);
    TextLines(p, 9, 12, 44, 4, 5);
}

void AllTypes(QPainter& p) {
    Sheet(p, QRectF(10.5, 1.5, 43, 45));
    const QRectF labels[] = {{13.5, 4.5, 17, 8},
                             {33.5, 4.5, 17, 8},
                             {13.5, 15.5, 37, 10},
                             {13.5, 28.5, 11, 15},
                             {27.5, 28.5, 23, 15}};
    for (const QRectF& r : labels)
        Sheet(p, r, Label);
}

void IndexCard(QPainter& p) {
    Sheet(p, QRectF(3.5, 8.5, 57, 34));
    p.setPen(QPen(QColor(200, 60, 60), 1));
    p.drawLine(QPointF(3.5, 15.5), QPointF(60.5, 15.5));
    p.setPen(QPen(QColor(120, 160, 210), 1));
    // Blue rules at y 21, 26, 31, 36 and 41, five in all, below the red heading line at 15.5.
    for (int y = 21; y < 42; y += 5)
        p.drawLine(QPointF(3.5, y + 0.5), QPointF(60.5, y + 0.5));
}

void PostCard(QPainter& p) {
    Sheet(p, QRectF(3.5, 8.5, 57, 34));
    // A divider at x 32 splits the card into a text half and an address half, with the stamp in
    // the top-right corner.
    p.drawLine(QPointF(32, 12), QPointF(32, 39));
    p.setBrush(Accent);
    p.drawRect(QRectF(49.5, 11.5, 8, 9));
    TextLines(p, 7, 14, 20, 4, 5);
    TextLines(p, 36, 27, 20, 3, 4);
}

void TentCard(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(235, 235, 235));
    // The grey back face is drawn first, then the front face over it; the two share the apex (32,
    // 5.5).
    p.drawPolygon(QPolygonF({{32, 5.5}, {60.5, 43.5}, {44.5, 43.5}}));
    p.setBrush(Paper);
    p.drawPolygon(QPolygonF({{32, 5.5}, {44.5, 43.5}, {3.5, 43.5}}));
    TextLines(p, 18, 30, 16, 2, 4);
}

// std::map orders its 15 entries by QString comparison, so StockPictureNames gives them sorted,
// not in this listing's order.
const std::map<QString, TPainting>& Paintings() {
    static const std::map<QString, TPainting> paintings = {{QStringLiteral("bmENVLADDR"), AddressEnvelope},
                                                           {QStringLiteral("bmENVLRET"), ReturnEnvelope},
                                                           {QStringLiteral("bmSHIPPING"), ShippingBox},
                                                           {QStringLiteral("bmATAPE"), AudioTape},
                                                           {QStringLiteral("bmCOMPUTER"), Diskette},
                                                           {QStringLiteral("bmVTAPE"), VideoTape},
                                                           {QStringLiteral("bmIDCARD"), Badge},
                                                           {QStringLiteral("bmBUSCARD"), BusinessCard},
                                                           {QStringLiteral("bmFOLDER"), Folder},
                                                           {QStringLiteral("bmINVEN"), Inventory},
                                                           {QStringLiteral("bmROTARY"), Rotary},
                                                           {QStringLiteral("bmALLTYPE"), AllTypes},
                                                           {QStringLiteral("bmIDXCARD"), IndexCard},
                                                           {QStringLiteral("bmPOSTCARD"), PostCard},
                                                           {QStringLiteral("bmTENTCARD"), TentCard}};
    return paintings;
}

} // namespace

QStringList StockPictureNames() {
    QStringList names;
    for (const auto& [name, painting] : Paintings())
        names.append(name);
    return names;
}

QImage DrawStockPicture(const QString& name) {
    const auto found = Paintings().find(name);
    // An unknown name gives a default QImage, which is null, and nothing is drawn.
    if (found == Paintings().end())
        return {};
    QImage image(PictureWidth, PictureHeight, QImage::Format_ARGB32);
    // The transparent fill leaves whatever a painting does not cover clear in the PNG.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    found->second(painter);
    return image;
}
