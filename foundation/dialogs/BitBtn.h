#pragma once

#include <functional>

#include <QPushButton>

// The kinds of icon buttons: each sets the caption, the icon, the modal result and
// whether the button is the default or the cancel button of its dialog.
enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

// Size of a new button.
inline constexpr int ButtonWidth = 75;
inline constexpr int ButtonHeight = 25;

// A push button with an icon, as the programs' dialogs use them. A click ends the
// dialog the button is on with ModalResult when that is not mrNone; a Help button
// opens the help topic of its HelpContext, or of its dialog's when it has none; a
// Close button without a modal result closes its window. The dialog's Escape key
// clicks the visible, enabled button whose Cancel is set.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result) { FModalResult = result; }
    bool Default() const { return isDefault(); }
    void SetDefault(bool on) { setDefault(on); }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool on) { FCancel = on; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context) { FHelpContext = context; }

    // The size the button is given where no layout places it: the size of a new
    // button, or more where its caption and icon need it (a larger font).
    QSize FittedSize() const;

    // Raised by every click, after the button's own action.
    std::function<void(QObject* sender)> OnClick;

protected:
    virtual void Click();

private:
    void ShowHelp();

    TBitBtnKind FKind = bkCustom;
    int FModalResult = 0;
    bool FCancel = false;
    int FHelpContext = 0;
};
