/*
 * Reads, writes, copies, places and draws the picture object, which keeps the picture in FGraphic
 * and uses FIsMetafile to choose between the metafile and bitmap paths. Load reads the class
 * version, then the base record, then an optional picture. A picture whose bytes cannot be built
 * or played goes through KeepMissing: it sets FMissing, keeps the raw bytes and reports them to a
 * card load context. Store writes those kept bytes back in the current record layout instead of
 * FGraphic. SetGraphic is the one setter of a new picture, and it always clears the missing state,
 * so a picture set later is what gets saved.
 */
#include "carddoc/objects/Picture.h"

#include "carddoc/CardFile.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/objects/KindDefaults.h"
#include "carddoc/objects/PicturePlacement.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/metafile/Metafile.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <limits>
#include <utility>

DEFINE_STORED_CLASS(TPictureObject, TCardObject)

namespace {

const QString PictureClassName = QStringLiteral("TPictureObject");
// Store always writes this version. Load reads no presence flag for version 0, and it reads
// metafile counts the old way for any version below 2.
constexpr uint16_t PictureVersion = 2;
// The stored count of a metafile includes the count's own four bytes.
constexpr int32_t MetafileCountSize = 4;

// A metafile is played once, onto a pixel, so that a damaged record is found
// while the document is read rather than each time the picture is drawn.
bool MetafilePlays(const TMetafile& metafile) {
    try {
        metafile.ToImage(QSize(1, 1));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The storage checks the count before a buffer of that size is allocated.
QByteArray ReadBytes(TStorage& storage, int64_t count) {
    storage.CheckAvailable(count);
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    storage.Read(bytes.data(), count);
    return bytes;
}

// The bounds are 16-bit in the record; for example, Left 32000 plus a width of 1000 gives 33000,
// which is kept as 32767.
int32_t ClampToSmallint(int64_t v) {
    return int32_t(
        std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

} // namespace

TPictureObject::TPictureObject(bool centerH, bool centerV) : TCardObject(centerH, centerV) {}

TPictureObject::~TPictureObject() = default;

void TPictureObject::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    // This guards against two owners of one picture: without this return, the assignment would
    // destroy the very picture it is keeping.
    if (graphic && graphic.get() == FGraphic.get())
        return;
    FGraphic = std::move(graphic);
    // The flag follows the concrete type, so a null graphic gives false.
    FIsMetafile = dynamic_cast<const TMetafile*>(FGraphic.get()) != nullptr;
    // A new picture replaces any kept unreadable bytes, so Store writes the new graphic from then
    // on.
    FMissing = false;
    FMissingBytes.clear();
}

void TPictureObject::PlaceGraphic(std::unique_ptr<TGraphic> graphic, const TRect& area) {
    if (!graphic) {
        SetGraphic(nullptr);
        return;
    }
    // The fit comes first, and the bitmap is then resampled to the fitted size. For example, an
    // own size of 400x200 placed in 0,0,200,300 gets a scale of min(1, 0.5, 1.5) = 0.5, giving
    // 0,0,200,100.
    const TRect placed = FitPictureInto(PictureOwnSize(*graphic), area);
    SetGraphic(PictureForPlacedSize(std::move(graphic), TPoint{placed.Width(), placed.Height()}));
    SetBounds(placed);
}

bool TPictureObject::TakeBitmap(std::unique_ptr<TBitmap> bitmap) {
    if (!bitmap)
        return false;
    SetGraphic(std::move(bitmap));
    return true;
}

std::unique_ptr<TGraphic> TPictureObject::CopyGraphic(const TGraphic& graphic) {
    // The copy goes through the concrete type's copy constructor; a graphic of any other type
    // throws.
    if (const auto* metafile = dynamic_cast<const TMetafile*>(&graphic))
        return std::make_unique<TMetafile>(*metafile);
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic))
        return std::make_unique<TBitmap>(*bitmap);
    throw EInvalidGraphic(QStringLiteral("Unknown picture format"));
}

TRect TPictureObject::OriginalSizeBounds() const {
    const TRect& b = Bounds();
    if (!FGraphic)
        return b;
    // A picture's header may claim any size; the record holds 16-bit values.
    const TPoint size = PictureOwnSize(*FGraphic);
    return TRect{b.Left, b.Top, ClampToSmallint(int64_t(b.Left) + size.X), ClampToSmallint(int64_t(b.Top) + size.Y)};
}

void TPictureObject::AssignTo(TStored& dest) const {
    TCardObject::AssignTo(dest);
    auto* target = dynamic_cast<TPictureObject*>(&dest);
    if (!target)
        return;
    // The graphic is copied rather than shared, and the kept bytes and flags go too, so a copy of
    // a missing picture also writes its bytes back.
    target->FGraphic = FGraphic ? CopyGraphic(*FGraphic) : nullptr;
    target->FIsMetafile = FIsMetafile;
    target->FMissing = FMissing;
    target->FMissingBytes = FMissingBytes;
}

void TPictureObject::Load(TStorage& storage) {
    const uint16_t version = storage.GetClassVersion(PictureClassName);
    TCardObject::Load(storage);
    FGraphic.reset();
    FMissing = false;
    FMissingBytes.clear();
    // The first records always held a picture.
    const bool hasPicture = version > 0 ? storage.ReadBoolean() : true;
    if (!hasPicture) {
        FIsMetafile = false;
        return;
    }
    FIsMetafile = storage.ReadBoolean();
    if (FIsMetafile)
        LoadMetafile(storage, version < 2);
    else
        LoadBitmap(storage);
}

// Records before version 2 wrote a metafile's count either with or without its
// own four bytes; both take 4 + count bytes, and the metafile's header tells
// which it was.
void TPictureObject::LoadMetafile(TStorage& storage, bool compat) {
    const int32_t count = storage.ReadLongint();
    // A negative count is a damaged file in both layouts. Otherwise a count with no metafile bytes
    // (at most 0 in the old layout, at most 4 in the new one, where the count includes its own
    // four bytes) gives an empty metafile.
    if (compat ? count <= 0 : count <= MetafileCountSize) {
        if (count < 0)
            TStorage::RaiseInvalidFormat();
        FGraphic = std::make_unique<TMetafile>();
        return;
    }
    // Both reads take the bytes that follow the count. For example, a version 2 count of 504 reads
    // 500 bytes.
    QByteArray bytes = ReadBytes(storage, compat ? count : count - MetafileCountSize);
    QByteArray metafileBytes = bytes;
    // When the header's declared size differs from count, the count included its own four bytes.
    // The metafile is then the first count - 4 bytes read, and the last four are left out of it.
    if (compat && TMetafile::DeclaredSize(bytes) != count) {
        // Counted with its own four bytes: an empty metafile when nothing is left.
        if (count <= MetafileCountSize) {
            FGraphic = std::make_unique<TMetafile>();
            return;
        }
        metafileBytes = bytes.left(count - MetafileCountSize);
    }
    // Both construction that throws EInvalidGraphic and a metafile that fails to play end in
    // KeepMissing. Any other exception from construction leaves Load.
    try {
        auto metafile = std::make_unique<TMetafile>(metafileBytes);
        if (MetafilePlays(*metafile)) {
            FGraphic = std::move(metafile);
            return;
        }
    } catch (const EInvalidGraphic&) {
    }
    // All the bytes read are kept, not just the metafile part. Store then writes their size plus
    // four as a version 2 count, and a later Load reads exactly these bytes back.
    KeepMissing(storage, std::move(bytes));
}

void TPictureObject::LoadBitmap(TStorage& storage) {
    const int32_t size = storage.ReadLongint();
    if (size < 0)
        TStorage::RaiseInvalidFormat();
    if (size == 0) {
        FGraphic = std::make_unique<TBitmap>();
        return;
    }
    QByteArray bytes = ReadBytes(storage, size);
    try {
        auto bitmap = std::make_unique<TBitmap>(bytes);
        // A bitmap that gives a null image counts as unreadable.
        if (!bitmap->ToImage().isNull()) {
            FGraphic = std::move(bitmap);
            return;
        }
    } catch (const EInvalidGraphic&) {
    }
    KeepMissing(storage, std::move(bytes));
}

void TPictureObject::KeepMissing(TStorage& storage, QByteArray bytes) {
    FMissing = true;
    FMissingBytes = std::move(bytes);
    // Only a card load context gets the report; any other read keeps the bytes without telling
    // anyone. FIsMetafile is already set, so it chooses the message, and the storage's file name
    // fills it in.
    if (auto* context = dynamic_cast<TCardLoadContext*>(storage.Context()))
        context->Report.PictureErrors.append(
            Format(FIsMetafile ? SBadMetafile : SBadBitmap, {storage.FileName()}));
}

void TPictureObject::Store(TStorage& storage) const {
    storage.SetClassVersion(PictureClassName, PictureVersion);
    TCardObject::Store(storage);
    // A missing picture goes back as it was read, with its presence flag set.
    if (FMissing) {
        storage.WriteBoolean(true);
        storage.WriteBoolean(FIsMetafile);
        // A metafile's version 2 count includes its own four bytes, while a bitmap's is the bytes
        // alone. For example, 500 kept metafile bytes are written with a count of 504.
        const int32_t count = int32_t(FMissingBytes.size()) + (FIsMetafile ? MetafileCountSize : 0);
        storage.WriteLongint(count);
        storage.Write(FMissingBytes.constData(), FMissingBytes.size());
        return;
    }
    // With no picture, only a false flag is written, and Load restores a null graphic from it.
    storage.WriteBoolean(FGraphic != nullptr);
    if (!FGraphic)
        return;
    storage.WriteBoolean(FIsMetafile);
    if (FIsMetafile)
        storage.WriteMetafile(static_cast<const TMetafile&>(*FGraphic));
    else
        storage.WriteBitmap(static_cast<const TBitmap&>(*FGraphic));
}

std::unique_ptr<TCardObject> TPictureObject::CreateDefault() const {
    return NewDefault();
}

std::unique_ptr<TCardObject> TPictureObject::NewDefault() {
    const TPictureDefaults& defaults = KindDefaults().Picture;
    return std::make_unique<TPictureObject>(defaults.CenterHorizontally, defaults.CenterVertically);
}

bool TPictureObject::EditProperties() {
    return EditObjectProperties(*this);
}

void TPictureObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    // The object's device rectangle is shifted by the drawing offset.
    const TRect r = OffsetRect(GetDeviceRect(canvas), dx, dy);
    if (FMissing)
        DrawMissing(canvas, r);
    else if (FGraphic)
        canvas.StretchDraw(r, *FGraphic);
    // These reset the brush and pen after either branch, so the clear brush of DrawMissing does
    // not carry over to the next thing drawn.
    canvas.Brush().SetStyle(bsSolid);
    canvas.Pen().SetMode(pmCopy);
}

// A missing picture: a grey frame crossed from corner to corner.
void TPictureObject::DrawMissing(TCanvas& canvas, const TRect& r) const {
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetColor(clGray);
    canvas.Pen().SetWidth(0);
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(r);
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Right, r.Bottom);
    // Started at Right - 1 and ended at Left - 1, the second diagonal mirrors the first across the
    // frame.
    canvas.MoveTo(r.Right - 1, r.Top);
    canvas.LineTo(r.Left - 1, r.Bottom);
}

QString TPictureObject::GetTypeName() const {
    return QStringLiteral("Picture");
}
