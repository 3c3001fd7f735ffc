/*
 * Builds sample card objects of each kind, with content that changes with a variant number, and
 * sets them at given bounds. MakeSampleObject has MakeUnplaced pick the kind's maker through a
 * switch and sets the bounds only afterwards, so makers whose content depends on the size (the
 * headline's letters, the picture's pixels) take the bounds as an argument. SamplePhoto makes the
 * pictures' images from a generator seeded by the variant, so a given variant and size always give
 * the same pixels.
 */
#include "bench/ObjectSamples.h"

#include "carddoc/controls/TableGrid.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/Ellipse.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RichTextObject.h"
#include "carddoc/objects/RoundedRectangle.h"
#include "platform/gdi/Bitmap.h"

#include <algorithm>

#include <QRandomGenerator>

namespace {

// A colour of the palette that shows on white paper.
TPaletteIndex SampleColor(int variant) {
    // The index runs from 0 to PaletteSize - 2, so the palette's last entry is never chosen and
    // the colours repeat every PaletteSize - 1 variants.
    return TPaletteIndex(variant % (PaletteSize - 1));
}

QString SampleSentence(int variant) {
    return QStringLiteral("Join us in the garden on day %1 for music, food and the first look at our new "
                          "rooms. ")
        .arg(variant + 1);
}

// Its letters half as high as its rectangle, from 8 to 24 points.
std::unique_ptr<TCardObject> MakeHeadline(int variant, const TRect& bounds) {
    // Hundredths of an inch to points, then halved, with integer division: a height of 30 gives 30
    // * 72 / 100 = 21, then 10 points; a height of 100 gives 72, then 36, clamped to 24.
    const int32_t points = std::clamp(bounds.Height() * 72 / 100 / 2, 8, 24);
    auto headline = THeadlineObject::CreateSimple(
        false, false, 0, true, 0, QStringLiteral("Arial"), points, PaletteColor(SampleColor(variant)),
        TFontStyles{fsBold}, QStringLiteral("Open House %1").arg(variant + 1), taCenter, 0, false);
    headline->ParseReplacements();
    return headline;
}

std::unique_ptr<TCardObject> MakeTextFrame(int variant) {
    auto frame = std::make_unique<TRichTextObject>(false, false, true);
    QString text;
    // Sentences variant to variant + 7, so neighbouring variants share seven of their eight
    // sentences, shifted by one.
    for (int i = 0; i < 8; ++i)
        text += SampleSentence(variant + i);
    frame->InsertText(text);
    return frame;
}

std::unique_ptr<TCardObject> MakePicture(int variant, const TRect& bounds) {
    auto picture = TPictureObject::NewDefault();
    // Two pixels per hundredth each way, at least 2 by 2: bounds 150 wide and 100 high give 300 by
    // 200 pixels.
    const QSize size(std::max(2, bounds.Width() * 2), std::max(2, bounds.Height() * 2));
    static_cast<TPictureObject&>(*picture).SetGraphic(
        std::make_unique<TBitmap>(TBitmap::FromImage(SamplePhoto(size, variant))));
    return picture;
}

std::unique_ptr<TCardObject> MakeShape(std::unique_ptr<TShapeObject> shape, int variant) {
    shape->SetFillColor(SampleColor(variant));
    shape->SetClear(false);
    return shape;
}

std::unique_ptr<TCardObject> MakeLine(int variant) {
    auto line = TLineObject::MakeDefault();
    line->SetColor(SampleColor(variant));
    line->SetWidth(uint8_t(1 + variant % 4));
    return line;
}

std::unique_ptr<TCardObject> MakeBarCode(int variant) {
    auto barCode = std::make_unique<TBarCodeObject>(false, false, bcCode128, true);
    // At least four digits, padded with zeros: variant 6 gives 0007, and from variant 9999 on the
    // text grows past four digits.
    barCode->SetData(QStringLiteral("%1").arg(variant + 1, 4, 10, QChar('0')));
    return barCode;
}

std::unique_ptr<TCardObject> MakeGrid(int variant) {
    TGridObject::TSettings settings;
    settings.Columns = 2;
    settings.Rows = 2;
    settings.FontSize = 8;
    settings.Color = PaletteColor(7 + variant % 8);
    auto grid = std::make_unique<TGridObject>(false, false, settings);
    TGridContent content = grid->Content();
    // cell % 2 and cell / 2 give the pairs (0,0), (1,0), (0,1), (1,1), and variant 2 writes 8 to
    // 11; the edits reach the grid only through SetContent.
    for (int cell = 0; cell < 4; ++cell)
        content.SetCell(cell % 2, cell / 2, QString::number(variant * 4 + cell));
    grid->SetContent(content);
    return grid;
}

std::unique_ptr<TCardObject> MakeField(int variant) {
    auto field = TFieldObject::MakeDefault();
    field->SetValue(QStringLiteral("%1.50").arg(variant + 1));
    return field;
}

std::unique_ptr<TCardObject> MakeUnplaced(TSampleKind kind, int variant, const TRect& bounds) {
    switch (kind) {
    case TSampleKind::Headline:
        return MakeHeadline(variant, bounds);
    case TSampleKind::TextFrame:
        return MakeTextFrame(variant);
    case TSampleKind::Picture:
        return MakePicture(variant, bounds);
    case TSampleKind::Line:
        return MakeLine(variant);
    case TSampleKind::Rectangle:
        return MakeShape(TRectangleObject::MakeDefault(), variant);
    case TSampleKind::RoundedRectangle:
        return MakeShape(TRRectangleObject::MakeDefault(), variant);
    case TSampleKind::Ellipse:
        return MakeShape(TEllipseObject::MakeDefault(), variant);
    case TSampleKind::BarCode:
        return MakeBarCode(variant);
    case TSampleKind::Comb:
        return TCombObject::MakeDefault();
    case TSampleKind::Grid:
        return MakeGrid(variant);
    case TSampleKind::Field:
        return MakeField(variant);
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TCardObject> MakeSampleObject(TSampleKind kind, int variant, const TRect& bounds) {
    std::unique_ptr<TCardObject> obj = MakeUnplaced(kind, variant, bounds);
    obj->SetBounds(bounds);
    return obj;
}

QImage SamplePhoto(QSize size, int variant) {
    QImage photo(size, QImage::Format_RGB32);
    QRandomGenerator random(7 + variant);
    // The same smooth colours, their channels turned and mirrored by variant.
    const int turn = variant % 3;
    // variant % 3 picks the channel turn and variant / 3 % 2 the mirroring, so variants 0 to 2 are
    // unmirrored, 3 to 5 mirrored, and the pattern repeats every six variants.
    const bool mirrored = variant / 3 % 2 == 1;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(24));
            const int across = mirrored ? photo.width() - 1 - x : x;
            // Each channel wraps at 256 once the grain is added: on a width of 200, across = 199
            // gives 253, and grain 10 makes 263 % 256 = 7.
            const int channels[3] = {(across * 255 / photo.width() + grain) % 256,
                                     (y * 255 / photo.height() + grain) % 256,
                                     (128 + grain + (x + y) / 20) % 256};
            // Turn 1 puts the vertical gradient in red, the diagonal one in green and the
            // horizontal one in blue.
            line[x] = qRgb(channels[turn], channels[(turn + 1) % 3], channels[(turn + 2) % 3]);
        }
    }
    return photo;
}
