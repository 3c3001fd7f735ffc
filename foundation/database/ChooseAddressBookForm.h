#pragma once

#include "foundation/dialogs/Dialog.h"

#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class TBitBtn;
struct TAddressBookPlace;

inline constexpr int ChooseAddressBookHelpContext = 10046;

inline constexpr const char* SChooseAddressBookTitle = "Choose Address Book";
inline constexpr const char* SNoAddressBooksFound =
    "No vCard files were found at the usual places. Export your contacts from your contacts "
    "program as a vCard file (.vcf), then choose it with Browse File.";

// "Choose Address Book": the address books found at the user's usual places
// (FindUsualAddressBooks), each with how many cards it holds, and buttons that
// look for a vCard file or a folder of vCard files elsewhere, which then stands
// first in the list, chosen. OK takes the chosen address book only when it can
// be used; otherwise an error box says why (AddressBookProblem) and the dialog
// stays open.
class TChooseAddressBookForm : public TDialog {
    Q_OBJECT
public:
    // notice: why the dialog is shown (none when empty); current: the address
    // book set now, chosen at first when it still exists.
    TChooseAddressBookForm(const QString& notice, const QString& current, QWidget* parent = nullptr);

    // The chosen address book; empty while none is.
    QString Location() const;

    QLabel* Notice = nullptr;
    QLabel* PlacesLabel = nullptr;
    QListWidget* Places = nullptr;
    QLabel* NothingFound = nullptr;
    QPushButton* BrowseFile = nullptr;
    QPushButton* BrowseFolder = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

    void BrowseFileClick();
    void BrowseFolderClick();
    bool CloseQuery() override;

private:
    void CreateControls();
    void AddPlace(const TAddressBookPlace& place, bool first = false);
    // Chooses path, first adding it to the list when it is not there.
    void ChoosePlace(const QString& path, bool folder);
    void UpdateOK();
    // The folder a browse dialog starts in: the chosen address book's; empty (the
    // dialog's own start) before one is chosen.
    QString BrowseFolderStart() const;
};
