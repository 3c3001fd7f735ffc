#pragma once

#include "foundation/dialogs/CustomDialog.h"

#include <QList>
#include <QStringList>

class TListDlg;

// Asks the user to pick an item (or several, with MultiSelect) from a list.
class TListDialog : public TCustomDialog {
    Q_OBJECT
public:
    explicit TListDialog(QObject* owner = nullptr);
    ~TListDialog() override;

    // With exactly one item, Execute picks it without showing anything.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool on) { FAutoSelect = on; }
    // Widen the form to the widest item.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool on) { FAutoSize = on; }
    // A double click in the list ends the dialog with OK.
    bool DblClickOK() const { return FDblClickOK; }
    void SetDblClickOK(bool on) { FDblClickOK = on; }
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool on) { FExtendedSelect = on; }
    int ItemIndex() const { return FItemIndex; }
    // Stores at most the last item's index.
    void SetItemIndex(int index);
    const QStringList& Items() const { return FItems; }
    // Takes the items (sorted when Sorted is set); ItemIndex becomes 0, or -1 for none.
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool on) { FMultiSelect = on; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on) { FReadOnly = on; }
    // Whether item index is selected (multi-select mode). Every change of the items
    // clears them. An index outside the items raises EListError.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // Shows the form as a window on top of the others and waits for it without a modal loop.
    bool ShowNonModal() const { return FShowNonModal; }
    void SetShowNonModal(bool on) { FShowNonModal = on; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool on);
    QString Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }
    // Start at the item equal to Text (otherwise at ItemIndex).
    bool UseDefault() const { return FUseDefault; }
    void SetUseDefault(bool on) { FUseDefault = on; }
    // The form while Execute shows it; null otherwise.
    TListDlg* Form() const { return FForm; }

    // Shows the list; true for OK. Afterwards ItemIndex holds the list's item and,
    // in multi-select mode, Selected its selection (both also after Cancel); in
    // single-select mode Text holds the chosen item after OK.
    bool Execute();

private:
    void ItemsChanged();
    void SizeToItems(TListDlg& form) const;
    void PlaceButtons(TListDlg& form) const;
    void FillList(TListDlg& form) const;
    void SelectInitialItem(TListDlg& form) const;
    bool Show(TListDlg& form) const;
    void CopyBack(TListDlg& form, bool confirmed);
    void CheckIndex(int index) const;

    bool FAutoSelect = false;
    bool FAutoSize = false;
    bool FDblClickOK = true;
    bool FExtendedSelect = false;
    int FItemIndex = 0;
    QStringList FItems;
    bool FMultiSelect = false;
    bool FReadOnly = false;
    QList<bool> FSelected;
    bool FShowNonModal = false;
    bool FSorted = false;
    QString FText;
    bool FUseDefault = false;
    TListDlg* FForm = nullptr;
};
