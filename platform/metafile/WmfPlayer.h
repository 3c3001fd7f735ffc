#pragma once

#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/RecordBytes.h"

#include <variant>
#include <vector>

#include <QByteArray>

// Plays a placeable Windows metafile: the picture's bounding box (from the
// placeable header) is stretched over the target rectangle, and the metafile's
// window, once it sets one, is mapped onto that box whatever its map mode.
//
// Every record is checked against the bytes it has: a metafile that ends
// before its end record, a size field outside the metafile, a count larger than
// its record, an object index outside the table or inconsistent bitmap sizes end
// the picture with EInvalidGraphic (what was drawn until then stays). Records
// this player does not draw are skipped. The header's size of the metafile is
// not relied on, as writers count it differently.
class TWmfPlayer : public TMetafilePlayer {
public:
    // Raises EInvalidGraphic when the bytes are not a placeable metafile.
    TWmfPlayer(const QByteArray& bytes, TCanvas& canvas, const TRect& target);

    void Play();

private:
    struct TRegionObject {
        QRectF Bounds; // logical
    };
    // Objects that only take a slot (palettes).
    struct TOtherObject {};
    using TObject =
        std::variant<std::monostate, TPenSpec, TBrushSpec, TFontSpec, TRegionObject, TOtherObject>;

    static QRectF Frame(const QByteArray& bytes);
    void PlayRecord(uint16_t function, const TRecordBytes& r);
    bool PlayStateRecord(uint16_t function, const TRecordBytes& r);
    bool PlayShapeRecord(uint16_t function, const TRecordBytes& r);
    bool PlayObjectRecord(uint16_t function, const TRecordBytes& r);
    bool PlayBitmapRecord(uint16_t function, const TRecordBytes& r);
    void AddObject(TObject object);
    TObject& ObjectAt(uint16_t index);
    void SelectObject(uint16_t index);
    std::vector<QPointF> Points(const TRecordBytes& r, int64_t offset, int64_t count) const;
    void PolyPolygon(const TRecordBytes& r);
    void TextOut(const TRecordBytes& r);
    void ExtTextOut(const TRecordBytes& r);
    void StretchDib(const TRecordBytes& r);
    void DibBlt(const TRecordBytes& r, bool stretch);

    const QByteArray& FBytes;
    std::vector<TObject> FObjects;
};
