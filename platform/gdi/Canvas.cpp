/*
 * Sets a TCanvas up over a painter or paint device and keeps its device state: mapping, clipping,
 * saved levels, background, and the composition for pen modes. A canvas over a caller's painter
 * saves that painter's state and keeps its clip as a base clip that every clip of the canvas is
 * intersected with. A canvas over a device begins and ends its own painter. Clip rectangles arrive
 * logical and are kept as device regions, and each change reaches the painter through ApplyClip.
 */
#include "platform/gdi/Canvas.h"

#include "platform/rtl/Rects.h"

#include <cmath>

#include <QPaintDevice>
#include <QPaintEngine>

namespace {

constexpr double MetresPerInch = 0.0254;

QString NoDrawingMessage() {
    return QStringLiteral("Canvas does not allow drawing");
}

} // namespace

// The painter must already be active; its state is saved here for the destructor to restore, and
// its clip at this moment becomes the base clip.
TCanvas::TCanvas(QPainter& painter) : FPainter(&painter) {
    if (!painter.isActive())
        throw ECanvasError(NoDrawingMessage());
    FPainter->save();
    if (FPainter->hasClipping())
        FBaseClip = FPainter->clipRegion();
    SetUp();
}

TCanvas::TCanvas(QPaintDevice& device) {
    Begin(device);
}

TCanvas::TCanvas(QImage& image, int32_t pixelsPerInch) {
    if (pixelsPerInch > 0) {
        // The image must hold the resolution before Begin, since SetUp reads it back from the
        // device. Example: 96 gives lround(96 / 0.0254) = 3780 dots per metre, which the image
        // reports as 96 dpi.
        const int dotsPerMetre = int(std::lround(pixelsPerInch / MetresPerInch));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
    }
    Begin(image);
}

// Only a painter the canvas began is ended; a borrowed painter gets back the state saved in the
// constructor.
TCanvas::~TCanvas() {
    if (FOwnPainter)
        FOwnPainter->end();
    else
        FPainter->restore();
}

void TCanvas::Begin(QPaintDevice& device) {
    // Owned from here, so the destructor ends it; when begin fails the constructor throws.
    FOwnPainter = std::make_unique<QPainter>();
    if (!FOwnPainter->begin(&device))
        throw ECanvasError(NoDrawingMessage());
    FPainter = FOwnPainter.get();
    SetUp();
}

void TCanvas::SetUp() {
    // Runs after the painter is active; the mapping, font and clip all start from the device's
    // resolution.
    FDevice = FPainter->device();
    FImage = dynamic_cast<QImage*>(FDevice);
    // A device that reports no resolution falls back to the default pixels per inch.
    FPixelsPerInchX = FDevice->logicalDpiX() > 0 ? FDevice->logicalDpiX() : TFont::DefaultPixelsPerInch;
    FPixelsPerInchY = FDevice->logicalDpiY() > 0 ? FDevice->logicalDpiY() : TFont::DefaultPixelsPerInch;
    FState.Mapping = TMapping(FPixelsPerInchX, FPixelsPerInchY);
    FFont.SetPixelsPerInch(FPixelsPerInchY);
    FFont.SetSize(8);
    // The platform draws shapes without smoothing; text keeps the desktop's.
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    FPainter->setRenderHint(QPainter::TextAntialiasing, true);
    // The state has no clip yet, so this installs the base clip alone, or none.
    ApplyClip();
}

int32_t TCanvas::DeviceWidth() const {
    return FDevice->width();
}

int32_t TCanvas::DeviceHeight() const {
    return FDevice->height();
}

bool TCanvas::IsPrinterCanvas() const {
    return FDevice->devType() == QInternal::Printer;
}

QRect TCanvas::DeviceBounds() const {
    return QRect(0, 0, DeviceWidth(), DeviceHeight());
}

QRect TCanvas::DeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    const TRect d = LPtoDP(TRect{left, top, right, bottom});
    // A mirroring mapping can turn the rectangle round. Example: logical (0, 0, 10, 10) with y
    // running upward becomes device top 0, bottom -10; min and max give top -10 and bottom 0.
    const int32_t l = std::min(d.Left, d.Right), r = std::max(d.Left, d.Right);
    const int32_t t = std::min(d.Top, d.Bottom), b = std::max(d.Top, d.Bottom);
    // Right and bottom stay exclusive, so the rectangle covers l..r-1 by t..b-1.
    return QRect(l, t, r - l, b - t);
}

int32_t TCanvas::SaveDC() {
    // Levels count from 1, so the new level is the vector's new size.
    FSaved.push_back(FState);
    return int32_t(FSaved.size());
}

bool TCanvas::RestoreDC(int32_t savedDC) {
    const int32_t count = int32_t(FSaved.size());
    // Example: with three levels saved, -1 gives level 3 and 2 gives level 2; either restores that
    // level and keeps only the levels below it.
    const int32_t level = savedDC < 0 ? count + 1 + savedDC : savedDC;
    // Zero and levels outside 1..count leave the state untouched.
    if (savedDC == 0 || level < 1 || level > count)
        return false;
    FState = FSaved[level - 1];
    FSaved.resize(level - 1);
    // The restored state may carry another clip, so the painter must be told again.
    ApplyClip();
    return true;
}

void TCanvas::IntersectClipRect(const TRect& rect) {
    // No clip means the whole device, so the device bounds stand in before intersecting.
    const QRegion current = FState.Clip.value_or(QRegion(DeviceBounds()));
    FState.Clip = current.intersected(DeviceRect(rect.Left, rect.Top, rect.Right, rect.Bottom));
    ApplyClip();
}

void TCanvas::ExcludeClipRect(const TRect& rect) {
    const QRegion current = FState.Clip.value_or(QRegion(DeviceBounds()));
    FState.Clip = current.subtracted(DeviceRect(rect.Left, rect.Top, rect.Right, rect.Bottom));
    ApplyClip();
}

void TCanvas::SelectClipRgn(const QRegion& deviceRegion) {
    // Replaces only the canvas's clip; ApplyClip still intersects it with the base clip.
    FState.Clip = deviceRegion;
    ApplyClip();
}

void TCanvas::RemoveClipRgn() {
    FState.Clip.reset();
    ApplyClip();
}

void TCanvas::ApplyClip() {
    // The canvas's clip meets the base clip; with neither, clipping is switched off.
    std::optional<QRegion> clip = FState.Clip;
    if (FBaseClip)
        clip = clip ? clip->intersected(*FBaseClip) : *FBaseClip;
    if (clip) {
        // Dropping the painter's clip data first: after setClipping(false) the raster
        // engine may keep a replaced region disabled.
        FPainter->setClipRegion(QRegion(), Qt::NoClip);
        FPainter->setClipRegion(*clip);
    } else {
        FPainter->setClipping(false);
    }
}

TRect TCanvas::ClipRect() const {
    // Starting from the device keeps the box inside it; both clips then narrow it.
    QRegion reach(DeviceBounds());
    if (FState.Clip)
        reach = reach.intersected(*FState.Clip);
    if (FBaseClip)
        reach = reach.intersected(*FBaseClip);
    const QRect box = reach.boundingRect();
    const TRect logical =
        DPtoLP(TRect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
    // Normalised because a mirroring mapping can turn the logical rectangle round.
    return NormalizeRect(logical);
}

int32_t TCanvas::BkMode() const {
    // An explicit mode counts only while the brush's change count matches the one recorded when it
    // was set; otherwise the brush's style decides.
    if (FState.BkMode && FState.BkBrushChanges == FBrush.Changes())
        return *FState.BkMode;
    return FBrush.Style() == bsClear ? TRANSPARENT : OPAQUE;
}

void TCanvas::SetBkMode(int32_t mode) {
    // Any value other than TRANSPARENT or OPAQUE is ignored.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return;
    // A colour set before the brush last changed is stale and must not revive under the new count.
    // Example: SetBkColor(red) at count 3, brush changes to 4, SetBkMode at 4 then drops red.
    if (FState.BkBrushChanges != FBrush.Changes())
        FState.BkColor.reset();
    FState.BkMode = mode;
    FState.BkBrushChanges = FBrush.Changes();
}

TColor TCanvas::BkColor() const {
    if (FState.BkColor && FState.BkBrushChanges == FBrush.Changes())
        return *FState.BkColor;
    return FBrush.Color();
}

void TCanvas::SetBkColor(TColor color) {
    // Likewise drops a mode left from before the brush's last change.
    if (FState.BkBrushChanges != FBrush.Changes())
        FState.BkMode.reset();
    FState.BkColor = color;
    FState.BkBrushChanges = FBrush.Changes();
}

bool TCanvas::RasterOpsSupported() const {
    // A null engine counts as no raster support.
    const QPaintEngine* engine = FPainter->paintEngine();
    return engine && engine->hasFeature(QPaintEngine::RasterOpModes);
}

bool TCanvas::UsePenMode() {
    // Indexed by the pen mode's value, so the entries must keep the order of the modes named
    // beside them.
    static constexpr QPainter::CompositionMode Operations[] = {
        QPainter::RasterOp_ClearDestination,           // pmBlack
        QPainter::RasterOp_SetDestination,             // pmWhite
        QPainter::CompositionMode_DestinationOver,     // pmNop (never drawn)
        QPainter::RasterOp_NotDestination,             // pmNot
        QPainter::CompositionMode_SourceOver,          // pmCopy
        QPainter::RasterOp_NotSource,                  // pmNotCopy
        QPainter::RasterOp_SourceOrNotDestination,     // pmMergePenNot
        QPainter::RasterOp_SourceAndNotDestination,    // pmMaskPenNot
        QPainter::RasterOp_NotSourceOrDestination,     // pmMergeNotPen
        QPainter::RasterOp_NotSourceAndDestination,    // pmMaskNotPen
        QPainter::RasterOp_SourceOrDestination,        // pmMerge
        QPainter::RasterOp_NotSourceAndNotDestination, // pmNotMerge
        QPainter::RasterOp_SourceAndDestination,       // pmMask
        QPainter::RasterOp_NotSourceOrNotDestination,  // pmNotMask
        QPainter::RasterOp_SourceXorDestination,       // pmXor
        QPainter::RasterOp_NotSourceXorDestination,    // pmNotXor
    };
    // Callers draw nothing when this answers false.
    if (FPen.Mode() == pmNop)
        return false;
    // pmCopy, and every mode on a device without raster operations, draws with plain source-over.
    const bool raster = FPen.Mode() != pmCopy && RasterOpsSupported();
    FPainter->setCompositionMode(raster ? Operations[FPen.Mode()] : QPainter::CompositionMode_SourceOver);
    return true;
}

void TCanvas::UseCopy() {
    // Fills, pixels and pictures use this, since the pen mode does not apply to them.
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}
