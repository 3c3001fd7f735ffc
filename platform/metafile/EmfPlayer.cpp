/*
 * Plays an enhanced metafile onto a canvas by walking its records and turning each into calls on
 * the TMetafilePlayer base. The constructor derives the frame and device resolution from the
 * header and sizes the object table. Play checks each record's size and passes it to PlayRecord,
 * which offers it in turn to the state, poly, shape, object and bitmap handlers until one claims
 * it. Created pens, brushes and fonts live in FObjects slots, and select and delete records
 * address those slots by index, with the high bit marking stock objects.
 */
#include "platform/metafile/EmfPlayer.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/metafile/DibImage.h"
#include "platform/metafile/Metafile.h"

#include <algorithm>
#include <cmath>

namespace {

// Each record starts with a 32-bit type and a 32-bit size in bytes, so no valid size is below 8.
constexpr int64_t EmfRecordHeader = 8;
// Object indices with this bit set name stock objects rather than table slots.
constexpr uint32_t StockFlag = 0x80000000;
// Colour usage meaning the bitmap holds palette indices, which are not decoded.
constexpr uint32_t EmfDibPalColors = 1;
// Text option: the spacing array holds x and y pairs, so x advances lie 8 bytes apart.
constexpr uint32_t EtoPdy = 0x2000;

enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_CREATEPALETTE = 49,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_SETARCDIRECTION = 57,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};

TColor EmfColor(const TRecordBytes& r, int64_t offset) {
    // Only the low 24 bits are kept.
    return TColor(r.U32(offset) & 0x00FFFFFF);
}
QPointF PointLAt(const TRecordBytes& r, int64_t offset) {
    return QPointF(r.I32(offset), r.I32(offset + 4));
}
QRectF RectLAt(const TRecordBytes& r, int64_t offset) {
    // The rectangle is read as two corners (left, top, right, bottom) and is not normalised.
    return QRectF(PointLAt(r, offset), PointLAt(r, offset + 8));
}

// The bitmap a record carries at its offsets (header and palette, then rows).
QImage RecordDib(const TRecordBytes& r, int64_t infoOffset, int64_t infoSize, int64_t bitsOffset,
                 int64_t bitsSize) {
    // The arguments are offsets of the 32-bit fields that hold the info offset, info size, bits
    // offset and bits size, not those values themselves.
    return DibImage(r.Part(r.U32(infoOffset), r.U32(infoSize)), r.Part(r.U32(bitsOffset), r.U32(bitsSize)));
}

} // namespace

// Frame runs in the base initializer, so the header is checked before these reads.
TEmfPlayer::TEmfPlayer(const QByteArray& bytes, TCanvas& canvas, const TRect& target)
    : TMetafilePlayer(canvas, target, Frame(bytes)), FBytes(bytes) {
    const TRecordBytes all(bytes.constData(), bytes.size());
    // Device pixels at 72 and 76 over millimetres at 80 and 84 give the resolution: 1024 by 768
    // pixels over 320 by 240 mm is 3.2 pixels per mm each way.
    const double mmX = all.I32(80), mmY = all.I32(84);
    if (mmX > 0 && mmY > 0)
        SetDeviceResolution(all.I32(72) / mmX, all.I32(76) / mmY);
    // The table has as many slots as the header's handle count at 56. Slot 0 is never handed out.
    FObjects.resize(all.U16(56));
}

// The frame at 24 is in hundredths of a millimetre and is converted to device pixels: right 32000
// with 1024 pixels over 320 mm gives 32000 * 1024 / 32000 = 1024. Without usable sizes, the bounds
// rectangle at 8 is returned instead.
QRectF TEmfPlayer::Frame(const QByteArray& bytes) {
    if (!TMetafile::HasEnhancedHeader(bytes))
        TRecordBytes::Damaged(QStringLiteral("the header is not an enhanced metafile's"));
    const TRecordBytes all(bytes.constData(), bytes.size());
    const double pixelsX = all.I32(72), pixelsY = all.I32(76), mmX = all.I32(80), mmY = all.I32(84);
    const QRectF frame = RectLAt(all, 24);
    if (pixelsX > 0 && pixelsY > 0 && mmX > 0 && mmY > 0 && frame.width() != 0 && frame.height() != 0) {
        const double sx = pixelsX / (mmX * 100), sy = pixelsY / (mmY * 100);
        return QRectF(QPointF(frame.left() * sx, frame.top() * sy),
                      QPointF(frame.right() * sx, frame.bottom() * sy));
    }
    return RectLAt(all, 8);
}

void TEmfPlayer::Play() {
    const int64_t declared = TMetafile::DeclaredSize(FBytes);
    if (declared > FBytes.size())
        TRecordBytes::Damaged(QStringLiteral("the metafile is shorter than its header says"));
    // Only the declared bytes are walked, so data after them is never played.
    const TRecordBytes all(FBytes.constData(), qsizetype(declared));
    int64_t offset = 0;
    while (offset < declared) {
        const uint32_t type = all.U32(offset);
        const int64_t size = all.U32(offset + 4);
        // Sizes must be 4-aligned and fit the remaining declared bytes. A bad size therefore stops
        // playing instead of reading past the end, and a size of zero cannot loop.
        if (size < EmfRecordHeader || size % 4 != 0 || size > declared - offset)
            TRecordBytes::Damaged(QStringLiteral("a record's size is outside the metafile"));
        if (type == EMR_EOF)
            return;
        PlayRecord(type, all.Part(offset, size));
        offset += size;
    }
    // Reaching the declared end without an end record counts as damage.
    TRecordBytes::Damaged(QStringLiteral("the metafile ends before its end record"));
}

// Each handler returns false for types it does not handle, so records no handler claims, such as
// EMR_HEADER, are skipped.
void TEmfPlayer::PlayRecord(uint32_t type, const TRecordBytes& r) {
    if (!PlayStateRecord(type, r) && !PlayPolyRecord(type, r) && !PlayShapeRecord(type, r) &&
        !PlayObjectRecord(type, r))
        PlayBitmapRecord(type, r);
}

bool TEmfPlayer::PlayStateRecord(uint32_t type, const TRecordBytes& r) {
    TPlayState& s = State();
    switch (type) {
    case EMR_SETWINDOWEXTEX:
        SetWindowExt(r.I32(8), r.I32(12));
        break;
    case EMR_SETWINDOWORGEX:
        s.WindowOrg = PointLAt(r, 8);
        break;
    case EMR_SETVIEWPORTEXTEX:
        SetViewportExt(r.I32(8), r.I32(12));
        break;
    case EMR_SETVIEWPORTORGEX:
        s.ViewportOrg = PointLAt(r, 8);
        break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
        // ScaleExtent gets whether the window extent, rather than the viewport's, is scaled, then
        // the x numerator, x denominator, y numerator and y denominator at 8 to 20.
        ScaleExtent(type == EMR_SCALEWINDOWEXTEX, r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        break;
    case EMR_SETMAPMODE:
        SetMapMode(r.I32(8));
        break;
    case EMR_SETBKMODE:
        // Any value other than TRANSPARENT counts as opaque.
        s.BkMode = r.I32(8) == TRANSPARENT ? TRANSPARENT : OPAQUE;
        break;
    case EMR_SETPOLYFILLMODE:
        // Fill mode 2 is winding; any other value is alternate.
        s.Winding = r.I32(8) == 2;
        break;
    case EMR_SETROP2:
        SetPenMode(r.I32(8));
        break;
    case EMR_SETTEXTALIGN:
        s.TextAlign = r.U32(8);
        break;
    case EMR_SETTEXTCOLOR:
        s.TextColor = EmfColor(r, 8);
        break;
    case EMR_SETBKCOLOR:
        s.BkColor = EmfColor(r, 8);
        break;
    case EMR_SETARCDIRECTION:
        // Direction 2 is clockwise; any other value is counter-clockwise.
        s.Clockwise = r.I32(8) == 2;
        break;
    case EMR_SAVEDC:
        SaveDC();
        break;
    case EMR_RESTOREDC:
        RestoreDC(r.I32(8));
        break;
    case EMR_INTERSECTCLIPRECT:
        IntersectClipRect(RectLAt(r, 8));
        break;
    case EMR_EXCLUDECLIPRECT:
        ExcludeClipRect(RectLAt(r, 8));
        break;
    case EMR_EXTSELECTCLIPRGN:
        SelectClipRegion(r);
        break;
    case EMR_SETWORLDTRANSFORM:
        // Setting reuses the modify path with mode 4 (Set).
        ModifyWorldTransform(r, 4);
        break;
    case EMR_MODIFYWORLDTRANSFORM:
        // The mode follows the six-float matrix at 8 to 31.
        ModifyWorldTransform(r, r.U32(32));
        break;
    case EMR_BEGINPATH:
        BeginPath();
        break;
    case EMR_ENDPATH:
        EndPath();
        break;
    case EMR_CLOSEFIGURE:
        CloseFigure();
        break;
    case EMR_ABORTPATH:
        AbortPath();
        break;
    case EMR_FILLPATH:
        FillPath(true, false);
        break;
    case EMR_STROKEPATH:
        FillPath(false, true);
        break;
    case EMR_STROKEANDFILLPATH:
        FillPath(true, true);
        break;
    case EMR_SELECTCLIPPATH:
        SelectClipPath(r.I32(8));
        break;
    default:
        return false;
    }
    return true;
}

// Any non-finite value among the six floats drops the whole record, leaving the transform
// unchanged. Identity resets even though the matrix goes unused, and unknown modes change nothing.
void TEmfPlayer::ModifyWorldTransform(const TRecordBytes& r, uint32_t mode) {
    constexpr uint32_t Identity = 1, LeftMultiply = 2, RightMultiply = 3, Set = 4;
    double m[6];
    for (int i = 0; i < 6; ++i) {
        m[i] = r.F32(8 + 4 * i);
        if (!std::isfinite(m[i]))
            return;
    }
    const QTransform x(m[0], m[1], m[2], m[3], m[4], m[5]);
    QTransform& world = State().World;
    switch (mode) {
    case Identity:
        world.reset();
        break;
    case LeftMultiply:
        // In Qt's row-vector convention this applies x first, then the existing transform.
        world = x * world;
        break;
    case RightMultiply:
        world = world * x;
        break;
    case Set:
        world = x;
        break;
    default:
        break;
    }
}

// The region data holds a header whose size is its own first field, a rectangle count at 8, then
// 16-byte rectangles. A data size of 0 passes no region at all.
void TEmfPlayer::SelectClipRegion(const TRecordBytes& r) {
    const int64_t dataSize = r.U32(8);
    const int32_t mode = r.I32(12);
    if (dataSize == 0) {
        CombineClip(std::nullopt, mode);
        return;
    }
    const TRecordBytes data = r.Part(16, dataSize);
    const int64_t headerSize = data.U32(0);
    const int64_t count = data.U32(8);
    data.NeedItems(headerSize, count, 16);
    QRegion region;
    for (int64_t i = 0; i < count; ++i) {
        // Kept within what a region holds; pictures are far smaller.
        const auto bounded = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
        const QRectF rect = RectLAt(data, headerSize + 16 * i).normalized();
        // Region rectangles exclude their right and bottom edges while QRect's corners are
        // inclusive, so (0, 0, 10, 10) becomes a 10 by 10 pixel rectangle.
        region += QRect(QPoint(bounded(rect.left()), bounded(rect.top())),
                        QPoint(bounded(rect.right()) - 1, bounded(rect.bottom()) - 1));
    }
    CombineClip(region, mode);
}

// Points are 16-bit pairs (4 bytes) or 32-bit pairs (8 bytes), and all count of them must fit the
// record before any is read.
std::vector<QPointF> TEmfPlayer::Points(const TRecordBytes& r, int64_t offset, int64_t count, bool small) {
    const int64_t itemSize = small ? 4 : 8;
    r.NeedItems(offset, count, itemSize);
    std::vector<QPointF> points;
    points.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        const int64_t at = offset + itemSize * i;
        if (small)
            points.emplace_back(r.I16(at), r.I16(at + 2));
        else
            points.push_back(PointLAt(r, at));
    }
    return points;
}

bool TEmfPlayer::PlayPolyRecord(uint32_t type, const TRecordBytes& r) {
    // The 16-bit variants handled here occupy one contiguous type range, 85 to 91.
    const bool small = type >= EMR_POLYBEZIER16 && type <= EMR_POLYPOLYGON16;
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16:
        // Every single-list poly record has a point count at 24 and the points at 28.
        PolyBezier(Points(r, 28, r.U32(24), small), false);
        break;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16:
        PolyBezier(Points(r, 28, r.U32(24), small), true);
        break;
    case EMR_POLYGON:
    case EMR_POLYGON16:
        Polygons({Points(r, 28, r.U32(24), small)});
        break;
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
        Polyline(Points(r, 28, r.U32(24), small));
        break;
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16:
        for (QPointF p : Points(r, 28, r.U32(24), small))
            LineTo(p);
        break;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16:
        PolyPoly(r, small, false);
        break;
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16:
        PolyPoly(r, small, true);
        break;
    default:
        return false;
    }
    return true;
}

// The layout is a polygon count at 24, a total point count at 28, one count per polygon from 32,
// then all the points. Each count is checked against what remains of the total, so counts 3 and 4
// with total 7 pass, while 3 and 5 fail.
void TEmfPlayer::PolyPoly(const TRecordBytes& r, bool small, bool polygons) {
    const int64_t count = r.U32(24);
    const int64_t total = r.U32(28);
    r.NeedItems(32, count, 4);
    int64_t offset = 32 + 4 * count;
    // The whole point block is checked up front, before any part is read.
    r.NeedItems(offset, total, small ? 4 : 8);
    int64_t used = 0;
    std::vector<std::vector<QPointF>> parts;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t points = r.U32(32 + 4 * i);
        if (points > total - used)
            TRecordBytes::Damaged(QStringLiteral("a count exceeds its record"));
        parts.push_back(Points(r, offset, points, small));
        offset += points * (small ? 4 : 8);
        used += points;
    }
    if (polygons) {
        Polygons(parts);
        return;
    }
    for (const std::vector<QPointF>& part : parts)
        Polyline(part);
}

bool TEmfPlayer::PlayShapeRecord(uint32_t type, const TRecordBytes& r) {
    switch (type) {
    case EMR_MOVETOEX:
        MoveTo(PointLAt(r, 8));
        break;
    case EMR_LINETO:
        LineTo(PointLAt(r, 8));
        break;
    case EMR_RECTANGLE:
        Rectangle(RectLAt(r, 8));
        break;
    case EMR_ELLIPSE:
        Ellipse(RectLAt(r, 8));
        break;
    case EMR_ROUNDRECT:
        RoundRect(RectLAt(r, 8), PointLAt(r, 24));
        break;
    case EMR_ARC:
    case EMR_ARCTO:
        ArcShape(TArcKind::Arc, RectLAt(r, 8), PointLAt(r, 24), PointLAt(r, 32));
        break;
    case EMR_CHORD:
        ArcShape(TArcKind::Chord, RectLAt(r, 8), PointLAt(r, 24), PointLAt(r, 32));
        break;
    case EMR_PIE:
        ArcShape(TArcKind::Pie, RectLAt(r, 8), PointLAt(r, 24), PointLAt(r, 32));
        break;
    case EMR_SETPIXELV:
        SetPixel(PointLAt(r, 8), EmfColor(r, 16));
        break;
    case EMR_EXTTEXTOUTA:
        ExtTextOut(r, false);
        break;
    case EMR_EXTTEXTOUTW:
        ExtTextOut(r, true);
        break;
    default:
        return false;
    }
    return true;
}

// Offsets count from the record start: reference point at 36, character count at 44, string offset
// at 48, options at 52, clip box at 56 and spacing offset at 72.
void TEmfPlayer::ExtTextOut(const TRecordBytes& r, bool wide) {
    const QPointF reference = PointLAt(r, 36);
    const int64_t count = r.U32(44);
    const int64_t stringAt = r.U32(48);
    const uint32_t options = r.U32(52);
    const QRectF box = RectLAt(r, 56);
    const int64_t dxAt = r.U32(72);
    // The string must fit the record, whatever count says.
    r.NeedItems(stringAt, count, wide ? 2 : 1);
    QString text;
    if (wide) {
        for (int64_t i = 0; i < count; ++i)
            text += QChar(r.U16(stringAt + 2 * i));
    } else {
        text = FromAnsi(r.Data() + stringAt, qsizetype(count));
    }
    std::vector<int32_t> dx;
    // A spacing offset of 0 means no spacing array; the text is then laid out without one.
    if (dxAt != 0) {
        const int64_t step = (options & EtoPdy) ? 8 : 4;
        r.NeedItems(dxAt, count, step);
        for (int64_t i = 0; i < count; ++i)
            dx.push_back(r.I32(dxAt + step * i));
    }
    // When decoding changes the character count, the spacing no longer pairs with the characters
    // and is dropped.
    if (!wide && dx.size() != size_t(text.size()))
        dx.clear();
    Text(reference, text, dx, options, box);
}

bool TEmfPlayer::PlayObjectRecord(uint32_t type, const TRecordBytes& r) {
    switch (type) {
    case EMR_CREATEPEN: {
        TPenSpec pen;
        // The pen's style is at 12, its width (the x of a point) at 16 and its colour at 24.
        pen.Style = PenStyleOf(r.U32(12));
        pen.Width = r.I32(16);
        pen.Color = EmfColor(r, 24);
        SlotAt(r.U32(8)) = pen;
        break;
    }
    case EMR_EXTCREATEPEN:
        ExtCreatePen(r);
        break;
    case EMR_CREATEBRUSHINDIRECT: {
        SlotAt(r.U32(8)) = BrushOf(r.U32(12), EmfColor(r, 16));
        break;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        TObject& slot = SlotAt(r.U32(8));
        // Palette-index patterns cannot be decoded and become gray. Other patterns are reduced by
        // PatternColor to one colour taken from the bitmap.
        const TColor color =
            r.U32(12) == EmfDibPalColors ? clGray : PatternColor(RecordDib(r, 16, 20, 24, 28));
        slot = TBrushSpec{false, color};
        break;
    }
    case EMR_CREATEPALETTE:
        // Palettes get only a placeholder, so later select and delete records still find a filled
        // slot.
        SlotAt(r.U32(8)) = TOtherObject{};
        break;
    case EMR_EXTCREATEFONTINDIRECTW:
        ExtCreateFont(r);
        break;
    case EMR_SELECTOBJECT:
        SelectObject(r.U32(8));
        break;
    case EMR_DELETEOBJECT:
        // Deleting a stock object is ignored.
        if (!(r.U32(8) & StockFlag))
            SlotAt(r.U32(8)) = std::monostate{};
        break;
    default:
        return false;
    }
    return true;
}

// The style is at 28, the width at 32, the brush style at 36 (1 gives a clear pen) and the colour
// at 40. Cosmetic pens keep the default width, caps and joins. Geometric ones take the cap from
// bits 8 to 11 and the join from bits 12 to 15.
void TEmfPlayer::ExtCreatePen(const TRecordBytes& r) {
    constexpr uint32_t Geometric = 0x00010000;
    TObject& slot = SlotAt(r.U32(8));
    const uint32_t style = r.U32(28);
    TPenSpec pen;
    pen.Style = r.U32(36) == 1 ? psClear : PenStyleOf(style);
    pen.Color = EmfColor(r, 40);
    if (style & Geometric) {
        pen.Geometric = true;
        pen.Width = r.I32(32);
        const uint32_t cap = style & 0x0F00, join = style & 0xF000;
        // A cap of 0x0100 is square and 0x0200 flat; anything else is round.
        pen.EndCap = cap == 0x0100 ? pecSquare : cap == 0x0200 ? pecFlat : pecRound;
        pen.Join = join == 0x1000 ? pjBevel : join == 0x2000 ? pjMiter : pjRound;
    }
    slot = pen;
}

void TEmfPlayer::ExtCreateFont(const TRecordBytes& r) {
    TObject& slot = SlotAt(r.U32(8));
    constexpr int64_t FaceAt = 40, FaceChars = 32;
    // One check covers every field read below: height at 12, weight at 28, the italic, underline
    // and strike-out bytes at 32 to 34, and the 32-character face name at 40.
    r.Need(12, FaceAt - 12 + 2 * FaceChars);
    TFontSpec font;
    font.Height = r.I32(12);
    font.Weight = r.I32(28);
    font.Italic = r.U8(32) != 0;
    font.Underline = r.U8(33) != 0;
    font.StrikeOut = r.U8(34) != 0;
    QString face;
    // The name ends at its first zero or after 32 characters.
    for (int64_t i = 0; i < FaceChars && r.U16(FaceAt + 2 * i) != 0; ++i)
        face += QChar(r.U16(FaceAt + 2 * i));
    font.Face = face;
    slot = font;
}

TEmfPlayer::TObject& TEmfPlayer::SlotAt(uint32_t index) {
    // Index 0 and anything at or beyond the header's handle count are damage.
    if (index == 0 || index >= FObjects.size())
        TRecordBytes::Damaged(QStringLiteral("an object index is outside the table"));
    return FObjects[index];
}

void TEmfPlayer::SelectObject(uint32_t index) {
    if (index & StockFlag) {
        SelectStockObject(index & ~StockFlag);
        return;
    }
    SelectTool(SlotAt(index));
}

// Stock numbers follow GDI: 0 to 4 are solid brushes from white to black, 5 is the null brush, 6
// to 8 are the white, black and null pens, and 10 to 17 are fonts except 15, the palette. 9 and
// higher numbers change nothing.
void TEmfPlayer::SelectStockObject(uint32_t stock) {
    static constexpr TColor BrushColors[] = {clWhite, RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                             clBlack};
    TPlayState& s = State();
    if (stock <= 4) {
        s.Brush = TBrushSpec{false, BrushColors[stock]};
    } else if (stock == 5) {
        s.Brush = TBrushSpec{true, clWhite};
    } else if (stock >= 6 && stock <= 8) {
        s.Pen = TPenSpec();
        s.Pen.Color = stock == 6 ? clWhite : clBlack;
        s.Pen.Style = stock == 8 ? psClear : psSolid;
    } else if (stock >= 10 && stock <= 17 && stock != 15) {
        s.Font = TFontSpec();
        // Fixed-pitch stock fonts 10, 11 and 16 get Courier New; the other fonts get MS Sans
        // Serif.
        const bool fixed = stock == 10 || stock == 11 || stock == 16;
        s.Font.Face = fixed ? QStringLiteral("Courier New") : QStringLiteral("MS Sans Serif");
    }
}

bool TEmfPlayer::PlayBitmapRecord(uint32_t type, const TRecordBytes& r) {
    switch (type) {
    case EMR_STRETCHDIBITS:
        StretchDibits(r);
        break;
    case EMR_BITBLT:
        BitBlt(r, false);
        break;
    case EMR_STRETCHBLT:
        BitBlt(r, true);
        break;
    default:
        return false;
    }
    return true;
}

// Destination x and y are at 24, source x, y, width and height at 32, info at 48, bits at 56,
// colour usage at 64, raster operation at 68 and destination size at 72. A record without a bitmap
// is a pattern fill with its raster operation, and palette-index bitmaps are skipped.
void TEmfPlayer::StretchDibits(const TRecordBytes& r) {
    const QRectF dest(r.I32(24), r.I32(28), r.I32(72), r.I32(76));
    const uint32_t rop = r.U32(68);
    if (r.U32(52) == 0) {
        PatBlt(dest, rop);
        return;
    }
    if (r.U32(64) == EmfDibPalColors)
        return;
    const TRecordBytes info = r.Part(r.U32(48), r.U32(52));
    const QImage image = RecordDib(r, 48, 52, 56, 60);
    const QRectF source(r.I32(32), r.I32(36), r.I32(40), r.I32(44));
    // The source rectangle counts rows from the bottom for bottom-up bitmaps, so the header's row
    // order goes along with it.
    Bitmap(dest, image, source, DibBottomUp(info), rop);
}

// Both records share the fields up to the bitmap block at 80 to 96. Only a stretch has its own
// source size at 100; a plain transfer copies a source the size of the destination.
void TEmfPlayer::BitBlt(const TRecordBytes& r, bool stretch) {
    const QRectF dest(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
    const uint32_t rop = r.U32(40);
    if (r.U32(88) == 0) {
        PatBlt(dest, rop);
        return;
    }
    if (r.U32(80) == EmfDibPalColors)
        return;
    const QImage image = RecordDib(r, 84, 88, 92, 96);
    const QSizeF size = stretch ? QSizeF(r.I32(100), r.I32(104)) : dest.size();
    Bitmap(dest, image, QRectF(QPointF(r.I32(44), r.I32(48)), size), false, rop);
}
