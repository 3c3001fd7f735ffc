#pragma once

#include "carddoc/CardObject.h"
#include "carddoc/MainFormServices.h"
#include "foundation/canvas/ControlEvents.h"
#include "foundation/canvas/NoBack.h"
#include "platform/rtl/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QMetaObject>

class QChar;
class QCloseEvent;
class QEvent;
class QPixmap;
class TCanvas;
class TCard;
class TCardObjectTable;
class TCardPage;
class TCardPanel;
class TDTPWindow;
class TLinkedFrame;
class TPrinter;

namespace brevanto {

class TCardFormHost;

// The zoom percents of the zoom commands, by ZoomIndex.
inline constexpr std::array<uint16_t, 9> ZoomSteps{25, 33, 50, 67, 75, 100, 150, 200, 250};

// What a drag of the mouse (or a move with the arrow keys) is doing.
enum class TCardDragState : uint8_t {
    None,
    // Drawing a new object with an add tool.
    Creating,
    // Moving the selected objects.
    Moving,
    // Resizing one object by a handle.
    Resizing,
    // Selecting the objects a rectangle meets.
    RubberBand,
};

inline constexpr const char* SCircularTextLink = "You cannot link text objects in a circular manner.";
// The help topic of the document window (F1).
inline constexpr int CardFormHelpContext = 10006;

// The panels a page can show, 0 to 5.
inline constexpr int32_t ShowablePanels = 6;

// Half an inch in screen pixels: the strip left of and above the page in the page
// view. Taken from the screen at first use and kept.
int32_t PageMargin();

// The document window: shows one card, which it owns, on the page view of its
// DTPWindow, keeps the selected page objects and offers the services the card
// model and the main window call. The page view's coordinates are screen pixels
// at 100 %: the page's top-left corner lies at (PageMargin() + 1, PageMargin() + 1)
// and a shown panel at that corner plus its GetPanelOffset.
//
// The main window puts it into its MDI area (it is the widget of a
// QMdiSubWindow); closing it frees it.
class TCardForm : public TNoBackgroundForm, public TCardFormServices {
    Q_OBJECT
public:
    explicit TCardForm(TCardFormHost& host, QWidget* parent = nullptr);
    ~TCardForm() override;

    TDTPWindow* DTPWindow() const { return FDTPWindow; }

    // What the card model calls.
    TCard* Card() const override { return FCard.get(); }
    // Asks for the object's update rectangle to be painted again (nothing when no
    // window shows the object).
    void InvalidateObject(TCardObject* obj) override;
    void ClearSelection() override;
    void SelectSingle(TCardObject* obj) override;
    // panels: a bit set of panel indexes 0..5.
    void SetShownPanels(uint32_t panels) override;
    void UpdatePageExtent() override;
    void RepaintPageView() override;
    // The DTPWindow's canvas.
    TZoomableCanvas* PageCanvas() const override;

    // Binds card, which the window owns from then on, shows its first panel, moves
    // the controls of its objects onto the page view and, unless told not to (a
    // new document still being made), gives its objects the window's zoom;
    // returns the card bound before, whose controls have left the window.
    std::unique_ptr<TCard> SetCard(std::unique_ptr<TCard> card, bool zoomObjects = true);
    int32_t CurrentPage() const { return FCurrentPage; }
    // The card's page shown; null without a card or page.
    TCardPage* CurrentCardPage() const;
    // Nothing without a card; -1 shows no page.
    void SetCurrentPage(int32_t index);
    uint32_t ShownPanels() const { return FShownPanels; }
    uint8_t ZoomIndex() const { return FZoomIndex; }
    // index is kept within ZoomSteps.
    void SetZoomIndex(int index);
    // The size of the page in the page view, in screen pixels.
    TPoint PageExtent() const { return FPageExtent; }
    // One panel column (row) is shown: the panels' horizontal (vertical) offsets are 0.
    bool SinglePanelX() const { return FSinglePanelX; }
    bool SinglePanelY() const { return FSinglePanelY; }

    // The selected objects in selection order; the table does not own them.
    const TCardObjectTable& Selection() const { return *FSelection; }
    // The object's update rectangle in the canvas's client pixels.
    TRect GetObjectWindowRect(TCardObject* obj);
    void Select(TCardObject* obj);
    void Deselect(TCardObject* obj);

    // Coordinates of the panels of the current page (panel: an index 0..5).
    TPoint GetPanelOffset(int32_t panel) const;
    TRect PanelToPageRect(const TRect& r, int32_t panel) const override;
    TPoint PanelToPagePoint(TPoint p, int32_t panel) const;
    TRect PageToPanelRect(const TRect& r, int32_t panel) const;
    TPoint PageToPanelPoint(TPoint p, int32_t panel) const;
    // r in hundredths, shifted by the panel's position on the page.
    TRect PanelToPageHundredths(const TRect& r, int32_t panel) const;
    TRect PageToPanelHundredths(const TRect& r, int32_t panel) const;
    // The shown panel under the page-view point, else the nearest one.
    int32_t PanelAt(TPoint p) const;
    // The object after (before) the first selected one across the shown panels;
    // null when there is none.
    TCardObject* NextObject() const;
    TCardObject* PreviousObject() const;

    void UpdateScrollRange();
    // The caption: the card's file name without folder and extension.
    void UpdateCaption();
    void SetCursorFor(TCursor cursor);
    // The number of the canvas's cursor, as SetCursorFor last gave it.
    TCursor CanvasCursor() const { return FCursor; }
    // The number of an unnamed document, -1 for one that has a file. The window
    // keeps it: a file may be named like an unnamed document's caption.
    int32_t NonameNumber() const { return FNonameNumber; }
    // Names the document "NONAME" and number (0 to 99), as a new document is.
    void SetUntitled(int32_t number);
    // The document has been given a file (Save As).
    void SetNamed() { FNonameNumber = -1; }
    // The document's file carries a preview picture (a template): saving writes
    // a new one and brings its catalogue entry up to date.
    bool SavesPreview() const { return FSavesPreview; }
    void SetSavesPreview(bool value) { FSavesPreview = value; }
    // Names the printer's jobs after this document before the print dialog
    // shows: the caption as their title, and for a PDF file the document's file
    // (none for an unnamed document: the file is named after the caption). The
    // printer takes the document's paper and orientation, which the dialog shows.
    void PreparePrint(TPrinter& printer) const;
    // Prints the card in the range of the main window's print dialog. Raises
    // EAbort when the user stops before the second side of a sheet.
    void PrintCard();

    // Event handlers of the window and its DTPWindow.
    void FormCreate();
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void FormDeactivate();
    void FormKeyPress(QObject* sender, QChar& key);
    void DTPWindowMouseEnter(QObject* sender);
    void DTPWindowMouseLeave(QObject* sender);
    void DTPWindowPaint(QObject* sender);

    // Mouse and keyboard editing of the page (CardWinEditing.cpp). Positions are
    // page-view coordinates. The key release and the end of a failed press call
    // DTPWindowMouseUp themselves; a null sender says that the keyboard did.
    void DTPWindowMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void DTPWindowMouseMove(QObject* sender, TShiftState shift, int32_t x, int32_t y);
    void DTPWindowMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift);
    void FormKeyUp(QObject* sender, uint16_t& key, TShiftState shift);
    // The object under a page-view point: the selected ones first, then the shown
    // panels' objects from the top one down; null when none.
    TCardObject* ObjectAt(TPoint p) const;
    TCardDragState DragState() const { return FDragState; }
    // The page-view rectangle of the object being made or resized, or of the
    // rubber band.
    const TRect& DragRect() const { return FDragRect; }
    // The page view is shown as it was when a move or resize began, with the
    // outlines over it, until the drag ends.
    bool PageViewFrozen() const { return FFrozenView != nullptr; }
    // A drag under way ends without its release: nothing dragged stays, as a
    // command is about to free objects or pages.
    void CancelDrag();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetUpDTPWindow();
    void ApplyShownPanels(uint32_t panels);
    void MarkShownPanels();
    void WatchMdiSubWindow();
    void MdiStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    void FocusWindow();
    void AddToRecentFiles();
    TCardPanel* PanelOf(int32_t panel) const;
    bool IsShown(int32_t panel) const;
    int32_t ObjectCount(int32_t panel) const;
    TPoint PanelOrigin(int32_t panel) const;

    void PaintBackground(TCanvas& canvas, const TRect& clip);
    void PaintMargins(TCanvas& canvas, int32_t panel);
    void PaintGrid(TCanvas& canvas, const TRect& clip, int32_t panel);
    void PaintFoldLines(TCanvas& canvas, int32_t panel);
    void PaintPageBorder(TCanvas& canvas, const TRect& clip);
    void PaintPhotoOutlines(TCanvas& canvas);
    void PaintObjects(TCanvas& canvas, const TRect& clip);
    void PaintHandles(TCanvas& canvas);
    // Asks for a rectangle of the canvas's client pixels to be painted again.
    void InvalidateWindowRect(const TRect& r);
    bool IsSelected(const TCardObject* obj) const;
    void SetSelectState(TCardObject* obj, TSelectState state);

    // Editing (CardWinEditing.cpp).
    // What the paint draws over the page during a drag, in XOR as the drag's
    // outlines were drawn straight onto the window.
    enum class TDragOverlay : uint8_t { None, DragOutline, RubberBand, SelectionOutlines };
    // An object as it was when a drag began.
    struct TDragStart {
        TCardObject* Obj;
        TRect Bounds;
        const TCardPanel* Panel;
        TRect WindowRect;
    };
    struct TFrozenView;

    void RightMouseDown(TPoint p);
    void LeftMouseDown(TShiftState shift, TPoint p);
    void EditToolMouseDown(TShiftState shift, TPoint p);
    void StartResize(TCardObject* obj);
    void StartMove();
    void AddToolMouseDown(int tool, TPoint p);
    void LinkToolMouseDown(int tool, TPoint p);
    void LinkFrames(TLinkedFrame* source, TLinkedFrame* target);
    void UnlinkNextFrame(TLinkedFrame* source);
    void HoverCursor(TShiftState shift, TPoint p);
    void DragSelection(TPoint p);
    void SizeDragRect(TShiftState shift, TPoint p);
    void NormalizeDragRect();
    void DropNewObject();
    void SelectInRubberBand();
    void SettleMovedObject(TCardObject* obj);
    void EndMove();
    void EndClick();
    void EndResize();
    void EndDrag();
    // Invalidates the old and new places of the objects the drag changed; true
    // when one changed.
    bool InvalidateDraggedObjects();
    void RememberDragStart(TCardObject* obj);
    // Moves the object into another panel of the current page.
    void MoveToPanel(TCardObject* obj, int32_t panel);
    TCardObject* DraggedObject() const;
    void ShowOverlay(TDragOverlay overlay);
    void HideOverlay();
    void InvalidateOverlay();
    TRect OverlayArea() const;
    void PaintOverlay(TCanvas& canvas);
    void FreezePageView();
    bool PaintFrozenView(TCanvas& canvas);

    TCardFormHost& FHost;
    TDTPWindow* FDTPWindow = nullptr;
    // The number of the canvas's cursor, as SetCursorFor set it.
    TCursor FCursor = crDefault;
    std::unique_ptr<TCard> FCard;
    // Fields start at zero, as a new window's do: page 0 is current once a card is bound.
    int32_t FCurrentPage = 0;
    uint8_t FZoomIndex = 0;
    uint32_t FShownPanels = 0;
    TPoint FPageExtent;
    bool FSinglePanelX = false;
    bool FSinglePanelY = false;
    std::unique_ptr<TCardObjectTable> FSelection;
    int32_t FNonameNumber = -1;
    bool FSavesPreview = false;
    QMetaObject::Connection FMdiConnection;

    TCardDragState FDragState = TCardDragState::None;
    // The drag moves the left (top) edge of DragRect instead of the right (bottom).
    bool FDragMovesLeft = false;
    bool FDragMovesTop = false;
    // The panel of the object being made or resized.
    int32_t FDragPanel = 0;
    TRect FDragRect;
    TPoint FLastDragPoint;
    std::vector<TDragStart> FDragStarts;
    // The object an add tool is making, the window's until it is placed on a panel.
    std::unique_ptr<TCardObject> FNewObject;
    // The object being resized.
    TCardObject* FResizedObject = nullptr;
    TDragOverlay FOverlay = TDragOverlay::None;
    std::unique_ptr<TFrozenView> FFrozenView;
};

} // namespace brevanto
