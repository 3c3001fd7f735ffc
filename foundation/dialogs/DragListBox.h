#pragma once

#include <cstdint>
#include <functional>

#include <QListWidget>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QVariant>

class QHelpEvent;

// The list box of the programs' dialogs. It can show a fixed number of lines,
// reports the item under the mouse, keeps the selected item in view, can be
// read-only, and lets the user reorder items by dragging one onto another, with
// automatic scrolling while the pointer is outside the list. The drag runs on
// the list's own mouse events (not Qt's drag and drop), so an item never leaves
// the list.
//
// Items added through AddItem and SetItems keep a sorted list in order (case-blind);
// the selection modes are set through the properties, not through
// setSelectionMode, because ReadOnly and the drag depend on them.
class TCustomDragListBox : public QListWidget {
    Q_OBJECT
public:
    using TItemCanDragEvent = std::function<void(QObject* sender, int source, bool& canDrag)>;
    using TItemDragCheckEvent = std::function<void(QObject* sender, int dest, bool& accept)>;
    using TItemMoveEvent = std::function<void(QObject* sender, int source, int dest)>;
    using TMoveOverItemEvent = std::function<void(QObject* sender, int source)>;
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TCustomDragListBox(QWidget* parent = nullptr);
    ~TCustomDragListBox() override;

    // May refuse to start dragging item source.
    TItemCanDragEvent OnItemCanDrag;
    // May refuse item dest as the place to drop on.
    TItemDragCheckEvent OnItemDragCheck;
    // An item was moved from source to dest.
    TItemMoveEvent OnItemMove;
    // The item under the mouse changed; -1 when there is none.
    TMoveOverItemEvent OnMoveOverItem;
    // The user changed the selection, or released the button after a drag.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // Milliseconds of the automatic-scrolling clock (a steady clock unless a test
    // puts its own here).
    std::function<uint32_t()> TickCount;

    // Items.
    int Count() const { return count(); }
    QStringList Items() const;
    // Replaces the items (sorted when Sorted is on).
    void SetItems(const QStringList& items);
    // Adds an item at the end, or at its place when Sorted is on; returns its index.
    int AddItem(const QString& text, const QVariant& object = {});
    QString ItemText(int index) const;
    // The object attached to an item (invalid when none).
    QVariant Objects(int index) const;

    // The selected item (the caret item in multi-select mode); -1 when none.
    int ItemIndex() const;
    virtual void SetItemIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    int TopIndex() const;
    void SetTopIndex(int index);
    // Height of every item in pixels; 0 (the default) means the font's line height.
    int ItemHeight() const;
    void SetItemHeight(int height);
    // The item at pos (viewport coordinates), -1 when pos is over no item.
    int ItemAtPos(QPoint pos) const;
    // The item's text does not fit in the list's width, which shows it cut off
    // ("..."); its tool tip then shows it whole. False without such an item.
    bool ItemTextCut(int index) const;

    // Number of visible lines; -1 leaves the height free.
    int Lines() const { return FLines; }
    void SetLines(int lines);
    bool ItemAlwaysVisible() const { return FItemAlwaysVisible; }
    void SetItemAlwaysVisible(bool on);
    bool ItemDragEnabled() const { return FItemDragEnabled; }
    void SetItemDragEnabled(bool on);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool on);
    bool MultiSelect() const { return FMultiSelect; }
    virtual void SetMultiSelect(bool on);
    bool Sorted() const { return FSorted; }
    // The order of a sorted list: case-blind.
    static bool SortsBefore(const QString& a, const QString& b);
    void SetSorted(bool on);
    // Read-only: no selection and no focus.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on);
    // A list without tab stop never keeps the focus; always off while ReadOnly.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool on);
    // Number of columns; 0 is a single vertical column.
    int Columns() const { return FColumns; }
    void SetColumns(int columns);

    // Reports index through OnMoveOverItem when it differs from the last one reported.
    virtual void MoveOverItem(int index);
    // Moves item from to place to, selects it and reports it through OnItemMove.
    virtual void MoveItem(int from, int to);
    // Scrolls as little as needed to show the selected item.
    void MakeItemVisible();
    // With Lines set, makes the visible part exactly Lines items high.
    void AdjustHeight();
    // The first item that begins with text, case-blind; -1 when none.
    int FindString(const QString& text) const;
    QString GetSelectedText() const;
    QVariant GetSelectedObject() const;
    // Selects every item, in multi-select mode only.
    void selectAll() override;

    int HoverIndex() const { return FHoverIndex; }
    bool Dragging() const { return FDragging; }
    int DragIndex() const { return FDragIndex; }
    int DropTarget() const { return FDropTarget; }

protected:
    virtual void Click();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool ShowItemToolTip(const QHelpEvent& event);
    void StartDrag(QPoint pos);
    void DragMove(QPoint pos);
    void AutoScroll(QPoint pos);
    void TrackDropTarget(QPoint pos);
    void Drop(QPoint pos);
    void EndDrag();
    bool AcceptsDrop(int target);
    void ApplySelectionMode();
    void ApplyFocusPolicy();
    void HandFocusBack(QWidget* old, QWidget* now);
    void SelectKeepingTop(int index);
    // Sorts the items case-blind, keeping which are selected.
    void SortItems();
    int InsertPosition(const QString& text) const;
    int VisibleLines() const;

    int FDragIndex = -1;
    bool FDragging = false;
    QPoint FDragStart;
    uint32_t FLastScrollTime = 0;
    bool FDragMoved = false;
    bool FItemAlwaysVisible = true;
    bool FItemDragEnabled = false;
    int FHoverIndex = -1;
    int FLines = -1;
    bool FHadCursor = false;
    QCursor FSavedCursor;
    bool FReadOnly = false;
    int FDropTarget = -1;
    bool FAdjusting = false;
    bool FExtendedSelect = true;
    bool FMultiSelect = false;
    bool FSorted = false;
    bool FTabStop = true;
    int FColumns = 0;
    int FItemHeight = 0;
    // Selection changes made by the program are no clicks.
    int FProgramChanges = 0;
    QPoint FLastDragPos;
    // Repeats the last mouse move while the pointer rests outside the list during
    // a drag, so that scrolling goes on without the mouse moving.
    QTimer FAutoScrollRepeat;
    QMetaObject::Connection FFocusConnection;
};

class TDragListBox : public TCustomDragListBox {
    Q_OBJECT
public:
    using TCustomDragListBox::TCustomDragListBox;
};
