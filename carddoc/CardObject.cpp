/*
 * Implements the base of every page object. It stores and loads the rectangle, centring, lock and
 * link under a class version. It snaps the object to centre and grid, hit-tests and draws eight
 * resize handles, and reaches the panel, page, card and window through the panel link. The
 * rectangle stays in hundredths of an inch, and screen and device rectangles are converted from it
 * on each call. Edits made in screen pixels go through SetScreenRect and SetBounds, so the minimum
 * size is always applied.
 */
#include "carddoc/CardObject.h"

#include "carddoc/Card.h"
#include "carddoc/CardErrors.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/EditingAids.h"
#include "carddoc/Hundredths.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/SpellWalk.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <limits>

namespace {

const QString CardObjectClassName = QStringLiteral("TCardObject");
// Each version adds fields at the end of the record, and Load reads only the fields that the
// stored version has.
constexpr uint16_t CardObjectVersion = 4;
// Half the side of a handle's square, in screen pixels.
constexpr int32_t HandleHalf = 5;
// The room the handles need around a selected object.
constexpr int32_t HandleMargin = 11;

// One handle of the hit test: where it is and what it does.
struct THandleRule {
    TPoint Centre;
    TCursor Cursor;
    bool MovesLeft;
    bool MovesTop;
};

bool FitsSmallint(int32_t v) {
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

bool RectFitsSmallints(const TRect& r) {
    return FitsSmallint(r.Left) && FitsSmallint(r.Top) && FitsSmallint(r.Right) && FitsSmallint(r.Bottom);
}

} // namespace

TCardObject::TCardObject(bool centerH, bool centerV) : CenterH(centerH), CenterV(centerV), LinkType(ltNone) {}

void TCardObject::AssignTo(TStored& dest) const {
    // A destination that is not a page object gets nothing.
    auto* target = dynamic_cast<TCardObject*>(&dest);
    if (!target)
        return;
    target->FBounds = FBounds;
    target->CenterH = CenterH;
    target->CenterV = CenterV;
}

void TCardObject::Store(TStorage& storage) const {
    // The record keeps the rectangle in 16-bit values; a wrapped value would put
    // the object somewhere else when the document is opened again.
    if (!RectFitsSmallints(FBounds))
        throw EWriteError(Format(SObjectOutOfRange, {GetTypeName()}));
    // The order of the writes must match the order of the reads in Load.
    storage.SetClassVersion(CardObjectClassName, CardObjectVersion);
    storage.WriteRect(FBounds);
    storage.WriteBoolean(CenterH);
    storage.WriteBoolean(CenterV);
    storage.WriteBoolean(FLocked);
    storage.WriteByte(LinkType);
    storage.WriteShortString(LinkTarget);
}

void TCardObject::Load(TStorage& storage) {
    const uint16_t version = storage.GetClassVersion(CardObjectClassName);
    const TRect bounds = storage.ReadRect();
    // The first records kept the rectangle in screen pixels.
    SetRawBounds(version == 0 ? ScreenToHundredthsRect(bounds) : bounds);
    if (version >= 2) {
        CenterH = storage.ReadBoolean();
        CenterV = storage.ReadBoolean();
    }
    if (version >= 3)
        FLocked = storage.ReadBoolean();
    // Records before version 4 hold no link bytes; returning here keeps the reader from consuming
    // the next record.
    if (version < 4) {
        LinkType = ltNone;
        return;
    }
    const uint8_t linkType = storage.ReadByte();
    // A link kind this program does not know is read as no link.
    LinkType = linkType <= ltPage ? TLinkType(linkType) : ltNone;
    LinkTarget = storage.ReadShortString();
}

TRect TCardObject::GetUpdateRect() const {
    const TRect r = InflateRect(GetScreenBounds(), 1);
    // One pixel plus 11 more is 12 pixels around the object, covering handles that reach 5 pixels
    // past each edge.
    return FSelected != ssNotSelected ? InflateRect(r, HandleMargin) : r;
}

void TCardObject::SetBounds(const TRect& r) {
    FBounds = r;
    // Only the right and bottom edges move out. A rectangle 10 wide at Left 100 becomes 100 to
    // 126, and a negative width grows the same way.
    FBounds.Right = std::max(FBounds.Right, FBounds.Left + MinimumSize);
    FBounds.Bottom = std::max(FBounds.Bottom, FBounds.Top + MinimumSize);
}

void TCardObject::SetSelected(TSelectState state) {
    FSelected = state;
}

TRect TCardObject::AdjustBounds(const TRect& r) const {
    TRect result = r;
    const TCardPanel* panel = GetPanel();
    if (!panel)
        return result;
    if (CenterH) {
        const int32_t width = HundredthsToScreenX(panel->Size().X);
        // Centres within the panel's width: in a 300-pixel panel, an object 100 wide gets Left
        // (300 - 100) / 2 = 100.
        result.Left = (width + r.Left - r.Right) / 2;
        result.Right = result.Left + r.Width();
    }
    if (CenterV) {
        const int32_t height = HundredthsToScreenY(panel->Size().Y);
        result.Top = (height + r.Top - r.Bottom) / 2;
        result.Bottom = result.Top + r.Height();
    }
    const int32_t grid = EditingAids().SnapStep;
    // The grid points lie one pixel before each multiple of the step.
    if (grid > 0) {
        // Rounds Left to the nearest multiple of the step, then takes one off. With step 10 and
        // Left 23, (23 + 5) / 10 = 2 gives 20 - 1 = 19, so dx is -4. A centred axis is not
        // snapped, so its centring is kept.
        const int32_t dx = CenterH ? 0 : grid * ((result.Left + grid / 2) / grid) - 1 - result.Left;
        const int32_t dy = CenterV ? 0 : grid * ((result.Top + grid / 2) / grid) - 1 - result.Top;
        result = OffsetRect(result, dx, dy);
    }
    return result;
}

TCursor TCardObject::GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const {
    // An auto-sized object has no resize handles, so it can only be moved, unless it is locked.
    if (IsAutoSized())
        return FLocked ? crDefault : crHand;
    const TRect r = GetScreenBounds();
    if (FLocked)
        return crDefault;
    const int32_t midX = (r.Left + r.Right) / 2;
    const int32_t midY = (r.Top + r.Bottom) / 2;
    // Checked in order, so where handles overlap on a small object, the first in the list wins.
    // The flags are set for the handles whose drag moves the left or top edge.
    const THandleRule rules[] = {
        {{r.Left, midY}, crSizeWE, true, false},     {{r.Right, midY}, crSizeWE, false, false},
        {{r.Left, r.Top}, crSizeNWSE, true, true},   {{r.Right, r.Bottom}, crSizeNWSE, false, false},
        {{midX, r.Top}, crSizeNS, false, true},      {{midX, r.Bottom}, crSizeNS, false, false},
        {{r.Right, r.Top}, crSizeNESW, false, true}, {{r.Left, r.Bottom}, crSizeNESW, true, false},
    };
    for (const THandleRule& rule : rules) {
        if (HandleHit(rule.Centre, p)) {
            movesLeft = rule.MovesLeft;
            movesTop = rule.MovesTop;
            return rule.Cursor;
        }
    }
    // On the object but on no handle: the drag moves the whole object.
    movesLeft = false;
    movesTop = false;
    return crHand;
}

void TCardObject::DrawHandles(TCanvas& canvas, int32_t dx, int32_t dy) {
    const TRect r = GetScreenBounds();
    const int32_t midX = (r.Left + r.Right) / 2;
    const int32_t midY = (r.Top + r.Bottom) / 2;
    for (TPoint centre :
         {TPoint{r.Left, r.Top}, TPoint{midX, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Left, r.Bottom},
          TPoint{midX, r.Bottom}, TPoint{r.Right, r.Bottom}, TPoint{r.Left, midY}, TPoint{r.Right, midY}})
        DrawHandle(canvas, dx, dy, centre);
}

void TCardObject::DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy) {
    canvas.Rectangle(OffsetRect(GetScreenRect(), dx, dy));
}

bool TCardObject::ContainsPoint(TPoint p) const {
    return PtInRect(GetUpdateRect(), p);
}

void TCardObject::SpellEnd(TSpellWalk& walk) {
    walk.Text = QString();
}

void TCardObject::SpellShowWord() {
    if (!MainForm)
        return;
    const int32_t panelIndex = GetPanelIndex();
    // The shown panels form a 32-bit mask, so only indexes 0 to 31 can be shown; panel 3 alone is
    // 1 << 3.
    if (panelIndex < 0 || panelIndex >= 32)
        return;
    MainForm->GoToPage(GetPageIndex());
    if (TCardFormServices* form = MainForm->ActiveCardForm())
        form->SetShownPanels(uint32_t(1) << panelIndex);
}

QString TCardObject::TypedTextRefusal(const QString& text) const {
    return LettersNotKeptMessage(text);
}

TRect TCardObject::GetScreenRect() const {
    return HundredthsToScreenRect(FBounds);
}

TRect TCardObject::GetDeviceRect(const TCanvas& canvas) const {
    return HundredthsToDeviceRect(canvas, FBounds);
}

void TCardObject::SetScreenRect(const TRect& r) {
    SetBounds(ScreenToHundredthsRect(r));
}

void TCardObject::Realign() {
    // Centring and snapping work in screen pixels, so the rectangle goes out of hundredths and
    // back, and SetBounds then applies the minimum size.
    SetScreenRect(AdjustBounds(GetScreenRect()));
}

void TCardObject::SetLocked(bool flag) {
    // An unchanged lock needs no repaint, and an unselected object shows no handles to redraw.
    if (flag == FLocked)
        return;
    FLocked = flag;
    if (FSelected == ssNotSelected)
        return;
    if (TCardFormServices* form = GetCardForm())
        form->InvalidateObject(this);
}

void TCardObject::DrawTo(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    // A negative horizontal viewport extent means the canvas mirrors horizontally.
    if (canvas.ViewportExt().X < 0)
        DrawMirrored(canvas, dx, dy, mode);
    else
        Draw(canvas, dx, dy, mode);
}

bool TCardObject::HandleHit(TPoint centre, TPoint p) {
    // Half-open on both axes: with centre X 100, the square covers 95 to 104, which is 10 pixels.
    return p.X >= centre.X - HandleHalf && p.X < centre.X + HandleHalf && p.Y >= centre.Y - HandleHalf &&
           p.Y < centre.Y + HandleHalf;
}

void TCardObject::DrawHandle(TCanvas& canvas, int32_t dx, int32_t dy, TPoint centre) const {
    TColor color = clBlack;
    // Grey for one of several wins over silver for an auto-sized object.
    if (FSelected == ssOneOfSeveral)
        color = clGray;
    else if (IsAutoSized())
        color = clSilver;
    const TPoint q{centre.X + dx, centre.Y + dy};
    const TRect square{q.X - HandleHalf, q.Y - HandleHalf, q.X + HandleHalf, q.Y + HandleHalf};
    // A locked object's handles are outlined squares and an unlocked object's are filled ones. The
    // pen and brush set here stay on the canvas after the call.
    if (FLocked) {
        canvas.Pen().SetColor(color);
        canvas.Pen().SetStyle(psSolid);
        canvas.Pen().SetMode(pmMergePenNot);
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(square);
    } else {
        canvas.Brush().SetColor(color);
        canvas.Brush().SetStyle(bsSolid);
        canvas.FillRect(square);
    }
}

TCardFormServices* TCardObject::GetCardForm() const {
    const TCard* card = GetCard();
    return card ? card->Form() : nullptr;
}

TCard* TCardObject::GetCard() const {
    const TCardPage* page = GetPage();
    return page ? page->Card() : nullptr;
}

// Each step of the chain returns null, or -1 for an index, as soon as a link is missing, so
// callers check only the final result.
TCardPage* TCardObject::GetPage() const {
    return FPanel ? FPanel->Page() : nullptr;
}

int32_t TCardObject::GetPageIndex() const {
    const TCard* card = GetCard();
    return card ? card->IndexOf(GetPage()) : -1;
}

int32_t TCardObject::GetPanelIndex() const {
    const TCardPage* page = GetPage();
    return page ? page->IndexOf(FPanel) : -1;
}

int32_t TCardObject::GetIndex() const {
    return FPanel ? FPanel->IndexOf(this) : -1;
}
