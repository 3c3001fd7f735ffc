#pragma once

#include "carddoc/CardLayout.h"
#include "foundation/dialogs/Dialog.h"

class QLabel;
class TBitBtn;
class TBitmap;
class TCard;
class TDragListBox;
class TEditNoBlank;
class TTextDisplay;

namespace brevanto {

class TPreviewPanel;

inline constexpr int ConvertCardTypeHelpContext = 10045;

// "Choose Document Type/Description": a document's type and description, with
// its text, the picture of its layout, its file name and its preview picture.
// The dialog changes nothing itself; whoever opened it takes the answer after OK.
//
// For a document just read from a file of an old format the dialog must be
// answered: it offers the standard types only (the types such a file can have),
// shows no Cancel and cannot be closed. Otherwise it offers every type.
class TConvertCardTypeForm : public TDialog {
    Q_OBJECT
public:
    TConvertCardTypeForm(TCard& card, bool oldFormat, QWidget* parent = nullptr);

    TCard& Card() const { return FCard; }
    bool OldFormat() const { return FOldFormat; }
    // The file name shown: upper case, without folder (a long one shortened,
    // whole in the tool tip).
    void SetFileName(const QString& fileTitle);
    // The preview picture shown; null for none.
    void SetPreview(const TBitmap* bitmap);

    // The type selected; the document's own while none is.
    TCardCategory SelectedCategory() const;
    // The description as typed, without blanks at its ends.
    QString Description() const;

    QLabel* LChoose = nullptr;
    QLabel* LCardTypes = nullptr;
    TDragListBox* CardTypes = nullptr;
    QLabel* LCardText = nullptr;
    TTextDisplay* CardText = nullptr;
    QLabel* LDescription = nullptr;
    TEditNoBlank* EDescription = nullptr;
    QLabel* LCardShape = nullptr;
    QLabel* CardShape = nullptr;
    QLabel* LFileNamePrompt = nullptr;
    QLabel* LFileName = nullptr;
    TPreviewPanel* PPreview = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

    // An old-format document's dialog stays open until it is answered.
    void reject() override;

private:
    void CreateControls();
    void ArrangeControls();
    void FillTypes();
    void ShowCard();

    TCard& FCard;
    bool FOldFormat = false;
};

} // namespace brevanto
