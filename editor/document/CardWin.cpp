/*
 * Implements the document window, a form holding a TDTPWindow that scrolls and zooms a view of the
 * card it owns. SetCard installs a card, resets the shown-panel mask, then links the card to the
 * window and sizes the scroll area. The mask picks which panels of the current page are laid out,
 * painted and walked by NextObject and PreviousObject. Selection changes keep each object's select
 * state, the host's Locked check mark and the repainted rectangles in step. Window events pass
 * through RunEventHandler into the Form handlers, which ask to save on close and hand zoom keys
 * and tool changes to the host.
 */
#include "editor/document/CardWin.h"

#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "carddoc/objects/FieldEvaluationScope.h"
#include "editor/common/DocumentWord.h"
#include "editor/document/CardFormHost.h"
#include "editor/document/Cursors.h"
#include "editor/document/ToolMode.h"
#include "editor/print/CardPrintRun.h"
#include "editor/print/PrintMessageBoxes.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/LastUsed.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/PointRoutines.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "foundation/winutil/WindowUpdateLock.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Colors.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Rects.h"

#include <algorithm>
#include <vector>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace brevanto {

namespace {

// The string-table word for a document.
const QString CardWinUnnamedPrefix = QStringLiteral("NONAME");

// The set of panels 0 and 3 that shows the two outside panels of a quad fold
// side by side.
constexpr uint32_t QuadFoldOutsidePanels = (1u << 0) | (1u << 3);
// Room beside the page, right of it, in inches.
constexpr int32_t RoomBesidePageInches = 6;
// Ruler positions are divided by this for the status bar, so positions of 2500 and 1250 show as
// 2.5 and 1.25.
constexpr int32_t RulerUnitsPerMeasure = 1000;
// Categories 19 to 31 inclusive have photo outlines; a category picks its row of
// PhotoSheetOutlines at Category − 19, which gives 13 rows.
constexpr TCardCategory FirstPhotoCategory = 19;
constexpr TCardCategory LastPhotoCategory = 31;

// The outlines of the photos on a photo-paper sheet: the first six values in the
// user's measurement unit (hundredths of an inch or of a millimetre).
struct TPhotoSheetOutline {
    // Across is the number of photos in a row and Down the number of rows; the gaps lie between
    // neighbouring photos.
    int32_t Left, Top, Width, Height, HorizontalGap, VerticalGap, Across, Down;
};

constexpr TPhotoSheetOutline PhotoSheetOutlines[] = {
    {25, 19, 800, 1000, 0, 0, 1, 1},
    {78, 18, 700, 495, 0, 18, 1, 2},
    {125, 100, 600, 400, 0, 100, 1, 2},
    {52, 19, 350, 500, 50, 10, 2, 2},
    {64, 142, 350, 225, 25, 68, 2, 3},
    {75, 50, 350, 200, 0, 0, 2, 5},
    {75, 20, 700, 340, 0, 0, 1, 3},
    {1650, 1900, 17700, 12700, 0, 500, 1, 2},
    {3000, 3000, 15000, 10000, 0, 3700, 1, 2},
    {889, 534, 8890, 12700, 1442, 909, 2, 2},
    {1330, 4600, 8890, 5715, 640, 1815, 2, 3},
    {1500, 2350, 9000, 5000, 0, 0, 2, 5},
    {1500, 1390, 8500, 5440, 1000, 0, 2, 5},
};
// The table must hold exactly one row for each photo category, or indexing by category would run
// past its end.
static_assert(std::size(PhotoSheetOutlines) == LastPhotoCategory - FirstPhotoCategory + 1);

// True for a mask with exactly one bit among the first ShowablePanels bits. For example, 0b0100
// passes; 0b0101 fails because panels & (panels − 1) leaves 0b0100; and 0 fails.
bool IsSinglePanel(uint32_t panels) {
    return panels != 0 && panels < (1u << ShowablePanels) && (panels & (panels - 1)) == 0;
}

// Business cards and labels show no printer margins.
bool ShowsMargins(TCardLayout layout) {
    // This relies on the layouts from BusinessCardConnected to Label being consecutive in the
    // enumeration.
    return layout < TCardLayout::BusinessCardConnected || layout > TCardLayout::Label;
}

// The zoom a new window starts with: business cards and labels at 100 %, a banner
// at 25 %, everything else at 50 %.
int InitialZoomIndex(TCardLayout layout) {
    // Uses the same consecutive range of layouts as ShowsMargins.
    if (layout >= TCardLayout::BusinessCardConnected && layout <= TCardLayout::Label)
        return 5;
    if (layout == TCardLayout::Banner)
        return 0;
    return 2;
}

} // namespace

// Half an inch of screen, worked out once per run from the screen's pixels per inch (at 96 dpi, 48
// pixels). It is the blank band left of and above the page.
int32_t PageMargin() {
    static const int32_t margin = ScreenPixelsPerInch() / 2;
    return margin;
}

TCardForm::TCardForm(TCardFormHost& host, QWidget* parent)
    : TNoBackgroundForm(parent), FHost(host), FSelection(std::make_unique<TCardObjectTable>()) {
    // Closing the window frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The page view fills the whole form, with no margins.
    FDTPWindow = new TDTPWindow(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FDTPWindow);
    // SetUpDTPWindow must run first, because FormCreate sets the zoom and rulers on the view it
    // configures.
    SetUpDTPWindow();
    FormCreate();
}

TCardForm::~TCardForm() {
    // Cut first so the sub-window's state signal cannot reach this form while the rest of it is
    // being torn down.
    QObject::disconnect(FMdiConnection);
    // Gives each object still selected back its not-selected state; the objects themselves belong
    // to the card.
    ClearSelection();
}

void TCardForm::SetUpDTPWindow() {
    FDTPWindow->SetDrawBackground(false);
    // The view's zoom is held between 25 and 400.
    FDTPWindow->SetMaxZoomFactor(400);
    FDTPWindow->SetMinZoomFactor(25);
    FDTPWindow->SetZoomFactor(100);
    FDTPWindow->SetMeasurement(rmInches);
    // The rulers' 0 lies at the page's corner, half an inch into the page view.
    FDTPWindow->SetRulerStartingOffsetHorz(-500);
    FDTPWindow->SetRulerStartingOffsetVert(-500);
    FDTPWindow->SetShowCurrentPosition(true);
    // The view's mouse, key and paint callbacks all lead into this form's handlers.
    FDTPWindow->OnMouseEnter = [this](QObject* sender) { DTPWindowMouseEnter(sender); };
    FDTPWindow->OnMouseLeave = [this](QObject* sender) { DTPWindowMouseLeave(sender); };
    FDTPWindow->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int32_t x,
                                     int32_t y) { DTPWindowMouseDown(sender, button, shift, x, y); };
    FDTPWindow->OnMouseMove = [this](QObject* sender, TShiftState shift, int32_t x, int32_t y) {
        DTPWindowMouseMove(sender, shift, x, y);
    };
    FDTPWindow->OnMouseUp = [this](QObject* sender, TMouseButton button, TShiftState shift, int32_t x,
                                   int32_t y) { DTPWindowMouseUp(sender, button, shift, x, y); };
    FDTPWindow->OnKeyDown = [this](QObject* sender, uint16_t& key, TShiftState shift) {
        FormKeyDown(sender, key, shift);
    };
    FDTPWindow->OnKeyUp = [this](QObject* sender, uint16_t& key, TShiftState shift) {
        FormKeyUp(sender, key, shift);
    };
    FDTPWindow->OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
    FDTPWindow->Canvas()->OnPaint = [this](QObject* sender) { DTPWindowPaint(sender); };
}

void TCardForm::FormCreate() {
    // The zoom depends on the layout of the document being made or opened, which the host knows
    // before any card is set.
    SetZoomIndex(InitialZoomIndex(FHost.NewDocumentLayout()));
    // The selection only lists objects, so Clear drops pointers and never frees an object.
    FSelection->SetOwnsObjects(false);
    // The user's measurement setting replaces the inches set in SetUpDTPWindow.
    FDTPWindow->SetMeasurement(MetricMeasure ? rmCentimeters : rmInches);
    FDTPWindow->SetShowRulers(FHost.ShowRulersChecked());
}

// Services of the card model.

void TCardForm::InvalidateObject(TCardObject* obj) {
    // An object of another card, or of none, is not on this window.
    if (!obj || !FCard || obj->GetCard() != FCard.get())
        return;
    InvalidateWindowRect(GetObjectWindowRect(obj));
}

void TCardForm::InvalidateWindowRect(const TRect& r) {
    // Converts TRect's edges into a QRect of width and height, so only that part of the surface is
    // repainted.
    FDTPWindow->Canvas()->Surface()->update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

bool TCardForm::IsSelected(const TCardObject* obj) const {
    return FSelection->IndexOf(obj) >= 0;
}

TRect TCardForm::GetObjectWindowRect(TCardObject* obj) {
    // Moves the object's panel-relative update rectangle onto the page, then into device pixels at
    // the current zoom and scroll.
    const TRect page = PanelToPageRect(obj->GetUpdateRect(), obj->GetPanelIndex());
    return FDTPWindow->Canvas()->LogicalToDevice(page);
}

void TCardForm::ClearSelection() {
    // Each object is repainted without handles and marked not selected before the list is emptied;
    // the host's Locked mark ends up following the last object.
    for (int32_t i = 0; i < FSelection->Count(); ++i) {
        TCardObject* obj = FSelection->GetItem(i);
        InvalidateObject(obj);
        SetSelectState(obj, ssNotSelected);
    }
    FSelection->Clear();
}

void TCardForm::Select(TCardObject* obj) {
    if (!obj || IsSelected(obj))
        return;
    // A first object becomes ssOnly. A second one turns the earlier one into ssOneOfSeveral and
    // repaints it, so its single-selection look goes away. A third or later object simply joins as
    // ssOneOfSeveral.
    if (FSelection->Count() == 0) {
        SetSelectState(obj, ssOnly);
    } else {
        if (FSelection->Count() == 1) {
            TCardObject* only = FSelection->GetItem(0);
            SetSelectState(only, ssOneOfSeveral);
            InvalidateObject(only);
        }
        SetSelectState(obj, ssOneOfSeveral);
    }
    FSelection->Add(obj);
    InvalidateObject(obj);
    // Editing begins only when the object became the sole selection.
    if (FSelection->Count() == 1)
        obj->BeginEdit();
}

// The "Locked" check mark shows the lock of the object whose selection
// changed last; the command update sets it again once the application is idle.
void TCardForm::SetSelectState(TCardObject* obj, TSelectState state) {
    obj->SetSelected(state);
    FHost.SetLockedChecked(obj->Locked());
}

void TCardForm::SelectSingle(TCardObject* obj) {
    ClearSelection();
    Select(obj);
}

void TCardForm::Deselect(TCardObject* obj) {
    const int32_t index = FSelection->IndexOf(obj);
    if (index < 0)
        return;
    FSelection->Extract(index);
    InvalidateObject(obj);
    SetSelectState(obj, ssNotSelected);
    // When one object is left it goes back to ssOnly and is repainted, but it does not get
    // BeginEdit again.
    if (FSelection->Count() == 1) {
        TCardObject* remaining = FSelection->GetItem(0);
        SetSelectState(remaining, ssOnly);
        InvalidateObject(remaining);
    }
}

void TCardForm::RepaintPageView() {
    FDTPWindow->Canvas()->Surface()->update();
}

TZoomableCanvas* TCardForm::PageCanvas() const {
    return FDTPWindow->Canvas();
}

// Pages, panels and zoom.

std::unique_ptr<TCard> TCardForm::SetCard(std::unique_ptr<TCard> card, bool zoomObjects) {
    // Given the card this window already holds, two unique_ptrs would own it; the incoming one is
    // released without deleting, so FCard stays the only owner and nothing is returned.
    if (card == FCard) {
        // The card this window owns already: the second owner lets go.
        (void)card.release();
        return nullptr;
    }
    // The old card is cut loose from this window and handed back, so the caller decides whether it
    // lives on.
    std::unique_ptr<TCard> previous = std::move(FCard);
    if (previous)
        previous->SetForm(nullptr);
    FCard = std::move(card);
    // The empty set makes the second call do its full work.
    SetShownPanels(0);
    // A newly set card shows panel 0 alone.
    SetShownPanels(1u << 0);
    // Once the panels have their places, the objects' controls can take theirs.
    if (FCard)
        FCard->SetForm(this);
    // With zoomObjects false, the objects keep the zoom they already have.
    if (FCard && zoomObjects)
        FCard->SetZoom(FDTPWindow->ZoomFactor());
    UpdateCaption();
    UpdateScrollRange();
    return previous;
}

TCardPage* TCardForm::CurrentCardPage() const {
    // Null when there is no card or when the index lies outside the card's pages, for example the
    // -1 that SetCurrentPage accepts.
    if (!FCard || FCurrentPage < 0 || FCurrentPage >= FCard->Count())
        return nullptr;
    return FCard->GetPage(FCurrentPage);
}

TCardPanel* TCardForm::PanelOf(int32_t panel) const {
    const TCardPage* page = CurrentCardPage();
    if (!page || panel < 0 || panel >= page->Count())
        return nullptr;
    return page->GetPanel(panel);
}

bool TCardForm::IsShown(int32_t panel) const {
    // A bit in the mask counts only when the current page has that panel; with a bit set for panel
    // 3 on a two-panel page, panel 3 is not shown.
    return panel >= 0 && panel < ShowablePanels && (FShownPanels & (1u << panel)) != 0 && PanelOf(panel);
}

int32_t TCardForm::ObjectCount(int32_t panel) const {
    const TCardPanel* cardPanel = PanelOf(panel);
    return cardPanel ? cardPanel->Count() : 0;
}

void TCardForm::SetCurrentPage(int32_t index) {
    if (index == FCurrentPage || !FCard)
        return;
    // The old page's panels are all marked hidden before the index moves, so only one page ever
    // has shown panels.
    if (TCardPage* page = CurrentCardPage()) {
        for (int32_t i = 0; i < page->Count(); ++i)
            page->GetPanel(i)->Shown = false;
    }
    FCurrentPage = index;
    // With -1 no page is current and no panel is marked.
    if (index != -1)
        MarkShownPanels();
}

void TCardForm::MarkShownPanels() {
    TCardPage* page = CurrentCardPage();
    for (int32_t i = 0; page && i < page->Count(); ++i)
        page->GetPanel(i)->Shown = i < 32 && (FShownPanels & (1u << i)) != 0;
}

void TCardForm::SetShownPanels(uint32_t panels) {
    // The same mask only marks the current page's panels again; layout, selection and scroll range
    // stay as they are.
    if (panels == FShownPanels) {
        MarkShownPanels();
        return;
    }
    TWindowUpdateGuard lock(this);
    ApplyShownPanels(panels);
}

void TCardForm::ApplyShownPanels(uint32_t panels) {
    FShownPanels = panels;
    // The selection is dropped because selected objects may sit on panels that are no longer
    // shown.
    ClearSelection();
    FSinglePanelX = IsSinglePanel(panels);
    const bool quadFold = FCard && (FCard->Layout() == TCardLayout::QuadfoldVertical ||
                                    FCard->Layout() == TCardLayout::QuadfoldHorizontal);
    // The quad fold's outside panels 0 and 3 are laid in one row, so their heights are not added.
    FSinglePanelY = FSinglePanelX || (panels == QuadFoldOutsidePanels && quadFold);
    UpdatePageExtent();
    UpdateScrollRange();
    FDTPWindow->HorzRuler()->SetCurrentPosition(0);
    FDTPWindow->VertRuler()->SetCurrentPosition(0);
    MarkShownPanels();
    RepaintPageView();
}

// Widths add along the first row and heights down the first column, plus one pixel for each fold.
// Two shown 400×300 panels, the second with Position().X of 1, give 400 + 400 + 1 = 801 wide by
// 300 high.
void TCardForm::UpdatePageExtent() {
    FPageExtent = TPoint{0, 0};
    for (int32_t i = 0; i < ShowablePanels; ++i) {
        if (!IsShown(i))
            continue;
        const TCardPanel* panel = PanelOf(i);
        const TPoint size = panel->GetScreenSize();
        const bool firstRow = panel->Position().Y == 0 || FSinglePanelY;
        const bool firstColumn = panel->Position().X == 0 || FSinglePanelX;
        if (firstRow)
            FPageExtent.X += size.X;
        if (firstColumn)
            FPageExtent.Y += size.Y;
        // One pixel for each fold line.
        if (!firstColumn)
            FPageExtent.X += 1;
        if (!firstRow)
            FPageExtent.Y += 1;
    }
}

void TCardForm::UpdateScrollRange() {
    // Room for the margin and a border pixel on both sides; the width also gets six inches on the
    // right. At 96 dpi, an 801×300 page gives 801 + 576 + 98 by 300 + 98.
    const int32_t around = 2 * (PageMargin() + 1);
    FDTPWindow->SetLogicalWidth(FPageExtent.X + RoomBesidePageInches * ScreenPixelsPerInch() + around);
    FDTPWindow->SetLogicalHeight(FPageExtent.Y + around);
}

void TCardForm::SetZoomIndex(int index) {
    // Out-of-range indexes are clamped to the table, so -1 gives the first step.
    FZoomIndex = static_cast<uint8_t>(std::clamp(index, 0, static_cast<int>(ZoomSteps.size()) - 1));
    FDTPWindow->SetZoomFactor(ZoomSteps[FZoomIndex]);
    // Objects get the factor read back from the view, not the table value.
    const uint16_t zoom = FDTPWindow->ZoomFactor();
    if (FCard)
        FCard->ForEachCardObject([zoom](TCardObject& obj) { obj.SetZoom(zoom); });
    FDTPWindow->SetZoomFactor(zoom);
    UpdateScrollRange();
}

// Starts just after the first selected object, or before the first object of panel 0 when nothing
// is selected. It walks forward through shown panels and wraps from the last showable panel to
// panel 0. The extra step searches the start panel again from its top, so a lone selected object
// on the only shown panel finds itself.
TCardObject* TCardForm::NextObject() const {
    const TCardObject* first = FSelection->Count() > 0 ? FSelection->GetItem(0) : nullptr;
    const int32_t startPanel = first ? std::max(first->GetPanelIndex(), 0) : 0;
    int32_t panel = startPanel;
    int32_t index = first ? first->GetIndex() : -1;
    // Each panel once, and the start panel again from its first object.
    for (int32_t step = 0; step <= ShowablePanels; ++step) {
        if (IsShown(panel) && index + 1 < ObjectCount(panel))
            return PanelOf(panel)->GetItem(index + 1);
        panel = (panel + 1) % ShowablePanels;
        index = -1;
        // With nothing selected, coming back to panel 0 means every shown panel was empty.
        if (!first && panel == startPanel)
            return nullptr;
    }
    return nullptr;
}

// Starts at the first selected object and walks backwards, wrapping from panel 0 to the last
// showable panel; entering a panel starts from its end. With nothing selected the start is panel 0
// at index 0, so the search begins in the last showable panel.
TCardObject* TCardForm::PreviousObject() const {
    const TCardObject* first = FSelection->Count() > 0 ? FSelection->GetItem(0) : nullptr;
    const int32_t startPanel = first ? std::max(first->GetPanelIndex(), 0) : 0;
    const int32_t startIndex = first ? first->GetIndex() : 0;
    int32_t panel = startPanel;
    int32_t index = startIndex;
    for (int32_t step = 0; index - 1 < 0 || !IsShown(panel); ++step) {
        // Back at the start: every panel was looked at.
        if (step > ShowablePanels)
            return nullptr;
        panel = (panel + ShowablePanels - 1) % ShowablePanels;
        index = IsShown(panel) ? ObjectCount(panel) : 0;
        // Reaching the start position again ends the search with no result.
        if (panel == startPanel && index == startIndex)
            return nullptr;
    }
    return PanelOf(panel)->GetItem(index - 1);
}

// Caption, cursor and naming.

void TCardForm::UpdateCaption() {
    // Shows the card file's base name; without a card the title is empty.
    setWindowTitle(FCard ? ExtractBaseName(FCard->FileName) : QString());
}

void TCardForm::SetCursorFor(TCursor cursor) {
    // Custom cursors all have the bitmap shape, so the number tells them apart.
    if (cursor == FCursor)
        return;
    FCursor = cursor;
    FDTPWindow->SetCanvasCursor(ScreenCursor(cursor));
    RefreshCursor(this);
}

void TCardForm::SetUntitled(int32_t number) {
    // Gives an unnamed card a name made of the prefix and the number, for example "NONAME3". Other
    // code reads -1 as a named document.
    FNonameNumber = number;
    if (FCard)
        FCard->FileName = CardWinUnnamedPrefix + QString::number(number);
    UpdateCaption();
}

void TCardForm::PreparePrint(TPrinter& printer) const {
    printer.SetTitle(windowTitle());
    if (FCard)
        SetPrinterPaper(printer, FCard->Paper(), FCard->Portrait);
    // Only a named document proposes its file name for PDF output; an unnamed one proposes none.
    const bool named = FCard && NonameNumber() == -1;
    printer.PdfOutput().SetDocumentFileName(named ? FCard->FileName : QString());
}

void TCardForm::PrintCard() {
    if (!FCard)
        return;
    TPrintMessageBoxes questions;
    // The print run takes its page range from the host's print dialog and asks its questions
    // through the message boxes.
    TCardPrintRun(*FCard, windowTitle(), Printer(), questions, FHost.PrintDialog()).Execute();
}

// Window events.

bool TCardForm::event(QEvent* event) {
    // The sub-window is known only once the form is placed in it, so each reparenting renews the
    // state watcher.
    if (event->type() == QEvent::ParentChange)
        WatchMdiSubWindow();
    return TNoBackgroundForm::event(event);
}

void TCardForm::WatchMdiSubWindow() {
    // Drops the old connection, so a former sub-window no longer reports its states.
    QObject::disconnect(FMdiConnection);
    auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!subWindow)
        return;
    FMdiConnection = connect(subWindow, &QMdiSubWindow::windowStateChanged, this,
                             [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                                 RunEventHandler(this, [&] { MdiStateChanged(oldState, newState); });
                             });
}

void TCardForm::MdiStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState) {
    const bool wasActive = oldState.testFlag(Qt::WindowActive);
    const bool isActive = newState.testFlag(Qt::WindowActive);
    // Gaining activation clears the selection, and losing it runs FormDeactivate; a state change
    // that leaves activation as it was does nothing.
    if (isActive && !wasActive)
        ClearSelection();
    else if (wasActive && !isActive)
        FormDeactivate();
}

void TCardForm::changeEvent(QEvent* event) {
    TNoBackgroundForm::changeEvent(event);
    // Inside the MDI area the sub-window's activation counts, not the frame's.
    if (event->type() != QEvent::ActivationChange || qobject_cast<QMdiSubWindow*>(parentWidget()))
        return;
    RunEventHandler(this, [this] {
        if (isActiveWindow())
            ClearSelection();
        else
            FormDeactivate();
    });
}

void TCardForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    // An error in the save question counts as a refusal, so the window stays open.
    if (!RunEventHandler(this, [&] { FormCloseQuery(canClose); }))
        canClose = false;
    if (!canClose) {
        event->ignore();
        return;
    }
    // FormClose runs only once the close is accepted; WA_DeleteOnClose then frees the form.
    RunEventHandler(this, [this] { FormClose(); });
    event->accept();
}

void TCardForm::FocusWindow() {
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = subWindow->mdiArea())
            area->setActiveSubWindow(subWindow);
    }
    FDTPWindow->Canvas()->setFocus();
}

void TCardForm::FormCloseQuery(bool& canClose) {
    canClose = true;
    if (!FCard)
        return;
    // An unchanged document closes without a question and is added to the recent files.
    if (!FCard->Modified()) {
        AddToRecentFiles();
        return;
    }
    // Brings this window forward and focuses its view before the question about it is asked.
    FocusWindow();
    const int answer = ConfirmYesNoCancel(Format(
        "Save the %s %s?", {QString::fromUtf8(SDocumentWord).toLower(), ExtractFileName(FCard->FileName)}));
    if (answer == mrYes) {
        // A failed save, or a cancelled Save As, keeps the window and its changes.
        canClose = FHost.SaveCardForm(*this);
        if (canClose)
            AddToRecentFiles();
    } else if (answer == mrNo) {
        AddToRecentFiles();
    } else {
        // Cancel, or closing the question box, keeps the window open.
        canClose = false;
    }
}

void TCardForm::AddToRecentFiles() {
    // A document never saved has no file to open again.
    if (FCard->FileName.isEmpty() || NonameNumber() != -1)
        return;
    FHost.RecentFiles().Add(FCard->FileName);
}

void TCardForm::FormClose() {
    if (QWidget* active = focusWidget())
        active->clearFocus();
    // A drag cut short leaves the main window no object of this window.
    EndDrag();
}

void TCardForm::FormDeactivate() {
    // A link tool does not outlast the window's deactivation: the host goes back to tmEdit.
    if (IsLinkTool(FHost.ToolMode()))
        FHost.SetToolMode(tmEdit);
}

void TCardForm::FormKeyPress(QObject* sender, QChar& key) {
    // '+' and '-' zoom only through the host's actions, so a zoom that is disabled there does
    // nothing here.
    if (key == u'+')
        FHost.ZoomInIfEnabled();
    else if (key == u'-')
        FHost.ZoomOutIfEnabled();
}

void TCardForm::DTPWindowMouseEnter(QObject* sender) {
    // The status bar shows the pointer's place on the rulers.
    if (!FDTPWindow->ShowRulers()) {
        FDTPWindow->setStatusTip(QString());
        return;
    }
    // Ruler positions are divided by RulerUnitsPerMeasure, so 2500 and 1250 appear as 2.5 and 1.25
    // in the chosen unit.
    const QString format = MetricMeasure ? QStringLiteral("%f, %f cm") : QStringLiteral("%f, %f in");
    FDTPWindow->setStatusTip(Format(format, {double(FDTPWindow->GetHorzPosition()) / RulerUnitsPerMeasure,
                                             double(FDTPWindow->GetVertPosition()) / RulerUnitsPerMeasure}));
}

void TCardForm::DTPWindowMouseLeave(QObject* sender) {
    FDTPWindow->setStatusTip(QString());
}

// Painting.

void TCardForm::DTPWindowPaint(QObject* sender) {
    TCanvas& canvas = FDTPWindow->GetCanvas();
    // A frozen view is painted by PaintFrozenView alone, with the overlay still drawn on top.
    if (PaintFrozenView(canvas)) {
        PaintOverlay(canvas);
        return;
    }
    const TRect clip = FDTPWindow->GetPaintRect();
    PaintBackground(canvas, clip);
    // Margin lines use this aqua solid pen with a clear brush; the grid draws its pixels in black
    // with no pen.
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetWidth(0);
    canvas.Pen().SetColor(clAqua);
    canvas.Pen().SetStyle(psSolid);
    canvas.Brush().SetStyle(bsClear);
    for (int32_t i = 0; i < ShowablePanels; ++i) {
        if (!IsShown(i))
            continue;
        // IsShown is true only when there is a current page, so FCard is set whenever this line
        // runs.
        if (ShowsMargins(FCard->Layout()))
            PaintMargins(canvas, i);
        if (FHost.ShowGridChecked())
            PaintGrid(canvas, clip, i);
    }
    canvas.Pen().SetColor(clGray);
    canvas.Pen().SetWidth(1);
    for (int32_t i = 0; i < ShowablePanels; ++i) {
        if (IsShown(i))
            PaintFoldLines(canvas, i);
    }
    // The order decides what lies on top: border, photo outlines, objects, handles, then the
    // overlay, each over the previous.
    PaintPageBorder(canvas, clip);
    PaintPhotoOutlines(canvas);
    PaintObjects(canvas, clip);
    PaintHandles(canvas);
    PaintOverlay(canvas);
}

void TCardForm::PaintBackground(TCanvas& canvas, const TRect& clip) {
    const int32_t l = PageMargin();
    // The page's right and bottom edges include two border pixels, so the white area matches the
    // rectangle PaintPageBorder draws.
    const int32_t r = FPageExtent.X + l + 2;
    const int32_t b = FPageExtent.Y + l + 2;
    // The far edges of the whole window, however wide it is beside the page.
    const int32_t w = std::max(FDTPWindow->Canvas()->LogicalWidth(), clip.Right);
    const int32_t h = std::max(FDTPWindow->Canvas()->LogicalHeight(), clip.Bottom);
    const auto fill = [&canvas, &clip](const TRect& area) {
        const TRect part = IntersectRect(area, clip);
        if (!IsRectEmpty(part))
            canvas.FillRect(part);
    };
    canvas.Brush().SetColor(clSilver);
    canvas.Brush().SetStyle(bsSolid);
    // Four silver bands go above, left of, right of and below the page, each clipped to the paint
    // rectangle; the white page is filled last.
    fill(TRect{0, 0, w, l});
    fill(TRect{0, l, l, b});
    fill(TRect{r, l, w, b});
    fill(TRect{0, b, w, h});
    canvas.Brush().SetColor(clWhite);
    fill(TRect{l, l, r, b});
}

void TCardForm::PaintMargins(TCanvas& canvas, int32_t panel) {
    const TCardPanel* cardPanel = PanelOf(panel);
    const TRect margins = cardPanel->GetScreenMargins();
    const TPoint size = cardPanel->GetScreenSize();
    const TPoint offset = GetPanelOffset(panel);
    const int32_t l = PageMargin();
    // Margin lines sit inside the panel, moved by the panel's offset on the page.
    const int32_t left = l + margins.Left + offset.X;
    const int32_t top = l + margins.Top + offset.Y;
    const int32_t right = l + 1 + size.X - margins.Right + offset.X;
    const int32_t bottom = l + 1 + size.Y - margins.Bottom + offset.Y;
    const auto line = [&canvas](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    // A margin of zero draws no line on that side.
    if (margins.Left != 0)
        line(left, top, left, bottom);
    if (margins.Top != 0)
        line(left, top, right, top);
    if (margins.Right != 0)
        line(right, top, right, bottom);
    if (margins.Bottom != 0)
        line(left, bottom, right, bottom);
}

void TCardForm::PaintGrid(TCanvas& canvas, const TRect& clip, int32_t panel) {
    const int32_t step = FHost.GridSpacing();
    // No step, no grid.
    if (step <= 0)
        return;
    const TPoint origin = PanelOrigin(panel);
    const TPoint size = PanelOf(panel)->GetScreenSize();
    // Only the points inside the paint rectangle.
    const int32_t firstI = std::max(1, (clip.Left - origin.X) / step);
    const int32_t lastI = std::min(size.X / step, (clip.Right - origin.X) / step + 1);
    const int32_t firstJ = std::max(1, (clip.Top - origin.Y) / step);
    const int32_t lastJ = std::min(size.Y / step, (clip.Bottom - origin.Y) / step + 1);
    for (int32_t j = firstJ; j <= lastJ; ++j) {
        for (int32_t i = firstI; i <= lastI; ++i)
            canvas.SetPixels(origin.X + i * step - 1, origin.Y + j * step - 1, clBlack);
    }
}

void TCardForm::PaintFoldLines(TCanvas& canvas, int32_t panel) {
    const TCardPanel* cardPanel = PanelOf(panel);
    const TPoint position = cardPanel->GetScreenPosition();
    const int32_t l = PageMargin();
    // A fold line is drawn before each panel that is not in the first column or row, unless the
    // panels are laid in one column or one row.
    if (!FSinglePanelX && cardPanel->Position().X != 0) {
        const int32_t x = position.X + l + 1 + cardPanel->FoldGap().X - 1;
        canvas.MoveTo(x, l);
        canvas.LineTo(x, FPageExtent.Y + l + 2);
    }
    if (!FSinglePanelY && cardPanel->Position().Y != 0) {
        const int32_t y = position.Y + l + 1 + cardPanel->FoldGap().Y - 1;
        canvas.MoveTo(l, y);
        canvas.LineTo(FPageExtent.X + l + 2, y);
    }
}

void TCardForm::PaintPageBorder(TCanvas& canvas, const TRect& clip) {
    const int32_t l = PageMargin();
    const TRect border{l, l, FPageExtent.X + l + 2, FPageExtent.Y + l + 2};
    // The border is skipped when the paint rectangle misses it.
    if (!RectsIntersect(border, clip))
        return;
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Rectangle(border);
}

void TCardForm::PaintPhotoOutlines(TCanvas& canvas) {
    // Categories without a row in the table have no photo outlines.
    if (!FCard || FCard->Category < FirstPhotoCategory || FCard->Category > LastPhotoCategory)
        return;
    const TPhotoSheetOutline& row = PhotoSheetOutlines[FCard->Category - FirstPhotoCategory];
    const int32_t l = PageMargin();
    // Table values are in measurement units and are converted to screen pixels, then moved by the
    // page margin.
    const int32_t left = MeasureToScreenX(row.Left) + l;
    const int32_t top = MeasureToScreenY(row.Top) + l;
    const int32_t width = MeasureToScreenX(row.Width);
    const int32_t height = MeasureToScreenY(row.Height);
    // The next photo starts one photo plus one gap further on, both already in screen pixels.
    const int32_t stepX = width + MeasureToScreenX(row.HorizontalGap);
    const int32_t stepY = height + MeasureToScreenY(row.VerticalGap);
    canvas.Pen().SetColor(clBlue);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(psDot);
    for (int32_t down = 0; down < row.Down; ++down) {
        for (int32_t across = 0; across < row.Across; ++across) {
            const int32_t x = left + across * stepX;
            const int32_t y = top + down * stepY;
            canvas.MoveTo(x, y);
            canvas.LineTo(x + width, y);
            canvas.LineTo(x + width, y + height);
            canvas.LineTo(x, y + height);
            canvas.LineTo(x, y);
        }
    }
}

void TCardForm::PaintObjects(TCanvas& canvas, const TRect& clip) {
    // Fields that refer to each other are worked out once for the whole paint.
    const TFieldEvaluationScope fields;
    for (int32_t i = 0; i < ShowablePanels; ++i) {
        if (!IsShown(i))
            continue;
        const TCardPanel* panel = PanelOf(i);
        const TPoint origin = PanelOrigin(i);
        // The first object is the bottom-most.
        for (int32_t k = 0; k < panel->Count(); ++k) {
            TCardObject* obj = panel->GetItem(k);
            // Objects the card does not paint are skipped, as are objects whose update rectangle,
            // moved onto the page, misses the paint rectangle.
            if (obj->IsPaintedByCard() && RectsIntersect(OffsetRect(obj->GetUpdateRect(), origin), clip))
                obj->DrawTo(canvas, origin.X, origin.Y, TRenderMode::Screen);
        }
    }
}

void TCardForm::PaintHandles(TCanvas& canvas) {
    // Handles are drawn after every object, so they are never covered.
    for (int32_t i = 0; i < FSelection->Count(); ++i) {
        TCardObject* obj = FSelection->GetItem(i);
        const TPoint origin = PanelOrigin(obj->GetPanelIndex());
        obj->DrawHandles(canvas, origin.X, origin.Y);
    }
}

} // namespace brevanto
