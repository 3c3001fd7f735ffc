/*
 * Reads a placeable Windows metafile's records in order and turns each into calls on
 * TMetafilePlayer. The constructor maps the placeable header's box as an anisotropic window onto a
 * viewport of the same size, and sizes the object table from the metafile header. Play walks the
 * records from just after both headers. PlayRecord offers each record to the state, shape, object
 * and bitmap handlers in turn. Objects created by records fill the first free slot of FObjects,
 * and later records select or delete them by that index.
 */
#include "platform/metafile/WmfPlayer.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/metafile/DibImage.h"
#include "platform/metafile/Metafile.h"

#include <cmath>

namespace {

constexpr int64_t PlaceableSize = 22;
constexpr int64_t WmfHeaderSize = 18;
// Each record starts with a 32-bit size (in 16-bit words) and a 16-bit function, so parameters
// begin at byte 6.
constexpr int64_t FirstParam = 6;
constexpr uint32_t WmfEtoOpaque = 2;
constexpr uint32_t WmfEtoClipped = 4;
constexpr uint16_t DibPalColors = 1;
constexpr int32_t WmfRgnCopy = 5;

// Functions not listed here fall through every handler and are skipped.
enum : uint16_t {
    META_EOF = 0x0000,
    META_SETBKCOLOR = 0x0201,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_SCALEWINDOWEXT = 0x0410,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ARC = 0x0817,
    META_ELLIPSE = 0x0418,
    META_PIE = 0x081A,
    META_RECTANGLE = 0x041B,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_SAVEDC = 0x001E,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_RESTOREDC = 0x0127,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_CHORD = 0x0830,
    META_EXTTEXTOUT = 0x0A32,
    META_POLYPOLYGON = 0x0538,
    META_DIBBITBLT = 0x0940,
    META_DIBSTRETCHBLT = 0x0B41,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_STRETCHDIB = 0x0F43,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPALETTE = 0x00F7,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEREGION = 0x06FF,
};

// The n-th 16-bit parameter of a record.
int16_t Param(const TRecordBytes& r, int n) {
    // Parameter 0 is the word at byte 6. Point-valued parameters are stored y first, which is why
    // callers read x from the higher index.
    return r.I16(FirstParam + 2 * n);
}
uint16_t UParam(const TRecordBytes& r, int n) {
    return r.U16(FirstParam + 2 * n);
}

TColor ColorAt(const TRecordBytes& r, int64_t offset) {
    // The top byte is dropped, so only the red, green and blue bytes reach the colour.
    return TColor(r.U32(offset) & 0x00FFFFFF);
}

// left, top, right, bottom as the records keep them: reversed from parameter n.
QRectF ReversedRect(const TRecordBytes& r, int n) {
    // For example, parameters 0 to 3 holding 40, 30, 20, 10 give the rectangle from (10, 20) to
    // (30, 40).
    return QRectF(QPointF(Param(r, n + 3), Param(r, n + 2)), QPointF(Param(r, n + 1), Param(r, n)));
}

} // namespace

TWmfPlayer::TWmfPlayer(const QByteArray& bytes, TCanvas& canvas, const TRect& target)
    : TMetafilePlayer(canvas, target, Frame(bytes)), FBytes(bytes) {
    const TRecordBytes all(bytes.constData(), bytes.size());
    // Offsets 6 to 12 are the placeable box's corners. Width and height keep their sign when the
    // box is given reversed.
    const double left = all.I16(6), top = all.I16(8), width = all.I16(10) - left, height = all.I16(12) - top;
    SetAlwaysScalable(true);
    State().MapMode = MM_ANISOTROPIC;
    State().WindowOrg = {left, top};
    // The window takes the signed extent and the viewport its magnitude, so a reversed box is
    // flipped back. For example, left 100 and right 0 give a window extent of -100 over a viewport
    // of 100, mapping x = 100 to 0 and x = 0 to 100.
    SetWindowExt(width, height);
    SetViewportExt(std::abs(width), std::abs(height));
    // The object count sits at offset 10 of the metafile header that follows the placeable one.
    // All slots start empty (monostate).
    FObjects.resize(all.U16(PlaceableSize + 10));
}

QRectF TWmfPlayer::Frame(const QByteArray& bytes) {
    if (!TMetafile::HasPlaceableHeader(bytes))
        TRecordBytes::Damaged(QStringLiteral("the header is not a placeable metafile's"));
    const TRecordBytes all(bytes.constData(), bytes.size());
    // The origin is zero because the window origin set in the constructor already brings the box's
    // corner to zero.
    return QRectF(0, 0, std::abs(all.I16(10) - all.I16(6)), std::abs(all.I16(12) - all.I16(8)));
}

void TWmfPlayer::Play() {
    // The header's size is not relied on: some writers count the placeable
    // header in it, others do not. The end record marks the end.
    const TRecordBytes all(FBytes.constData(), FBytes.size());
    const int64_t end = FBytes.size();
    // The first record follows both fixed-size headers.
    int64_t offset = PlaceableSize + WmfHeaderSize;
    while (offset < end) {
        // The size field counts 16-bit words, so it is doubled to get bytes. A size below 6 cannot
        // cover the record's own size and function fields, and a size of zero would never advance
        // the offset.
        const int64_t size = int64_t(all.U32(offset)) * 2;
        const uint16_t function = all.U16(offset + 4);
        if (size < FirstParam || size > end - offset)
            TRecordBytes::Damaged(QStringLiteral("a record's size is outside the metafile"));
        // The end record is not played, and any bytes after it are ignored.
        if (function == META_EOF)
            return;
        PlayRecord(function, all.Part(offset, size));
        offset += size;
    }
    // Reached only when the records run out without an end record; whatever was drawn up to that
    // point stays.
    TRecordBytes::Damaged(QStringLiteral("the metafile ends before its end record"));
}

void TWmfPlayer::PlayRecord(uint16_t function, const TRecordBytes& r) {
    // Each handler returns false for functions it does not know. The bitmap handler's result is
    // dropped, so an unknown function is simply skipped.
    if (!PlayStateRecord(function, r) && !PlayShapeRecord(function, r) && !PlayObjectRecord(function, r))
        PlayBitmapRecord(function, r);
}

bool TWmfPlayer::PlayStateRecord(uint16_t function, const TRecordBytes& r) {
    TPlayState& s = State();
    switch (function) {
    case META_SETBKCOLOR:
        s.BkColor = ColorAt(r, FirstParam);
        break;
    case META_SETBKMODE:
        // Any value other than TRANSPARENT counts as opaque.
        s.BkMode = Param(r, 0) == TRANSPARENT ? TRANSPARENT : OPAQUE;
        break;
    case META_SETMAPMODE:
        SetMapMode(Param(r, 0));
        break;
    case META_SETROP2:
        SetPenMode(Param(r, 0));
        break;
    case META_SETPOLYFILLMODE:
        // 2 selects winding fill; every other value gives alternate filling.
        s.Winding = Param(r, 0) == 2;
        break;
    case META_SETTEXTCOLOR:
        s.TextColor = ColorAt(r, FirstParam);
        break;
    case META_SETTEXTALIGN:
        s.TextAlign = UParam(r, 0);
        break;
    case META_SETWINDOWORG:
        s.WindowOrg = QPointF(Param(r, 1), Param(r, 0));
        break;
    case META_SETWINDOWEXT:
        SetWindowExt(Param(r, 1), Param(r, 0));
        break;
    case META_SETVIEWPORTORG:
        s.ViewportOrg = QPointF(Param(r, 1), Param(r, 0));
        break;
    case META_SETVIEWPORTEXT:
        SetViewportExt(Param(r, 1), Param(r, 0));
        break;
    case META_OFFSETWINDOWORG:
        s.WindowOrg += QPointF(Param(r, 1), Param(r, 0));
        break;
    case META_OFFSETVIEWPORTORG:
        s.ViewportOrg += QPointF(Param(r, 1), Param(r, 0));
        break;
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT:
        // Read in reverse, the parameters are x numerator, x denominator, y numerator and y
        // denominator.
        ScaleExtent(function == META_SCALEWINDOWEXT, Param(r, 3), Param(r, 2), Param(r, 1), Param(r, 0));
        break;
    case META_SAVEDC:
        SaveDC();
        break;
    case META_RESTOREDC:
        RestoreDC(Param(r, 0));
        break;
    case META_INTERSECTCLIPRECT:
        IntersectClipRect(ReversedRect(r, 0));
        break;
    case META_EXCLUDECLIPRECT:
        ExcludeClipRect(ReversedRect(r, 0));
        break;
    default:
        return false;
    }
    return true;
}

std::vector<QPointF> TWmfPlayer::Points(const TRecordBytes& r, int64_t offset, int64_t count) const {
    // The count is checked before anything is reserved, so a damaged count cannot allocate memory
    // the record does not back. Each point takes 4 bytes, x then y.
    r.NeedItems(offset, count, 4);
    std::vector<QPointF> points;
    points.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i)
        points.emplace_back(r.I16(offset + 4 * i), r.I16(offset + 4 * i + 2));
    return points;
}

bool TWmfPlayer::PlayShapeRecord(uint16_t function, const TRecordBytes& r) {
    switch (function) {
    case META_MOVETO:
        MoveTo(QPointF(Param(r, 1), Param(r, 0)));
        break;
    case META_LINETO:
        LineTo(QPointF(Param(r, 1), Param(r, 0)));
        break;
    case META_RECTANGLE:
        Rectangle(ReversedRect(r, 0));
        break;
    case META_ELLIPSE:
        Ellipse(ReversedRect(r, 0));
        break;
    case META_ROUNDRECT:
        // Parameters 1 and 0 give the corner's width and height; the box is read reversed from
        // parameter 2.
        RoundRect(ReversedRect(r, 2), QPointF(Param(r, 1), Param(r, 0)));
        break;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
        const TArcKind kind = function == META_ARC   ? TArcKind::Arc
                              : function == META_PIE ? TArcKind::Pie
                                                     : TArcKind::Chord;
        // The box is read reversed from parameter 4, after the start point (parameters 3 and 2)
        // and the end point (parameters 1 and 0).
        ArcShape(kind, ReversedRect(r, 4), QPointF(Param(r, 3), Param(r, 2)),
                 QPointF(Param(r, 1), Param(r, 0)));
        break;
    }
    case META_POLYGON:
        // Parameter 0 is the point count, and the points follow it in their natural order.
        Polygons({Points(r, FirstParam + 2, UParam(r, 0))});
        break;
    case META_POLYLINE:
        Polyline(Points(r, FirstParam + 2, UParam(r, 0)));
        break;
    case META_POLYPOLYGON:
        PolyPolygon(r);
        break;
    case META_SETPIXEL:
        // The colour fills parameters 0 and 1 as one 32-bit value, so the point is read from
        // parameters 3 and 2.
        SetPixel(QPointF(Param(r, 3), Param(r, 2)), ColorAt(r, FirstParam));
        break;
    case META_PATBLT:
        // The 32-bit raster operation occupies parameters 0 and 1. Parameters 5 down to 2 give x,
        // y, width and height.
        PatBlt(QRectF(Param(r, 5), Param(r, 4), Param(r, 3), Param(r, 2)), r.U32(FirstParam));
        break;
    case META_TEXTOUT:
        TextOut(r);
        break;
    case META_EXTTEXTOUT:
        ExtTextOut(r);
        break;
    default:
        return false;
    }
    return true;
}

void TWmfPlayer::PolyPolygon(const TRecordBytes& r) {
    const int64_t count = UParam(r, 0);
    // All polygon counts come first, then every polygon's points back to back. For counts 3 and 4,
    // the counts sit at bytes 8 and 10, the points start at byte 12, and the second polygon starts
    // at 12 + 12 = 24.
    r.NeedItems(FirstParam + 2, count, 2);
    int64_t offset = FirstParam + 2 + 2 * count;
    std::vector<std::vector<QPointF>> polygons;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t points = r.U16(FirstParam + 2 + 2 * i);
        polygons.push_back(Points(r, offset, points));
        offset += 4 * points;
    }
    Polygons(polygons);
}

void TWmfPlayer::TextOut(const TRecordBytes& r) {
    const int64_t length = UParam(r, 0);
    // The string is padded to an even length. With length 5, padded is 6: the text occupies bytes
    // 8 to 12, y is at 14 and x is at 16.
    const int64_t padded = (length + 1) / 2 * 2;
    r.Need(FirstParam + 2, padded + 4);
    const QString text = FromAnsi(r.Data() + FirstParam + 2, qsizetype(length));
    const int64_t after = FirstParam + 2 + padded;
    Text(QPointF(r.I16(after + 2), r.I16(after)), text, {}, 0, {});
}

void TWmfPlayer::ExtTextOut(const TRecordBytes& r) {
    // The parameters are y, x, length and options. A four-word rectangle at byte 14 is present
    // only when the opaque or clipped option is set.
    const QPointF reference(Param(r, 1), Param(r, 0));
    const int64_t length = UParam(r, 2);
    const uint16_t options = UParam(r, 3);
    int64_t offset = FirstParam + 8;
    QRectF box;
    if (options & (WmfEtoOpaque | WmfEtoClipped)) {
        // Unlike the other records' rectangles, this one is stored left, top, right, bottom in
        // natural order.
        box =
            QRectF(QPointF(r.I16(offset), r.I16(offset + 2)), QPointF(r.I16(offset + 4), r.I16(offset + 6)));
        offset += 8;
    }
    r.Need(offset, length);
    const QString text = FromAnsi(r.Data() + offset, qsizetype(length));
    offset += (length + 1) / 2 * 2;
    std::vector<int32_t> dx;
    // Advances are read only when the rest of the record holds one word per character; otherwise
    // dx stays empty. For example, length 3, offset 18 and a 24-byte record leave exactly 6 bytes,
    // enough for three advances.
    if (r.Size() - offset >= 2 * length) {
        for (int64_t i = 0; i < length; ++i)
            dx.push_back(r.I16(offset + 2 * i));
    }
    Text(reference, text, dx, options, box);
}

bool TWmfPlayer::PlayObjectRecord(uint16_t function, const TRecordBytes& r) {
    switch (function) {
    case META_CREATEPENINDIRECT: {
        TPenSpec pen;
        // Only parameter 1 is used as the width. The colour is read from byte 12.
        pen.Style = PenStyleOf(UParam(r, 0));
        pen.Width = Param(r, 1);
        pen.Color = ColorAt(r, FirstParam + 6);
        AddObject(pen);
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        AddObject(BrushOf(UParam(r, 0), ColorAt(r, FirstParam + 2)));
        break;
    }
    case META_CREATEFONTINDIRECT: {
        TFontSpec font;
        // The height is parameter 0 and the weight parameter 4. The italic, underline and
        // strike-out flags are single bytes at 16, 17 and 18, and the face name starts at byte 24.
        font.Height = Param(r, 0);
        font.Weight = Param(r, 4);
        font.Italic = r.U8(FirstParam + 10) != 0;
        font.Underline = r.U8(FirstParam + 11) != 0;
        font.StrikeOut = r.U8(FirstParam + 12) != 0;
        const int64_t faceAt = FirstParam + 18;
        // The face is capped at 32 bytes and ends at the first null. A shorter record yields a
        // shorter or empty name rather than failing; a record ending at byte 30 gives at most 6
        // bytes.
        const int64_t faceMax = std::min<int64_t>(32, std::max<int64_t>(0, r.Size() - faceAt));
        const QByteArray face = QByteArray(r.Data() + faceAt, qsizetype(faceMax));
        font.Face = FromAnsi(face.left(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0')));
        AddObject(font);
        break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        TBrushSpec brush;
        const TRecordBytes dib = r.Part(FirstParam + 4, r.Size() - FirstParam - 4);
        // A bitmap whose usage (parameter 1) is DibPalColors fills grey. Otherwise the brush uses
        // the average colour of the packed bitmap that starts at byte 10.
        brush.Color = UParam(r, 1) == DibPalColors ? clGray : PatternColor(PackedDibImage(dib));
        AddObject(brush);
        break;
    }
    case META_CREATEPATTERNBRUSH:
        AddObject(TBrushSpec{false, clGray});
        break;
    case META_CREATEPALETTE:
        // A palette still takes a slot, so the indices used by later records keep pointing at the
        // right entries.
        AddObject(TOtherObject{});
        break;
    case META_CREATEREGION: {
        // Only the region's bounding rectangle (parameters 7 to 10) is kept, so any region clips
        // to its bounds.
        AddObject(
            TRegionObject{QRectF(QPointF(Param(r, 7), Param(r, 8)), QPointF(Param(r, 9), Param(r, 10)))});
        break;
    }
    case META_SELECTOBJECT:
        SelectObject(UParam(r, 0));
        break;
    case META_SELECTCLIPREGION: {
        const uint16_t index = UParam(r, 0);
        // The clip is removed first. An index that names anything other than a region therefore
        // leaves no clipping at all.
        CombineClip(std::nullopt, WmfRgnCopy);
        if (const auto* region = std::get_if<TRegionObject>(&ObjectAt(index)))
            IntersectClipRect(region->Bounds);
        break;
    }
    case META_DELETEOBJECT:
        // The emptied slot becomes the first free one that AddObject can reuse.
        ObjectAt(UParam(r, 0)) = std::monostate{};
        break;
    default:
        return false;
    }
    return true;
}

void TWmfPlayer::AddObject(TObject object) {
    // The lowest free slot is taken. A full table ends the picture rather than growing past the
    // header's count.
    for (TObject& slot : FObjects) {
        if (std::holds_alternative<std::monostate>(slot)) {
            slot = std::move(object);
            return;
        }
    }
    TRecordBytes::Damaged(QStringLiteral("more objects than the metafile's table holds"));
}

TWmfPlayer::TObject& TWmfPlayer::ObjectAt(uint16_t index) {
    if (index >= FObjects.size())
        TRecordBytes::Damaged(QStringLiteral("an object index is outside the table"));
    return FObjects[index];
}

void TWmfPlayer::SelectObject(uint16_t index) {
    const TObject& object = ObjectAt(index);
    // Pens, brushes and fonts become current, and a region replaces the clip with its bounds.
    // Palettes and empty slots change nothing.
    if (SelectTool(object))
        return;
    if (const auto* region = std::get_if<TRegionObject>(&object)) {
        CombineClip(std::nullopt, WmfRgnCopy);
        IntersectClipRect(region->Bounds);
    }
}

bool TWmfPlayer::PlayBitmapRecord(uint16_t function, const TRecordBytes& r) {
    switch (function) {
    case META_STRETCHDIB:
        StretchDib(r);
        break;
    case META_DIBSTRETCHBLT:
        DibBlt(r, true);
        break;
    case META_DIBBITBLT:
        DibBlt(r, false);
        break;
    default:
        return false;
    }
    return true;
}

void TWmfPlayer::StretchDib(const TRecordBytes& r) {
    const uint32_t rop = r.U32(FirstParam);
    // The raster operation is in parameters 0 and 1, the usage in 2, the source in 3 to 6 and the
    // destination in 7 to 10. The bitmap starts at byte 28, and it is bounds-checked even when the
    // usage check below skips drawing.
    const TRecordBytes dib = r.Part(FirstParam + 22, r.Size() - FirstParam - 22);
    // Bitmaps whose colours are palette indices are not drawn.
    if (UParam(r, 2) == DibPalColors)
        return;
    const QImage image = PackedDibImage(dib);
    const QRectF source(Param(r, 6), Param(r, 5), Param(r, 4), Param(r, 3));
    Bitmap(QRectF(Param(r, 10), Param(r, 9), Param(r, 8), Param(r, 7)), image, source, DibBottomUp(dib), rop);
}

void TWmfPlayer::DibBlt(const TRecordBytes& r, bool stretch) {
    const uint32_t rop = r.U32(FirstParam);
    const int64_t withoutBitmap = stretch ? 28 : 24;
    // A 28-byte stretch record or a 24-byte plain record carries no bitmap and fills its
    // destination with the raster operation. Its rectangle sits one parameter higher than in the
    // bitmap form; for a plain record, x is parameter 8 instead of 7.
    if (r.Size() == withoutBitmap) {
        const int at = stretch ? 7 : 5;
        PatBlt(QRectF(Param(r, at + 3), Param(r, at + 2), Param(r, at + 1), Param(r, at)), rop);
        return;
    }
    // The bitmap follows the parameters, at byte 26 for stretch records and byte 22 otherwise.
    const int64_t dibAt = stretch ? FirstParam + 20 : FirstParam + 16;
    const TRecordBytes dib = r.Part(dibAt, r.Size() - dibAt);
    const QImage image = PackedDibImage(dib);
    if (stretch) {
        const QRectF source(Param(r, 5), Param(r, 4), Param(r, 3), Param(r, 2));
        Bitmap(QRectF(Param(r, 9), Param(r, 8), Param(r, 7), Param(r, 6)), image, source, DibBottomUp(dib),
               rop);
    } else {
        // A plain blit copies at the same size, so one width and height serve both the source and
        // the destination.
        const int width = Param(r, 5), height = Param(r, 4);
        const QRectF source(Param(r, 3), Param(r, 2), width, height);
        Bitmap(QRectF(Param(r, 7), Param(r, 6), width, height), image, source, DibBottomUp(dib), rop);
    }
}
