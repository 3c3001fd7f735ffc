#pragma once

#include "foundation/dialogs/Dialog.h"
#include "foundation/dialogs/StringDialog.h"

class QLabel;
class TBitBtn;
class TDragListBox;

namespace brevanto {

inline constexpr int EditCustomDictionaryHelpContext = 10035;

// "Edit Custom Dictionary": the words of the user's dictionary, sorted, with
// buttons to add and delete words. The caller fills Words and takes them back
// after OK.
class TEditCustomDictionaryForm : public TDialog {
    Q_OBJECT
public:
    explicit TEditCustomDictionaryForm(QWidget* parent = nullptr);

    QLabel* LWords = nullptr;
    TDragListBox* Words = nullptr;
    TBitBtn* Add = nullptr;
    TBitBtn* Delete = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;
    TStringDialog AddDialog;

    // Asks for a word; on OK it joins the sorted list and becomes current.
    void AddClick();
    // The word joins the list in capitals and becomes current; a blank word adds
    // nothing.
    void AddWord(const QString& word);
    // The current word goes; the line at its place (or the last) becomes current.
    void DeleteClick();
    // Delete needs a word.
    void UpdateButtons();

protected:
    void BeforeShowModal() override;
};

// The dialog on the words of the user's word list wordFile (a line per word; none
// yet when the file is missing); OK writes them back, Cancel leaves the file as
// it was. The speller lets the file go before and reads it again after.
bool EditCustomDictionary(const QString& wordFile, QWidget* parent = nullptr);

} // namespace brevanto
