// The document window's mouse and keyboard editing: making objects with the add
// tools, selecting, moving and resizing them, the rubber band, and linking text
// frames.
//
// The outlines a drag shows are drawn by the paint, in XOR over the page, from
// the drag's state; what changes invalidates the outlines' old and new places.
// While objects are moved or resized the page underneath is painted as it was when
// the drag began (the frozen view), so the objects show at their old places under
// the outlines until the drag ends, and are painted once then.
#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/LinkedFrame.h"
#include "editor/document/CardFormHost.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/winutil/HelpCommands.h"
#include "foundation/winutil/InputState.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/PointRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <unordered_set>

#include <QCursor>
#include <QPainter>
#include <QPixmap>

namespace brevanto {

namespace {

// The closed hand shown while objects move.
constexpr TCursor DragHandCursor = 102;
// The cursors of the add tools.
constexpr TCursor FirstToolCursor = 103;
constexpr TCursor LastToolCursor = 113;
// Arrow keys move by a hundredth of an inch, with Shift by a quarter inch.
constexpr int32_t KeyStep = 1;
constexpr int32_t ShiftKeyStep = 25;
// Room around an outline for the rounding of the zoom, in client pixels.
constexpr int32_t OverlayRoom = 2;

TPoint CentreOf(const TRect& r) {
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// The step of a key that moves the selection, in hundredths; false for any other key.
bool KeyDirection(uint16_t key, TPoint& direction) {
    switch (key) {
    case VK_LEFT:
        direction = {-1, 0};
        return true;
    case VK_UP:
        direction = {0, -1};
        return true;
    case VK_RIGHT:
        direction = {1, 0};
        return true;
    case VK_DOWN:
        direction = {0, 1};
        return true;
    case VK_HOME:
        direction = {-1, -1};
        return true;
    case VK_END:
        direction = {-1, 1};
        return true;
    case VK_PRIOR:
        direction = {1, -1};
        return true;
    case VK_NEXT:
        direction = {1, 1};
        return true;
    default:
        return false;
    }
}

// Whether the line from the first to the second end of ends passes through area.
bool LineMeets(const TRect& ends, const TRect& area) {
    bool met = false;
    LineDDA(TPoint{ends.Left, ends.Top}, TPoint{ends.Right, ends.Bottom}, [&](TPoint p) {
        met = PtInRect(area, p);
        return !met;
    });
    return met;
}

// Whether target stands in the chain of frames before source. A damaged chain
// may run in a circle that target is not on: the walk ends at a frame seen before.
bool PrecedesInChain(const TLinkedFrame* target, const TLinkedFrame* source) {
    std::unordered_set<const TLinkedFrame*> seen;
    for (const TLinkedFrame* frame = source; frame && seen.insert(frame).second; frame = frame->PrevFrame()) {
        if (frame == target)
            return true;
    }
    return false;
}

} // namespace

// The page view as it was painted when a drag began, in client pixels, with the
// scroll position and zoom it was painted at.
struct TCardForm::TFrozenView {
    QPixmap Picture;
    int32_t HorzPosition;
    int32_t VertPosition;
    uint16_t Zoom;
};

// ---- Finding objects ----

TCardObject* TCardForm::ObjectAt(TPoint p) const {
    const auto hit = [this, p](const TCardObject* obj) {
        return obj->ContainsPoint(PageToPanelPoint(p, obj->GetPanelIndex()));
    };
    for (int32_t i = 0; i < FSelection->Count(); ++i) {
        if (hit(FSelection->GetItem(i)))
            return FSelection->GetItem(i);
    }
    for (int32_t panel = 0; panel < ShowablePanels; ++panel) {
        if (!IsShown(panel))
            continue;
        const TCardPanel* cardPanel = PanelOf(panel);
        // The last object is the top one.
        for (int32_t k = cardPanel->Count() - 1; k >= 0; --k) {
            if (hit(cardPanel->GetItem(k)))
                return cardPanel->GetItem(k);
        }
    }
    return nullptr;
}

TCardObject* TCardForm::DraggedObject() const {
    return FNewObject ? FNewObject.get() : FResizedObject;
}

void TCardForm::MoveToPanel(TCardObject* obj, int32_t panel) {
    TCardPanel* from = obj->GetPanel();
    TCardPanel* to = PanelOf(panel);
    if (!from || !to || from == to)
        return;
    // A form field keeps its one place in the page's fill-in order.
    to->AddObject(from->Extract(from->IndexOf(obj)));
}

// ---- Mouse down ----

void TCardForm::DTPWindowMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int32_t x,
                                   int32_t y) {
    try {
        if (button == mbRight)
            RightMouseDown(TPoint{x, y});
        else if (button == mbLeft)
            LeftMouseDown(shift, TPoint{x, y});
    } catch (...) {
        // The drag the press began ends.
        DTPWindowMouseUp(sender, button, shift, x, y);
        throw;
    }
}

void TCardForm::RightMouseDown(TPoint p) {
    const int tool = FHost.ToolMode();
    if (FDragState != TCardDragState::None || IsAddTool(tool))
        return;
    FHost.AEditObjectsExecute();
    if (IsLinkTool(tool))
        return;
    TCardObject* obj = ObjectAt(p);
    if (!obj)
        return;
    SelectSingle(obj);
    const TPoint device = FDTPWindow->GetCanvas().LPtoDP(p);
    FHost.PopupObjectMenu(*this, FDTPWindow->Canvas()->Surface()->mapToGlobal(QPoint(device.X, device.Y)));
}

void TCardForm::LeftMouseDown(TShiftState shift, TPoint p) {
    // A move with the arrow keys still under way ends first.
    if (FDragState != TCardDragState::None)
        DTPWindowMouseUp(nullptr, mbLeft, 0, p.X, p.Y);
    const int tool = FHost.ToolMode();
    if (tool == tmEdit)
        EditToolMouseDown(shift, p);
    else if (IsAddTool(tool))
        AddToolMouseDown(tool, p);
    else if (IsLinkTool(tool))
        LinkToolMouseDown(tool, p);
}

void TCardForm::EditToolMouseDown(TShiftState shift, TPoint p) {
    TCardObject* obj = ObjectAt(p);
    if (!obj || (!IsSelected(obj) && !(shift & ssShift)))
        ClearSelection();
    if (!obj) {
        FDragRect = TRect{p.X, p.Y, p.X, p.Y};
        FDragState = TCardDragState::RubberBand;
        ShowOverlay(TDragOverlay::RubberBand);
        return;
    }
    if (IsSelected(obj) && (shift & ssShift)) {
        Deselect(obj);
        return;
    }
    // The last mouse move put a size cursor on the canvas: the pointer is on a
    // handle of the selected object. (A size cursor left from before the
    // selection changed does not count.)
    if (IsSelected(obj) && FCursor != crDefault && FCursor != crHand) {
        StartResize(obj);
        return;
    }
    const bool wasSelected = IsSelected(obj);
    Select(obj);
    if (!wasSelected || obj->Locked()) {
        // A first click only selects: a move needs the object selected before.
        FDragState = TCardDragState::None;
        FDTPWindow->UpdateRulerOffsets();
        return;
    }
    obj->SetActive(false);
    FLastDragPoint = p;
    StartMove();
}

void TCardForm::StartMove() {
    FDragState = TCardDragState::Moving;
    FDragStarts.clear();
    for (int32_t i = 0; i < FSelection->Count(); ++i)
        RememberDragStart(FSelection->GetItem(i));
    FreezePageView();
    ShowOverlay(TDragOverlay::SelectionOutlines);
}

void TCardForm::StartResize(TCardObject* obj) {
    ClearSelection();
    FDragState = TCardDragState::Resizing;
    FResizedObject = obj;
    FHost.SetDragObject(obj);
    obj->SetActive(false);
    // The dragged end of a line is always its second.
    if (obj->IsLine() && FDragMovesLeft) {
        obj->SwapEnds();
        FDragMovesLeft = false;
    }
    FDragStarts.clear();
    RememberDragStart(obj);
    FDragPanel = obj->GetPanelIndex();
    FDragRect = PanelToPageRect(obj->GetScreenBounds(), FDragPanel);
    FreezePageView();
    ShowOverlay(TDragOverlay::DragOutline);
}

void TCardForm::RememberDragStart(TCardObject* obj) {
    FDragStarts.push_back(TDragStart{obj, obj->Bounds(), obj->GetPanel(), GetObjectWindowRect(obj)});
}

void TCardForm::AddToolMouseDown(int tool, TPoint p) {
    if (!CurrentCardPage())
        return;
    FNewObject = CreateObjectOfTool(tool);
    if (!FNewObject)
        return;
    FHost.SetDragObject(FNewObject.get());
    ClearSelection();
    FDragRect = TRect{p.X, p.Y, p.X, p.Y};
    FDragPanel = PanelAt(p);
    FNewObject->SetScreenRect(PageToPanelRect(FDragRect, FDragPanel));
    FDragState = TCardDragState::Creating;
    FDragMovesLeft = false;
    FDragMovesTop = false;
    ShowOverlay(TDragOverlay::DragOutline);
}

// ---- Linking text frames ----

void TCardForm::LinkToolMouseDown(int tool, TPoint p) {
    auto* frame = dynamic_cast<TLinkedFrame*>(ObjectAt(p));
    if (!frame)
        return;
    if (tool == tmLinkSource) {
        FHost.SetLinkSource(frame);
        FHost.SetToolMode(tmLinkTarget);
        return;
    }
    TLinkedFrame* source = FHost.LinkSource();
    if (source == frame)
        UnlinkNextFrame(source);
    else if (source)
        LinkFrames(source, frame);
    FHost.SetToolMode(tmEdit);
}

void TCardForm::UnlinkNextFrame(TLinkedFrame* source) {
    TLinkedFrame* next = source->NextFrame();
    if (!next)
        return;
    next->SetPrevFrame(nullptr);
    source->SetNextFrame(nullptr);
    InvalidateObject(dynamic_cast<TCardObject*>(next));
    FCard->SetModified(true);
}

// Each frame has at most one frame before and one after it: the target's old
// previous frame and the source's old next frame let go of them first.
void TCardForm::LinkFrames(TLinkedFrame* source, TLinkedFrame* target) {
    if (PrecedesInChain(target, source)) {
        ErrorBox(QString::fromUtf8(SCircularTextLink));
        return;
    }
    if (TLinkedFrame* oldPrev = target->PrevFrame())
        oldPrev->SetNextFrame(nullptr);
    if (TLinkedFrame* oldNext = source->NextFrame())
        oldNext->SetPrevFrame(nullptr);
    target->SetPrevFrame(source);
    source->SetNextFrame(target);
    InvalidateObject(dynamic_cast<TCardObject*>(source));
    InvalidateObject(dynamic_cast<TCardObject*>(target));
    FCard->SetModified(true);
}

// ---- Mouse move ----

void TCardForm::DTPWindowMouseMove(QObject* sender, TShiftState shift, int32_t x, int32_t y) {
    DTPWindowMouseEnter(sender);
    if (FHost.ToolMode() >= tmDrag)
        return;
    const TPoint p{x, y};
    switch (FDragState) {
    case TCardDragState::None:
        HoverCursor(shift, p);
        break;
    case TCardDragState::Moving:
        // Only a drag of the mouse moves with it: objects moved with the arrow
        // keys stay where the keys put them when the mouse moves meanwhile.
        if (shift & ssLeft)
            DragSelection(p);
        break;
    default:
        SizeDragRect(shift, p);
        break;
    }
}

// Over a selected object the cursor tells what a press does there, and the
// handle under it which edges a resize moves.
void TCardForm::HoverCursor(TShiftState shift, TPoint p) {
    TCardObject* obj = ObjectAt(p);
    if (!obj || !IsSelected(obj)) {
        // An add tool keeps its cursor.
        if (FHost.ToolMode() == tmEdit)
            SetCursorFor(crDefault);
        return;
    }
    if (shift != 0 || (FCursor >= FirstToolCursor && FCursor <= LastToolCursor))
        return;
    SetCursorFor(
        obj->GetHandleCursor(PageToPanelPoint(p, obj->GetPanelIndex()), FDragMovesLeft, FDragMovesTop));
}

void TCardForm::DragSelection(TPoint p) {
    SetCursorFor(DragHandCursor);
    const int32_t dx = p.X - FLastDragPoint.X;
    const int32_t dy = p.Y - FLastDragPoint.Y;
    // A move that goes nowhere would only round the objects' rectangles.
    if (dx == 0 && dy == 0)
        return;
    HideOverlay();
    for (int32_t i = 0; i < FSelection->Count(); ++i) {
        TCardObject* obj = FSelection->GetItem(i);
        if (!obj->Locked())
            obj->SetScreenRect(OffsetRect(obj->GetScreenRect(), dx, dy));
    }
    FLastDragPoint = p;
    ShowOverlay(TDragOverlay::SelectionOutlines);
}

void TCardForm::SizeDragRect(TShiftState shift, TPoint p) {
    const bool rubberBand = FDragState == TCardDragState::RubberBand;
    if (rubberBand)
        HideOverlay();
    TCardObject* obj = rubberBand ? nullptr : DraggedObject();
    const bool line = obj && obj->IsLine();
    // Shift draws a line straight down, Ctrl straight across.
    if (line && (shift & ssShift))
        FDragRect.Right = FDragRect.Left;
    else if (FDragMovesLeft)
        FDragRect.Left = p.X;
    else if (FCursor != crSizeNS)
        FDragRect.Right = p.X;
    if (line && (shift & ssCtrl))
        FDragRect.Bottom = FDragRect.Top;
    else if (FDragMovesTop)
        FDragRect.Top = p.Y;
    else if (FCursor != crSizeWE)
        FDragRect.Bottom = p.Y;
    // A line keeps its ends where they are, and so do the ends of a line resized.
    if (FHost.ToolMode() != tmLine && FCursor != crSizeAll)
        NormalizeDragRect();
    if (rubberBand) {
        ShowOverlay(TDragOverlay::RubberBand);
        return;
    }
    if (!obj)
        return;
    HideOverlay();
    FDragPanel = PanelAt(CentreOf(FDragRect));
    if (FDragState == TCardDragState::Resizing && obj->GetPanelIndex() != FDragPanel)
        MoveToPanel(obj, FDragPanel);
    obj->SetScreenBounds(PageToPanelRect(FDragRect, FDragPanel));
    ShowOverlay(TDragOverlay::DragOutline);
}

// Dragged past the opposite edge, the other edge follows the mouse and the
// diagonal cursor turns.
void TCardForm::NormalizeDragRect() {
    const auto flipDiagonal = [this] {
        if (FCursor == crSizeNWSE)
            SetCursorFor(crSizeNESW);
        else if (FCursor == crSizeNESW)
            SetCursorFor(crSizeNWSE);
    };
    if (FDragRect.Right < FDragRect.Left) {
        FDragMovesLeft = !FDragMovesLeft;
        std::swap(FDragRect.Left, FDragRect.Right);
        flipDiagonal();
    }
    if (FDragRect.Bottom < FDragRect.Top) {
        FDragMovesTop = !FDragMovesTop;
        std::swap(FDragRect.Top, FDragRect.Bottom);
        flipDiagonal();
    }
}

// ---- Mouse up ----

void TCardForm::DTPWindowMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int32_t x,
                                 int32_t y) {
    if (button != mbLeft)
        return;
    try {
        switch (FDragState) {
        case TCardDragState::Creating:
            DropNewObject();
            break;
        case TCardDragState::RubberBand:
            SelectInRubberBand();
            break;
        case TCardDragState::Moving:
            EndMove();
            EndClick();
            break;
        case TCardDragState::Resizing:
            EndResize();
            break;
        case TCardDragState::None:
            if (FHost.ToolMode() == tmEdit)
                EndClick();
            break;
        }
    } catch (...) {
        EndDrag();
        throw;
    }
    EndDrag();
}

void TCardForm::DropNewObject() {
    HideOverlay();
    TCardPanel* panel = PanelOf(FDragPanel);
    if (!panel)
        return;
    TCardObject* obj = FNewObject.get();
    panel->AddObject(std::move(FNewObject));
    FHost.SetDragObject(nullptr);
    // Its control, when it hosts one, is placed with its bounds.
    obj->Realign();
    Select(obj);
    InvalidateObject(obj);
    FCard->SetModified(true);
    if (!FHost.StickyTool())
        FHost.AEditObjectsExecute();
    // The new object's properties, as the Properties command shows them.
    TCardObject* first = FSelection->GetItem(0);
    first->SetActive(true);
    if (first->EditProperties())
        first->BeginEdit();
}

void TCardForm::SelectInRubberBand() {
    HideOverlay();
    const TRect band = NormalizeRect(FDragRect);
    for (int32_t panel = 0; panel < ShowablePanels; ++panel) {
        if (!IsShown(panel))
            continue;
        const TCardPanel* cardPanel = PanelOf(panel);
        const TPoint origin = PanelOrigin(panel);
        for (int32_t k = 0; k < cardPanel->Count(); ++k) {
            TCardObject* obj = cardPanel->GetItem(k);
            // A line is met along itself, from its first end to its second.
            const bool hit = obj->IsLine() ? LineMeets(OffsetRect(obj->GetScreenRect(), origin), band)
                                           : RectsIntersect(OffsetRect(obj->GetUpdateRect(), origin), band);
            if (hit)
                Select(obj);
        }
    }
}

// Each moved object goes to the panel under its centre, keeping its place on the
// page, and is placed by its panel's rules.
void TCardForm::EndMove() {
    HideOverlay();
    for (int32_t i = 0; i < FSelection->Count(); ++i)
        SettleMovedObject(FSelection->GetItem(i));
    if (InvalidateDraggedObjects())
        FCard->SetModified(true);
}

void TCardForm::SettleMovedObject(TCardObject* obj) {
    const int32_t oldPanel = obj->GetPanelIndex();
    const int32_t newPanel = PanelAt(CentreOf(PanelToPageRect(obj->GetScreenRect(), oldPanel)));
    const TRect onPage = PanelToPageHundredths(obj->Bounds(), oldPanel);
    MoveToPanel(obj, newPanel);
    obj->SetBounds(PageToPanelHundredths(onPage, obj->GetPanelIndex()));
    obj->Realign();
}

void TCardForm::EndClick() {
    SetCursorFor(crDefault);
    if (FSelection->Count() == 0)
        return;
    TCardObject* last = FSelection->GetItem(FSelection->Count() - 1);
    last->SetActive(true);
    last->BeginEdit();
}

void TCardForm::EndResize() {
    HideOverlay();
    TCardObject* obj = FResizedObject;
    obj->RefreshText();
    obj->Realign();
    Select(obj);
    SetCursorFor(crDefault);
    FHost.SetDragObject(nullptr);
    FResizedObject = nullptr;
    if (InvalidateDraggedObjects())
        FCard->SetModified(true);
}

bool TCardForm::InvalidateDraggedObjects() {
    bool changed = false;
    for (const TDragStart& start : FDragStarts) {
        // An object that left the selection meanwhile may be gone.
        if (!IsSelected(start.Obj))
            continue;
        const TRect now = GetObjectWindowRect(start.Obj);
        if (now != start.WindowRect) {
            InvalidateWindowRect(start.WindowRect);
            InvalidateWindowRect(now);
        }
        changed = changed || start.Obj->Bounds() != start.Bounds || start.Obj->GetPanel() != start.Panel;
    }
    return changed;
}

// Whatever the release did, the drag is over: no outlines, the page painted from
// the card again, no object left half made.
void TCardForm::EndDrag() {
    HideOverlay();
    FFrozenView.reset();
    if (FHost.DragObject() && FHost.DragObject() == DraggedObject())
        FHost.SetDragObject(nullptr);
    FNewObject.reset();
    FResizedObject = nullptr;
    FDragStarts.clear();
    FDragState = TCardDragState::None;
}

void TCardForm::CancelDrag() {
    if (FDragState == TCardDragState::None && !FFrozenView)
        return;
    EndDrag();
    RepaintPageView();
}

// ---- Keyboard ----

void TCardForm::FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift) {
    if (key == VK_F1) {
        ShowHelpContext(CardFormHelpContext);
        return;
    }
    TPoint direction;
    if (FSelection->Count() == 0 || !KeyDirection(key, direction))
        return;
    const int32_t step = (shift & ssShift) ? ShiftKeyStep : KeyStep;
    if (FDragState == TCardDragState::None)
        StartMove();
    HideOverlay();
    // Locked objects too: the keys move every selected object.
    for (int32_t i = 0; i < FSelection->Count(); ++i) {
        TCardObject* obj = FSelection->GetItem(i);
        obj->SetBounds(OffsetRect(obj->Bounds(), direction.X * step, direction.Y * step));
    }
    ShowOverlay(TDragOverlay::SelectionOutlines);
}

void TCardForm::FormKeyUp(QObject* sender, uint16_t& key, TShiftState shift) {
    if (FDragState != TCardDragState::Moving)
        return;
    DTPWindowMouseUp(nullptr, mbLeft, shift, 0, 0);
    // The cursor follows what now lies under the pointer.
    QWidget* surface = FDTPWindow->Canvas()->Surface();
    const QPoint at = surface->mapFromGlobal(QCursor::pos());
    const TPoint p = FDTPWindow->Canvas()->DeviceToLogical(TPoint{at.x(), at.y()});
    DTPWindowMouseMove(nullptr, shift, p.X, p.Y);
}

// ---- Drag feedback ----

void TCardForm::ShowOverlay(TDragOverlay overlay) {
    FOverlay = overlay;
    InvalidateOverlay();
}

void TCardForm::HideOverlay() {
    InvalidateOverlay();
    FOverlay = TDragOverlay::None;
}

void TCardForm::InvalidateOverlay() {
    if (FOverlay == TDragOverlay::None)
        return;
    const TRect area = OverlayArea();
    if (IsRectEmpty(area))
        return;
    InvalidateWindowRect(
        InflateRect(FDTPWindow->Canvas()->LogicalToDevice(InflateRect(area, 1)), OverlayRoom));
}

// The page-view rectangle the outlines cover.
TRect TCardForm::OverlayArea() const {
    const auto outline = [this](const TCardObject* obj, int32_t panel) {
        const TRect r = UnionRect(NormalizeRect(obj->GetScreenRect()), NormalizeRect(obj->GetScreenBounds()));
        return OffsetRect(InflateRect(r, 1), PanelOrigin(panel));
    };
    switch (FOverlay) {
    case TDragOverlay::DragOutline: {
        const TCardObject* obj = DraggedObject();
        return obj ? outline(obj, FDragPanel) : TRect{};
    }
    case TDragOverlay::RubberBand:
        return InflateRect(NormalizeRect(FDragRect), 1);
    case TDragOverlay::SelectionOutlines: {
        TRect area{};
        for (int32_t i = 0; i < FSelection->Count(); ++i) {
            const TCardObject* obj = FSelection->GetItem(i);
            if (!obj->Locked())
                area = UnionRect(area, outline(obj, obj->GetPanelIndex()));
        }
        return area;
    }
    case TDragOverlay::None:
        break;
    }
    return TRect{};
}

void TCardForm::PaintOverlay(TCanvas& canvas) {
    if (FOverlay == TDragOverlay::None)
        return;
    canvas.Pen().SetMode(pmXor);
    canvas.Pen().SetWidth(0);
    canvas.Pen().SetColor(clWhite);
    canvas.Brush().SetStyle(bsClear);
    if (FOverlay == TDragOverlay::RubberBand) {
        canvas.Pen().SetStyle(psDot);
        canvas.Rectangle(FDragRect);
    } else if (FOverlay == TDragOverlay::DragOutline) {
        if (TCardObject* obj = DraggedObject()) {
            canvas.Pen().SetStyle(obj->OutlinePenStyle());
            const TPoint origin = PanelOrigin(FDragPanel);
            obj->DrawOutline(canvas, origin.X, origin.Y);
        }
    } else {
        for (int32_t i = 0; i < FSelection->Count(); ++i) {
            TCardObject* obj = FSelection->GetItem(i);
            if (obj->Locked())
                continue;
            canvas.Pen().SetStyle(obj->OutlinePenStyle());
            const TPoint origin = PanelOrigin(obj->GetPanelIndex());
            obj->DrawOutline(canvas, origin.X, origin.Y);
        }
    }
    canvas.Pen().SetMode(pmCopy);
}

// The page as it is painted now, without the controls on it (they paint
// themselves), for the paints of the drag.
void TCardForm::FreezePageView() {
    TZoomableCanvas* zoomable = FDTPWindow->Canvas();
    QWidget* surface = zoomable->Surface();
    FFrozenView.reset();
    auto view = std::make_unique<TFrozenView>();
    const qreal ratio = surface->devicePixelRatioF();
    view->Picture = QPixmap(surface->size() * ratio);
    view->Picture.setDevicePixelRatio(ratio);
    view->Picture.fill(Qt::white);
    surface->render(&view->Picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    view->HorzPosition = zoomable->HorzPosition();
    view->VertPosition = zoomable->VertPosition();
    view->Zoom = zoomable->ZoomFactor();
    FFrozenView = std::move(view);
}

// Paints the frozen view; false when there is none to paint. Scrolled or zoomed
// meanwhile, it no longer fits the window: the page is painted from the card from
// then on.
bool TCardForm::PaintFrozenView(TCanvas& canvas) {
    if (!FFrozenView)
        return false;
    TZoomableCanvas* zoomable = FDTPWindow->Canvas();
    if (FFrozenView->HorzPosition != zoomable->HorzPosition() ||
        FFrozenView->VertPosition != zoomable->VertPosition() ||
        FFrozenView->Zoom != zoomable->ZoomFactor() ||
        FFrozenView->Picture.deviceIndependentSize().toSize() != zoomable->Surface()->size()) {
        FFrozenView.reset();
        RepaintPageView();
        return false;
    }
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, FFrozenView->Picture);
    painter.restore();
    return true;
}

} // namespace brevanto
