/*
 * Keeps the items, their selection flags, an index and a text between runs, and shows them in a
 * new TListDlg on each Execute. Execute sizes the form, places its buttons from the resulting
 * width, fills and preselects the list, shows it and copies the result back. FSelected holds one
 * flag per item by position, so every change that reorders or replaces FItems resets it to all
 * false. Form() returns the form only while Execute runs.
 */
#include "foundation/dialogs/ListDialog.h"

#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/ListDlg.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QFontMetrics>

namespace {

// Narrowest list of an automatically sized form, and the room added to the widest item.
constexpr int MinimumListWidth = 300;
constexpr int ItemWidthAllowance = 18;
// The form is that much wider than its list.
constexpr int FormWidthOverList = 24;

// The left position that centres widget on x.
int CentredOn(int x, const QWidget* widget) {
    // For example, x = 100 and a widget 75 wide give 100 - 37 = 63.
    return x - widget->width() / 2;
}

// The first item equal to text, case-blind, in a list sorted case-blind; -1 when none.
int FindSorted(const QStringList& items, const QString& text) {
    // The binary search needs items ordered by SortsBefore; lower_bound yields the first item not
    // ranked before text, which is a match only if it compares equal ignoring case.
    auto at = std::lower_bound(items.begin(), items.end(), text, TCustomDragListBox::SortsBefore);
    if (at == items.end() || QString::compare(*at, text, Qt::CaseInsensitive) != 0)
        return -1;
    return static_cast<int>(at - items.begin());
}

// Clears the form reference when Execute leaves, also by an exception.
class TFormReference {
public:
    // Publishes form through reference for the scope's lifetime; the destructor resets it to null.
    TFormReference(TListDlg*& reference, TListDlg* form) : FReference(reference) { FReference = form; }
    ~TFormReference() { FReference = nullptr; }
    TFormReference(const TFormReference&) = delete;
    TFormReference& operator=(const TFormReference&) = delete;

private:
    TListDlg*& FReference;
};

} // namespace

TListDialog::TListDialog(QObject* owner) : TCustomDialog(owner) {}

TListDialog::~TListDialog() = default;

void TListDialog::SetItemIndex(int index) {
    // Clamps only from above: with 3 items, 7 becomes 2; with no items any index becomes -1.
    FItemIndex = std::min(index, static_cast<int>(FItems.size()) - 1);
}

void TListDialog::SetItems(const QStringList& items) {
    FItems = items;
    // A stable sort keeps items that rank equal in the order given.
    if (FSorted)
        std::stable_sort(FItems.begin(), FItems.end(), TCustomDragListBox::SortsBefore);
    // Resets the selection flags before the index is set to 0 (or -1 when empty).
    ItemsChanged();
    FItemIndex = FItems.isEmpty() ? -1 : 0;
}

void TListDialog::AddItem(const QString& item) {
    // upper_bound puts the new item after any that rank equal, so the list stays sorted; unsorted
    // lists append.
    auto at = FSorted ? std::upper_bound(FItems.begin(), FItems.end(), item, TCustomDragListBox::SortsBefore) : FItems.end();
    FItems.insert(at, item);
    ItemsChanged();
}

bool TListDialog::Selected(int index) const {
    CheckIndex(index);
    // CheckIndex tests against FSelected, which ItemsChanged keeps as long as FItems.
    return FSelected[index];
}

void TListDialog::SetSelected(int index, bool selected) {
    CheckIndex(index);
    FSelected[index] = selected;
}

void TListDialog::SetSorted(bool on) {
    // Turning sorting off keeps the current order and the selection flags.
    FSorted = on;
    if (on) {
        std::stable_sort(FItems.begin(), FItems.end(), TCustomDragListBox::SortsBefore);
        // Sorting moves items, so the positional flags no longer match and are cleared.
        ItemsChanged();
    }
}

void TListDialog::ItemsChanged() {
    FSelected = QList<bool>(FItems.size(), false);
}

void TListDialog::CheckIndex(int index) const {
    if (index < 0 || index >= FSelected.size())
        throw EListError(Format(SListIndexError, {index}));
}

bool TListDialog::Execute() {
    // A new form for every call, freed when Execute returns.
    auto form = std::make_unique<TListDlg>();
    // Declared after form, so it is destroyed first and FForm is null before the form is deleted.
    TFormReference reference(FForm, form.get());
    PrepareForm(*form);
    // Must come before PlaceButtons, which positions the buttons from the form's width.
    if (FAutoSize)
        SizeToItems(*form);
    PlaceButtons(*form);
    FillList(*form);
    SelectInitialItem(*form);
    form->SetDblClickOK(FDblClickOK);
    form->ListBox->SetReadOnly(FReadOnly);
    const bool confirmed = Show(*form);
    CopyBack(*form, confirmed);
    return confirmed;
}

void TListDialog::SizeToItems(TListDlg& form) const {
    TDragListBox* list = form.ListBox;
    // The list is still empty: its frame is all that is not client area.
    const int frame = 2 * list->frameWidth();
    const QFontMetrics metrics(list->font());
    int width = MinimumListWidth;
    for (const QString& item : FItems)
        width = std::max(width, metrics.horizontalAdvance(item) + frame + ItemWidthAllowance);
    // For example, a widest item of 350 with a frame of 4 gives max(300, 350 + 4 + 18) = 372; the
    // list becomes 376 wide and the form 400.
    list->setFixedWidth(width + frame);
    form.resize(list->width() + FormWidthOverList, form.height());
}

void TListDialog::PlaceButtons(TListDlg& form) const {
    const int formWidth = form.width();
    const bool help = HelpContext() != 0;
    const bool cancel = !NoCancel();
    const int third = CentredOn(formWidth / 3, form.OK);
    const int twoThirds = MulDiv(formWidth, 2, 3);
    // A left of -1 hides that button. With Help and Cancel, OK sits at 8, Cancel is centred and
    // Help is 8 from the right edge. With one of them, OK is centred on a third and the other on
    // two thirds. With neither, OK is centred.
    if (help && cancel)
        form.PlaceButtons(8, (formWidth - form.Cancel->width()) / 2, formWidth - form.Help->width() - 8);
    else if (help)
        form.PlaceButtons(third, -1, CentredOn(twoThirds, form.Help));
    else if (cancel)
        form.PlaceButtons(third, CentredOn(twoThirds, form.Cancel), -1);
    else
        form.PlaceButtons((formWidth - form.OK->width()) / 2, -1, -1);
}

void TListDialog::FillList(TListDlg& form) const {
    TDragListBox* list = form.ListBox;
    list->SetMultiSelect(FMultiSelect);
    list->SetExtendedSelect(FExtendedSelect);
    list->SetItems(FItems);
    if (FMultiSelect) {
        // value(i) yields false for an index past the end of FSelected.
        for (int i = 0; i < list->Count(); ++i)
            list->SetSelected(i, FSelected.value(i));
    }
    if (FSorted)
        list->SetSorted(true);
}

void TListDialog::SelectInitialItem(TListDlg& form) const {
    TDragListBox* list = form.ListBox;
    // Clamped to the last item; an empty list gets -1.
    if (!FUseDefault || FText.isEmpty())
        list->SetItemIndex(std::min(FItemIndex, list->Count() - 1));
    else
        list->SetItemIndex(FSorted ? FindSorted(list->Items(), FText) : list->Items().indexOf(FText));
    // Without a selection OK stays disabled until the user selects an item (Cancel
    // is the way out); emptying the selection disables it again.
    if (!NoCancel()) {
        // The connection is tied to form, so it ends when the form is destroyed along with the
        // reference the lambda holds.
        auto updateOK = [&form] { form.OK->setEnabled(form.ListBox->SelCount() > 0); };
        updateOK();
        QObject::connect(list, &QListWidget::itemSelectionChanged, &form, updateOK);
    }
}

bool TListDialog::Show(TListDlg& form) const {
    TDragListBox* list = form.ListBox;
    // The form is never shown; CopyBack then reads item 0 as the choice.
    if (FAutoSelect && list->Count() == 1) {
        list->SetItemIndex(0);
        if (FMultiSelect)
            list->SetSelected(0, true);
        return true;
    }
    if (!FShowNonModal)
        return form.ShowModal() == mrOk;
    form.setWindowFlag(Qt::WindowStaysOnTopHint);
    form.show();
    // Blocks until events arrive and loops until a button or a double click sets the modal result.
    while (form.ModalResult() == mrNone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return form.ModalResult() == mrOk;
}

void TListDialog::CopyBack(TListDlg& form, bool confirmed) {
    TDragListBox* list = form.ListBox;
    // Copied after Cancel too, as are the selection flags below.
    FItemIndex = list->ItemIndex();
    if (FMultiSelect) {
        for (int i = 0; i < list->Count() && i < FSelected.size(); ++i)
            FSelected[i] = list->Selected(i);
        FText.clear();
    } else if (confirmed) {
        // After Cancel in single-select mode, Text keeps its previous value.
        FText = list->GetSelectedText();
    }
}
