#pragma once

#include "foundation/dialogs/DragListBox.h"

#include <memory>

class TDataSource;
class TField;
class TListDataLink;

// A list bound to one field of a data set: one line per record, in the set's
// order, showing the field's text; selecting a line (a click, the keyboard or an
// ItemIndex write) makes its record current, and the current record's line is
// selected when the set moves.
//
// The lines never disagree with the records. Items cannot be dragged to another
// place (ItemDragEnabled stays False and MoveItem moves nothing), the list's own
// item writers and sorting are not offered, and whenever the list finds that its
// lines and the records disagree (after a selection moved the set, or when its
// items were changed from outside) it fills itself again.
class TDBDataList : public TCustomDragListBox {
    Q_OBJECT
public:
    explicit TDBDataList(QWidget* parent = nullptr);
    ~TDBDataList() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* dataSource);
    const QString& DataField() const;
    void SetDataField(const QString& dataField);
    TField* Field() const;
    // The line of the data set's current record; -1 when the list is empty.
    int CurrentIndex() const { return FCurrentIndex; }

    // Selects the line and moves the data set to its record.
    void SetItemIndex(int index) override;
    // Refused: the records' order is the data set's, not the list's.
    void MoveItem(int from, int to) override;
    // Stores False whatever on is.
    void SetItemDragEnabled(bool on);

protected:
    // A selection made by the user moves the data set before OnClick runs.
    void Click() override;

private:
    friend class TListDataLink;

    // Shown to the list by its link.
    void ShowItems(const QStringList& items, int current);
    void ShowCurrent(int current);
    void ReplaceCurrentText(const QString& text);

    // Moves the data set by the distance between the selected line and the
    // current record's line, and fills the list again when they disagree after.
    void MoveDataSet();
    bool AgreesWithRecords() const;
    void ItemsChangedOutside();

    // The list's items belong to its link.
    using TCustomDragListBox::AddItem;
    using TCustomDragListBox::SetItems;
    using TCustomDragListBox::SetSorted;

    std::unique_ptr<TListDataLink> FDataLink;
    int FCurrentIndex = -1;
    // The list is changing its own items.
    int FShowing = 0;
    bool FRefillQueued = false;
};
