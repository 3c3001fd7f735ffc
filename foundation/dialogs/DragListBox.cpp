/*
 * Builds a list box on QListWidget whose item drag runs on its own mouse events: a press calls
 * StartDrag, moves go to DragMove (automatic scrolling and the drop cursor, repeated by a timer
 * while the pointer rests outside), and a release calls Drop, EndDrag and then Click. Selection
 * changes made in code are counted through TProgramChange in FProgramChanges, so that only the
 * user's changes reach Click and OnClick. Item height comes from ItemHeight through a delegate,
 * and AdjustHeight fixes the widget's height to Lines items. Handlers run through RunEventHandler.
 */
#include "foundation/dialogs/DragListBox.h"

#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Longest prefix FindString looks for: the longest short string.
constexpr int MaxFindLength = 255;
// While the pointer rests outside the list during a drag, the last mouse move is
// repeated this often so that automatic scrolling goes on.
constexpr int AutoScrollRepeatMs = 10;

// Milliseconds of the steady clock cut to 32 bits; AutoScroll subtracts these unsigned values, so
// a wraparound still gives the right difference.
uint32_t SteadyTickCount() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Gives every item the list's ItemHeight, so that Lines items fill the view exactly.
class TItemHeightDelegate : public QStyledItemDelegate {
public:
    // The delegate is a child of the list, so the list deletes it.
    explicit TItemHeightDelegate(TCustomDragListBox* list) : QStyledItemDelegate(list), FList(list) {}

    // Keeps the width the style asks for and replaces only the height, which ItemTextCut relies on
    // for its width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(FList->ItemHeight());
        return size;
    }

private:
    TCustomDragListBox* FList;
};

// Counts a selection change made by the program while it lives.
class TProgramChange {
public:
    // Changes nest: SetItems raises the counter to 1, and each AddItem inside it raises it to 2
    // and back to 1, so Click stays off until the outermost change ends.
    explicit TProgramChange(int& counter) : FCounter(counter) { ++FCounter; }
    ~TProgramChange() { --FCounter; }
    TProgramChange(const TProgramChange&) = delete;
    TProgramChange& operator=(const TProgramChange&) = delete;

private:
    // Refers to the list's own counter, so an instance must not outlive the list.
    int& FCounter;
};

} // namespace

TCustomDragListBox::TCustomDragListBox(QWidget* parent) : QListWidget(parent), TickCount(SteadyTickCount) {
    setItemDelegate(new TItemHeightDelegate(this));
    setUniformItemSizes(true);
    // Per-item scrolling makes the vertical scroll bar's value a row number, which TopIndex and
    // SetTopIndex depend on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // Tracking delivers moves with no button held, so the item under the pointer is reported
    // without a press.
    viewport()->setMouseTracking(true);
    // Each AutoScroll call restarts this single-shot timer, so the repeats stop once the pointer
    // is back over an item.
    FAutoScrollRepeat.setSingleShot(true);
    FAutoScrollRepeat.setInterval(AutoScrollRepeatMs);
    connect(&FAutoScrollRepeat, &QTimer::timeout, this, [this] {
        if (FDragging)
            RunEventHandler(this, [this] { DragMove(FLastDragPos); });
    });
    // While any TProgramChange is alive the counter is above zero and the change does not count as
    // a click.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (FProgramChanges == 0)
            RunEventHandler(this, [this] { Click(); });
    });
    // The connection is kept so the destructor can cut it; without a QApplication no focus is
    // handed back.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        FFocusConnection =
            connect(app, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
                RunEventHandler(this, [&] { HandFocusBack(old, now); });
            });
    // Defaults give SingleSelection, because ExtendedSelect counts only together with MultiSelect,
    // and StrongFocus.
    ApplySelectionMode();
    ApplyFocusPolicy();
}

TCustomDragListBox::~TCustomDragListBox() {
    // The list view's destruction changes the focus and the selection; neither may
    // reach this object's handlers, nor handlers of others that expect a whole list.
    disconnect(FFocusConnection);
    disconnect(this, &QListWidget::itemSelectionChanged, nullptr, nullptr);
}

// Texts in view order.
QStringList TCustomDragListBox::Items() const {
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(item(i)->text());
    return items;
}

// One change spans the clearing and every insertion, so none of them reaches Click.
void TCustomDragListBox::SetItems(const QStringList& items) {
    TProgramChange change(FProgramChanges);
    clear();
    for (const QString& text : items)
        AddItem(text);
}

// The object is stored under Qt::UserRole; an invalid variant attaches nothing.
int TCustomDragListBox::AddItem(const QString& text, const QVariant& object) {
    auto* newItem = new QListWidgetItem(text);
    if (object.isValid())
        newItem->setData(Qt::UserRole, object);
    // The place is found before insertion: the end, or the sorted place when Sorted is on.
    int at = InsertPosition(text);
    TProgramChange change(FProgramChanges);
    insertItem(at, newItem);
    return at;
}

QString TCustomDragListBox::ItemText(int index) const {
    const QListWidgetItem* found = item(index);
    return found ? found->text() : QString();
}

QVariant TCustomDragListBox::Objects(int index) const {
    const QListWidgetItem* found = item(index);
    return found ? found->data(Qt::UserRole) : QVariant();
}

// In multi-select mode this is the caret row, selected or not. Otherwise the current item wins
// when it is selected, then the first selected row, else -1.
int TCustomDragListBox::ItemIndex() const {
    if (FMultiSelect)
        return currentRow();
    const QListWidgetItem* current = currentItem();
    if (current && current->isSelected())
        return row(current);
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected())
            return i;
    }
    return -1;
}

// The inner block ends the program change before MakeItemVisible scrolls.
void TCustomDragListBox::SetItemIndex(int index) {
    {
        TProgramChange change(FProgramChanges);
        // Only MakeItemVisible scrolls, so that ItemAlwaysVisible off keeps the view.
        bool autoScroll = hasAutoScroll();
        setAutoScroll(false);
        // An index out of range, such as -1, gives an invalid model index.
        QModelIndex target = model()->index(index, 0);
        // Read-only clears both selection and caret, whatever the index.
        if (FReadOnly) {
            clearSelection();
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        } else if (FMultiSelect) {
            // Moves only the caret and leaves the selection as it is.
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        } else if (target.isValid()) {
            // Selects the target alone.
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        } else {
            // An invalid index clears selection and caret.
            clearSelection();
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        setAutoScroll(autoScroll);
    }
    if (FItemAlwaysVisible)
        MakeItemVisible();
}

// Out of range throws EListError, where ItemText answers with an empty string.
bool TCustomDragListBox::Selected(int index) const {
    if (index < 0 || index >= count())
        throw EListError(Format(SListIndexError, {index}));
    return item(index)->isSelected();
}

void TCustomDragListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= count())
        throw EListError(Format(SListIndexError, {index}));
    // Counted as a program change, so no Click follows.
    TProgramChange change(FProgramChanges);
    item(index)->setSelected(selected);
}

int TCustomDragListBox::SelCount() const {
    return static_cast<int>(selectedItems().size());
}

int TCustomDragListBox::TopIndex() const {
    // Pending layouts are run first so the scroll bar and indexAt reflect the current items; hence
    // the const_cast.
    auto* self = const_cast<TCustomDragListBox*>(this);
    self->executeDelayedItemsLayout();
    if (FColumns != 0) {
        // With columns the first visible item is the one at the view's top-left corner; 0 when the
        // view shows none.
        QModelIndex top = indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    return verticalScrollBar()->value();
}

void TCustomDragListBox::SetTopIndex(int index) {
    executeDelayedItemsLayout();
    if (FColumns != 0)
        scrollTo(model()->index(index, 0), QAbstractItemView::PositionAtTop);
    else
        verticalScrollBar()->setValue(index);
}

int TCustomDragListBox::ItemHeight() const {
    // Zero means the font's line height.
    return FItemHeight > 0 ? FItemHeight : fontMetrics().height();
}

void TCustomDragListBox::SetItemHeight(int height) {
    // Negative heights become 0, that is the font's line height; the view and its fixed height
    // then follow the new value.
    FItemHeight = std::max(0, height);
    scheduleDelayedItemsLayout();
    AdjustHeight();
}

// Any point outside the viewport, over the frame or a scroll bar, gives -1, which is how DragMove
// tells the pointer has left the list.
int TCustomDragListBox::ItemAtPos(QPoint pos) const {
    if (!viewport()->rect().contains(pos))
        return -1;
    QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

void TCustomDragListBox::SetLines(int lines) {
    // Values below -1 become -1.
    lines = std::max(-1, lines);
    if (lines == FLines)
        return;
    FLines = lines;
    // Going back to -1 lifts the fixed height AdjustHeight set.
    if (FLines == -1) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    AdjustHeight();
}

void TCustomDragListBox::SetItemAlwaysVisible(bool on) {
    FItemAlwaysVisible = on;
    if (on)
        MakeItemVisible();
}

// Dragging rules out extended select, multi-select and sorting; switching it off restores none of
// them.
void TCustomDragListBox::SetItemDragEnabled(bool on) {
    FItemDragEnabled = on;
    if (on) {
        FExtendedSelect = false;
        FMultiSelect = false;
        FSorted = false;
        ApplySelectionMode();
    }
}

// Extended select alone keeps single selection; ApplySelectionMode reads it only with MultiSelect
// on.
void TCustomDragListBox::SetExtendedSelect(bool on) {
    FExtendedSelect = on;
    if (on)
        FItemDragEnabled = false;
    ApplySelectionMode();
}

void TCustomDragListBox::SetMultiSelect(bool on) {
    FMultiSelect = on;
    if (on)
        FItemDragEnabled = false;
    ApplySelectionMode();
}

void TCustomDragListBox::SetSorted(bool on) {
    // Sorts only on the switch from off to on; switching off keeps the present order.
    if (on && !FSorted)
        SortItems();
    FSorted = on;
    if (on)
        FItemDragEnabled = false;
}

// Items are taken out with their selection flags recorded, since an item taken out of the list
// loses its selection.
void TCustomDragListBox::SortItems() {
    TProgramChange change(FProgramChanges);
    struct TEntry {
        QListWidgetItem* Item;
        bool Selected;
    };
    std::vector<TEntry> entries;
    while (count() > 0) {
        const bool selected = item(0)->isSelected();
        entries.push_back({takeItem(0), selected});
    }
    // A stable sort keeps texts that compare equal case-blind in their former order: "b", "A", "a"
    // become "A", "a", "b".
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return TCustomDragListBox::SortsBefore(a.Item->text(), b.Item->text());
    });
    for (const TEntry& entry : entries) {
        addItem(entry.Item);
        // Selection is set after the item is back in the list.
        entry.Item->setSelected(entry.Selected);
    }
}

void TCustomDragListBox::SetReadOnly(bool on) {
    if (on == FReadOnly)
        return;
    FReadOnly = on;
    // Read-only turns the tab stop off, and leaving read-only turns it back on.
    FTabStop = !on;
    if (on) {
        TProgramChange change(FProgramChanges);
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    ApplySelectionMode();
    ApplyFocusPolicy();
}

void TCustomDragListBox::SetTabStop(bool on) {
    // The tab stop cannot be switched on while read-only.
    FTabStop = on && !FReadOnly;
    ApplyFocusPolicy();
}

void TCustomDragListBox::SetColumns(int columns) {
    // Only zero versus nonzero matters here: columns appear by wrapping items top to bottom at the
    // view's height.
    FColumns = std::max(0, columns);
    // Items run down each column and the columns side by side.
    setFlow(QListView::TopToBottom);
    setWrapping(FColumns != 0);
    // Adjust lays out again on resize so the columns wrap anew.
    setResizeMode(FColumns != 0 ? QListView::Adjust : QListView::Fixed);
    setHorizontalScrollBarPolicy(FColumns != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TCustomDragListBox::MoveOverItem(int index) {
    // Only a change of index is reported.
    if (index == FHoverIndex)
        return;
    FHoverIndex = index;
    if (OnMoveOverItem)
        OnMoveOverItem(this, index);
}

void TCustomDragListBox::MoveItem(int from, int to) {
    // Indexes out of range are ignored.
    if (from < 0 || from >= count() || to < 0 || to >= count())
        return;
    {
        TProgramChange change(FProgramChanges);
        // Updates stay off while the item is taken out and put back, and the top is restored so
        // the view does not jump.
        setUpdatesEnabled(false);
        int top = TopIndex();
        insertItem(to, takeItem(from));
        SetItemIndex(to);
        SetTopIndex(top);
        // In multi-select mode SetItemIndex moves only the caret, so the moved item is selected
        // here.
        if (FMultiSelect)
            item(to)->setSelected(true);
        setUpdatesEnabled(true);
    }
    // Reported after the program change ends.
    if (OnItemMove)
        OnItemMove(this, from, to);
}

// With 5 lines and top 10, selected row 16 makes the top 12 (16 - 5 + 1) and row 8 makes it 8.
void TCustomDragListBox::MakeItemVisible() {
    int selected = ItemIndex();
    if (selected < 0)
        return;
    int lines = VisibleLines();
    int top = TopIndex();
    if (selected < top)
        SetTopIndex(selected);
    else if (selected >= top + lines)
        SetTopIndex(selected - lines + 1);
}

void TCustomDragListBox::AdjustHeight() {
    // FAdjusting blocks re-entry: setFixedHeight causes a resize, whose handler calls this again.
    if (FLines == -1 || FAdjusting)
        return;
    FAdjusting = true;
    // The view is exactly Lines items high; Qt then shows the vertical bar exactly
    // when there are more items than lines.
    setFixedHeight(ItemHeight() * FLines + 2 * frameWidth());
    FAdjusting = false;
}

int TCustomDragListBox::FindString(const QString& text) const {
    // Texts are compared only up to the first 255 characters.
    const QString prefix = text.left(MaxFindLength);
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text().startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// No selection gives an empty text or an invalid object.
QString TCustomDragListBox::GetSelectedText() const {
    return ItemText(ItemIndex());
}

QVariant TCustomDragListBox::GetSelectedObject() const {
    return Objects(ItemIndex());
}

void TCustomDragListBox::selectAll() {
    // Outside multi-select, or on an empty list, nothing changes.
    if (!FMultiSelect || count() == 0)
        return;
    TProgramChange change(FProgramChanges);
    QListWidget::selectAll();
}

void TCustomDragListBox::Click() {
    // The hover index is taken from the cursor's position before OnClick; during a drag it is left
    // as it is.
    if (!FDragging)
        MoveOverItem(ItemAtPos(viewport()->mapFromGlobal(QCursor::pos())));
    if (OnClick)
        OnClick(this);
}

void TCustomDragListBox::mousePressEvent(QMouseEvent* event) {
    // A read-only list skips the view's press, so neither selection nor caret move.
    if (!FReadOnly)
        QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && FItemDragEnabled)
        RunEventHandler(this, [&] { StartDrag(event->position().toPoint()); });
}

void TCustomDragListBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (FDragging) {
        // The view's own handling would move the selection with the pointer; the
        // dragged item stays selected instead and the cursor shows the drop place.
        RunEventHandler(this, [&] { DragMove(pos); });
        return;
    }
    // A read-only list still gets the view's moves with no button held, but not drag-selection
    // with a button held.
    if (!FReadOnly || event->buttons() == Qt::NoButton)
        QListWidget::mouseMoveEvent(event);
    // Reported on every move; MoveOverItem drops repeats.
    RunEventHandler(this, [&] { MoveOverItem(ItemAtPos(pos)); });
}

void TCustomDragListBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    bool clicked = false;
    // Only the end of a drag with the left button counts as a click.
    if (FDragging && event->button() == Qt::LeftButton) {
        clicked = true;
        // The drag ends also when the drop's handlers fail.
        RunEventHandler(this, [&] { Drop(pos); });
        EndDrag();
    }
    if (!FReadOnly) {
        // After a drag the release reports itself as a click below; what the view
        // does with it is no click of its own.
        std::optional<TProgramChange> change;
        if (clicked)
            change.emplace(FProgramChanges);
        QListWidget::mouseReleaseEvent(event);
    }
    // A drop released outside the viewport ends the drag with no click.
    if (clicked && viewport()->rect().contains(pos))
        RunEventHandler(this, [this] { Click(); });
}

void TCustomDragListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    // Runs after the view's own double-click handling.
    if (OnDblClick)
        RunEventHandler(this, [this] { OnDblClick(this); });
}

void TCustomDragListBox::leaveEvent(QEvent* event) {
    QListWidget::leaveEvent(event);
    // The pointer left the list, so no item is under it.
    RunEventHandler(this, [this] { MoveOverItem(-1); });
}

bool TCustomDragListBox::ItemTextCut(int index) const {
    const QListWidgetItem* it = item(index);
    // Only list mode is measured; icon mode answers false.
    if (!it || viewMode() != ListMode)
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex modelIndex = indexFromItem(it);
    const int needed = itemDelegateForIndex(modelIndex)->sizeHint(option, modelIndex).width();
    // Item left plus the width the delegate asks for, against the viewport: left 0 and 250 pixels
    // needed in 200 give true.
    return visualItemRect(it).left() + needed > viewport()->width();
}

bool TCustomDragListBox::ShowItemToolTip(const QHelpEvent& event) {
    // Returning false leaves the event to Qt's own tool-tip handling.
    const int index = ItemAtPos(event.pos());
    // An item's own tool tip is Qt's to show.
    if (index < 0 || !item(index)->toolTip().isEmpty() || !ItemTextCut(index))
        return false;
    // Passing the item's rectangle hides the tip once the pointer leaves that item.
    QToolTip::showText(event.globalPos(), item(index)->text(), viewport(), visualItemRect(item(index)));
    return true;
}

bool TCustomDragListBox::viewportEvent(QEvent* event) {
    // A line cut off at the list's edge shows whole in its tool tip.
    if (event->type() == QEvent::ToolTip && ShowItemToolTip(*static_cast<QHelpEvent*>(event)))
        return true;
    bool handled = QListWidget::viewportEvent(event);
    // Leaving the items for the frame or a scroll bar counts as leaving the list.
    if (event->type() == QEvent::Leave)
        RunEventHandler(this, [this] { MoveOverItem(-1); });
    return handled;
}

void TCustomDragListBox::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    // A new font changes the default item height, so items are laid out again and the height
    // refitted.
    if (event->type() == QEvent::FontChange) {
        scheduleDelayedItemsLayout();
        AdjustHeight();
    }
}

void TCustomDragListBox::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    // Refits the height to Lines before the first paint.
    AdjustHeight();
}

void TCustomDragListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    // Restores the fixed height when a layout resizes the list.
    AdjustHeight();
}

void TCustomDragListBox::StartDrag(QPoint pos) {
    // A press over no item starts no drag.
    FDragIndex = ItemAtPos(pos);
    if (FDragIndex < 0)
        return;
    bool canDrag = true;
    if (OnItemCanDrag)
        OnItemCanDrag(this, FDragIndex, canDrag);
    if (!canDrag)
        return;
    // The dragged item is selected without scrolling the view.
    SelectKeepingTop(FDragIndex);
    // A zero time lets the first automatic-scrolling step fire at once.
    FLastScrollTime = 0;
    FDragStart = pos;
    FLastDragPos = pos;
    FDragMoved = false;
    FDropTarget = -1;
    // Whether the viewport had its own cursor decides whether EndDrag restores it or unsets it.
    FHadCursor = viewport()->testAttribute(Qt::WA_SetCursor);
    FSavedCursor = viewport()->cursor();
    FDragging = true;
}

void TCustomDragListBox::DragMove(QPoint pos) {
    FLastDragPos = pos;
    // A point over empty space below the last item also gives -1, but AutoScroll then finds it
    // inside and does nothing.
    if (ItemAtPos(pos) < 0)
        AutoScroll(pos);
    TrackDropTarget(pos);
}

// With one column, a 200-pixel viewport and the pointer at y 230, distance is 31 and a step comes
// at most every 69 ms; at 100 or more outside, every call steps.
void TCustomDragListBox::AutoScroll(QPoint pos) {
    const bool horizontal = FColumns != 0;
    const int at = horizontal ? pos.x() : pos.y();
    const int extent = horizontal ? viewport()->width() : viewport()->height();
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    const bool before = at < 0 && bar->value() > bar->minimum();
    const bool after = at >= extent && bar->value() < bar->maximum();
    if (!before && !after)
        return;
    // The farther outside, the faster: one line per (100 - distance) ms.
    const int distance = before ? -at : at - extent + 1;
    const uint32_t now = TickCount();
    if (now - FLastScrollTime >= static_cast<uint32_t>(std::max(0, 100 - distance))) {
        bar->triggerAction(before ? QAbstractSlider::SliderSingleStepSub
                                  : QAbstractSlider::SliderSingleStepAdd);
        FLastScrollTime = now;
    }
    // Restarted even when no step was taken, so the 10 ms repeats keep checking.
    FAutoScrollRepeat.start();
}

void TCustomDragListBox::TrackDropTarget(QPoint pos) {
    // Nothing happens until the pointer leaves the press point.
    if (!FDragMoved && pos == FDragStart)
        return;
    const int target = ItemAtPos(pos);
    // The cursor and OnItemDragCheck are touched only when the target changes.
    if (target == FDropTarget)
        return;
    FDragMoved = true;
    FDropTarget = target;
    // Over no item, or the dragged item itself, the cursor shows a refused drop.
    viewport()->setCursor(AcceptsDrop(target) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TCustomDragListBox::Drop(QPoint pos) {
    // The target is taken again at the release point; a refused drop leaves the list as it was.
    FDropTarget = ItemAtPos(pos);
    if (!AcceptsDrop(FDropTarget))
        return;
    MoveItem(FDragIndex, FDropTarget);
    // The moved item is selected at its new place with the view's top kept.
    SelectKeepingTop(FDropTarget);
}

void TCustomDragListBox::EndDrag() {
    FDragging = false;
    // Stops the repeats so no move is replayed after the drag.
    FAutoScrollRepeat.stop();
    if (FHadCursor)
        viewport()->setCursor(FSavedCursor);
    else
        viewport()->unsetCursor();
}

bool TCustomDragListBox::AcceptsDrop(int target) {
    // Outside the items or onto the dragged item is refused without asking the handler.
    if (target < 0 || target == FDragIndex)
        return false;
    bool accept = true;
    if (OnItemDragCheck)
        OnItemDragCheck(this, target, accept);
    return accept;
}

void TCustomDragListBox::ApplySelectionMode() {
    // Read-only overrides every other mode.
    if (FReadOnly)
        setSelectionMode(QAbstractItemView::NoSelection);
    else if (FMultiSelect)
        setSelectionMode(FExtendedSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::MultiSelection);
    else
        setSelectionMode(QAbstractItemView::SingleSelection);
}

void TCustomDragListBox::ApplyFocusPolicy() {
    setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::NoFocus);
}

void TCustomDragListBox::HandFocusBack(QWidget* old, QWidget* now) {
    // Whenever a list without tab stop gets the focus, it goes back to the widget that had it, or
    // is cleared when there was none.
    if (now != this || FTabStop)
        return;
    if (old)
        old->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

void TCustomDragListBox::SelectKeepingTop(int index) {
    // Keeps the scroll position while the selection changes.
    int top = TopIndex();
    SetItemIndex(index);
    SetTopIndex(top);
}

// Binary search for the first item that sorts after text, so a text equal to existing ones goes
// after them: with "a", "c", inserting "B" gives index 1.
int TCustomDragListBox::InsertPosition(const QString& text) const {
    if (!FSorted)
        return count();
    int low = 0;
    int high = count();
    while (low < high) {
        int middle = (low + high) / 2;
        if (TCustomDragListBox::SortsBefore(text, item(middle)->text()))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int TCustomDragListBox::VisibleLines() const {
    // Lines when set, else the whole items that fit: a 70-pixel viewport with 16-pixel items gives
    // 4; never below 1.
    int lines = FLines != -1 ? FLines : viewport()->height() / std::max(1, ItemHeight());
    return std::max(1, lines);
}

bool TCustomDragListBox::SortsBefore(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
