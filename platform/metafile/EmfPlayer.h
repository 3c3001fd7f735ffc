#pragma once

#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/RecordBytes.h"

#include <variant>
#include <vector>

#include <QByteArray>

// Plays an enhanced metafile: the picture's frame (from the header, in the
// reference device's pixels) is stretched over the target rectangle.
//
// Every record is checked against the bytes it has: a metafile shorter than
// its header says or ending before its end record, a size field outside the
// metafile or not a multiple of four, a count or offset outside its record, an
// object index outside the table or inconsistent bitmap sizes end the picture
// with EInvalidGraphic (what was drawn until then stays). Records this player
// does not draw are skipped.
class TEmfPlayer : public TMetafilePlayer {
public:
    // Raises EInvalidGraphic when the bytes are not an enhanced metafile.
    TEmfPlayer(const QByteArray& bytes, TCanvas& canvas, const TRect& target);

    void Play();

private:
    struct TOtherObject {};
    using TObject = std::variant<std::monostate, TPenSpec, TBrushSpec, TFontSpec, TOtherObject>;

    static QRectF Frame(const QByteArray& bytes);
    void PlayRecord(uint32_t type, const TRecordBytes& r);
    bool PlayStateRecord(uint32_t type, const TRecordBytes& r);
    bool PlayPolyRecord(uint32_t type, const TRecordBytes& r);
    bool PlayShapeRecord(uint32_t type, const TRecordBytes& r);
    bool PlayObjectRecord(uint32_t type, const TRecordBytes& r);
    bool PlayBitmapRecord(uint32_t type, const TRecordBytes& r);
    void ModifyWorldTransform(const TRecordBytes& r, uint32_t mode);
    void SelectClipRegion(const TRecordBytes& r);
    TObject& SlotAt(uint32_t index);
    void SelectObject(uint32_t index);
    void SelectStockObject(uint32_t stock);
    static std::vector<QPointF> Points(const TRecordBytes& r, int64_t offset, int64_t count, bool small);
    void PolyPoly(const TRecordBytes& r, bool small, bool polygons);
    void ExtCreatePen(const TRecordBytes& r);
    void ExtCreateFont(const TRecordBytes& r);
    void ExtTextOut(const TRecordBytes& r, bool wide);
    void StretchDibits(const TRecordBytes& r);
    void BitBlt(const TRecordBytes& r, bool stretch);

    const QByteArray& FBytes;
    std::vector<TObject> FObjects;
};
