#pragma once

#include "carddoc/RenderMode.h"
#include "foundation/storage/Stored.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Pen.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

class TCanvas;
class TCard;
class TCardFormServices;
class TCardPage;
class TCardPanel;
class TTable;
struct TSpellWalk;

// The object's web link; the link dialog and the web export interpret it.
enum TLinkType : uint8_t {
    ltWebAddress,
    ltEmail,
    ltFile,
    ltNone,
    ltPreviousPage,
    ltNextPage,
    ltFirstPage,
    ltLastPage,
    // LinkTarget holds the page number.
    ltPage,
};

enum TSelectState : uint8_t {
    ssNotSelected,
    // The only selected object: black handles, its control shown.
    ssOnly,
    // One of several selected objects: grey handles.
    ssOneOfSeveral,
};

// The cursors the document window shows over an object's handles.
using TCursor = int32_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
// Both axes at once: the ends of a line.
inline constexpr TCursor crSizeAll = -22;
// The "HAND" cursor of the editor: the object can only be moved.
inline constexpr TCursor crHand = 101;

// The base of every page object. Its rectangle is kept in hundredths of an inch
// relative to the top-left of its panel; the document window works in screen
// pixels at 100 percent, printing in device pixels.
//
// The object reaches its panel through the link the panel's table keeps (set when
// the object is added, cleared when it is removed), and through the panel its
// page, card and the window that shows the card.
class TCardObject : public TStored {
public:
    // Plain data: the placement rules and the web link read them when needed.
    bool CenterH = false;
    bool CenterV = false;
    // No link unless one is given: also an empty instance made for a copy, which
    // does not take the link of the object it copies.
    TLinkType LinkType = ltNone;
    QString LinkTarget;

    // The rectangle in hundredths of an inch. A line keeps its two end points
    // here, not normalised.
    const TRect& Bounds() const { return FBounds; }
    TSelectState Selected() const { return FSelected; }
    bool Locked() const { return FLocked; }

    // Copies the rectangle and the centring into another page object; not the
    // lock, the link nor the selection.
    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

    // The operations of every kind, in the order of the kinds' overrides.

    // The size follows the content: no resize handles, silver handles.
    virtual bool IsAutoSized() const { return false; }
    virtual bool IsControlVisible() const { return false; }
    virtual TRect GetScreenBounds() const { return GetScreenRect(); }
    // What to repaint: the screen bounds with a pixel around, and room for the
    // handles while selected.
    virtual TRect GetUpdateRect() const;
    virtual void SetActive(bool active) {}
    // Keeps at least 26 x 26 hundredths.
    virtual void SetBounds(const TRect& r);
    virtual void SetScreenBounds(const TRect& r) { SetScreenRect(r); }
    virtual void SetSelected(TSelectState state);
    virtual void SetZoom(int percent) {}
    // The placement rules on a screen rectangle in panel coordinates: centring in
    // the panel, then the grid the editor snaps to (EditingAids).
    virtual TRect AdjustBounds(const TRect& r) const;
    // A new object of the same kind with the main window's defaults for it.
    virtual std::unique_ptr<TCardObject> CreateDefault() const = 0;
    // The object has words for the spelling check.
    virtual bool HasText() const { return false; }
    // The modal properties dialog; true after OK.
    virtual bool EditProperties() = 0;
    // The cursor over p (screen pixels, panel coordinates, on the object); the
    // flags tell which edges follow the mouse.
    virtual TCursor GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const;
    virtual void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {}
    virtual void DrawMirrored(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
        Draw(canvas, dx, dy, mode);
    }
    virtual void DrawHandles(TCanvas& canvas, int32_t dx, int32_t dy);
    // The document window paints the object with Draw.
    virtual bool IsPaintedByCard() const { return true; }
    // The drag outline, with the canvas's current pen.
    virtual void DrawOutline(TCanvas& canvas, int32_t dx, int32_t dy);
    // The object shows data of the merge record.
    virtual bool HasMergeFields() const { return false; }
    virtual TPenStyle OutlinePenStyle() const { return psDot; }
    // False when the user cancelled.
    virtual bool Personalize() { return true; }
    virtual bool ContainsPoint(TPoint p) const;
    virtual void RefreshText() {}
    // The object became the only selection.
    virtual void BeginEdit() {}
    // The display name of the kind ("Rectangle", "Headline", ...).
    virtual QString GetTypeName() const = 0;
    // The spelling walk over the object's text, with the walk's state passed along.
    virtual void SpellReplaceWord(TSpellWalk& walk, const QString& newWord) {}
    virtual void SpellEnd(TSpellWalk& walk);
    virtual void SpellBegin(TSpellWalk& walk, QString& word) {}
    virtual void SpellNextWord(TSpellWalk& walk, QString& word) {}
    // Brings the object into view: its page, its panel alone.
    virtual void SpellShowWord();
    // The message naming the letters of text (typed for the object's text) that
    // its document cannot keep; empty when it keeps them all. A document keeps
    // its objects' texts in Windows-1252.
    virtual QString TypedTextRefusal(const QString& text) const;

    // Hooks of the kinds that hold merge data, form input or text.

    // A form field: it stands in its page's fill-in order. The form field kind
    // overrides it.
    virtual bool IsFieldObject() const { return false; }
    // The name of a form field's merge column; a page's stored fill-in order lists
    // its fields by it. The form field kind overrides it.
    virtual QString FieldName() const { return QString(); }
    // A form field's data for the form commands (fill in, clear): a field with a
    // formula computes its value and is skipped by both; a required one cannot be
    // left empty; its value is what was typed in. The form field kind overrides
    // them.
    virtual QString Formula() const { return QString(); }
    virtual bool FieldRequired() const { return false; }
    virtual QString FieldValue() const { return QString(); }
    virtual void SetFieldValue(const QString& value) {}
    // The text a card's text display lists for the object, none for most kinds.
    // The headline and the rich text frame override it.
    virtual std::optional<QString> DisplayText() const { return std::nullopt; }
    // Binds the object's database placeholders to the card's merge table. The
    // headline overrides it.
    virtual void BindDatabase(TTable* table) {}
    // A line: its rectangle holds its two ends unnormalised, and the document
    // window draws it towards any side, straightens it with Shift and Ctrl and hits
    // it along the line. The line kind overrides it.
    virtual bool IsLine() const { return false; }
    // Exchanges a line's ends, so that the end a drag takes hold of is the second.
    // The line kind overrides it.
    virtual void SwapEnds() {}
    // The window that shows the object's card may have changed: a window bound
    // the card or let it go (TCard::SetForm), or the object came into or left a
    // panel. An object that shows a control on the window moves it to the window
    // now showing its card; the hosted-control objects override it.
    virtual void AttachToWindow() {}
    // Types text into the object's text at its selection, as the keyboard would
    // (dictation); false when the object takes no typed text. The rich text frame
    // overrides it.
    virtual bool InsertText(const QString& text) { return false; }
    // A picture object takes the bitmap as its picture (a scanned image); false
    // for the kinds that show no bitmap. The picture kind overrides it.
    virtual bool TakeBitmap(std::unique_ptr<TBitmap> bitmap) { return false; }

    TRect GetScreenRect() const;
    TRect GetDeviceRect(const TCanvas& canvas) const;
    void SetScreenRect(const TRect& r);
    // Re-applies centring, snapping and the kind's own size rule.
    void Realign();
    // Repaints a selected object whose lock changes.
    void SetLocked(bool flag);
    // Draw, or DrawMirrored on a canvas whose mapping mirrors horizontally.
    void DrawTo(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode);
    // p lies in the 10 x 10 pixel square of the handle at centre.
    static bool HandleHit(TPoint centre, TPoint p);
    void DrawHandle(TCanvas& canvas, int32_t dx, int32_t dy, TPoint centre) const;

    // The object's place: null or -1 while it stands in no panel (or its panel in
    // no page, its page in no card); GetCardForm is null while no window shows the
    // card.
    TCardFormServices* GetCardForm() const;
    TCard* GetCard() const;
    TCardPage* GetPage() const;
    TCardPanel* GetPanel() const { return FPanel; }
    int32_t GetPageIndex() const;
    int32_t GetPanelIndex() const;
    int32_t GetIndex() const;

    // The smallest width and height of an object, in hundredths.
    static constexpr int32_t MinimumSize = 26;

protected:
    TCardObject(bool centerH, bool centerV);
    explicit TCardObject(TStored::EmptyInstance empty) : TStored(empty) {}

    // The rectangle as given, without the minimum size: a line's end points, a
    // stored record's rectangle.
    void SetRawBounds(const TRect& r) { FBounds = r; }

private:
    // The panel keeps the link while it holds the object.
    friend class TCardPanel;
    TCardPanel* FPanel = nullptr;
    TRect FBounds;
    TSelectState FSelected = ssNotSelected;
    bool FLocked = false;
};
