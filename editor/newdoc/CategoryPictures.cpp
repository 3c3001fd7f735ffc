/*
 * Draws the picture of a document type onto a transparent square image, chosen by its picture
 * name. A map from name to drawing function selects the drawing. Each drawing paints in fixed
 * coordinates, not scaled to CategoryPictureSize, using shared helpers for a shadowed sheet, lines
 * of text, heading bars and a small landscape. A name the map lacks gets a blank sheet.
 */
#include "editor/newdoc/CategoryPictures.h"

#include <functional>
#include <map>

#include <QPainter>
#include <QPainterPath>

namespace brevanto {

namespace {

// The palette: paper on white, dark outlines, grey text, one accent colour for
// headings and a few for pictures.
const QColor PictureOutline(64, 64, 64);
const QColor PictureShadow(176, 176, 176);
const QColor PictureText(160, 160, 160);
const QColor PictureAccent(40, 90, 160);
const QColor PictureSky(150, 190, 235);
const QColor PictureHill(90, 160, 90);
const QColor PictureSun(235, 190, 60);
const QColor PictureGold(205, 160, 40);
const QColor PictureRed(200, 70, 70);

// A sheet of paper with its shadow.
void PictureSheet(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(PictureShadow);
    // The shadow goes first, offset by 2, so the sheet drawn over it leaves the shadow showing
    // along the right and bottom edges.
    p.drawRect(r.translated(2, 2));
    p.setPen(QPen(PictureOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

// Lines of text from left to right, spacing apart; the last is shorter.
void PictureTextLines(QPainter& p, qreal left, qreal top, qreal width, int count, qreal spacing = 4) {
    p.setPen(QPen(PictureText, 1.5));
    for (int i = 0; i < count; ++i) {
        const qreal length = i == count - 1 && count > 1 ? width * 0.6 : width;
        p.drawLine(QPointF(left, top + i * spacing), QPointF(left + length, top + i * spacing));
    }
}

// A heading: a thick bar in the accent colour.
void PictureHeading(QPainter& p, qreal left, qreal top, qreal width, qreal thickness = 4) {
    // No pen, so the bar is exactly thickness high and width wide.
    p.setPen(Qt::NoPen);
    p.setBrush(PictureAccent);
    p.drawRect(QRectF(left, top, width, thickness));
}

// A picture: sky, sun and a hill.
void PictureLandscape(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(PictureSky);
    p.drawRect(r);
    p.setBrush(PictureSun);
    const qreal sun = r.height() * 0.25;
    // The sun is a quarter of the height across, set 1.6 of its size in from the right and 0.4 of
    // its size down from the top.
    p.drawEllipse(QRectF(r.right() - sun * 1.6, r.top() + sun * 0.4, sun, sun));
    QPainterPath hill;
    hill.moveTo(r.bottomLeft());
    // One curve runs from the bottom left to the bottom right, pulled up towards a point at 40% of
    // the width, so the hill rises left of centre.
    hill.quadTo(QPointF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.3), r.bottomRight());
    hill.closeSubpath();
    p.setBrush(PictureHill);
    p.drawPath(hill);
    // The outline is drawn last, over the sky and the hill.
    p.setPen(QPen(PictureOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void PictureGreetingCard(QPainter& p) {
    // The open card: the inside behind, the front cover standing before it.
    PictureSheet(p, QRectF(30, 14, 44, 60));
    PictureTextLines(p, 36, 40, 32, 3, 5);
    PictureSheet(p, QRectF(14, 22, 44, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(PictureRed);
    QPainterPath heart;
    // Two cubic halves run from the point at the bottom and meet at the notch at 36, 42.
    heart.moveTo(36, 62);
    heart.cubicTo(16, 48, 26, 32, 36, 42);
    heart.cubicTo(46, 32, 56, 48, 36, 62);
    p.drawPath(heart);
}

void PictureNewsletter(QPainter& p) {
    PictureSheet(p, QRectF(20, 8, 56, 78));
    PictureHeading(p, 25, 13, 46, 6);
    // Two columns 24 apart, each of 13 lines from 26 down to 74.
    for (int column = 0; column < 2; ++column)
        PictureTextLines(p, 25 + column * 24, 26, 20, 13, 4);
}

void PictureFlyer(QPainter& p) {
    PictureSheet(p, QRectF(20, 8, 56, 78));
    PictureHeading(p, 26, 14, 44, 6);
    PictureLandscape(p, QRectF(30, 26, 36, 28));
    PictureTextLines(p, 26, 62, 44, 5, 4);
}

void PictureCertificate(QPainter& p, const QRectF& r) {
    PictureSheet(p, r);
    p.setPen(QPen(PictureGold, 2));
    p.setBrush(Qt::NoBrush);
    // A gold frame 4 inside the sheet's edge.
    p.drawRect(r.adjusted(4, 4, -4, -4));
    const qreal centre = r.center().x();
    // Heading and text are centred on the sheet and sized and placed in proportion to it, so the
    // same drawing fits both orientations.
    PictureHeading(p, centre - r.width() * 0.3, r.top() + r.height() * 0.22, r.width() * 0.6);
    PictureTextLines(p, centre - r.width() * 0.25, r.top() + r.height() * 0.42, r.width() * 0.5, 2, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(PictureGold);
    const qreal seal = 12;
    // The seal, 12 across, is centred 10 above the sheet's bottom edge.
    p.drawEllipse(QRectF(centre - seal / 2, r.bottom() - seal - 10, seal, seal));
}

void PictureLetterhead(QPainter& p) {
    PictureSheet(p, QRectF(20, 8, 56, 78));
    PictureHeading(p, 26, 13, 30, 5);
    p.setPen(QPen(PictureAccent, 1));
    p.drawLine(QPointF(26, 24), QPointF(70, 24));
    // One short line above the rule, under the heading.
    PictureTextLines(p, 26, 20, 24, 1);
    PictureTextLines(p, 26, 36, 44, 8, 5);
}

void PictureResume(QPainter& p) {
    PictureSheet(p, QRectF(20, 8, 56, 78));
    PictureHeading(p, 26, 13, 26, 5);
    PictureTextLines(p, 26, 22, 20, 2, 3);
    for (int section = 0; section < 3; ++section) {
        // Three sections 17 apart, at 34, 51 and 68, each a thin heading and two indented lines.
        const qreal top = 34 + section * 17;
        PictureHeading(p, 26, top, 14, 2.5);
        PictureTextLines(p, 30, top + 6, 38, 2, 4);
    }
}

void PictureBrochure(QPainter& p) {
    PictureSheet(p, QRectF(8, 22, 80, 54));
    p.setPen(QPen(PictureOutline, 1, Qt::DashLine));
    // Folds at the thirds of the sheet, which is 80 wide from 8: at 8 + 26.7 and 8 + 53.3.
    p.drawLine(QPointF(34.7, 22), QPointF(34.7, 76));
    p.drawLine(QPointF(61.3, 22), QPointF(61.3, 76));
    for (int panel = 0; panel < 3; ++panel) {
        // One panel per third, each 4 in from its left fold.
        const qreal left = 12 + panel * 26.7;
        PictureHeading(p, left, 27, 18, 3);
        PictureTextLines(p, left, 36, 18, 8, 4);
    }
}

void PicturePoster(QPainter& p) {
    PictureSheet(p, QRectF(18, 6, 60, 84));
    PictureHeading(p, 24, 12, 48, 9);
    PictureLandscape(p, QRectF(24, 28, 48, 40));
    PictureTextLines(p, 28, 76, 40, 2, 5);
}

void PictureBusinessCard(QPainter& p) {
    PictureSheet(p, QRectF(10, 28, 76, 44));
    PictureHeading(p, 16, 34, 30, 5);
    PictureTextLines(p, 16, 44, 22, 1);
    PictureTextLines(p, 44, 52, 36, 3, 5);
}

void PictureLabel(QPainter& p) {
    PictureSheet(p, QRectF(20, 8, 56, 78));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Ten labels in five rows 14.5 apart and two columns 25 apart; the last row ends at
            // 82, inside the sheet's bottom at 86.
            const QRectF label(24 + column * 25, 12 + row * 14.5, 23, 12);
            p.setPen(QPen(PictureText, 1));
            p.drawRoundedRect(label, 2, 2);
            PictureTextLines(p, label.left() + 3, label.top() + 4, 16, 2, 4);
        }
    }
}

void PictureEnvelope(QPainter& p) {
    PictureSheet(p, QRectF(6, 24, 84, 48));
    PictureTextLines(p, 11, 30, 20, 3, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(PictureRed);
    // A stamp in the top right, with the return address lines at the top left and the address
    // lower down in the middle.
    p.drawRect(QRectF(76, 29, 9, 11));
    PictureTextLines(p, 38, 50, 30, 3, 5);
}

void PictureBanner(QPainter& p) {
    PictureSheet(p, QRectF(4, 34, 88, 28));
    p.setPen(QPen(PictureOutline, 1, Qt::DashLine));
    // Dashed lines at the thirds of the 88-wide strip divide it in three.
    p.drawLine(QPointF(33.3, 34), QPointF(33.3, 62));
    p.drawLine(QPointF(62.7, 34), QPointF(62.7, 62));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(PictureAccent);
    // The letters are centred in the strip's rectangle, over the dashed lines.
    p.drawText(QRectF(4, 34, 88, 28), Qt::AlignCenter, QStringLiteral("ABCDE"));
}

void PictureForm(QPainter& p) {
    PictureSheet(p, QRectF(20, 8, 56, 78));
    PictureHeading(p, 26, 13, 30, 5);
    for (int row = 0; row < 6; ++row) {
        // Six rows 9 apart, each a short label line with a field box to its right.
        const qreal top = 26 + row * 9;
        PictureTextLines(p, 26, top + 3, 12, 1);
        p.setPen(QPen(PictureOutline, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(42, top, 28, 6));
    }
}

void PicturePhotoSheet(QPainter& p) {
    PictureSheet(p, QRectF(20, 8, 56, 78));
    for (int row = 0; row < 2; ++row) {
        // Four photos, two by two, each a landscape 23 by 32.
        for (int column = 0; column < 2; ++column)
            PictureLandscape(p, QRectF(24 + column * 25, 13 + row * 36, 23, 32));
    }
}

void PictureCertificateLandscape(QPainter& p) {
    PictureCertificate(p, QRectF(6, 20, 84, 58));
}

void PictureCertificatePortrait(QPainter& p) {
    PictureCertificate(p, QRectF(18, 6, 60, 82));
}

using TPictureDrawing = void (*)(QPainter&);

const std::map<QString, TPictureDrawing>& PictureDrawings() {
    // Built once. The keys are the picture names of the type table, and several types reach one
    // drawing through a shared name.
    static const std::map<QString, TPictureDrawing> drawings{
        {QStringLiteral("ctGreetingCard"), PictureGreetingCard},
        {QStringLiteral("ctNewsletter"), PictureNewsletter},
        {QStringLiteral("ctFlyer"), PictureFlyer},
        {QStringLiteral("ctCertificateL"), PictureCertificateLandscape},
        {QStringLiteral("ctCertificateP"), PictureCertificatePortrait},
        {QStringLiteral("ctLetterhead"), PictureLetterhead},
        {QStringLiteral("ctResume"), PictureResume},
        {QStringLiteral("ctBrochure"), PictureBrochure},
        {QStringLiteral("ctPoster"), PicturePoster},
        {QStringLiteral("ctBusinessCard"), PictureBusinessCard},
        {QStringLiteral("ctLabel"), PictureLabel},
        {QStringLiteral("ctEnvelope"), PictureEnvelope},
        {QStringLiteral("ctBanner"), PictureBanner},
        {QStringLiteral("ctForm"), PictureForm},
        {QStringLiteral("ctPicture"), PicturePhotoSheet},
    };
    return drawings;
}

} // namespace

QImage DrawCategoryPicture(const QString& name) {
    QImage image(CategoryPictureSize, CategoryPictureSize, QImage::Format_ARGB32_Premultiplied);
    // Transparent outside the drawing, so the picture shows on any background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto found = PictureDrawings().find(name);
    if (found != PictureDrawings().end())
        found->second(painter);
    else
        PictureSheet(painter, QRectF(20, 8, 56, 78));
    return image;
}

} // namespace brevanto
