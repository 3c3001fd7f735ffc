/*
 * Implements a comb object: a filled rectangle with a base line along one side, optional ticks at
 * its two ends, and dividers splitting it into equal spaces. The comb style picks the open side
 * through FrameOf, and the edge flag decides whether the end ticks are drawn. The number of spaces
 * is clamped by the constructor and SetSpaces, while Load refuses a stored style or count outside
 * its range. DrawShape fills, then draws the base line, then the dividers, and AssignTo, Load and
 * Store each handle the base class before the comb's own three fields.
 */
#include "carddoc/objects/Comb.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/KindDefaults.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"

#include <algorithm>

DEFINE_STORED_CLASS(TCombObject, TCombGridObject)

namespace {

// The three strokes of a comb's frame: the optional tick at its start, the base
// line, the optional tick at its end.
struct TCombFrame {
    TPoint TickStart;
    TPoint BaseStart;
    TPoint BaseEnd;
    TPoint TickEnd;
};

// For csUp and r = (0, 0, 100, 20), the path runs (0, 0), (0, 20), (100, 20), (100, 0): a base
// along the bottom with ticks rising at both ends.
TCombFrame FrameOf(TCombStyle style, const TRect& r) {
    switch (style) {
    case csUp:
        return {{r.Left, r.Top}, {r.Left, r.Bottom}, {r.Right, r.Bottom}, {r.Right, r.Top}};
    case csDown:
        return {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}};
    case csLeft:
        return {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
    case csRight:
        return {{r.Right, r.Top}, {r.Left, r.Top}, {r.Left, r.Bottom}, {r.Right, r.Bottom}};
    }
    // A style outside the four gives all-zero points.
    return {};
}

} // namespace

TCombObject::TCombObject(bool centerH, bool centerV, TPaletteIndex fillColor, bool clear, uint16_t border,
                         bool combEdge, TCombStyle combStyle, uint8_t spaces)
    : TCombGridObject(centerH, centerV, fillColor, clear, border), FCombEdge(combEdge), FCombStyle(combStyle) {
    // A setting of the INI file may hold any byte; a document keeps a real number.
    SetSpaces(spaces);
}

void TCombObject::SetSpaces(int32_t spaces) {
    // For example, 0 becomes FewestSpaces and 255 becomes MostSpaces, whatever byte a setting
    // held.
    FSpaces = uint8_t(std::clamp<int32_t>(spaces, FewestSpaces, MostSpaces));
}

std::unique_ptr<TCombObject> TCombObject::MakeDefault() {
    const TCombDefaults& d = KindDefaults().Comb;
    // A stored default above csRight falls back to csUp instead of reaching FrameOf.
    const TCombStyle style = d.CombStyle <= csRight ? TCombStyle(d.CombStyle) : csUp;
    return std::make_unique<TCombObject>(d.CenterHorizontally, d.CenterVertically, d.Color, d.Clear,
                                         d.Border(), d.CombEdge, style, d.Spaces);
}

std::unique_ptr<TCardObject> TCombObject::CreateDefault() const {
    return MakeDefault();
}

void TCombObject::AssignTo(TStored& dest) const {
    TCombGridObject::AssignTo(dest);
    auto* target = dynamic_cast<TCombObject*>(&dest);
    if (!target)
        return;
    target->FCombEdge = FCombEdge;
    target->FCombStyle = FCombStyle;
    target->FSpaces = FSpaces;
}

void TCombObject::Load(TStorage& storage) {
    TCombGridObject::Load(storage);
    FCombEdge = storage.ReadBoolean();
    const uint8_t style = storage.ReadByte();
    // A style byte above csRight is refused as an invalid format.
    if (style > csRight)
        TStorage::RaiseInvalidFormat();
    FCombStyle = TCombStyle(style);
    const uint8_t spaces = storage.ReadByte();
    // Unlike SetSpaces, a count outside FewestSpaces..MostSpaces is refused rather than clamped.
    if (spaces < FewestSpaces || spaces > MostSpaces)
        TStorage::RaiseInvalidFormat();
    FSpaces = spaces;
}

void TCombObject::Store(TStorage& storage) const {
    TCombGridObject::Store(storage);
    storage.WriteBoolean(FCombEdge);
    storage.WriteByte(FCombStyle);
    storage.WriteByte(FSpaces);
}

void TCombObject::DrawShape(TCanvas& canvas, const TRect& r, TRenderMode) {
    canvas.FillRect(r);
    DrawBaseLine(canvas, r);
    DrawDividers(canvas, r);
}

void TCombObject::DrawBaseLine(TCanvas& canvas, const TRect& r) const {
    const TCombFrame frame = FrameOf(FCombStyle, r);
    // With the edge, the pen first draws the start tick into the base start; otherwise it only
    // moves there.
    if (FCombEdge) {
        canvas.MoveTo(frame.TickStart.X, frame.TickStart.Y);
        canvas.LineTo(frame.BaseStart.X, frame.BaseStart.Y);
    } else {
        canvas.MoveTo(frame.BaseStart.X, frame.BaseStart.Y);
    }
    canvas.LineTo(frame.BaseEnd.X, frame.BaseEnd.Y);
    if (FCombEdge)
        canvas.LineTo(frame.TickEnd.X, frame.TickEnd.Y);
}

void TCombObject::DrawDividers(TCanvas& canvas, const TRect& r) const {
    // A single space needs no divider.
    if (FSpaces < 2)
        return;
    // Up and down combs divide across their width with vertical strokes; left and right combs
    // divide down their height.
    const bool vertical = FCombStyle == csUp || FCombStyle == csDown;
    for (int k = 1; k < FSpaces; ++k) {
        if (vertical) {
            // For a width of 100 and 4 spaces, dividers fall at Left + 25, 50 and 75.
            const int32_t x = r.Left + MulDiv(r.Right - r.Left, k, FSpaces);
            canvas.MoveTo(x, r.Top);
            canvas.LineTo(x, r.Bottom);
        } else {
            const int32_t y = r.Top + MulDiv(r.Bottom - r.Top, k, FSpaces);
            canvas.MoveTo(r.Left, y);
            canvas.LineTo(r.Right, y);
        }
    }
}
