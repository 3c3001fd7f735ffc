#pragma once

#include "carddoc/CardObject.h"

#include <memory>

#include <QByteArray>

class TGraphic;

// The message that names the document holding a picture that cannot be read.
inline constexpr const char* SBadMetafile = "Bad metafile in %s.";
inline constexpr const char* SBadBitmap = "Bad picture in %s.";

// A page object holding one picture, a bitmap or a metafile, stretched into its
// rectangle on screen and on paper.
//
// A picture whose bytes cannot be read as one (its header, or for a metafile any
// of its records, is damaged) does not stop the document from opening: the
// object keeps its bytes as they were read, shows itself as a missing picture,
// reports it through the read's context, and writes the same bytes back when the
// document is saved.
class TPictureObject : public TCardObject {
    STORED_CLASS(TPictureObject)
public:
    TPictureObject(bool centerH, bool centerV);
    ~TPictureObject() override;

    bool IsMetafile() const { return FIsMetafile; }
    // The picture; null when there is none (or it could not be read).
    const TGraphic* Graphic() const { return FGraphic.get(); }
    // Takes the picture over; the old one goes. IsMetafile follows the new one.
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // A new picture placed into area (hundredths of an inch): the object takes
    // the picture's own size, made smaller to fit the area with its proportions
    // kept, at the area's top-left; a bitmap finer than the print resolution
    // there is kept at that resolution.
    void PlaceGraphic(std::unique_ptr<TGraphic> graphic, const TRect& area);
    // A scanned picture becomes the object's picture.
    bool TakeBitmap(std::unique_ptr<TBitmap> bitmap) override;
    // The stored picture could not be read: its bytes are kept as they were.
    bool IsMissing() const { return FMissing; }
    const QByteArray& MissingBytes() const { return FMissingBytes; }

    // The rectangle of the picture's own size (PictureOwnSize) at the object's
    // top-left, kept within what a document can hold.
    TRect OriginalSizeBounds() const;

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
    std::unique_ptr<TCardObject> CreateDefault() const override;
    // A new object with the main window's defaults for the kind.
    static std::unique_ptr<TCardObject> NewDefault();
    bool EditProperties() override;
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    QString GetTypeName() const override;

    // A copy of a picture: a new metafile or bitmap of the same bytes.
    static std::unique_ptr<TGraphic> CopyGraphic(const TGraphic& graphic);

private:
    void LoadMetafile(TStorage& storage, bool compat);
    void LoadBitmap(TStorage& storage);
    // Keeps the bytes of a picture that cannot be read and tells the read.
    void KeepMissing(TStorage& storage, QByteArray bytes);
    void DrawMissing(TCanvas& canvas, const TRect& r) const;

    bool FIsMetafile = false;
    std::unique_ptr<TGraphic> FGraphic;
    bool FMissing = false;
    QByteArray FMissingBytes;
};
