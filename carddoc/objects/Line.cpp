/*
 * Models a straight line card object that runs from its bounds' top-left corner to their
 * bottom-right corner, so the bounds are never normalized and their order carries the line's
 * direction. It covers the line's stored colour, style and width, how it draws in points scaled to
 * the canvas, its two end handles and hit-testing through LineDDAFind.
 */
#include "carddoc/objects/Line.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/objects/KindDefaults.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <cstdlib>

DEFINE_STORED_CLASS(TLineObject, TCardObject)

namespace {

// The room around a selected line for its handles, in screen pixels.
constexpr int32_t LineHandleMargin = 6;
// The least distance at which a line is hit, in screen pixels.
constexpr int32_t LineHitTolerance = 6;
constexpr int32_t PointsPerInch = 72;

} // namespace

// Visits the points from from up to, but not including, to, and stops at the first point for which
// visit returns true. When from equals to there are no steps and the result is false.
bool LineDDAFind(TPoint from, TPoint to, const std::function<bool(TPoint)>& visit) {
    // Steps along the longer axis, one pixel at a time, rounding the other.
    const int64_t dx = int64_t(to.X) - from.X;
    // 64-bit values keep delta * i * 2 from overflowing for long lines.
    const int64_t dy = int64_t(to.Y) - from.Y;
    const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    for (int64_t i = 0; i < steps; ++i) {
        const auto along = [&](int64_t delta) {
            // Rounded half away from zero, as the platform's DDA rounds.
            const int64_t num = delta * i * 2;
            // This is delta * i / steps rounded. For example, from (0,0) to (4,2) visits (0,0),
            // (1,1), (2,1) and (3,2).
            const int64_t q = num >= 0 ? (num + steps) / (2 * steps) : -((-num + steps) / (2 * steps));
            return q;
        };
        const TPoint p{int32_t(from.X + along(dx)), int32_t(from.Y + along(dy))};
        if (visit(p))
            return true;
    }
    return false;
}

// The colour index is made valid and the style is capped at MaxStyle; the width is kept as given.
TLineObject::TLineObject(bool centerH, bool centerV, TPaletteIndex color, uint8_t style, uint8_t width)
    : TCardObject(centerH, centerV), FColor(ValidPaletteIndex(color)), FStyle(std::min(style, MaxStyle)),
      FWidth(width) {}

std::unique_ptr<TLineObject> TLineObject::MakeDefault() {
    const TLineDefaults& d = KindDefaults().Line;
    return std::make_unique<TLineObject>(d.CenterHorizontally, d.CenterVertically, d.Color, d.Style, d.Size);
}

std::unique_ptr<TCardObject> TLineObject::CreateDefault() const {
    return MakeDefault();
}

bool TLineObject::EditProperties() {
    return EditObjectProperties(*this);
}

void TLineObject::AssignTo(TStored& dest) const {
    TCardObject::AssignTo(dest);
    auto* target = dynamic_cast<TLineObject*>(&dest);
    if (!target)
        return;
    target->FColor = FColor;
    target->FStyle = FStyle;
    target->FWidth = FWidth;
}

void TLineObject::Load(TStorage& storage) {
    TCardObject::Load(storage);
    FColor = ReadPaletteIndex(storage);
    FStyle = storage.ReadByte();
    // A style above MaxStyle is rejected here, while the constructor caps it instead.
    if (FStyle > MaxStyle)
        TStorage::RaiseInvalidFormat();
    FWidth = storage.ReadByte();
}

void TLineObject::Store(TStorage& storage) const {
    TCardObject::Store(storage);
    storage.WriteByte(FColor);
    storage.WriteByte(FStyle);
    storage.WriteByte(FWidth);
}

TRect TLineObject::GetUpdateRect() const {
    // The rect is normalized because a line's ends may run in any direction.
    TRect r = NormalizeRect(GetScreenRect());
    if (Selected() != ssNotSelected)
        r = InflateRect(r, LineHandleMargin);
    // The rect is widened by the pen width as well, so a thick pen's spread is repainted.
    return InflateRect(r, FWidth);
}

void TLineObject::SetBounds(const TRect& r) {
    TRect b = r;
    // A zero-length axis is given at least MinimumSize along the line's own direction. For
    // example, with Top 20 and Bottom 22, Bottom becomes at least 20 + MinimumSize. A point-sized
    // rect becomes a vertical line, with Top pushed below Bottom.
    if (b.Left == b.Right) {
        if (b.Top < b.Bottom)
            b.Bottom = std::max(b.Bottom, b.Top + MinimumSize);
        else
            b.Top = std::max(b.Top, b.Bottom + MinimumSize);
    }
    if (b.Top == b.Bottom) {
        if (b.Left < b.Right)
            b.Right = std::max(b.Right, b.Left + MinimumSize);
        else
            b.Left = std::max(b.Left, b.Right + MinimumSize);
    }
    SetRawBounds(b);
}

void TLineObject::SwapEnds() {
    const TRect& b = Bounds();
    // The ends are swapped by reversing both corners, and the result passes through SetBounds
    // again.
    SetBounds(TRect{b.Right, b.Bottom, b.Left, b.Top});
}

TCursor TLineObject::GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const {
    movesTop = false;
    if (Locked())
        return crDefault;
    const TRect r = GetScreenRect();
    // The start handle is checked first, so it wins when the two handles overlap on a short line.
    if (HandleHit(TPoint{r.Left, r.Top}, p)) {
        movesLeft = true;
        return crSizeAll;
    }
    movesLeft = false;
    if (HandleHit(TPoint{r.Right, r.Bottom}, p))
        return crSizeAll;
    return crHand;
}

void TLineObject::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode) {
    const TRect r = OffsetRect(GetDeviceRect(canvas), dx, dy);
    TPen& pen = canvas.Pen();
    pen.SetColor(PaletteColor(FColor));
    pen.SetStyle(TPenStyle(std::min(FStyle, MaxStyle)));
    pen.SetMode(pmCopy);
    // The width is in points and is scaled to the canvas: 3 points at 96 pixels per inch give 4
    // pixels.
    pen.SetWidth(MulDiv(FWidth, canvas.PixelsPerInchX(), PointsPerInch));
    // A transparent background keeps the gaps of dashed and dotted styles showing what lies
    // underneath.
    canvas.SetBkMode(TRANSPARENT);
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Right, r.Bottom);
}

void TLineObject::DrawHandles(TCanvas& canvas, int32_t dx, int32_t dy) {
    const TRect r = GetScreenBounds();
    DrawHandle(canvas, dx, dy, TPoint{r.Left, r.Top});
    DrawHandle(canvas, dx, dy, TPoint{r.Right, r.Bottom});
}

void TLineObject::DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) {
    const TRect r = OffsetRect(GetScreenRect(), dx, dy);
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Right, r.Bottom);
}

TPenStyle TLineObject::OutlinePenStyle() const {
    // A dotted line in palette index 0 gets a dashed outline, so the outline stays distinct from
    // the line itself.
    return FStyle == psDot && FColor == 0 ? psDash : psDot;
}

bool TLineObject::ContainsPoint(TPoint p) const {
    // The tolerance is half the width, but never less than LineHitTolerance: a width of 20 gives
    // 10, and a width of 4 gives 6.
    const int32_t tolerance = std::max<int32_t>(FWidth / 2, LineHitTolerance);
    const TRect r = GetScreenRect();
    // A point of the line hits when it lies within the tolerance of p on both axes.
    return LineDDAFind(TPoint{r.Left, r.Top}, TPoint{r.Right, r.Bottom}, [&](TPoint q) {
        return std::abs(q.X - p.X) <= tolerance && std::abs(q.Y - p.Y) <= tolerance;
    });
}
